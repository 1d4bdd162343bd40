#!/usr/bin/env bash
# scripts/run.sh starts rekol on the file the caller names, a path relative to
# the caller's folder included. The script runs in a copy of the repository's
# layout whose build steps and program are stand-ins: the stand-in rekol
# writes the arguments it got to a file.
# Usage: run_script_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

repo=$tmp/repo
mkdir -p "$repo/scripts" "$repo/build/bin" "$repo/build/demo" "$tmp/path" "$tmp/caller/sub"
cp "$source_dir/scripts/run.sh" "$repo/scripts/"
for stand_in in "$repo/scripts/deps.sh" "$repo/scripts/install-desktop.sh" "$tmp/path/cmake"; do
  printf '#!/bin/sh\nexit 0\n' >"$stand_in"
  chmod +x "$stand_in"
done
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s"\n' "$tmp/started" >"$repo/build/bin/rekol"
chmod +x "$repo/build/bin/rekol"
touch "$repo/build/demo/Grupo5.k09"

failures=0
# Runs the script from the caller's folder with ARGS and compares the
# arguments rekol got with EXPECTED.
check() {
  local expected=$1
  shift
  rm -f "$tmp/started"
  (cd "$tmp/caller" && PATH="$tmp/path:$PATH" HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" \
     XDG_CONFIG_HOME="$tmp/config" REKOL_SETTINGS="$tmp/rekol.ini" ../repo/scripts/run.sh "$@" >/dev/null)
  local got
  got=$(cat "$tmp/started" 2>/dev/null || echo "(rekol not started)")
  if [ "$got" != "$expected" ]; then
    echo "FAIL: run.sh $*: rekol got '$got', expected '$expected'" >&2
    failures=$((failures + 1))
  fi
}

check "$tmp/caller/Grupo3.k09" Grupo3.k09
check "$tmp/caller/sub/Grupo3.k09" ./sub/Grupo3.k09
check "$tmp/caller/Grupo3.k09" sub/../Grupo3.k09
check "/srv/grupos/Grupo3.k09" /srv/grupos/Grupo3.k09
check "$tmp/caller/Falta.k09" Falta.k09
# No FILE and no remembered file: a copy of the demo group, in Rekol among
# the user's documents, where the desktop names them.
check "$tmp/home/Documents/Rekol/Grupo5.k09"
mkdir -p "$tmp/config"
printf 'XDG_DOCUMENTS_DIR="$HOME/Documentos"\n' >"$tmp/config/user-dirs.dirs"
check "$tmp/home/Documentos/Rekol/Grupo5.k09"
for copy in "$tmp/home/Documents/Rekol/Grupo5.k09" "$tmp/home/Documentos/Rekol/Grupo5.k09"; do
  if [ ! -f "$copy" ]; then
    echo "FAIL: run.sh made no demo copy $copy" >&2
    failures=$((failures + 1))
  fi
done
printf '[Last]\nLoadPath=%s\n' "$tmp/caller/Grupo3.k09" >"$tmp/rekol.ini"
# No FILE with a remembered one: rekol gets no argument and opens it itself.
check ""

[ "$failures" -eq 0 ] && echo "run.sh passes the caller's file on: ok"
exit "$((failures > 0))"
