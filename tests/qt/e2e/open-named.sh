#!/usr/bin/env bash
# The real program opens the file its command line names, whatever bytes the name is made of (in
# a UTF-8 locale, also bytes that are not UTF-8): its window shows with no message, and Exit from
# the Game menu ends it with status 0.
# Usage: open-named.sh TOVIK
set -uo pipefail

tovik=$1
# shellcheck source=../../support/xserver.sh
. "$(dirname "$0")/../../support/xserver.sh"
export LC_ALL=C.UTF-8  # the window names are matched, and names are taken as UTF-8
program_test_frame open-named
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || fail "$tool is missing (Debian packages xvfb xdotool)"
done
start_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

win_visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
app_alive() { kill -0 "$app_pid" 2>/dev/null; }
shown_or_ended() { win_visible '^Vorrin 2\.0$' || win_visible '^Tovik$' || ! app_alive; }
ended() { ! app_alive; }

while IFS= read -r what && IFS= read -r name; do
  name=$(printf '%b' "$name")
  mkdir "$work/files" && echo 'whatever is in it stays unread' >"$work/files/$name" || exit 2
  env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORM=xcb "$tovik" "$work/files/$name" \
    >"$work/app.log" 2>&1 &
  app_pid=$!
  wait_for 30000 shown_or_ended || fail "$what: neither a window nor an end within 30 s"
  app_alive || fail "$what: the program ended without its window"
  ! win_visible '^Tovik$' || fail "$what: a message instead of the window"
  xdotool key alt+g x
  wait_for 10000 ended || fail "$what: Exit from the Game menu did not end the program"
  wait "$app_pid"
  status=$? app_pid=''
  [ "$status" -eq 0 ] || fail "$what: exit status $status, not 0"
  echo "$what: window shown, exit status 0"
  rm -rf "$work/files"
done <<'NAMES'
a name in ASCII
plain.txt
a name in UTF-8
元素記号.txt
a name with bytes that are not UTF-8
bad\xff\xfename.txt
NAMES
