#!/usr/bin/env bash
# Runs a Windows program of a build tree under Wine: wine-run.sh PROGRAM [ARG...], with the exit
# status of the program. CTest and test discovery call it for every Windows program.
#
# Each build tree has a Wine session in <build>/wine: a prefix (made on first use, about 8 s,
# with the fonts and settings of wine-*.reg), a virtual X server whose display is in
# wine/display, and one wineserver with Wine's own background processes, started detached from
# the caller's output so that a test's pipe closes when the test ends. The session ends with
# `wine-run.sh --stop BUILD_DIR`, or by itself ten minutes after its last program;
# `wine-run.sh --start BUILD_DIR` starts it without a program.
#
# TOVIK_WINE_SESSION names another session of the build tree, in <build>/wine-NAME:
#   faceless: the same, but its prefix has no substitutes for the program's two faces, only the
#     Japanese faces under their own names, as a Windows set up in another language has;
#   play: the prefix of the tests' session without its Windows desktop, and no X server of its
#     own: the program shows on the caller's display (DISPLAY), among its other windows.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine-command.sh
. "$here/wine-command.sh"
# shellcheck source=x-display.sh
. "$here/x-display.sh"

fail() {
  echo "wine-run: $*" >&2
  exit 125
}

build_dir_of() {
  local dir
  dir=$(cd "$(dirname "$1")" 2>/dev/null && pwd) || fail "no folder for $1"
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  [ -f "$dir/CMakeCache.txt" ] || fail "$1 is in no build tree"
  echo "$dir"
}

setup_environment() {
  kind=${TOVIK_WINE_SESSION:-}
  case $kind in
    '' | faceless | play) ;;
    *) fail "TOVIK_WINE_SESSION is \"$kind\": faceless, play or nothing" ;;
  esac
  session=$1/wine${kind:+-$kind}
  # The caller's X server asks for the caller's credentials, which are found through HOME.
  [ "$kind" = play ] && export XAUTHORITY=${XAUTHORITY:-$HOME/.Xauthority}
  # No menu builder: it would turn the installer's shortcuts and the prefix's file types into menu
  # entries, icons and associations of the Linux desktop.
  # Wine's err: messages stay on (a Wine process that cannot start says why only there; a passing
  # suite has none), its fixme: ones, hundreds a suite, are off.
  export WINEPREFIX=$session/prefix WINEDEBUG=${WINEDEBUG:-fixme-all} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # Whatever Wine still writes for the desktop would go to HOME and the XDG folders, and its font
  # cache to XDG_CACHE_HOME: all of them in the session's folder.
  export HOME=$session/home XDG_CACHE_HOME=$session/cache
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_STATE_HOME=$HOME/.local/state
  # Wine's programs find their wineserver's socket in a folder under TMPDIR: all of them, whoever
  # starts them, look in the system's.
  unset TMPDIR
  mkdir -p "$session" "$HOME"
}

stop_session() {
  [ -f "$session/display" ] || return 0
  WINEPREFIX=$WINEPREFIX "$wineserver" -k 2>/dev/null
  [ -f "$session/xvfb.pid" ] && stop_x_server "$(cat "$session/xvfb.pid")" "$(head -n1 "$session/display")"
  rm -f "$session/display" "$session/xvfb.pid"
}

# The faces that wine-faces.reg gives the program's two Japanese fonts: like those on Windows,
# their cell (win ascent + descent) is exactly one em, so lines of text are as far apart as there.
japanese_faces=(/usr/share/fonts/truetype/horai-umefont/ume-tmo3.ttf /usr/share/fonts/truetype/horai-umefont/ume-pgo4.ttf)

# The prefix's settings: the faces' substitutes but in the faceless session, the one Windows desktop
# but on the caller's display.
registry_files() {
  echo "$here/wine-prefix.reg"
  [ "$kind" = faceless ] || echo "$here/wine-faces.reg"
  [ "$kind" = play ] || echo "$here/wine-desktop.reg"
}

# A prefix is made again when its settings or the way it is made have changed.
prefix_stamp() { registry_files | xargs cat "$0" "$here/wine-command.sh" | md5sum; }

