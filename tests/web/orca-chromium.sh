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
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" >"$HOME/server.log" 2>&1 &
server=$!
browser=''
stop() {
  [ -n "$browser" ] && kill "$browser" 2>/dev/null
  kill "$server" 2>/dev/null
}
trap stop EXIT
trap 'exit 1' INT TERM
for _ in $(seq 100); do
  /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
sandbox=()
[ "$(id -u)" = 0 ] && sandbox=(--no-sandbox)  # Chromium refuses its sandbox to root
/usr/bin/chromium "${sandbox[@]}" --no-first-run --no-default-browser-check --disable-gpu \
  --user-data-dir="$HOME/chromium" --window-size=800,600 --app="http://127.0.0.1:$port/" &
browser=$!
wait "$browser"
