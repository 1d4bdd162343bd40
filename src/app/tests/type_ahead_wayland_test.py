"""Keys typed ahead in the real window land where they were meant to, on
Wayland.

    type_ahead_wayland_test.py REKOL REKOL_CLI MAKE_DEMO_GROUP LSAN_SUPPRESSIONS

Starts a Wayland compositor (sway, headless), runs rekol there on a demo
group and types, without waiting for any window, the three reports of
typing_ahead.py: the keys come through the compositor as typed keys do
(wtype, a virtual keyboard), 5 ms apart, while the entry dialog opens and
closes between them. The saved group must hold the three reports. Exit
status 0 when it does; every process started is stopped.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "testing"))
from x_session import Failure, PATIENCE, check, run_test, wait_for  # noqa: E402
from typing_ahead import check_saved, publishers_to_enter, typed_reports  # noqa: E402
from wayland_session import Compositor  # noqa: E402

KEY_DELAY_MS = "5"


def run(session, work, rekol, rekol_cli, make_demo_group, lsan_suppressions):
    compositor = Compositor(session, work)
    group = os.path.join(compositor.home, "Grupo5.k09")
    subprocess.run([make_demo_group, group], check=True, timeout=PATIENCE)
    compositor.give(group)
    publishers = publishers_to_enter(rekol_cli, group, dict(os.environ, REKOL_SETTINGS=os.path.join(work, "cli.ini")))

    env = dict(compositor.env, QT_QPA_PLATFORM="wayland", LANGUAGE="es",
               REKOL_SETTINGS=os.path.join(compositor.home, "rekol.ini"),
               LSAN_OPTIONS="suppressions=" + compositor.own_copy(lsan_suppressions))
    env.update({name: os.environ[name] for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS") if name in os.environ})
    program = session.start(compositor.as_user([compositor.own_copy(rekol), group]), env=env)
    wait_for(lambda: compositor.focused_pid() == program.pid, "rekol's window with the keyboard")

    # One virtual keyboard for all the keys: its first key can be lost, so it
    # is a Shift, and the compositor takes the keyboard's map during the pause.
    keys = ["-k", "Shift_L", "-s", "300", "-d", KEY_DELAY_MS]
    for kind, what in typed_reports(*publishers):
        keys += [what] if kind == "text" else [arg for name in what for arg in wtype_key(name)]
    compositor.type(keys)
    try:
        status = program.wait(timeout=PATIENCE)
    except subprocess.TimeoutExpired:
        raise Failure("rekol did not end: a dialog was left open by keys that went astray")
    check(status == 0, f"rekol ended with status {status}")
    check_saved(rekol_cli, group, dict(os.environ, REKOL_SETTINGS=os.path.join(work, "cli.ini")), *publishers)
    return 0


def wtype_key(name):
    """wtype's arguments for a key named as xdotool names it."""
    if "+" in name:
        modifier, key = name.split("+")
        return ["-M", modifier, key, "-m", modifier]
    return [name] if len(name) == 1 else ["-k", name]


if __name__ == "__main__":
    sys.exit(run_test(run, *sys.argv[1:]))
