"""Nothing typed is lost when rekol must end and cannot save: the real window.

    recovery_window_test.py REKOL REKOL_CLI MAKE_DEMO_GROUP

Starts an X server (Xvfb) with a window manager (openbox) and a user data
folder of its own (XDG_DATA_HOME), and through the X server's keys (xdotool):

1. Stores a report into a demo group on a "USB stick" (a folder), takes the
   stick away, stores another (which cannot be saved) and ends rekol with
   SIGTERM: rekol must exit with a failure, name the recovery copy on
   stderr, and the copy must hold both reports.
2. Puts the stick back, its file holding the first report, and starts rekol
   with no file (it remembers the stick's): the recovery copy is offered, and
   Enter ("Abrir la copia") takes it, so the file holds the second report too
   and the copy is gone.
3. Types a report into the entry dialog without storing it and ends rekol
   with SIGTERM; the next start asks to go on with it, Enter opens the entry
   with what was typed and Enter stores it.

Exit status 0 when all of it holds; every process started is stopped.
"""

import glob
import json
import os
import shutil
import signal
import subprocess
import sys
import time
import unicodedata

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "testing"))
from x_session import Failure, PATIENCE, check, run_test, start_window_manager, start_x_server, wait_for  # noqa: E402

KEY_DELAY_MS = "25"


def run(session, work, rekol, rekol_cli, make_demo_group):
    stick = os.path.join(work, "usb")
    os.mkdir(stick)
    group = os.path.join(stick, "Grupo5.k09")
    subprocess.run([make_demo_group, group], check=True, timeout=PATIENCE)
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    data = os.path.join(work, "data")
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", REKOL_SETTINGS=os.path.join(work, "rekol.ini"),
               XDG_RUNTIME_DIR=runtime, XDG_DATA_HOME=data, LANGUAGE="es")
    first, second, third = publishers_to_enter(rekol_cli, group, env)
    os.environ["DISPLAY"] = env["DISPLAY"] = start_x_server(session)
    start_window_manager(session)

    # 1. A report stored, the stick taken away, another report, SIGTERM.
    program = start(session, rekol, [group], env)
    enter_report(env, program, first, "2")
    wait_for(lambda: reported(rekol_cli, group, env, first) == (True, 2), "the report in the group file")
    with open(group, "rb") as file:
        saved = file.read()
    shutil.rmtree(stick)
    enter_report(env, program, second, "1")
    window(env, program, "rekol")  # "Incapaz crear el archivo nuevo…"
    status, errors = end(program, signal.SIGTERM)
    check(status != 0, "rekol exited with 0 although the group was not saved")
    copies = glob.glob(os.path.join(data, "rekol", "Grupo5-*", "recovery", "*.k09"))
    check(len(copies) == 1, f"recovery copies: {copies}")
    copy = copies[0]
    check(f"copia de recuperación {copy}," in errors, f"stderr does not name the copy {copy}: {errors!r}")
    check((reported(rekol_cli, copy, env, first), reported(rekol_cli, copy, env, second)) == ((True, 2), (True, 1)),
          "the copy does not hold the reports")

    # 2. The stick back, as it was when it was taken away.
    os.mkdir(stick)
    with open(group, "wb") as file:
        file.write(saved)
    program = start(session, rekol, [], env)
    answer(env, program, "rekol", "Return")  # "Abrir la copia"
    main_window(env, program)
    xdotool(env, "key", "Escape")
    status, errors = end(program)
    check(status == 0, f"rekol ended with status {status}: {errors}")
    check(reported(rekol_cli, group, env, second) == (True, 1), "the recovered report is not in the group file")
    check(not os.path.exists(copy), "the recovery copy was not removed once saved")

    # 3. A report typed and not stored, SIGTERM; the next start goes on with it.
    program = start(session, rekol, [group], env)
    find(env, program, third)
    xdotool(env, "key", "--delay", KEY_DELAY_MS, "Return")
    window(env, program, third["displayName"])
    xdotool(env, "key", "--delay", KEY_DELAY_MS, "space", "Return", "3")
    drafts = os.path.join(data, "rekol", "Grupo5-*", "recovery", "draft.ini")
    time.sleep(2)  # the keys reach the dialog
    status, errors = end(program, signal.SIGTERM)
    check(status == 0, f"rekol ended with status {status}: {errors}")
    check(glob.glob(drafts), "no draft was kept")
    check(reported(rekol_cli, group, env, third) == (False, 0), "the draft was stored unasked")
    program = start(session, rekol, [group], env)
    answer(env, program, "rekol", "Return")  # "Sí"
    window(env, program, third["displayName"])
    xdotool(env, "key", "--delay", KEY_DELAY_MS, "Return")  # stores the draft as shown
    main_window(env, program)
    xdotool(env, "key", "Escape")
    status, errors = end(program)
    check(status == 0, f"rekol ended with status {status}: {errors}")
    check(reported(rekol_cli, group, env, third) == (True, 3), "the draft was not stored as typed")
    check(not glob.glob(drafts), "the draft was left after it was stored")
    print(f"recovered {second['listName']}; draft of {third['listName']} stored")
    return 0


