// The host's client objects queue their calls and send them together: a real
// plandra-standin on the test's private bus must carry a batch out as it would
// the same calls one by one, with the same record, refusals and conditions.

#include "drawing/DrawingTarget.h"
#include "host/DrawingCheck.h"
#include "host/Host.h"
#include "host/Wire.h"
#include "support/HostPage.h"
#include "support/Standin.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDataStream>
#include <QJsonArray>
#include <QScopeGuard>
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

// A batch as any client may write it: each operation's name, the number of
// arguments given and each as a type letter and its value.
QByteArray batchOf(const QString& operation, const QVariantList& arguments) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(host::Transport::batchStreamVersion);
    out << operation << static_cast<quint8>(arguments.size());
    for (const QVariant& argument : arguments) {
        switch (argument.typeId()) {
        case QMetaType::Double:
            out << quint8('d') << argument.toDouble();
            break;
        case QMetaType::QString:
            out << quint8('s') << argument.toString();
            break;
        case QMetaType::Bool:
            out << quint8('b') << argument.toBool();
            break;
        default:
            out << quint8('i') << static_cast<qint32>(argument.toInt());
            break;
        }
    }
    return bytes;
}

// A call of plandra.Application on a peer connection of its own.
QDBusMessage callOn(const QDBusConnection& peer, const QString& method,
                    const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(QString(), wire::hostPath,
                                                          wire::applicationInterface, method);
    message.setArguments(arguments);
    return peer.call(message, QDBus::Block, 5000);
}

} // namespace

class BatchTest : public QObject {
    Q_OBJECT

private slots:
    void newShapesAreNamedBeforeTheHostAnswers();
    void valuesOfEveryKindComeBackTogether();
    void refusalStopsTheRest_data();
    void refusalStopsTheRest();
    void conditionsLeaveOutWhatTheAnswersRuleOut_data();
    void conditionsLeaveOutWhatTheAnswersRuleOut();
    void malformedBatchRefusesWhatFollows_data();
    void malformedBatchRefusesWhatFollows();
    void pausedBatchGoesOnWhereTheHostPaused_data();
    void pausedBatchGoesOnWhereTheHostPaused();
};

void BatchTest::newShapesAreNamedBeforeTheHostAnswers() {
    Standin standin;
    QVERIFY(standin.started());
    const std::optional<host::HostApplication> app = host::GetRunningHost(wire::hostService);
    QVERIFY(app);
    const host::Page page = app->ActiveWindow().PageOfWindow();
    const host::Document stencil = app->Documents().OpenEx(QStringLiteral("Annotations.QSX"), 4);
    page.handle();
    stencil.handle();
    const quint64 waits = app->waitCount();

    const host::Master master = stencil.Masters().Item(QStringLiteral("Bornelle"));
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
        const QJsonObject shape = record.shape(shapes[i].Name().value());
        QCOMPARE(HostPage::formula(shape, "EndX"), QString::number(100 * (i + 1)));
    }
}

