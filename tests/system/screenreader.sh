#!/usr/bin/env bash
# Catches a game a screen reader cannot read: the real program on a private X server and session
# bus with the AT-SPI registry, read by screenreader.py while xdotool plays with the keys.
# Usage: screenreader.sh PROGRAM
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "$tool fehlt: übersprungen"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi fehlt: übersprungen"; exit 77; }

tmp=$(mktemp -d)
xvfb=
cleanup() {
  [[ -n $xvfb ]] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; }
  rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [[ -s $tmp/display ]] && break; sleep 0.1; done
[[ -s $tmp/display ]] || { echo "Xvfb startet nicht"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=:$(head -n1 "$tmp/display")
mkdir -p "$tmp/run" "$tmp/work"
chmod 700 "$tmp/run"
export HOME=$tmp XDG_RUNTIME_DIR=$tmp/run QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_SCALE_FACTOR

# The session bus starts the accessibility bus and its registry on demand.
dbus-run-session -- bash -c '
  (cd "$1/work" && exec "$2") >"$1/program.log" 2>&1 &
  game=$!
  /usr/bin/python3 "$3/screenreader.py"
  status=$?
  kill $game 2>/dev/null
  wait $game 2>/dev/null
  exit $status
' screenreader "$tmp" "$program" "$here" 2>"$tmp/bus.log"
status=$?
if ((status != 0)); then
  echo "--- program"; cat "$tmp/program.log"
  echo "--- bus"; grep -v 'fd limit' "$tmp/bus.log"
fi
exit $status
