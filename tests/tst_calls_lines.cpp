// The table's context menu, tie lines and the file dialogs' folder.

#include "tst_calls.h"

void CallsTest::contextMenu() {
    QStringList captions;
    for (QAction* action : calls().contextMenu()->actions())
        if (!action->isSeparator())
            captions << action->text().section(QLatin1Char('\t'), 0, 0);
    QCOMPARE(captions, QStringList({"&Undo", "&Redo", "Paste calls", "Copy calls", "Insert row",
                                    "Delete row", "Make tie call", "Open call list...",
                                    "Save call list...", "Open last call list"}));
    // The menu's paste takes calls like Ctrl+V.
    QGuiApplication::clipboard()->setText(QStringLiteral("N 5 E 5"));
    onTable(1, Column::NorthSouth);
    calls().contextMenu()->actions().at(3)->trigger();
    QCOMPARE(lines(), QStringList{"N|5|||E|5"});
    QCOMPARE(h().table()->contextMenuPolicy(), Qt::CustomContextMenu);
}

// A line is made a tie call and a boundary call again by its key and its
// menu command; the ties stay above the boundary, are marked to the eye and
// to a screen reader, and a call list keeps them.
void CallsTest::tieLines() {
    h().enterLines({{"N", "0", "15", "", "E", "1148.9"},
                    {"S", "89", "40", "", "W", "330"},
                    {"N", "89", "45", "", "E", "200"},
                    {"S", "0", "15", "", "W", "200"}});
    QAction* tie = nullptr;
    for (QAction* action : calls().contextMenu()->actions())
        if (action->text().startsWith(texts::caption(texts::Caption::MakeTie)))
            tie = action;
    QVERIFY(tie);
    QVERIFY(tie->text().endsWith(QStringLiteral("\tCtrl+T")));
    // Lines 1 and 2 made ties, one by the key and one by the menu.
    onTable(1, Column::Degrees);
    key(Qt::Key_T, Qt::ControlModifier);
    onTable(2, Column::Degrees);
    tie->trigger();
    const auto label = [this](int line) {
        return h().model().headerData(TraverseModel::rowOf(line), Qt::Vertical).toString();
    };
    QCOMPARE(label(1), QStringLiteral("T1"));
    QCOMPARE(label(2), QStringLiteral("T2"));
    // The boundary's lines are numbered from 1 below the ties.
    QCOMPARE(label(3), QStringLiteral(" 1"));
    QCOMPARE(h().model()
                 .headerData(TraverseModel::rowOf(2), Qt::Vertical, Qt::AccessibleTextRole)
                 .toString(),
             QStringLiteral("Line 2, tie call"));
    QVERIFY(
        h().model().index(TraverseModel::rowOf(1), 0).data(Qt::FontRole).value<QFont>().italic());
    QVERIFY(
        !h().model().index(TraverseModel::rowOf(3), 0).data(Qt::FontRole).value<QFont>().italic());
    // The key on line 2 makes it and the lines below it boundary calls again.
    onTable(2, Column::NorthSouth);
    key(Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(label(1), QStringLiteral("T1"));
    QCOMPARE(label(2), QStringLiteral(" 1"));
    // A line inserted among the ties is a tie; one below them is not.
    onTable(1, Column::NorthSouth);
    key(Qt::Key_Insert, Qt::ControlModifier);
    QVERIFY(h().model().isTie(1));
    QVERIFY(h().model().isTie(2));
    key(Qt::Key_Delete, Qt::ControlModifier);
    onTable(3, Column::NorthSouth);
    key(Qt::Key_Insert, Qt::ControlModifier);
    QVERIFY(!h().model().isTie(3));
    key(Qt::Key_Delete, Qt::ControlModifier);

    // Saved and opened again, the tie is a tie.
    key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(fileText(chosen_),
             QStringLiteral("# Lotwright call list\ntie N 0 15 E 1148.9\nS 89 40 W 330\n"
                            "N 89 45 E 200\nS 0 15 W 200\n"));
    harness_.reset();
    startWindow();
    key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(lines().size(), 4);
    QVERIFY(h().model().isTie(1));
    QVERIFY(!h().model().isTie(2));
    QCOMPARE(label(1), QStringLiteral("T1"));

    // A paste that would put a tie below a boundary call changes nothing.
    const QStringList before = lines();
    pasteOn(3, QStringLiteral("Commencing at a stone; thence N 0 E 10 feet to the point of "
                              "beginning; thence N 90 E 50 feet"));
    QCOMPARE(h().messages, QStringList{texts::message(Msg::TiesBelowBoundary)});
    QCOMPARE(lines(), before);
    QVERIFY(!h().model().isTie(3));
    // A boundary call pasted over the only tie takes its line as a boundary call.
    h().messages.clear();
    pasteOn(1, QStringLiteral("S 1 W 1"));
    QCOMPARE(h().messages, QStringList());
    QVERIFY(!h().model().isTie(1));
}

// The file dialogs propose the documents folder only where there is one.
void CallsTest::tieKeyActsOnItsLine_data() {
    QTest::addColumn<QString>("before"); // a letter a line: T a tie, - a boundary call
    QTest::addColumn<int>("line");       // where Ctrl+T is pressed
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");
    const auto tieBelow = [](const char* line) {
        return texts::message(Msg::TieBelowBoundary).arg(QLatin1String(line));
    };
    const auto boundaryAbove = [](const char* line) {
        return texts::message(Msg::BoundaryAboveTie).arg(QLatin1String(line));
    };
    QTest::newRow("the first line") << "----" << 1 << "T---" << QString();
    QTest::newRow("the line below the tie") << "T---" << 2 << "TT--" << QString();
    QTest::newRow("a line below boundary calls") << "----" << 3 << "----" << tieBelow("3");
    QTest::newRow("below the tie and a boundary call") << "T---" << 3 << "T---" << tieBelow("2");
    QTest::newRow("the last tie") << "TT--" << 2 << "T---" << QString();
    QTest::newRow("the last of three ties") << "TTT-" << 3 << "TT--" << QString();
    QTest::newRow("a tie above another") << "TT--" << 1 << "TT--" << boundaryAbove("T1");
}

// Ctrl+T makes the line it is pressed on a tie, or a boundary call again, and
// no other; where that would put a tie below a boundary call it says why and
// changes nothing.
void CallsTest::tieKeyActsOnItsLine() {
    QFETCH(QString, before);
    QFETCH(int, line);
    QFETCH(QString, after);
    QFETCH(QString, message);
    h().enterLines({{"N", "0", "15", "", "E", "1148.9"},
                    {"S", "89", "40", "", "W", "330"},
                    {"N", "89", "45", "", "E", "200"},
                    {"S", "0", "15", "", "W", "200"}});
    for (int l = static_cast<int>(before.size()); l >= 1; --l)
        if (before[l - 1] == QLatin1Char('T'))
            h().model().setTie(l, true);
    const auto kinds = [this] {
        QString k;
        for (int l = 1; l <= 4; ++l)
            k += h().model().isTie(l) ? QLatin1Char('T') : QLatin1Char('-');
        return k;
    };
    QCOMPARE(kinds(), before);
    onTable(line, Column::Degrees);
    key(Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(kinds(), after);
    QCOMPARE(h().messages, message.isEmpty() ? QStringList() : QStringList{message});
}

void CallsTest::dialogsStartInAFolderThatExists() {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    const QString withoutDocuments = CallCommands::startFolder();
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    const QString withDocuments = CallCommands::startFolder();
    qputenv("HOME", oldHome);
    QCOMPARE(withoutDocuments, home.path());
    QCOMPARE(withDocuments, home.filePath(QStringLiteral("Documents")));
}
