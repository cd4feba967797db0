#!/usr/bin/env bash
# Installs the Debian packages Kugelwirr needs to build, run and test; installs only what is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-translations-l10n
  # lupdate and lrelease, and the CMake functions that run them for the English catalogue.
  qt6-l10n-tools qt6-tools-dev
  fonts-liberation2
  libgtest-dev
  # The Debian package: dpkg-shlibdeps and file find the libraries it must declare.
  dpkg-dev file
)
if [[ "${1:-}" == "--test" ]]; then
  # A user-mode sound server with a null sink, to hear what the game really plays.
  packages+=(pulseaudio pulseaudio-utils)
  # The checks a distribution runs on the desktop entry, the AppStream file, the manual pages
  # and the package.
  packages+=(desktop-file-utils appstream man-db lintian)
  # A virtual screen with a window manager that frames windows, to see where they stand.
  packages+=(xvfb openbox x11-utils)
  # xrdb, to give the virtual screen the font resolution of a desktop scaled to 200 %.
  packages+=(x11-xserver-utils)
  # import, for screenshots of what the window manager drew (FRAMEHINTS_SHOTS=folder).
  packages+=(imagemagick)
  # A window of another program over the board, made with the X protocol library.
  packages+=(libxcb1-dev)
  # The engine's and the common library's tests built to WebAssembly and run under node, with
  # GoogleTest built from its sources by the same compiler.
  packages+=(emscripten nodejs googletest)
  # A Wayland compositor, the game's Wayland plugin, and X input for the compositor nested in Xvfb.
  packages+=(weston qt6-wayland xdotool)
  # A screen reader's view: a private session bus with the accessibility registry, read through
  # AT-SPI while xdotool plays with the keys.
  packages+=(dbus-daemon at-spi2-core python3-pyatspi)
fi
if [[ "${1:-}" == "--windows" || "${1:-}" == "--test" ]]; then
  # The Windows edition: cross-built by the 64-bit mingw-w64 compilers with POSIX threads, its
  # installer made by NSIS, and both run under wine (64-bit only) with wine's own fonts.
  packages+=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 fonts-wine nsis)
fi
if [[ "${1:-}" == "--test" ]]; then
  # The Windows edition's tests: GoogleTest's sources built by mingw, the window read through the X
  # libraries from python3's ctypes (its pixels, the pointer's picture through XFixes, a release
  # through XTEST), and a German keyboard on the virtual screen (setxkbmap).
  packages+=(googletest python3 libx11-6 libxfixes3 libxtst6 x11-xkb-utils)
fi
if [[ "${1:-}" == "--web" ]]; then
  # The web edition: emscripten builds it, node runs its picture tool and serves the site.
  packages+=(emscripten nodejs)
fi
if [[ "${1:-}" == "--web" || "${1:-}" == "--test" ]]; then
  # The web edition's tests drive Debian's chromium from node with puppeteer-core (npm ci in
  # tests/web); scripts/web.sh brings them along so that they can be run after it.
  packages+=(chromium)
  # A node from elsewhere brings its own npm, which Debian's package would clash with.
  if ! command -v npm >/dev/null; then
    packages+=(npm)
  fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=()
if ((EUID != 0)); then
  sudo=(sudo)
fi
echo "Installiere: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
