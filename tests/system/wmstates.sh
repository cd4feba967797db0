#!/usr/bin/env bash
# Catches a main window or program-info box that a window manager's maximise or full screen leaves
# at another size, in that state, or ended; and a main window that offers maximise although it
# keeps one size. Runs on a private Xvfb with openbox. Usage: wmstates.sh PROGRAM WMREQUEST
set -u
program=$1 wmrequest=$2
# shellcheck source=tests/system/serverlib.sh
source "$(dirname "$0")/serverlib.sh"
need Xvfb openbox xwininfo xprop xdotool

start_xvfb 1280x1024x24
export HOME=$tmp XDG_RUNTIME_DIR=$tmp QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR

start_openbox

mkdir "$tmp/work"
(cd "$tmp/work" && exec "$program") >"$tmp/program.log" 2>&1 &
game=$!
pids+=("$game")

give_up() {
  echo "$*"
  cat "$tmp/program.log"
  exit 1
}
window_of() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1
}
size_of() {
  xwininfo -id "$1" 2>/dev/null | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}
state_of() {
  xprop -id "$1" _NET_WM_STATE 2>/dev/null
}

for _ in $(seq 150); do
  main=$(window_of "Kugelwirr V1.3") info=$(window_of "Programminfo")
  [[ -n $main && -n $info ]] && break
  sleep 0.1
done
[[ -n $main && -n $info ]] || give_up "die Fenster erscheinen nicht"

xprop -id "$main" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE && give_up "das Hauptfenster bietet Maximieren an"

failures=0
for window in "$info" "$main"; do
  size=$(size_of "$window")
  for request in "_NET_WM_STATE_MAXIMIZED_VERT _NET_WM_STATE_MAXIMIZED_HORZ" _NET_WM_STATE_FULLSCREEN; do
    # shellcheck disable=SC2086
    "$wmrequest" "$window" $request
    # openbox refuses to maximise a window of one size, but grants full screen, which the window
    # then leaves again; either way it ends in no such state at its own size.
    settled=0
    for _ in $(seq 30); do
      sleep 0.1
      kill -0 "$game" 2>/dev/null || give_up "das Spiel endete nach $request"
      if ! state_of "$window" | grep -q -E 'MAXIMIZED|FULLSCREEN' && [[ $(size_of "$window") == "$size" ]]; then
        settled=$((settled + 1))
        ((settled >= 5)) && break
      else
        settled=0
      fi
    done
    if ((settled < 5)); then
      echo "nach $request: $(state_of "$window"), $(size_of "$window") statt $size"
      failures=$((failures + 1))
    fi
  done
done
((failures == 0)) || give_up "nicht bei ihrer Größe geblieben"
echo "Hauptfenster und Programminfo blieben nach Maximieren und Vollbild bei ihrer Größe"
