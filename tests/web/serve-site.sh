# Sourced by the Orca launchers (orca-chromium.sh, orca-firefox.sh), with site set: serves the site
# on a free port of the loopback interface, its log in HOME, and sets url once it answers there.
# The launcher sets browser to its browser's process; both end with the launcher.
# shellcheck shell=bash disable=SC2154 # site is the launcher's
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
url=http://127.0.0.1:$port/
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
  /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('$url')" 2>/dev/null && break
  sleep 0.1
done
