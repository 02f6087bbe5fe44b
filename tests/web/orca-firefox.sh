#!/usr/bin/env bash
# The browser build as the program of tests/qt/a11y/orca-play.sh: serves the site (TOVIK_SITE) on a
# free local port and opens it in a headed Firefox ESR, its profile in HOME (which orca-play.sh
# keeps in the build tree), its accessibility on whether or not it sees a screen reader, and
# nothing of its own (first-run pages, the default-browser question, a preloaded new tab) to open
# or to be spoken before the page. Firefox's window takes the keyboard only when the window manager
# activates it (orca-play.sh runs one). Ends the server with the browser.
# Usage: TOVIK_SITE=SITE_DIR orca-play.sh orca-firefox.sh ELEMENTTABLE.cpp firefox
set -uo pipefail
site=${TOVIK_SITE:?the site to serve}
# shellcheck source=serve-site.sh
. "$(dirname "$0")/serve-site.sh"
profile=$HOME/firefox
mkdir -p "$profile"
cat >"$profile/user.js" <<'PREFS'
user_pref("accessibility.force_disabled", -1);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.translations.automaticallyPopup", false);
user_pref("browser.newtab.preload", false);
PREFS
GNOME_ACCESSIBILITY=1 firefox-esr --no-remote --profile "$profile" --width 800 --height 600 \
  "$url" >"$HOME/firefox.log" 2>&1 &
browser=$!
wait "$browser"
