#!/usr/bin/env bash
# Installs the Debian package on this machine with apt-get and checks what a player gets: the
# program on the PATH, a valid menu entry and metadata, the icon, the manual page, and a window
# "Vorrin 2.0" that Game > Exit closes with status 0. Then removes the package again and checks
# that none of its files is left behind.
# Needs root. Skips (exit 77) when not root, and when tovik is on the machine already: that copy
# is somebody's, and installing over it and purging it would not leave the machine as it was.
# Usage: install.sh DEB_DIR
set -uo pipefail
deb_dir=$1
# shellcheck source=../../support/xserver.sh
. "$(dirname "$0")/../../support/xserver.sh"
# Window names are matched as UTF-8.
export LC_ALL=C.UTF-8
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
faults=0
fault() { echo "FAIL: $*"; faults=$((faults + 1)); }

[ "$(id -u)" = 0 ] || skip "installing a package needs root; run the tests as root (a container or a test machine) to check the package on a system"
# The package is the machine's, whichever build tree it comes from: one run of this test at a time
# on the machine (two side by side removed each other's package). The lock is dpkg's own folder,
# opened for reading, so that nothing is written for it.
exec 8</var/lib/dpkg
flock -w 600 8 || fail "another run of this test kept the machine's package for 10 minutes"
state=$(dpkg-query -W -f='${db:Status-Status}' tovik 2>/dev/null)
if [ -n "$state" ] && [ "$state" != not-installed ]; then
  skip "tovik $(dpkg-query -W -f='${Version}' tovik) is on this machine already ($state); the test leaves it alone: 'apt-get remove --purge tovik' lets it run"
fi
debs=("$deb_dir"/tovik_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "no package in $deb_dir (package.lint makes it)"
for tool in Xvfb xdotool desktop-file-validate appstreamcli man; do
  command -v $tool >/dev/null || fail "$tool is missing (Debian packages xvfb xdotool desktop-file-utils appstream man-db)"
done

work=$(mktemp -d)
installed='' xvfb_pid='' app_pid=''
apt() {
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 -y -q "$@" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; return 1; }
}
# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
  local pid
  for pid in "$app_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && stop_process "$pid"
  done
  if [ -n "$installed" ]; then
    echo "removing tovik after the failure"
    apt remove --purge tovik || echo "FAIL: tovik could not be removed: remove it by hand"
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# What of the package's paths is there before: directories such as /usr/share/man/man6 belong to
# other packages as well and stay after the removal.
paths=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||; /^\.\?$/d')
existed=$(while read -r p; do [ -e "$p" ] && echo "$p"; done <<<"$paths")

echo "installing $(basename "$deb")"
installed=yes
apt install --no-install-recommends "$deb" || fail "apt-get install $deb failed"
listed=$(dpkg -L tovik) || fail "dpkg does not know tovik after the installation"

[ "$(command -v tovik)" = /usr/bin/tovik ] ||
  fault "'tovik' on the PATH is '$(command -v tovik)', not /usr/bin/tovik"
desktop=/usr/share/applications/tovik.desktop
report=$(desktop-file-validate "$desktop" 2>&1) || fault "desktop-file-validate fails: $report"
[ -z "$report" ] || fault "desktop-file-validate reports: $report"
report=$(appstreamcli validate --no-net /usr/share/metainfo/org.example.tovik.metainfo.xml 2>&1) ||
  fault "appstreamcli rejects the installed metadata: $report"
[ -s /usr/share/icons/hicolor/32x32/apps/tovik.png ] || fault "the menu entry's icon is not installed"
manpage=$(man -w 6 tovik 2>&1)
[ "$manpage" = /usr/share/man/man6/tovik.6.gz ] ||
  fault "man -w 6 tovik gives '$manpage' (a dpkg path-exclude for /usr/share/man would explain it)"

# The installed program, as the menu starts it, on its own X server.
start_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
mkdir -m 700 "$work/runtime"
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" tovik >"$work/app.log" 2>&1 &
app_pid=$!
app_alive() { kill -0 "$app_pid" 2>/dev/null; }
# shellcheck disable=SC2317 # run by wait_for
app_ended() { ! app_alive; }
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }
# shellcheck disable=SC2317 # run by wait_for
shown_or_ended() { xdotool search --onlyvisible --name '^Vorrin 2\.0$' >/dev/null 2>&1 || ! app_alive; }
{ wait_for 30000 shown_or_ended && app_alive; } ||
  { cat "$work/app.log"; fail "the installed program showed no window \"Vorrin 2.0\""; }
before=$(visible_windows)
xdotool key alt+g
wait_for 10000 appeared visible_windows || fail "Alt+G opened no menu"
xdotool key x
wait_for 10000 app_ended || fail "Game > Exit (Alt+G, X) did not end the program"
wait "$app_pid"
status=$?
app_pid=''
[ "$status" = 0 ] || { cat "$work/app.log"; fault "the program ended with status $status after Exit"; }
echo "window \"Vorrin 2.0\" opened; Game > Exit ended it with status 0"

apt remove --purge tovik || fail "apt-get remove --purge tovik failed"
installed=''
state=$(dpkg-query -W -f='${db:Status-Status}' tovik 2>/dev/null)
[ -z "$state" ] || [ "$state" = not-installed ] || fault "tovik is still known to dpkg as '$state'"
left=0
while read -r p; do
  [ "$p" = /. ] && continue
  if [ -e "$p" ] && ! grep -qxF "$p" <<<"$existed"; then
    fault "$p is left behind"
    left=$((left + 1))
  fi
done <<<"$listed"
echo "removed: $(wc -l <<<"$listed") paths were listed, $left of them left behind"

[ "$faults" = 0 ] && echo "package install: all checks passed"
exit $((faults > 0))
