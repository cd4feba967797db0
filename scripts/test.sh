#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then again with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the Qt-free tests built to WebAssembly
# and the web edition in headless Chromium, then the Windows edition cross-built with mingw-w64,
# its tests under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

if [[ ! -f build/CMakeCache.txt ]]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

if [[ ! -f build-asan/CMakeCache.txt ]]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKUGELWIRR_SANITIZE=ON -DKUGELWIRR_BENCH=OFF
fi
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

# The browser build: no Qt; the tests run under node. em++ finds its JavaScript helpers only
# through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
if [[ ! -f build-web/CMakeCache.txt ]]; then
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DKUGELWIRR_BENCH=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch"
fi
cmake --build build-web -j"$jobs"
# The web edition's tests run in headless Chromium through puppeteer-core, pinned in the lock file.
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
ctest --test-dir build-web --output-on-failure -j"$jobs"

# The Windows edition: cross-built, its tests and the installer's run under wine, each script in a
# prefix, X server and sound server of its own.
if [[ ! -f build-windows/CMakeCache.txt ]]; then
  cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build-windows -j"$jobs"
ctest --test-dir build-windows --output-on-failure -j"$jobs"
