#!/usr/bin/env bash
# Plays a short game of tovik.exe under Wine with real key presses on the X server of the build
# tree's Wine session, and checks the screens in real screenshots, down to the name and the
# symbols in the boxes (the story of tests/e2e/play.sh, with what differs under Wine).
# Usage: play.sh WINE_RUN TOVIK.exe SHOTCHECK.exe LOGO.bmp TILE.bmp
# TOVIK_E2E_DIR is where the shots are kept (default ./e2e-wine-play; emptied first, but only if an
# earlier run made it); TOVIK_E2E_PICTURES=DIR also saves a PNG picture of each screen there.
set -uo pipefail

wine_run=$1 tovik=$2 checker=$3 logo=Z:$4 tile=Z:$5
. "$(dirname "$0")/../../support/xserver.sh"
# The window names are Japanese, and Wine turns the checker's command line into UTF-16 by the locale.
export LC_ALL=C.UTF-8
work=${TOVIK_E2E_DIR:-$PWD/e2e-wine-play}
pictures=${TOVIK_E2E_PICTURES:-}
fresh_shot_folder "$work" || exit 2
work=$(cd "$work" && pwd)
at=Z:$work  # the shots' folder as the checker, a Windows program, names it

app_pid=''
cleanup() { [ -n "$app_pid" ] && stop_process "$app_pid"; }
trap cleanup EXIT
trap 'exit 1' INT TERM

check() { "$wine_run" "$checker" "$@"; }

for tool in xdotool xwd xwininfo md5sum; do
  command -v $tool >/dev/null || fail "$tool is missing (Debian packages xdotool x11-apps x11-utils)"
done
[ -z "$pictures" ] || command -v import >/dev/null || fail "import is missing (Debian package imagemagick)"

# The first Windows program starts the session (its X server, its wineserver) when it is not up.
check >/dev/null 2>&1
[ -s "$(dirname "$tovik")/wine/display" ] || fail "no Wine session: $(dirname "$tovik")/wine/display is missing"
export DISPLAY=:$(head -n1 "$(dirname "$tovik")/wine/display")
log "Wine session on $DISPLAY"

# Wine gives each window the Unix process id of its program: only this run's windows count.
windows_named() { xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null; }
win_visible() { [ -n "$(windows_named "$1")" ]; }
win_gone() { ! win_visible "$1"; }
visible_windows() { windows_named '' | sort; }
# Without a window manager Wine itself moves the X focus to the window it activates, when that
# window is mapped by then; under load it sometimes is not, and a window closed just after it
# showed can leave its owner inactive, the keys then going nowhere. So each new window is given the
# focus, as a person pointing at it would, before keys go to it; and the window it returns to has
# it back from Wine within a second, or is given it (and the log says so).
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(($1))" ]; }
refocused=0
take_focus() { xdotool windowfocus --sync "$1" 2>/dev/null || fail "the $2 cannot have the focus"; }
focus_back() { # focus_back ID WHAT
  wait_for 1000 focused "$1" && return 0
  refocused=$((refocused + 1))
  log "note: Wine left the X focus on $(printf '0x%x' "$(xdotool getwindowfocus)"), not on the $2: given back"
  take_focus "$1" "$2"
}
picture() { # picture NAME: the main window as the screen shows it, into $pictures/windows-NAME.png
  [ -z "$pictures" ] || import -window root -crop 500x350+50+50 +repage "$pictures/windows-$1.png"
}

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
  redirect=$(sed -n 's/.*Override Redirect State: *\([a-z]*\).*/\1/p' <<<"$info")
}

# --- start the program
before_start=$(xdotool search --onlyvisible --name '^Vorrin 2\.0$' 2>/dev/null | wc -l)
[ "$before_start" = 0 ] || log "note: $before_start other \"Vorrin 2.0\" window(s) on the screen, not this run's"
log "starting $tovik"
start=$(now_ms)
# Wine's own error messages in the program's output: a failure to start then says why.
WINEDEBUG=err+all "$wine_run" "$tovik" >"$work/app.log" 2>&1 &
app_pid=$!  # wine-run.sh execs Wine: the program's own process
app_alive() { kill -0 "$app_pid" 2>/dev/null; }
shown_or_ended() { win_visible '^Vorrin 2\.0$' || ! app_alive; }
wait_for 30000 shown_or_ended
if ! app_alive; then
  wait "$app_pid"
  status=$? app_pid=''
  fail "the program ended with status $status before its window showed"