void BatchTest::valuesOfEveryKindComeBackTogether() {
    Standin standin({QStringLiteral("--window-handle"), QStringLiteral("-1234")});
    QVERIFY(standin.started());
    const std::optional<host::HostApplication> app = host::GetRunningHost(wire::hostService);
    QVERIFY(app);
    const host::Page page = app->ActiveWindow().PageOfWindow();
    const host::Shape rectangle = page.DrawRectangle(1.0, 1.0, 3.0, 2.0);
    rectangle.Cells(QStringLiteral("PinX")).SetFormula(QStringLiteral("-2.625"));
    app->Sync();
    const quint64 waits = app->waitCount();

    // A 16-bit and a 32-bit integer, a text and a double, asked together.
    const host::Deferred<qint16> handle = app->MainWindowHandle();
    const host::Deferred<int> windows = app->Windows().Count();
    const host::Deferred<QString> name = rectangle.Name();
    const host::Deferred<double> pinX = rectangle.Cells(QStringLiteral("PinX")).GetValue();
    const host::Shape second = page.DrawRectangle(0.0, 0.0, 1.0, 1.0);
    QCOMPARE(pinX.value(), -2.625);
    QCOMPARE(app->waitCount() - waits, quint64(1));
    QCOMPARE(handle.value(), qint16(-1234));
    QCOMPARE(windows.value(), 1);
    QVERIFY(second.handle() > 0);
    QVERIFY(second.handle() != rectangle.handle());
    const HostPage record(standin.dump());
    QVERIFY(!name.value().isEmpty());
    QCOMPARE(record.shape(name.value())[QStringLiteral("name")].toString(), name.value());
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
    const host::Page page = app->ActiveWindow().PageOfWindow();
    const host::Document stencil = app->Documents().OpenEx(QStringLiteral("Annotations.QSX"), 4);
    const host::Master master = stencil.Masters().Item(QStringLiteral("Bornelle"));
    master.handle();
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
    const host::Page page = app->ActiveWindow().PageOfWindow();
    const host::Document stencil = app->Documents().OpenEx(QStringLiteral("Annotations.QSX"), 4);
    page.handle();
    stencil.handle();
    const qsizetype from = historySize(standin.dump());
    QList<std::pair<int, int>> progress;
    app->setProgress([&](int done, int total) { progress << std::pair{done, total}; });
    standin.strikeAt(QStringLiteral("Drop"), paused, QStringLiteral("pause"));
    const quint64 waits = app->waitCount();

    const host::Master master = stencil.Masters().Item(QStringLiteral("Bornelle"));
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
        QCOMPARE(HostPage::formula(record.shape(shapes[i].Name().value()), "EndX"),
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
    const host::DrawingCheck check = app->CheckActiveDrawing();
    const host::Shape sheet = check.page().Shapes().Item(QStringLiteral("ThePage"));
    drawing::DrawingTarget target;
    QCOMPARE(target.take(check), found);
    app->Sync();
    QCOMPARE(app->waitCount() - waits, quint64(1));
    QCOMPARE(historySince(standin.dump(), from), calls);
    QCOMPARE(target.page().has_value(), found);
}

void BatchTest::malformedBatchRefusesWhatFollows_data() {
    // The batch is made for a rectangle whose handle is shape: each row's
    // operation would write a cell of it, were it carried out.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariantList>("arguments"); // after the shape
    QTest::newRow("an unknown operation") << "SetValueTwice" << QVariantList{"PinX", 7.0};
    QTest::newRow("too few arguments") << "SetValue" << QVariantList{"PinX"};
    QTest::newRow("too many arguments") << "SetValue" << QVariantList{"PinX", 7.0, 8.0};
    QTest::newRow("an integer for a number") << "SetValue" << QVariantList{"PinX", 7};
    QTest::newRow("a text for a number") << "SetValue" << QVariantList{"PinX", "7"};
    QTest::newRow("a number for a cell's name") << "SetValue" << QVariantList{2.0, 7.0};
    QTest::newRow("a section beyond 16 bits, 10 in its low ones")
        << "SetValueAt" << QVariantList{65536 + 10, 1, 0, 7.0};
    QTest::newRow("a row below -32768") << "SetValueAt" << QVariantList{10, -65536 + 1, 0, 7.0};
    QTest::newRow("a column beyond 16 bits") << "GetValueAt" << QVariantList{10, 1, 65536};
}

void BatchTest::malformedBatchRefusesWhatFollows() {
    QFETCH(QString, operation);
    QFETCH(QVariantList, arguments);
    Standin standin;
    QVERIFY(standin.started());
    const std::optional<host::HostApplication> app = host::GetRunningHost(wire::hostService);
    QVERIFY(app);
    const host::Shape rectangle =
        app->ActiveWindow().PageOfWindow().DrawRectangle(1.0, 1.0, 3.0, 2.0);
    const int shape = rectangle.handle();
    const QString name = QStringLiteral("malformed-batch %1").arg(QTest::currentDataTag());
    QDBusMessage address =
        QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                       wire::applicationInterface, QStringLiteral("PeerAddress"));
    address.setAutoStartService(false);
    const QDBusConnection peer = QDBusConnection::connectToPeer(
        QDBusConnection::sessionBus().call(address).arguments().value(0).toString(), name);
    QVERIFY(peer.isConnected());
    const auto disconnect = qScopeGuard([&] { QDBusConnection::disconnectFromPeer(name); });
    const QJsonObject before = standin.dump();
    const QDBusMessage refused =
        callOn(peer, QStringLiteral("Run"),
               {batchOf(operation, QVariantList{shape} + arguments), qlonglong(0)});
    QCOMPARE(refused.errorName(), QStringLiteral("plandra.Error.BadArgument"));

    // What is sent after it without resuming is refused, as after any refusal.
    const QVariantList pinX{shape, QStringLiteral("PinX"), 9.0};
    QCOMPARE(callOn(peer, QStringLiteral("SetValue"), pinX).errorName(),
             QStringLiteral("plandra.Error.Aborted"));
    const QJsonObject after = standin.dump();
    QCOMPARE(after[QStringLiteral("shapes")], before[QStringLiteral("shapes")]);
    QCOMPARE(historySince(after, historySize(before)), QStringList());

    QCOMPARE(callOn(peer, QStringLiteral("Resume"), {}).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(callOn(peer, QStringLiteral("SetValue"), pinX).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(rectangle.Cells(QStringLiteral("PinX")).GetValue().value(), 9.0);
}

QTEST_GUILESS_MAIN(BatchTest)
#include "tst_batch.moc"
