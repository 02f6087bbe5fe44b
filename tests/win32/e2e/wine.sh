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
  # The tests' session, or the one TOVIK_WINE_SESSION names (cmake/wine-run.sh).
  local display
  display=$(dirname "$tovik")/wine${TOVIK_WINE_SESSION:+-$TOVIK_WINE_SESSION}/display
  [ -s "$display" ] || fail "no Wine session: $display is missing"
  DISPLAY=:$(head -n1 "$display")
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

# The session's Windows desktop is one X window covering the screen (wine-desktop.reg): Wine draws
# each top-level window, caption and borders included, in an X window of its own inside it, so that
# window is the outer frame and the shots show the frame; the client area is where Windows says it is.
backend_frame() {
  local root desktop rx ry rw rh wx wy ww wh
  root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  desktop=$(xwininfo -tree -id "$main_win" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  geometry "$root"
  rx=$gx ry=$gy rw=$gw rh=$gh
  geometry "$desktop"
  [ "$gx $gy $gw $gh" = "$rx $ry $rw $rh" ] ||
    fail "the window's parent $desktop is ${gw}x${gh} at ($gx, $gy), not the Wine desktop over the whole screen"
  geometry "$main_win"
  ox=$gx oy=$gy ow=$gw oh=$gh
  log "X window: ${ow}x${oh} at ($ox, $oy) on the Wine desktop $desktop"
  read -r wx wy ww wh cx cy cw ch < <(check window 'Vorrin 2.0') || fail "the checker finds no window \"Vorrin 2.0\""
  log "Windows: outer ${ww}x${wh} at ($wx, $wy), client area ${cw}x${ch} at ($cx, $cy) of it"
  [ "$wx $wy $ww $wh" = "$ox $oy $ow $oh" ] || fail "Windows puts the window at ($wx, $wy) ${ww}x${wh}, X at ($ox, $oy) ${ow}x${oh}"
  { [ "$cx" -ge 1 ] && [ "$cx" -le 8 ] && [ $((cx + cw + cx)) = 500 ] && [ $((cy + ch + cx)) = 350 ]; } ||
    fail "implausible frame: client area ${cw}x${ch} at ($cx, $cy) in a 500x350 window"
}

# On the title screen the menu bar and the view are both white: the view must begin at the top of
# the client area, the menu bar being outside it.
backend_view() {
  [ "$vx $vy $vw $vh" = "$cx $cy $cw $ch" ] || fail "the view ${vw}x${vh} at ($vx, $vy) is not the client area"
}
