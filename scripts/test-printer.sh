#!/usr/bin/env bash
# A printer for the tests that print through CUPS: starts the scheduler when
# it is not running, adds the queue PDF (cups-pdf, which writes each job into
# ~/PDF of the user who printed) when it is missing, and makes it the default
# when there is none. Those tests skip where no such queue exists; every
# other test passes with and without printers.
set -euo pipefail

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
running() { [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]; }

if ! running; then
  $sudo cupsd
  for _ in $(seq 50); do
    running && break
    sleep 0.2
  done
  running || { echo "test-printer.sh: cupsd did not start" >&2; exit 1; }
fi
if ! lpstat -v PDF >/dev/null 2>&1; then
  $sudo lpadmin -p PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
fi
if lpstat -v PDF | grep -q ": cups-pdf:"; then
  # Through Ghostscript, the default, the file's text is lost to pdftotext
  # (glyphs without their characters); through pdftocairo it is kept.
  $sudo lpadmin -p PDF -o pdftops-renderer-default=pdftocairo
fi
if ! lpstat -d | grep -q "destination:"; then
  $sudo lpadmin -d PDF
fi
