#!/bin/sh
# Catches a menu launcher that leaves the table in the home folder, copies an old table more than
# once, moves or changes the old one, overwrites a newer table, or gives up without a folder.
#   launcher_test.sh LAUNCHER_TEMPLATE
# The launcher runs a stand-in for the game that records where it was started and, like the
# game, creates the table there when it is missing.
set -u
template=$1
work=$(mktemp -d) || exit 1
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cat > "$work/game" <<'GAME'
#!/bin/sh
pwd -P > "$REPORT"
[ -e Highscore.hsf ] || printf 'neu' > Highscore.hsf 2>/dev/null || echo "kein Schreiben" >> "$REPORT"
GAME
chmod +x "$work/game"
sed "s|@KUGELWIRR_GAME@|$work/game|" "$template" > "$work/launcher"
chmod +x "$work/launcher"

as_user=
# Runs the launcher as the menu would, with a fresh home and the given XDG_DATA_HOME ("-" for
# unset); sets $home and $where (the folder the game ran in).
menu_start() {
    home=$work/home.$1
    mkdir -p "$home"
    home=$(cd "$home" && pwd -P)
    if [ "$2" = "-" ]; then
        (cd "$home" && $as_user env -u XDG_DATA_HOME HOME="$home" REPORT="$work/report" "$work/launcher")
    else
        (cd "$home" && $as_user env XDG_DATA_HOME="$2" HOME="$home" REPORT="$work/report" "$work/launcher")
    fi
    where=$(head -n 1 "$work/report")
}

# Where the table goes, by XDG_DATA_HOME: unset, absolute, relative or empty (both ignored).
for case in "default - .local/share/kugelwirr" "absolute ABS data/kugelwirr" \
            "relative data .local/share/kugelwirr" "empty EMPTY .local/share/kugelwirr"; do
    set -- $case
    name=$1 xdg=$2 expected=$3
    case $xdg in
    ABS) xdg=$work/home.$name/data ;;
    EMPTY) xdg= ;;
    esac
    menu_start "$name" "$xdg"
    [ "$where" = "$home/$expected" ] || fail "$name: the game ran in $where, not $home/$expected"
    [ -f "$home/$expected/Highscore.hsf" ] || fail "$name: no table in $home/$expected"
    [ ! -e "$home/Highscore.hsf" ] || fail "$name: a table appeared in the home folder"
done

# A table from earlier starts in the home folder comes along once and stays where it was.
mkdir -p "$work/home.old"
printf 'alt' > "$work/home.old/Highscore.hsf"
touch -d '2020-01-02 03:04:05' "$work/home.old/Highscore.hsf"
menu_start old -
new=$home/.local/share/kugelwirr/Highscore.hsf
[ "$(cat "$new" 2>/dev/null)" = "alt" ] || fail "old table: not copied to $new"
[ "$(cat "$home/Highscore.hsf" 2>/dev/null)" = "alt" ] || fail "old table: moved or changed"
[ "$(stat -c %Y "$home/Highscore.hsf")" = "$(date -d '2020-01-02 03:04:05' +%s)" ] || fail "old table: touched"
printf 'neuer Rekord' > "$new"
menu_start old -
[ "$(cat "$new")" = "neuer Rekord" ] || fail "old table: copied again over the newer table"
[ "$(cat "$home/Highscore.hsf" 2>/dev/null)" = "alt" ] || fail "old table: gone after the second start"
[ -z "$(find "$home/.local/share/kugelwirr" -name '.Highscore*')" ] || fail "old table: a partial copy was left"

# A folder that cannot be created: the game still starts, in a folder where it can neither
# create nor find its table, and nothing lands in the home folder or the folder it came from.
mkdir -p "$work/home.blocked"
printf 'keine Ordner' > "$work/home.blocked/.local"
menu_start blocked - 2>"$work/stderr"
[ -n "$where" ] || fail "blocked: the game did not start"
grep -q "kein Schreiben" "$work/report" || fail "blocked: the game could write its table in $where"
[ ! -e "$home/Highscore.hsf" ] || fail "blocked: a table appeared in the home folder"
grep -q "lässt sich nicht anlegen" "$work/stderr" || fail "blocked: no message on stderr"
# A data folder the player may not write in; root writes anywhere, so then an unprivileged
# user plays.
mkdir -p "$work/home.readonly/.local/share"
chmod a-w "$work/home.readonly/.local/share"
if [ "$(id -u)" = 0 ] && command -v setpriv > /dev/null; then
    chmod 755 "$work"
    : > "$work/report"
    chmod 666 "$work/report"
    # The home is the player's own; only the data folder below it is closed.
    chown 65534:65534 "$work/home.readonly"
    as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi
if [ "$(id -u)" != 0 ] || [ -n "$as_user" ]; then
    menu_start readonly - 2>/dev/null
    [ -n "$where" ] || fail "read-only: the game did not start"
    grep -q "kein Schreiben" "$work/report" || fail "read-only: the game could write its table in $where"
    [ ! -e "$home/Highscore.hsf" ] || fail "read-only: a table appeared in the home folder"
else
    echo "read-only case left out: running as root without setpriv"
fi
as_user=

# Arguments reach the game unchanged.
cat > "$work/game" <<'GAME'
#!/bin/sh
printf '%s|' "$@" > "$REPORT"
GAME
mkdir -p "$work/home.arguments"
(cd "$work" && env HOME="$work/home.arguments" REPORT="$work/report" "$work/launcher" "a b" "-c")
[ "$(cat "$work/report")" = "a b|-c|" ] || fail "arguments: the game got $(cat "$work/report")"

[ "$failures" = 0 ] && echo "launcher: all cases passed"
exit "$failures"
