// The traverse table and its cell editor, driven through the window: curves
// typed cell by cell or whole, and their cells named.
#include "tst_editor.h"

// A curve typed cell by cell from line 1's N/S, each cell with Enter: C (or
// the side) makes the line a curve, then its side, radius, delta, arc, chord
// and chord bearing, each checked as it is taken.
void EditorTest::typeCurve_data() {
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QStringList>("cells");  // typed into line 1 from its N/S, each with Enter
    QTest::addColumn<Refusal>("message");    // what the last one is refused with
    QTest::addColumn<QString>("line");       // line 1's cells afterwards
    QTest::addColumn<QString>("quickEntry"); // the same curve typed whole, if it is one
    QTest::addColumn<int>("cursorLine");
    QTest::addColumn<Column>("cursorColumn");

    const auto row = [](const char* tag, bool comma, const QStringList& cells, Refusal message,
                        const QString& line, const QString& quickEntry, int cursorLine,
                        Column cursorColumn) {
        QTest::newRow(tag) << comma << cells << message << line << quickEntry << cursorLine
                           << cursorColumn;
    };
    row("C waits for the side", false, {"c"}, accepted, "C|||||", "", 1, Column::NorthSouth);
    row("the side after C", false, {"c", "r"}, accepted, "R|||||", "", 1, Column::Degrees);
    row("the side alone makes a curve", false, {"l"}, accepted, "L|||||", "", 1, Column::Degrees);
    row("each datum in its cell", false, {"c", "r", "25", "90 0 0", "39.27", "35.36", "s 45 0 0 e"},
        accepted, "R|25|90°00'00\"|39.27|35.36|S 45°00'00\" E",
        "C RT R 25 D 90 0 0 L 39.27 CH 35.36 CB S 45 0 0 E", 2, Column::NorthSouth);
    row("a tangent curve", false, {"l", "20", "", "31.73", "", ""}, accepted, "L|20||31.73||",
        "C LT R 20 L 31.73", 2, Column::NorthSouth);
    row("a delta with its marks", false, {"r", "50", "276-22-46"}, accepted, "R|50|276°22'46\"|||",
        "", 1, Column::Seconds);
    row("a radial bearing", false, {"l", "100", "10", "", "", "rb n 80 w"}, accepted,
        "L|100|10°00'00\"|||RB N 80°00'00\" W", "C LT R 100 D 10 RB N 80 W", 2, Column::NorthSouth);
    row("comma: lengths and seconds", true, {"r", "25,5", "12 30 7,5"}, accepted,
        "R|25,5|12°30'07,5\"|||", "", 1, Column::Seconds);
    row("a side that is no side", false, {"c", "X"}, Msg::CurveSideLetter, "C|||||", "", 1,
        Column::NorthSouth);
    row("a radius of 0", false, {"r", "0"}, Msg::CurveRadiusRange, "R|||||", "", 1,
        Column::Degrees);
    row("a radius of letters", false, {"r", "abc"}, Msg::NotANumber, "R|||||", "", 1,
        Column::Degrees);
    row("a delta of a whole circle", false, {"r", "25", "360"}, Msg::CurveDeltaRange, "R|25||||",
        "", 1, Column::Minutes);
    // A dash before the number is its sign, not a separator.
    row("a negative delta", false, {"r", "25", "-5"}, Msg::CurveDeltaRange, "R|25||||", "", 1,
        Column::Minutes);
    row("a delta of 60 minutes", false, {"r", "25", "10 60"}, Msg::MinutesRange, "R|25||||", "", 1,
        Column::Minutes);
    row("a chord longer than the circle", false, {"r", "25", "", "", "60"}, Msg::CurveChordTooLong,
        "R|25||||", "", 1, Column::WestEast);
    row("a chord bearing without W or E", false, {"r", "25", "90", "", "", "n 45"},
        Msg::DirectionWE, "R|25|90°00'00\"|||", "", 1, Column::Distance);
    row("a chord bearing of words", false, {"r", "25", "90", "", "", "east"}, Msg::DirectionNS,
        "R|25|90°00'00\"|||", "", 1, Column::Distance);
}

