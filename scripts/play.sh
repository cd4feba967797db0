#!/usr/bin/env bash
# Installs what is missing, builds Kugelwirr and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [[ ! -f build/CMakeCache.txt ]]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build --target kugelwirr -j"$(nproc)"
exec build/app/kugelwirr
