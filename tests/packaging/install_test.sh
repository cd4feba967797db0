#!/bin/sh
# Catches an installation that misses or adds a file, names a program by a wrong path, ships a
# desktop entry, AppStream file or manual page the tools reject, or icons of the wrong size, and
# checks the installed game end to end: from a terminal its table lands in the current folder,
# from the menu entry's command under ~/.local/share/kugelwirr, and without that folder it runs on.
#   install_test.sh BUILD_DIR EXPECTED_FILE_LIST
set -u
build=$1
expected=$2
work=$(mktemp -d) || exit 1
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 || {
    cat "$work/install.log"
    echo "FAIL: cmake --install"
    exit 1
}

# The file list, against the expected one.
(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort) > "$work/installed"
grep -v '^#' "$expected" | grep -v '^$' | LC_ALL=C sort > "$work/expected"
if ! diff -u "$work/expected" "$work/installed" > "$work/diff"; then
    cat "$work/diff"
    fail "the installed files differ from $expected"
fi
for f in games/kugelwirr games/kugelwirr-analyse libexec/kugelwirr/kugelwirr-desktop; do
    [ -x "$prefix/$f" ] || fail "$f is not executable"
done

# The launcher and the desktop entry name the programs of this installation.
desktop=$prefix/share/applications/invalid.kugelwirr.kugelwirr.desktop
grep -qx "game='$prefix/games/kugelwirr'" "$prefix/libexec/kugelwirr/kugelwirr-desktop" ||
    fail "the launcher does not start $prefix/games/kugelwirr"
grep -qx "Exec=$prefix/libexec/kugelwirr/kugelwirr-desktop" "$desktop" || fail "Exec is not the launcher"
grep -qx "StartupWMClass=kugelwirr" "$desktop" || fail "StartupWMClass is not the window's class"
grep -q "^Comment\[en\]=." "$desktop" || fail "no English comment"
grep -qx "Name=Kugelwirr" "$desktop" || fail "the German name changed"

skipped=0
if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
else
    echo "desktop-file-validate is not installed (package desktop-file-utils)"
    skipped=1
fi
if command -v appstreamcli > /dev/null; then
    appstreamcli validate --no-net --explain "$prefix/share/metainfo/invalid.kugelwirr.kugelwirr.metainfo.xml" ||
        fail "appstreamcli rejects the AppStream metadata"
else
    echo "appstreamcli is not installed (package appstream)"
    skipped=1
fi

# Manual pages and changelog: gzip without name and time; the pages render without warnings.
for f in share/man/man6/kugelwirr.6.gz share/man/man6/kugelwirr-analyse.6.gz share/man/de/man6/kugelwirr.6.gz \
         share/man/de/man6/kugelwirr-analyse.6.gz share/doc/kugelwirr/changelog.gz; do
    gzip -t "$prefix/$f" || fail "$f is no gzip file"
    header=$(od -An -tx1 -N8 "$prefix/$f" | tr -d ' \n')
    case $header in
    1f8b080000000000) ;;
    *) fail "$f stores a name or a time (header $header)" ;;
    esac
done
if command -v man > /dev/null; then
    # English in man6, German in de/man6: each renders without warnings and has its sections.
    for page in kugelwirr kugelwirr-analyse; do
        for variant in "man6 EXIT.STATUS" "de/man6 RÜCKGABEWERT"; do
            folder=${variant% *} status=${variant#* }
            out="$work/$page.${folder%%/*}"
            LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/$folder/$page.6.gz" \
                > "$out.txt" 2> "$out.err"
            [ -s "$out.err" ] && { cat "$out.err"; fail "man warns about $folder/$page(6)"; }
            grep -q "$status" "$out.txt" || fail "$folder/$page(6) says nothing about the exit status"
            grep -q "Highscore.hsf\|STELLUNG\|POSITION" "$out.txt" || fail "$folder/$page(6) lacks its files or input"
        done
    done
    # What a German, an English and a C-locale reader get from "man kugelwirr" out of this
    # installation. -L stands for the reader's LC_MESSAGES, whose German locale this machine may
    # not have generated.
    for variant in "de_DE.UTF-8 RÜCKGABEWERT" "en_US.UTF-8 EXIT.STATUS" "C EXIT.STATUS"; do
        LC_ALL=C.UTF-8 MANWIDTH=80 MANPATH="$prefix/share/man" man -L "${variant% *}" -E UTF-8 kugelwirr 2> /dev/null |
            grep -q "${variant#* }" || fail "a reader under ${variant% *} does not get the manual page in that language"
    done
fi

# Icons: each PNG of the size its folder names; the scalable one an SVG drawing.
for size in 16 22 24 32 48 64 128 256; do
    file "$prefix/share/icons/hicolor/${size}x$size/apps/kugelwirr.png" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "the ${size}x$size icon is not a $size x $size PNG with alpha"
done
grep -q '<svg ' "$prefix/share/icons/hicolor/scalable/apps/kugelwirr.svg" || fail "the scalable icon is no SVG"

# Starts a command in the background with a fresh home; waits until FILE appears or the game
# has run for SECONDS; fails if the game ended by itself before (a crash, or a refusal to start).
run_game() {
    folder=$1 file=$2 seconds=$3
    shift 3
    (cd "$folder" && exec env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen "$@") > "$work/game.log" 2>&1 &
    game_pid=$!
    waited=0
    while [ "$waited" -lt $((seconds * 5)) ]; do
        [ -n "$file" ] && [ -e "$file" ] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.2
        waited=$((waited + 1))
    done
    if kill -0 "$game_pid" 2>/dev/null; then
        kill "$game_pid"
        wait "$game_pid" 2>/dev/null
    else
        wait "$game_pid"
        echo "the game ended by itself with status $?:"
        cat "$work/game.log"
        fail "the game did not keep running ($*)"
    fi
    game_pid=
}

# From a terminal: the current folder.
home=$work/home.terminal
mkdir -p "$home" "$work/terminal"
run_game "$work/terminal" "$work/terminal/Highscore.hsf" 60 "$prefix/games/kugelwirr"
[ -f "$work/terminal/Highscore.hsf" ] || fail "terminal start: no table in the current folder"
[ ! -e "$home/Highscore.hsf" ] && [ ! -e "$home/.local/share/kugelwirr" ] || fail "terminal start: the table went elsewhere"

# From the menu, with the entry's own command, in the home folder as a desktop starts it.
command=$(sed -n 's/^Exec=//p' "$desktop")
home=$work/home.menu
mkdir -p "$home"
run_game "$home" "$home/.local/share/kugelwirr/Highscore.hsf" 60 $command
[ -f "$home/.local/share/kugelwirr/Highscore.hsf" ] || fail "menu start: no table in ~/.local/share/kugelwirr"
[ ! -e "$home/Highscore.hsf" ] || fail "menu start: a table appeared in the home folder"

# From the menu where ~/.local cannot hold a folder: the game starts all the same, writes nothing.
home=$work/home.blocked
mkdir -p "$home"
printf 'keine Ordner' > "$home/.local"
run_game "$home" "" 5 $command
[ -z "$(find "$home" -name Highscore.hsf)" ] || fail "blocked: a table appeared in the home folder"

if [ "$failures" = 0 ] && [ "$skipped" = 1 ]; then
    exit 77
fi
[ "$failures" = 0 ] && echo "install: all checks passed"
exit "$failures"
