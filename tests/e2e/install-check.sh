#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the program, its desktop entry, its
# metadata and its icon are in place, valid and naming one another.
# Usage: install-check.sh CMAKE BUILD_DIR
set -uo pipefail
cmake=$1 build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
faults=0
fault() { echo "FAIL: $*"; faults=$((faults + 1)); }

"$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; exit 1; }
rm -f "$prefix.log"

desktop=$prefix/share/applications/tovik.desktop
metainfo=$prefix/share/metainfo/tovik.metainfo.xml
icon=$prefix/share/icons/hicolor/32x32/apps/tovik.png
[ -x "$prefix/bin/tovik" ] || fault "bin/tovik is missing or not executable"
for f in "$desktop" "$metainfo" "$icon"; do
  [ -s "$f" ] || fault "${f#"$prefix"/} is missing"
done

if [ -s "$desktop" ]; then
  report=$(desktop-file-validate "$desktop" 2>&1) || fault "desktop-file-validate fails: $report"
  grep -v ': hint: ' <<<"$report" | grep . && fault "desktop-file-validate reports problems"
  key() { sed -n "s/^$1=//p" "$desktop"; }
  [ "$(key Exec)" = tovik ] || fault "Exec is '$(key Exec)', not the installed program"
  [ "$(key Icon)" = tovik ] || fault "Icon is '$(key Icon)', not the installed icon's name"
  [ "$(key Name)" = Vorrin ] || fault "Name is '$(key Name)'"
fi
if [ -s "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" >"$prefix/as.log" 2>&1 || { cat "$prefix/as.log"; fault "appstreamcli rejects the metadata"; }
  grep -q '<launchable type="desktop-id">tovik.desktop</launchable>' "$metainfo" ||
    fault "the metadata does not launch the installed desktop file"
  grep -q '<release version="2.0"' "$metainfo" || fault "the metadata has no release 2.0"
fi
if [ -s "$icon" ]; then
  # PNG signature, then the IHDR width and height: 32 x 32
  [ "$(od -An -tx1 -N24 "$icon" | tr -d ' \n')" = 89504e470d0a1a0a0000000d494844520000002000000020 ] ||
    fault "the icon is not a 32 x 32 PNG"
fi

[ "$faults" = 0 ] && echo "install: all checks passed"
exit $((faults > 0))
