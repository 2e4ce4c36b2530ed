// The traverse table and its cell editor, driven through the window: the
// clipboard keys, the cursor moved by keys and clicks, and the line cap.
#include "tst_editor.h"

void EditorTest::clipboardKeys_data() {
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("cell");      // line 1's Degrees afterwards
    QTest::addColumn<QString>("editText");  // edit bar afterwards
    QTest::addColumn<QString>("clipboard"); // clipboard afterwards
    QTest::addColumn<bool>("inEditBar");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<Column>("cursorColumn");
    QTest::addColumn<double>("stored");

    const int ctrl = Qt::ControlModifier;
    // The cell holds 12, the clipboard "34".
    QTest::newRow("Delete empties the cell and advances")
        << int(Qt::Key_Delete) << 0 << ""
        << ""
        << "34" << false << false << Column::Minutes << 0.0;
    QTest::newRow("Ctrl+C copies the cell") << int(Qt::Key_C) << ctrl << "12"
                                            << "12"
                                            << "12" << false << false << Column::Degrees << 12.0;
    QTest::newRow("Ctrl+X empties the edit bar only")
        << int(Qt::Key_X) << ctrl << "12"
        << ""
        << "12" << true << false << Column::Degrees << 12.0;
    QTest::newRow("Ctrl+V fills the edit bar, selected")
        << int(Qt::Key_V) << ctrl << "12"
        << "34"
        << "34" << true << true << Column::Degrees << 12.0;
    QTest::newRow("Backspace empties the edit bar only")
        << int(Qt::Key_Backspace) << 0 << "12"
        << ""
        << "34" << true << false << Column::Degrees << 12.0;
}

void EditorTest::clipboardKeys() {
    QFETCH(int, keyCode);
    QFETCH(int, modifiers);
    QFETCH(QString, cell);
    QFETCH(QString, editText);
    QFETCH(QString, clipboard);
    QFETCH(bool, inEditBar);
    QFETCH(bool, selected);
    QFETCH(Column, cursorColumn);
    QFETCH(double, stored);

    pasteAndEnter(1, Column::Degrees, QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("34"));
    moveTo(1, Column::Degrees);
    key(Qt::Key(keyCode), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(model().text(1, Column::Degrees), cell);
    QCOMPARE(editBar()->text(), editText);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(focused(), inEditBar ? static_cast<QWidget*>(editBar()) : table());
    QCOMPARE(editBar()->selectedText(), selected ? editText : QString());
    compareCursor(1, cursorColumn);
    QCOMPARE(model().angleParts(1).degrees, stored);
    QVERIFY(h().messages.isEmpty());
}

void EditorTest::pasteIsNotCutInDirectionColumn() {
    paste(1, Column::NorthSouth, QStringLiteral("North"));
    QCOMPARE(editBar()->text(), QStringLiteral("North"));
    QCOMPARE(editBar()->selectedText(), QStringLiteral("North"));
    // Accepting it refuses the word; the edit bar keeps it whole.
    key(Qt::Key_Return);
    QCOMPARE(h().messages, QStringList{texts::message(Msg::DirectionNS)});
    QCOMPARE(editBar()->text(), QStringLiteral("North"));
    // The next letter typed replaces it.
    type(QStringLiteral("s"));
    QCOMPARE(editBar()->text(), QStringLiteral("S"));
    // A cell's longer text is mirrored whole into a direction column.
    model().setText(2, Column::WestEast, QStringLiteral("East"));
    moveTo(2, Column::WestEast);
    QCOMPARE(editBar()->text(), QStringLiteral("East"));
    QCOMPARE(editBar()->typingLimit(), 1);
    // The limit still holds for what the user adds in the edit bar itself.
    editBar()->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("W"));
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editBar()->text(), QStringLiteral("East"));
    moveTo(3, Column::WestEast);
    editBar()->setFocus();
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editBar()->text(), QStringLiteral("W"));
}

void EditorTest::refusedEntryIsSelected() {
    moveTo(1, Column::Minutes);
    type(QStringLiteral("75"));
    QCOMPARE(editBar()->selectedText(), QString());
    key(Qt::Key_Return);
    QCOMPARE(h().messages, QStringList{texts::message(Msg::MinutesRange)});
    QCOMPARE(focused(), editBar());
    QCOMPARE(editBar()->selectedText(), QStringLiteral("75"));
    QCOMPARE(table()->currentColumn(), Column::Minutes);
    // The next character typed replaces the refused entry.
    type(QStringLiteral("5"));
    QCOMPARE(editBar()->text(), QStringLiteral("5"));
    key(Qt::Key_Return);
    QCOMPARE(model().text(1, Column::Minutes), QStringLiteral("5"));
    QCOMPARE(model().angleParts(1).minutes, 5.0);
    QCOMPARE(table()->currentColumn(), Column::Seconds);
    QCOMPARE(h().messages.size(), 1);
}

