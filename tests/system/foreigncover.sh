#!/usr/bin/env bash
# Runs the foreign-window check on a private X server. Usage: foreigncover.sh PROGRAM
set -u
program=$1
# shellcheck source=tests/system/serverlib.sh
source "$(dirname "$0")/serverlib.sh"
need Xvfb
start_xvfb 1024x768x24
export HOME=$tmp XDG_RUNTIME_DIR=$tmp QT_QPA_PLATFORM=xcb
"$program"
