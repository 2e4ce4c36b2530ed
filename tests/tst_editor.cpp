// The traverse table and its cell editor, driven through the window with key
// and mouse events as a user gives them: what it starts with, and entries
// typed, checked and discarded.
#include "tst_editor.h"

void EditorTest::initTestCase() {
    // Kept once for the whole run, because validate() changes the default locale for its comma
    // rows and cleanup() has to put it back after each test.
    original_ = QLocale();
}

void EditorTest::init() {
    // Qt Test calls init() before every test function and again before every data row, so each row
    // starts with a new window and an untouched table.
    harness_ = std::make_unique<WindowHarness>();
    w().show();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    settle();
}

void EditorTest::cleanup() {
    // The window goes first, so it never sees the locale change back. The clipboard is shared by
    // the whole process and would carry text into the next test.
    harness_.reset();
    QLocale::setDefault(original_);
    QGuiApplication::clipboard()->clear();
}

void EditorTest::startState() {
    // A new table has five lines; the later tests count on this when they expect a sixth after the
    // last line's Distance.
    compareLines(5);
    QCOMPARE(table()->cornerText(), heading(Column::Line));
    // What the heading row shows.
    for (int c = 1; c < traverse::columnCount; ++c) {
        const auto column = static_cast<Column>(c);
        const QString shown =
            model().headerData(TraverseModel::modelColumn(column), Qt::Horizontal).toString();
        // The Distance heading names the unit, in short where its column is
        // too narrow for the whole heading, which is then its tooltip.
        if (column == Column::Distance) {
            // Only the ending is compared, since the shown heading may be shortened. The tooltip
            // below must have the full text in either case.
            QVERIFY2(shown.endsWith(QStringLiteral(" (ft)")), qPrintable(shown));
            QCOMPARE(
                model()
                    .headerData(TraverseModel::modelColumn(column), Qt::Horizontal, Qt::ToolTipRole)
                    .toString(),
                heading(column) + QStringLiteral(" (ft)"));
        } else {
            QCOMPARE(shown, heading(column));
        }
    }
    for (int line = 1; line <= 5; ++line) {
        QCOMPARE(model().text(line, Column::Line), label(line));
        QCOMPARE(model().headerData(TraverseModel::rowOf(line), Qt::Vertical).toString(),
                 label(line));
        // lineText() joins the six cells from N/S to Distance with bars, so five bars and nothing
        // else are an empty line. Its angle numbers are 0, not undefined.
        QCOMPARE(lineText(line), QStringLiteral("|||||"));
        QCOMPARE(parts(line), QList<double>({0, 0, 0}));
    }
    // The design's widths in twips, and what they are on the screen.
    const std::pair<Column, int> widths[] = {{Column::Line, 500},    {Column::NorthSouth, 500},
                                             {Column::Degrees, 900}, {Column::Minutes, 900},
                                             {Column::Seconds, 900}, {Column::WestEast, 500},
                                             {Column::Distance, 900}};
    for (const auto& [column, twips] : widths) {
        QCOMPARE(TraverseTable::designWidth(column), twips);
        // The Line column's width is that of the vertical header, so it is measured there and not
        // with columnWidth(), which knows the model's columns only.
        QCOMPARE(column == Column::Line ? table()->verticalHeader()->width()
                                        : table()->columnWidth(TraverseModel::modelColumn(column)),
                 table()->pixels(twips));
    }

    compareCursor(1, Column::NorthSouth);
    QCOMPARE(table()->currentIndex(), cell(1, Column::NorthSouth));
    QCOMPARE(focused(), table());
    QCOMPARE(editBar()->text(), QString());
    // The cursor starts in a cell for a single letter, hence the limit of one character.
    QCOMPARE(editBar()->typingLimit(), 1);
    QVERIFY(table()->font().bold());
    QCOMPARE(table()->font().pointSizeF(), 8.25);
}

