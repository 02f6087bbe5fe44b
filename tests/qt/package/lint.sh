#!/usr/bin/env bash
# Makes the Debian package from this build with CPack and checks it: the files a player needs
# are in it, its dependencies were computed from the binary, it recommends Qt's translations,
# lintian finds neither an error nor a warning, and its tree passes check-tree.sh (the desktop
# entry, the metadata and the icons as the desktop's validators see them).
# Usage: lint.sh CPACK BUILD_DIR OUT_DIR ICON.ico   (OUT_DIR gets the one .deb, for package.install)
set -uo pipefail
cpack=$1 build=$2 out=$3 ico=$4
fail() { echo "FAIL: $*"; exit 1; }
for tool in lintian dpkg-shlibdeps; do
  command -v $tool >/dev/null || fail "$tool is missing (Debian packages lintian dpkg-dev)"
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$out" && rm -f "$out"/*.deb || exit 1
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$stage" >"$stage/cpack.log" 2>&1 ||
  { cat "$stage/cpack.log"; fail "cpack could not make the package"; }
debs=("$stage"/*.deb)
{ [ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ]; } || fail "cpack made ${#debs[@]} packages, not one: ${debs[*]}"
deb=${debs[0]}
name=$(basename "$deb")
[[ $name = tovik_*_$(dpkg --print-architecture).deb ]] || fail "the package is named $name"
echo "package: $name, $(stat -c %s "$deb") bytes"

faults=0
fault() { echo "FAIL: $*"; faults=$((faults + 1)); }
contents=$(dpkg-deb -c "$deb" | awk '{print $6}') || fail "dpkg-deb cannot read $name"
for path in ./usr/bin/tovik ./usr/share/applications/tovik.desktop ./usr/share/metainfo/org.example.tovik.metainfo.xml \
  ./usr/share/icons/hicolor/32x32/apps/tovik.png ./usr/share/man/man6/tovik.6.gz \
  ./usr/share/doc/tovik/copyright ./usr/share/doc/tovik/changelog.gz; do
  grep -qxF "$path" <<<"$contents" || fault "${path#.} is not in the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dep in libc6 libqt6widgets6 fonts-ipafont-mincho fonts-ipafont-gothic; do
  grep -qE "(^|, )$dep( |,|$)" <<<"$depends" || fault "Depends does not name $dep"
done

recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
grep -qE "(^|, )qt6-translations-l10n( |,|$)" <<<"$recommends" ||
  fault "Recommends does not name qt6-translations-l10n (Qt's dialogs in Japanese)"

echo "--- the package's tree"
dpkg-deb -x "$deb" "$stage/root" || fail "dpkg-deb cannot unpack $name"
bash "$(dirname "$0")/check-tree.sh" "$stage/root" "$ico" || fault "the package's tree does not pass check-tree.sh"

echo "--- lintian"
lintian --info --fail-on error,warning "$deb" 2>&1 | grep -v '^running with root privileges'
[ "${PIPESTATUS[0]}" = 0 ] || fault "lintian reports errors or warnings"

[ "$faults" = 0 ] || exit 1
mv "$deb" "$out/" || exit 1
echo "package: all checks passed"
