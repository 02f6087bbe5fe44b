#!/usr/bin/env bash
# Plays a short game of the real program with real key presses on its X server and checks the
# screens in real screenshots, reading them as a player does: the title's notice, the name, the
# count and the symbols in the boxes, the verdict during its pause and every line of the result.
# The story is the same on every backend; the backend's file says how the program and its X server
# start and stop, and where the client area lies in a shot.
# Usage: play.sh BACKEND.sh TOVIK CHECKER LOGO.bmp TILE.bmp [the backend file's arguments]
# (tests/qt/e2e/qt.sh for the Qt program, tests/win32/e2e/wine.sh for tovik.exe under Wine).
# TOVIK_E2E_DIR is where the shots are kept (default ./e2e-play; emptied first, but only if an
# earlier run made it); TOVIK_E2E_PICTURES=DIR also saves a PNG picture of each screen there,
# named after the backend (windows-title.png ...).
set -uo pipefail

backend=$1 tovik=$2 checker=$3 logo=$4 tile=$5
shift 5
# shellcheck source=../support/xserver.sh
. "$(dirname "$0")/../support/xserver.sh"
# The window names are Japanese: xdotool matches them, and Wine turns the checker's command line
# into UTF-16, by the locale.
export LC_ALL=C.UTF-8
work=${TOVIK_E2E_DIR:-$PWD/e2e-play}
pictures=${TOVIK_E2E_PICTURES:-}
fresh_shot_folder "$work" || exit 2
work=$(cd "$work" && pwd)
app_pid=''
# shellcheck source=../qt/e2e/qt.sh
. "$backend"
at=$(native_path "$work") logo=$(native_path "$logo") tile=$(native_path "$tile")

trap backend_stop EXIT
trap 'exit 1' INT TERM

for tool in xdotool xwininfo import md5sum "${backend_tools[@]}"; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing (Debian packages xdotool x11-utils imagemagick xvfb)"
done

# The texts the screens show.
notice='(C) 2026 トーヴィク開発室　無断転載を禁じます'
names=(カルシウム スカンジウム チタン バナジウム クロム マンガン 鉄 コバルト ニッケル 銅)
symbols=(Ca Sc Ti V Cr Mn Fe Co Ni Cu)

win_visible() { [ -n "$(windows_named "$1")" ]; }
win_gone() { ! win_visible "$1"; }
visible_windows() { windows_named '' | sort; }

