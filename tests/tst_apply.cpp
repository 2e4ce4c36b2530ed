// Drawing the outline into a real plandra-standin, checked against the host's
// own record of its page: the outline, its closure and where it starts.
#include "tst_apply.h"

void ApplyTest::cleanup() {
    harness_.reset();
    standin_.reset();
    // The unit a test chose is remembered; the next test starts in feet.
    QSettings().remove(QStringLiteral("traverse"));
}

void ApplyTest::square_data() {
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("clockwise");
    QTest::newRow("clockwise, ticked") << true << true;
    QTest::newRow("clockwise, not ticked") << false << true;
    QTest::newRow("counterclockwise, ticked") << true << false;
}

void ApplyTest::square() {
    QFETCH(bool, ticked);
    QFETCH(bool, clockwise);
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    h.enterLines(clockwise ? squareClockwise : squareCounterclockwise);
    w.closeBox()->setChecked(ticked);

    QVERIFY(h.apply());
    QVERIFY(h.messages.isEmpty());
    QCOMPARE(w.areaLabel()->text(), QStringLiteral("0.23") + texts::caption(texts::Caption::Acres));

    const HostPage page(standin.dump());
    const QList<QJsonObject> segments = page.withMaster(texts::shapeName());
    // The last corner is the start: no closing segment of zero length, ticked or not.
    QCOMPARE(segments.size(), 4);
    const double c[4][4] = {
        {0, 0, 0, 1200}, {0, 1200, 1200, 1200}, {1200, 1200, 1200, 0}, {1200, 0, 0, 0}};
    const double cc[4][4] = {
        {0, 0, -1200, 0}, {-1200, 0, -1200, -1200}, {-1200, -1200, 0, -1200}, {0, -1200, 0, 0}};
    const QStringList ends = {"BeginX", "BeginY", "EndX", "EndY"};
    for (int i = 0; i < 4; ++i) {
        for (int e = 0; e < 4; ++e) {
            const double expected = clockwise ? c[i][e] : cc[i][e];
            QCOMPARE(HostPage::formula(segments[i], ends[e]), QString::number(expected, 'g', 15));
            QCOMPARE(HostPage::value(segments[i], ends[e]), expected);
        }
        // Flipped only when the outline runs counterclockwise.
        QCOMPARE(HostPage::formula(segments[i], "FlipY") == QStringLiteral("True"), !clockwise);
    }

    // One group: the polygon first, then the segments in order.
    QCOMPARE(page.groups().size(), 1);
    const QString groupName = page.groups().first();
    const QList<QJsonObject> members = page.members(groupName);
    QCOMPARE(members.size(), 4 + 2 - 1); // N + 2 with N = 3
    QVERIFY(members[0]["master"].isNull());
    QCOMPARE(members[0]["style1"].toString(), QStringLiteral("None"));
    QCOMPARE(members[0]["style2"].toString(), QStringLiteral("None"));
    const QJsonObject group = page.shape(groupName);
    const QJsonArray order = group["members"].toArray();
    QCOMPARE(order.size(), 5);
    QCOMPARE(order.first().toString(), members[0]["name"].toString());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(order[i + 1].toString(), segments[i]["name"].toString());

    // The polygon's rows: its corners shifted by the minima, then the closing row.
    const QJsonArray rows = members[0]["geometry"].toArray();
    QCOMPARE(rows.size(), 1 + 4 + 1);
    const double px[4][2] = {{0, 0}, {0, 1200}, {1200, 1200}, {1200, 0}};
    const double pcc[4][2] = {{1200, 1200}, {0, 1200}, {0, 0}, {1200, 0}};
    for (int i = 0; i < 4; ++i) {
        const QJsonObject row = rows[i + 1].toObject();
        QCOMPARE(row["x"].toDouble(), clockwise ? px[i][0] : pcc[i][0]);
        QCOMPARE(row["y"].toDouble(), clockwise ? px[i][1] : pcc[i][1]);
        if (i > 0)
            QCOMPARE(row["type"].toInt(), 139);
    }

    // Locked, and centred on the page by the shift from values read just before it.
    QCOMPARE(HostPage::formula(group, "LockWidth"), QStringLiteral("1"));
    QCOMPARE(HostPage::formula(group, "LockHeight"), QStringLiteral("1"));
    // The group's box is the square's, so the shift puts its pin on the page's centre.
    const QJsonObject sheet = page.dump["page"].toObject();
    QCOMPARE(HostPage::value(group, "Width"), 1200.0);
    QCOMPARE(HostPage::value(group, "PinX"), HostPage::value(sheet, "PageWidth") / 2);
    QCOMPARE(HostPage::value(group, "PinY"), HostPage::value(sheet, "PageHeight") / 2);
    QVERIFY(HostPage::formula(group, "Angle").isEmpty() ||
            !HostPage::formula(group, "Angle").contains('!'));

    // The table afterwards: entries kept, cursor home, focus to the host.
    QCOMPARE(h.model().lineCount(), 5);
    QCOMPARE(h.model().text(4, Column::NorthSouth),
             clockwise ? QStringLiteral("S") : QStringLiteral("N"));
    QCOMPARE(h.table()->currentLine(), 1);
    QCOMPARE(h.table()->currentColumn(), Column::NorthSouth);
    QCOMPARE(h.platform->focusCount, 1);
    QCOMPARE(h.platform->focused, platform::widenHandle(w.session().hostWindowHandle()));
    QVERIFY(page.screenUpdating());
    QCOMPARE(page.calls("SetScreenUpdating"), 2);
}

