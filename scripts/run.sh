#!/usr/bin/env bash
# Builds Rekol, installs it for the current user (~/.local, with its desktop
# entry and the .k09 file type) and runs it on FILE; with no FILE it reopens
# the file of the last session, or a copy of the demo group the first time
# (in Rekol among the user's documents).
# Usage: scripts/run.sh [FILE]
set -euo pipefail
# FILE is named from the caller's folder; from here on the script works in the
# repository's.
if [ -n "${1:-}" ]; then
  set -- "$(realpath -ms -- "$1")" "${@:2}"
fi
cd "$(dirname "$0")/.."

scripts/deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREKOL_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$HOME/.local" >/dev/null
cmake --build build -j"$(nproc)"
scripts/install-desktop.sh build

# The user's documents folder, as the desktop names it (user-dirs.dirs).
documents_folder() {
  local XDG_DOCUMENTS_DIR=
  local dirs=${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs
  # shellcheck source=/dev/null
  [ -r "$dirs" ] && . "$dirs"
  echo "${XDG_DOCUMENTS_DIR:-$HOME/Documents}"
}

if [ $# -eq 0 ]; then
  settings=${REKOL_SETTINGS:-${XDG_CONFIG_HOME:-$HOME/.config}/rekol/rekol.ini}
  if ! grep -qiE '^[[:space:]]*LoadPath[[:space:]]*=.*\.k09[[:space:]]*$' "$settings" 2>/dev/null; then
    # The copy is the user's own: reports entered into it are saved there. It
    # goes where the program puts its demo, Rekol among the user's documents,
    # so that the results file and the exports written beside it are found.
    demo=$(documents_folder)/Rekol/Grupo5.k09
    [ -e "$demo" ] || install -D -m 644 build/demo/Grupo5.k09 "$demo"
    set -- "$demo"
  fi
fi
exec build/bin/rekol "$@"
