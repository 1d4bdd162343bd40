"""Keys typed ahead in the real window land where they were meant to, on X11.

    type_ahead_test.py REKOL REKOL_CLI MAKE_DEMO_GROUP

Starts an X server (Xvfb) with a window manager (openbox), runs rekol on a
demo group and types, as a quick overseer does and without waiting for any
window, the three reports of typing_ahead.py. The keys come through the X
server as typed keys do (xdotool), 5 ms apart, while the entry dialog opens
and closes between them. The saved group must hold the three reports. Exit
status 0 when it does; every process started is stopped.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "testing"))
from x_session import Failure, PATIENCE, check, run_test, start_window_manager, start_x_server  # noqa: E402
from typing_ahead import LEAVING, check_saved, publishers_to_enter, typed_reports  # noqa: E402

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

    publishers = publishers_to_enter(rekol_cli, group, env)

    # The test's own server, never the desktop's.
    os.environ["DISPLAY"] = env["DISPLAY"] = start_x_server(session)
    start_window_manager(session)
    program = session.start([rekol, group], env=env)
    # The pointer rests on the window, as after a click: for a moment after a
    # dialog closes openbox leaves the keyboard with the window under the
    # pointer, and keys typed then would reach no program at all.
    xdotool(env, "search", "--sync", "--onlyvisible", "--pid", str(program.pid), ".", "windowactivate", "--sync",
            "mousemove", "--window", "%1", "--sync", "40", "40")

    # Not a pause between the keys of the three reports.
    for kind, what in [step for report in typed_reports(*publishers) for step in report] + [LEAVING]:
        if kind == "text":
            xdotool(env, "type", "--delay", KEY_DELAY_MS, what)
        else:
            xdotool(env, "key", "--delay", KEY_DELAY_MS, *what)
    try:
        status = program.wait(timeout=PATIENCE)
    except subprocess.TimeoutExpired:
        raise Failure("rekol did not end: a dialog was left open by keys that went astray")
    check(status == 0, f"rekol ended with status {status}")
    check_saved(rekol_cli, group, env, *publishers)
    return 0


def xdotool(env, *args):
    try:
        subprocess.run(["xdotool", *args], env=env, check=True, timeout=PATIENCE, stdout=subprocess.DEVNULL)
    except (subprocess.CalledProcessError, subprocess.TimeoutExpired) as failed:
        raise Failure(f"xdotool {' '.join(args)}: {failed}")


if __name__ == "__main__":
    sys.exit(run_test(run, *sys.argv[1:]))
