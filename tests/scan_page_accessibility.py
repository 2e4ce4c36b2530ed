"""What a screen reader finds of a scanned page in the description panel of a
running Lotwright window, read through AT-SPI: the page is named by its
number and count, and described by the mark of the current line's box.
Prints what it found; exits non-zero with the reasons.
    scan_page_accessibility.py EXPECTED_NAME EXPECTED_DESCRIPTION"""

import sys
import time

import pyatspi
from gi.repository import GLib

context = GLib.MainContext.default()


def pump():
    while context.pending():
        context.iteration(False)


def walk(acc):
    yield acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None and child.getState().contains(pyatspi.STATE_SHOWING):
            yield from walk(child)


def page_of(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != "lotwright":
            continue
        for acc in walk(app):
            try:
                acc.clearCache()
            except Exception:
                pass
            if acc.name == name:
                return acc
    return None


def main():
    name, description = sys.argv[1], sys.argv[2]
    end = time.monotonic() + 30
    page = None
    while time.monotonic() < end:
        pump()
        try:
            page = page_of(name)
            if page is not None and page.description == description:
                break
        except Exception:
            page = None
        time.sleep(0.1)
    if page is None:
        print("FAIL: no %r in the window" % name)
        return 1
    print("the page: %r, role %s, described %r" % (page.name, page.getRoleName(),
                                                   page.description))
    if page.description != description:
        print("FAIL: the page is described %r, not %r" % (page.description, description))
        return 1
    return 0


sys.exit(main())
