#!/usr/bin/env bash
# Checks an installed tree as the desktop reads it: the program, a desktop entry that
# desktop-file-validate passes without even a hint, AppStream metadata that
# `appstreamcli validate-tree` passes, and the icon in every size a desktop asks for, each the
# program's 32 x 32 icon enlarged or reduced pixel for pixel (ImageMagick's -scale as the
# reference: blocks of whole pixels up, means of whole pixels down).
# Usage: check-tree.sh ROOT ICON.ico   (ROOT holds usr/; prints FAIL lines, exit 1 on any fault)
set -uo pipefail
root=$1 ico=$2
faults=0
fault() { echo "FAIL: $*"; faults=$((faults + 1)); }
for tool in desktop-file-validate appstreamcli convert compare identify; do
  command -v $tool >/dev/null ||
    { echo "FAIL: $tool is missing (Debian packages desktop-file-utils appstream imagemagick)"; exit 1; }
done
share=$root/usr/share
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -x "$root/usr/bin/tovik" ] || fault "usr/bin/tovik is missing or not executable"

desktop=$share/applications/tovik.desktop
if [ -s "$desktop" ]; then
  report=$(desktop-file-validate "$desktop" 2>&1) || fault "desktop-file-validate fails"
  [ -z "$report" ] || fault "desktop-file-validate reports: $report"
  key() { sed -n "s/^$1=//p" "$desktop"; }
  [ "$(key Exec)" = tovik ] || fault "Exec is '$(key Exec)', not the installed program"
  [ "$(key Icon)" = tovik ] || fault "Icon is '$(key Icon)', not the installed icon's name"
  [ "$(key Name)" = Vorrin ] || fault "Name is '$(key Name)'"
else
  fault "usr/share/applications/tovik.desktop is missing"
fi

metainfo=$share/metainfo/org.example.tovik.metainfo.xml
if [ -s "$metainfo" ]; then
  grep -q '<id>org.example.tovik</id>' "$metainfo" || fault "the metadata's component id is not org.example.tovik"
  grep -q '<launchable type="desktop-id">tovik.desktop</launchable>' "$metainfo" ||
    fault "the metadata does not launch the installed desktop file"
  grep -q '<release version="2.0"' "$metainfo" || fault "the metadata has no release 2.0"
else
  fault "usr/share/metainfo/org.example.tovik.metainfo.xml is missing (there: $(find "$share/metainfo" -mindepth 1 -printf '%P ' 2>/dev/null))"
fi
report=$(appstreamcli validate-tree --no-net "$root" 2>&1) ||
  fault "appstreamcli validate-tree rejects the tree: $report"

# The icon's 32 x 32 image as PNG, the reference for every size.
convert "ico:$ico" "png32:$work/icon.png" || fault "ImageMagick cannot read $ico"
for size in 16 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x$size/apps/tovik.png
  [ -s "$icon" ] || { fault "usr/share/icons/hicolor/${size}x$size/apps/tovik.png is missing"; continue; }
  got=$(identify -format '%m %wx%h' "$icon" 2>&1)
  [ "$got" = "PNG ${size}x$size" ] || { fault "the ${size}x$size icon is $got"; continue; }
  convert "$work/icon.png" -scale "${size}x$size" "png32:$work/$size.png"
  # Whole blocks are copied exactly; means may round either way.
  fuzz=0
  [ $((size % 32)) = 0 ] || fuzz=1%
  differing=$(compare -metric AE -fuzz $fuzz "$icon" "$work/$size.png" null: 2>&1)
  [ "$differing" = 0 ] || fault "the ${size}x$size icon is not the 32 x 32 icon scaled pixel for pixel: $differing pixels differ"
done

[ "$faults" = 0 ] && echo "installed tree: all checks passed"
exit $((faults > 0))
