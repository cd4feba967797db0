#!/usr/bin/env bash
# Catches a game that does not start as a native Wayland client, or draws its board from the 1×
# picture enlarged instead of the 2× one, at a compositor scale of 2 (weston without a screen).
# Usage: waylandcrisp.sh PROGRAM SHOTCHECK PICTURE_FOLDER
# shellcheck disable=SC2317  # the check below runs through wait_for
program=$1 shotcheck=$2 pictures=$3
# shellcheck source=tests/system/westonlib.sh
source "$(dirname "$0")/westonlib.sh"
unset DISPLAY

start_weston --backend=headless-backend.so --width=1000 --height=800 --scale=2 --use-pixman
start_game

crisp() {
  game_alive || give_up "das Spiel endete"
  shot board && "$shotcheck" crisp "$tmp/board.png" "$pictures/board@2x.png" "$pictures/board.bmp"
}
wait_for 300 crisp || give_up "kein scharfes Brett im Bildschirmfoto"