void ApplyTest::threeLines_data() {
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("segments");
    QTest::newRow("ticked") << true << 4;
    QTest::newRow("not ticked") << false << 3;
}

void ApplyTest::threeLines() {
    QFETCH(bool, ticked);
    QFETCH(int, segments);
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.enterLines(threeRows);
    h.w().closeBox()->setChecked(ticked);
    QVERIFY(h.apply());

    const HostPage page(standin.dump());
    const QList<QJsonObject> shapes = page.withMaster(texts::shapeName());
    QCOMPARE(shapes.size(), segments);
    if (ticked) {
        // The closing segment runs from the last corner back to the start.
        QCOMPARE(HostPage::value(shapes.last(), "EndX"), 0.0);
        QCOMPARE(HostPage::value(shapes.last(), "EndY"), 0.0);
    }
    // Walked left to right and back down: clockwise, so nothing is flipped.
    for (const QJsonObject& s : shapes)
        QVERIFY(HostPage::formula(s, "FlipY") != QStringLiteral("True"));
    QCOMPARE(page.members(page.groups().value(0)).size(), segments + 1);
    // The table was cut at its blank row 4 and grown back to six rows.
    QCOMPARE(h.model().lineCount(), 5);
    QCOMPARE(h.model().text(5, Column::Line), QStringLiteral(" 5"));
    QCOMPARE(h.lineText(4), QStringList(6));
}

void ApplyTest::closure_data() {
    QTest::addColumn<QString>("fourth"); // the last call's distance
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("segments");
    QTest::addColumn<bool>("closingLine");
    QTest::addColumn<QString>("closure"); // %1: the locale's 0.50
    QTest::newRow("mistyped by half a foot")
        << "99.5" << true << 5 << true << QStringLiteral("%1 ft  N 90\u00b000'00\" W   1:799");
    QTest::newRow("mistyped, left open")
        << "99.5" << false << 4 << false << QStringLiteral("%1 ft  N 90\u00b000'00\" W   1:799");
    QTest::newRow("closes") << "100" << true << 4 << false << QStringLiteral("closes");
    // Short of the start by 0.004 ft: it closes as read, and the segment home
    // is still drawn.
    QTest::newRow("closes within the read-out's rounding")
        << "99.996" << true << 5 << true << QStringLiteral("closes");
    // Short by 0.0003 ft: a corner of the polygon all but on the start.
    QTest::newRow("closes all but exactly")
        << "99.9997" << true << 5 << true << QStringLiteral("closes");
}

