#!/usr/bin/env bash
# Runs the permission cases of the highscore tests as an unprivileged user: root reads and
# writes past file permissions, so under root they would only be skipped. The build may lie in a
# folder closed to everyone but root (a clone in a private temporary folder), so the test program
# is run from a copy in a folder of its own that the user can reach, and so are the files it reads.
# Usage: as_unprivileged.sh TEST_PROGRAM [LSAN_SUPPRESSIONS [FIXTURE_FOLDER]]
set -u
program=$1
suppressions=${2:-}
fixtures=${3:-}
if [[ $(id -u) -ne 0 ]]; then
  echo "not root: the normal run already covers the permission cases"
  exit 77
fi
if ! command -v setpriv >/dev/null; then
  echo "setpriv (util-linux) is missing: the permission cases cannot run as another user"
  exit 1
fi
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# The usual temporary folder, or a system one where TMPDIR is private as well.
work=
for base in "${TMPDIR:-/tmp}" /tmp /var/tmp /dev/shm; do
  candidate=$(mktemp -d "$base/kugelwirr-unprivileged.XXXXXX" 2>/dev/null) || continue
  chmod 755 "$candidate"
  if "${as_nobody[@]}" test -x "$candidate"; then
    work=$candidate
    break
  fi
  rm -rf "$candidate"
done
if [[ -z $work ]]; then
  echo "no temporary folder that the unprivileged user can reach"
  exit 1
fi
trap 'rm -rf "$work"' EXIT

mkdir "$work/bin" "$work/run"
cp "$program" "$work/bin/"
copy=$work/bin/$(basename "$program")
chmod 755 "$work/bin" "$copy"
chmod 777 "$work/run"
# The copy must load as that user: a library only reachable inside the build would fail here.
if missing=$("${as_nobody[@]}" ldd "$copy" 2>&1 | grep -E "not found|cannot"); then
  echo "the unprivileged user cannot load: $missing"
  exit 1
fi
lsan=${LSAN_OPTIONS:-}
if [[ -n $suppressions ]]; then
  cp "$suppressions" "$work/bin/lsan.supp"
  chmod 644 "$work/bin/lsan.supp"
  lsan="suppressions=$work/bin/lsan.supp:print_suppressions=0"
fi

fixture_copy=
if [[ -n $fixtures ]]; then
  cp -R "$fixtures" "$work/fixtures"
  chmod -R a+rX "$work/fixtures"
  fixture_copy=$work/fixtures
fi

cd "$work/run"
HOME=$work/run TMPDIR=$work/run XDG_RUNTIME_DIR= QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=$lsan \
  KUGELWIRR_FIXTURES=$fixture_copy \
  "${as_nobody[@]}" "$copy" --gtest_filter='HighscoreFolder.*' 2>&1 | tee "$work/log"
status=${PIPESTATUS[0]}
if ! grep -q "PASSED" "$work/log"; then
  echo "the permission cases did not run"
  exit 1
fi
if grep -q "SKIPPED" "$work/log"; then
  echo "a permission case was still skipped"
  exit 1
fi
exit "$status"
