"""What a screen reader finds in a running Lotwright window, read through
AT-SPI: every control named, the edit bar named after the current cell as the
cursor moves, the area read-out labelled by its caption and heard as it
changes, the plot of the outline named and described after what it shows and
heard as that changes, and the message boxes readable. Exits non-zero with the reasons."""

import sys

import pyatspi

from atspi_checks import (app_named, fail, find, finish, fresh, labelled_by, showing, wait_for,
                          walk, window_of, xdotool as keys)

# Roles whose objects a user works or reads; each needs a name of its own, or
# a label that names it.
CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY, pyatspi.ROLE_TABLE, pyatspi.ROLE_LABEL,
    pyatspi.ROLE_TABLE_COLUMN_HEADER, pyatspi.ROLE_TABLE_ROW_HEADER,
    pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_RADIO_BUTTON,
}


def check_names(root, where):
    count = 0
    for acc in walk(root):
        if acc.getRole() not in CONTROL_ROLES:
            continue
        count += 1
        if not fresh(acc).name and not labelled_by(acc):
            fail("%s: a %s without a name" % (where, acc.getRoleName()))
    print("%s: %d controls read" % (where, count))
    if count == 0:
        fail(where + ": no control found")


def type_cells(cells):
    for cell in cells:
        if cell != "-":
            keys("type", "--delay", "30", cell)
        keys("key", "--delay", "30", "Return")


events = []


def field_text(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def on_event(event):
    try:
        source = event.source
        events.append((event.type, source.getRole(), source.name, event.any_data))
    except Exception:
        pass


def main():
    app = wait_for("lotwright on the accessibility bus", lambda: app_named("lotwright"))
    if app is None:
        return
    window = wait_for("Lotwright window", lambda: window_of(app, "Lotwright"))
    if window is None:
        return

    check_names(window, "main window")

    table = find(window, pyatspi.ROLE_TABLE)
    if table is None or table.name != "Traverse":
        fail("the table is not named Traverse: %r" % (table and table.name))
    elif find(table, pyatspi.ROLE_TABLE_ROW_HEADER, lambda a: a.name == "Line 1") is None:
        fail("no row header reads Line 1")

    edit_bar = find(window, pyatspi.ROLE_TEXT)
    if edit_bar is None:
        fail("no edit bar")
        return
    if edit_bar.name != "Entry for N/S of line 1":
        fail("the edit bar reads %r" % edit_bar.name)

    readout = find(window, pyatspi.ROLE_LABEL, lambda a: labelled_by(a) == ["Property area:"])
    if readout is None:
        fail("no read-out labelled by its caption Property area:")

    for kind in ("object:property-change:accessible-name",
                 "object:property-change:accessible-value", "object:value-changed",
                 "object:text-changed"):
        pyatspi.Registry.registerEventListener(on_event, kind)

    # The cursor moves on after an entry; the edit bar's name follows it.
    type_cells(["N"])
    wait_for("edit bar named after Degrees of line 1",
             lambda: fresh(edit_bar).name == "Entry for Degrees of line 1")

    plot = find(window, pyatspi.ROLE_IMAGE, lambda a: a.name.startswith("Outline of "))
    if plot is None:
        fail("no plot of the outline named Outline of ...")
    elif plot.name != "Outline of 0 calls, misclosure 0.00 ft":
        fail("the empty plot reads %r" % plot.name)

    # The sample parcel: the plot is read with the three calls before any Apply.
    type_cells(["12", "30", "15", "E", "250.5", "S", "80", "10", "-", "E", "310",
                "S", "15", "20", "45", "W", "220"])
    if plot is not None:
        name = wait_for("plot named after three calls", lambda: fresh(plot).name.startswith(
            "Outline of 3 calls, misclosure ") and fresh(plot).name)
        print("plot before Apply: %r, %r" % (name, fresh(plot).description))
        if "acres" not in fresh(plot).description:
            fail("the plot's description has no area: %r" % plot.description)
        if not any(e[1] == pyatspi.ROLE_IMAGE and str(e[2]).startswith("Outline of 3 calls")
                   for e in events):
            fail("no name change heard for the plot")

    # A curve's row: C makes line 4 a curve, and its cells say what they hold,
    # the edit bar, the headings and the cells themselves.
    type_cells(["c"])
    wait_for("edit bar named after the curve's side",
             lambda: fresh(edit_bar).name == "Entry for Side of the curve (L or R) of line 4")
    type_cells(["r"])
    wait_for("edit bar named after the curve's radius",
             lambda: fresh(edit_bar).name == "Entry for Radius of line 4")
    for heading in ("Side", "Radius", "Delta", "Arc"):
        if wait_for("column heading %s" % heading, lambda: find(
                fresh(table), pyatspi.ROLE_TABLE_COLUMN_HEADER,
                lambda a: a.name == heading)) is None:
            fail("no column heading reads %s on a curve's row" % heading)
    cell = wait_for("a cell described as the curve's radius", lambda: find(
        fresh(table), pyatspi.ROLE_TABLE_CELL,
        lambda a: a.description == "Radius, curve on line 4"))
    if cell is not None:
        print("curve's cell: %r, %r" % (cell.name, cell.description))
    # The curve, never finished, goes with its line.
    keys("key", "--delay", "60", "ctrl+Delete")
    wait_for("edit bar back on a line",
             lambda: fresh(edit_bar).name.startswith("Entry for ")
             and "curve" not in fresh(edit_bar).name.lower()
             and fresh(edit_bar).name)

    # Then Apply: the read-out is heard with its new value.
    keys("key", "--delay", "60", "alt+a")
    area = wait_for("area read-out showing acres",
                    lambda: readout is not None and "acres" in fresh(readout).name
                    and fresh(readout).name)
    print("read-out after Apply: %r" % area)
    heard = [e for e in events if e[1] == pyatspi.ROLE_LABEL and "acres" in str(e[2])]
    for e in heard:
        print("heard: %s %r" % (e[0], e[2]))
    if not any(e[0].startswith("object:property-change:accessible-value") for e in heard):
        fail("no value-changed event for the read-out after Apply")
    # The square feet under it: a field named for them, its text the number,
    # heard as it changes.
    feet = find(window, pyatspi.ROLE_TEXT, lambda a: a.name == "Area in square feet")
    if feet is None:
        fail("no field named Area in square feet")
    else:
        text = wait_for("square feet read-out", lambda: "sq ft" in field_text(fresh(feet))
                        and field_text(fresh(feet)))
        print("square feet after Apply: %r" % text)
        if not any(e[0].startswith("object:text-changed") and e[2] == "Area in square feet"
                   for e in events):
            fail("no text-changed event for the square feet after Apply")

    # Apply gave the keyboard to the host's window; the user comes back.
    # Without a window manager the focus is given, not asked for.
    keys("windowfocus", "--sync", sys.argv[1])
    # A refused entry: its message box is read with its text and its button.
    type_cells(["N", "95"])
    box = wait_for("message box", lambda: next(
        (w for w in (fresh(app).getChildAtIndex(i) for i in range(app.childCount))
         if w is not None and showing(w) and w.name != "Lotwright Help"
         and find(w, pyatspi.ROLE_LABEL,
                  lambda a: a.name == "Degrees must be from 0 to 90.") is not None),
        None))
    if box is not None:
        print("message box: [%s] %r" % (box.getRoleName(), box.name))
        check_names(box, "message box")
        if find(box, pyatspi.ROLE_PUSH_BUTTON, lambda a: a.name == "OK") is None:
            fail("the message box has no OK button by name")


main()
finish("every control has a name; the edit bar follows the cursor; a curve's cells are "
       "named; the area is heard")
