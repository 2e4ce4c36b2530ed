// Calls copied, lines inserted and deleted, call lists saved and opened, and
// the last list kept at the end.

#include "tst_calls.h"

void CallsTest::copyPastesBack() {
    h().enterLines({{"N", "45", "30", "15", "E", "200"},
                    {"S", "89", "", "", "W", "100.5"},
                    {"N", "90", "0", "0", "W", "7"},
                    {"S", "10", "", "20", "E", "0.25"}});
    const QStringList before = lines();
    onTable(1, Column::Degrees);
    key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("N\t45\t30\t15\tE\t200\nS\t89\t\t\tW\t100.5\nN\t90\t0\t0\tW\t7\n"
                            "S\t10\t\t20\tE\t0.25\n"));
    const QString copied = QGuiApplication::clipboard()->text();
    harness_.reset();
    startWindow();
    pasteOn(1, copied);
    QCOMPARE(lines(), before);
    QCOMPARE(h().model().angleParts(4).seconds, 20.0);
}

void CallsTest::insertAndDeleteLines() {
    h().enterLines({{"N", "1", "", "", "E", "1"}, {"N", "2", "", "", "E", "2"}});
    onTable(2, Column::Minutes);
    key(Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(lines(), QStringList({"N|1|||E|1", "N|2|||E|2"}));
    QCOMPARE(h().lineText(2).join(QLatin1Char('|')), QStringLiteral("|||||"));
    QCOMPARE(h().lineText(3).join(QLatin1Char('|')), QStringLiteral("N|2|||E|2"));
    QCOMPARE(h().model().angleParts(3).degrees, 2.0);
    QCOMPARE(h().model().lineCount(), 6);
    QCOMPARE(h().model().headerData(5, Qt::Vertical).toString(), QStringLiteral(" 6"));
    QCOMPARE(h().table()->currentLine(), 2);
    QCOMPARE(h().table()->currentColumn(), Column::Minutes);

    onTable(1, Column::NorthSouth);
    key(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(h().lineText(1).join(QLatin1Char('|')), QStringLiteral("|||||"));
    QCOMPARE(h().lineText(2).join(QLatin1Char('|')), QStringLiteral("N|2|||E|2"));
    QCOMPARE(h().model().lineCount(), 5);
    QCOMPARE(h().model().headerData(4, Qt::Vertical).toString(), QStringLiteral(" 5"));
    // Deleting the lines at the end keeps an empty last line, and five lines.
    for (int i = 0; i < 6; ++i) {
        onTable(h().model().lineCount(), Column::NorthSouth);
        key(Qt::Key_Delete, Qt::ControlModifier);
    }
    QCOMPARE(h().model().lineCount(), 5);
    QVERIFY(h().model().isBlank(5, QLocale()));
    QCOMPARE(h().messages, QStringList());
}

void CallsTest::saveCancelStartOpen() {
    h().enterLines({{"N", "45", "30", "15", "E", "200"},
                    {"S", "10", "", "20", "W", "0.25"},
                    {"N", "90", "0", "0", "W", "7"}});
    const QStringList before = lines();
    onTable(1, Column::NorthSouth);
    key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(fileText(chosen_), QStringLiteral("# Lotwright call list\nN 45 30 15 E 200\n"
                                               "S 10° 20\" W 0.25\nN 90 0 0 W 7\n"));

    QTest::mouseClick(h().w().cancelButton(), Qt::LeftButton);
    QCOMPARE(h().endedWith, std::optional<int>(0));
    harness_.reset();

    startWindow();
    QCOMPARE(lines(), QStringList());
    key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(questions_, QStringList());
    QCOMPARE(lines(), before);
    QCOMPARE(h().model().angleParts(2).seconds, 20.0);
    QCOMPARE(h().table()->currentLine(), 1);
}

void CallsTest::statedAreaKeptInTheList() {
    pasteOn(1, deed);
    key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(h().messages, QStringList());
    QVERIFY(fileText(chosen_).startsWith(
        QStringLiteral("# Lotwright call list\n# stated area: 0.69 acres\nN 89 30 E 200\n")));
    harness_.reset();
    startWindow();
    QCOMPARE(h().w().deedAreaLabel()->text(), QString());
    key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(lines(), deedLines);
    QCOMPARE(h().w().deedAreaLabel()->text(),
             QStringLiteral("deed 0.69 acres, computed 0.69, \u22120.51 %"));
    // Beside a point of beginning, each has its own line, and both come back.
    calls().document().setPointOfBeginning({5000.5, 1000});
    key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(h().messages, QStringList());
    QVERIFY(fileText(chosen_).startsWith(
        QStringLiteral("# Lotwright call list\n# point of beginning: N 5000.5 E 1000\n"
                       "# stated area: 0.69 acres\nN 89 30 E 200\n")));
    harness_.reset();
    startWindow();
    key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(lines(), deedLines);
    QCOMPARE(h().w().deedAreaLabel()->text(),
             QStringLiteral("deed 0.69 acres, computed 0.69, \u22120.51 %"));
    QCOMPARE(calls().document().pointOfBeginning(), (traverse::Point{5000.5, 1000}));
    // A list without one, as older lists are, opens without a stated area.
    QFile file(chosen_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("# Lotwright call list\nN 1 E 1\n");
    file.close();
    key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(lines(), QStringList{"N|1|||E|1"});
    QCOMPARE(h().w().deedAreaLabel()->text(), QString());
}

void CallsTest::openAsksOverEntries() {
    QFile file(chosen_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("N 1 E 1\n");
    file.close();
    h().enterLine(1, {"S", "2", "", "", "W", "2"});
    answer_ = false;
    key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(questions_, QStringList{texts::message(Msg::ReplaceEntries)});
    QCOMPARE(lines(), QStringList{"S|2|||W|2"});
    answer_ = true;
    key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(lines(), QStringList{"N|1|||E|1"});
}

void CallsTest::openRefusesOtherFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("lineText");
    QTest::addColumn<Msg>("reason");
    QTest::newRow("text") << QByteArray("Dear Sir,\nN 1 E 1\n") << 1 << QStringLiteral("Dear Sir,")
                          << Msg::CallMissing;
    QTest::newRow("a bad call") << QByteArray("# Lotwright call list\nN 1 E 1\nN 95 E 1\n") << 3
                                << QStringLiteral("N 95 E 1") << Msg::DegreesRange;
    QTest::newRow("empty") << QByteArray() << 1 << QString() << Msg::CallMissing;
    QTest::newRow("a point of beginning not finite")
        << QByteArray("# Lotwright call list\n# point of beginning: N nan E inf\nN 1 E 1\n") << 2
        << QStringLiteral("# point of beginning: N nan E inf") << Msg::ListNumberRange;
    QTest::newRow("a point of beginning out of range")
        << QByteArray("# Lotwright call list\n# point of beginning: N 1e308 E -1e308\nN 1 E 1\n")
        << 2 << QStringLiteral("# point of beginning: N 1e308 E -1e308") << Msg::ListNumberRange;
    QTest::newRow("a point of beginning without numbers")
        << QByteArray("# Lotwright call list\nN 1 E 1\n# point of beginning: N E\n") << 3
        << QStringLiteral("# point of beginning: N E") << Msg::ListNumberRange;
    QTest::newRow("a distance not finite")
        << QByteArray("# Lotwright call list\nN 1 E 1\nN 1 E inf\n") << 3
        << QStringLiteral("N 1 E inf") << Msg::CallNoDistance;
    QTest::newRow("a distance out of range")
        << QByteArray("# Lotwright call list\nN 1 E 1e308\n") << 2 << QStringLiteral("N 1 E 1e308")
        << Msg::DistanceRange;
    QTest::newRow("not UTF-8") << QByteArray("# Lotwright call list\nN 1 E 1\nS 10 \xff\xfe 30 E\n")
                               << 3 << QStringLiteral("S 10 \ufffd\ufffd 30 E") << Msg::NotUtf8;
}

void CallsTest::openRefusesOtherFiles() {
    QFETCH(QByteArray, content);
    QFETCH(int, line);
    QFETCH(QString, lineText);
    QFETCH(Msg, reason);
    QFile file(chosen_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    h().enterLine(1, {"S", "2", "", "", "W", "2"});
    key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(h().messages,
             QStringList{texts::message(Msg::OpenRefused)
                             .arg(QDir::toNativeSeparators(chosen_), QString::number(line),
                                  lineText, texts::message(reason))});
    QCOMPARE(questions_, QStringList());
    QCOMPARE(lines(), QStringList{"S|2|||W|2"});
}

void CallsTest::openRefusesWhatIsNoList_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Msg>("reason");
    QTest::newRow("pipe") << "pipe" << Msg::NotRegularFile;
    QTest::newRow("link to an endless device") << "zero" << Msg::NotRegularFile;
    QTest::newRow("folder") << "folder" << Msg::NotRegularFile;
    QTest::newRow("larger than a full table") << "large" << Msg::ListTooLarge;
}

// Only a regular file of the size a table can hold is read; anything else is
// refused at once, and the table stays as it was.
void CallsTest::openRefusesWhatIsNoList() {
    QFETCH(QString, kind);
    QFETCH(Msg, reason);
    const QByteArray path = QFile::encodeName(chosen_);
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), chosen_));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(chosen_));
    else {
        QFile file(chosen_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("N 1 E 1\n") > 0);
        QVERIFY(file.resize(qint64(TraverseModel::maxLines) * 1024));
    }
    h().enterLine(1, {"S", "2", "", "", "W", "2"});
    key(Qt::Key_O, Qt::ControlModifier);
    if (kind == QLatin1String("folder"))
        QDir().rmdir(chosen_);
    QCOMPARE(h().messages,
             QStringList{texts::message(Msg::OpenFailed)
                             .arg(QDir::toNativeSeparators(chosen_), texts::message(reason))});
    QCOMPARE(questions_, QStringList());
    QCOMPARE(lines(), QStringList{"S|2|||W|2"});
}