void EditorTest::labelsFollowTheLineCount() {
    model().setLineCount(8);
    // setText() stores the text as it is, even an "x" among the minutes. Entries are checked by
    // enter(), which is used further down.
    model().setText(8, Column::Minutes, QStringLiteral("x"));
    // A label is no cell: nothing overwrites it.
    model().setText(3, Column::Line, QStringLiteral("junk"));
    compareLines(8);
    for (int line = 1; line <= 8; ++line)
        QCOMPARE(model().text(line, Column::Line), label(line));
    QCOMPARE(model().text(8, Column::Minutes), QStringLiteral("x"));
    QCOMPARE(table()->cornerText(), heading(Column::Line));
    // Lines added later are numbered the same way, two digits too, and have
    // numbers of their own behind their angle cells.
    for (int i = 0; i < 4; ++i)
        w().editor().addLine();
    // Eight lines set above and four added make twelve.
    compareLines(12);
    // The label keeps a space in front of its two digits.
    QCOMPARE(model().text(12, Column::Line), QStringLiteral(" 12"));
    QCOMPARE(model().headerData(TraverseModel::rowOf(12), Qt::Vertical).toString(),
             QStringLiteral(" 12"));
    QCOMPARE(parts(12), QList<double>({0, 0, 0}));
    QVERIFY(!model().enter(12, Column::Degrees, QStringLiteral("5"), QLocale()).refused());
    QCOMPARE(parts(12), QList<double>({5, 0, 0}));
    QCOMPARE(parts(11), QList<double>({0, 0, 0}));
}

void EditorTest::addLineKeepsTheView() {
    // The start is two cells right of N/S, fewer than the four lines added: the first two Left
    // arrows go by Degrees to N/S and the other two must stop there.
    moveTo(2, Column::Minutes);
    for (int i = 0; i < 4; ++i)
        w().editor().addLine();
    settle();
    compareLines(9);
    for (int line = 6; line <= 9; ++line)
        QCOMPARE(model().text(line, Column::Line), label(line));
    // Each new line's Left arrow moved the cursor on, none past N/S.
    compareCursor(2, Column::NorthSouth);
    // The first row is still at the top, so adding lines has not scrolled the table down to them.
    QCOMPARE(table()->rowAt(0), 0);
}

