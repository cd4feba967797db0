# shellcheck shell=bash
# A private wine prefix, sourced by the scripts that run Windows programs: its own prefix, HOME and
# TMPDIR under one folder, no menu entries written, no debug chatter, and the wineserver ended with
# it.

# wine_environment ROOT: points wine at ROOT/prefix, HOME and TMPDIR at ROOT/home and ROOT/tmp.
wine_environment() {
  local root=$1
  export WINEPREFIX=$root/prefix HOME=$root/home TMPDIR=$root/tmp
  export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
  export WINEARCH=win64
  mkdir -p "$HOME" "$TMPDIR"
}

# wine_prefix ROOT: makes the prefix and waits until its server is idle, so the first window does
# not stall; gives wine its own fonts, which Debian's wine does not find by itself.
wine_prefix() {
  local root=$1 attempt
  wine_environment "$root"
  # On a busy machine wineboot may report a failure of a 32-bit helper that a 64-bit prefix does not
  # need: the prefix counts as made when its registry and system folder are there, and a prefix
  # that is not is made once more.
  for attempt in 1 2; do
    timeout 120 wineboot --init >"$root/wineboot.log" 2>&1
    timeout 60 wineserver -w
    if [[ -s $WINEPREFIX/system.reg && -e $WINEPREFIX/drive_c/windows/system32/kernel32.dll ]]; then
      break
    fi
    if ((attempt == 2)); then
      echo "wineboot failed"
      cat "$root/wineboot.log"
      return 1
    fi
    rm -rf "$WINEPREFIX"
  done
  local fonts=$WINEPREFIX/drive_c/windows/Fonts
  mkdir -p "$fonts"
  cp /usr/share/wine/fonts/*.ttf "$fonts/" 2>/dev/null
  return 0
}

# wine_end ROOT: ends every program of the prefix and its server.
wine_end() {
  local root=$1
  [[ -d $root/prefix ]] || return 0
  # The server's socket lies under TMPDIR: the same environment finds it.
  (
    wine_environment "$root"
    timeout 30 wineserver -k 2>/dev/null
    timeout 30 wineserver -w 2>/dev/null
  )
  return 0
}
