#!/usr/bin/env bash
# stop_process (xserver.sh) on each kind of process a test may hand it: it returns at once for one
# that has ended, even unreaped, and leaves none running (a process it wrongly takes for ended
# hangs its last wait, and the test fails by its timeout).
# Usage: stop-process.sh MAIN_THREAD_EXITS_PROGRAM
set -u
# shellcheck source=xserver.sh
. "$(dirname "$0")/xserver.sh"
main_thread_exits=$1
work=$(mktemp -d "$PWD/stop-process.XXXXXX") || exit 2
parent=''
trap '[ -n "$parent" ] && kill "$parent" 2>/dev/null; rm -rf "$work"' EXIT
failed=0

# For wait_for: whether process PID is in state S (a letter), or runs the program NAME: 0 yes, 1 not yet.
# shellcheck disable=SC2317 # wait_for calls them
state_is() { grep -q "^State:.$2" "/proc/$1/status" 2>/dev/null || return 1; }
# shellcheck disable=SC2317
runs() { [ "$(cat "/proc/$1/comm" 2>/dev/null)" = "$2" ]; }

# row NAME PID EXPECTED: stop_process PID, and then what EXPECTED says: "within MS", that it
# returned within MS milliseconds; "gone", that PID (a child of this shell) is no more, reaped.
row() {
  local start took
  start=$(now_ms)
  stop_process "$2" >"$work/said"
  took=$(($(now_ms) - start))
  if [[ $3 == within\ * ]] && [ "$took" -gt "${3#within }" ]; then
    echo "FAIL: $1: stop_process took $took ms: $(cat "$work/said")"
    failed=1
  elif [ "$3" = gone ] && [ -e "/proc/$2" ]; then
    echo "FAIL: $1: still there: $(grep -E '^(State|Threads)' "/proc/$2/status" | tr '\n' ' ')"
    failed=1
  else
    echo "ok: $1: $3 ($took ms)"
  fi
}

# A zombie whose parent never reaps it: the child ends only once its parent has become a sleep
# (a shell would reap it).
mkfifo "$work/go"
bash -c 'read -r _ <"$1" & echo $! >"$2"; exec sleep 60' _ "$work/go" "$work/orphan" &
parent=$!
wait_for 20000 runs "$parent" sleep || { echo "FAIL: no parent for the zombie"; exit 1; }
echo >"$work/go"
zombie=$(cat "$work/orphan")
wait_for 20000 state_is "$zombie" Z || { echo "FAIL: $zombie did not become a zombie"; exit 1; }
row "an ended process its parent has not reaped" "$zombie" "within 2000"

# A child deaf to TERM: KILL after 3 s.
(
  trap '' TERM
  exec sleep 60
) &
deaf=$!
wait_for 20000 runs "$deaf" sleep || { echo "FAIL: the deaf child did not start"; exit 1; }
row "a child deaf to TERM" "$deaf" gone

# A process whose main thread has ended, another deaf to TERM: a zombie, yet running.
"$main_thread_exits" &
threads=$!
wait_for 20000 state_is "$threads" Z || { echo "FAIL: $main_thread_exits did not end its main thread"; exit 1; }
row "a zombie with a thread deaf to TERM" "$threads" gone

exit "$failed"
