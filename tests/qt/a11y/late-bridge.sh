#!/usr/bin/env bash
# Runs a test program on a virtual X server of its own, on a session bus of its own with the
# accessibility bus, where Qt's bridge to assistive technology connects: late-bridge.sh PROGRAM.
set -uo pipefail
program=$1
here=$(dirname "$0")
work=$PWD/late-bridge
# shellcheck source=bus.sh
. "$here/bus.sh"
private_session "dbus, at-spi2-core, xvfb" dbus-run-session /usr/libexec/at-spi-bus-launcher Xvfb -- "$@"
# shellcheck source=../../support/xserver.sh
. "$here/../../support/xserver.sh"
export LC_ALL=C.UTF-8
xvfb_pid=''
cleanup() {
  local pid
  for pid in "$bus_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && stop_process "$pid"
  done
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() {
  log "FAIL: $*"
  exit 1
}

start_display_and_bus
"$program"
