"""What the AT-SPI checks share: waiting on the accessibility bus, walking a
window's accessible objects, finding Lotwright's, and collecting failures."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

context = GLib.MainContext.default()
failures = []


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


def labelled_by(acc):
    names = []
    for relation in acc.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return [n for n in names if n]


def walk(acc):
    """acc and every descendant on the screen."""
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


def xdotool(*args):
    subprocess.run(["xdotool"] + list(args), check=True)


def lotwright_window():
    """Lotwright's main window once it is on the accessibility bus, or None."""
    app = wait_for("lotwright on the accessibility bus", lambda: app_named("lotwright"))
    if app is None:
        return None
    return wait_for("Lotwright window", lambda: window_of(app, "Lotwright"))


def finish(passed):
    """Ends the check: non-zero with the failures, else says what passed."""
    if failures:
        print("%d failure(s)" % len(failures))
        sys.exit(1)
    print("PASS: " + passed)
