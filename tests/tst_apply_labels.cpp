// Drawing the outline into a real plandra-standin: its labels, with the letters
// typed and in the deed's unit.
#include "tst_apply.h"

void ApplyTest::labelsKeepTheLetters_data() {
    QTest::addColumn<QList<QStringList>>("lines");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("a square, its last line S 90 W")
        << QList<QStringList>{{"N", "0", "", "", "E", "100"},
                              {"N", "90", "", "", "E", "100"},
                              {"S", "0", "", "", "E", "100"},
                              {"S", "90", "", "", "W", "100"}}
        << QStringList{"N 0\u00b000'00\" E 100.00'", "N 90\u00b000'00\" E 100.00'",
                       "S 0\u00b000'00\" E 100.00'", "S 90\u00b000'00\" W 100.00'"};
    QTest::newRow("a square written with the other letters")
        << QList<QStringList>{{"N", "0", "", "", "W", "100"},
                              {"S", "90", "", "", "E", "100"},
                              {"S", "0", "", "", "W", "100"},
                              {"N", "90", "", "", "W", "100"}}
        << QStringList{"N 0\u00b000'00\" W 100.00'", "S 90\u00b000'00\" E 100.00'",
                       "S 0\u00b000'00\" W 100.00'", "N 90\u00b000'00\" W 100.00'"};
}

// A line due east, west, north or south is labelled with the letters typed,
// in the host and in its DXF: S 90 W stays S 90 W.
void ApplyTest::labelsKeepTheLetters() {
    QFETCH(QList<QStringList>, lines);
    QFETCH(QStringList, labels);
    QVERIFY(start());
    WindowHarness& h = *harness_;
    h.enterLines(lines);
    QVERIFY(h.apply());
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join(QLatin1Char('\n'))));
    QStringList drawn;
    for (const QJsonObject& shape : HostPage(standin_->dump()).withMaster(texts::shapeName()))
        drawn << shape["text"].toString();
    QCOMPARE(drawn, labels);

    QTemporaryDir folder;
    const QString dxf = folder.filePath(QStringLiteral("page.dxf"));
    QCOMPARE(runProgram(Standin::program(), {QStringLiteral("--export-dxf"), dxf}).exitCode, 0);
    const Run read =
        runProgram(QStringLiteral("/usr/bin/python3"), {QFINDTESTDATA("dxf_read.py"), dxf});
    QVERIFY2(read.exitCode == 0, read.err.constData());
    QStringList texts;
    for (const QJsonValue& value :
         QJsonDocument::fromJson(read.out).object().value(QStringLiteral("entities")).toArray())
        if (value.toObject().value(QStringLiteral("type")).toString() == QLatin1String("TEXT"))
            texts << value.toObject().value(QStringLiteral("text")).toString();
    QCOMPARE(texts, labels);
}

