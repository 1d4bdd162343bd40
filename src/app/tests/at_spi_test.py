"""Rekol as a screen reader finds it, on the real accessibility bus.

    at_spi_test.py REKOL MAKE_DEMO_GROUP

Run in a D-Bus session of its own:
    dbus-run-session -- /usr/bin/python3 at_spi_test.py ...
It starts an X server (Xvfb), the accessibility bus and a window manager
(openbox), runs rekol on a demo
group with Qt's AT-SPI bridge on, and reads rekol's accessible tree with
pyatspi (what Orca reads): every control the keyboard reaches in the main
window and in the entry dialog has a name, the number boxes are labelled by
their labels, the entry dialog is named after its publisher as it becomes
active, the note's button says where the credit hours go, and storing a
report shows a notification with the new count of
publishers without a report. Nothing here depends on the language of the
texts. Exit status 0 when all holds; every process started is stopped.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "testing"))
from x_session import Failure, PATIENCE, check, run_test, start_window_manager, start_x_server, wait_for  # noqa: E402

def run(session, work, rekol, make_demo_group):
    group = os.path.join(work, "Grupo5.k09")
    subprocess.run([make_demo_group, group], check=True, timeout=PATIENCE)
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)

    # Everything on the test's own server and buses, never the desktop's.
    os.environ.pop("AT_SPI_BUS_ADDRESS", None)
    os.environ["DISPLAY"] = start_x_server(session)
    start_window_manager(session)
    session.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    # pyatspi finds the accessibility bus through the session bus on import.
    import pyatspi
    from gi.repository import GLib

    events = []

    def listener(event):
        try:
            events.append((event.type, event.source.getRoleName(), event.source.name))
        except Exception:  # an object gone by the time its event is read
            pass

    wait_for(lambda: desktop_ready(pyatspi), "the accessibility registry")
    pyatspi.Registry.registerEventListener(
        listener, "window:activate", "object:state-changed:showing", "object:property-change:accessible-name")

    # The names looked for are the Spanish ones, whatever the machine's
    # language (LANGUAGE decides before LANG and LC_*).
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               REKOL_SETTINGS=os.path.join(work, "rekol.ini"), XDG_DATA_HOME=os.path.join(work, "data"),
               XDG_RUNTIME_DIR=runtime, LANGUAGE="es")
    # Under the sanitizers: a leak of Qt's bridge is left out by name, which
    # needs whole stacks through Qt.
    suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan_suppressions.txt")
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "fast_unwind_on_malloc=0"]))
    env["LSAN_OPTIONS"] = ":".join(filter(None, [env.get("LSAN_OPTIONS"), f"suppressions={suppressions}"]))
    program = session.start([rekol, group], env=env)

    def pump():
        while GLib.MainContext.default().iteration(False):
            pass
        check(program.poll() is None, f"rekol ended with status {program.returncode}")

    def until(predicate, what):
        return wait_for(predicate, what, pump)

    app = until(lambda: find_application(pyatspi, os.path.basename(rekol)), "rekol on the bus")
    main = until(lambda: showing_dialog(pyatspi, app, exclude=None), "the main window")
    main_name = main.name
    check(main_name, "the main window has no name")

    # The main window: every control the keyboard reaches is named.
    check_focusable_named(pyatspi, main, "main window")
    lists = [o for o in showing(pyatspi, main) if o.getRole() == pyatspi.ROLE_LIST]
    check(len(lists) == 1 and lists[0].name, "the publisher list has no name")
    labels = [o for o in showing(pyatspi, main) if o.getRole() == pyatspi.ROLE_LABEL and o.name]
    check(len(labels) >= 2, "the status lines have no names")

    # Only publishers without a report, so storing one changes the count.
    boxes = [o for o in showing(pyatspi, main)
             if o.getRole() == pyatspi.ROLE_CHECK_BOX and o.name == "Limite Lista a 'Sin Informe'"]
    check(len(boxes) == 1, "no filter check box in the main window")
    check(any(o.getRole() == pyatspi.ROLE_CHECK_BOX and o.name == "Solo irregulares e inactivos"
              for o in showing(pyatspi, main)), "no irregular filter check box in the main window")
    do_action(boxes[0])
    until(lambda: has_state(pyatspi, boxes[0], pyatspi.STATE_CHECKED), "the filter ticked")
    counts_before = {o.name for o in labels_of(pyatspi, main)}
    first = until(lambda: selected_item(pyatspi, lists[0]), "a publisher selected")
    publisher = first.name

    ok = [o for o in showing(pyatspi, main)
          if o.getRole() == pyatspi.ROLE_PUSH_BUTTON and has_state(pyatspi, o, pyatspi.STATE_IS_DEFAULT)]
    check(len(ok) == 1, "no default button in the main window")
    do_action(ok[0])
    entry = until(lambda: showing_dialog(pyatspi, app, exclude=main), "the entry dialog")

    # Named after the publisher ("Ana Ruiz" for the list's "Ruiz, Ana"), and
    # the window that becomes active under that name.
    check(entry.name and set(entry.name.split()) == set(publisher.replace(",", " ").split()),
          f"entry dialog named {entry.name!r} for {publisher!r}")
    entry_name = entry.name
    until(lambda: ("window:activate", "dialog", entry_name) in events, "the entry dialog activated")
    check_focusable_named(pyatspi, entry, "entry dialog")
    # Where the credit hours go ("... «10 LDC»"), said of the note's button,
    # the one button the dialog describes.
    described = [o.description for o in showing(pyatspi, entry)
                 if o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.description]
    check(len(described) == 1 and "10 LDC" in described[0], f"buttons described in the entry dialog: {described!r}")

    # The keyboard, as the overseer: Space ticks participation, Enter goes
    # to the studies box, a digit, Enter stores.
    participated = until(lambda: focused(pyatspi, entry), "the focus in the entry dialog")
    check(participated.getRole() == pyatspi.ROLE_CHECK_BOX, "the entry does not start on a check box")
    key(pyatspi, SPACE)
    until(lambda: has_state(pyatspi, participated, pyatspi.STATE_CHECKED), "participation ticked")
    key(pyatspi, RETURN)
    studies = until(lambda: focused_edit(pyatspi, entry), "the studies box focused")
    check_labelled(pyatspi, studies)
    check_focusable_named(pyatspi, entry, "entry dialog")
    key(pyatspi, DIGIT_ONE)
    key(pyatspi, RETURN)

    def announced():
        return [name for kind, role, name in events
                if kind.startswith("object:state-changed:showing") and role == "notification"]
    heard = until(announced, "the new count announced")
    counts_after = {o.name for o in labels_of(pyatspi, main)}
    check(heard[-1] in counts_after and heard[-1] not in counts_before,
          f"announced {heard[-1]!r}, the status lines went from {counts_before} to {counts_after}")
    check(any(kind.startswith("object:property-change:accessible-name") and role == "label" and name == heard[-1]
              for kind, role, name in events), "the count line's change of name was not sent")
    until(lambda: showing_dialog(pyatspi, app, exclude=main) is None, "the entry dialog closed")

    # Escape leaves the program, saving the group.
    until(lambda: has_state(pyatspi, main, pyatspi.STATE_ACTIVE), "the main window active again")
    key(pyatspi, ESCAPE)
    try:
        status = program.wait(timeout=PATIENCE)
    except subprocess.TimeoutExpired:
        raise Failure("rekol did not end on Escape")
    check(status == 0, f"rekol ended with status {status}")
    print(f"main window {main_name!r}, entry dialog {entry_name!r}, announced {heard[-1]!r}")
    return 0


def desktop_ready(pyatspi):
    return pyatspi.Registry.getDesktop(0) is not None


def find_application(pyatspi, name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def has_state(pyatspi, obj, state):
    return obj.getState().contains(state)


def showing_dialog(pyatspi, app, exclude):
    for window in app:
        if (window is not None and window.getRole() == pyatspi.ROLE_DIALOG
                and has_state(pyatspi, window, pyatspi.STATE_SHOWING) and window != exclude):
            return window
    return None


def showing(pyatspi, root):
    """The descendants of `root` on screen, list items left out."""
    found = []
    for child in root:
        if child is None or not has_state(pyatspi, child, pyatspi.STATE_SHOWING):
            continue
        found.append(child)
        if child.getRole() != pyatspi.ROLE_LIST:
            found.extend(showing(pyatspi, child))
    return found


def labels_of(pyatspi, root):
    return [o for o in showing(pyatspi, root) if o.getRole() == pyatspi.ROLE_LABEL and o.name]


def check_focusable_named(pyatspi, root, where):
    """Every control the keyboard reaches is named; edit boxes by their labels."""
    reached = [o for o in showing(pyatspi, root) if has_state(pyatspi, o, pyatspi.STATE_FOCUSABLE)]
    check(reached, f"nothing focusable in the {where}")
    for obj in reached:
        check(obj.name.strip(), f"{where}: a {obj.getRoleName()} without a name")
        if obj.getRole() == pyatspi.ROLE_TEXT and obj.getRelationSet():
            check_labelled(pyatspi, obj)


def check_labelled(pyatspi, edit):
    labels = [relation.getTarget(i) for relation in edit.getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for i in range(relation.getNTargets())]
    check(edit.name and [label.name for label in labels] == [edit.name],
          f"edit box {edit.name!r} labelled by {[label.name for label in labels]}")


def selected_item(pyatspi, list_box):
    for item in list_box:
        if item is not None and has_state(pyatspi, item, pyatspi.STATE_SELECTED):
            return item
    return None


def focused(pyatspi, root):
    for obj in showing(pyatspi, root):
        if has_state(pyatspi, obj, pyatspi.STATE_FOCUSED):
            return obj
    return None


def focused_edit(pyatspi, root):
    obj = focused(pyatspi, root)
    return obj if obj is not None and obj.getRole() == pyatspi.ROLE_TEXT else None


def do_action(obj):
    action = obj.queryAction()
    check(action.nActions > 0, f"{obj.getRoleName()} {obj.name!r} has no action")
    action.doAction(0)


# X keysyms of the keys pressed.
SPACE, RETURN, ESCAPE, DIGIT_ONE = 0x20, 0xFF0D, 0xFF1B, 0x31


def key(pyatspi, keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


if __name__ == "__main__":
    sys.exit(run_test(run, *sys.argv[1:3]))
