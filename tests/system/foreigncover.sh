#!/usr/bin/env bash
# Runs the foreign-window check on a private X server. Usage: foreigncover.sh PROGRAM
set -u
program=$1
command -v Xvfb >/dev/null || { echo "Xvfb fehlt: übersprungen"; exit 77; }
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 100); do [[ -s $tmp/display ]] && break; sleep 0.1; done
[[ -s $tmp/display ]] || { echo "Xvfb startet nicht"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=:$(head -n1 "$tmp/display") HOME=$tmp XDG_RUNTIME_DIR=$tmp QT_QPA_PLATFORM=xcb
"$program"
