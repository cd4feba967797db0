#!/usr/bin/env bash
# Runs the frame check of every dialog and box on a private X server with openbox.
# Usage: framehints.sh PROGRAM [SCALE]  (SCALE 2 sets Xft.dpi to 192, as a desktop at 200 % does)
set -u
program=$1
scale=${2:-1}
for tool in Xvfb openbox xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "$tool fehlt: übersprungen"; exit 77; }
done

tmp=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; wait "${pids[i]}" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT

# Wide enough for the help window beside the main window even at 200 %.
# No reset when a client leaves: that would drop the resources set below.
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s $tmp/display ]] && break; sleep 0.1; done
[[ -s $tmp/display ]] || { echo "Xvfb startet nicht"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=:$(head -n1 "$tmp/display")
export HOME=$tmp XDG_RUNTIME_DIR=$tmp QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
if [[ $scale == 2 ]]; then
  command -v xrdb >/dev/null || { echo "xrdb fehlt: übersprungen"; exit 77; }
  echo "Xft.dpi: 192" | xrdb -nocpp -merge || exit 1
fi

openbox >"$tmp/openbox.log" 2>&1 &
pids+=($!)
# The window manager is ready once it has claimed the screen.
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

mkdir "$tmp/work"
cd "$tmp/work" && "$program"