# geometry ID: sets gx gy gw gh (absolute position and size, border included)
geometry() {
  local info bw
  info=$(xwininfo -id "$1") || return 1
  gx=$(sed -n 's/.*Absolute upper-left X: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
  gy=$(sed -n 's/.*Absolute upper-left Y: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
  gw=$(sed -n 's/^ *Width: *\([0-9]*\).*/\1/p' <<<"$info")
  gh=$(sed -n 's/^ *Height: *\([0-9]*\).*/\1/p' <<<"$info")
  bw=$(sed -n 's/.*Border width: *\([0-9]*\).*/\1/p' <<<"$info")
  gx=$((gx - bw)) gy=$((gy - bw)) gw=$((gw + 2 * bw)) gh=$((gh + 2 * bw))
}

# take FILE: the main window as the X server holds it, 8 bits a channel. (A shot of the root
# window on this X server shows the program's later windows black where they overlap the main
# window, so the main window is taken on its own.) shot NAME: into $work/NAME.ppm.
take() { import -silent -window "$main_win" -depth 8 "ppm:$1"; }
shot() { take "$work/$1.ppm"; }
# still NAME: a shot of a screen that stands still, the same in two shots 100 ms apart (a paint
# that takes long may be on the screen half done).
still() {
  shot "$1" && sleep 0.1 && take "$work/$1.again" &&
    cmp -s "$work/$1.ppm" "$work/$1.again" && rm -f "$work/$1.again"
}
# picture NAME [ID]: the window ID (else the main window, with what lies over it) as the screen shows it, into
# $pictures/<backend>-NAME.png.
picture() {
  [ -n "$pictures" ] || return 0
  if [ $# -gt 1 ]; then geometry "$2"; else gx=$ox gy=$oy gw=$ow gh=$oh; fi
  import -silent -window root -crop "${gw}x${gh}+$gx+$gy" +repage "$pictures/$backend_name-$1.png"
}
[ -z "$pictures" ] || mkdir -p "$pictures" || fail "cannot make $pictures"

backend_session

# --- start the program
log "starting $tovik"
start=$(now_ms)
backend_start
app_alive() { kill -0 "$app_pid" 2>/dev/null; }
shown_or_ended() { win_visible '^Vorrin 2\.0$' || ! app_alive; }
wait_for 30000 shown_or_ended
if ! app_alive; then
  wait "$app_pid"
  status=$? app_pid=''
  fail "the program ended with status $status before its window showed"
fi
win_visible '^Vorrin 2\.0$' || fail "no visible window named \"Vorrin 2.0\" after 30 s"
main_win=$(printf '0x%x' "$(windows_named '^Vorrin 2\.0$' | head -n1)")
log "main window $main_win shown $(($(now_ms) - start)) ms after the start"

# --- geometry: the outer frame (ox oy ow oh) and the client area within a shot (cx cy cw ch)
backend_frame
{ [ "$ow" = 500 ] && [ "$oh" = 350 ]; } || fail "outer size is ${ow}x${oh}, not 500x350"
{ [ "$ox" = 50 ] && [ "$oy" = 50 ]; } || fail "outer position is ($ox, $oy), not (50, 50)"

# --- title screen; it also shows where the view begins
# The view in a shot as the checker finds it ("X Y W H"), and as the checker's arguments.
view='' view_rect=()
title_ready() {
  still title && view=$(check find-view "$at/title.ppm" "$cx" "$cy" "$cw" "$ch") && read -r -a view_rect <<<"$view" &&
    check title "$at/title.ppm" "${view_rect[@]}" "$logo" "$notice" >"$work/title.txt"
}
if ! wait_for 10000 title_ready; then
  cat "$work/title.txt" 2>/dev/null
  fail "the title screen is not shown: ${view:-no white view area found}"
fi
read -r vx vy vw vh <<<"$view"
backend_view
log "title screen checked $(($(now_ms) - start)) ms after the start; view ${vw}x${vh} at ($vx, $vy) of the shot"
picture title

# --- the settings dialog
dialog='^開始前設定$'
open_dialog() { # open_dialog WHEN
  xdotool key space
  wait_for 10000 win_visible "$dialog" || fail "space on the title screen opened no \"開始前設定\" window $1"
  dialog_win=$(windows_named "$dialog" | head -n1)
}
open_dialog ""
geometry "$dialog_win"
log "settings dialog shown: ${gw}x${gh} at ($gx, $gy)"
clear_box='End BackSpace BackSpace BackSpace BackSpace BackSpace'
# Element numbers 20 to 29 in number order (the order the dialog offers first): each question's
# answer is known. The count 5 is out of range.
# shellcheck disable=SC2086
xdotool key --delay 20 $clear_box 2 0 Tab $clear_box 2 9 Tab $clear_box 5
picture settings
before=$(visible_windows)
xdotool key Return
wait_for 10000 appeared visible_windows || fail "a count of 5 brought no message window"
# Under a window manager its frame is new too: the message is the new window with a name.
for message in $(comm -13 <(echo "$before") <(visible_windows)); do
  [ -n "$(xdotool getwindowname "$message" 2>/dev/null)" ] && break
done
log "message window $(printf '0x%x' "$message"): \"$(xdotool getwindowname "$message")\""
win_visible "$dialog" || fail "the settings dialog closed although the count 5 was rejected"
picture message "$message"
xdotool key Return
message_gone() { ! visible_windows | grep -qx "$message"; }
wait_for 10000 message_gone || fail "Enter did not close the message window"
# Time for a dialog that would close with its message to do so.
sleep 0.2
win_visible "$dialog" || fail "the settings dialog closed with the message"
log "message closed, dialog still open"
# The focus is back in the count box.
# shellcheck disable=SC2086
xdotool key --delay 20 $clear_box 1 0 Return
wait_for 10000 win_gone "$dialog" || fail "a count of 10 and Enter did not close the settings dialog"
log "settings accepted"

quiz_ok() { still "$1" && check quiz "$at/$1.ppm" "${view_rect[@]}" "$tile" >"$work/$1.txt"; }
wait_for 10000 quiz_ok q0 || { cat "$work/q0.txt"; fail "the quiz screen is not shown after the dialog"; }
log "quiz screen checked"
picture quiz

# shows SHOT BOX TEXT: whether the quiz box shows exactly TEXT, as the program draws it
# (what the checker said, and its status, in $work/shows.txt)
shows() {
  local status
  check label "$at/$1.ppm" "${view_rect[@]}" "$2" "$3" >"$work/shows.txt" 2>&1
  status=$?
  echo "(status $status)" >>"$work/shows.txt"
  return $status
}
said() { tr '\n' ' ' <"$work/shows.txt"; }

# press KEY NAME: presses KEY and takes shots in a tight loop until the screen has changed and
# then stood still for 400 ms (longer than the verdict's pause), or for 5 s at most; the checker, which
# may take longer to start than the pause lasts, judges the shots afterwards. Keeps the first shot
# of each different screen, NAME-1, NAME-2 ..., and in $work/NAME.times a line for each, the ms
# after the key was sent at which the shot before it began (the sending, for the first) and this
# one ended; sets states to their number.
press() {
  local key=$1 name=$2 previous sum began before_at at_begin ended last n=0 i=0 changed=0
  previous=$(md5sum <"$work/$current.ppm")
  : >"$work/$name.times"
  began=$(now_ms) last=$began before_at=$began
  xdotool key "$key"
  while :; do
    i=$((i + 1))
    at_begin=$(now_ms)
    take "$work/$name.tmp" || return 1
    ended=$(now_ms)
    sum=$(md5sum <"$work/$name.tmp")
    if [ "$sum" != "$previous" ]; then
      n=$((n + 1)) changed=1 last=$ended previous=$sum
      mv "$work/$name.tmp" "$work/$name-$n.ppm"
      echo "$((before_at - began)) $((ended - began))" >>"$work/$name.times"
    fi
    before_at=$at_begin
    [ "$changed" = 1 ] && [ $((ended - last)) -ge 400 ] && break
    [ $((ended - began)) -ge 5000 ] && break
  done
  rm -f "$work/$name.tmp"
  states=$n shots=$((shots + i))
}

# --- play: each question is answered with the arrows in turn until the verdict is a ring
keys=(Up Left Down Right)
declare -A box_of=([Up]=top [Left]=left [Down]=bottom [Right]=right)
current=q0
shots=0 mark_min=99999 mark_max=0 first_max=0
wrong_total=0
declare -A accepted_keys=()
for question in $(seq 1 10); do
  name=${names[question - 1]} symbol=${symbols[question - 1]}
  remaining=$(printf '残り%03d問' $((10 - question)))
  shows "$current" question "$name" || fail "question $question: the question box does not show \"$name\": $(said)"
  shows "$current" remaining "$remaining" || fail "question $question: the remaining box does not show \"$remaining\": $(said)"
  # Exactly one box shows the answer's symbol: its arrow must be the one that yields the ring.
  right_key=''
  for key in "${keys[@]}"; do
    shows "$current" "${box_of[$key]}" "$symbol"
    case $? in
      0) [ -z "$right_key" ] || fail "question $question: \"$symbol\" shows in two boxes"; right_key=$key ;;
      1) ;;
      *) fail "question $question: the checker failed on the ${box_of[$key]} box: $(said)" ;;
    esac
  done
  [ -n "$right_key" ] || fail "question $question: no box shows \"$symbol\""
  answered=''
  for key in "${keys[@]}"; do
    shot_name="q${question}-$key"
    press "$key" "$shot_name" || fail "question $question, $key: no shot of the window"
    [ "$states" -ge 1 ] || fail "question $question, $key: the screen did not change within 5 s"
    # The screens in the order shown: one or more with the mark, then the screen after the pause.
    # The mark came after the shot before its first one began and had gone when the first shot
    # without it ended: so it showed for at most the time between.
    mark='' mark_from='' mark_seen='' mark_until='' final=''
    for n in $(seq 1 "$states"); do
      kind=$(check verdict "$at/$shot_name-$n.ppm" "${view_rect[@]}") || fail "question $question, $key: the checker failed on a shot"
      read -r t_before t_end < <(sed -n "${n}p" "$work/$shot_name.times")
      if [ "${kind%% *}" != none ]; then
        [ -z "$final" ] || fail "question $question, $key: a red mark came back after it had gone"
        [ -z "$mark" ] || [ "${kind%% *}" = "${mark%% *}" ] || fail "question $question, $key: the mark changed from ${mark%% *} to ${kind%% *}"
        mark=$kind mark_shot=$shot_name-$n
        [ -n "$mark_from" ] || mark_from=$t_before mark_seen=$t_end
      else
        [ -n "$mark" ] || fail "question $question, $key: the screen changed, but to no red verdict mark (screen $n)"
        [ -n "$final" ] || mark_until=$t_end
        final=$shot_name-$n
      fi
    done
    [ -n "$mark" ] || fail "question $question, $key: no red verdict mark on the screen"
    if [ -z "$final" ]; then
      # Still showing the mark after 400 ms of no change: a busy machine; the pause must end yet.
      verdict_off() { shot "$1" && [ "$(check verdict "$at/$1.ppm" "${view_rect[@]}")" = none ]; }
      wait_for 3000 verdict_off "$shot_name" || fail "question $question, $key: the verdict mark stays on the screen"
      final=$shot_name
    else
      visible=$((mark_until - mark_from))
      # The program pauses 300 ms with the mark on the screen.
      [ "$visible" -ge 300 ] || fail "question $question, $key: the verdict mark showed for at most $visible ms"
      [ "$visible" -lt "$mark_min" ] && mark_min=$visible
      [ "$visible" -gt "$mark_max" ] && mark_max=$visible
      [ "$mark_seen" -gt "$first_max" ] && first_max=$mark_seen
    fi
    # The mark is drawn over the quiz screen without clearing it: the left strip is untouched.
    check same "$at/$current.ppm" "$at/$mark_shot.ppm" "$vx" "$vy" 100 "$vh" >"$work/same.txt" 2>&1 ||
      fail "question $question, $key: the screen beside the verdict mark changed (status $?: $(tr '\n' ' ' <"$work/same.txt"))"
    if [ "${mark%% *}" = wrong ]; then
      [ "$key" != "$right_key" ] || fail "question $question: $key, the arrow to \"$symbol\", was judged wrong"
      wrong_total=$((wrong_total + 1))
      [ -e "$work/verdict-wrong.ppm" ] || cp "$work/$mark_shot.ppm" "$work/verdict-wrong.ppm"
      check same "$at/$current.ppm" "$at/$final.ppm" "$vx" "$vy" "$vw" "$vh" >"$work/same.txt" 2>&1 ||
        fail "question $question, $key: a wrong answer did not show the same question again (status $?: $(tr '\n' ' ' <"$work/same.txt"))"
      continue
    fi
    [ "$key" = "$right_key" ] || fail "question $question: $key was judged right, but \"$symbol\" is in the ${box_of[$right_key]} box"
    [ -e "$work/verdict-right.ppm" ] || cp "$work/$mark_shot.ppm" "$work/verdict-right.ppm"
    answered=$key
    break
  done
  [ -n "$answered" ] || fail "question $question: none of the four arrows was judged right"
  accepted_keys[$answered]=1
  if [ "$question" -lt 10 ]; then
    check quiz "$at/$final.ppm" "${view_rect[@]}" "$tile" >"$work/$final.txt" ||
      { cat "$work/$final.txt"; fail "question $question: no quiz screen after the right answer"; }
    current=$final
  fi
  log "question $question: $name, \"$symbol\" under $answered; $wrong_total wrong so far"