// Tract B of a Nova Scotia grant at St. Margaret's Bay (Nova Scotia Archives,
// Mi'kmaq holdings, Halifax County), "containing three hundred acres", its
// courses in chains and links: pasted into an empty table in feet, it brings
// its unit; drawn, its labels give chains, and its DXF is in feet.
void ApplyTest::chainedDeedPasted() {
    QVERIFY(start());
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    QGuiApplication::clipboard()->setText(QStringLiteral(
        "Beginning on the Eastern side of said River at the North Western Angle of Ingrams "
        "Grant;\nthence North 80 degrees East 52 chains 50 links;\nthence North 10 degrees "
        "West 40 chains;\nthence South 80 degrees West 75 chains;\nthence South 10 degrees East "
        "38 chains;\nthence North 84 degrees East 25 chains to the River;\nContaining 300 "
        "acres."));
    h.table()->setCurrentCell(1, Column::NorthSouth);
    h.table()->setFocus();
    QTest::keyClick(h.table(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join(QLatin1Char('\n'))));
    QCOMPARE(int(h.model().form().unit), int(traverse::LengthUnit::Chain));
    QCOMPARE(w.unitBox()->currentData().toInt(), int(traverse::LengthUnit::Chain));
    // The heading names the unit, in short where the column is narrow.
    QVERIFY(h.model().headerData(5, Qt::Horizontal).toString().endsWith(QStringLiteral("(ch)")));
    QCOMPARE(h.model().headerData(5, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("Distance (ch)"));
    QCOMPARE(h.lineText(1).join(QLatin1Char('|')), QStringLiteral("N|80|||E|52 ch 50 lk"));
    QCOMPARE(h.lineText(2).join(QLatin1Char('|')), QStringLiteral("N|10|||W|40"));
    QVERIFY(h.apply());
    QCOMPARE(w.areaLabel()->text(), QStringLiteral("297.22 acres"));
    QCOMPARE(w.closureLabel()->text(), QStringLiteral("2.45 ch  S 74\u00b000'23\" W   1:93"));

    const HostPage page(standin_->dump());
    const QList<QJsonObject> drawn = page.withMaster(texts::shapeName());
    QCOMPARE(drawn.size(), 6);
    const QStringList lengths{"52.50 ch", "40.00 ch", "75.00 ch", "38.00 ch", "25.00 ch"};
    for (int i = 0; i < 5; ++i)
        QVERIFY2(drawn[i]["text"].toString().endsWith(QLatin1Char(' ') + lengths[i]),
                 qPrintable(drawn[i]["text"].toString()));
    QCOMPARE(drawn[5]["text"].toString(), QStringLiteral("closure 2.45 ch"));

    QTemporaryDir folder;
    const QString dxf = folder.filePath(QStringLiteral("page.dxf"));
    QCOMPARE(runProgram(Standin::program(), {QStringLiteral("--export-dxf"), dxf}).exitCode, 0);
    const Run read =
        runProgram(QStringLiteral("/usr/bin/python3"), {QFINDTESTDATA("dxf_read.py"), dxf});
    QVERIFY2(read.exitCode == 0, read.err.constData());
    const QJsonObject file = QJsonDocument::fromJson(read.out).object();
    QCOMPARE(file.value(QStringLiteral("insunits")).toInt(), 2); // feet
    QStringList lineFeet;
    for (const QJsonValue& value : file.value(QStringLiteral("entities")).toArray()) {
        const QJsonObject entity = value.toObject();
        if (entity.value(QStringLiteral("type")).toString() != QLatin1String("LINE"))
            continue;
        const QJsonArray p = entity.value(QStringLiteral("points")).toArray();
        const QJsonArray a = p[0].toArray();
        const QJsonArray b = p[1].toArray();
        lineFeet << QString::number(
            std::hypot(a[0].toDouble() - b[0].toDouble(), a[1].toDouble() - b[1].toDouble()), 'f',
            2);
    }
    // 52.5, 40, 75, 38 and 25 chains of 66 feet, and the closing line.
    QCOMPARE(lineFeet.mid(0, 5),
             (QStringList{"3465.00", "2640.00", "4950.00", "2508.00", "1650.00"}));
}

void ApplyTest::inTheDeedsUnit_data() {
    QTest::addColumn<int>("unit"); // the window's choice
    QTest::addColumn<int>("directions");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("label"); // every segment's length
    QTest::addColumn<QString>("first"); // the first segment's whole label
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("unitArea");
    using traverse::LengthUnit;
    using Kind = traverse::Bearing::Kind;
    // Ten chains square is ten acres; the same square in feet is drawn alike.
    QTest::newRow("chains") << int(LengthUnit::Chain) << int(Kind::Quadrant)
                            << Rows{{"N", "0", "", "", "E", "10"},
                                    {"N", "90", "", "", "E", "10"},
                                    {"S", "0", "", "", "E", "10"},
                                    {"S", "90", "", "", "W", "10"}}
                            << "10.00 ch"
                            << "N 0\u00b000'00\" E 10.00 ch"
                            << "10.0 acres"
                            << "435,600 sq ft";
    // 201.168 m is ten chains: a hectare's read-out, azimuths from north.
    QTest::newRow("metres, azimuths") << int(LengthUnit::Metre) << int(Kind::Azimuth)
                                      << Rows{{"", "0", "", "", "", "201.168"},
                                              {"", "90", "", "", "", "201.168"},
                                              {"", "180", "", "", "", "201.168"},
                                              {"", "270", "", "", "", "201.168"}}
                                      << "201.17 m"
                                      << "Az 0\u00b000'00\" 201.17 m"
                                      << "4.05 ha"
                                      << "40,469 m²";
}

// A traverse in another unit is drawn as the same traverse in feet: the host
// is given page inches, and only the labels give the deed's unit.
void ApplyTest::inTheDeedsUnit() {
    QFETCH(int, unit);
    QFETCH(int, directions);
    QFETCH(Rows, rows);
    QFETCH(QString, label);
    QFETCH(QString, first);
    QFETCH(QString, area);
    QFETCH(QString, unitArea);
    QVERIFY(start());
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    w.unitBox()->setCurrentIndex(w.unitBox()->findData(unit));
    w.directionsBox()->setCurrentIndex(w.directionsBox()->findData(directions));
    QCOMPARE(int(h.model().form().unit), unit);
    h.enterLines(rows);
    QVERIFY(h.apply());
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join(QLatin1Char('\n'))));
    QCOMPARE(w.areaLabel()->text(), area);
    QCOMPARE(w.unitAreaLabel()->text(), unitArea);
    QCOMPARE(w.closureLabel()->text(), texts::caption(texts::Caption::Closes));
    QVERIFY(w.areaLabel()->toolTip().contains(QStringLiteral("10.0 acres")));
    const HostPage page(standin_->dump());
    const QList<QJsonObject> drawn = page.withMaster(texts::shapeName());
    QCOMPARE(drawn.size(), 4);
    for (const QJsonObject& s : drawn)
        QVERIFY2(s["text"].toString().endsWith(QLatin1Char(' ') + label),
                 qPrintable(s["text"].toString()));
    QCOMPARE(drawn.first()["text"].toString(), first);

    // The same square typed in feet, in a host of its own.
    cleanup();
    QVERIFY(start());
    harness_->enterLines({{"N", "0", "", "", "E", "660"},
                          {"N", "90", "", "", "E", "660"},
                          {"S", "0", "", "", "E", "660"},
                          {"S", "90", "", "", "W", "660"}});
    QVERIFY(harness_->apply());
    const QList<QJsonObject> inFeet = HostPage(standin_->dump()).withMaster(texts::shapeName());
    QCOMPARE(inFeet.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(inFeet[i]["text"].toString().endsWith(QStringLiteral(" 660.00'")));
        for (const char* cell : {"BeginX", "BeginY", "EndX", "EndY"})
            QVERIFY2(std::fabs(HostPage::value(inFeet[i], cell) - HostPage::value(drawn[i], cell)) <
                         1e-9,
                     cell);
    }
}