// The closure of what was typed, under the area; the closing segment drawn in
// the host's closing-line style; an edit after the Apply shows the figures of
// the table as it is then.
void ApplyTest::closure() {
    QFETCH(QString, fourth);
    QFETCH(bool, ticked);
    QFETCH(int, segments);
    QFETCH(bool, closingLine);
    QFETCH(QString, closure);
    QVERIFY(start());
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    Rows rows = squareClockwise;
    rows[3][5] = fourth;
    h.enterLines(rows);
    w.closeBox()->setChecked(ticked);
    QVERIFY(h.apply());
    QVERIFY(h.messages.isEmpty());

    const QLocale locale;
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    const QString expected = closure.contains(QLatin1String("%1"))
                                 ? closure.arg(locale.toString(0.5, 'f', 2))
                                 : texts::caption(texts::Caption::Closes);
    QCOMPARE(w.closureLabel()->text(), expected);
    QCOMPARE(w.unitAreaLabel()->text(), grouped.toString(10000) + QStringLiteral(" sq ft"));
    QCOMPARE(w.areaLabel()->text(), locale.toString(0.23) + texts::caption(texts::Caption::Acres));
    // A screen reader reads a field named after its caption, its value the read-out.
    QAccessibleInterface* readOut = QAccessible::queryAccessibleInterface(w.closureLabel());
    QVERIFY(readOut);
    QCOMPARE(readOut->text(QAccessible::Name), QStringLiteral("Closure"));
    QCOMPARE(readOut->text(QAccessible::Value), expected);
    // The square feet the same way.
    QAccessibleInterface* squareFeet = QAccessible::queryAccessibleInterface(w.unitAreaLabel());
    QVERIFY(squareFeet);
    QCOMPARE(squareFeet->text(QAccessible::Name), QStringLiteral("Area in square feet"));
    QCOMPARE(squareFeet->text(QAccessible::Value), w.unitAreaLabel()->text());

    const HostPage page(standin_->dump());
    const QList<QJsonObject> shapes = page.withMaster(texts::shapeName());
    QCOMPARE(shapes.size(), segments);
    for (int i = 0; i < shapes.size(); ++i) {
        const bool closing = closingLine && i == shapes.size() - 1;
        QCOMPARE(shapes[i]["style1"].toString(),
                 closing ? QStringLiteral("Closing line") : QStringLiteral("Normal"));
    }
    if (closingLine) {
        // Everything else of the closing segment as before: from the last corner home.
        QVERIFY(qAbs(HostPage::value(shapes.last(), "BeginX") - (100 - fourth.toDouble()) * 12) <
                1e-9);
        QCOMPARE(HostPage::value(shapes.last(), "EndX"), 0.0);
        QCOMPARE(HostPage::value(shapes.last(), "EndY"), 0.0);
        // It tells its length, unless that reads as nothing at all.
        const QString label = shapes.last()["text"].toString();
        QCOMPARE(label.isEmpty(), closure == QLatin1String("closes"));
    }

    // In a CAD program: a LINE per segment, no label that reads as no length,
    // and the parcel's polyline without a corner twice.
    QTemporaryDir folder;
    const QString dxf = folder.filePath(QStringLiteral("page.dxf"));
    QCOMPARE(runProgram(Standin::program(), {QStringLiteral("--export-dxf"), dxf}).exitCode, 0);
    const Run read =
        runProgram(QStringLiteral("/usr/bin/python3"), {QFINDTESTDATA("dxf_read.py"), dxf});
    QVERIFY2(read.exitCode == 0, read.err.constData());
    int lines = 0;
    for (const QJsonValue& value :
         QJsonDocument::fromJson(read.out).object().value(QStringLiteral("entities")).toArray()) {
        const QJsonObject entity = value.toObject();
        const QString type = entity.value(QStringLiteral("type")).toString();
        lines += type == QLatin1String("LINE");
        if (type == QLatin1String("TEXT"))
            QVERIFY2(
                !entity.value(QStringLiteral("text")).toString().endsWith(QLatin1String(" 0.00'")),
                qPrintable(entity.value(QStringLiteral("text")).toString()));
        if (type != QLatin1String("LWPOLYLINE"))
            continue;
        const QJsonArray points = entity.value(QStringLiteral("points")).toArray();
        const bool closed = entity.value(QStringLiteral("closed")).toBool();
        for (qsizetype i = 0; i + (closed ? 0 : 1) < points.size(); ++i) {
            const QJsonArray a = points[i].toArray();
            const QJsonArray b = points[(i + 1) % points.size()].toArray();
            const double apart =
                std::hypot(a[0].toDouble() - b[0].toDouble(), a[1].toDouble() - b[1].toDouble());
            QVERIFY2(apart >= 0.0005, qPrintable(QString::number(apart)));
        }
    }
    QCOMPARE(lines, segments);

    // An edit after the Apply: two feet short now, the area as it was.
    QVERIFY(h.enter(4, Column::Distance, QStringLiteral("98")));
    QCOMPARE(
        w.closureLabel()->text(),
        QStringLiteral("%1 ft  N 90\u00b000'00\" W   1:199").arg(locale.toString(2.0, 'f', 2)));
    QCOMPARE(w.unitAreaLabel()->text(), grouped.toString(10000) + QStringLiteral(" sq ft"));
    QCOMPARE(w.areaLabel()->text(), locale.toString(0.23) + texts::caption(texts::Caption::Acres));
}

void ApplyTest::startShape_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("plain shape") << QStringLiteral("plain");
    QTest::newRow("Bornelle") << QStringLiteral("bornelle");
}

