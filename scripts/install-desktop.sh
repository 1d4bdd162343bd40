#!/usr/bin/env bash
# Installs rekol from BUILD_DIR (default build) under PREFIX (default the
# prefix the build was configured with, where the desktop entry looks for the
# program), and registers its desktop entry and the group list file
# type (.k09) for the current user, so that opening a group file from the
# file manager, or with xdg-open, starts rekol on it.
# Usage: scripts/install-desktop.sh [BUILD_DIR [PREFIX]]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
prefix=${2:-$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")}
cmake --install "$build" --prefix "$prefix" >/dev/null

if command -v update-mime-database >/dev/null; then
  update-mime-database "$prefix/share/mime"
fi
if command -v update-desktop-database >/dev/null; then
  update-desktop-database -q "$prefix/share/applications"
fi
if command -v xdg-mime >/dev/null; then
  xdg-mime default rekol.desktop application/x-rekol-group || echo "xdg-mime could not make rekol the default for .k09 files" >&2
fi
