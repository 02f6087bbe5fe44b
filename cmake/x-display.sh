# Sourced by cmake/wine-run.sh and tests/support/xserver.sh, which start virtual X servers.
# shellcheck shell=bash

# free_display_number: a display number between 1000 and 30999 that no server seems to hold. X
# servers that pick the lowest free number themselves, started side by side by tests of several
# builds, can end up one listening where another holds the lock; a number picked at random from a
# range no desktop uses makes a clash rare, and a server started on a number another holds ends at
# once, so that its caller tries the next.
free_display_number() {
  local n
  while :; do
    n=$((1000 + (RANDOM * 32768 + RANDOM) % 30000))
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || xdpyinfo -display ":$n" >/dev/null 2>&1 || break
  done
  echo "$n"
}

# is_x_server PID N: whether process PID is still the X server started on display N. A process id
# left in a file, or remembered for long, soon names another process on a busy machine (pid_max
# may be as low as 32768), even another test's X server.
is_x_server() {
  local cmdline
  cmdline=$(tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null) || return 1
  [[ $cmdline == "Xvfb :$2 "* ]]
}

# stop_x_server PID N: ends that X server, if PID still is it.
stop_x_server() {
  if is_x_server "$1" "$2"; then kill "$1" 2>/dev/null; fi
  return 0
}