void EditorTest::validate_data() {
    QTest::addColumn<bool>("comma");
    QTest::addColumn<Entries>("before"); // accepted first, in line 1
    QTest::addColumn<Column>("column");
    QTest::addColumn<QString>("entry");
    // Refusal is either a message or "accepted", which counts as false when tested and expects no
    // message box at all.
    QTest::addColumn<Refusal>("message");
    QTest::addColumn<QString>("line"); // line 1's cells N/S to Distance afterwards
    QTest::addColumn<QList<double>>("parts");
    QTest::addColumn<int>("cursorLine");
    QTest::addColumn<Column>("cursorColumn");

    using P = QList<double>;
    const Entries none;
    const auto letter = [](const char* tag, const Entries& before, Column column,
                           const QString& entry, Refusal message, const QString& line,
                           Column cursorColumn) {
        QTest::newRow(tag) << false << before << column << entry << message << line << P{0, 0, 0}
                           << 1 << cursorColumn;
    };
    // Entries that are numbers, and so depend on the decimal separator: each
    // case once as written and once with a decimal comma.
    const auto number = [](const char* tag, const Entries& before, Column column,
                           const QString& entry, Refusal message, const QString& line,
                           const P& parts, int cursorLine, Column cursorColumn) {
        // The comma rows rewrite the entries and the expected cells alike: "59.9" is entered as
        // "59,9" and must be shown so. The parts are numbers and stay 59.9 in both.
        for (const bool comma : {false, true}) {
            Entries localBefore;
            for (const Entry& b : before)
                localBefore << Entry{b.column, localized(b.text, comma)};
            QTest::addRow("%s%s", comma ? "comma: " : "", tag)
                << comma << localBefore << column << localized(entry, comma) << message
                << localized(line, comma) << parts << cursorLine << cursorColumn;
        }
    };

    // One row for each kind of outcome in the window: the rules themselves
    // are tested on their own, and on the model.
    letter("N", none, Column::NorthSouth, "N", accepted, "N|||||", Column::Degrees);
    // A pasted small letter is refused, whereas a typed one becomes a capital in the edit bar, as
    // directionLetterReplaces() shows.
    letter("lower-case n", none, Column::NorthSouth, "n", Msg::DirectionNS, "|||||",
           Column::NorthSouth);
    letter("W", none, Column::WestEast, "W", accepted, "||||W|", Column::Distance);
    // An empty entry is accepted, clears the cell and moves on like any other.
    letter("empty N/S", {{Column::NorthSouth, "S"}}, Column::NorthSouth, "", accepted, "|||||",
           Column::Degrees);
    // The accepted number is written back in its plain form, so the leading zero goes.
    number("degrees 045", none, Column::Degrees, "045", accepted, "|45||||", {45, 0, 0}, 1,
           Column::Minutes);
    // Ninety degrees leaves no room for minutes or seconds: both are filled with 0 and the cursor
    // skips them to W/E.
    number("degrees 90", none, Column::Degrees, "90", accepted, "|90|0|0||", {90, 0, 0}, 1,
           Column::WestEast);
    // With 15 minutes already there, 90 would make an angle beyond 90 degrees. It is refused and
    // the line stays as it was, with the degrees empty.
    number("degrees 90 after minutes 15", {{Column::Minutes, "15"}}, Column::Degrees, "90",
           Msg::NinetyDegrees, "||15|||", {0, 15, 0}, 1, Column::Degrees);
    number("degrees letters", none, Column::Degrees, "abc", Msg::NotANumber, "|||||", {0, 0, 0}, 1,
           Column::Degrees);
    // Minutes end below 60, so 60 itself is the first value refused.
    number("minutes 60", none, Column::Minutes, "60", Msg::MinutesRange, "|||||", {0, 0, 0}, 1,
           Column::Minutes);
    number("seconds 59.9", none, Column::Seconds, "59.9", accepted, "|||59.9||", {0, 0, 59.9}, 1,
           Column::WestEast);
    // Distance is the last cell of a line, so accepting it leads to N/S of the next one.
    number("distance 0.25", none, Column::Distance, "0.25", accepted, "|||||0.25", {0, 0, 0}, 2,
           Column::NorthSouth);
    // 1e400 is beyond the range of a double, which ends near 1.8e308. It is refused as no number,
    // and the 100 from before stays.
    number("distance 1e400", {{Column::Distance, "100"}}, Column::Distance, "1e400",
           Msg::NotANumber, "|||||100", {0, 0, 0}, 1, Column::Distance);
    // Clearing the cell must also set the number behind it back from 12.5 to 0.
    number("empty degrees", {{Column::Degrees, "12.5"}}, Column::Degrees, "", accepted, "|||||",
           {0, 0, 0}, 1, Column::Minutes);
    number("empty distance", {{Column::Distance, "100"}}, Column::Distance, "", accepted, "|||||",
           {0, 0, 0}, 2, Column::NorthSouth);
}

void EditorTest::validate() {
    QFETCH(bool, comma);
    QFETCH(Entries, before);
    QFETCH(Column, column);
    QFETCH(QString, entry);
    QFETCH(Refusal, message);
    QFETCH(QString, line);
    QFETCH(QList<double>, parts);
    QFETCH(int, cursorLine);
    QFETCH(Column, cursorColumn);

    // init() has already built the window, so this also shows that entries follow the default
    // locale of the moment and not the one at construction.
    if (comma)
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const Entry& b : before)
        pasteAndEnter(1, b.column, b.text);
    // A refused preparation would leave its message in the list and spoil the comparison with the
    // one message expected below.
    QVERIFY(h().messages.isEmpty());

    pasteAndEnter(1, column, entry);

    QCOMPARE(h().messages, message ? QStringList{texts::message(*message)} : QStringList());
    if (message)
        QCOMPARE(h().titles, QStringList{texts::title()});
    QCOMPARE(lineText(1), line);
    // The fetched "parts" hides the member function of that name, hence this->.
    QCOMPARE(this->parts(1), parts);
    compareCursor(cursorLine, cursorColumn);
    if (message) {
        // The refused text stays, selected for correction.
        QCOMPARE(focused(), editBar());
        QCOMPARE(editBar()->text(), entry);
        QCOMPARE(editBar()->selectedText(), entry);
    } else {
        QCOMPARE(focused(), table());
        // After an accepted entry the edit bar already shows the cell the cursor went to, not the
        // one just entered.
        QCOMPARE(editBar()->text(), model().text(cursorLine, cursorColumn));
    }
}