void EditorTest::editBarArrows_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<Refusal>("message");
    QTest::addColumn<QString>("cell"); // the line's Degrees afterwards
    QTest::addColumn<int>("cursorLine");
    QTest::addColumn<Column>("cursorColumn");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("inEditBar");

    const int up = Qt::Key_Up;
    const int down = Qt::Key_Down;
    QTest::newRow("Up on line 1 does nothing")
        << 1 << "45" << up << accepted << "" << 1 << Column::Degrees << 5 << true;
    QTest::newRow("Up on line 3") << 3 << "45" << up << accepted << "45" << 2 << Column::Degrees
                                  << 5 << false;
    QTest::newRow("Down on line 2")
        << 2 << "45" << down << accepted << "45" << 3 << Column::Degrees << 5 << false;
    QTest::newRow("Down on the last line adds a line")
        << 5 << "45" << down << accepted << "45" << 5 << Column::NorthSouth << 6 << false;
    QTest::newRow("Down with an invalid entry") << 2 << "95" << down << Refusal(Msg::DegreesRange)
                                                << "" << 2 << Column::Degrees << 5 << true;
    QTest::newRow("Up with an invalid entry")
        << 3 << "x" << up << Refusal(Msg::NotANumber) << "" << 3 << Column::Degrees << 5 << true;
}

void EditorTest::editBarArrows() {
    QFETCH(int, line);
    QFETCH(QString, entry);
    QFETCH(int, keyCode);
    QFETCH(Refusal, message);
    QFETCH(QString, cell);
    QFETCH(int, cursorLine);
    QFETCH(Column, cursorColumn);
    QFETCH(int, lines);
    QFETCH(bool, inEditBar);

    moveTo(line, Column::Degrees);
    type(entry);
    QCOMPARE(editBar()->selectedText(), QString());
    key(Qt::Key(keyCode));

    QCOMPARE(h().messages, message ? QStringList{texts::message(*message)} : QStringList());
    QCOMPARE(model().text(line, Column::Degrees), cell);
    QCOMPARE(model().angleParts(line).degrees, cell.isEmpty() ? 0.0 : cell.toDouble());
    compareCursor(cursorLine, cursorColumn);
    compareLines(lines);
    QCOMPARE(focused(), inEditBar ? static_cast<QWidget*>(editBar()) : table());
    if (inEditBar)
        QCOMPARE(editBar()->text(), entry);
    if (message)
        QCOMPARE(editBar()->selectedText(), entry);
}

void EditorTest::tableDownArrow_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<Column>("column");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("cursorLine");
    QTest::addColumn<Column>("cursorColumn");
    QTest::newRow("second-to-last line, Minutes")
        << 4 << Column::Minutes << 6 << 5 << Column::Degrees;
    QTest::newRow("second-to-last line, N/S")
        << 4 << Column::NorthSouth << 6 << 5 << Column::NorthSouth;
    QTest::newRow("an earlier line") << 2 << Column::Minutes << 5 << 3 << Column::Minutes;
    QTest::newRow("the last line") << 5 << Column::Minutes << 5 << 5 << Column::Minutes;
}

void EditorTest::tableDownArrow() {
    QFETCH(int, line);
    QFETCH(Column, column);
    QFETCH(int, lines);
    QFETCH(int, cursorLine);
    QFETCH(Column, cursorColumn);

    moveTo(line, column);
    key(Qt::Key_Down);
    compareLines(lines);
    QCOMPARE(parts(lines), QList<double>({0, 0, 0}));
    compareCursor(cursorLine, cursorColumn);
    QCOMPARE(focused(), table());
}

void EditorTest::click_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<Column>("column");
    QTest::addColumn<int>("lines");
    QTest::addColumn<Column>("cursorColumn");
    QTest::addColumn<int>("typingLimit");
    QTest::newRow("Minutes of the last line")
        << 5 << Column::Minutes << 6 << Column::Degrees << EditBar::unlimited;
    // The queued Left arrow's key-down lifts the limit, and from N/S the cursor
    // does not move, so no change of the current cell sets it again.
    QTest::newRow("N/S of the last line")
        << 5 << Column::NorthSouth << 6 << Column::NorthSouth << EditBar::unlimited;
    QTest::newRow("Distance of the last line")
        << 5 << Column::Distance << 6 << Column::WestEast << 1;
    QTest::newRow("W/E of an earlier line") << 3 << Column::WestEast << 5 << Column::WestEast << 1;
    QTest::newRow("Seconds of an earlier line")
        << 2 << Column::Seconds << 5 << Column::Seconds << EditBar::unlimited;
}

void EditorTest::click() {
    QFETCH(int, line);
    QFETCH(Column, column);
    QFETCH(int, lines);
    QFETCH(Column, cursorColumn);
    QFETCH(int, typingLimit);

    model().setText(line, cursorColumn, QStringLiteral("S"));
    clickCell(line, column);
    compareLines(lines);
    compareCursor(line, cursorColumn);
    QCOMPARE(editBar()->text(), QStringLiteral("S")); // the cell the cursor landed on
    QCOMPARE(editBar()->typingLimit(), typingLimit);
    QCOMPARE(focused(), table());
    // Numbering the new line does not scroll the table away from the cursor.
    QCOMPARE(table()->rowAt(0), 0);
}