void EditorTest::typeCurve() {
    QFETCH(bool, comma);
    QFETCH(QStringList, cells);
    QFETCH(Refusal, message);
    QFETCH(QString, line);
    QFETCH(QString, quickEntry);
    QFETCH(int, cursorLine);
    QFETCH(Column, cursorColumn);
    if (comma)
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    typeCells(cells);

    QCOMPARE(h().messages, message
                               ? QStringList{app::refusalText(*message, model().form(), QLocale())}
                               : QStringList());
    QCOMPARE(lineText(1), line);
    QVERIFY(model().isCurve(1));
    compareCursor(cursorLine, cursorColumn);
    if (message) {
        // The refused entry stays, selected for correction, and the cursor with it.
        QCOMPARE(focused(), editBar());
        QCOMPARE(editBar()->text(), cells.last());
        QCOMPARE(editBar()->selectedText(), cells.last());
        return;
    }
    QCOMPARE(focused(), table());
    QCOMPARE(editBar()->text(), model().text(cursorLine, cursorColumn));
    // Enter on each cell takes what it shows back as it was.
    const traverse::CallRow typedRow = model().row(1);
    for (int c = 1; c < traverse::columnCount; ++c) {
        moveTo(1, static_cast<Column>(c));
        key(Qt::Key_Return);
        QVERIFY2(h().messages.isEmpty(), qPrintable(h().messages.join(QLatin1Char('\n'))));
        QVERIFY(model().row(1) == typedRow);
    }
    // Typed whole, the same curve makes the same row.
    if (!quickEntry.isEmpty()) {
        typeWhole(3, Column::NorthSouth, quickEntry);
        QVERIFY2(h().messages.isEmpty(), qPrintable(h().messages.join(QLatin1Char('\n'))));
        QCOMPARE(lineText(3), line);
        QVERIFY(model().row(3) == model().row(1));
    }
}

// N or S typed into a curve's side makes the line a line again, whose cells
// then take a line's entries.
void EditorTest::curveBackIntoLine() {
    typeCells({"r", "25", "90"});
    QVERIFY(model().isCurve(1));
    moveTo(1, Column::NorthSouth);
    typeCells({"n", "45", "", "", "e", "100"});
    QVERIFY(h().messages.isEmpty());
    QVERIFY(!model().isCurve(1));
    QCOMPARE(lineText(1), QStringLiteral("N|45|||E|100"));
    QCOMPARE(parts(1), QList<double>({45, 0, 0}));
    compareCursor(2, Column::NorthSouth);
}

// With azimuths a curve is typed as in any traverse: C in the line's first
// cell, its degrees, goes to the side, and the cursor takes every curve's
// cell; the chord bearing is an azimuth.
void EditorTest::curveInAzimuths() {
    traverse::CallForm form;
    form.directions = traverse::Bearing::Kind::Azimuth;
    h().model().setForm(form);
    moveTo(1, Column::Degrees);
    typeCells({"c"});
    compareCursor(1, Column::NorthSouth);
    typeCells({"r", "25", "90", "", "", "45.5"});
    QVERIFY2(h().messages.isEmpty(), qPrintable(h().messages.join(QLatin1Char('\n'))));
    QCOMPARE(lineText(1), QStringLiteral("R|25|90°00'00\"|||45.5°"));
    QCOMPARE(model().row(1).curve.chordBearing,
             std::optional(traverse::Bearing::azimuth({45.5, 0, 0}, form.directions)));
    // The next line is a line: its degrees first.
    compareCursor(2, Column::Degrees);
}

// A curve typed whole into the edit bar, or pasted from a deed, shows its
// data in the cells they are typed into, as one typed cell by cell.
void EditorTest::curveShownPerDatum_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("how"); // typed key by key, put into the edit bar, or pasted
    QTest::addColumn<QString>("line");
    QTest::newRow("quick entry, short") << "C R 250 L 100 RT"
                                        << "edit bar"
                                        << "R|250||100||";
    QTest::newRow("quick entry, typed") << "C RT R 25 D 90 CB S 45 E"
                                        << "typed"
                                        << "R|25|90°00'00\"|||S 45°00'00\" E";
    QTest::newRow("quick entry, marked") << "curve left R=20.00 Δ=90°00'00\" CB N 45 W"
                                         << "edit bar"
                                         << "L|20|90°00'00\"|||N 45°00'00\" W";
    QTest::newRow("a radius that names its unit") << "C LT R 20 m D 90 CB S 45.5 W"
                                                  << "edit bar"
                                                  << "L|20 m|90°00'00\"|||S 45.5° W";
    QTest::newRow("a deed's curve")
        << "Beginning at a point; thence along the arc of a curve to the right having a radius "
           "of 25.00 feet, an arc length of 39.27 feet and a chord which bears S 45°47'20\" E, a "
           "distance of 35.36 feet"
        << "paste"
        << "R|25||39.27|35.36|S 45°47'20\" E";
}

