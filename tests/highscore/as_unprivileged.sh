#!/usr/bin/env bash
# Runs the permission cases of the highscore tests as an unprivileged user: root reads and
# writes past file permissions, so under root they would only be skipped.
# Usage: as_unprivileged.sh TEST_PROGRAM
set -u
program=$1
if [[ $(id -u) -ne 0 ]]; then
  echo "not root: the normal run already covers the permission cases"
  exit 77
fi
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
if ! command -v setpriv >/dev/null || ! "${as_nobody[@]}" test -x "$program"; then
  echo "the unprivileged user cannot run $program here"
  exit 77
fi
work=$(mktemp -d)
chmod 777 "$work"
trap 'rm -rf "$work"' EXIT
cd "$work"
HOME=$work TMPDIR=$work XDG_RUNTIME_DIR= QT_QPA_PLATFORM=offscreen \
  "${as_nobody[@]}" "$program" --gtest_filter='HighscoreFolder.*' 2>&1 | tee "$work/log"
status=${PIPESTATUS[0]}
if grep -q "SKIPPED" "$work/log"; then
  echo "a permission case was still skipped"
  exit 1
fi
exit "$status"
