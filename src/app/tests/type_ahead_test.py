"""Keys typed ahead in the real window land where they were meant to.

    type_ahead_test.py REKOL REKOL_CLI MAKE_DEMO_GROUP

Starts an X server (Xvfb) with a window manager (openbox), runs rekol on a
demo group and types, as a quick overseer does and without waiting for any
window, three reports: a publisher found by the first letters of the
surname, Enter, Space, Enter, the number of studies, Enter; the next
publisher's letters straight after; and a note through Alt+N. The keys come
through the X server as typed keys do (xdotool), 5 ms apart, while the
entry dialog opens and closes between them. The saved group must hold the
three reports. Exit status 0 when it does; every process started is stopped.
"""

import json
import os
import subprocess
import sys
import unicodedata

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "testing"))
from x_session import Failure, PATIENCE, check, run_test, start_window_manager, start_x_server  # noqa: E402

# Faster than any typist, so that keys fall into every moment a window opens
# or closes, wherever the window manager takes its time.
KEY_DELAY_MS = "5"


def run(session, work, rekol, rekol_cli, make_demo_group):
    group = os.path.join(work, "Grupo5.k09")
    subprocess.run([make_demo_group, group], check=True, timeout=PATIENCE)
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", REKOL_SETTINGS=os.path.join(work, "rekol.ini"),
               XDG_DATA_HOME=os.path.join(work, "data"), XDG_RUNTIME_DIR=runtime, LANGUAGE="es")

    first, second, third = publishers_to_enter(rekol_cli, group, env)

    # The test's own server, never the desktop's.
    os.environ["DISPLAY"] = env["DISPLAY"] = start_x_server(session)
    start_window_manager(session)
    program = session.start([rekol, group], env=env)
    xdotool(env, "search", "--sync", "--onlyvisible", "--pid", str(program.pid), ".", "windowactivate", "--sync")

    # Not a pause between the keys of the three reports.
    xdotool(env, "type", "--delay", KEY_DELAY_MS, first["prefix"])
    xdotool(env, "key", "--delay", KEY_DELAY_MS, "Return", "space", "Return", "2", "Return")
    xdotool(env, "type", "--delay", KEY_DELAY_MS, second["prefix"])
    xdotool(env, "key", "--delay", KEY_DELAY_MS, "Return", "space", "Return", "1", "Return")
    xdotool(env, "type", "--delay", KEY_DELAY_MS, third["prefix"])
    xdotool(env, "key", "--delay", KEY_DELAY_MS, "Return", "alt+n")
    xdotool(env, "type", "--delay", KEY_DELAY_MS, "de viaje")
    # Enter ends the note, moves on to OK and stores; Escape leaves, saving.
    xdotool(env, "key", "--delay", KEY_DELAY_MS, "Return", "Return", "Return", "Escape")
    try:
        status = program.wait(timeout=PATIENCE)
    except subprocess.TimeoutExpired:
        raise Failure("rekol did not end: a dialog was left open by keys that went astray")
    check(status == 0, f"rekol ended with status {status}")

    saved = {p["index"]: p for p in show(rekol_cli, group, env)["publishers"]}
    for publisher, participated, studies, note in ((first, True, 2, ""), (second, True, 1, ""),
                                                  (third, False, 0, "de viaje")):
        got = saved[publisher["index"]]
        check((got["participated"], got["studies"], got["note"]) == (participated, studies, note),
              f"{publisher['listName']}: participated {got['participated']}, studies {got['studies']}, "
              f"note {got['note']!r}; typed {participated}, {studies}, {note!r}")
    print("stored: " + "; ".join(p["listName"] for p in (first, second, third)))
    return 0


def show(rekol_cli, group, env):
    done = subprocess.run([rekol_cli, "show", group], env=env, capture_output=True, text=True, timeout=PATIENCE)
    check(done.returncode == 0, f"rekol-cli show: {done.stderr}")
    return json.loads(done.stdout)


def search_key(text):
    """The surname as type-to-find compares it: no accents, no case."""
    decomposed = unicodedata.normalize("NFKD", text)
    return "".join(c for c in decomposed if not unicodedata.combining(c)).casefold()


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


def xdotool(env, *args):
    try:
        subprocess.run(["xdotool", *args], env=env, check=True, timeout=PATIENCE, stdout=subprocess.DEVNULL)
    except (subprocess.CalledProcessError, subprocess.TimeoutExpired) as failed:
        raise Failure(f"xdotool {' '.join(args)}: {failed}")


if __name__ == "__main__":
    sys.exit(run_test(run, *sys.argv[1:]))
