"""What a screen reader hears of a description pasted into a running Lotwright
window, read through AT-SPI: the description panel is a text field named
Description whose marks are read at the cursor ("left out", "line 1", "not
read: the call has no distance"), the clause not read stands in the table as
a line heard as not read with its words, and the paste's status says so.
Exits non-zero with the reasons."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

context = GLib.MainContext.default()
failures = []
DEED = sys.argv[2]


def fail(text):
    failures.append(text)
    print("FAIL: " + text)


def pump():
    while context.pending():
        context.iteration(False)


def wait_for(what, condition, seconds=20):
    """The value of condition once it is true; a failure when it never is."""
    end = time.monotonic() + seconds
    last = None
    while True:
        pump()
        try:
            value = condition()
        except Exception as e:  # an object that went away meanwhile
            value, last = None, e
        if value:
            return value
        if time.monotonic() > end:
            fail("no " + what + " within %d s" % seconds + (" (%s)" % last if last else ""))
            return None
        time.sleep(0.05)


def fresh(acc):
    try:
        acc.clearCache()
    except Exception:
        pass
    return acc


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def walk(acc):
    yield acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None and showing(child):
            yield from walk(child)


def find(root, role, predicate=lambda a: True):
    for acc in walk(root):
        if acc.getRole() == role and predicate(acc):
            return acc
    return None


def app_named(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def window_of(app, title):
    for i in range(fresh(app).childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.name == title and showing(window):
            return window
    return None


def keys(*args):
    subprocess.run(["xdotool", "key", "--delay", "80"] + list(args), check=True)


def text_of(acc):
    text = acc.queryText()
    return text.getText(0, text.characterCount)


def heard(panel, expected, after):
    """The panel's description once the keys are pressed: the mark at the cursor."""
    keys(*after)
    value = wait_for("mark %r after %s" % (expected, " ".join(after)),
                     lambda: fresh(panel).description == expected and panel.description)
    if value:
        print("heard at the cursor: %r" % value)


def main():
    app = wait_for("lotwright on the accessibility bus", lambda: app_named("lotwright"))
    if app is None:
        return
    window = wait_for("Lotwright window", lambda: window_of(app, "Lotwright"))
    if window is None:
        return
    subprocess.run(["xdotool", "windowfocus", "--sync", sys.argv[1]], check=True)
    keys("ctrl+v")

    panel = wait_for("the description panel", lambda: find(
        fresh(window), pyatspi.ROLE_TEXT, lambda a: fresh(a).name == "Description"))
    if panel is None:
        return
    if wait_for("the text as given in the panel", lambda: text_of(panel) == DEED) is None:
        print("the panel holds %r" % text_of(panel))

    # The marks, as the cursor goes to them.
    heard(panel, "not read: the call has no distance", ["F8"])
    heard(panel, "left out", ["ctrl+Home"])
    heard(panel, "line 1", ["Down"])

    # The line that stands for the clause not read, heard with its words.
    unread = 'Line 2, not read: the call has no distance, "thence S 80 E"'
    table = find(fresh(window), pyatspi.ROLE_TABLE)
    if table is None:
        fail("no table")
        return
    header = wait_for("the unread line's label", lambda: find(
        fresh(table), pyatspi.ROLE_TABLE_ROW_HEADER, lambda a: fresh(a).name == unread))
    if header:
        print("the unread line is heard: %r" % header.name)
    cell = fresh(table).queryTable().getAccessibleAt(1, 0)
    if cell is None or fresh(cell).description != unread:
        fail("the unread line's first cell reads %r" % (cell and cell.description))
    else:
        print("its first cell: %r" % cell.description)

    # The paste's status tells of it.
    status = find(fresh(window), pyatspi.ROLE_LABEL,
                  lambda a: "1 clause not read" in (fresh(a).description or ""))
    if status is None:
        fail("the paste's status does not tell of the clause not read")
    else:
        print("the paste's status: %r" % status.description)


main()
if failures:
    print("%d failure(s)" % len(failures))
    sys.exit(1)
print("PASS: the panel's marks, the unread line and the paste's status are heard")
