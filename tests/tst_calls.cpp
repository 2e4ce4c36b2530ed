// Calls in and out of the table, driven through the window with key events as
// a user gives them: a pasted description, a call typed into one cell, copy,
// lines inserted and deleted, call lists saved and opened, the last list kept
// at the end. The drawing of a pasted description goes to a real host.

#include "tst_calls.h"

void CallsTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(folder_.isValid());
}

void CallsTest::init() {
    QFile::remove(CallCommands::lastCallListPath());
    chosen_ = folder_.filePath(QStringLiteral("parcel.calls"));
    QFile::remove(chosen_);
    questions_.clear();
    answer_ = true;
    startWindow();
}

void CallsTest::cleanup() {
    harness_.reset();
    app::setQuestionHandler({});
    QGuiApplication::clipboard()->clear();
}

void CallsTest::pastedDescriptionIsDrawn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("compared");
    // The parcel encloses 29,901.83 sq ft (0.68645 acres), by the coordinates
    // of its corners worked out apart from the program.
    QTest::newRow("a deed's lines")
        << deed << QStringLiteral("4 calls, stated area 0.69 acres")
        << QStringLiteral("deed 0.69 acres, computed 0.69, \u22120.51 %");
    QTest::newRow("one paragraph from a PDF")
        << paragraph
        << QStringLiteral("4 calls, 1 record call left out, stated area 30,000 square feet")
        << QStringLiteral("deed 30,000 square feet, computed 29,902, \u22120.33 %");
}

void CallsTest::pastedDescriptionIsDrawn() {
    QFETCH(QString, text);
    QFETCH(QString, status);
    QFETCH(QString, compared);
    harness_.reset();
    Standin standin;
    QVERIFY(standin.started());
    startWindow();
    QVERIFY(h().w().startUp());
    h().messages.clear();

    pasteOn(1, text);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(lines(), deedLines);
    // What was taken, and the deed's area beside the table's before anything
    // is drawn: the enclosed area in the deed's unit to the deed's decimals,
    // and the difference in percent.
    QCOMPARE(h().w().pasteStatus()->toolTip(), status);
    QVERIFY(status.startsWith(h().w().pasteStatus()->text().remove(QChar(0x2026))));
    QCOMPARE(h().w().deedAreaLabel()->text(), compared);
    // The cursor waits on the line after them; an empty line stays at the end.
    QCOMPARE(h().table()->currentLine(), 5);
    QCOMPARE(h().table()->currentColumn(), Column::NorthSouth);
    QVERIFY(h().model().isBlank(h().model().lineCount(), QLocale()));

    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);
    QTRY_COMPARE(h().outcome(), Commands::Outcome::Drawn);
    QCOMPARE(h().messages, QStringList());
    // Four calls and the closing line.
    QCOMPARE(HostPage(standin.dump()).withMaster(texts::shapeName()).size(), 5);
    // The drawn outline is the table's: the comparison stays as it was.
    QCOMPARE(h().w().deedAreaLabel()->text(), compared);

    // Emptied, the table has no deed's area any more.
    for (int i = 0; i < 4; ++i) {
        onTable(1, Column::NorthSouth);
        key(Qt::Key_Delete, Qt::ControlModifier);
    }
    QCOMPARE(lines(), QStringList());
    QCOMPARE(h().w().deedAreaLabel()->text(), QString());
    harness_.reset();
}

void CallsTest::statedAreaFollowsTheTable_data() {
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("compared");
    // A square of 100 ft: 10,000 sq ft, 0.22957 acres.
    QTest::newRow("a smaller parcel pasted over the drawn one")
        << QStringLiteral("BEGINNING at a stake; thence N 0°00'00\" E 100.00 feet; thence "
                          "N 90°00'00\" E 100.00 feet; thence S 0°00'00\" E 100.00 feet; thence "
                          "S 90°00'00\" W 100.00 feet to the point of beginning, containing "
                          "0.23 acres, more or less.")
        << QStringLiteral("deed 0.23 acres, computed 0.23, \u22120.19 %");
    QTest::newRow("the same parcel in square feet")
        << paragraph << QStringLiteral("deed 30,000 square feet, computed 29,902, \u22120.33 %");
}

