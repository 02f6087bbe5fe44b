#!/usr/bin/env bash
# The program as a screen reader meets it on Linux: on a virtual X server, on a session bus of its
# own with the accessibility bus, the AT-SPI client atspi_play.py plays a whole game through the
# accessibility interface alone.
# Usage: atspi-play.sh TOVIK
set -uo pipefail
tovik=$1
here=$(dirname "$0")
work=$PWD/atspi-play
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "pyatspi is missing (Debian package python3-pyatspi)"; exit 1; }
# shellcheck source=bus.sh
. "$here/bus.sh"
private_session "dbus, at-spi2-core, xvfb, python3" dbus-run-session /usr/libexec/at-spi-bus-launcher Xvfb \
  /usr/bin/python3 -- "$@"
# shellcheck source=../../support/xserver.sh
. "$here/../../support/xserver.sh"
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
