# shellcheck shell=bash
# What the system checks share, sourced by their scripts: the tools they need, a private folder
# whose servers all end with the script, and a private X server with a window manager on it.
set -u

# A missing tool fails the check: scripts/setup.sh --test installs every one of them.
need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool fehlt (scripts/setup.sh --test installiert es)"; exit 1; }
  done
}

tmp=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; wait "${pids[i]}" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT

# start_xvfb WIDTHxHEIGHTxDEPTH [XVFB-OPTION...]: an X server of the script's own, on a display
# number it picks itself; exports DISPLAY.
start_xvfb() {
  local screen=$1
  shift
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" 3>"$tmp/display" 2>"$tmp/xvfb.log" &
  pids+=($!)
  for _ in $(seq 100); do [[ -s $tmp/display ]] && break; sleep 0.1; done
  [[ -s $tmp/display ]] || { echo "Xvfb startet nicht"; cat "$tmp/xvfb.log"; exit 1; }
  DISPLAY=:$(head -n1 "$tmp/display")
  export DISPLAY
}

# openbox on that display, ready once it has claimed the screen.
start_openbox() {
  openbox >"$tmp/openbox.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
}
