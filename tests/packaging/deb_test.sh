#!/bin/sh
# Catches a Debian package that lacks a declared library or the suggested Wayland plugin, carries
# other files than an installation, runs scripts at install or removal, names a placeholder
# maintainer or draws errors or warnings from lintian; and a package step that would go on without dpkg-shlibdeps.
#   deb_test.sh BUILD_DIR EXPECTED_FILE_LIST PACKAGE_SCRIPT
set -u
build=$1
expected=$2
package_script=$3
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cmake=$(command -v cmake)

# Without dpkg-shlibdeps and file the package step stops with a message and makes no package.
# cpack searches the system folders whatever PATH says; this run searches PATH alone.
mkdir "$work/nothing"
if (cd "$work" && env PATH="$work/nothing" "$(command -v cpack)" -D CMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF \
        --config "$build/CPackConfig.cmake" -B "$work/stopped") > "$work/stop.log" 2>&1; then
    fail "the package step went on without dpkg-shlibdeps"
fi
grep -q "dpkg-shlibdeps (package dpkg-dev)" "$work/stop.log" || { cat "$work/stop.log"; fail "the stop names no missing tool"; }
[ -z "$(find "$work" -name '*.deb')" ] || fail "a package was made without dpkg-shlibdeps"
env PATH="$work/nothing" "$cmake" -DCPACK_GENERATOR=TGZ -P "$package_script" > /dev/null 2>&1 ||
    fail "the check stopped a package that is no Debian package"

for tool in dpkg-shlibdeps dpkg-deb file; do
    command -v "$tool" > /dev/null || { echo "$tool is not installed"; exit 77; }
done

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package") > "$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    echo "FAIL: cpack"
    exit 1
}
deb=$(ls "$work"/package/*.deb)

# The same files as an installation into /usr.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | LC_ALL=C sort > "$work/packaged"
grep -v '^#' "$expected" | grep -v '^$' | LC_ALL=C sort > "$work/expected"
if ! diff -u "$work/expected" "$work/packaged"; then
    fail "the package's files differ from $expected"
fi

# Every library the programs link, declared; no maintainer scripts that could leave files behind.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 fonts-liberation2; do
    echo "$depends" | grep -q "\b$library\b" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Suggests)" = qt6-wayland ] || fail "Suggests is not qt6-wayland: $(dpkg-deb -f "$deb" Suggests)"
dpkg-deb -f "$deb" Maintainer | grep -qi "example\|placeholder" && fail "the maintainer is a placeholder"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"
dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | LC_ALL=C sort > "$work/control"
printf 'control\nmd5sums\n' | diff -u - "$work/control" || fail "the package runs scripts or lacks md5sums"

if command -v lintian > /dev/null; then
    lintian --fail-on error,warning "$deb" > "$work/lintian.log" 2>&1 ||
        { cat "$work/lintian.log"; fail "lintian reports errors or warnings"; }
    cat "$work/lintian.log"
else
    echo "lintian is not installed"
    [ "$failures" = 0 ] && exit 77
fi

[ "$failures" = 0 ] && echo "package: all checks passed"
exit "$failures"