void CallsTest::listLongerThanTheTableChangesNothing() {
    QByteArray list = "# Lotwright call list\n";
    for (int line = 0; line <= TraverseModel::maxLines; ++line)
        list += "N 1 E 1\n";
    QFile file(chosen_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(list);
    file.close();
    h().enterLine(1, {"S", "2", "", "", "W", "2"});
    key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(h().messages, QStringList{texts::message(Msg::TableFull)});
    QCOMPARE(questions_, QStringList());
    QCOMPARE(lines(), QStringList{"S|2|||W|2"});
}

// Text without calls goes into the edit bar up to the length of the longest
// entry; more is refused, and the edit bar keeps what it had.
void CallsTest::longPasteIsRefused() {
    const QString longest(EditBar::unlimited, u'x');
    pasteOn(1, longest);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(h().editBar()->text(), longest);
    h().w().editor().rejectEntry();
    const QString tooLong = longest + u'x';
    pasteOn(1, tooLong);
    QCOMPARE(h().messages, QStringList{texts::message(Msg::PasteTooLong)
                                           .arg(QString::number(tooLong.size()),
                                                QString::number(EditBar::unlimited))});
    QCOMPARE(h().editBar()->text(), QString());
    QCOMPARE(lines(), QStringList());
}

// A save the system refuses part of, as a full disk does, names the reason;
// here the program may write no file of more than 10 bytes.
void CallsTest::failedSaveSaysWhy() {
    h().enterLine(1, {"N", "45", "30", "15", "E", "200"});
    rlimit before = {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 10;
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    onTable(1, Column::NorthSouth);
    key(Qt::Key_S, Qt::ControlModifier);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, ignored);
    QCOMPARE(h().messages, QStringList{texts::message(Msg::SaveFailed)
                                           .arg(QDir::toNativeSeparators(chosen_),
                                                QString::fromLocal8Bit(std::strerror(EFBIG)))});
    QVERIFY(!QFile::exists(chosen_));
}

void CallsTest::lastListKeptOnEveryEnd() {
    // An empty table keeps nothing.
    h().w().endProgram(0);
    QVERIFY(!QFile::exists(CallCommands::lastCallListPath()));
    harness_.reset();

    startWindow();
    h().enterLine(1, {"N", "3", "", "", "E", "30"});
    h().enterLine(2, {"S", "4", "", "", "", ""});
    h().w().close();
    QCOMPARE(h().endedWith, std::optional<int>(0));
    QCOMPARE(fileText(CallCommands::lastCallListPath()),
             QStringLiteral("# Lotwright call list\nN 3 E 30\n# incomplete: S|4||||\n"));
    harness_.reset();

    // The table still starts empty; the menu brings the last list back.
    startWindow();
    QCOMPARE(lines(), QStringList());
    QVERIFY(calls().openLast());
    QCOMPARE(lines(), QStringList{"N|3|||E|30"});
}

// A program killed outright keeps what was typed up to the last pause.
void CallsTest::lastListKeptWhileTyping() {
    // The table is kept a second after it last changed; a busy machine may
    // take longer to get there.
    constexpr int waitMs = 20000;
    h().enterLine(1, {"N", "3", "", "", "E", "30"});
    QTRY_COMPARE_WITH_TIMEOUT(fileText(CallCommands::lastCallListPath()),
                              QStringLiteral("# Lotwright call list\nN 3 E 30\n"), waitMs);
    h().enterLine(2, {"S", "4", "", "", "W", "40"});
    QTRY_COMPARE_WITH_TIMEOUT(fileText(CallCommands::lastCallListPath()),
                              QStringLiteral("# Lotwright call list\nN 3 E 30\nS 4 W 40\n"),
                              waitMs);
    QVERIFY(!h().endedWith);
}

void CallsTest::lastListKeptWhenSignalled_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// Ended by the session or its terminal, the program ends as Cancel ends it,
// keeping the table at once.
void CallsTest::lastListKeptWhenSignalled() {
    QFETCH(int, signal);
    h().enterLine(1, {"N", "3", "", "", "E", "30"});
    ::raise(signal);
    QTRY_COMPARE(h().endedWith, std::optional<int>(0));
    QCOMPARE(fileText(CallCommands::lastCallListPath()),
             QStringLiteral("# Lotwright call list\nN 3 E 30\n"));
}
