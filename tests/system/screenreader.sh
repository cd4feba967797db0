#!/usr/bin/env bash
# Catches a game a screen reader cannot read: the real program on a private X server and session
# bus with the AT-SPI registry, read by screenreader.py while xdotool plays with the keys.
# Usage: screenreader.sh PROGRAM
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/system/serverlib.sh
source "$here/serverlib.sh"
need Xvfb xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi fehlt (scripts/setup.sh --test installiert es)"; exit 1; }

start_xvfb 1280x1024x24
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
