#!/usr/bin/env bash
# Runs the frame check of every dialog and box on a private X server with openbox.
# Usage: framehints.sh PROGRAM [SCALE]  (SCALE 2 sets Xft.dpi to 192, as a desktop at 200 % does)
set -u
program=$1
scale=${2:-1}
# shellcheck source=tests/system/serverlib.sh
source "$(dirname "$0")/serverlib.sh"
need Xvfb openbox xprop xwininfo

# Wide enough for the help window beside the main window even at 200 %.
# No reset when a client leaves: that would drop the resources set below.
start_xvfb 2560x1600x24 -noreset
export HOME=$tmp XDG_RUNTIME_DIR=$tmp QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
if [[ $scale == 2 ]]; then
  need xrdb
  echo "Xft.dpi: 192" | xrdb -nocpp -merge || exit 1
fi

start_openbox

mkdir "$tmp/work"
cd "$tmp/work" && "$program"
