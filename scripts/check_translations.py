#!/usr/bin/env python3
"""Checks that every translation of the program is complete.

lupdate reads the sources into a copy of each .ts file, as the
update_translations target would, so a text added to the sources without its
translation shows; lrelease must then report no unfinished and no
untranslated text. Each translation also keeps what the code relies on: the
placeholders %1 and %2, a marked letter (&) where its text has one, and the
line breaks and blanks at either end (texts are joined to others).

Usage: check_translations.py --lupdate LUPDATE --lrelease LRELEASE
           --lupdate-options "OPTIONS" --ts FILE.ts... --sources FILE.cpp...
       check_translations.py --lupdate LUPDATE --lrelease LRELEASE --self-test
"""
import argparse
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

PLACEHOLDER = re.compile(r"%\d")


def marked(text):
    """Whether the text marks a letter with '&' ('&&' is a plain '&')."""
    return re.search(r"&[^&]", text.replace("&&", "")) is not None


def ends(text):
    """The line breaks and blanks at the start and at the end of the text."""
    return re.match(r"\s*", text).group(0), re.search(r"\s*$", text).group(0)


def message_problems(context, source, translation):
    where = f"{context}: {source!r}"
    if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete"):
        return [f"{where} has no finished translation"]
    text = translation.text or ""
    if not text:
        return [f"{where} has an empty translation"]
    problems = []
    if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text)):
        problems.append(f"{where}: the translation {text!r} does not keep the placeholders")
    if marked(source) != marked(text):
        problems.append(f"{where}: the translation {text!r} does not keep a marked letter (&)")
    if ends(source) != ends(text):
        problems.append(f"{where}: the translation {text!r} does not keep the blanks at its ends")
    return problems


def check(lupdate, lrelease, lupdate_options, ts_files, sources):
    """The problems of the translations, an empty list when there are none."""
    problems = []
    with tempfile.TemporaryDirectory() as work:
        for ts in map(Path, ts_files):
            copy = Path(work) / ts.name
            shutil.copyfile(ts, copy)
            subprocess.run([lupdate, *lupdate_options, *sources, "-ts", str(copy)], check=True,
                           stdout=subprocess.DEVNULL)
            released = subprocess.run([lrelease, str(copy), "-qm", str(copy.with_suffix(".qm"))], check=True,
                                      capture_output=True, text=True).stdout
            unfinished = re.search(r"(\d+) unfinished", released)
            untranslated = re.search(r"Ignored (\d+) untranslated", released)
            if not unfinished or int(unfinished.group(1)) or (untranslated and int(untranslated.group(1))):
                problems.append(f"{ts.name}: lrelease reports {released.strip()!r}")
            for context in ET.parse(copy).getroot().iter("context"):
                name = context.findtext("name")
                for message in context.iter("message"):
                    for problem in message_problems(name, message.findtext("source"), message.find("translation")):
                        problems.append(f"{ts.name}: {problem}")
    return problems


SELF_TEST_SOURCE = """
const char* const texts[] = {
    QT_TRANSLATE_NOOP("T", "Hola %1"),
    QT_TRANSLATE_NOOP("T", "&Abrir"),
    QT_TRANSLATE_NOOP("T", "\\n\\nFin "),
    QT_TRANSLATE_NOOP("T", "Nuevo"),
    QT_TRANSLATE_NOOP("T", "Bien"),
};
"""

SELF_TEST_TS = """<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="es">
<context>
    <name>T</name>
    <message><source>Hola %1</source><translation>Hello</translation></message>
    <message><source>&amp;Abrir</source><translation>Open</translation></message>
    <message><source>

Fin </source><translation>End</translation></message>
    <message><source>Bien</source><translation>Good</translation></message>
</context>
</TS>
"""


def self_test(lupdate, lrelease):
    """The check finds each kind of fault it is meant to find, and passes a
    complete translation."""
    with tempfile.TemporaryDirectory() as work:
        source = Path(work) / "texts.cpp"
        source.write_text(SELF_TEST_SOURCE)
        ts = Path(work) / "texts_en.ts"
        ts.write_text(SELF_TEST_TS)
        found = "\n".join(check(lupdate, lrelease, ["-no-obsolete"], [ts], [source]))
        expected = ["lrelease reports", "'Nuevo' has no finished translation", "'Hola %1': the translation 'Hello'",
                    "'&Abrir': the translation 'Open'", "'\\n\\nFin ': the translation 'End'"]
        missed = [e for e in expected if e not in found]
        if missed or "'Bien'" in found:
            print(f"self-test failed: missed {missed} in:\n{found}", file=sys.stderr)
            return 1
        good = Path(work) / "good_en.ts"
        good.write_text(SELF_TEST_TS.replace("<translation>Hello</translation>", "<translation>Hello %1</translation>")
                        .replace("<translation>Open</translation>", "<translation>&amp;Open</translation>")
                        .replace("<translation>End</translation>", "<translation>\n\nEnd </translation>")
                        .replace("</context>", "<message><source>Nuevo</source><translation>New</translation>"
                                               "</message></context>"))
        if problems := check(lupdate, lrelease, ["-no-obsolete"], [good], [source]):
            print("self-test failed: a complete translation has problems:\n" + "\n".join(problems), file=sys.stderr)
            return 1
    print("self-test passed")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--lrelease", required=True)
    parser.add_argument("--lupdate-options", default="")
    parser.add_argument("--ts", nargs="+")
    parser.add_argument("--sources", nargs="+")
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test(args.lupdate, args.lrelease)
    if not args.ts or not args.sources:
        parser.error("--ts and --sources are needed")
    problems = check(args.lupdate, args.lrelease, shlex.split(args.lupdate_options), args.ts, args.sources)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print("Translate every text (linguist FILE.ts), see README, \"Languages\".", file=sys.stderr)
        return 1
    print(f"{len(args.ts)} translation(s) complete")
    return 0


if __name__ == "__main__":
    sys.exit(main())
