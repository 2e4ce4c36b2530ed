"""What a screen reader finds of a scanned page in the description panel of a
running Lotwright window, read through AT-SPI: the page is named by its
number and count, and described by the mark of the current line's box.
Exits non-zero with the reasons.
    scan_page_accessibility.py EXPECTED_NAME EXPECTED_DESCRIPTION"""

import sys

import pyatspi

from atspi_checks import fail, finish, fresh, lotwright_window, wait_for, walk


def page_named(window, name):
    for acc in walk(fresh(window)):
        if fresh(acc).name == name:
            return acc
    return None


def main():
    name, description = sys.argv[1], sys.argv[2]
    window = lotwright_window()
    if window is None:
        return
    page = wait_for("the page %r" % name, lambda: page_named(window, name))
    if page is None:
        return
    if wait_for("the page described %r" % description,
                lambda: fresh(page).description == description) is None:
        fail("the page is described %r" % page.description)
        return
    if page.getRole() != pyatspi.ROLE_IMAGE:
        fail("the page is a %s, not an image" % page.getRoleName())
    print("the page: %r, a %s, described %r" % (page.name, page.getRoleName(), page.description))


main()
finish("a screen reader hears the scanned page and the current line's box on it")
