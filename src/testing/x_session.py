"""An X server with a window manager for the tests of the real window.

Xvfb on a free display and openbox, started by a test and stopped with it
(Session, run_test), and waiting for something to happen within PATIENCE.
"""

import os
import select
import subprocess
import sys
import tempfile
import time

PATIENCE = 30  # seconds for one thing to happen, sanitizers included


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def run_test(run, *args):
    """Runs run(session, work, *args) with a session and a folder of its own,
    stopping and removing both at the end; a Failure is said on stderr and
    exits 1."""
    session = Session()
    work = tempfile.TemporaryDirectory()
    try:
        return run(session, work.name, *args)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        session.stop()
        work.cleanup()


class Session:
    """The processes of the test, stopped in reverse order at the end."""

    def __init__(self):
        self.processes = []

    def start(self, args, **kwargs):
        process = subprocess.Popen(args, **kwargs)
        self.processes.append(process)
        return process

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def start_x_server(session):
    """Starts Xvfb on a free display; returns the display once it serves."""
    read_end, write_end = os.pipe()
    session.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                  pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        ready, _, _ = select.select([numbers], [], [], PATIENCE)
        check(ready, "Xvfb did not start")
        number = numbers.readline().strip()
    check(number.isdigit(), "Xvfb did not say its display")
    return f":{number}"


def start_window_manager(session):
    """Starts openbox, for windows that become active and take the keyboard.
    A server just started can refuse the first connections: openbox, which
    then ends at once, is started again."""
    for _ in range(10):
        manager = session.start(["openbox", "--sm-disable"], stderr=subprocess.PIPE, text=True)
        try:
            manager.wait(timeout=1)
        except subprocess.TimeoutExpired:
            return
        message = manager.stderr.read().strip()
        time.sleep(0.2)
    raise Failure(f"openbox does not start: {message}")


def wait_for(predicate, what, pump=lambda: None):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        pump()
        try:
            value = predicate()
        except Failure:
            raise
        except Exception:  # an object that went away while being read
            value = None
        if value:
            return value
        time.sleep(0.05)
    raise Failure(f"timed out waiting for {what}")
