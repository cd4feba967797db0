#!/usr/bin/env bash
# Catches a main window or info box whose client area, not its frame, is centred on the screen
# once a real window manager has framed it (the frame is reported only after the window shows).
# Usage: framecentre.sh PROGRAM
set -u
program=$1
# shellcheck source=tests/system/serverlib.sh
source "$(dirname "$0")/serverlib.sh"
need Xvfb openbox xwininfo

start_xvfb 1280x1024x24
export HOME=$tmp XDG_RUNTIME_DIR=$tmp QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR

start_openbox

mkdir "$tmp/work"
(cd "$tmp/work" && exec "$program") >"$tmp/program.log" 2>&1 &
pids+=($!)

# Prints "x y width height" of the frame around the top-level window titled $1, or nothing.
frame_of() {
  local client parent
  client=$(xwininfo -root -tree 2>/dev/null | awk -v t="\"$1\":" '$2 == t || index($0, t) { print $1; exit }')
  [[ -n $client ]] || return
  parent=$(xwininfo -id "$client" -children 2>/dev/null | awk '/Parent window id/ { print $4 }')
  [[ -n $parent ]] || return
  xwininfo -id "$parent" 2>/dev/null |
    awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } /Width:/ { w = $2 } /Height:/ { h = $2 }
         END { if (w) print x, y, w, h }'
}

# Centred within a pixel: an odd leftover of the screen cannot be split evenly.
centred() {
  local x y w h
  read -r x y w h <<<"$1"
  [[ -n ${h:-} ]] || return 1
  local dx=$((2 * x + w - 1280)) dy=$((2 * y + h - 1024))
  ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2))
}

status=1
for _ in $(seq 150); do
  main=$(frame_of "Kugelwirr V1.3")
  info=$(frame_of "Programminfo")
  if centred "$main" && centred "$info"; then
    status=0
    break
  fi
  sleep 0.1
done
echo "Rahmen des Hauptfensters: ${main:-keiner}; der Programminfo: ${info:-keiner} (Bildschirm 1280 × 1024)"
((status == 0)) || { echo "nicht mittig"; cat "$tmp/program.log"; }
exit $status
