#!/usr/bin/env python3
"""Checks that every #include under src/ points down the layers.

    check_layers.py SRC_DIR [--qt-widgets DIR]   reports every include that
                                                  breaks a rule; exit 1 if any
    check_layers.py --self-test [--qt-widgets DIR]
                                                  shows that each rule catches
                                                  what it is meant to catch

The rules, for a file in folder F (the first component of its path):
  - it includes from F itself or from a folder of a lower layer;
  - outside a widgets/ folder (and app/, the desktop program) it includes no
    widgets/ header and no Qt Widgets header (tests may: some need a
    QApplication);
  - only tests include from testing/.
docs/architecture.md explains the layers.
"""

import os
import re
import sys
import tempfile

# Lower numbers are lower layers. Folders of one layer do not include each
# other.
LAYERS = {
    "res": 0,
    "fs": 0.5,
    "data": 1,
    "settings": 2,
    "entry": 3,
    "form": 3,
    "mail": 3,
    "services": 4,
    "testing": 4.5,
    "main": 5,
    "app": 6,
    "cli": 6,
    "tools": 6,
}

# Folders that are the desktop program as a whole, widgets throughout.
WIDGET_FOLDERS = {"app"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SOURCE_SUFFIXES = (".h", ".cpp")


def qt_widget_headers(folder):
    if not folder or not os.path.isdir(folder):
        return set()
    return {name for name in os.listdir(folder) if name.startswith("Q")} | {"QtWidgets"}


def violations(src, widget_headers):
    found = []
    for top, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(top, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            parts = rel.split("/")
            folder = parts[0]
            if folder not in LAYERS:
                found.append(f"{rel}: folder '{folder}' has no layer in scripts/check_layers.py")
                continue
            is_test = "tests" in parts[1:-1] or folder == "testing"
            in_widgets = "widgets" in parts[1:-1] or folder in WIDGET_FOLDERS
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for kind, target in INCLUDE.findall(text):
                line = f'#include {kind}{target}{">" if kind == "<" else chr(34)}'
                if kind == "<":
                    header = target.split("/")[-1]
                    if header in widget_headers and not in_widgets and not is_test:
                        found.append(f"{rel}: {line}: Qt Widgets outside a widgets/ folder")
                    continue
                target_parts = target.split("/")
                other = target_parts[0]
                if len(target_parts) == 1 or other not in LAYERS:
                    continue  # a header beside the file
                if other == "testing" and folder != "testing":
                    if not is_test:
                        found.append(f"{rel}: {line}: only tests use testing/")
                    continue
                if other != folder and LAYERS[other] >= LAYERS[folder]:
                    found.append(f"{rel}: {line}: '{other}' is not below '{folder}'")
                if "widgets" in target_parts[1:-1] and not in_widgets and not is_test:
                    found.append(f"{rel}: {line}: widgets included outside a widgets/ folder")
    return found


def self_test(widget_headers):
    """Each broken rule in a small tree is reported; the sound files are not."""
    cases = {
        "data/reversed.cpp": ('#include "main/reports_model.h"\n', True),
        "fs/reversed.cpp": ('#include "data/group_data.h"\n', True),
        "entry/sibling.cpp": ('#include "form/collection_form.h"\n', True),
        "mail/uses_widgets.cpp": ('#include "res/widgets/template_dialog.h"\n', True),
        "form/qt_widgets.cpp": ("#include <QDialog>\n", bool(widget_headers)),
        "services/helper.cpp": ('#include "testing/recording_sink.h"\n', True),
        "main/sound.cpp": ('#include "services/dialing.h"\n#include "data/layout.h"\n', False),
        "data/sound.cpp": ('#include "fs/safe_write.h"\n#include "res/failure.h"\n', False),
        "main/widgets/sound.cpp": ('#include "entry/widgets/entry_dlg.h"\n#include <QDialog>\n', False),
        "data/tests/sound_test.cpp": ('#include "testing/fake_transport.h"\n', False),
        "app/sound.cpp": ('#include "main/widgets/reports_dlg.h"\n#include <QApplication>\n', False),
    }
    with tempfile.TemporaryDirectory() as root:
        for rel, (text, _) in cases.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        reported = violations(root, widget_headers)
    failed = False
    for rel, (_, broken) in cases.items():
        hit = any(v.startswith(rel + ":") for v in reported)
        if hit != broken:
            print(f"self-test: {rel} {'was not reported' if broken else 'was reported'}: {reported}")
            failed = True
    return 1 if failed else 0


def main(argv):
    qt = None
    if "--qt-widgets" in argv:
        k = argv.index("--qt-widgets")
        qt = argv[k + 1]
        del argv[k : k + 2]
    widget_headers = qt_widget_headers(qt)
    if argv == ["--self-test"]:
        return self_test(widget_headers)
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    found = violations(argv[0], widget_headers)
    for v in found:
        print(v)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
