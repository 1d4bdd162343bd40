"""Keys typed ahead in the real window land where they were meant to, on
Wayland.

    type_ahead_wayland_test.py REKOL REKOL_CLI MAKE_DEMO_GROUP LSAN_SUPPRESSIONS

Starts a Wayland compositor (sway, headless), runs rekol there on a demo
group and types the three reports of typing_ahead.py through the compositor
as typed keys come (wtype, a virtual keyboard), 5 ms apart: each report
without waiting for any window, while the entry dialog opens, and the next
once the dialog has closed. The saved group must hold the three reports.
Exit status 0 when it does; every process started is stopped.

Why the wait after each report: the compositor sends keys to a closing
dialog until it learns that the dialog's window is gone, a moment after
rekol has read every key typed while the report was stored; Qt's Wayland
back end drops a key that comes in that moment, below anything rekol can
see. A typist's key seldom falls there, one every 5 ms often does.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "testing"))
from x_session import Failure, PATIENCE, check, run_test, wait_for  # noqa: E402
from typing_ahead import LEAVING, check_saved, publishers_to_enter, show, typed_reports  # noqa: E402
from wayland_session import Compositor  # noqa: E402

KEY_DELAY_MS = "5"


def run(session, work, rekol, rekol_cli, make_demo_group, lsan_suppressions):
    compositor = Compositor(session, work)
    group = os.path.join(compositor.home, "Grupo5.k09")
    subprocess.run([make_demo_group, group], check=True, timeout=PATIENCE)
    compositor.give(group)
    cli_env = dict(os.environ, REKOL_SETTINGS=os.path.join(work, "cli.ini"))
    publishers = publishers_to_enter(rekol_cli, group, cli_env)

    def stored(publisher):
        listed = {p["index"]: p for p in show(rekol_cli, group, cli_env)["publishers"]}
        return not listed[publisher["index"]]["notReported"]

    env = dict(compositor.env, QT_QPA_PLATFORM="wayland", LANGUAGE="es",
               REKOL_SETTINGS=os.path.join(compositor.home, "rekol.ini"),
               LSAN_OPTIONS="suppressions=" + compositor.own_copy(lsan_suppressions))
    env.update({name: os.environ[name] for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS") if name in os.environ})
    program = session.start(compositor.as_user([compositor.own_copy(rekol), group]), env=env)

    def rekol_focused():
        focused = compositor.focused()
        return focused if focused and focused[0] == program.pid else None
    window = wait_for(rekol_focused, "rekol's window with the keyboard")

    for publisher, steps in zip(publishers + [None], typed_reports(*publishers) + [[LEAVING]]):
        # Each call is a new virtual keyboard: its first key can be lost, so
        # it is a Shift, and the compositor takes the keyboard's map during
        # the pause.
        keys = ["-k", "Shift_L", "-s", "300", "-d", KEY_DELAY_MS]
        for kind, what in steps:
            keys += [what] if kind == "text" else [arg for name in what for arg in wtype_key(name)]
        compositor.type(keys)
        if publisher:
            wait_for(lambda: stored(publisher) and compositor.focused() == window,
                     f"{publisher['listName']}'s report stored and the main window with the keyboard again")
    try:
        status = program.wait(timeout=PATIENCE)
    except subprocess.TimeoutExpired:
        raise Failure("rekol did not end: a dialog was left open by keys that went astray")
    check(status == 0, f"rekol ended with status {status}")
    check_saved(rekol_cli, group, cli_env, *publishers)
    return 0


def wtype_key(name):
    """wtype's arguments for a key named as xdotool names it."""
    if "+" in name:
        modifier, key = name.split("+")
        return ["-M", modifier, key, "-m", modifier]
    return [name] if len(name) == 1 else ["-k", name]


if __name__ == "__main__":
    sys.exit(run_test(run, *sys.argv[1:]))