// The deed's area is weighed against the table as it stands: a second paste
// before any Apply is compared with its own calls, never with the parcel
// drawn before it, and an edit of a call changes the comparison at once.
void CallsTest::statedAreaFollowsTheTable() {
    QFETCH(QString, second);
    QFETCH(QString, compared);
    harness_.reset();
    Standin standin;
    QVERIFY(standin.started());
    startWindow();
    QVERIFY(h().w().startUp());
    h().messages.clear();
    pasteOn(1, deed);
    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);
    QTRY_COMPARE(h().outcome(), Commands::Outcome::Drawn);

    pasteOn(1, second);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(h().w().deedAreaLabel()->text(), compared);
    // Its second line deleted, the outline encloses another area, and the
    // comparison follows it.
    onTable(2, Column::NorthSouth);
    key(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(lines().size(), 3);
    QVERIFY(h().w().deedAreaLabel()->text().startsWith(compared.section(QLatin1Char(','), 0, 0)));
    QVERIFY(h().w().deedAreaLabel()->text() != compared);
    harness_.reset();
}

void CallsTest::pastedFormIsRemembered_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("directions");
    QTest::newRow("chains") << QStringLiteral("BEGINNING at a stake; thence N 0 E 10 chains; "
                                              "thence N 90 E 10 chains; thence S 0 E 10 chains "
                                              "to the point of beginning.")
                            << int(traverse::LengthUnit::Chain)
                            << int(traverse::Bearing::Kind::Quadrant);
    QTest::newRow("metres and azimuths")
        << QStringLiteral("BEGINNING at a stake; thence on an azimuth of 30\u00b000'00\" a "
                          "distance of 100.00 metres; thence on an azimuth of 120\u00b000'00\" a "
                          "distance of 50.00 metres to the point of beginning.")
        << int(traverse::LengthUnit::Metre) << int(traverse::Bearing::Kind::Azimuth);
    // As a Hawaiian executive order words it: the text says its azimuths are
    // measured from south.
    QTest::newRow("azimuths from south")
        << QStringLiteral(
               "Beginning at a spike, and running by azimuths measured clockwise from "
               "true South:\n1. 287\u00b000' 91.00 feet to a pipe;\n2. 57\u00b000' 76.85 "
               "feet to a pipe;\n3. 120\u00b000' 45.00 feet to the point of beginning.")
        << int(traverse::LengthUnit::Foot) << int(traverse::Bearing::Kind::SouthAzimuth);
}

// A unit and form of directions that a paste sets are the user's, as if
// chosen in their boxes: the next start has them.
void CallsTest::pastedFormIsRemembered() {
    QFETCH(QString, text);
    QFETCH(int, unit);
    QFETCH(int, directions);
    QSettings().remove(QStringLiteral("traverse"));
    harness_.reset();
    startWindow();
    pasteOn(1, text);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(int(h().model().form().unit), unit);
    QCOMPARE(int(h().model().form().directions), directions);
    harness_.reset();
    startWindow();
    QCOMPARE(int(h().model().form().unit), unit);
    QCOMPARE(int(h().model().form().directions), directions);
    QCOMPARE(h().w().unitBox()->currentData().toInt(), unit);
    QCOMPARE(h().w().directionsBox()->currentData().toInt(), directions);
    QSettings().remove(QStringLiteral("traverse"));
}

