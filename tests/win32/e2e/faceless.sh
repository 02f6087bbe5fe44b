#!/usr/bin/env bash
# The Windows program on a Windows without its two Japanese faces: in the build tree's faceless
# Wine session (cmake/wine-run.sh), whose prefix has Japanese faces under their own names only, the
# faces that stand in have a glyph for every text of the screens and dialogs, the dialogs' labels
# fit their controls, and the end-to-end story (tests/e2e/play.sh) passes with its screen checks.
# Usage: faceless.sh WINE_RUN BUILD_DIR RENDER_TESTS DIALOG_TESTS [play.sh's arguments]
set -uo pipefail
wine_run=$1 build=$2 render_tests=$3 dialog_tests=$4
shift 4
export TOVIK_WINE_SESSION=faceless
home=$build/wine-$TOVIK_WINE_SESSION/home

# A session an earlier run left would keep that run's environment.
"$wine_run" --stop "$build" || exit 1
rm -rf "$home"
trap '"$wine_run" --stop "$build"' EXIT

faults=0
run() {
  echo "--- $*"
  "$@" || { echo "FAIL: $*"; faults=1; }
}
run "$wine_run" "$render_tests" --gtest_filter=GdiCanvas.MappedFaceHasEveryGlyphOfTheScreensTexts
run "$wine_run" "$dialog_tests" --gtest_filter=DialogLayout.LabelsFitTheirControls
TOVIK_E2E_DIR=${TOVIK_E2E_DIR:-$PWD/e2e-faceless} run bash "$(dirname "$0")/../../e2e/play.sh" "$@"

"$wine_run" --stop "$build"
trap - EXIT
written=$(find "$home" -mindepth 1 -printf '  %P\n' 2>/dev/null | sort)
if [ -n "$written" ]; then
  echo "FAIL: the faceless session wrote into $home:"
  echo "$written"
  faults=1
fi
exit $faults