def start(session, rekol, args, env):
    return session.start([rekol, *args], env=env, stderr=subprocess.PIPE, text=True)


def end(program, sent=None):
    if sent is not None:
        program.send_signal(sent)
    try:
        _, errors = program.communicate(timeout=PATIENCE)
    except subprocess.TimeoutExpired:
        raise Failure("rekol did not end")
    return program.returncode, errors


def window(env, program, title):
    """Waits for the program's window titled `title` and makes it active.
    xdotool matches any one condition unless told --all: the program's pid
    alone would pick its main window, which a modal dialog keeps from
    becoming active. xdotool fails when a window goes away while it looks
    through them (a message box closing): it looks again."""
    deadline = time.monotonic() + PATIENCE
    while True:
        try:
            return xdotool(env, "search", "--sync", "--all", "--onlyvisible", "--pid", str(program.pid), "--name",
                           f"^{title}$", "windowactivate", "--sync")
        except Failure:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.2)


def main_window(env, program):
    window(env, program, "Informes .*")


def answer(env, program, title, key):
    window(env, program, title)
    xdotool(env, "key", key)


def find(env, program, publisher):
    main_window(env, program)
    xdotool(env, "type", "--delay", KEY_DELAY_MS, publisher["prefix"])


def enter_report(env, program, publisher, studies):
    """Finds the publisher in the list of the program's window and stores a
    report: participated, `studies` bible studies."""
    find(env, program, publisher)
    xdotool(env, "key", "--delay", KEY_DELAY_MS, "Return", "space", "Return", studies, "Return")


def reported(rekol_cli, group, env, publisher):
    """Whether the file says the publisher participated, and the studies."""
    done = subprocess.run([rekol_cli, "show", group], env=env, capture_output=True, text=True, timeout=PATIENCE)
    check(done.returncode == 0, f"rekol-cli show {group}: {done.stderr}")
    for p in json.loads(done.stdout)["publishers"]:
        if p["index"] == publisher["index"]:
            return p["participated"], p["studies"]
    raise Failure(f"{publisher['listName']} is not in {group}")


def search_key(text):
    """The surname as type-to-find compares it: no accents, no case."""
    decomposed = unicodedata.normalize("NFKD", text)
    return "".join(c for c in decomposed if not unicodedata.combining(c)).casefold()


def publishers_to_enter(rekol_cli, group, env):
    """Three publishers without a report and without a pioneer's hours box,
    each found by three letters that begin no other surname."""
    done = subprocess.run([rekol_cli, "show", group], env=env, capture_output=True, text=True, timeout=PATIENCE)
    check(done.returncode == 0, f"rekol-cli show: {done.stderr}")
    publishers = json.loads(done.stdout)["publishers"]
    keys = [search_key(p["lastName"]) for p in publishers]
    chosen = [dict(p, prefix=key[:3]) for p, key in zip(publishers, keys)
              if p["notReported"] and p["status"] == 0 and len(key) >= 3 and key[:3].isalpha()
              and sum(k.startswith(key[:3]) for k in keys) == 1]
    check(len(chosen) >= 3, f"the demo group has {len(chosen)} publishers to enter, not 3")
    return chosen[:3]


def xdotool(env, *args):
    try:
        subprocess.run(["xdotool", *args], env=env, check=True, timeout=PATIENCE, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
    except (subprocess.CalledProcessError, subprocess.TimeoutExpired) as failed:
        raise Failure(f"xdotool {' '.join(args)}: {failed}")


if __name__ == "__main__":
    sys.exit(run_test(run, *sys.argv[1:]))