done
# The answer's box is drawn at random: with one box every time the checks above could not tell
# a misplaced symbol from a right one.
[ "${#accepted_keys[@]}" -ge 2 ] || fail "the answer was in the same box in all ten questions: ${!accepted_keys[*]}"
log "$shots shots; the mark was seen at most $first_max ms after the key, for at most $mark_min to $mark_max ms; the answers were in ${#accepted_keys[@]} different boxes"
if [ -n "$pictures" ]; then
  for kind in wrong right; do
    [ -e "$work/verdict-$kind.ppm" ] && convert "ppm:$work/verdict-$kind.ppm" "$pictures/$backend_name-verdict-$kind.png"
  done
fi

# The result of 20 to 29, 10 questions, with the wrong answers counted above, every line whole.
result_ok() { still "$1" && check result "$at/$1.ppm" "${view_rect[@]}" "$tile" 20 29 10 "$wrong_total" >"$work/$1.txt"; }
wait_for 3000 result_ok result || { cat "$work/result.txt"; fail "no result screen after the tenth right answer"; }
log "result screen checked"
picture result

# --- the about box from the Help menu, by keyboard; closing it leaves the result as it was
about='^Tovikのﾊﾞｰｼﾞｮﾝ情報$'
before=$(popups)
xdotool key alt+h
wait_for 5000 appeared popups || fail "Alt+H opened no menu"
xdotool key Return
wait_for 10000 win_visible "$about" || fail "Alt+H and Enter opened no \"Tovikのﾊﾞｰｼﾞｮﾝ情報\" window"
about_win=$(windows_named "$about" | head -n1)
geometry "$about_win"
log "about box shown: ${gw}x${gh} at ($gx, $gy)"
[ -z "$pictures" ] || sleep 0.3 # painted whole
picture about
xdotool key Return
wait_for 10000 win_gone "$about" || fail "Enter did not close the about box"
result_back() {
  result_ok result-after-about &&
    check same "$at/result.ppm" "$at/result-after-about.ppm" "$vx" "$vy" "$vw" "$vh" >"$work/result-after-about.txt"
}
wait_for 3000 result_back ||
  { cat "$work/result-after-about.txt"; fail "the result screen is not as it was before the about box"; }
