#!/usr/bin/env bash
# Installs the build into a temporary tree and checks it with the package test's check-tree.sh:
# the program, its desktop entry, its metadata and its icons in place, valid and naming one another.
# Usage: install-check.sh CMAKE BUILD_DIR ICON.ico
set -uo pipefail
cmake=$1 build=$2 ico=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

"$cmake" --install "$build" --prefix "$root/usr" >"$root/install.log" 2>&1 || { cat "$root/install.log"; exit 1; }
rm -f "$root/install.log"
bash "$(dirname "$0")/../package/check-tree.sh" "$root" "$ico"
