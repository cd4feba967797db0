#!/usr/bin/env bash
# Plays the game's sounds through its real player into a private sound server with a null sink,
# records the sink's monitor and checks that every sound arrives whole and that a new sound cuts
# off the one playing. Skips (77) only where the sound server is not installed.
#   nullsink.sh SOUNDCHECK_PROGRAM
set -u
soundcheck=$1

for tool in pulseaudio pactl parec; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (packages pulseaudio, pulseaudio-utils)"
    exit 77
  fi
done

tmp=$(mktemp -d)
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/run QT_QPA_PLATFORM=offscreen
unset PULSE_SERVER PULSE_SINK PULSE_SOURCE PULSE_COOKIE PULSE_RUNTIME_PATH
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
recorder=

cleanup() {
  if [[ -n $recorder ]]; then
    kill "$recorder" 2>/dev/null
    wait "$recorder" 2>/dev/null
  fi
  timeout 5 pulseaudio --kill 2>/dev/null
  local pid
  pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid" 2>/dev/null)
  if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

# Only the modules needed: the local socket and the null sink; no hardware, no idle suspend. Without
# rewinds the monitor hears exactly what the sink played, even when a sound is cut off.
if ! timeout 20 pulseaudio --daemonize=yes -n --exit-idle-time=-1 --log-target="file:$tmp/pulse.log" \
    --load=module-native-protocol-unix --load="module-null-sink sink_name=kugelwirr_null norewinds=1"; then
  echo "FAIL: the sound server did not start"
  cat "$tmp/pulse.log" 2>/dev/null
  exit 1
fi
for _ in $(seq 50); do
  timeout 5 pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
if ! timeout 5 pactl set-default-sink kugelwirr_null; then
  echo "FAIL: the sound server does not answer"
  cat "$tmp/pulse.log" 2>/dev/null
  exit 1
fi

failed=0
# Records what reaches the sink while the player plays the plan "NAME[@MS] ...".
check() {
  local recording=$tmp/recording.raw
  timeout 60 parec --latency-msec=20 -d kugelwirr_null.monitor --format=s16le --rate=22050 --channels=1 \
    --raw >"$recording" &
  recorder=$!
  sleep 0.3
  if ! timeout 30 "$soundcheck" play "$@"; then
    echo "FAIL: the player program failed for: $*"
    failed=1
  fi
  # An idle null sink hands its monitor's data over in blocks of up to two seconds.
  sleep 2.5
  kill "$recorder" 2>/dev/null
  wait "$recorder" 2>/dev/null
  recorder=
  timeout 30 "$soundcheck" measure "$recording" "$@" || failed=1
}

# Every sound by the name its caller uses, whole to its last sample.
for name in invalid move points Victory loosegame; do
  check "$name"
done
# A new sound cuts off the one playing...
check Victory move@400
# ...and the same sound again starts from its beginning.
check invalid invalid@300

exit $failed
