#!/usr/bin/env bash
# The real program and its display: when the X server goes away under it (the server killed, or
# the program's connection killed with xkill, with and without a modal dialog open) it ends with
# status 1 and does not crash; with no display to open it says so plainly, naming the display and
# where it came from (DISPLAY, or -display over a good DISPLAY), and ends with status 1.
# Usage: display.sh TOVIK
set -uo pipefail

tovik=$1
# shellcheck source=../../support/xserver.sh
. "$(dirname "$0")/../../support/xserver.sh"
export LC_ALL=C.UTF-8  # the window names are matched
program_test_frame display
for tool in Xvfb xdotool xkill; do
  command -v $tool >/dev/null || fail "$tool is missing (Debian packages xvfb xdotool x11-utils)"
done

# run_tovik [ENV ARGUMENT...]: the program in the background, on the xcb platform, with the
# program's arguments in the array arguments.
arguments=()
run_tovik() {
  env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u WAYLAND_DISPLAY "$@" QT_QPA_PLATFORM=xcb "$tovik" \
    ${arguments[@]+"${arguments[@]}"} >"$work/app.log" 2>&1 &
  app_pid=$!
}
app_alive() { kill -0 "$app_pid" 2>/dev/null; }
ended() { ! app_alive; }
win_visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
shown_or_ended() { win_visible "$1" || ! app_alive; }

# expect_end WHAT: the program ends within 20 s with status 1, having said nothing of a crash.
expect_end() {
  wait_for 20000 ended || fail "$1: the program has not ended 20 s later"
  wait "$app_pid"
  status=$? app_pid=''
  [ "$status" -eq 1 ] || fail "$1: exit status $status, not 1"
  ! grep -qE 'Sanitizer|runtime error|Segmentation|Aborted|core dumped' "$work/app.log" || fail "$1: it crashed"
}

# --- the display lost under the running program
main='^Vorrin 2\.0$' dialog='^開始前設定$'
while IFS='|' read -r what window how; do
  start_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  run_tovik
  wait_for 30000 shown_or_ended "$main" || fail "$what: no window 30 s after the start"
  app_alive || fail "$what: the program ended before its window showed"
  if [ "$window" = dialog ]; then
    xdotool key space
    wait_for 10000 shown_or_ended "$dialog" || fail "$what: space on the title screen opened no dialog"
  fi
  case $how in
    server) kill "$xvfb_pid" ;;
    xkill) xkill -id "$(xdotool search --onlyvisible --name "$main" | head -n1)" >/dev/null ;;
  esac
  expect_end "$what"
  stop_process "$xvfb_pid"
  xvfb_pid=''
  echo "$what: exit status 1"
done <<'CASES'
the X server killed on the title screen|main|server
the connection killed with xkill|main|xkill
the X server killed with the settings dialog open|dialog|server
the connection killed with xkill with the settings dialog open|dialog|xkill
CASES

# --- no display to open: a display number with no server behind it; DISPLAY=:$good names a
# server that answers, for the row where Qt's -display names the dead one
start_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
good=${DISPLAY#:}
dead=$((6000 + $$ % 1000))
while [ -e "/tmp/.X11-unix/X$dead" ] || [ -e "/tmp/.X$dead-lock" ]; do dead=$((dead + 1)); done
while IFS='|' read -r what setting options said; do
  read -ra arguments <<<"$options"
  if [ -n "$setting" ]; then run_tovik "$setting"; else run_tovik -u DISPLAY; fi
  expect_end "$what"
  grep -qF "tovik: $said." "$work/app.log" || fail "$what: no \"tovik: $said.\" in: $(cat "$work/app.log")"
  ! grep -qi 'reinstall' "$work/app.log" || fail "$what: Qt's advice to reinstall is shown"
  echo "$what: \"$(grep -F 'cannot open' "$work/app.log")\", exit status 1"
done <<CASES
DISPLAY not set|||cannot open the display: DISPLAY is not set
DISPLAY naming no X server|DISPLAY=:$dead||cannot open the display ":$dead" that DISPLAY names
-display naming no X server, DISPLAY a good one|DISPLAY=:$good|-display :$dead|cannot open the display ":$dead" that -display names
CASES
stop_process "$xvfb_pid"
xvfb_pid=''
