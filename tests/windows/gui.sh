#!/usr/bin/env bash
# Runs one group of the Windows edition's window tests (guitest.py) on servers of its own: a wine
# prefix, HOME and TMPDIR, an Xvfb of the given size with openbox on it, and a PulseAudio with a
# null sink; all of them end with the script.
#   gui.sh GROUP WIDTHxHEIGHT KUGELWIRR.exe ENGINEFACTS.exe SOURCE-FOLDER
set -u
group=$1
screen=$2
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=../system/serverlib.sh
source "$here/../system/serverlib.sh"
# shellcheck source=winelib.sh
source "$here/winelib.sh"
need wine wineserver Xvfb openbox xdotool xprop setxkbmap pulseaudio pactl parec python3

# The wine server goes first, before the X server it draws on.
wine_cleanup() {
  wine_end "$tmp"
  if [[ -n ${pulse_pid:-} ]]; then
    kill "$pulse_pid" 2>/dev/null
  fi
  cleanup
}
trap wine_cleanup EXIT

export XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER PULSE_SINK PULSE_SOURCE PULSE_COOKIE PULSE_RUNTIME_PATH WAYLAND_DISPLAY
wine_prefix "$tmp" || exit 1

start_xvfb "${screen}x24"
# A German keyboard before wine reads it: the umlauts have keys of their own, and wine does not
# follow a map that xdotool changes while it types.
setxkbmap -layout de
start_openbox

# The sound server with only the local socket and the null sink; HOME is the prefix's.
if timeout 20 pulseaudio --daemonize=yes -n --exit-idle-time=-1 --log-target="file:$tmp/pulse.log" \
    --load=module-native-protocol-unix --load="module-null-sink sink_name=kugelwirr_null norewinds=1"; then
  pulse_pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid" 2>/dev/null)
  for _ in $(seq 50); do timeout 5 pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  timeout 5 pactl set-default-sink kugelwirr_null
else
  echo "FAIL: the sound server did not start"
  exit 1
fi

mkdir -p "$tmp/work"
# The benchmark of the Windows edition runs its own script on the same servers.
KUGELWIRR_GUI_TMP=$tmp python3 "${KUGELWIRR_GUI_SCRIPT:-$here/guitest.py}" "$group" "${@:3}"
