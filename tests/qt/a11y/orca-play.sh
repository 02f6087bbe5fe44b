#!/usr/bin/env bash
# A blind player's game on Linux: Orca listens on a virtual X server with a window manager, on a
# session bus of its own with the accessibility bus, and speaks through a speech-dispatcher of its
# own whose one output module appends each message to a transcript. orca_play.py plays a whole
# game by keyboard from what the transcript says.
# Usage: orca-play.sh TOVIK ELEMENTTABLE.cpp [TOOLKIT]
# (TOOLKIT as orca_play.py takes it: the program's, in whose words Orca reads the dialog)
set -uo pipefail
tovik=$1 table=$2 toolkit=${3:-qt}
here=$(cd "$(dirname "$0")" && pwd)
work=$PWD/orca-play
# shellcheck source=bus.sh
. "$here/bus.sh"
private_session "dbus, at-spi2-core, xvfb, openbox, orca, speech-dispatcher, xdotool" dbus-run-session \
  /usr/libexec/at-spi-bus-launcher Xvfb openbox orca speech-dispatcher xdotool \
  /usr/lib/speech-dispatcher-modules/sd_generic /usr/bin/python3 -- "$@"
# shellcheck source=../../support/xserver.sh
. "$here/../../support/xserver.sh"
# Orca's own words (roles, states) in Japanese, as a Japanese player hears them.
export LC_ALL=C.UTF-8 LANGUAGE=ja
xvfb_pid='' wm_pid='' speech_pid='' orca_pid='' app_pid=''
cleanup() {
  local pid
  for pid in "$app_pid" "$orca_pid" "$speech_pid" "$wm_pid" "$bus_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && stop_process "$pid"
  done
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() {
  log "FAIL: $*"
  # Where each stands when the game stalls: Orca's Python threads (faulthandler, on its output) and
  # the program's threads.
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
    gdb -batch -p "$app_pid" -ex "thread apply all bt" >"$work/app.stacks" 2>&1
  fi
  if [ -n "$orca_pid" ] && kill -0 "$orca_pid" 2>/dev/null; then
    kill -ABRT "$orca_pid"
    wait "$orca_pid" 2>/dev/null
    orca_pid=''
  fi
  [ -s "$work/transcript" ] && { echo "--- spoken:"; tr '\n\036' ' \n' <"$work/transcript"; }
  [ -s "$work/app.log" ] && { echo "--- program output:"; cat "$work/app.log"; }
  [ -s "$work/orca.log" ] && { echo "--- Orca's output:"; cat "$work/orca.log"; }
  [ -s "$work/app.stacks" ] && { echo "--- the program's threads:"; grep -E '^(Thread|#)' "$work/app.stacks"; }
  echo "Orca's debug log: $work/orca.debug"
  exit 1
}

# The speech server: its one module appends each message to the transcript, ended by a record
# separator (036), in one write: when Orca interrupts speech the module kills the command mid-way,
# and a message written in pieces ran on into the next. What it would play goes to libao's null
# driver. Orca asks for its locale's language (English under C.UTF-8) whatever the text: each is
# taken as UTF-8.
speech=$work/speech
echo default_driver=null >"$HOME/.libao"
mkdir -p "$speech/modules"
: >"$work/transcript"
cat >"$speech/speechd.conf" <<CONF
CommunicationMethod "unix_socket"
SocketPath "$work/runtime/speechd.sock"
LogLevel 3
LogDir "$work/speech"
AudioOutputMethod "libao"
AddModule "transcript" "sd_generic" "transcript.conf"
DefaultModule "transcript"
DefaultLanguage "ja"
CONF
cat >"$speech/modules/transcript.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\036' \\'\$DATA\\' >>$work/transcript"
GenericLanguage "ja" "ja" "utf-8"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "en-US" "en" "utf-8"
AddVoice "ja" "MALE1" "ja"
CONF

start_display_and_bus
openbox --config-file /dev/null >"$work/wm.log" 2>&1 &
wm_pid=$!
speech-dispatcher -s -t 0 -C "$speech" -S "$work/runtime/speechd.sock" >"$work/speechd.out" 2>&1 &
speech_pid=$!
wait_for 10000 test -S "$work/runtime/speechd.sock" || fail "speech-dispatcher did not start: $(cat "$work/speechd.out")"
export SPEECHD_ADDRESS=unix_socket:$work/runtime/speechd.sock
log "Xvfb on $DISPLAY, accessibility bus (pid $bus_pid), openbox (pid $wm_pid), speech-dispatcher (pid $speech_pid)"

mkdir -p "$work/orca"
cp "$here/orca-settings.conf" "$work/orca/user-settings.conf"
PYTHONUNBUFFERED=1 PYTHONFAULTHANDLER=1 /usr/bin/python3 "$here/orca_session.py" --user-prefs="$work/orca" --debug-file="$work/orca.debug" >"$work/orca.log" 2>&1 &
orca_pid=$!
# The program comes once Orca listens (its first words are that it is on), so that Orca meets its
# window as it opens.
wait_for 60000 test -s "$work/transcript" || fail "Orca said nothing within 60 s: $(cat "$work/orca.log")"
log "Orca (pid $orca_pid) speaks"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$tovik" >"$work/app.log" 2>&1 &
app_pid=$!
/usr/bin/python3 "$here/orca_play.py" "$work/transcript" "$table" "$toolkit" || fail "the game as spoken failed"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the game"
log "PASS"
