#!/usr/bin/env bash
# Start-up time to the first complete frame on the screen, and peak memory, of the game against
# the floor (a bare Qt Widgets window of the same size), both run the same way on one virtual X
# server, alternately, and the floor with the game's menu bar as a third figure. Prints the medians.
# Usage: tools/measure-startup.sh [BUILD_DIR] [RUNS]   (default build/ and 20)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-20}
watch=$build/tools/tovik-startup-watch
for f in "$watch" "$build/tovik" "$build/tools/tovik-floor"; do
  [ -x "$f" ] || { echo "measure-startup: $f is missing: build the targets tovik, tovik-floor and tovik-startup-watch" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=''
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -br 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do grep -q '^[0-9]' "$work/display" && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$work/display")
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI

# One unmeasured run of each first, so that both start from a warm file cache.
for program in "$build/tools/tovik-floor" "$build/tovik"; do
  "$watch" 50 50 500 350 "$program" >/dev/null
done
for i in $(seq "$runs"); do
  "$watch" 50 50 500 350 "$build/tools/tovik-floor" >>"$work/floor"
  "$watch" 50 50 500 350 "$build/tools/tovik-floor" --menu >>"$work/menu"
  "$watch" 50 50 500 350 "$build/tovik" >>"$work/tovik"
done

median() { # median FILE KEY
  sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$1" | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
ft=$(median "$work/floor" startup_ms) tt=$(median "$work/tovik" startup_ms)
fm=$(median "$work/floor" maxrss_kb) tm=$(median "$work/tovik" maxrss_kb)
echo "medians of $runs runs each, on Xvfb $DISPLAY, time from process start to the first complete frame:"
printf '%-18s %10s %14s\n' program "start ms" "peak RSS kB"
printf '%-18s %10s %14s\n' tovik-floor "$ft" "$fm" "tovik-floor --menu" "$(median "$work/menu" startup_ms)" \
  "$(median "$work/menu" maxrss_kb)" tovik "$tt" "$tm"
awk -v ft="$ft" -v tt="$tt" -v fm="$fm" -v tm="$tm" \
  'BEGIN { printf "tovik against the floor: time %+.1f%%, memory %+.1f%%\n", (tt / ft - 1) * 100, (tm / fm - 1) * 100 }'