// A paragraph that commences at a monument: the tie is read as one, drawn in
// the host in its own style in the parcel's group, from the monument to the
// point of beginning, and the read-outs are the parcel's alone.
void CallsTest::pastedTieIsDrawnApart() {
    harness_.reset();
    Standin standin;
    QVERIFY(standin.started());
    startWindow();
    QVERIFY(h().w().startUp());
    h().messages.clear();

    pasteOn(1, QString::fromUtf8(
                   "Commencing at the southwest corner of Section 12; thence N 0°15' E, along the "
                   "west line of said Section 12, 1,148.90 feet to an iron pin, the point of "
                   "beginning; thence N 89°45' E 200.00 feet; thence S 0°15' E 200.00 feet;\n"
                   "thence S 89°45' W 200.00 feet; thence N 0°15' W 200.00 feet to the point of "
                   "beginning, containing 0.918 acres, more or less."));
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(h().w().pasteStatus()->toolTip(),
             QStringLiteral("4 calls, 1 tie call, stated area 0.918 acres"));
    QCOMPARE(lines().size(), 5);
    QVERIFY(h().model().isTie(1));
    QVERIFY(!h().model().isTie(2));
    // Before any Apply, the read-outs are the parcel's: it closes on itself.
    QCOMPARE(h().w().closureLabel()->text(), texts::caption(texts::Caption::Closes));
    QCOMPARE(h().w().unitAreaLabel()->text(), QStringLiteral("40,000 sq ft"));

    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);
    QTRY_COMPARE(h().outcome(), Commands::Outcome::Drawn);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(h().w().closureLabel()->text(), texts::caption(texts::Caption::Closes));
    QCOMPARE(h().w().unitAreaLabel()->text(), QStringLiteral("40,000 sq ft"));
    QVERIFY2(h().w().deedAreaLabel()->text().startsWith(QStringLiteral("deed 0.918 acres, ")),
             qPrintable(h().w().deedAreaLabel()->text()));

    // Four calls of the boundary, which close without a closing line, and the tie.
    const HostPage page(standin.dump());
    const QList<QJsonObject> segments = page.withMaster(texts::shapeName());
    QCOMPARE(segments.size(), 5);
    QList<QJsonObject> ties;
    for (const QJsonObject& s : segments)
        if (s[QStringLiteral("style1")].toString() == QLatin1String("Tie line"))
            ties << s;
        else
            QCOMPARE(s[QStringLiteral("style1")].toString(), QStringLiteral("Normal"));
    QCOMPARE(ties.size(), 1);
    // In the parcel's group, with the polygon.
    QCOMPARE(page.groups().size(), 1);
    QCOMPARE(page.members(page.groups().first()).size(), 6);
    // From the monument, 1,148.90 ft against the boundary's 200 ft, to where
    // the boundary's first call begins.
    const auto at = [](const QJsonObject& s, const char* x, const char* y) {
        return QPointF(HostPage::value(s, QString::fromLatin1(x)),
                       HostPage::value(s, QString::fromLatin1(y)));
    };
    const QJsonObject& first = segments.first();
    QVERIFY(first[QStringLiteral("style1")].toString() == QLatin1String("Normal"));
    const QPointF beginning = at(first, "BeginX", "BeginY");
    const QPointF tieEnd = at(ties.first(), "EndX", "EndY");
    QVERIFY(std::hypot(tieEnd.x() - beginning.x(), tieEnd.y() - beginning.y()) < 1e-9);
    const QPointF tieStart = at(ties.first(), "BeginX", "BeginY");
    const double tieLength = std::hypot(tieEnd.x() - tieStart.x(), tieEnd.y() - tieStart.y());
    const QPointF firstEnd = at(first, "EndX", "EndY");
    const double side = std::hypot(firstEnd.x() - beginning.x(), firstEnd.y() - beginning.y());
    QVERIFY2(std::abs(tieLength / side - 1148.9 / 200) < 1e-9,
             qPrintable(QString::number(tieLength / side)));
    // The tie runs north: the monument lies south of the point of beginning.
    QVERIFY(tieStart.y() < tieEnd.y());

    // In a CAD program, the tie is a LINE of its own layer, the boundary's on theirs.
    QTemporaryDir folder;
    const QString dxf = folder.filePath(QStringLiteral("page.dxf"));
    QCOMPARE(runProgram(Standin::program(), {QStringLiteral("--export-dxf"), dxf}).exitCode, 0);
    const Run read =
        runProgram(QStringLiteral("/usr/bin/python3"), {QFINDTESTDATA("dxf_read.py"), dxf});
    QVERIFY2(read.exitCode == 0, read.err.constData());
    const QJsonObject drawing = QJsonDocument::fromJson(read.out).object();
    QCOMPARE(drawing.value(QStringLiteral("errors")).toInt(), 0);
    QVERIFY(drawing.value(QStringLiteral("layers")).toArray().contains(QStringLiteral("TIE")));
    QStringList layers;
    QJsonArray tieLine;
    QJsonArray parcel;
    for (const QJsonValue& value : drawing.value(QStringLiteral("entities")).toArray()) {
        const QJsonObject entity = value.toObject();
        const QString type = entity.value(QStringLiteral("type")).toString();
        const QString layer = entity.value(QStringLiteral("layer")).toString();
        if (type == QLatin1String("LINE"))
            layers << layer;
        if (type == QLatin1String("LINE") && layer == QLatin1String("TIE"))
            tieLine = entity.value(QStringLiteral("points")).toArray();
        if (type == QLatin1String("LWPOLYLINE"))
            parcel = entity.value(QStringLiteral("points")).toArray();
    }
    layers.sort();
    QCOMPARE(layers, QStringList({"BOUNDARY", "BOUNDARY", "BOUNDARY", "BOUNDARY", "TIE"}));
    // In feet: 1,148.90 from the monument to the parcel's corner, which is no
    // corner of the tie's but the polygon's.
    QCOMPARE(parcel.size(), 4);
    const QJsonArray from = tieLine[0].toArray();
    const QJsonArray to = tieLine[1].toArray();
    QVERIFY(std::abs(std::hypot(to[0].toDouble() - from[0].toDouble(),
                                to[1].toDouble() - from[1].toDouble()) -
                     1148.9) < 1e-6);
    bool atCorner = false;
    for (const QJsonValue& corner : parcel)
        atCorner = atCorner || std::hypot(corner.toArray()[0].toDouble() - to[0].toDouble(),
                                          corner.toArray()[1].toDouble() - to[1].toDouble()) < 1e-6;
    QVERIFY(atCorner);
}

