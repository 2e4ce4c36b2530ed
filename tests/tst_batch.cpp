// The host's client objects queue their calls and send them together: a real
// plandra-standin on the test's private bus must carry a batch out as it would
// the same calls one by one, with the same record, refusals and conditions.

#include "drawing/DrawingTarget.h"
#include "host/Host.h"
#include "host/Wire.h"
#include "support/HostPage.h"
#include "support/Standin.h"

#include <QJsonArray>
#include <QTest>

namespace {

// The host's record of calls, in order, from the first one after `from`.
QStringList historySince(const QJsonObject& dump, qsizetype from) {
    QStringList calls;
    const QJsonArray history = dump[QStringLiteral("history")].toArray();
    for (qsizetype i = from; i < history.size(); ++i)
        calls << history[i].toString();
    return calls;
}

qsizetype historySize(const QJsonObject& dump) {
    return dump[QStringLiteral("history")].toArray().size();
}

} // namespace

class BatchTest : public QObject {
    Q_OBJECT

private slots:
    void newShapesAreNamedBeforeTheHostAnswers();
    void refusalStopsTheRest_data();
    void refusalStopsTheRest();
    void conditionsLeaveOutWhatTheAnswersRuleOut_data();
    void conditionsLeaveOutWhatTheAnswersRuleOut();
    void pausedBatchGoesOnWhereTheHostPaused_data();
    void pausedBatchGoesOnWhereTheHostPaused();
};

void BatchTest::newShapesAreNamedBeforeTheHostAnswers() {
    Standin standin;
    QVERIFY(standin.started());
    const std::optional<host::HostApplication> app = host::GetRunningHost(wire::hostService);
    QVERIFY(app);
    const host::Page page = app->ActiveWindow()->PageOfWindow();
    const host::Document stencil = app->Documents().OpenEx(QStringLiteral("Annotations.QSX"), 4);
    const quint64 waits = app->waitCount();

    const host::Master master = stencil.Masters().ItemDeferred(QStringLiteral("Bornelle"));
    QList<host::Shape> shapes;
    for (int i = 0; i < 3; ++i) {
        shapes << page.Drop(master, 0, 0);
        shapes.last().Cells(QStringLiteral("EndX")).SetFormula(QString::number(100 * (i + 1)));
    }
    app->Sync();
    // The drops, the master and the formulas took one exchange.
    QCOMPARE(app->waitCount() - waits, quint64(1));

    const HostPage record(standin.dump());
    QCOMPARE(record.withMaster(QStringLiteral("Bornelle")).size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject shape = record.shape(shapes[i].Name());
        QCOMPARE(HostPage::formula(shape, "EndX"), QString::number(100 * (i + 1)));
    }
}

void BatchTest::refusalStopsTheRest_data() {
    QTest::addColumn<int>("refused"); // which of the five drops the host refuses
    QTest::newRow("the first") << 1;
    QTest::newRow("the third") << 3;
    QTest::newRow("the last") << 5;
}

void BatchTest::refusalStopsTheRest() {
    QFETCH(int, refused);
    Standin standin;
    QVERIFY(standin.started());
    const std::optional<host::HostApplication> app = host::GetRunningHost(wire::hostService);
    QVERIFY(app);
    const host::Page page = app->ActiveWindow()->PageOfWindow();
    const host::Document stencil = app->Documents().OpenEx(QStringLiteral("Annotations.QSX"), 4);
    const host::Master master = stencil.Masters().Item(QStringLiteral("Bornelle"));
    const qsizetype from = historySize(standin.dump());
    standin.failCall(QStringLiteral("Drop"), refused);

    for (int i = 0; i < 5; ++i)
        page.Drop(master, 0, 0).Cells(QStringLiteral("BeginX")).SetFormula(QStringLiteral("1"));
    try {
        app->Sync();
        QFAIL("the refusal was not reported");
    } catch (const host::HostError& error) {
        QCOMPARE(error.name(), QStringLiteral("plandra.Error.Injected"));
    }

    // Carried out one at a time up to the refusal, as the calls one by one
    // would have been; the shapes made before it stay.
    QStringList expected;
    for (int i = 1; i < refused; ++i)
        expected << QStringLiteral("Drop") << QStringLiteral("SetFormula");
    expected << QStringLiteral("Drop");
    const QJsonObject after = standin.dump();
    QCOMPARE(historySince(after, from), expected);
    QCOMPARE(HostPage(after).withMaster(QStringLiteral("Bornelle")).size(), refused - 1);

    // The host goes on with the next batch.
    page.Drop(master, 0, 0);
    app->Sync();
    QCOMPARE(HostPage(standin.dump()).withMaster(QStringLiteral("Bornelle")).size(), refused);
}

