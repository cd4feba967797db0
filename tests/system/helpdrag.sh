#!/usr/bin/env bash
# Catches keys that stop working in the main window after a button is pressed on its bare area,
# dragged onto the help window lying over the board and released there, or after the box that F2
# opens is closed with its button: F2 and Alt+S must still answer, right after the release and
# after a click on the bare area. The real program on a private X server, with openbox or without
# a window manager, played with xdotool.
# Usage: helpdrag.sh PROGRAM wm|bare
set -u
program=$1 manager=$2
# shellcheck source=tests/system/serverlib.sh
source "$(dirname "$0")/serverlib.sh"
need Xvfb xdotool

start_xvfb 1280x1024x24
export HOME=$tmp XDG_RUNTIME_DIR=$tmp QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR
if [[ $manager == wm ]]; then
  need openbox
  start_openbox
fi

mkdir "$tmp/work"
(cd "$tmp/work" && exec "$program") >"$tmp/program.log" 2>&1 &
pids+=($!)

give_up() {
  echo "$*"
  cat "$tmp/program.log"
  exit 1
}
window_of() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1
}
wait_for() {
  local w
  for _ in $(seq 50); do
    w=$(window_of "$1")
    [[ -n $w ]] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
gone() {
  for _ in $(seq 30); do
    [[ -z $(window_of "$1") ]] && return 0
    sleep 0.1
  done
  return 1
}
# The program-info box closes with its "OK" button only.
close_info() {
  local info
  info=$(wait_for Programminfo) || return 1
  xdotool mousemove --window "$info" 196 392 click 1
  gone Programminfo
}
# Between the board and the panels on the right: no control there.
bare() {
  xdotool mousemove --window "$main" 390 330
}
failures=0
keys_answer() {
  local when=$1
  xdotool key F2
  if wait_for Programminfo >/dev/null; then
    close_info || give_up "$when: die Programminfo schließt nicht"
  else
    echo "$when: F2 öffnet die Programminfo nicht"
    failures=$((failures + 1))
  fi
  # Alt+S opens the game menu, Return chooses "Neu", which asks first while a game runs.
  xdotool key alt+s
  sleep 0.3
  xdotool key Return
  if question=$(wait_for Bestätigung); then
    xdotool key Escape
    gone Bestätigung || give_up "$when: die Rückfrage schließt nicht"
  else
    echo "$when: Alt+S und die Eingabetaste fragen nicht nach einem neuen Spiel"
    failures=$((failures + 1))
    xdotool key Escape Escape
  fi
}

close_info || give_up "keine Programminfo beim Start"
main=$(window_of "Kugelwirr V1.3")
[[ -n $main ]] || give_up "kein Hauptfenster"
bare
xdotool click 1
sleep 0.2
xdotool key alt+s
sleep 0.3
xdotool key Return
sleep 0.5
xdotool key F1
help=$(wait_for "Kugelwirr – Hilfe") || give_up "F1 öffnet keine Hilfe"

# The help window over the left part of the board, the window it was last used in.
eval "$(xdotool getwindowgeometry --shell "$main")"
main_x=$X main_y=$Y
for _ in 1 2 3; do
  xdotool windowmove "$help" $((main_x - 300)) $((main_y + 120))
  sleep 0.2
done
xdotool windowraise "$help"
xdotool mousemove --window "$help" 300 300 click 1
sleep 0.3

for button in 3 1 2; do
  for target in "450 200" "150 400"; do
    read -r tx ty <<<"$target"
    bare
    sleep 0.1
    xdotool mousedown "$button"
    sleep 0.1
    eval "$(xdotool getmouselocation --shell)"
    from_x=$X from_y=$Y
    eval "$(xdotool getwindowgeometry --shell "$help")"
    to_x=$((X + tx)) to_y=$((Y + ty))
    for step in $(seq 1 15); do
      xdotool mousemove $((from_x + (to_x - from_x) * step / 15)) $((from_y + (to_y - from_y) * step / 15))
      sleep 0.02
    done
    sleep 0.1
    xdotool mouseup "$button"
    sleep 0.3
    keys_answer "Taste $button, losgelassen bei $target der Hilfe"
    bare
    xdotool click 1
    sleep 0.3
    keys_answer "Taste $button, losgelassen bei $target der Hilfe, dann ein Klick"
    # The help window back on top for the next drag.
    xdotool windowraise "$help"
    xdotool mousemove --window "$help" 300 300 click 1
    sleep 0.3
  done
done
kill -0 "${pids[-1]}" 2>/dev/null || give_up "das Spiel endete"
((failures == 0)) || give_up "Tasten antworten nach einem Ziehen auf das Hilfefenster nicht mehr ($manager)"
echo "F2 und Alt+S antworten nach jedem Ziehen auf das Hilfefenster ($manager)"