void CallsTest::pasteFromTheCurrentLine() {
    h().enterLine(1, {"N", "1", "", "", "E", "10"});
    const QString six = QStringLiteral("N 1 E 1\nN 2 E 2\nN 3 E 3\nN 4 E 4\nN 5 E 5\nN 6 E 6");
    pasteOn(2, six);
    QCOMPARE(lines().size(), 7);
    QCOMPARE(lines().first(), QStringLiteral("N|1|||E|10"));
    QCOMPARE(lines().last(), QStringLiteral("N|6|||E|6"));
    QCOMPARE(h().model().lineCount(), 8);
    QCOMPARE(h().model().text(8, Column::Line), QStringLiteral(" 8"));
    QCOMPARE(h().table()->currentLine(), 8);
    QCOMPARE(h().model().angleParts(7).degrees, 6.0);
    // Over lines that hold calls, a paste writes its own.
    pasteOn(1, QStringLiteral("S 9 W 9"));
    QCOMPARE(lines().first(), QStringLiteral("S|9|||W|9"));
    QCOMPARE(lines().size(), 7);
}

void CallsTest::badPasteChangesNothing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("lineText");
    QTest::addColumn<Msg>("reason");
    QTest::newRow("61 minutes") << QStringLiteral("N 45 61 E 100") << 1
                                << QStringLiteral("N 45 61 E 100") << Msg::MinutesRange;
    QTest::newRow("no distance") << QStringLiteral("Parcel A\nthence North 45 degrees East") << 2
                                 << QStringLiteral("thence North 45 degrees East")
                                 << Msg::CallNoDistance;
    QTest::newRow("no letter") << QStringLiteral("45-30-15 E 200") << 1
                               << QStringLiteral("45-30-15 E 200") << Msg::DirectionNS;
    QTest::newRow("miles, read as feet before")
        << QStringLiteral("Beginning at a stone;\nthence N 0 E 10.00 miles to a post;") << 2
        << QStringLiteral("10.00 miles") << Msg::MilesNotRead;
}

void CallsTest::badPasteChangesNothing() {
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, lineText);
    QFETCH(Msg, reason);
    h().enterLine(1, {"N", "1", "", "", "E", "10"});
    const QStringList before = lines();
    pasteOn(2, text);
    QCOMPARE(h().messages,
             QStringList{texts::message(Msg::PasteRefused)
                             .arg(QString::number(line), lineText, texts::message(reason))});
    QCOMPARE(lines(), before);
    QCOMPARE(h().model().lineCount(), 5);
    QCOMPARE(h().table()->currentLine(), 2);
    QCOMPARE(focused(), static_cast<QWidget*>(h().table()));
}