void ApplyTest::startShape() {
    QFETCH(QString, kind);
    QVERIFY(start({QStringLiteral("--select"), kind}));
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    const QString startName =
        HostPage(standin.dump()).dump["selection"].toArray().first().toString();
    QVERIFY(!startName.isEmpty());
    h.enterLines(squareClockwise);
    QVERIFY(h.apply());

    const HostPage page(standin.dump());
    const QString groupName = page.groups().value(0);
    const QJsonObject group = page.shape(groupName);
    const QJsonObject start = page.shape(startName);
    const QList<QJsonObject> segments = page.withMaster(texts::shapeName());
    QCOMPARE(segments.size(), 4);
    if (kind == QLatin1String("plain")) {
        QCOMPARE(HostPage::formula(group, "Angle"), startName + "!Angle");
        QCOMPARE(HostPage::formula(start, "Angle"), groupName + "!Angle");
        QCOMPARE(HostPage::formula(start, "LockRotate"), QStringLiteral("1"));
        QVERIFY(start["parent"].isNull());
    } else {
        // Taken over as segment 0 and moved into the outline; no link written.
        QCOMPARE(start["parent"].toString(), groupName);
        QCOMPARE(HostPage::formula(start, "EndY"), QStringLiteral("1200"));
        QVERIFY(!HostPage::formula(group, "Angle").contains('!'));
        QVERIFY(!HostPage::formula(start, "Angle").contains('!'));
        QCOMPARE(page.calls("Drop"), 3);
    }
}

// A blank line with typed lines below it is dropped; every typed line is drawn.
void ApplyTest::blankLineAmongTypedOnes() {
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.enterLine(2, threeRows[0]);
    h.enterLine(3, threeRows[1]);
    h.enterLine(5, threeRows[2]);
    QVERIFY(h.apply());
    QCOMPARE(h.outcome(), Commands::Outcome::Drawn);
    QVERIFY(h.messages.isEmpty());

    const HostPage page(standin.dump());
    QCOMPARE(page.withMaster(texts::shapeName()).size(), 4); // three lines and the closing one
    QCOMPARE(h.model().lineCount(), 5);
    for (int line = 1; line <= 3; ++line)
        QCOMPARE(h.lineText(line), threeRows[line - 1]);
    QCOMPARE(h.lineText(4), QStringList(6));
    QCOMPARE(h.model().text(3, Column::Line), QStringLiteral(" 3"));
}

// A selected segment is taken over by the first outline; a second Apply drops
// its own first segment and leaves the first outline whole.
void ApplyTest::startShapeServesTheFirstOutlineOnly() {
    QVERIFY(start({QStringLiteral("--select"), QStringLiteral("bornelle")}));
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.enterLines(squareClockwise);
    QVERIFY(h.apply());
    QVERIFY(h.apply());
    QVERIFY(h.messages.isEmpty());

    const HostPage page(standin.dump());
    QCOMPARE(page.groups().size(), 2);
    for (const QString& group : page.groups())
        QCOMPARE(page.members(group).size(), 5); // the polygon and four segments
    QCOMPARE(page.calls("Drop"), 3 + 4);
}

void ApplyTest::polygonLiesOnTheSegments_data() {
    QTest::addColumn<Rows>("lines");
    QTest::newRow("on both sides of the start") << Rows{{"N", "45", "", "", "W", "100"},
                                                        {"N", "45", "", "", "E", "100"},
                                                        {"S", "45", "", "", "E", "100"},
                                                        {"S", "45", "", "", "W", "100"}};
    QTest::newRow("north-east of the start") << squareClockwise;
    QTest::newRow("south-west of the start") << squareCounterclockwise;
    QTest::newRow("below and right of the start")
        << Rows{{"S", "30", "", "", "E", "200"}, {"N", "80", "", "", "E", "150"}};
}

// The polygon is what a fill shows: its corners are the segments' ends, on
// every side of the start.
void ApplyTest::polygonLiesOnTheSegments() {
    QFETCH(Rows, lines);
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.enterLines(lines);
    QVERIFY(h.apply());

    const HostPage page(standin.dump());
    const QList<QJsonObject> segments = page.withMaster(texts::shapeName());
    const QJsonObject polygon = page.members(page.groups().value(0)).value(0);
    QVERIFY(polygon["master"].isNull());
    const double left = HostPage::value(polygon, "PinX") - HostPage::value(polygon, "Width") / 2;
    const double bottom = HostPage::value(polygon, "PinY") - HostPage::value(polygon, "Height") / 2;
    const QJsonArray rows = polygon["geometry"].toArray();
    // The start row, a row per corner, and the row that closes the figure.
    QCOMPARE(rows.size(), segments.size() + 2);
    for (int i = 0; i < segments.size(); ++i) {
        const QJsonObject row = rows[i + 1].toObject();
        QCOMPARE(left + row["x"].toDouble(), HostPage::value(segments[i], "BeginX"));
        QCOMPARE(bottom + row["y"].toDouble(), HostPage::value(segments[i], "BeginY"));
    }
}

QTEST_MAIN(ApplyTest)