fi
win_visible '^Vorrin 2\.0$' || fail "no visible window named \"Vorrin 2.0\" after 30 s"
shown_ms=$(($(now_ms) - start))
main_win=$(printf '0x%x' "$(windows_named '^Vorrin 2\.0$' | head -n1)")
log "main window $main_win shown $shown_ms ms after the start"

# --- geometry: without a window manager Wine draws the frame itself, caption and borders inside
# the one X window of the top-level window, so that window is the outer frame, a child of the root
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
parent=$(xwininfo -tree -id "$main_win" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
[ "$parent" = "$root" ] || fail "the window's parent is $parent, not the root window"
geometry "$main_win"
log "X window: ${gw}x${gh} at ($gx, $gy), override-redirect $redirect"
[ "$gw" = 500 ] && [ "$gh" = 350 ] || fail "outer size is ${gw}x${gh}, not 500x350"
[ "$gx" = 50 ] && [ "$gy" = 50 ] || fail "outer position is ($gx, $gy), not (50, 50)"
[ "$redirect" = yes ] || fail "the window is not override-redirect: is a window manager running?"
# The client area is where Windows says it is (on the title screen the menu bar and the view are
# both white): the view must then begin at its top, the menu bar being outside it.
read -r wx wy ww wh cx cy cw ch < <(check window 'Vorrin 2.0') || fail "the checker finds no window \"Vorrin 2.0\""
log "Windows: outer ${ww}x${wh} at ($wx, $wy), client area ${cw}x${ch} at ($cx, $cy) of it"
[ "$wx $wy $ww $wh" = "$gx $gy $gw $gh" ] || fail "Windows puts the window at ($wx, $wy) ${ww}x${wh}, X at ($gx, $gy) ${gw}x${gh}"
[ "$cx" -ge 1 ] && [ "$cx" -le 8 ] && [ $((cx + cw + cx)) = 500 ] && [ $((cy + ch + cx)) = 350 ] ||
  fail "implausible frame: client area ${cw}x${ch} at ($cx, $cy) in a 500x350 window"

# The pointer rests on the main window, where no dialog covers it: without a window manager the
# X focus follows it, and Wine hands the keys on to its own active window.
xdotool mousemove --sync $((gx + 460)) $((gy + 330))
take_focus "$main_win" "main window"

# shot NAME: a dump of the main window (frame included) into $work/NAME.xwd. A dump of the root
# shows the program's later windows black; the window's own shows it as it is.
shot() { xwd -id "$main_win" -silent -out "$work/$1.xwd"; }
# still NAME: a shot of a screen that stands still, the same in two dumps 100 ms apart (Wine may
# put a paint that takes long on the screen half done).
still() {
  shot "$1" && sleep 0.1 && xwd -id "$main_win" -silent -out "$work/$1.again" &&
    cmp -s "$work/$1.xwd" "$work/$1.again" && rm -f "$work/$1.again"
}

# --- title screen; the view is the client area
view=''
title_ready() {
  still title && view=$(check find-view "$at/title.xwd" "$cx" "$cy" "$cw" "$ch") &&
    check title "$at/title.xwd" $view "$logo" >"$work/title.txt"
}
if ! wait_for 10000 title_ready; then
  cat "$work/title.txt" 2>/dev/null
  fail "the title screen is not shown: ${view:-no white view area found}"
fi
read -r vx vy vw vh <<<"$view"
[ "$vx $vy $vw $vh" = "$cx $cy $cw $ch" ] || fail "the view ${vw}x${vh} at ($vx, $vy) is not the client area"
log "title screen checked $(($(now_ms) - start)) ms after the start; view ${vw}x${vh} at ($vx, $vy): frame $vx, caption and menu bar $vy pixels"
picture title

# --- the settings dialog
dialog='^開始前設定$'
xdotool key space
wait_for 10000 win_visible "$dialog" || fail "space on the title screen opened no \"開始前設定\" window"
dialog_win=$(windows_named "$dialog" | head -n1)
take_focus "$dialog_win" "settings dialog"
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
for message in $(comm -13 <(echo "$before") <(visible_windows)); do
  [ -n "$(xdotool getwindowname "$message" 2>/dev/null)" ] && break
done
take_focus "$message" "message window"
log "message window $(printf '0x%x' "$message"): \"$(xdotool getwindowname "$message")\""
win_visible "$dialog" || fail "the settings dialog closed although the count 5 was rejected"
if [ -n "$pictures" ]; then
  geometry "$message"
  import -window root -crop "${gw}x${gh}+$gx+$gy" +repage "$pictures/windows-message.png"
fi
xdotool key Return
message_gone() { ! visible_windows | grep -qx "$message"; }
wait_for 10000 message_gone || fail "Enter did not close the message window"
sleep 0.2
win_visible "$dialog" || fail "the settings dialog closed with the message"
focus_back "$dialog_win" "settings dialog"
log "message closed, dialog still open"
# The focus is back in the count box.
# shellcheck disable=SC2086
xdotool key --delay 20 $clear_box 1 0 Return
wait_for 10000 win_gone "$dialog" || fail "a count of 10 and Enter did not close the settings dialog"
focus_back "$main_win" "main window"
log "settings accepted"

quiz_ok() { still "$1" && check quiz "$at/$1.xwd" $view "$tile" >"$work/$1.txt"; }
wait_for 10000 quiz_ok q0 || { cat "$work/q0.txt"; fail "the quiz screen is not shown after the dialog"; }
log "quiz screen checked"
picture quiz

# shows SHOT BOX TEXT: whether the quiz box shows exactly TEXT, as the program draws it
# (what the checker said, and its status, in $work/shows.txt)
shows() {
  local status
  check label "$at/$1.xwd" $view "$2" "$3" >"$work/shows.txt" 2>&1
  status=$?
  echo "(status $status)" >>"$work/shows.txt"
  return $status
}
said() { tr '\n' ' ' <"$work/shows.txt"; }

# press KEY NAME: presses KEY and dumps the window in a tight loop until the screen has changed and
# then stood still for 600 ms (twice the verdict's pause), or for 5 s at most; the checker, which
# takes longer to start under Wine than the pause lasts, judges the dumps afterwards. Keeps the
# first dump of each different screen, NAME-1, NAME-2 ..., with the ms after the key in
# $work/NAME.times; sets states to their number.
press() {
  local key=$1 name=$2 previous changed=0 now began last n=0 sum i=0
  previous=$(md5sum <"$work/$current.xwd")
  : >"$work/$name.times"
  xdotool key "$key"
  began=$(now_ms) last=$began
  while :; do
    i=$((i + 1))
    xwd -id "$main_win" -silent -out "$work/$name.tmp" || return 1
    now=$(now_ms)
    sum=$(md5sum <"$work/$name.tmp")
    if [ "$sum" != "$previous" ]; then
      n=$((n + 1)) changed=1 last=$now previous=$sum
      mv "$work/$name.tmp" "$work/$name-$n.xwd"
      echo "$((now - began))" >>"$work/$name.times"
    fi
    [ "$changed" = 1 ] && [ $((now - last)) -ge 600 ] && break
    [ $((now - began)) -ge 5000 ] && break
  done
  rm -f "$work/$name.tmp"
  states=$n dumps=$((dumps + i))
}

# --- play: each question is answered with the arrows in turn until the verdict is a ring
names=(カルシウム スカンジウム チタン バナジウム クロム マンガン 鉄 コバルト ニッケル 銅)
symbols=(Ca Sc Ti V Cr Mn Fe Co Ni Cu)
keys=(Up Left Down Right)
declare -A box_of=([Up]=top [Left]=left [Down]=bottom [Right]=right)
current=q0
dumps=0 mark_min=99999 mark_max=0 first_max=0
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
    press "$key" "$shot_name" || fail "question $question, $key: no dump of the window"
    [ "$states" -ge 1 ] || fail "question $question, $key: the screen did not change within 5 s"
    # The screens in the order shown: one or more with the mark, then the screen after the pause.
    mark='' mark_at='' mark_end='' final=''
    for n in $(seq 1 "$states"); do
      kind=$(check verdict "$at/$shot_name-$n.xwd" $view) || fail "question $question, $key: the checker failed on a dump"
      t=$(sed -n "${n}p" "$work/$shot_name.times")
      if [ "${kind%% *}" != none ]; then
        [ -z "$final" ] || fail "question $question, $key: a red mark came back after it had gone"
        [ -z "$mark" ] || [ "${kind%% *}" = "${mark%% *}" ] || fail "question $question, $key: the mark changed from ${mark%% *} to ${kind%% *}"
        mark=$kind mark_shot=$shot_name-$n
        [ -n "$mark_at" ] || mark_at=$t
      else
        [ -n "$mark" ] || fail "question $question, $key: the screen changed, but to no red verdict mark (screen $n)"
        [ -n "$final" ] || mark_end=$t
        final=$shot_name-$n
      fi
    done
    [ -n "$mark" ] || fail "question $question, $key: no red verdict mark on the screen"
    if [ -z "$final" ]; then
      # Still showing the mark after 600 ms of no change: a busy machine; the pause must end yet.
      verdict_off() { shot "$1" && [ "$(check verdict "$at/$1.xwd" $view)" = none ]; }
      wait_for 3000 verdict_off "$shot_name" || fail "question $question, $key: the verdict mark stays on the screen"
      final=$shot_name
    else
      visible=$((mark_end - mark_at))
      [ "$visible" -lt "$mark_min" ] && mark_min=$visible
      [ "$visible" -gt "$mark_max" ] && mark_max=$visible
      [ "$mark_at" -gt "$first_max" ] && first_max=$mark_at
    fi
    # The mark is drawn over the quiz screen without clearing it: the left strip is untouched.
    check same "$at/$current.xwd" "$at/$mark_shot.xwd" "$vx" "$vy" 100 "$vh" >/dev/null ||
      fail "question $question, $key: the screen beside the verdict mark changed"
    if [ "${mark%% *}" = wrong ]; then
      [ "$key" != "$right_key" ] || fail "question $question: $key, the arrow to \"$symbol\", was judged wrong"
      wrong_total=$((wrong_total + 1))
      [ -e "$work/verdict-wrong.xwd" ] || cp "$work/$mark_shot.xwd" "$work/verdict-wrong.xwd"
      check same "$at/$current.xwd" "$at/$final.xwd" "$vx" "$vy" "$vw" "$vh" >/dev/null ||
        fail "question $question, $key: a wrong answer did not show the same question again"
      continue
    fi
    [ "$key" = "$right_key" ] || fail "question $question: $key was judged right, but \"$symbol\" is in the ${box_of[$right_key]} box"
    [ -e "$work/verdict-right.xwd" ] || cp "$work/$mark_shot.xwd" "$work/verdict-right.xwd"
    answered=$key
    break
  done
  [ -n "$answered" ] || fail "question $question: none of the four arrows was judged right"
  accepted_keys[$answered]=1
  if [ "$question" -lt 10 ]; then
    check quiz "$at/$final.xwd" $view "$tile" >"$work/$final.txt" ||
      { cat "$work/$final.txt"; fail "question $question: no quiz screen after the right answer"; }
    current=$final
  fi
  log "question $question: $name, \"$symbol\" under $answered; $wrong_total wrong so far"
done
# The answer's box is drawn at random: with one box every time the checks above could not tell
# a misplaced symbol from a right one.
[ "${#accepted_keys[@]}" -ge 2 ] || fail "the answer was in the same box in all ten questions: ${!accepted_keys[*]}"
log "$dumps dumps; the mark showed at most $first_max ms after the key, for $mark_min to $mark_max ms; the answers were in ${#accepted_keys[@]} different boxes"
if [ -n "$pictures" ]; then
  for kind in wrong right; do
    [ -e "$work/verdict-$kind.xwd" ] && convert "xwd:$work/verdict-$kind.xwd" "$pictures/windows-verdict-$kind.png"
  done
fi

# The result of 20 to 29, 10 questions, with the wrong answers counted above, every line whole.
result_ok() { still "$1" && check result "$at/$1.xwd" $view "$tile" 20 29 10 "$wrong_total" >"$work/$1.txt"; }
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
take_focus "$about_win" "about box"
geometry "$about_win"
log "about box shown: ${gw}x${gh} at ($gx, $gy)"
[ -z "$pictures" ] || sleep 0.3  # painted whole
picture about
xdotool key Return
wait_for 10000 win_gone "$about" || fail "Enter did not close the about box"
focus_back "$main_win" "main window"
result_back() {
  result_ok result-after-about &&
    check same "$at/result.xwd" "$at/result-after-about.xwd" "$vx" "$vy" "$vw" "$vh" >"$work/result-after-about.txt"
}
wait_for 3000 result_back ||
  { cat "$work/result-after-about.txt"; fail "the result screen is not as it was before the about box"; }
log "about box closed with Enter; the result screen is unchanged"

# --- any key goes back to the title
xdotool key space
wait_for 5000 title_ready || { cat "$work/title.txt"; fail "a key on the result screen did not show the title"; }
log "back on the title screen"

# --- Game > Go to title leaves a game begun: a second game, with the dialog's values of the first
xdotool key space
wait_for 10000 win_visible "$dialog" || fail "space on the title screen opened no settings dialog the second time"
dialog_win=$(windows_named "$dialog" | head -n1)
take_focus "$dialog_win" "settings dialog"
xdotool key Return
wait_for 10000 win_gone "$dialog" || fail "Enter did not close the settings dialog the second time"
focus_back "$main_win" "main window"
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
[ "$refocused" = 0 ] || log "Wine left the focus elsewhere $refocused time(s) when a window closed"
echo "e2e under Wine: all checks passed"
