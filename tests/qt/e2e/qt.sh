# The end-to-end story's part for the Qt program (sourced by play.sh): a virtual X server of its
# own, optionally a window manager, and the program run directly.
# Arguments: none. TOVIK_E2E_WM=<command> runs a window manager first.
# shellcheck shell=bash disable=SC2034,SC2154 # play.sh reads what is set here, and the other way round

backend_name=linux
backend_tools=(Xvfb xdpyinfo)
native_path() { echo "$1"; }
check() { "$checker" "$@"; }

xvfb_pid='' wm_pid=''
backend_session() {
  mkdir -m 700 "$work/runtime" || exit 2
  # For the program and for the checker's offscreen Qt alike.
  export XDG_RUNTIME_DIR=$work/runtime
  # At the DPI the checker's offscreen drawing has.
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
}
backend_stop() {
  local pid
  for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && stop_process "$pid"
  done
}

# Window names are Japanese: without a UTF-8 locale Qt stores them in a form xdotool cannot match.
windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null; }

backend_start() {
  env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI QT_QPA_PLATFORM=xcb "$tovik" >"$work/app.log" 2>&1 &
  app_pid=$!
}

# The outer frame is the ancestor just below the root (the window itself when there is no window
# manager); the shots are of the client window: its client area is the whole shot.
backend_frame() {
  local root outer parent
  root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  outer=$main_win
  while :; do
    parent=$(xwininfo -tree -id "$outer" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    [ "$parent" = "$root" ] && break
    outer=$parent
  done
  geometry "$outer"
  ox=$gx oy=$gy ow=$gw oh=$gh
  geometry "$main_win"
  cx=0 cy=0 cw=$gw ch=$gh
  log "outer frame $outer: ${ow}x${oh} at ($ox, $oy); client area ${cw}x${ch} at ($gx, $gy)"
  if [ -z "$wm_pid" ]; then
    { [ "$cw" = 500 ] && [ "$ch" = 350 ]; } || fail "without a window manager the window is ${cw}x${ch}, not 500x350"
  fi
}

# The menu bar is part of the client window: the view begins below it.
backend_view() {
  { [ "$vy" -ge 10 ] && [ "$vy" -le 60 ]; } || fail "menu bar height $vy is implausible"
}
