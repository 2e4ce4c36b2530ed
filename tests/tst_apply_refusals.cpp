// Drawing the outline into a real plandra-standin: a host that refuses, and no
// drawing to draw into.
#include "tst_apply.h"

void ApplyTest::refusalWhileDrawing() {
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    h.enterLines(squareClockwise);
    standin.failCall(QStringLiteral("Drop"), 2);

    w.okButton()->click();
    QCOMPARE(h.outcome(), Commands::Outcome::Failed);
    // One message, with the host's reason; OK keeps the window and the table.
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(h.shown(Msg::DrawingFailed));
    QVERIFY(h.messages[0].size() > texts::message(Msg::DrawingFailed).size() - 2);
    QVERIFY(!h.endedWith.has_value());
    QCOMPARE(h.model().text(4, Column::Distance), QStringLiteral("100"));

    const HostPage page(standin.dump());
    QVERIFY(page.screenUpdating());
    // What was made stays, ungrouped: the polygon and the first segment.
    QCOMPARE(page.withMaster(texts::shapeName()).size(), 1);
    QVERIFY(page.groups().isEmpty());
    QVERIFY(!h.platform->busy);

    // The next Apply works.
    h.messages.clear();
    QVERIFY(h.apply());
    QVERIFY(h.messages.isEmpty());
    QCOMPARE(HostPage(standin.dump()).groups().size(), 1);
}

void ApplyTest::nothingActsAfterARefusal() {
    // Cell writes are sent ahead without waiting; once one is refused, none of
    // the calls sent after it may act.
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.enterLines(squareClockwise);
    standin.failCall(QStringLiteral("SetFormula"), 2); // segment 0's BeginY
    QVERIFY(h.apply());
    QCOMPARE(h.outcome(), Commands::Outcome::Failed);

    const HostPage page(standin.dump());
    const QList<QJsonObject> segments = page.withMaster(texts::shapeName());
    QCOMPARE(segments.size(), 1);
    QCOMPARE(HostPage::formula(segments[0], "BeginX"), QStringLiteral("0"));
    QVERIFY(HostPage::formula(segments[0], "EndY") != QStringLiteral("1200"));
    QCOMPARE(page.calls("Drop"), 1);
    QVERIFY(page.screenUpdating());

    // The host goes on as before once the refusal has been reported.
    h.messages.clear();
    QVERIFY(h.apply());
    QVERIFY(h.messages.isEmpty());
    QCOMPARE(HostPage(standin.dump()).groups().size(), 1);
}

void ApplyTest::noDrawing_data() {
    QTest::addColumn<QStringList>("options");
    // The calls of the drawing check the Apply made: windows counted, active
    // window asked for, its type asked for, its page asked for.
    QTest::addColumn<QList<int>>("checkCalls");
    QTest::newRow("no active window") << QStringList{"--no-drawing"} << QList<int>{1, 1, 0, 0};
    QTest::newRow("stencil window active")
        << QStringList{"--stencil-window"} << QList<int>{1, 1, 1, 0};
}

void ApplyTest::noDrawing() {
    QFETCH(QStringList, options);
    QFETCH(QList<int>, checkCalls);
    QVERIFY(start(options));
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.messages.clear();
    h.enterLines(squareClockwise);
    const QStringList check = {"WindowsCount", "ActiveWindow", "WindowType", "PageOfWindow"};
    const HostPage before(standin.dump());

    h.w().okButton()->click();
    QCOMPARE(h.messages, QStringList{texts::message(Msg::NoDrawing)});
    QVERIFY(!h.endedWith.has_value());
    QCOMPARE(h.outcome(), Commands::Outcome::NoDrawing);
    const HostPage after(standin.dump());
    QCOMPARE(after.calls("SetScreenUpdating"), 0);
    // The check asks only what the answers before allow: nothing is asked of a
    // window that is not there, nor the page of one that is no drawing.
    QList<int> made;
    for (const QString& operation : check)
        made << after.calls(operation) - before.calls(operation);
    QCOMPARE(made, checkCalls);
    QCOMPARE(h.model().text(1, Column::Distance), QStringLiteral("100"));
    QVERIFY(!h.platform->busy);
}
