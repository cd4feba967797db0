#!/usr/bin/env bash
# The Windows edition's figures under wine, on a private prefix, Xvfb, openbox and sound server
# (tests/windows/gui.sh): sizes, start to window shown against a bare Win32 window, a release.
#   bash bench/windows/figures.sh [RUNS]     (after scripts/windows.sh)
set -eu
here=$(dirname "$(readlink -f "$0")")
root=$here/../..
build=$root/build-windows
cmake --build "$build" --target kugelwirr_windows_installer bench_emptywindow kugelwirr_enginefacts >/dev/null
KUGELWIRR_GUI_SCRIPT=$here/figures.py exec bash "$root/tests/windows/gui.sh" "${1:-10}" 1024x768 \
  "$build/Kugelwirr.exe" "$build/bench/windows/emptywindow.exe" "$build/Kugelwirr-1.3-Setup.exe" \
  "$build/tests/windows/kugelwirr_enginefacts.exe"
