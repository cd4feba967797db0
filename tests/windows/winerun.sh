#!/usr/bin/env bash
# Runs a Windows program under wine in a prefix of its own: ctest's emulator for the cross-built
# test programs. With KUGELWIRR_WINE_ROOT set (by the build tree's tests), the prefix made there by
# wineprefix.sh is shared by every test of the tree; without it a prefix is made for this one run
# and removed with its wineserver afterwards.
#   winerun.sh PROGRAM.exe [ARGUMENT...]
set -u
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=winelib.sh
source "$here/winelib.sh"
# The test programs open no window.
unset DISPLAY WAYLAND_DISPLAY

if [[ -n ${KUGELWIRR_WINE_ROOT:-} && -d $KUGELWIRR_WINE_ROOT/prefix ]]; then
  wine_environment "$KUGELWIRR_WINE_ROOT"
  exec wine "$@" </dev/null
fi

root=$(mktemp -d)
trap 'wine_end "$root"; rm -rf "$root"' EXIT
wine_prefix "$root" || exit 1
# Hidden windows without an X server, as in the shared prefix (wineprefix.sh).
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
wine "$@" </dev/null
