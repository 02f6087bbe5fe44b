#!/usr/bin/env bash
# Start-up time to the first complete frame and peak memory, each program against a floor with the
# same first frame, on both systems:
#  - Linux: build/tovik against tools/tovik-floor (a bare Qt Widgets window with the game's menu bar
#    and the title screen's notice line in the same face and size), on a virtual X server of its own;
#  - Wine: build-win/tovik.exe against tools/tovik-bare-window.exe (a bare Win32 program in C with
#    the same window, menu bar and notice line), in the Windows build's Wine session.
# Program and floor run alternately, run by run; the watcher (tools/tovik-startup-watch) reports the
# time from the start of the process to the last drawing in the window's rectangle before a second
# without any, from the X server's damage reports, and the peak resident memory from wait4.
# Prints each side's medians and the medians, minima and maxima of the per-run ratios.
# Usage: tools/measure-startup.sh [--runs N] [--linux BUILD_DIR] [--wine BUILD_WIN_DIR]
#          [--tovik PROGRAM] [--tovik-exe PROGRAM.exe]
#   defaults: 20 runs, build/ and build-win/; a system whose build lacks the program is left out.
#   --tovik and --tovik-exe measure another build of the program against the same floors.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../cmake/wine-command.sh
. "$here/cmake/wine-command.sh"
runs=20 linux=$here/build windows=$here/build-win tovik='' tovik_exe=''
while [ $# -gt 0 ]; do
  case $1 in
  --runs) runs=$2 ;;
  --linux) linux=$2 ;;
  --wine) windows=$2 ;;
  --tovik) tovik=$2 ;;
  --tovik-exe) tovik_exe=$2 ;;
  *) echo "usage: $0 [--runs N] [--linux BUILD_DIR] [--wine BUILD_WIN_DIR] [--tovik PROGRAM] [--tovik-exe PROGRAM.exe]" >&2; exit 2 ;;
  esac
  shift 2
done
linux=$(cd "$linux" 2>/dev/null && pwd || echo "$linux")
windows=$(cd "$windows" 2>/dev/null && pwd || echo "$windows")
tovik=${tovik:-$linux/tovik} tovik_exe=${tovik_exe:-$windows/tovik.exe}
watch=$linux/tools/tovik-startup-watch
[ -x "$watch" ] || { echo "measure-startup: $watch is missing: build the target tovik-startup-watch (needs libxcb-damage0-dev)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=''
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT

# run_pair NAME PROGRAM FLOOR: RUNS alternate runs of each, started through the launcher (array),
# into $work/NAME.program and .floor, after one unmeasured run of each, so that both start from a
# warm file cache.
launcher=()
run_pair() {
  local name=$1 program=$2 floor=$3
  "$watch" 50 50 500 350 "${launcher[@]}" "$floor" >/dev/null
  "$watch" 50 50 500 350 "${launcher[@]}" "$program" >/dev/null
  for _ in $(seq "$runs"); do
    "$watch" 50 50 500 350 "${launcher[@]}" "$floor" >>"$work/$name.floor"
    "$watch" 50 50 500 350 "${launcher[@]}" "$program" >>"$work/$name.program"
  done
}

# report NAME PROGRAM_LABEL FLOOR_LABEL
report() {
  local name=$1
  paste -d' ' "$work/$name.program" "$work/$name.floor" | awk -v runs="$runs" -v program="$2" -v floor="$3" '
    function value(field, key) { sub(".*" key "=", "", field); return field + 0 }
    function median(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    function extreme(a, n, sign,   i, m) { m = a[1]; for (i = 2; i <= n; i++) if (sign * a[i] > sign * m) m = a[i]; return m }
    {
      n++
      pt[n] = value($1, "startup_ms"); pm[n] = value($2, "maxrss_kb")
      ft[n] = value($3, "startup_ms"); fm[n] = value($4, "maxrss_kb")
      rt[n] = pt[n] / ft[n]; rm[n] = pm[n] / fm[n]
    }
    END {
      printf "%-28s %12s %14s\n", "(medians of " n " runs)", "first frame", "peak memory"
      printf "%-28s %9.1f ms %11.0f kB\n", program, median(pt, n), median(pm, n)
      printf "%-28s %9.1f ms %11.0f kB\n", floor, median(ft, n), median(fm, n)
      printf "%-28s %12s %14s\n", "ratio per run: median", sprintf("%.2f×", median(rt, n)), sprintf("%.2f×", median(rm, n))
      printf "%-28s %12s %14s\n", "               min – max", sprintf("%.2f–%.2f", extreme(rt, n, -1), extreme(rt, n, 1)),
        sprintf("%.2f–%.2f", extreme(rm, n, -1), extreme(rm, n, 1))
    }'
}

if [ -x "$tovik" ] && [ -x "$linux/tools/tovik-floor" ]; then
  Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do grep -q '^[0-9]' "$work/display" && break; sleep 0.05; done
  mkdir -m 700 "$work/runtime"
  (
    DISPLAY=:$(head -n1 "$work/display")
    export DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI
    run_pair linux "$tovik" "$linux/tools/tovik-floor"
  )
  kill "$xvfb_pid" 2>/dev/null
  xvfb_pid=''
  echo "Linux, Qt on Xvfb: $tovik against the fair floor tovik-floor"
  report linux tovik tovik-floor
else
  echo "Linux: $tovik or $linux/tools/tovik-floor is missing (targets tovik, tovik-floor): left out"
fi

bare=$windows/tools/tovik-bare-window.exe
if [ -f "$tovik_exe" ] && [ -f "$bare" ]; then
  # The Wine session of the Windows build, as the tests run the programs in it, and Wine started
  # as wine-run.sh starts it, but straight from the watcher: no script between it and the program.
  "$here/cmake/wine-run.sh" --start "$windows"
  (
    export WINEPREFIX=$windows/wine/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    DISPLAY=:$(head -n1 "$windows/wine/display")
    export DISPLAY
    launcher=("${wine[@]}")
    run_pair wine "$tovik_exe" "$bare"
  )
  echo
  echo "Windows, under Wine: $tovik_exe ($(stat -c %s "$tovik_exe") bytes) against tovik-bare-window.exe ($(stat -c %s "$bare") bytes)"
  report wine tovik.exe tovik-bare-window.exe
else
  echo "Wine: $tovik_exe or $bare is missing (windows preset, targets tovik, tovik-bare-window): left out"
fi