make_prefix() {
  local stamp
  stamp=$(prefix_stamp)
  [ "$(cat "$session/prefix.done" 2>/dev/null)" = "$stamp" ] && return 0
  local face
  for face in "${japanese_faces[@]}"; do
    [ -f "$face" ] || fail "$face is missing (Debian package fonts-horai-umefont)"
  done
  stop_session
  rm -rf "$WINEPREFIX" "$session/prefix.done"
  # No display while the prefix is made: no window about the configuration being updated.
  env -u DISPLAY "${wine[@]}" wineboot -i </dev/null 9>&- >"$session/prefix.log" 2>&1 || fail "wineboot failed: $(cat "$session/prefix.log")"
  local settings
  for settings in $(registry_files); do
    # regedit reads a version 5 file as UTF-16.
    { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$settings"; } >"$session/prefix.reg"
    env -u DISPLAY "${wine[@]}" regedit /S "$(env -u DISPLAY "${wine[@]}" winepath -w "$session/prefix.reg" 2>/dev/null)" \
      </dev/null >>"$session/prefix.log" 2>&1 9>&- || fail "the registry import of $settings failed"
  done
  "$wineserver" -w
  # Wine's own faces (Tahoma for captions and menus, Marlett for the caption buttons): Debian's
  # Wine does not look for them where fonts-wine puts them, but finds them in the Fonts folder.
  local font
  for font in /usr/share/wine/fonts/* "${japanese_faces[@]}"; do
    [ -e "$font" ] && ln -sf "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
  done
  echo "$stamp" >"$session/prefix.done"
}

# Whether the prefix's wineserver listens (its socket is in a folder of the system's choosing).
server_listening() {
  local dev inode socket
  read -r dev inode < <(stat -c '%D %i' "$WINEPREFIX")
  for socket in /tmp/.wine-"$(id -u)"/server-*/socket /tmp/wine-*/server-*/socket; do
    [ "$socket" = "$(dirname "$(dirname "$socket")")/$(printf 'server-%x-%x' "0x$dev" "$inode")/socket" ] &&
      [ -S "$socket" ] && return 0
  done
  return 1
}

# Whether a client gets an answer on the display that the file names (the X server is ready).
x_answers() { grep -q '^[0-9]' "$1" 2>/dev/null && xdpyinfo -display ":$(head -n1 "$1")" >/dev/null 2>&1; }

session_alive() {
  [ -f "$session/display" ] && [ -f "$session/xvfb.pid" ] &&
    is_x_server "$(cat "$session/xvfb.pid")" "$(head -n1 "$session/display")" && server_listening
}

# Runs a command in the background with none of the caller's files open beyond the standard ones
# (CTest keeps its log open in the tests it runs).
detached() {
  (
    for fd in /proc/"$BASHPID"/fd/*; do
      fd=${fd##*/}
      [ "$fd" -gt 2 ] 2>/dev/null && eval "exec $fd>&-"
    done
    exec "$@"
  ) &
}

start_session() {
  session_alive && return 0
  stop_session
  rm -f "$session/display.new"
  # On a free display number (x-display.sh): one that another server holds makes this one end, and
  # the next is tried.
  local xvfb='' n
  for _ in 1 2 3 4 5; do
    n=$(free_display_number)
    echo "$n" >"$session/display.new"
    # No reset when the check's client goes, which would refuse the first Wine program meanwhile.
    # The screen is the size of the Windows desktop of wine-desktop.reg.
    detached Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset </dev/null >"$session/xvfb.log" 2>&1
    xvfb=$!
    for _ in $(seq 200); do
      kill -0 "$xvfb" 2>/dev/null || break
      x_answers "$session/display.new" && break 2
      sleep 0.05
    done
    kill "$xvfb" 2>/dev/null
    xvfb=''
  done
  [ -n "$xvfb" ] || fail "Xvfb gave no display that answers: $(cat "$session/xvfb.log")"
  echo "$xvfb" >"$session/xvfb.pid"
  DISPLAY=:$(head -n1 "$session/display.new")
  export DISPLAY
  # The server outlives its last program by ten minutes at most; the X server goes with it.
  detached setsid bash -c "'$wineserver' -f -p600; . '$here/x-display.sh'; stop_x_server $xvfb $n" \
    </dev/null >/dev/null 2>&1
  for _ in $(seq 200); do
    server_listening && break
    sleep 0.05
  done
  # Wine's background processes start with the first program and keep its output open.
  detached "${wine[@]}" cmd /c exit </dev/null >/dev/null 2>&1
  wait $!
  mv "$session/display.new" "$session/display"
}

if [ "${1:-}" = --start ]; then
  [ -f "${2:-}/CMakeCache.txt" ] || fail "usage: wine-run.sh --start BUILD_DIR"
  setup_environment "$(cd "$2" && pwd)"
  {
    flock 9
    make_prefix
    start_session
  } 9>"$session/lock"
  exit 0
fi

if [ "${1:-}" = --stop ]; then
  [ -d "${2:-}/wine${TOVIK_WINE_SESSION:+-$TOVIK_WINE_SESSION}" ] || exit 0
  setup_environment "$2"
  exec 9>"$session/lock"
  flock 9
  stop_session
  exit 0
fi

[ $# -ge 1 ] || fail "usage: wine-run.sh PROGRAM [ARG...] | --start BUILD_DIR | --stop BUILD_DIR"
setup_environment "$(build_dir_of "$1")"
if [ "$kind" = play ]; then
  [ -n "${DISPLAY:-}" ] || fail "no display to play on: DISPLAY is not set"
  {
    flock 9
    make_prefix
  } 9>"$session/lock"
  exec "${wine[@]}" "$@"
fi
{
  flock 9
  make_prefix
  start_session
} 9>"$session/lock"
DISPLAY=:$(head -n1 "$session/display")
export DISPLAY
exec "${wine[@]}" "$@"