void EditorTest::headingsCannotBeSelected() {
    moveTo(2, Column::Minutes);
    QHeaderView* top = table()->horizontalHeader();
    QHeaderView* side = table()->verticalHeader();
    const int westEast = TraverseModel::modelColumn(Column::WestEast);
    QTest::mouseClick(top->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(top->sectionViewportPosition(westEast) + 5, top->height() / 2));
    QTest::mouseClick(
        side->viewport(), Qt::LeftButton, Qt::NoModifier,
        QPoint(side->width() / 2, side->sectionViewportPosition(TraverseModel::rowOf(1)) + 5));
    settle();
    compareCursor(2, Column::Minutes);
    QCOMPARE(table()->selectionModel()->selectedIndexes(),
             QModelIndexList{cell(2, Column::Minutes)});
    // Arrows stop at the headings.
    moveTo(1, Column::NorthSouth);
    key(Qt::Key_Up);
    key(Qt::Key_Left);
    compareCursor(1, Column::NorthSouth);
}

void EditorTest::tabLeavesTheTable() {
    moveTo(2, Column::Minutes);
    key(Qt::Key_Tab);
    QCOMPARE(focused(), w().closeBox());
    compareCursor(2, Column::Minutes);
    // Tab in the edit bar goes back to the table, and the entry waits there.
    table()->setFocus();
    type(QStringLiteral("7"));
    QCOMPARE(focused(), editBar());
    key(Qt::Key_Tab);
    QCOMPARE(focused(), table());
    QCOMPARE(editBar()->text(), QStringLiteral("7"));
    QCOMPARE(model().text(2, Column::Minutes), QString());
    QVERIFY(h().messages.isEmpty());
}

void EditorTest::lineCap() {
    const int last = TraverseModel::maxLines;
    model().setLineCount(last - 1);
    compareLines(last - 1);

    // The last line's Distance adds the last line the table can hold.
    moveTo(last - 1, Column::Distance);
    typeCells({QStringLiteral("5")});
    compareLines(last);
    QCOMPARE(parts(last), QList<double>({0, 0, 0}));
    compareCursor(last, Column::NorthSouth);

    // From here on nothing grows: Distance on the last line keeps the cursor.
    moveTo(last, Column::Distance);
    typeCells({QStringLiteral("7")});
    compareLines(last);
    QCOMPARE(model().text(last, Column::Distance), QStringLiteral("7"));
    compareCursor(last, Column::Distance);

    // Adding a line does nothing, and queues no Left arrow.
    moveTo(last, Column::Minutes);
    w().editor().addLine();
    settle();
    compareLines(last);
    QCOMPARE(table()->currentColumn(), Column::Minutes);

    // Down in the edit bar on the last line stores the entry and stays.
    paste(last, Column::Degrees, QStringLiteral("45"));
    key(Qt::Key_Down);
    QCOMPARE(model().text(last, Column::Degrees), QStringLiteral("45"));
    QCOMPARE(model().angleParts(last).degrees, 45.0);
    compareCursor(last, Column::Degrees);

    // A click on the last line, and Down on the line before it.
    clickCell(last, Column::Seconds);
    QCOMPARE(table()->currentColumn(), Column::Seconds);
    moveTo(last - 1, Column::Seconds);
    key(Qt::Key_Down);
    compareCursor(last, Column::Seconds);
    compareLines(last);
    QVERIFY(h().messages.isEmpty());
}

void EditorTest::typingAheadOfQueuedKeys() {
    // A fast typist: each key comes from the window system before the keys that
    // the one before it queued have been delivered.
    QWindow* window = w().windowHandle();
    QVERIFY(window);
    // Straight from the window system, with no event processing in between.
    const auto click = [window](int key, const QString& text) {
        qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, text);
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, text);
    };
    const auto typeFast = [&click](const QString& cells) {
        for (const QString& cell : cells.split(QLatin1Char(' '))) {
            if (cell != QLatin1String("-"))
                for (const QChar c : cell)
                    click(QKeySequence(c.toUpper())[0].key(), QString(c));
            click(Qt::Key_Return, QStringLiteral("\r"));
        }
    };
    typeFast(QStringLiteral("n 45 30 - e 100"));
    typeFast(QStringLiteral("s 90 w 12.5"));

    QTRY_COMPARE(lineText(2), QStringLiteral("S|90|0|0|W|12.5"));
    QTRY_COMPARE(table()->currentLine(), 3);
    settle();
    QVERIFY(h().messages.isEmpty());
    QCOMPARE(lineText(1), QStringLiteral("N|45|30||E|100"));
    QCOMPARE(lineText(2), QStringLiteral("S|90|0|0|W|12.5"));
    compareCursor(3, Column::NorthSouth);
}
