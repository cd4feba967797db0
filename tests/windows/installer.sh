#!/usr/bin/env bash
# Installs the game with its installer, silently, into a wine prefix of the script's own, checks
# the files, the Start-menu entry and the entry among the installed programs, then uninstalls it
# silently and checks that every installed file is gone and the player's table is not.
#   installer.sh SETUP.exe PROGRAM.exe [NAME-OF-FURTHER-FILE...]
set -u
setup=$1
program=$2
shift 2
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=winelib.sh
source "$here/winelib.sh"
unset DISPLAY WAYLAND_DISPLAY

root=$(mktemp -d)
trap 'wine_end "$root"; rm -rf "$root"' EXIT
wine_prefix "$root" || exit 1

failed=0
fail() { echo "FAIL: $*"; failed=1; }
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kugelwirr'
folder="$WINEPREFIX/drive_c/Program Files/Kugelwirr"
link="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Kugelwirr.lnk"
tables="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Kugelwirr"
value() { wine reg query "$key" /v "$1" 2>/dev/null </dev/null | tr -d '\r' | awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }

timeout 120 wine "$(winepath -w "$setup" 2>/dev/null)" /S </dev/null
status=$?
timeout 60 wineserver -w
((status == 0)) || fail "the installer exited with $status"

expected=$(printf '%s\n' Kugelwirr.exe Kugelwirr.installed Uninstall.exe "$@" | sort)
actual=$(ls -A "$folder" 2>/dev/null | sort)
[[ $actual == "$expected" ]] || fail "installed files: $(echo $actual), expected $(echo $expected)"
cmp -s "$program" "$folder/Kugelwirr.exe" || fail "the installed program is not the one built"
[[ -s $link ]] || fail "no Start-menu entry"
grep -a -q 'Kugelwirr.exe' "$link" 2>/dev/null || fail "the Start-menu entry does not lead to Kugelwirr.exe"

[[ $(value DisplayName) == Kugelwirr ]] || fail "DisplayName: $(value DisplayName)"
[[ $(value DisplayVersion) == 1.3 ]] || fail "DisplayVersion: $(value DisplayVersion)"
[[ $(value UninstallString) == '"C:\Program Files\Kugelwirr\Uninstall.exe"' ]] || fail "UninstallString: $(value UninstallString)"
[[ $(value InstallLocation) == 'C:\Program Files\Kugelwirr' ]] || fail "InstallLocation: $(value InstallLocation)"
[[ -n $(value DisplayIcon) && -n $(value EstimatedSize) ]] || fail "DisplayIcon or EstimatedSize missing"

# A player's table, as the installed game keeps it.
mkdir -p "$tables"
head -c 1300 /dev/urandom >"$tables/Highscore.hsf"
cp "$tables/Highscore.hsf" "$root/table.copy"

timeout 120 wine 'C:\Program Files\Kugelwirr\Uninstall.exe' /S </dev/null
status=$?
# The uninstaller runs on as a copy of itself in the temporary folder: the server tells its end.
timeout 60 wineserver -w
((status == 0)) || fail "the uninstaller exited with $status"
[[ ! -e $folder ]] || fail "left behind: $(ls -A "$folder" | tr '\n' ' ')"
[[ ! -e $link ]] || fail "the Start-menu entry is still there"
wine reg query "$key" >/dev/null 2>&1 </dev/null && fail "the entry among the installed programs is still there"
cmp -s "$tables/Highscore.hsf" "$root/table.copy" || fail "the player's table is gone or changed"

((failed == 0)) && echo "installed and uninstalled as expected"
exit $failed
