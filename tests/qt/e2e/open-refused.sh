#!/usr/bin/env bash
# The real program named something on its command line that is not a regular file (a FIFO, a
# directory): instead of waiting in open() it shows its message at once; Enter closes it, and the
# program ends with status 1 without its main window ever showing.
# Usage: open-refused.sh TOVIK
set -uo pipefail

tovik=$1
# shellcheck source=../../support/xserver.sh
. "$(dirname "$0")/../../support/xserver.sh"
export LC_ALL=C.UTF-8  # the window names are matched
program_test_frame open-refused
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || fail "$tool is missing (Debian packages xvfb xdotool)"
done
start_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
mkfifo "$work/pipe" || exit 2
mkdir "$work/folder" || exit 2

win_visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
app_alive() { kill -0 "$app_pid" 2>/dev/null; }
message_or_ended() { win_visible '^Tovik$' || ! app_alive; }
ended() { ! app_alive; }

for name in "$work/pipe" "$work/folder"; do
  env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORM=xcb \
    "$tovik" "$name" >"$work/app.log" 2>&1 &
  app_pid=$!
  wait_for 20000 message_or_ended || fail "$name: neither a message nor an end within 20 s"
  app_alive || fail "$name: the program ended without a message"
  ! win_visible '^Vorrin 2\.0$' || fail "$name: the main window is shown"
  xdotool key Return
  wait_for 10000 ended || fail "$name: Enter on the message did not end the program"
  wait "$app_pid"
  status=$?
  app_pid=''
  [ "$status" -eq 1 ] || fail "$name: exit status $status, not 1"
  echo "$name: message shown, closed with Enter, exit status 1"
done
