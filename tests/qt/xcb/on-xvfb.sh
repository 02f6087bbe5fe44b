#!/usr/bin/env bash
# Runs a program on a virtual X server of its own: on-xvfb.sh PROGRAM [ARG...], with its status.
set -u
# shellcheck source=../../support/xserver.sh
. "$(dirname "$0")/../../support/xserver.sh"
work=$(mktemp -d) || exit 2
xvfb_pid=''
trap '[ -n "$xvfb_pid" ] && stop_process "$xvfb_pid"; rm -rf "$work"' EXIT
start_xvfb "$work" || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 2; }
mkdir -m 700 "$work/runtime"
HOME=$work XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb "$@"