void EditorTest::curveShownPerDatum() {
    QFETCH(QString, text);
    QFETCH(QString, how);
    QFETCH(QString, line);
    if (how == QLatin1String("paste")) {
        moveTo(1, Column::NorthSouth);
        QGuiApplication::clipboard()->setText(text);
        key(Qt::Key_V, Qt::ControlModifier);
    } else {
        if (how == QLatin1String("typed"))
            typeCells({text});
        else
            typeWhole(1, Column::NorthSouth, text);
        compareCursor(2, Column::NorthSouth);
    }
    QVERIFY2(h().messages.isEmpty(), qPrintable(h().messages.join(QLatin1Char('\n'))));
    QVERIFY(model().isCurve(1));
    QCOMPARE(lineText(1), line);
    // Each cell takes what it shows back as the same datum.
    const traverse::CallRow shownRow = model().row(1);
    for (int c = 1; c < traverse::columnCount; ++c) {
        moveTo(1, static_cast<Column>(c));
        key(Qt::Key_Return);
        QVERIFY2(h().messages.isEmpty(), qPrintable(h().messages.join(QLatin1Char('\n'))));
        QVERIFY(model().row(1) == shownRow);
    }
}

// What each of a curve's cells holds is said by the headings while the cursor
// is on its line, by each cell's tooltip, and to a screen reader.
void EditorTest::curveCellsAreNamed() {
    typeWhole(2, Column::NorthSouth, QStringLiteral("C RT R 25 D 90"));
    const auto shownHeading = [this](Column column, int role = Qt::DisplayRole) {
        return model()
            .headerData(TraverseModel::modelColumn(column), Qt::Horizontal, role)
            .toString();
    };
    const QStringList curveHeadings = {"Side", "Radius", "Delta", "Arc", "Ch.", "Ch. brg."};
    for (const int line : {1, 2}) {
        moveTo(line, Column::Minutes);
        for (int c = 1; c < traverse::columnCount; ++c) {
            const auto column = static_cast<Column>(c);
            if (line == 1) {
                if (column != Column::Distance)
                    QCOMPARE(shownHeading(column), heading(column));
                continue;
            }
            QCOMPARE(shownHeading(column),
                     texts::caption(static_cast<texts::Caption>(
                         static_cast<int>(texts::Caption::CurveSideHeading) + c - 1)));
            QCOMPARE(shownHeading(column), curveHeadings[c - 1]);
            const QString name = traverse::curveCellName(column);
            QCOMPARE(shownHeading(column, Qt::ToolTipRole), name);
            const QModelIndex index = cell(2, column);
            QVERIFY(index.data(Qt::ToolTipRole).toString().startsWith(name + QLatin1Char('\n')));
            QCOMPARE(index.data(Qt::AccessibleDescriptionRole).toString(),
                     texts::accessibleName(texts::AccessibleName::CurveCell).arg(name).arg(2));
        }
    }
    // The edit bar says which of the curve's data it takes.
    moveTo(2, Column::Degrees);
    QCOMPARE(editBar()->accessibleName(), texts::accessibleName(texts::AccessibleName::EditBar)
                                              .arg(traverse::curveCellName(Column::Degrees))
                                              .arg(2));
    QCOMPARE(traverse::curveCellName(Column::Degrees), QStringLiteral("Radius"));
    // A line that becomes a curve under the cursor is named at once.
    moveTo(3, Column::NorthSouth);
    typeCells({"c"});
    QCOMPARE(shownHeading(Column::NorthSouth), QStringLiteral("Side"));
    QCOMPARE(editBar()->accessibleName(), texts::accessibleName(texts::AccessibleName::EditBar)
                                              .arg(traverse::curveCellName(Column::NorthSouth))
                                              .arg(3));
}
