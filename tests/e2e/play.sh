#!/usr/bin/env bash
# Plays a short game of the real program on a virtual X server with real key presses and checks
# the screens in real screenshots, down to the name and the symbols in the boxes.
# Usage: play.sh TOVIK SHOTCHECK LOGO.bmp TILE.bmp
# TOVIK_E2E_WM=<command> runs a window manager first; TOVIK_E2E_DIR is where the shots are kept
# (default ./e2e-play). The directory is emptied first, but only if an earlier run made it.
set -uo pipefail

tovik=$1 check=$2 logo=$3 tile=$4
. "$(dirname "$0")/../support/xserver.sh"
# Window names are Japanese: without a UTF-8 locale Qt stores them in a form xdotool cannot match.
export LC_ALL=C.UTF-8
work=${TOVIK_E2E_DIR:-$PWD/e2e-play}
fresh_shot_folder "$work" && mkdir -m 700 "$work/runtime" || exit 2
# For the program and for the checker's offscreen Qt alike.
export XDG_RUNTIME_DIR=$work/runtime

xvfb_pid='' wm_pid='' app_pid=''
cleanup() {
  local pid
  for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && stop_process "$pid"
  done
}
trap cleanup EXIT
trap 'exit 1' INT TERM


for tool in Xvfb xdotool xwd xwininfo; do
  command -v $tool >/dev/null || fail "$tool is missing (Debian packages xvfb xdotool x11-apps x11-utils)"
done

# --- the X server, at the DPI the checker's offscreen drawing has
start_xvfb "$work" -dpi 96 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
log "Xvfb (pid $xvfb_pid) on $DISPLAY"

if [ -n "${TOVIK_E2E_WM:-}" ]; then
  $TOVIK_E2E_WM >"$work/wm.log" 2>&1 &
  wm_pid=$!
  sleep 1
  log "window manager: $TOVIK_E2E_WM (pid $wm_pid)"
fi

# The pointer stays outside the window: keys must reach it because it is active, not because
# the pointer happens to be over it.
xdotool mousemove 1010 750

# shot NAME: a screenshot of the main window into $work/NAME.xwd. (On Xvfb a dump of the root
# window shows the program's later windows black where they overlap the first one, so the main
# window is taken on its own; its client area begins at (0, 0) of the shot.)
shot() {
  xwd -id "$main_win" -silent -out "$work/$1.xwd"
}

win_visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
win_gone() { ! win_visible "$1"; }
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }

