#!/usr/bin/env bash
# The program as a screen reader meets it on Linux: on a virtual X server, on a session bus of its
# own with the accessibility bus, the AT-SPI client atspi_play.py plays a whole game through the
# accessibility interface alone.
# Usage: atspi-play.sh TOVIK
set -uo pipefail
tovik=$1
here=$(dirname "$0")
work=$PWD/atspi-play
if [ -z "${TOVIK_ATSPI_BUS:-}" ]; then
  for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher Xvfb /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (Debian packages dbus, at-spi2-core, xvfb, python3)"; exit 1; }
  done
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "pyatspi is missing (Debian package python3-pyatspi)"; exit 1; }
  rm -rf "$work" && mkdir -p "$work/home" "$work/runtime" && chmod 700 "$work/runtime" || exit 2
  # Everything the session's programs write stays in the build tree.
  export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config \
    XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
  TOVIK_ATSPI_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

# shellcheck source=../../support/xserver.sh
. "$here/../../support/xserver.sh"
# shellcheck source=bus.sh
. "$here/bus.sh"
export LC_ALL=C.UTF-8
xvfb_pid='' app_pid=''
cleanup() {
  local pid
  for pid in "$app_pid" "$bus_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && stop_process "$pid"
  done
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() {
  log "FAIL: $*"
  [ -s "$work/app.log" ] && { echo "--- program output:"; cat "$work/app.log"; }
  exit 1
}

start_display_and_bus
log "Xvfb on $DISPLAY, accessibility bus (pid $bus_pid)"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$tovik" >"$work/app.log" 2>&1 &
app_pid=$!
/usr/bin/python3 "$here/atspi_play.py" "$app_pid" || fail "the AT-SPI client failed"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the game"
log "PASS"
