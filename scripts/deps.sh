#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Rekol need,
# when they are missing. Usage: scripts/deps.sh [run|package|test]
set -euo pipefail

packages=(cmake g++ make qt6-base-dev qt6-base-dev-tools libgl-dev libcurl4-openssl-dev
          qtkeychain-qt6-dev fonts-liberation2 fonts-dejavu-core)
# Keys typed ahead are held where Qt takes the window system's events: its
# private window-system interface.
packages+=(qt6-base-private-dev)
# The translations: lupdate and lrelease with their CMake functions, and
# Qt's own texts (file and print dialogs, buttons) in the program's language.
packages+=(qt6-l10n-tools qt6-tools-dev qt6-translations-l10n)
# Registering the desktop entry and the .k09 file type for the user;
# without File::MimeInfo's mimetype, xdg-mime asks `file`, which knows no .k09.
packages+=(shared-mime-info desktop-file-utils xdg-utils libfile-mimeinfo-perl)
mode=${1:-run}
if [ "$mode" = package ] || [ "$mode" = test ]; then
  # Building the Debian package: flags, library dependencies, manual pages.
  packages+=(dpkg-dev file gzip)
fi
if [ "$mode" = test ]; then
  # Checking the package as distributions do, and trying it installed.
  packages+=(lintian appstream man-db)
  packages+=(clang libclang-rt-14-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
             python3-aiosmtpd openssl xvfb xauth poppler-utils)
  packages+=(hyperfine) # the start-up benchmark
  # rekol on the accessibility bus: an X server with a window manager, the
  # AT-SPI bus and registry, a D-Bus session, pyatspi to read the tree.
  packages+=(at-spi2-core python3-pyatspi dbus-x11 openbox)
  # Keys typed through the X server into the real window.
  packages+=(xdotool)
  # The system calls of a save (the folder synced after the rename).
  packages+=(strace)
  # A printer queue that writes PDF files, for printing through CUPS.
  packages+=(cups printer-driver-cups-pdf)
  # The same through a Wayland compositor: sway headless, wtype, Qt's Wayland
  # back end (grim takes a screenshot there).
  packages+=(sway wtype qt6-wayland grim)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
