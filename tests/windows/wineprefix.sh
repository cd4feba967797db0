#!/usr/bin/env bash
# The build tree's shared wine prefix, made before its tests and ended after them (ctest fixtures):
#   wineprefix.sh setup ROOT    makes ROOT/prefix and starts a wineserver that stays until cleanup
#   wineprefix.sh cleanup ROOT  ends that server and every program in the prefix, removes ROOT
set -u
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=winelib.sh
source "$here/winelib.sh"
action=$1
root=$2

case $action in
  setup)
    wine_end "$root"
    rm -rf "$root"
    mkdir -p "$root"
    wine_prefix "$root" || exit 1
    # One server for all the tests, kept between them until cleanup ends it: none of them waits for
    # a new one to start. A run broken off before cleanup leaves it for a minute at most.
    wineserver -p60 </dev/null >/dev/null 2>&1
    # The first program of a new server starts wine's services; the tests start together after it.
    timeout 60 wine cmd /c exit </dev/null >/dev/null 2>&1
    # The test programs have no X server: wine's null display driver still lets them make hidden
    # windows and controls (the name field's test).
    timeout 60 wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
    ;;
  cleanup)
    wine_end "$root"
    rm -rf "$root"
    ;;
  *)
    echo "usage: wineprefix.sh setup|cleanup ROOT" >&2
    exit 2
    ;;
esac
