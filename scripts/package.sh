#!/usr/bin/env bash
# Builds the Debian package of Rekol from a Release build in build-package/
# and prints its path: build-package/rekol_<version>_amd64.deb.
# Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh package
# Debian's default compiler with Debian's flags, hardening included, as
# Debian's tools build a package (the binaries are stripped: no -g).
unset CC CXX
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --export=sh)"
export CXXFLAGS="$CPPFLAGS $CXXFLAGS"
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DREKOL_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build-package -j"$(nproc)"
rm -f build-package/rekol_*.deb
(cd build-package && cpack -G DEB >/dev/null)
ls build-package/rekol_*.deb
