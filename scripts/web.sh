#!/usr/bin/env bash
# Installs what is missing, builds the web edition into build-web/site/ and serves it on
# http://127.0.0.1:8080 (--port N for another) until stopped with Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
while (($#)); do
  case "$1" in
    --port) port="${2:?--port braucht eine Nummer}"; shift 2 ;;
    --port=*) port="${1#*=}"; shift ;;
    *) echo "Unbekannte Option: $1 (erlaubt: --port N)" >&2; exit 2 ;;
  esac
done
if [[ ! "$port" =~ ^[0-9]+$ ]] || ((port < 1 || port > 65535)); then
  echo "Ungültiger Port: $port" >&2
  exit 2
fi
bash scripts/setup.sh --web
# em++ finds its JavaScript helpers only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
if [[ ! -f build-web/CMakeCache.txt ]]; then
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DKUGELWIRR_BENCH=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch"
fi
cmake --build build-web -j"$(nproc)" --target kugelwirr_site
exec node web/serve.mjs build-web/site "$port"
