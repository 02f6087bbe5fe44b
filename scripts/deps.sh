# Sourced by scripts/run and scripts/test: installs the Debian packages that are missing and
# configures a build.
# shellcheck shell=bash
# Usage: tovik_install_missing package...
tovik_install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

# What building and running the game needs (Qt's own translations for its dialogs included).
# shellcheck disable=SC2034 # read by scripts/run and scripts/test
TOVIK_BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev libgl-dev qt6-translations-l10n fonts-ipafont-mincho
  fonts-ipafont-gothic)
# What the tests need on top: GoogleTest, Google Benchmark, a real X server with input and
# screenshots, the validators of the installed desktop entry and metadata, and a Latin-only font
# for the start-up test without Japanese faces.
TOVIK_TEST_PACKAGES=(libgtest-dev libbenchmark-dev clang-format xvfb xauth xdotool x11-apps x11-utils imagemagick
  desktop-file-utils appstream fonts-dejavu-core)
# The start-up watcher of tools/measure-startup.sh: the X server's damage reports.
TOVIK_TEST_PACKAGES+=(libxcb-damage0-dev)
# A screen reader's view of the game: the AT-SPI client library and the accessibility bus.
TOVIK_TEST_PACKAGES+=(python3-pyatspi at-spi2-core dbus)
# A real screen reader playing the game: Orca, the speech server it speaks through, and a window
# manager that activates the program's window.
TOVIK_TEST_PACKAGES+=(orca speech-dispatcher openbox)
# The shell scripts' check.
TOVIK_TEST_PACKAGES+=(shellcheck)
# The Debian package's test: dpkg-shlibdeps for its dependencies, lintian, man for its manual page.
TOVIK_TEST_PACKAGES+=(dpkg-dev lintian file man-db)
# The Windows build (also the platform headers' check beside <windows.h>): the MinGW-w64 compiler
# with std::thread, Wine and its fonts to run the Windows programs, the Japanese faces that stand
# in for the program's two under Wine (their cell is one em, as on Windows), GoogleTest's sources
# to build it for Windows, ImageMagick for pictures of Wine's virtual screen (and the package
# test's icons), NSIS for the installer.
TOVIK_TEST_PACKAGES+=(g++-mingw-w64-x86-64-posix wine wine64 fonts-wine fonts-horai-umefont googletest imagemagick
  nsis)

# The browser build: Debian's emscripten (with Node), Python's font tools to cut the page's faces
# down (WOFF2 through brotli); its tests drive real browsers: Chromium through its WebDriver with
# Selenium, and Firefox ESR headless and headed on a virtual X server, with xdotool's keys.
# shellcheck disable=SC2034 # read by scripts/run and scripts/test
TOVIK_WEB_PACKAGES=(emscripten nodejs python3 python3-fonttools python3-brotli fonts-ipafont-mincho
  fonts-ipafont-gothic)
# shellcheck disable=SC2034 # read by scripts/run and scripts/test
TOVIK_WEB_TEST_PACKAGES=(chromium chromium-driver python3-selenium firefox-esr imagemagick xvfb xdotool x11-utils)
# Orca playing the page in a headed Chromium, as on Qt: the accessibility bus, the speech server, a
# window manager.
TOVIK_WEB_TEST_PACKAGES+=(at-spi2-core dbus orca speech-dispatcher openbox)

# Usage: tovik_configure PRESET [cmake option...]
# Quiet when it works; on failure shows CMake's own output, which says what is missing.
tovik_configure() {
  local out
  if ! out=$(cmake --preset "$@" 2>&1); then
    printf '%s\n' "$out" >&2
    echo "$(basename "$0"): configuring the $1 build failed (see above)" >&2
    return 1
  fi
}
