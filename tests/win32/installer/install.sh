#!/usr/bin/env bash
# The installer under Wine, as a player uses it: run silently (/S), it installs tovik.exe, the
# Start menu shortcut and the entry in the list of installed programs (InstallCheck's Installed
# suite); the installed tovik.exe opens its window "Vorrin 2.0" and Game > Exit ends it with
# status 0; the uninstaller run silently removes the folder, the shortcut and the entry (Removed).
# Usage: install.sh WINE_RUN SETUP_EXE CHECK_EXE TOVIK_EXE
set -uo pipefail
wine_run=$1 setup=$2 check=$3 program=$4
# shellcheck source=../../support/xserver.sh
. "$(dirname "$0")/../../support/xserver.sh"
export LC_ALL=C.UTF-8
fail() { echo "FAIL: $*"; exit 1; }
faults=0
fault() { echo "FAIL: $*"; faults=$((faults + 1)); }

build=$(cd "$(dirname "$setup")" && pwd)
prefix=$build/wine/prefix
export TOVIK_PROGRAM="Z:$program"
[ -f "$setup" ] || fail "no installer $setup (target installer)"
# What an interrupted run left behind would pass for this run's work.
"$wine_run" "$check" --remove-leftovers || fail "the leftovers of an earlier run cannot be removed"
app_pid=''
# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
  [ -n "$app_pid" ] && stop_process "$app_pid"
  "$wine_run" "$check" --remove-leftovers
}
trap cleanup EXIT
trap 'exit 1' INT TERM

"$wine_run" "$setup" /S
status=$?
[ "$status" = 0 ] || fail "the installer ended with status $status"
"$wine_run" "$check" --gtest_filter='Installed.*' --gtest_brief=1 || fault "the installation is not as it should be"

# The program the shortcut starts, on the session's Wine desktop, which hands the keys to the active
# window. wine-run.sh execs Wine, so its process id is the program's.
installed="$prefix/drive_c/Program Files/$(sed -n 's/^.*!define PRODUCT_NAME "\(.*\)"$/\1/p' "$build/res/TovikProduct.nsh")/tovik.exe"
[ -f "$installed" ] || fail "no $installed"
"$wine_run" "$installed" >"$build/installer-run.log" 2>&1 &
app_pid=$!
DISPLAY=:$(head -n1 "$build/wine/display")
export DISPLAY
app_alive() { kill -0 "$app_pid" 2>/dev/null; }
# Wine gives each window the Unix process id of its program: another test's "Vorrin 2.0" on the
# same screen is not this one.
# shellcheck disable=SC2317 # run by wait_for
program_window() { xdotool search --all --onlyvisible --pid "$app_pid" --name '^Vorrin 2\.0$' 2>/dev/null | head -n1; }
# shellcheck disable=SC2317 # run by wait_for
shown_or_ended() { [ -n "$(program_window)" ] || ! app_alive; }
if wait_for 30000 shown_or_ended && app_alive; then
  before=$(popups)
  xdotool key alt+g
  # shellcheck disable=SC2317 # run by wait_for
  app_ended() { ! app_alive; }
  if ! wait_for 5000 appeared popups; then
    fault "Alt+G opened no menu in the installed program"
  elif xdotool key x && wait_for 10000 app_ended; then
    wait "$app_pid"
    status=$?
    app_pid=''
    if [ "$status" = 0 ]; then
      echo "window \"Vorrin 2.0\" opened; Game > Exit ended it with status 0"
    else
      fault "the installed program ended with status $status after Exit"
    fi
  else
    fault "Game > Exit (Alt+G, X) did not end the installed program"
  fi
else
  cat "$build/installer-run.log"
  fault "the installed program showed no window \"Vorrin 2.0\""
fi
[ -n "$app_pid" ] && stop_process "$app_pid" && app_pid=''

# The uninstaller copies itself away and runs from there, so that it can delete itself: the call
# returns at once, and the removal is done when the folder is gone.
"$wine_run" "$(dirname "$installed")/uninstall.exe" /S || fault "the uninstaller did not start"
# shellcheck disable=SC2317 # run by wait_for
folder_gone() { [ ! -e "$(dirname "$installed")" ]; }
wait_for 30000 folder_gone || fault "the install folder is still there 30 s after the uninstaller started"
"$wine_run" "$check" --gtest_filter='Removed.*' --gtest_brief=1 || fault "the uninstaller left something behind"

[ "$faults" = 0 ] && echo "installer: all checks passed"
exit $((faults > 0))