log "about box closed with Enter; the result screen is unchanged"

# --- any key goes back to the title
xdotool key space
wait_for 5000 title_ready || { cat "$work/title.txt"; fail "a key on the result screen did not show the title"; }
log "back on the title screen"

# --- Game > Go to title leaves a game begun: a second game, with the dialog's values of the first
open_dialog "the second time"
xdotool key Return
wait_for 10000 win_gone "$dialog" || fail "Enter did not close the settings dialog the second time"
wait_for 10000 quiz_ok second || { cat "$work/second.txt"; fail "no quiz screen in the second game"; }
shows second question "${names[0]}" || fail "the second game does not begin with \"${names[0]}\": $(said)"
shows second remaining '残り009問' || fail "the second game is not one of 10 questions: $(said)"
before=$(popups)
xdotool key alt+g
wait_for 5000 appeared popups || fail "Alt+G opened no menu"
xdotool key t
wait_for 5000 title_ready || { cat "$work/title.txt"; fail "Game > Go to title (Alt+G, T) did not show the title"; }
log "second game begun; Go to title showed the title screen"

# --- Exit from the Game menu by keyboard
before=$(popups)
xdotool key alt+g
wait_for 5000 appeared popups || fail "Alt+G opened no menu"
xdotool key x
exited() { ! app_alive; }
wait_for 10000 exited || fail "Alt+G, X did not end the program"
wait "$app_pid"
status=$?
app_pid=''
[ "$status" = 0 ] || fail "the program ended with status $status"
log "Exit ended the program with status 0"
echo "e2e on $backend_name: all checks passed"
