#!/usr/bin/env bash
# The browser build as the program of tests/qt/a11y/orca-play.sh: serves the site (TOVIK_SITE) on a
# free local port and opens it in a headed Chromium, as a user starts it (it turns its accessibility
# on by itself when it finds a screen reader running), its profile in HOME (which orca-play.sh keeps
# in the build tree). Ends the server with the browser.
# Usage: TOVIK_SITE=SITE_DIR orca-play.sh orca-chromium.sh ELEMENTTABLE.cpp chromium
# (from a short working directory: Chromium's singleton socket path under TMPDIR has a length limit)
set -uo pipefail
site=${TOVIK_SITE:?the site to serve}
# TMPDIR/org.chromium.Chromium.XXXXXX/SingletonSocket within a socket address's 107 bytes.
if [ $((${#TMPDIR} + 45)) -gt 107 ]; then
  echo "TMPDIR $TMPDIR is too long for Chromium's singleton socket under it: ${#TMPDIR} characters, 62 at most"
  exit 1
fi
# shellcheck source=serve-site.sh
. "$(dirname "$0")/serve-site.sh"
sandbox=()
[ "$(id -u)" = 0 ] && sandbox=(--no-sandbox)  # Chromium refuses its sandbox to root
/usr/bin/chromium "${sandbox[@]}" --no-first-run --no-default-browser-check --disable-gpu \
  --user-data-dir="$HOME/chromium" --window-size=800,600 --app="$url" &
browser=$!
wait "$browser"