// A text with many parts that cannot be read, and no call that can, names the
// first three in its message and every one in the message's details; nothing
// is pasted. (A text with calls is taken as far as it is read.)
void CallsTest::pasteNamesEveryRefusal() {
    h().enterLine(1, {"N", "1", "", "", "E", "10"});
    const QStringList before = lines();
    pasteOn(2, QStringLiteral("thence N 10 E 100 paces;\nthence N 20 E 5 miles;\nthence down "
                              "the creek 40 feet;\nthence S 10 W 70 furlongs"));
    const auto part = [](int line, const QString& text, Msg reason) {
        return texts::message(Msg::PasteRefusedPart)
            .arg(QString::number(line), text, texts::message(reason));
    };
    const QStringList parts{
        part(1, QStringLiteral("100 paces"), Msg::CallUnread),
        part(2, QStringLiteral("5 miles"), Msg::MilesNotRead),
        part(3, QStringLiteral("thence down the creek 40 feet"), Msg::CallAlongNaturalLine),
        part(4, QStringLiteral("70 furlongs"), Msg::CallUnread),
    };
    QCOMPARE(h().messages,
             QStringList{texts::message(Msg::PasteRefusedMany)
                             .arg(QStringLiteral("4"), parts.mid(0, 3).join(QLatin1Char('\n')))});
    QCOMPARE(h().details, QStringList{parts.join(QLatin1Char('\n'))});
    QCOMPARE(lines(), before);
}

void CallsTest::quickEntry_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cells"); // line 2 afterwards
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("cursorLine");
    QTest::newRow("dashes") << QStringLiteral("N45-30-15E 200")
                            << QStringLiteral("N|45|30|15|E|200") << QString() << 3;
    QTest::newRow("blanks, lower case")
        << QStringLiteral("s 89 e 100") << QStringLiteral("S|89|||E|100") << QString() << 3;
    QTest::newRow("a letter as today")
        << QStringLiteral("s") << QStringLiteral("S|||||") << QString() << 2;
    QTest::newRow("a call that breaks a rule")
        << QStringLiteral("N 91 E 100") << QStringLiteral("|||||")
        << texts::message(Msg::DegreesRange) << 2;
    QTest::newRow("a decimal comma, as the cell refuses it")
        << QStringLiteral("N 10 15 30 E 250,5") << QStringLiteral("|||||")
        << texts::message(Msg::NotANumber) << 2;
    // A call in chains is taken with its unit into a traverse in feet.
    QTest::newRow("chains") << QStringLiteral("N 0 E 10.00 chs.") << QStringLiteral("N|0|||E|10 ch")
                            << QString() << 3;
    QTest::newRow("neither letter nor call")
        << QStringLiteral("x7") << QStringLiteral("|||||") << texts::message(Msg::DirectionNS) << 2;
}

void CallsTest::quickEntry() {
    QFETCH(QString, typed);
    QFETCH(QString, cells);
    QFETCH(QString, message);
    QFETCH(int, cursorLine);
    onTable(2, Column::NorthSouth);
    type(typed);
    // The letter typed on the table is upper-cased, the rest stays as typed.
    QCOMPARE(h().editBar()->text(), typed.left(1).toUpper() + typed.mid(1));
    key(Qt::Key_Return);
    QCOMPARE(h().lineText(2).join(QLatin1Char('|')), cells);
    QCOMPARE(h().messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(h().table()->currentLine(), cursorLine);
    if (message.isEmpty() && typed.size() > 1) {
        QCOMPARE(h().table()->currentColumn(), Column::NorthSouth);
        QCOMPARE(focused(), static_cast<QWidget*>(h().table()));
    }
    if (!message.isEmpty())
        QCOMPARE(h().editBar()->selectedText(), typed.left(1).toUpper() + typed.mid(1));
}

QTEST_MAIN(CallsTest)