# geometry ID: sets gx gy gw gh (absolute position and size, border included)
geometry() {
  local info
  info=$(xwininfo -id "$1") || return 1
  gx=$(sed -n 's/.*Absolute upper-left X: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
  gy=$(sed -n 's/.*Absolute upper-left Y: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
  gw=$(sed -n 's/^ *Width: *\([0-9]*\).*/\1/p' <<<"$info")
  gh=$(sed -n 's/^ *Height: *\([0-9]*\).*/\1/p' <<<"$info")
  local bw
  bw=$(sed -n 's/.*Border width: *\([0-9]*\).*/\1/p' <<<"$info")
  gx=$((gx - bw)) gy=$((gy - bw)) gw=$((gw + 2 * bw)) gh=$((gh + 2 * bw))
}

# --- start the program
log "starting $tovik"
env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI QT_QPA_PLATFORM=xcb "$tovik" >"$work/app.log" 2>&1 &
app_pid=$!

app_alive() { kill -0 "$app_pid" 2>/dev/null; }
shown_or_ended() { win_visible '^Vorrin 2\.0$' || ! app_alive; }
wait_for 30000 shown_or_ended
if ! app_alive; then
  wait "$app_pid"
  status=$? app_pid=''
  fail "the program ended with status $status before its window showed"
fi
win_visible '^Vorrin 2\.0$' || fail "no visible window named \"Vorrin 2.0\" after 30 s"
main_win=$(xdotool search --onlyvisible --name '^Vorrin 2\.0$' | head -n1)
log "main window $main_win"

# --- geometry: the outer frame is the ancestor just below the root (the window itself when
# there is no window manager)
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
outer=$(printf '0x%x' "$main_win")
while :; do
  parent=$(xwininfo -tree -id "$outer" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  [ "$parent" = "$root" ] && break
  outer=$parent
done
geometry "$outer"
log "outer frame $outer: ${gw}x${gh} at ($gx, $gy)"
[ "$gw" = 500 ] && [ "$gh" = 350 ] || fail "outer size is ${gw}x${gh}, not 500x350"
[ "$gx" = 50 ] && [ "$gy" = 50 ] || fail "outer position is ($gx, $gy), not (50, 50)"
geometry "$main_win"
cw=$gw ch=$gh
log "client area ${cw}x${ch} at ($gx, $gy)"
if [ -z "$wm_pid" ]; then
  [ "$cw" = 500 ] && [ "$ch" = 350 ] || fail "without a window manager the window is ${cw}x${ch}, not 500x350"
fi

# --- title screen; it also shows where the view begins under the menu bar
view=''
title_ready() {
  shot title && view=$("$check" find-view "$work/title.xwd" 0 0 $cw $ch) &&
    "$check" title "$work/title.xwd" $view "$logo" >"$work/title.txt"
}
if ! wait_for 10000 title_ready; then
  cat "$work/title.txt" 2>/dev/null
  fail "the title screen is not shown: ${view:-no white view area found}"
fi
read -r vx vy vw vh <<<"$view"
log "view ${vw}x${vh} at ($vx, $vy) of the client area: menu bar $vy pixels high; title screen checked"
[ "$vy" -ge 10 ] && [ "$vy" -le 60 ] || fail "menu bar height $vy is implausible"

# --- the settings dialog
dialog='^開始前設定$'
xdotool key space
wait_for 10000 win_visible "$dialog" || fail "space on the title screen opened no \"開始前設定\" window"
log "settings dialog shown"
clear_box='End BackSpace BackSpace BackSpace BackSpace BackSpace'
# Element numbers 20 to 29 in number order (the order the dialog offers first): each question's
# answer is known. The count 5 is out of range.
# shellcheck disable=SC2086
xdotool key --delay 20 $clear_box 2 0 Tab $clear_box 2 9 Tab $clear_box 5
before=$(visible_windows)
xdotool key Return
wait_for 10000 appeared visible_windows || fail "a count of 5 brought no message window"
# Under a window manager its frame is new too: the message is the new window with a name.
for message in $(comm -13 <(echo "$before") <(visible_windows)); do
  [ -n "$(xdotool getwindowname "$message" 2>/dev/null)" ] && break
done
log "message window $message: \"$(xdotool getwindowname "$message")\""
win_visible "$dialog" || fail "the settings dialog closed although the count 5 was rejected"
xdotool key Return
message_gone() { ! xdotool search --onlyvisible --name '' 2>/dev/null | grep -qx "$message"; }
wait_for 10000 message_gone || fail "Enter did not close the message window"
sleep 0.2
win_visible "$dialog" || fail "the settings dialog closed with the message"
log "message closed, dialog still open"
# The focus is back in the count box.
# shellcheck disable=SC2086
xdotool key --delay 20 $clear_box 1 0 Return
wait_for 10000 win_gone "$dialog" || fail "a count of 10 and Enter did not close the settings dialog"
log "settings accepted"

quiz_ok() { # quiz_ok NAME: shot and quiz check
  shot "$1" && "$check" quiz "$work/$1.xwd" $view "$tile" >"$work/$1.txt"
}
wait_for 10000 quiz_ok q0 || { cat "$work/q0.txt"; fail "the quiz screen is not shown after the dialog"; }
log "quiz screen checked"

# shows SHOT BOX TEXT: whether the quiz box shows exactly TEXT, as the program draws it
shows() { "$check" label "$work/$1.xwd" $view "$2" "$3"; }

# --- play: each question is answered with the arrows in turn until the verdict is a ring
names=(カルシウム スカンジウム チタン バナジウム クロム マンガン 鉄 コバルト ニッケル 銅)
symbols=(Ca Sc Ti V Cr Mn Fe Co Ni Cu)
keys=(Up Left Down Right)
declare -A box_of=([Up]=top [Left]=left [Down]=bottom [Right]=right)
current=q0
shots=0
verdict_on() { # verdict_on NAME: a shot showing a red mark; sets mark
  shots=$((shots + 1))
  shot "$1" && mark=$("$check" verdict "$work/$1.xwd" $view) && [ "${mark%% *}" != none ] || return 1
  # The first shot may have caught the mark half put on the screen; a second one has all of it.
  local again
  shot "$1-2" && again=$("$check" verdict "$work/$1-2.xwd" $view) && [ "${again%% *}" != none ] &&
    mark=$again && mv "$work/$1-2.xwd" "$work/$1.xwd"
  return 0
}
verdict_off() {
  shot "$1" && [ "$("$check" verdict "$work/$1.xwd" $view)" = none ]
}
wrong_total=0
declare -A accepted_keys=()
for question in $(seq 1 10); do
  name=${names[question - 1]} symbol=${symbols[question - 1]}
  remaining=$(printf '残り%03d問' $((10 - question)))
  shows "$current" question "$name" || fail "question $question: the question box does not show \"$name\""
  shows "$current" remaining "$remaining" || fail "question $question: the remaining box does not show \"$remaining\""
  # Exactly one box shows the answer's symbol: its arrow must be the one that yields the ring.
  right_key=''
  for key in "${keys[@]}"; do
    shows "$current" "${box_of[$key]}" "$symbol" >/dev/null
    case $? in
      0) [ -z "$right_key" ] || fail "question $question: \"$symbol\" shows in two boxes"; right_key=$key ;;
      1) ;;
      *) fail "question $question: the checker failed on the ${box_of[$key]} box" ;;
    esac
  done
  [ -n "$right_key" ] || fail "question $question: no box shows \"$symbol\""
  answered=''
  for key in "${keys[@]}"; do
    shot_name="q${question}-$key"
    xdotool key "$key"
    wait_for 1500 verdict_on "$shot_name-mark" || fail "question $question, $key: no red verdict mark on the screen"
    # The mark is drawn over the quiz screen without clearing it: the left strip is untouched.
    "$check" same "$work/$current.xwd" "$work/$shot_name-mark.xwd" "$vx" "$vy" 100 "$vh" >/dev/null ||
      fail "question $question, $key: the screen beside the verdict mark changed"
    wait_for 3000 verdict_off "$shot_name" || fail "question $question, $key: the verdict mark stays on the screen"
    if [ "${mark%% *}" = wrong ]; then
      [ "$key" != "$right_key" ] || fail "question $question: $key, the arrow to \"$symbol\", was judged wrong"
      wrong_total=$((wrong_total + 1))
      "$check" same "$work/$current.xwd" "$work/$shot_name.xwd" "$vx" "$vy" "$vw" "$vh" >/dev/null ||
        fail "question $question, $key: a wrong answer did not show the same question again"
      continue
    fi
    [ "$key" = "$right_key" ] || fail "question $question: $key was judged right, but \"$symbol\" is in the ${box_of[$right_key]} box"
    answered=$key
    break
  done
  [ -n "$answered" ] || fail "question $question: none of the four arrows was judged right"
  accepted_keys[$answered]=1
  if [ "$question" -lt 10 ]; then
    "$check" quiz "$work/$shot_name.xwd" $view "$tile" >"$work/$shot_name.txt" ||
      { cat "$work/$shot_name.txt"; fail "question $question: no quiz screen after the right answer"; }
    current=$shot_name
  fi
  log "question $question: $name, \"$symbol\" under $answered; $wrong_total wrong so far"
