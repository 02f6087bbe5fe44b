# The end-to-end story's part for tovik.exe under Wine (sourced by play.sh): the build tree's Wine
# session and its X server, the checker a Windows program too.
# Arguments: WINE_RUN, the build tree's wine-run.sh.
# shellcheck shell=bash disable=SC2034,SC2154 # play.sh reads what is set here, and the other way round

backend_name=windows
backend_tools=()
wine_run=$1
# The checker is a Windows program: it names the files of the Unix side through drive Z:.
native_path() { echo "Z:$1"; }
check() { "$wine_run" "$checker" "$@"; }

backend_session() {
  # The first Windows program starts the session (its X server, its wineserver) when it is not up.
  check >/dev/null 2>&1
  [ -s "$(dirname "$tovik")/wine/display" ] || fail "no Wine session: $(dirname "$tovik")/wine/display is missing"
  DISPLAY=:$(head -n1 "$(dirname "$tovik")/wine/display")
  export DISPLAY
  log "Wine session on $DISPLAY"
  local others
  others=$(xdotool search --onlyvisible --name '^Vorrin 2\.0$' 2>/dev/null | wc -l)
  [ "$others" = 0 ] || log "note: $others other \"Vorrin 2.0\" window(s) on the screen, not this run's"
}
backend_stop() { [ -n "$app_pid" ] && stop_process "$app_pid"; }

# Wine gives each window the Unix process id of its program: only this run's windows count.
windows_named() { xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null; }

backend_start() {
  # Wine's own error messages in the program's output: a failure to start then says why.
  WINEDEBUG=err+all "$wine_run" "$tovik" >"$work/app.log" 2>&1 &
  app_pid=$! # wine-run.sh execs Wine: the program's own process
}

# Without a window manager Wine draws the frame itself, caption and borders inside the one X
# window of the top-level window, so that window is the outer frame, a child of the root, and
# the shots show the frame; the client area is where Windows says it is.
backend_frame() {
  local root parent wx wy ww wh
  root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  parent=$(xwininfo -tree -id "$main_win" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  [ "$parent" = "$root" ] || fail "the window's parent is $parent, not the root window"
  geometry "$main_win"
  ox=$gx oy=$gy ow=$gw oh=$gh
  log "X window: ${ow}x${oh} at ($ox, $oy), override-redirect $redirect"
  [ "$redirect" = yes ] || fail "the window is not override-redirect: is a window manager running?"
  read -r wx wy ww wh cx cy cw ch < <(check window 'Vorrin 2.0') || fail "the checker finds no window \"Vorrin 2.0\""
  log "Windows: outer ${ww}x${wh} at ($wx, $wy), client area ${cw}x${ch} at ($cx, $cy) of it"
  [ "$wx $wy $ww $wh" = "$ox $oy $ow $oh" ] || fail "Windows puts the window at ($wx, $wy) ${ww}x${wh}, X at ($ox, $oy) ${ow}x${oh}"
  { [ "$cx" -ge 1 ] && [ "$cx" -le 8 ] && [ $((cx + cw + cx)) = 500 ] && [ $((cy + ch + cx)) = 350 ]; } ||
    fail "implausible frame: client area ${cw}x${ch} at ($cx, $cy) in a 500x350 window"
  # The pointer rests on the main window, where no dialog covers it: without a window manager the
  # X focus follows it, and Wine hands the keys on to its own active window.
  xdotool mousemove --sync $((ox + 460)) $((oy + 330))
  window_shown "$main_win" "main window"
}

# On the title screen the menu bar and the view are both white: the view must begin at the top of
# the client area, the menu bar being outside it.
backend_view() {
  [ "$vx $vy $vw $vh" = "$cx $cy $cw $ch" ] || fail "the view ${vw}x${vh} at ($vx, $vy) is not the client area"
}

# Without a window manager Wine itself moves the X focus to the window it activates, when that
# window is mapped by then; under load it sometimes is not, and a window closed just after it
# showed can leave its owner inactive, the keys then going nowhere. So each new window is given the
# focus, as a person pointing at it would, before keys go to it; and the window it returns to has
# it back from Wine within a second, or is given it (and the log says so).
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(($1))" ]; }
refocused=0
window_shown() { xdotool windowfocus --sync "$1" 2>/dev/null || fail "the $2 cannot have the focus"; }
window_back() { # window_back ID WHAT
  wait_for 1000 focused "$1" && return 0
  refocused=$((refocused + 1))
  log "note: Wine left the X focus on $(printf '0x%x' "$(xdotool getwindowfocus)"), not on the $2: given back"
  window_shown "$1" "$2"
}
backend_done() {
  [ "$refocused" = 0 ] || log "Wine left the focus elsewhere $refocused time(s) when a window closed"
}
