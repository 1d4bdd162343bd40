"""A Wayland compositor for the tests of the real window: sway with its
headless back end, started by a test and stopped with it (x_session.Session).

sway refuses to run as root, so as root the compositor and the programs that
talk to it run as an ordinary user (nobody), each in a folder that user owns;
as anyone else they run as that user.
"""

import json
import os
import pwd
import shutil
import subprocess

from x_session import PATIENCE, Failure, check, wait_for


class Compositor:
    """sway on a screen of its own; `env` is what a client needs to reach it."""

    def __init__(self, session, work):
        self.user = pwd.getpwnam("nobody") if os.geteuid() == 0 else pwd.getpwuid(os.geteuid())
        # The user's own folder: its home, its runtime folder and its files.
        self.home = os.path.join(work, "wayland")
        os.mkdir(self.home, 0o700)
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        os.chmod(work, 0o711)
        config = os.path.join(self.home, "sway.conf")
        with open(config, "w") as f:
            f.write("output HEADLESS-1 resolution 1280x1024\nxwayland disable\n")
        self.give(self.home, runtime, config)

        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home, "XDG_RUNTIME_DIR": runtime,
                    "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
                    "XDG_DATA_HOME": os.path.join(self.home, "data"),
                    "XDG_CACHE_HOME": os.path.join(self.home, "cache")}
        compositor_env = dict(self.env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        self.sway = session.start(self.as_user(["sway", "-c", config]), env=compositor_env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def socket():
            check(self.sway.poll() is None, f"sway ended with status {self.sway.returncode}")
            names = [n for n in os.listdir(runtime) if n.startswith("wayland-") and not n.endswith(".lock")]
            ipc = [n for n in os.listdir(runtime) if n.startswith("sway-ipc.")]
            return names and ipc and (names[0], ipc[0])
        display, ipc = wait_for(socket, "sway's socket")
        self.env.update(WAYLAND_DISPLAY=display, SWAYSOCK=os.path.join(runtime, ipc))

    def give(self, *paths):
        """Makes the files the user's own."""
        for path in paths:
            os.chown(path, self.user.pw_uid, self.user.pw_gid)

    def own_copy(self, path):
        """A copy of a file in the user's folder, wherever the original lies."""
        copy = os.path.join(self.home, os.path.basename(path))
        shutil.copy(path, copy)
        self.give(copy)
        return copy

    def as_user(self, args):
        if self.user.pw_uid == os.geteuid():
            return args
        return ["setpriv", f"--reuid={self.user.pw_uid}", f"--regid={self.user.pw_gid}", "--clear-groups", *args]

    def focused(self):
        """The process and the title of the window with the keyboard, or None."""
        done = subprocess.run(self.as_user(["swaymsg", "-t", "get_tree", "-r"]), env=self.env,
                              capture_output=True, text=True, timeout=PATIENCE)
        if done.returncode != 0:
            return None

        def walk(node):
            if node.get("focused") and node.get("pid"):
                return node["pid"], node.get("name")
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                found = walk(child)
                if found:
                    return found
            return None
        return walk(json.loads(done.stdout))

    def type(self, args):
        try:
            subprocess.run(self.as_user(["wtype", *args]), env=self.env, check=True, timeout=PATIENCE)
        except (subprocess.CalledProcessError, subprocess.TimeoutExpired) as failed:
            raise Failure(f"wtype {' '.join(args)}: {failed}")
