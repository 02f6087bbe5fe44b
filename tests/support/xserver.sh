# Sourced by the tests that run the real program on a virtual X server.
# shellcheck shell=bash

# shellcheck source=../../cmake/x-display.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../cmake/x-display.sh"

now_ms() { local t=${EPOCHREALTIME//[.,]/}; echo $((t / 1000)); }

# wait_for MS COMMAND...: polls the command every 50 ms for up to MS milliseconds while it returns
# 1 ("not yet"); any other failure (2: a checker's bad input) ends the wait at once.
wait_for() {
  local end=$(($(now_ms) + $1)) status
  shift
  while :; do
    "$@"
    status=$?
    [ "$status" = 1 ] || return "$status"
    [ "$(now_ms)" -gt "$end" ] && return 1
    sleep 0.05
  done
}

# process_ended PID: whether the process has ended: it is gone, or it is a zombie that a parent
# other than this shell has not reaped yet. A zombie with threads left (its main thread ended
# before them) is still running.
process_ended() {
  local status
  kill -0 "$1" 2>/dev/null && status=$(cat "/proc/$1/status" 2>/dev/null) || return 0
  [[ $status == *$'\nState:\tZ'* && $status == *$'\nThreads:\t1\n'* ]]
}

# stop_process PID: TERM, and KILL if it has not ended after 3 s.
stop_process() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 60); do
    process_ended "$1" && break
    sleep 0.05
  done
  if ! process_ended "$1"; then
    echo "pid $1 outlived TERM by 3 s: killing it"
    kill -KILL "$1" 2>/dev/null
  fi
  wait "$1" 2>/dev/null
}

# start_xvfb DIR [Xvfb option...]: an X server of its own, on a free display number (x-display.sh);
# writes the number to DIR/display, sets xvfb_pid and exports DISPLAY once the server answers a
# client there. The server does not reset when its last client goes (by default it does, and a
# program that connects meanwhile, just after the check, is refused: seen on busy machines). A
# number that another server holds makes ours end at once, and another number is tried; fails,
# with the server's own words in DIR/xvfb.log, when none answers within 20 s.
start_xvfb() {
  local dir=$1 end n
  shift
  end=$(($(now_ms) + 20000))
  while [ "$(now_ms)" -lt "$end" ]; do
    n=$(free_display_number)
    echo "$n" >"$dir/display"
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset "$@" 2>"$dir/xvfb.log" &
    xvfb_pid=$!
    if wait_for $((end - $(now_ms))) xvfb_answers "$dir/display"; then
      export DISPLAY=:$n
      return 0
    fi
    stop_process "$xvfb_pid"
  done
  xvfb_pid=''
  return 1
}

# xvfb_answers FILE: whether the server xvfb_pid answers a client on the display number in FILE:
# 0 yes, 1 not yet, 2 the server has ended.
xvfb_answers() {
  kill -0 "$xvfb_pid" 2>/dev/null || return 2
  local n
  n=$(head -n1 "$1" 2>/dev/null)
  [[ $n =~ ^[0-9]+$ ]] && xdpyinfo -display ":$n" >/dev/null 2>&1 || return 1
}

# fresh_shot_folder DIR: DIR made empty, with a marker; an existing DIR is emptied only if it holds
# the marker, that is if a run of these tests made it.
fresh_shot_folder() {
  local marker=.tovik-e2e-play
  if [ -e "$1" ] || [ -L "$1" ]; then
    if [ ! -f "$1/$marker" ]; then
      echo "$(basename "$0"): $1 exists but holds no $marker, so this script did not make it; not deleting it" >&2
      return 2
    fi
    rm -rf "$1"
  fi
  mkdir -p "$1" && : >"$1/$marker"
}

# log TEXT: with the time since the script began. fail TEXT: logs it, shows the program's output
# ($work/app.log) and ends the script with status 1.
t0=$(now_ms)
log() { local t=$(($(now_ms) - t0)); printf '[%3d.%03d] %s\n' $((t / 1000)) $((t % 1000)) "$*"; }
fail() {
  log "FAIL: $*"
  [ -s "$work/app.log" ] && { echo "--- program output:"; cat "$work/app.log"; }
  echo "screenshots kept in $work"
  exit 1
}

# The mapped override-redirect windows, one id a line: the popup menus (under Wine without a window
# manager every top-level window too, so the menus are the new ones). Wine's windows are inside its
# desktop's X window when it has one.
popups() {
  local w info windows
  windows=$(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p')
  for w in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "[^"]* - Wine desktop".*/\1/p'); do
    windows+=" $(xwininfo -id "$w" -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p')"
  done
  for w in $windows; do
    info=$(xwininfo -id "$w" 2>/dev/null) || continue
    grep -q 'Map State: IsViewable' <<<"$info" && grep -q 'Override Redirect State: yes' <<<"$info" && echo "$w"
  done | sort
}
# appeared LIST: whether LIST (a function) now prints a window it did not print into $before.
# shellcheck disable=SC2154 # before is the caller's
appeared() { comm -13 <(echo "$before") <("$1") | grep -q .; }

# program_test_frame NAME: the frame of a test that runs the real program on X servers of its own:
# $work, a fresh folder below the current one (the build tree) that holds HOME and XDG_RUNTIME_DIR;
# at the end the program ($app_pid) and the X server ($xvfb_pid) are stopped and $work removed.
# Its fail TEXT shows the program's and the X server's output and ends the test with status 1.
program_test_frame() {
  work=$(mktemp -d "$PWD/$1.XXXXXX") || exit 2
  export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR" || exit 2
  xvfb_pid='' app_pid=''
  trap end_program_test EXIT
  trap 'exit 1' INT TERM
  # shellcheck disable=SC2317 # the test calls it
  fail() {
    echo "FAIL: $*"
    [ -s "$work/app.log" ] && { echo "--- program output:"; cat "$work/app.log"; }
    [ -s "$work/xvfb.log" ] && { echo "--- X server output:"; cat "$work/xvfb.log"; }
    exit 1
  }
}
end_program_test() {
  local pid
  for pid in "$app_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && stop_process "$pid"
  done
  rm -rf "$work"
}
