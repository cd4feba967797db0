# shellcheck shell=bash
# Private servers for the Wayland checks, sourced by their scripts (which name the further tools
# they need in extra_tools): a weston of its own on a private runtime folder, the game started
# natively on it, and screenshots. Every server and the game end with the script.
set -u

# shellcheck source=tests/system/serverlib.sh
source "$(dirname "$0")/serverlib.sh"
# shellcheck disable=SC2086  # extra_tools names several tools
need weston weston-screenshooter ${extra_tools:-}

export HOME=$tmp XDG_RUNTIME_DIR=$tmp/run
mkdir -m 700 "$XDG_RUNTIME_DIR" "$tmp/shots" "$tmp/work"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

# Waits up to $1 tenths of a second for the command after it to succeed; only the last try speaks
# of what it missed.
wait_for() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do "$@" 2>/dev/null && return 0; sleep 0.1; done
  "$@"
}

# Starts weston with the given options on a socket of its own; screenshots need --debug.
start_weston() {
  export WAYLAND_DISPLAY=kugelwirr-$$
  weston --socket="$WAYLAND_DISPLAY" --no-config --debug "$@" >"$tmp/weston.log" 2>&1 &
  pids+=($!)
  wait_for 100 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ||
    { echo "weston startet nicht"; cat "$tmp/weston.log"; exit 1; }
}

# Starts the game natively on weston, in a folder of its own.
start_game() {
  (cd "$tmp/work" && QT_QPA_PLATFORM=wayland exec "${program:?}") >"$tmp/program.log" 2>&1 &
  game=$!
  pids+=("$game")
}

game_alive() {
  kill -0 "$game" 2>/dev/null
}

# Shows what the game wrote and ends the check.
give_up() {
  echo "$*"
  echo "--- Ausgabe des Spiels:"
  cat "$tmp/program.log"
  exit 1
}

# Takes a screenshot of the whole output into $tmp/$1.png.
shot() {
  rm -f "$tmp"/shots/*.png
  (cd "$tmp/shots" && weston-screenshooter) >/dev/null 2>&1 || return 1
  mv "$tmp"/shots/*.png "$tmp/$1.png" 2>/dev/null
}
