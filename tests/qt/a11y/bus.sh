# Sourced by the screen-reader tests (with work set, and, for start_display_and_bus, after
# ../../support/xserver.sh with fail and log set): a session of their own, a virtual X server and the
# accessibility bus of that session.
# shellcheck shell=bash disable=SC2154,SC2034 # work is the sourcing script's; bus_pid is its to stop
bus_pid=''

# Unless the script already runs in it: checks that each TOOL is there (naming the Debian PACKAGES
# when one is not), makes $work afresh, and runs the sourcing script again with ARGS on a session
# bus of its own, with everything its programs write kept in $work.
# Usage: private_session PACKAGES TOOL... -- ARGS...
private_session() {
  [ -n "${TOVIK_PRIVATE_SESSION:-}" ] && return 0
  local packages=$1
  shift
  while [ "$1" != -- ]; do
    command -v "$1" >/dev/null || { echo "$1 is missing (Debian packages $packages)"; exit 1; }
    shift
  done
  shift
  rm -rf "$work" && mkdir -p "$work/home" "$work/runtime" "$work/tmp" && chmod 700 "$work/runtime" || exit 2
  export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config \
    XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache XDG_STATE_HOME=$work/home/.local/state \
    TMPDIR=$work/tmp
  TOVIK_PRIVATE_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
}

start_display_and_bus() {
  : >"$work/display"
  start_xvfb "$work" -dpi 96 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
  bus_pid=$!
  wait_for 10000 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 || fail "the accessibility bus did not start: $(cat "$work/bus.log")"
}
