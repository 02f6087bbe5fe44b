# Sourced by the screen-reader tests (after ../../support/xserver.sh, with work, fail and log set):
# a virtual X server and the accessibility bus of this session.
# shellcheck shell=bash disable=SC2154,SC2034 # work is the sourcing script's; bus_pid is its to stop
bus_pid=''
start_display_and_bus() {
  : >"$work/display"
  start_xvfb "$work" -dpi 96 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
  bus_pid=$!
  wait_for 10000 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 || fail "the accessibility bus did not start: $(cat "$work/bus.log")"
}
