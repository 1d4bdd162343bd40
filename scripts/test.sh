#!/usr/bin/env bash
# Builds Rekol with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# makes sure a CUPS printer is there (scripts/test-printer.sh), then runs
# every test, the bounded fuzzing runs included; then builds the
# Debian package, checks it, installs it, tries it and removes it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
export CC=clang CXX=clang++
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Debug -DREKOL_SANITIZE=ON -DREKOL_FUZZ=ON -DREKOL_BENCH=ON \
    -DREKOL_WERROR=ON >/dev/null
cmake --build build-tests -j"$(nproc)"

scripts/test-printer.sh

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-tests && ctest --output-on-failure -j"$(nproc)")

scripts/package.sh
scripts/check-package.sh build-package/rekol_*_amd64.deb