void EditorTest::typeTraverse() {
    const QList<QStringList> lines = {
        {"n", "45", "30", "15", "e", "100"},   {"s", "90", "w", "50.5"},
        {"s", "12.5", "59.9", "0", "e", "75"}, {"n", "3", "4", "5", "w", "20"},
        {"s", "89", "59", "59", "e", "999"},
    };
    for (const QStringList& l : lines)
        typeCells(l);

    QVERIFY(h().messages.isEmpty());
    // The letters were typed small and are stored as capitals.
    QCOMPARE(lineText(1), QStringLiteral("N|45|30|15|E|100"));
    QCOMPARE(lineText(2), QStringLiteral("S|90|0|0|W|50.5"));
    QCOMPARE(lineText(3), QStringLiteral("S|12.5|59.9|0|E|75"));
    QCOMPARE(lineText(4), QStringLiteral("N|3|4|5|W|20"));
    QCOMPARE(lineText(5), QStringLiteral("S|89|59|59|E|999"));
    QCOMPARE(parts(1), QList<double>({45, 30, 15}));
    QCOMPARE(parts(2), QList<double>({90, 0, 0}));
    // Fractions stay in the part they were typed in: 12.5 degrees and 59.9 minutes are not carried
    // over into minutes and seconds.
    QCOMPARE(parts(3), QList<double>({12.5, 59.9, 0}));
    QCOMPARE(parts(4), QList<double>({3, 4, 5}));
    QCOMPARE(parts(5), QList<double>({89, 59, 59}));

    // Enter on the last line's Distance added a numbered line and went there.
    compareLines(6);
    QCOMPARE(lineText(6), QStringLiteral("|||||"));
    QCOMPARE(parts(6), QList<double>({0, 0, 0}));
    compareCursor(6, Column::NorthSouth);
    QCOMPARE(focused(), table());
    // The table has scrolled to where the cursor went.
    QVERIFY(table()->viewport()->rect().contains(table()->visualRect(table()->currentIndex())));
}

// With azimuths the cursor passes over the letters' cells, and a whole call
// typed into a line's degrees fills the line.
void EditorTest::typeAzimuths() {
    traverse::CallForm form;
    form.directions = traverse::Bearing::Kind::Azimuth;
    form.unit = traverse::LengthUnit::Metre;
    h().model().setForm(form);
    moveTo(1, Column::Degrees);
    // Four entries complete the line. From Seconds the cursor passes over W/E to Distance, and
    // from there over N/S to the next line's degrees.
    typeCells({"350.5", "0", "0", "120.25"});
    compareCursor(2, Column::Degrees);
    // One entry gives three angle parts and a distance. The "m" agrees with the form's metres, so
    // 80 is stored as it is and without its unit.
    typeCells({"Az 90 30 15 80 m"});
    QVERIFY2(h().messages.isEmpty(), qPrintable(h().messages.join(QLatin1Char('\n'))));
    QCOMPARE(lineText(1), QStringLiteral("|350.5|0|0||120.25"));
    QCOMPARE(lineText(2), QStringLiteral("|90|30|15||80"));
    compareCursor(3, Column::Degrees);
    // Past the end of the table, a new line and its degrees.
    for (int line = 3; line <= 5; ++line)
        typeCells({"10", "0", "0", "1"});
    compareLines(6);
    compareCursor(6, Column::Degrees);
    // A letter has no place in an azimuth's line.
    moveTo(6, Column::NorthSouth);
    typeCells({"N"});
    // value(0) gives an empty string when there is no message, so the comparison fails properly
    // instead of reading past the list.
    QCOMPARE(h().messages.value(0), texts::message(texts::Msg::AzimuthLetter));
}

void EditorTest::directionLetterReplaces() {
    type(QStringLiteral("s"));
    QCOMPARE(focused(), editBar());
    QCOMPARE(editBar()->text(), QStringLiteral("S"));
    QCOMPARE(editBar()->cursorPosition(), 1);
    // The letter cell holds one character. With the cursor behind the S, an ordinary edit would
    // refuse or append the second letter; here it has to take the first one's place.
    type(QStringLiteral("n"));
    QCOMPARE(editBar()->text(), QStringLiteral("N"));
    QCOMPARE(model().text(1, Column::NorthSouth), QString()); // nothing stored before Enter
    key(Qt::Key_Return);
    QCOMPARE(model().text(1, Column::NorthSouth), QStringLiteral("N"));
    compareCursor(1, Column::Degrees);
}

