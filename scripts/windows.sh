#!/usr/bin/env bash
# Installs what is missing, cross-builds the Windows edition into build-windows/: Kugelwirr.exe,
# one statically linked program that runs wherever it is copied, and its installer
# Kugelwirr-1.3-Setup.exe. --run also starts the game under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
run=0
while (($#)); do
  case "$1" in
    --run) run=1; shift ;;
    *) echo "Unbekannte Option: $1 (erlaubt: --run)" >&2; exit 2 ;;
  esac
done
bash scripts/setup.sh --windows
if [[ ! -f build-windows/CMakeCache.txt ]]; then
  cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build-windows -j"$(nproc)" --target kugelwirr_windows_installer
ls -l build-windows/Kugelwirr.exe build-windows/Kugelwirr-1.3-Setup.exe
if ((run)); then
  # Started in its own folder, as by a double click: the table lies beside the program.
  export WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
  cd build-windows
  exec wine Kugelwirr.exe
fi
