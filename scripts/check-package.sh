#!/usr/bin/env bash
# Checks the Debian package with the tools distributions use, installs it on
# this machine, tries the installed programs and removes the package again,
# making sure nothing of it stays behind.
# Usage: scripts/check-package.sh build-package/rekol_<version>_amd64.deb
set -euo pipefail

deb=$(realpath "$1")
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
version=$(dpkg-deb -f "$deb" Version)
mime_type=application/x-rekol-group

work=$(mktemp -d)
installed=""
smtp=""
cleanup() {
  # A check that failed half-way leaves no package, and no mail server,
  # behind either.
  [ -z "$smtp" ] || kill "$smtp" 2>/dev/null || true
  [ -z "$installed" ] || $sudo apt-get remove -y -qq rekol >/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "check-package: $*" >&2; exit 1; }
ok() { echo "ok: $*"; }

# The files as shipped.
lintian --fail-on error,warning "$deb"
ok "lintian"
dpkg-deb -x "$deb" "$work/package"
desktop-file-validate "$work/package/usr/share/applications/rekol.desktop"
ok "desktop-file-validate"
appstreamcli validate --no-net "$work/package/usr/share/metainfo/"*.metainfo.xml
grep -q "<release version=\"$version\" date=\"" "$work/package/usr/share/metainfo/"*.metainfo.xml ||
  fail "the AppStream data has no release $version"

# Installed, as a user installs it. Another apt run may hold the lock a while.
apt=($sudo env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=300)
installed=yes
"${apt[@]}" install --reinstall "$deb" >/dev/null
mapfile -t files < <(dpkg -L rekol)
ok "installed ${#files[@]} paths"

# Tried with its own settings file and an empty user data folder, so that
# only what the package installed for the system answers.
export REKOL_SETTINGS="$work/rekol.ini" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_DATA_DIRS=/usr/share XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$work/runtime"
cd "$work"

[ "$(rekol-cli --version)" = "rekol-cli $version" ] || fail "rekol-cli --version says '$(rekol-cli --version)', not 'rekol-cli $version'"
ok "rekol-cli --version"

cp /usr/share/rekol/demo/Grupo5.k09 group.k09
rekol-cli show group.k09 >show.json
last_name=$(python3 -c 'import json, sys
group = json.load(open(sys.argv[1]))
assert group["publisherCount"] == len(group["publishers"]) > 1, "no publishers"
print(group["publishers"][0]["lastName"])' show.json)
ok "rekol-cli show"
rekol-cli form group.k09 -o group.pdf
pdftotext group.pdf - | grep -qF "$last_name" || fail "the form has no $last_name"
ok "rekol-cli form"

# Loading the group shows no message box (which would wait here for ever).
# The libraries of mail are not loaded to start.
QT_QPA_PLATFORM=offscreen REKOL_QUIT_WHEN_SHOWN=1 LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld-start" \
  timeout 60 rekol "$work/group.k09" || fail "rekol did not open the group and quit"
started=$(cat "$work"/ld-start.* | grep 'generating link map' || true)
grep -q 'file=libQt6Widgets' <<<"$started" || fail "no report of the dynamic loader on rekol"
! grep -E 'rekol_mail_plugin|libcurl|libqt6keychain' <<<"$started" || fail "rekol loads the libraries of mail to start"
ok "rekol opens a group, without the libraries of mail"

# A mail sent through the installed package: rekol-cli loads the mail
# plugin from where the package put it, and the message reaches a server
# on this computer (aiosmtpd, which prints what it receives).
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
PYTHONUNBUFFERED=1 /usr/bin/python3 -m aiosmtpd -n -l "127.0.0.1:$port" >smtp.log 2>&1 &
smtp=$!
for _ in $(seq 100); do
  /usr/bin/python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" 2>/dev/null && break
  sleep 0.1
done
printf '[Mail]\nServer=smtp://127.0.0.1:%s\nFrom=rek@example.org\n' "$port" >"$REKOL_SETTINGS"
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld-send" rekol-cli send group.k09 --yes >send.out 2>send.err ||
  fail "rekol-cli send --yes: $(cat send.err)"
grep -h 'generating link map' "$work"/ld-send.* | grep -q "file=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/rekol/librekol_mail_plugin.so " ||
  fail "rekol-cli did not load the installed mail plugin"
for _ in $(seq 50); do grep -q 'END MESSAGE' smtp.log && break; sleep 0.1; done
grep -q '^Subject: ' smtp.log && grep -q 'Content-Disposition: attachment' smtp.log ||
  fail "no message with the results file reached the server: $(cat smtp.log)"
kill "$smtp"
wait "$smtp" 2>/dev/null || true
smtp=""
rm -f "$REKOL_SETTINGS"
ok "rekol-cli send --yes mails through the installed mail plugin"

# As someone whose system speaks English starts them: the translation is
# installed where the programs look for it, Spanish stays the default.
mkdir folder.k09
english=(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8)
said=$("${english[@]}" rekol-cli show folder.k09 2>&1 >/dev/null || true)
[ "$said" = "folder.k09 is a folder, not a regular file. It was not opened." ] ||
  fail "rekol-cli in English says '$said'"
said=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 rekol-cli show folder.k09 2>&1 >/dev/null || true)
[ "$said" = "folder.k09 es una carpeta, no un archivo normal. No se abrió." ] ||
  fail "rekol-cli in a language without a translation says '$said'"
"${english[@]}" QT_QPA_PLATFORM=offscreen REKOL_QUIT_WHEN_SHOWN=1 timeout 60 rekol "$work/group.k09" ||
  fail "rekol in English did not open the group and quit"
ok "rekol-cli and rekol in English, rekol-cli in Spanish otherwise"

[ "$(xdg-mime query filetype group.k09)" = "$mime_type" ] ||
  fail "xdg-mime says $(xdg-mime query filetype group.k09) for a .k09 file"
[ "$(xdg-mime query default "$mime_type")" = rekol.desktop ] ||
  fail "xdg-mime opens .k09 files with '$(xdg-mime query default "$mime_type")'"
ok "xdg-mime: .k09 is $mime_type, opened by rekol.desktop"

[ "$(man -w rekol-cli)" = /usr/share/man/man1/rekol-cli.1.gz ] || fail "man -w rekol-cli: $(man -w rekol-cli)"
[ "$(man -w rekol)" = /usr/share/man/man1/rekol.1.gz ] || fail "man -w rekol: $(man -w rekol)"
ok "man -w rekol rekol-cli"

# Removed: dpkg knows nothing of it, its files are gone and the desktop's
# databases forget it.
"${apt[@]}" remove rekol >/dev/null
installed=""
[ -z "$(dpkg -L rekol 2>/dev/null)" ] || fail "dpkg -L rekol still lists files"
for path in "${files[@]}"; do
  [ -d "$path" ] || [ ! -e "$path" ] || fail "$path is left behind"
done
[ "$(xdg-mime query filetype group.k09)" != "$mime_type" ] || fail "the MIME database still knows .k09"
grep -q rekol.desktop /usr/share/applications/mimeinfo.cache 2>/dev/null && fail "the desktop database still has rekol"
ok "removed, nothing left behind"
echo "package $version: every check passed"