void EditorTest::typingReplacesCellText() {
    pasteAndEnter(1, Column::Degrees, QStringLiteral("12"));
    // Enter has moved the cursor on to Minutes, so it must go back before the filled cell can be
    // typed over.
    moveTo(1, Column::Degrees);
    QCOMPARE(editBar()->text(), QStringLiteral("12"));
    // The first key replaces the whole "12" and the second is added to it: the result is "45", not
    // "1245" or "5".
    type(QStringLiteral("45"));
    QCOMPARE(editBar()->text(), QStringLiteral("45"));
    key(Qt::Key_Return);
    QCOMPARE(model().text(1, Column::Degrees), QStringLiteral("45"));
    QCOMPARE(model().angleParts(1).degrees, 45.0);
    compareCursor(1, Column::Minutes);
    QCOMPARE(focused(), table());
}

void EditorTest::enterWithoutTyping() {
    // Enter on the table re-checks the cell's own text and walks the line.
    pasteAndEnter(1, Column::Minutes, QStringLiteral("20"));
    moveTo(1, Column::Degrees);
    // Degrees is empty here, and Enter accepts that as well and moves on to Minutes.
    key(Qt::Key_Return);
    compareCursor(1, Column::Minutes);
    key(Qt::Key_Return);
    compareCursor(1, Column::Seconds);
    // Checking a cell's own text again must leave both the text and the number behind it
    // unchanged.
    QCOMPARE(model().text(1, Column::Minutes), QStringLiteral("20"));
    QCOMPARE(model().angleParts(1).minutes, 20.0);
    QVERIFY(h().messages.isEmpty());
    QCOMPARE(focused(), table());
}

void EditorTest::discard_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("typeFirst");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<bool>("inEditBar");
    QTest::addColumn<int>("cursorLine");
    QTest::addColumn<Column>("cursorColumn");
    // The ways differ in where the focus ends. Escape while typing restores "12" but stays in the
    // edit bar, and the cross returns to the table. The click leads to an empty cell, so the edit
    // bar is empty too.
    QTest::newRow("Escape in the edit bar")
        << "escape" << true << "12" << true << 1 << Column::Degrees;
    QTest::newRow("the cross") << "cross" << true << "12" << false << 1 << Column::Degrees;
    QTest::newRow("a click on another cell")
        << "click" << true << "" << false << 2 << Column::Minutes;
    QTest::newRow("Escape on the table")
        << "escape" << false << "12" << false << 1 << Column::Degrees;
}

void EditorTest::discard() {
    QFETCH(QString, how);
    QFETCH(bool, typeFirst);
    QFETCH(QString, editText);
    QFETCH(bool, inEditBar);
    QFETCH(int, cursorLine);
    QFETCH(Column, cursorColumn);

    pasteAndEnter(1, Column::Degrees, QStringLiteral("12"));
    moveTo(1, Column::Degrees);
    if (typeFirst) {
        type(QStringLiteral("7"));
        // This makes sure there is something to discard: the edit bar shows the 7 while the model
        // still holds 12.
        QCOMPARE(editBar()->text(), QStringLiteral("7"));
    }
    if (how == QLatin1String("escape"))
        key(Qt::Key_Escape);
    else if (how == QLatin1String("cross"))
        QTest::mouseClick(w().rejectButton(), Qt::LeftButton);
    else
        clickCell(2, Column::Minutes);
    settle();

    QCOMPARE(editBar()->text(), editText);
    QCOMPARE(focused(), inEditBar ? static_cast<QWidget*>(editBar()) : table());
    compareCursor(cursorLine, cursorColumn);
    // However the entry was left, both the stored text and its number must be the old 12, for only
    // Enter hands an entry to the model.
    QCOMPARE(model().text(1, Column::Degrees), QStringLiteral("12"));
    QCOMPARE(model().angleParts(1).degrees, 12.0);
    QVERIFY(h().messages.isEmpty());
}

QTEST_MAIN(EditorTest)
