"""What a screen reader hears of a description pasted into a running Lotwright
window, read through AT-SPI: the description panel is a text field named
Description whose marks are read at the cursor ("left out", "line 1", "not
read: the call has no distance"), the clause not read stands in the table as
a line heard as not read with its words, and the paste's status says so.
Exits non-zero with the reasons."""

import subprocess
import sys

import pyatspi

from atspi_checks import fail, find, finish, fresh, lotwright_window, wait_for

DEED = sys.argv[2]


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
    window = lotwright_window()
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
finish("the panel's marks, the unread line and the paste's status are heard")
