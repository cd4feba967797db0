#!/usr/bin/env bash
# Catches, for the game as a native Wayland client: a board that takes no release while the help
# window is open (Qt reports every window of its own at 0,0 there), and a maximise from Qt's own
# title bar that ends the program with a protocol error or leaves a window larger than its
# contents. weston runs inside a private Xvfb and xdotool drives it; this weston takes the
# pointer's position only as it enters its window, so every action moves the X pointer out and in.
# Usage: waylandinput.sh PROGRAM SHOTCHECK PICTURE_FOLDER
# shellcheck disable=SC2317  # the checks below run through wait_for
program=$1 shotcheck=$2 pictures=$3
extra_tools="Xvfb xdotool"
# shellcheck source=tests/system/westonlib.sh
source "$(dirname "$0")/westonlib.sh"

start_xvfb 1280x1024x24
start_weston --backend=x11-backend.so --width=1200 --height=900
start_game

# Points at x y of weston's output, coming in from outside its window.
point() {
  xdotool mousemove 1270 1010 sleep 0.1 mousemove "$1" "$2" sleep 0.2
}
# Clicks button $3 at x y.
click() {
  point "$1" "$2"
  xdotool click "$3"
}
# Keeps weston's own pointer, drawn into every screenshot, off the game's windows.
pointer_away() {
  point 1190 40
}

find_picture() {
  shot now && "$shotcheck" find "$tmp/now.png" "$1" "$2" >"$tmp/found"
}
window_gone() {
  shot now && ! "$shotcheck" find "$tmp/now.png" "$1" 0.9 >/dev/null
}
titlebar_button() {
  shot now && "$shotcheck" titlebar "$tmp/now.png" "$@" >"$tmp/found"
}

# The program-info box opens by itself. Maximise it from its title bar: it lives on at its size.
wait_for 200 find_picture "$pictures/info.bmp" 0.98 || give_up "die Programminfo erscheint nicht"
read -r ix iy <"$tmp/found"
infox=$((ix - 22)) infoy=$iy
titlebar_button "$infox" "$infoy" 400 || give_up "keine Titelleiste über der Programminfo"
read -r mx my <"$tmp/found"
click "$mx" "$my" 1
pointer_away
sleep 1
game_alive || give_up "Maximieren der Programminfo beendete das Spiel"
info_at_size() {
  find_picture "$pictures/info.bmp" 0.98 && read -r ix iy <"$tmp/found" &&
    "$shotcheck" outline "$tmp/now.png" $((ix - 22)) "$iy" 400 417
}
wait_for 50 info_at_size || give_up "die Programminfo ist nach dem Maximieren nicht mehr 400 × 417 groß"
read -r ix iy <"$tmp/found"
click $((ix - 22 + 196)) $((iy + 392)) 1
wait_for 50 window_gone "$pictures/info.bmp" || give_up "die Programminfo schließt nicht"

# The empty board shows where the main window lies.
pointer_away
wait_for 50 find_picture "$pictures/board.bmp" 0.95 || give_up "das Brett ist nicht zu sehen"
read -r bx by <"$tmp/found"
clientx=$bx clienty=$((by - 69))

# A new game, from the menu by keyboard, once the main window has the keyboard.
balls_laid() {
  shot before && "$shotcheck" balls "$tmp/before.png" "$bx" "$by" "$pictures/board.bmp" >"$tmp/balls" &&
    [[ $(tr -cd o <"$tmp/balls" | wc -c) == 5 ]]
}
for _ in 1 2 3; do
  click $((clientx + 374)) $((clienty + 10)) 1
  pointer_away
  xdotool sleep 0.3 key alt+s sleep 0.5 key Return
  wait_for 30 balls_laid 2>/dev/null && break
done
balls_laid || give_up "kein neues Spiel: $(cat "$tmp/balls")"

# Help, then the main window raised over it again by a click on a part that help leaves free.
xdotool key F1
help_open() {
  shot now && ! "$shotcheck" find "$tmp/now.png" "$tmp/before.png" 0.999 >/dev/null
}
wait_for 50 help_open || give_up "die Hilfe erscheint nicht"
"$shotcheck" uncovered "$tmp/before.png" "$tmp/now.png" "$clientx" "$clienty" "$pictures/board.bmp" >"$tmp/found" ||
  give_up "kein freier Punkt auf dem Hauptfenster"
read -r fx fy <"$tmp/found"
click "$fx" "$fy" 1
pointer_away
board_in_sight() {
  shot before && "$shotcheck" balls "$tmp/before.png" "$bx" "$by" "$pictures/board.bmp" >"$tmp/balls" &&
    [[ $(tr -cd o <"$tmp/balls" | wc -c) == 5 ]]
}
wait_for 30 board_in_sight || give_up "das Brett liegt unter der Hilfe"
"$shotcheck" rightmove "$tmp/before.png" "$bx" "$by" "$pictures/board.bmp" >"$tmp/move" ||
  give_up "keine Kugel zu bewegen: $(cat "$tmp/balls")"
read -r c r tc tr <"$tmp/move"

# A right release over the ball moves it, with the help window open.
click $((bx + c * 75 + 37)) $((by + r * 75 + 37)) 3
pointer_away
moved() {
  shot after && "$shotcheck" moved "$tmp/before.png" "$tmp/after.png" "$bx" "$by" "$pictures/board.bmp" \
    "$pictures/igg.bmp" "$c" "$r" "$tc" "$tr"
}
wait_for 50 moved || give_up "die rechte Taste bewegt die Kugel in Mulde $c,$r bei offener Hilfe nicht"

# Maximise from the main window's title bar: the game lives on at its size.
titlebar_button "$clientx" "$clienty" 625 || give_up "keine Titelleiste über dem Hauptfenster"
read -r mx my <"$tmp/found"
click "$mx" "$my" 1
pointer_away
sleep 1
game_alive || give_up "Maximieren beendete das Spiel"
board_at_size() {
  shot now && "$shotcheck" find "$tmp/now.png" "$pictures/board.bmp" 0.8 >"$tmp/found" &&
    read -r bx by <"$tmp/found" && "$shotcheck" outline "$tmp/now.png" "$bx" $((by - 69)) 625 447
}
wait_for 50 board_at_size || give_up "das Hauptfenster ist nach dem Maximieren nicht mehr 625 × 447 groß"
sleep 1
game_alive || give_up "das Spiel endete nach dem Maximieren"
grep -i "protocol error" "$tmp/program.log" && give_up "Protokollfehler"
echo "Hilfe offen: die rechte Taste bewegte die Kugel in $c,$r nach $tc,$tr; Maximieren ließ beide Fenster bei ihrer Größe"
exit 0
