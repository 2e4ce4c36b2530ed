// Drawing the outline into a real plandra-standin: Apply, OK and Help, on an
// empty table, twice, by their access keys.
#include "tst_apply.h"

void ApplyTest::emptyTable() {
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.table()->setCurrentCell(3, Column::Seconds);

    QVERIFY(h.apply());
    QVERIFY(h.messages.isEmpty());
    const HostPage page(standin.dump());
    QCOMPARE(page.calls("DrawRectangle"), 0);
    QCOMPARE(page.calls("Drop"), 0);
    QVERIFY(page.screenUpdating());
    QCOMPARE(h.model().lineCount(), 5);
    QCOMPARE(h.table()->cornerText(), texts::heading(0));
    QCOMPARE(h.model().text(5, Column::Line), QStringLiteral(" 5"));
    QCOMPARE(h.table()->currentLine(), 1);
    QCOMPARE(h.table()->currentColumn(), Column::NorthSouth);
    QCOMPARE(h.platform->focusCount, 1);

    // OK on an empty table ends the program without a word.
    h.w().okButton()->click();
    QCOMPARE(h.endedWith, std::optional<int>(0));
    QVERIFY(h.messages.isEmpty());
}

void ApplyTest::applyTwice() {
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.enterLines(squareCounterclockwise);
    h.w().applyButton()->click();
    const QJsonObject first =
        HostPage(standin.dump()).shape(HostPage(standin.dump()).groups().value(0));
    h.w().applyButton()->click();

    const HostPage page(standin.dump());
    QCOMPARE(page.groups().size(), 2);
    QCOMPARE(page.withMaster(texts::shapeName()).size(), 8);
    // The second outline is placed as the first was: the walk starts afresh.
    const QJsonObject second = page.shape(page.groups().value(1));
    QCOMPARE(HostPage::value(second, "PinX"), HostPage::value(first, "PinX"));
    QCOMPARE(HostPage::value(second, "PinY"), HostPage::value(first, "PinY"));
    QVERIFY(!h.endedWith.has_value());
}

void ApplyTest::accessKeyAppliesAtOnce() {
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    h.enterLines(squareClockwise);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.table(), Qt::Key_A, Qt::AltModifier);
    // Drawn by the time the key has been handled: no animated press first.
    QCOMPARE(h.outcome(), Commands::Outcome::Drawn);
    QCOMPARE(HostPage(standin.dump()).groups().size(), 1);
    QVERIFY(!w.applyButton()->isDown());
    // Typing goes on where it was.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.table()));

    // From the edit bar, the key carries the entry as a click does: a refused
    // one stops the Apply and the user is back at it.
    h.table()->setCurrentCell(5, Column::Degrees);
    w.editBar()->setFocus();
    w.editBar()->setText(QStringLiteral("95"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.editBar()));
    QTest::keyClick(w.editBar(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(h.messages, QStringList{texts::message(Msg::DegreesRange)});
    QCOMPARE(HostPage(standin.dump()).groups().size(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.editBar()));
    QCOMPARE(w.editBar()->selectedText(), QStringLiteral("95"));
}

void ApplyTest::okKeepsTableAfterRequiredEntry() {
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.enterLines({{"N", "12", "30", "15", "E", "100"}, {"N", "12", "30", "15", "E", ""}});

    h.w().okButton()->click();
    QCOMPARE(h.messages, QStringList{texts::message(Msg::RequiredEntry)});
    QVERIFY(!h.endedWith.has_value());
    QCOMPARE(h.table()->currentLine(), 2);
    QCOMPARE(h.table()->currentColumn(), Column::Distance);
    const HostPage page(standin.dump());
    QCOMPARE(page.calls("DrawRectangle"), 0);
    QVERIFY(page.screenUpdating());
    QCOMPARE(h.platform->focusCount, 0);
}

void ApplyTest::okEndsAfterDrawing() {
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.enterLines(threeRows);
    h.w().okButton()->click();
    QCOMPARE(h.endedWith, std::optional<int>(0));
    QCOMPARE(HostPage(standin.dump()).groups().size(), 1);
}

void ApplyTest::help() {
    QVERIFY(start());
    WindowHarness& h = *harness_;
    QList<RecordingLauncher::Call> calls;
    int made = 0;
    h.w().commands().setHelpFactory([&] {
        ++made;
        return std::make_unique<RecordingLauncher>(&calls, false);
    });
    h.w().helpButton()->click();
    h.w().helpButton()->click();
    QCOMPARE(made, 1);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[0].file, QStringLiteral("Quenmark.chm"));
    QCOMPARE(calls[0].topic, 1000);
    QCOMPARE(calls[0].owner, static_cast<QWidget*>(&h.w()));
    QVERIFY(h.messages.isEmpty());
    // The help shipped with the program is where the launcher looks for it.
    QVERIFY(!app::helpPagePath(calls[0].file).isEmpty());
    QVERIFY(app::helpPagePath(QStringLiteral("../Quenmark.chm")).isEmpty());
}

void ApplyTest::helpThatFails() {
    QVERIFY(start());
    WindowHarness& h = *harness_;
    h.w().commands().setHelpFactory(
        [] { return std::make_unique<RecordingLauncher>(nullptr, true); });
    h.w().helpButton()->click();
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(h.messages[0].contains(QStringLiteral("the viewer is broken")));
    QVERIFY(!h.endedWith.has_value());

    h.messages.clear();
    h.w().commands().setHelpFactory([] { return std::unique_ptr<app::HelpLauncher>(); });
    h.w().helpButton()->click();
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(!h.endedWith.has_value());
}
