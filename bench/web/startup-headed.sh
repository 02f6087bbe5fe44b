#!/bin/bash
# startup.py with Chromium's windows shown, on a virtual X server of its own (its folder beside the
# site, in the build tree). Usage: startup-headed.sh SITE_DIR [PAIRS [OTHER_SITE]]
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../../tests/support/xserver.sh
. "$here/../../tests/support/xserver.sh"
dir=$(mktemp -d "$(realpath "$1")/../startup-headed.XXXXXX")
start_xvfb "$dir" || { cat "$dir/xvfb.log"; exit 1; }
trap 'stop_process "$xvfb_pid"; rm -rf "$dir"' EXIT
/usr/bin/python3 "$here/startup.py" --headed "$@"
