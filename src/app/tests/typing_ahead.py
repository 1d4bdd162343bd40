"""What the typing tests of the real window share, whatever the window
system: the three reports a quick overseer types without waiting for any
window, the publishers they are for, and the check of the saved group.

The reports: a publisher found by the first letters of the surname, Enter,
Space, Enter, the number of studies, Enter; the next publisher's letters
straight after; and a note through Alt+N. They are typed while the entry
dialog opens and closes between them.
"""

import json
import subprocess
import unicodedata

from x_session import PATIENCE, check


def publishers_to_enter(rekol_cli, group, env):
    """Three publishers without a report and without a pioneer's hours box,
    each found by three letters that begin no other surname."""
    publishers = show(rekol_cli, group, env)["publishers"]
    keys = [search_key(p["lastName"]) for p in publishers]
    chosen = []
    for p, key in zip(publishers, keys):
        prefix = key[:3]
        if p["notReported"] and p["status"] == 0 and len(prefix) == 3 and prefix.isalpha() \
                and sum(k.startswith(prefix) for k in keys) == 1:
            chosen.append(dict(p, prefix=prefix))
    check(len(chosen) >= 3, f"the demo group has {len(chosen)} publishers to enter, not 3")
    return chosen[:3]


def typed_reports(first, second, third):
    """The keys of the three reports, each from the surname's first letters
    to the Enter that stores it: ("text", letters) or ("keys", [key names as
    xdotool spells them])."""
    return [
        [("text", first["prefix"]), ("keys", ["Return", "space", "Return", "2", "Return"])],
        [("text", second["prefix"]), ("keys", ["Return", "space", "Return", "1", "Return"])],
        # Enter ends the note, moves on to OK and stores.
        [("text", third["prefix"]), ("keys", ["Return", "alt+n"]), ("text", "de viaje"),
         ("keys", ["Return", "Return", "Return"])],
    ]


# After the reports: Escape leaves, saving.
LEAVING = ("keys", ["Escape"])


def check_saved(rekol_cli, group, env, first, second, third):
    """The saved group holds the three reports as typed."""
    saved = {p["index"]: p for p in show(rekol_cli, group, env)["publishers"]}
    for publisher, participated, studies, note in ((first, True, 2, ""), (second, True, 1, ""),
                                                  (third, False, 0, "de viaje")):
        got = saved[publisher["index"]]
        check((got["participated"], got["studies"], got["note"]) == (participated, studies, note),
              f"{publisher['listName']}: participated {got['participated']}, studies {got['studies']}, "
              f"note {got['note']!r}; typed {participated}, {studies}, {note!r}")
    print("stored: " + "; ".join(p["listName"] for p in (first, second, third)))


def show(rekol_cli, group, env):
    done = subprocess.run([rekol_cli, "show", group], env=env, capture_output=True, text=True, timeout=PATIENCE)
    check(done.returncode == 0, f"rekol-cli show: {done.stderr}")
    return json.loads(done.stdout)


def search_key(text):
    """The surname as type-to-find compares it: no accents, no case."""
    decomposed = unicodedata.normalize("NFKD", text)
    return "".join(c for c in decomposed if not unicodedata.combining(c)).casefold()