done
# The answer's box is drawn at random: with one box every time the checks above could not tell
# a misplaced symbol from a right one.
[ "${#accepted_keys[@]}" -ge 2 ] || fail "the answer was in the same box in all ten questions: ${!accepted_keys[*]}"
log "verdict marks caught in $shots screenshots; the answers were in ${#accepted_keys[@]} different boxes"

# The result of 20 to 29, 10 questions, with the wrong answers counted above, every line whole.
result_ok() { shot "$1" && "$check" result "$work/$1.xwd" $view "$tile" 20 29 10 "$wrong_total" >"$work/$1.txt"; }
wait_for 3000 result_ok result || { cat "$work/result.txt"; fail "no result screen after the tenth right answer"; }
log "result screen checked"

# --- the about box from the Help menu, by keyboard; closing it leaves the result as it was
about='^Tovikのﾊﾞｰｼﾞｮﾝ情報$'
before=$(popups)
xdotool key alt+h
wait_for 5000 appeared popups || fail "Alt+H opened no menu"
xdotool key Return
wait_for 10000 win_visible "$about" || fail "Alt+H and Enter opened no \"Tovikのﾊﾞｰｼﾞｮﾝ情報\" window"
log "about box shown"
xdotool key Return
wait_for 10000 win_gone "$about" || fail "Enter did not close the about box"
result_back() {
  result_ok result-after-about &&
    "$check" same "$work/result.xwd" "$work/result-after-about.xwd" "$vx" "$vy" "$vw" "$vh" >"$work/result-after-about.txt"
}
wait_for 3000 result_back ||
  { cat "$work/result-after-about.txt"; fail "the result screen is not as it was before the about box"; }
log "about box closed with Enter; the result screen is unchanged"

# --- any key goes back to the title
xdotool key space
wait_for 5000 title_ready || { cat "$work/title.txt"; fail "a key on the result screen did not show the title"; }
log "back on the title screen"

# --- Exit from the Game menu by keyboard
before=$(popups)
xdotool key alt+g
wait_for 5000 appeared popups || fail "Alt+G opened no menu"
xdotool key x
exited() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for 10000 exited || fail "Alt+G, X did not end the program"
wait "$app_pid"
status=$?
app_pid=''
[ "$status" = 0 ] || fail "the program ended with status $status"
log "Exit ended the program with status 0"
echo "e2e: all checks passed"
