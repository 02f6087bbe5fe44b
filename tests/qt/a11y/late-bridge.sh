#!/usr/bin/env bash
# Runs a test program on a virtual X server of its own, on a session bus of its own with the
# accessibility bus, where Qt's bridge to assistive technology connects: late-bridge.sh PROGRAM.
set -uo pipefail
program=$1
here=$(dirname "$0")
work=$PWD/late-bridge
if [ -z "${TOVIK_LATE_BRIDGE_BUS:-}" ]; then
  for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher Xvfb; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (Debian packages dbus, at-spi2-core, xvfb)"; exit 1; }
  done
  rm -rf "$work" && mkdir -p "$work/home" "$work/runtime" && chmod 700 "$work/runtime" || exit 2
  # Everything the session's programs write stays in the build tree.
  export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config \
    XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
  TOVIK_LATE_BRIDGE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

# shellcheck source=../../support/xserver.sh
. "$here/../../support/xserver.sh"
# shellcheck source=bus.sh
. "$here/bus.sh"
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
