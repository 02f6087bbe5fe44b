#!/usr/bin/env bash
# The Windows suite's HOME check: every Wine run has HOME and the XDG folders in the build tree's
# Wine session (cmake/wine-run.sh), and the other tests theirs in the build tree (CTest's test
# environment); both must stay empty through the whole suite.
#   home.sh start WINE_RUN BUILD_DIR: ends a session an earlier run left (its processes would keep
#     that run's environment) and makes both folders empty;
#   home.sh check BUILD_DIR: after the session has ended, fails, naming what is there, when either
#     folder holds anything.
set -uo pipefail
mode=$1
case $mode in
  start) wine_run=$2 build=$3 ;;
  check) build=$2 ;;
  *) echo "usage: home.sh start WINE_RUN BUILD_DIR | check BUILD_DIR" >&2; exit 2 ;;
esac
homes=("$build/wine/home" "$build/test-env/home")

if [ "$mode" = start ]; then
  "$wine_run" --stop "$build" || exit 1
  for home in "${homes[@]}"; do
    rm -rf "$home" && mkdir -p "$home" || exit 1
  done
  echo "empty: ${homes[*]}"
  exit 0
fi

faults=0
for home in "${homes[@]}"; do
  [ -d "$home" ] || { echo "FAIL: $home is missing: was the suite's start (wine.session-start) run?"; faults=1; continue; }
  written=$(find "$home" -mindepth 1 -printf '  %P\n' | sort)
  if [ -n "$written" ]; then
    echo "FAIL: the tests wrote into $home:"
    echo "$written"
    faults=1
  else
    echo "$home: still empty"
  fi
done
exit $faults