void BatchTest::pausedBatchGoesOnWhereTheHostPaused_data() {
    QTest::addColumn<int>("paused"); // the drop of five before which the host pauses
    QTest::newRow("the second") << 2;
    QTest::newRow("the last") << 5;
}

// A host that pauses a long batch (its share of time used up) is sent the
// rest in a message of its own: the shapes made before the pause are named
// by their handles, and the record is that of the calls one by one.
void BatchTest::pausedBatchGoesOnWhereTheHostPaused() {
    QFETCH(int, paused);
    Standin standin;
    QVERIFY(standin.started());
    const std::optional<host::HostApplication> app = host::GetRunningHost(wire::hostService);
    QVERIFY(app);
    const host::Page page = app->ActiveWindow()->PageOfWindow();
    const host::Document stencil = app->Documents().OpenEx(QStringLiteral("Annotations.QSX"), 4);
    const qsizetype from = historySize(standin.dump());
    QList<std::pair<int, int>> progress;
    app->setProgress([&](int done, int total) { progress << std::pair{done, total}; });
    standin.strikeAt(QStringLiteral("Drop"), paused, QStringLiteral("pause"));
    const quint64 waits = app->waitCount();

    const host::Master master = stencil.Masters().ItemDeferred(QStringLiteral("Bornelle"));
    QList<host::Shape> shapes;
    for (int i = 0; i < 5; ++i) {
        shapes << page.Drop(master, 0, 0);
        shapes.last().Cells(QStringLiteral("EndX")).SetFormula(QString::number(100 * (i + 1)));
    }
    app->Sync();
    app->setProgress({});

    // One exchange more than without the pause, and the caller heard how far
    // the first had got.
    QCOMPARE(app->waitCount() - waits, quint64(2));
    QCOMPARE(progress.size(), 1);
    QVERIFY(progress[0].first > 0 && progress[0].first < progress[0].second);
    QStringList expected{QStringLiteral("MastersItem")};
    for (int i = 0; i < 5; ++i)
        expected << QStringLiteral("Drop") << QStringLiteral("SetFormula");
    const QJsonObject after = standin.dump();
    QCOMPARE(historySince(after, from), expected);
    const HostPage record(after);
    QCOMPARE(record.withMaster(QStringLiteral("Bornelle")).size(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(HostPage::formula(record.shape(shapes[i].Name()), "EndX"),
                 QString::number(100 * (i + 1)));
}

void BatchTest::conditionsLeaveOutWhatTheAnswersRuleOut_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("a drawing") << QStringList{} << true
                               << QStringList{"WindowsCount", "ActiveWindow", "WindowType",
                                              "PageOfWindow", "ShapesItem"};
    QTest::newRow("a stencil window active")
        << QStringList{"--stencil-window"} << false
        << QStringList{"WindowsCount", "ActiveWindow", "WindowType"};
    QTest::newRow("no window") << QStringList{"--no-drawing"} << false
                               << QStringList{"WindowsCount"};
    QTest::newRow("no active window") << QStringList{"--no-drawing", "--open-stencil"} << false
                                      << QStringList{"WindowsCount", "ActiveWindow"};
}

void BatchTest::conditionsLeaveOutWhatTheAnswersRuleOut() {
    QFETCH(QStringList, options);
    QFETCH(bool, found);
    QFETCH(QStringList, calls);
    Standin standin(options);
    QVERIFY(standin.started());
    const std::optional<host::HostApplication> app = host::GetRunningHost(wire::hostService);
    QVERIFY(app);
    const qsizetype from = historySize(standin.dump());
    const quint64 waits = app->waitCount();

    // The check, and a call that needs the page it finds, in one exchange.
    const drawing::DrawingCheck check(*app);
    const host::Shape sheet = check.page().Shapes().Item(QStringLiteral("ThePage"));
    drawing::DrawingTarget target;
    QCOMPARE(check.settle(target), found);
    app->Sync();
    QCOMPARE(app->waitCount() - waits, quint64(1));
    QCOMPARE(historySince(standin.dump(), from), calls);
    QCOMPARE(target.page.has_value(), found);
}

QTEST_GUILESS_MAIN(BatchTest)
#include "tst_batch.moc"
