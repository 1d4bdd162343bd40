#!/usr/bin/env bash
# The desktop integration of the run command, installed for a user whose
# home is a temporary folder, on a desktop without GNOME or KDE helpers:
# .k09 files have the group list type, Rekol is their default application,
# and xdg-open hands a group file to it. The installed desktop entry starts a
# stand-in that writes the file it was given, so nothing real opens.
# Usage: desktop_integration_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

export HOME=$tmp/home
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config
export XDG_DATA_DIRS=/usr/local/share:/usr/share XDG_CONFIG_DIRS=/etc/xdg
# No desktop environment for xdg-open to hand over to: what it finds out by
# itself decides.
unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION DESKTOP KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID \
      MATE_DESKTOP_SESSION_ID LXQT_SESSION_CONFIG DBUS_SESSION_BUS_ADDRESS BROWSER
# xdg-open looks up a file's application only with a display named; nothing
# here connects to it.
export DISPLAY=${DISPLAY:-:0}
mkdir -p "$HOME"

"$source_dir/scripts/install-desktop.sh" "$build_dir" "$HOME/.local"

entry=$XDG_DATA_HOME/applications/rekol.desktop
stand_in=$tmp/rekol-stand-in
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s"\n' "$tmp/opened" >"$stand_in"
chmod +x "$stand_in"
sed -i "s|^Exec=[^ ]*|Exec=$stand_in|" "$entry"

group="$tmp/Grupo 3.k09"
cp "$build_dir/demo/Grupo5.k09" "$group"

failures=0
expect() {
  local what=$1 got=$2 expected=$3
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $what: '$got', expected '$expected'" >&2
    failures=$((failures + 1))
  fi
}

expect "xdg-mime query filetype" "$(xdg-mime query filetype "$group")" "application/x-rekol-group"
expect "xdg-mime query default" "$(xdg-mime query default application/x-rekol-group)" "rekol.desktop"
xdg-open "$group" </dev/null >"$tmp/xdg-open.log" 2>&1 || cat "$tmp/xdg-open.log" >&2
# The stand-in may still be starting when xdg-open returns.
for _ in $(seq 50); do
  [ -s "$tmp/opened" ] && break
  sleep 0.1
done
expect "xdg-open started rekol on" "$(cat "$tmp/opened" 2>/dev/null || echo "(nothing)")" "$group"

[ "$failures" -eq 0 ] && echo "xdg-open opens .k09 files with rekol: ok"
exit "$((failures > 0))"
