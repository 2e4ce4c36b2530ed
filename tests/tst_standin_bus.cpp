// A real plandra-standin on the test's private session bus, reached through
// the host's client objects and through plain bus calls.

#include "host/Host.h"
#include "host/Wire.h"
#include "support/Run.h"
#include "support/Standin.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

bool NameOwned() {
    return QDBusConnection::sessionBus()
        .interface()
        ->isServiceRegistered(wire::hostService)
        .value();
}

QJsonObject ShapeNamed(const QJsonObject& dump, const QString& name) {
    for (const QJsonValue& shape : dump.value(QStringLiteral("shapes")).toArray())
        if (shape.toObject().value(QStringLiteral("name")).toString() == name)
            return shape.toObject();
    return {};
}

// One call of plandra.Application through the bus daemon, as any client could make it.
QDBusMessage Call(const QString& method, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                                          wire::applicationInterface, method);
    message.setArguments(arguments);
    message.setAutoStartService(false);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, 5000);
}

// A client of the host as the probes of its robustness are: plain bus calls,
// each with the add-on's call timeout; a call that gets no answer in time is
// noted. Handles and values come back as the first argument of the reply.
struct Prober {
    static constexpr int timeoutMs = 3000;
    QStringList unanswered;

    QDBusMessage call(const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                                              wire::applicationInterface, method);
        message.setArguments(arguments);
        message.setAutoStartService(false);
        const QDBusMessage reply =
            QDBusConnection::sessionBus().call(message, QDBus::Block, timeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage &&
            reply.errorName().startsWith(QLatin1String("org.freedesktop.DBus.Error.")))
            unanswered << method + u' ' + reply.errorName();
        return reply;
    }
    int handle(const QString& method, const QVariantList& arguments = {}) {
        return call(method, arguments).arguments().value(0).toInt();
    }
    double value(int shape, const QString& cell) {
        return call(QStringLiteral("GetValue"), {shape, cell}).arguments().value(0).toDouble();
    }
    QString refusal(const QDBusMessage& reply) {
        return reply.type() == QDBusMessage::ErrorMessage ? reply.errorName() : QString();
    }
    int page() {
        return handle(QStringLiteral("PageOfWindow"), {handle(QStringLiteral("ActiveWindow"))});
    }
    int bornelle() {
        const int stencil =
            handle(QStringLiteral("OpenEx"), {QStringLiteral("Annotations.QSX"), 4});
        return handle(QStringLiteral("MastersItem"), {stencil, QStringLiteral("Bornelle")});
    }
    int shape(int page, int number) {
        return handle(QStringLiteral("ShapesItem"), {page, QStringLiteral("Sheet.%1").arg(number)});
    }
    QString record() {
        QDBusMessage message = QDBusMessage::createMethodCall(
            wire::hostService, wire::hostPath, wire::recordInterface, QStringLiteral("Dump"));
        message.setAutoStartService(false);
        const QDBusMessage reply =
            QDBusConnection::sessionBus().call(message, QDBus::Block, timeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage)
            unanswered << QStringLiteral("Dump ") + reply.errorName();
        return reply.arguments().value(0).toString();
    }
};

using Probe = std::function<void(Prober&)>;

// "a+a+...": count names of the same cell.
QString Repeated(const QString& term, int count) {
    QStringList terms;
    for (int i = 0; i < count; ++i)
        terms << term;
    return terms.join(u'+');
}

} // namespace

Q_DECLARE_METATYPE(Probe)

class TestStandinBus : public QObject {
    Q_OBJECT

private slots:
    void dropBornelleAndDump();
    void secondInstanceEnds();
    void clientModesNeverStartAHost_data();
    void clientModesNeverStartAHost();
    void startOptions_data();
    void startOptions();
    void drawingScale_data();
    void drawingScale();
    void drawingScaleRefused_data();
    void drawingScaleRefused();
    void refusalsOverTheBus_data();
    void refusalsOverTheBus();
    void failCall_data();
    void failCall();
    void badFaultMarks_data();
    void badFaultMarks();
    void lostHostRefusesCalls_data();
    void lostHostRefusesCalls();
    void closeMainWindowEndsTheHost();
    void controlOnlyWithTheTestOption();
    void screenUpdatingComesBackWhenItsClientGoes_data();
    void screenUpdatingComesBackWhenItsClientGoes();
    void screenUpdatingStaysOffWhileAnyClientHoldsIt();
    void goneClientsRefusalEndsWithIt();
    void killedHostsFolderIsRemoved();
    void probesAreAnswered_data();
    void probesAreAnswered();
    void undoScopeOfAGoneClientIsClosed_data();
    void undoScopeOfAGoneClientIsClosed();
    void recordBeyondTheMemoryLimitIsRefused();
    void undoScopesArePerClient_data();
    void undoScopesArePerClient();
    void killedClientsCallsInFlightAreOneStep();
    void unreadRepliesAreGivenBackWithTheirClient();
    void peersEndingWithCallsOnTheirWay();
    void aClientReadingNoRepliesIsDisconnected();
};

void TestStandinBus::dropBornelleAndDump() {
    Standin standin({QStringLiteral("--window-handle"), QStringLiteral("-1234")});
    QVERIFY(standin.started());
    const std::optional<host::HostApplication> app = host::GetRunningHost(wire::hostService);
    QVERIFY(app);
    QCOMPARE(app->MainWindowHandle().value(), qint16(-1234));
    const host::Window window = app->ActiveWindow();
    QVERIFY(window.handle() != 0);
    QCOMPARE(window.Type().value(), 1);
    const host::Page page = window.PageOfWindow();
    page.handle();
    const host::Document stencil = app->Documents().OpenEx(QStringLiteral("Annotations.QSX"), 4);
    stencil.handle();
    const host::Master master = stencil.Masters().Item(QStringLiteral("Bornelle"));
    master.handle();
    QCOMPARE(master.Name().value(), QStringLiteral("Bornelle"));

    const host::Shape shape = page.Drop(master, 0, 0);
    shape.Cells(QStringLiteral("BeginX")).SetFormula(QStringLiteral("0"));
    shape.Cells(QStringLiteral("BeginY")).SetFormula(QStringLiteral("1.5E-14"));
    shape.Cells(QStringLiteral("EndX")).SetFormula(QStringLiteral("1200"));
    shape.Cells(QStringLiteral("EndY")).SetFormula(QStringLiteral("-1234.56789012345"));
    shape.Cells(QStringLiteral("FlipY")).SetFormula(QStringLiteral("True"));
    const host::Master ofShape = shape.MasterOfShape();
    QVERIFY(ofShape.handle() != 0);
    QCOMPARE(ofShape.Name().value(), QStringLiteral("Bornelle"));
    QCOMPARE(shape.Cells(QStringLiteral("BeginY")).GetValue().value(), 1.5E-14);

    // --dump, a client of the running host, prints what the host holds.
    const Run run = runProgram(Standin::program(), {QStringLiteral("--dump")});
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    const QJsonObject dump = QJsonDocument::fromJson(run.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(dump, standin.dump());

    const QJsonObject entry = ShapeNamed(dump, shape.Name().value());
    QCOMPARE(entry.value(QStringLiteral("master")).toString(), QStringLiteral("Bornelle"));
    QVERIFY(entry.value(QStringLiteral("parent")).isNull());
    const QJsonObject cells = entry.value(QStringLiteral("cells")).toObject();
    const auto cell = [&](const char* name) { return cells.value(QLatin1String(name)).toObject(); };
    QCOMPARE(cell("BeginX").value(QStringLiteral("formula")).toString(), QStringLiteral("0"));
    QCOMPARE(cell("BeginY").value(QStringLiteral("formula")).toString(), QStringLiteral("1.5E-14"));
    QCOMPARE(cell("BeginY").value(QStringLiteral("value")).toDouble(), 1.5E-14);
    QCOMPARE(cell("EndX").value(QStringLiteral("value")).toDouble(), 1200.0);
    QCOMPARE(cell("EndY").value(QStringLiteral("value")).toDouble(), -1234.56789012345);
    QCOMPARE(cell("FlipY").value(QStringLiteral("value")).toDouble(), 1.0);
    QVERIFY(
        entry.value(QStringLiteral("text")).toString().startsWith(QStringLiteral("S 44\u00b0")));
    QCOMPARE(dump.value(QStringLiteral("mainWindowHandle")).toInt(), -1234);
    QCOMPARE(dump.value(QStringLiteral("documents")).toArray(),
             (QJsonArray{QStringLiteral("Drawing1"), QStringLiteral("Annotations.QSX")}));
    QCOMPARE(
        dump.value(QStringLiteral("calls")).toObject().value(QStringLiteral("SetFormula")).toInt(),
        5);
    // The client moved to the private connection before its first call.
    QCOMPARE(dump.value(QStringLiteral("history")).toArray().first().toString(),
             QStringLiteral("PeerAddress"));
}

void TestStandinBus::secondInstanceEnds() {
    Standin standin;
    QVERIFY(standin.started());
    const Run second = runProgram(Standin::program(), {QStringLiteral("--headless")});
    QCOMPARE(second.exitCode, 1);
    QVERIFY2(
        second.err.contains("plandra-standin: another instance already owns plandra.application"),
        second.err.constData());
    QVERIFY(standin.running());
    QCOMPARE(Call(QStringLiteral("WindowsCount"), {}).arguments().value(0).toInt(), 1);
}

void TestStandinBus::clientModesNeverStartAHost_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("dump") << QStringList{QStringLiteral("--dump")};
    QTest::newRow("export") << QStringList{QStringLiteral("--export-svg"),
                                           QDir::temp().filePath(QStringLiteral("never.svg"))};
}

void TestStandinBus::clientModesNeverStartAHost() {
    QFETCH(QStringList, arguments);
    QVERIFY(!NameOwned());
    const Run run = runProgram(Standin::program(), arguments);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("no running instance owns plandra.application"), run.err.constData());
    QVERIFY(run.out.isEmpty());
    QVERIFY(!NameOwned());
    QVERIFY(!host::GetRunningHost(wire::hostService));
}

void TestStandinBus::startOptions_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("windows");
    QTest::addColumn<int>("activeType");         // 0: no active window
    QTest::addColumn<QString>("selectedMaster"); // "-" nothing selected, "" a shape without master
    QTest::newRow("default") << QStringList{} << 1 << 1 << "-";
    QTest::newRow("no drawing") << QStringList{QStringLiteral("--no-drawing")} << 0 << 0 << "-";
    QTest::newRow("stencil window")
        << QStringList{QStringLiteral("--stencil-window")} << 2 << 2 << "-";
    QTest::newRow("open stencil") << QStringList{QStringLiteral("--open-stencil")} << 2 << 1 << "-";
    QTest::newRow("plain selected")
        << QStringList{QStringLiteral("--select"), QStringLiteral("plain")} << 1 << 1 << "";
    QTest::newRow("bornelle selected")
        << QStringList{QStringLiteral("--select"), QStringLiteral("bornelle")} << 2 << 1
        << "Bornelle";
}

void TestStandinBus::startOptions() {
    QFETCH(QStringList, options);
    QFETCH(int, windows);
    QFETCH(int, activeType);
    QFETCH(QString, selectedMaster);
    Standin standin(options);
    QVERIFY(standin.started());
    const std::optional<host::HostApplication> app = host::GetRunningHost(wire::hostService);
    QVERIFY(app);
    QCOMPARE(app->Windows().Count().value(), windows);
    const host::Window window = app->ActiveWindow();
    const std::optional<host::Window> active =
        window.handle() != 0 ? std::optional<host::Window>(window) : std::nullopt;
    QCOMPARE(active ? active->Type().value() : 0, activeType);
    if (activeType != 1)
        return;
    if (selectedMaster == QLatin1String("-")) {
        QCOMPARE(active->Selection().Count().value(), 0);
        try {
            active->Selection().Item(1).handle();
            QFAIL("an empty selection gave an item");
        } catch (const host::HostError& error) {
            QCOMPARE(error.name(), QStringLiteral("plandra.Error.EmptySelection"));
        }
        return;
    }
    const host::Shape selected = active->Selection().Item(1);
    selected.handle();
    const host::Master master = selected.MasterOfShape();
    QCOMPARE(master.handle() != 0 ? master.Name().value() : QString(), selectedMaster);
}

void TestStandinBus::drawingScale_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<double>("drawingScale"); // drawing inches to the paper inch
    QTest::addColumn<double>("paperWidth");   // of the selected shape, in inches
    const auto row = [](const char* name, QStringList scale, const char* kind, double drawing,
                        double width) {
        QTest::newRow(name) << (scale << QStringLiteral("--select") << QLatin1String(kind))
                            << drawing << width;
    };
    row("default, 1 in = 100 ft", {}, "plain", 1200, 3);
    row("1 in = 20 ft", {QStringLiteral("--drawing-scale"), QStringLiteral("20")}, "plain", 240, 3);
    row("1 in = 1 ft", {QStringLiteral("--drawing-scale=1")}, "bornelle", 12, 1);
    row("1 in = 6 in", {QStringLiteral("--drawing-scale"), QStringLiteral("0.5")}, "monument", 6,
        0.25);
}

void TestStandinBus::drawingScale() {
    QFETCH(QStringList, options);
    QFETCH(double, drawingScale);
    QFETCH(double, paperWidth);
    Standin standin(options);
    QVERIFY(standin.started());
    const QJsonObject dump = standin.dump();
    const QJsonObject cells =
        dump.value(QStringLiteral("page")).toObject().value(QStringLiteral("cells")).toObject();
    const auto value = [&](const char* name) {
        return cells.value(QLatin1String(name))
            .toObject()
            .value(QStringLiteral("value"))
            .toDouble();
    };
    QCOMPARE(value("PageScale"), 1.0);
    QCOMPARE(value("DrawingScale"), drawingScale);
    // 11 x 8.5 in of paper, in drawing units.
    QCOMPARE(value("PageWidth"), 11 * drawingScale);
    QCOMPARE(value("PageHeight"), 8.5 * drawingScale);

    // The selected shape sits in the middle of the paper at its size on paper.
    const QJsonArray box =
        ShapeNamed(dump, QStringLiteral("Sheet.1")).value(QStringLiteral("box")).toArray();
    QCOMPARE(box.size(), 4);
    const double left = box[0].toDouble(), bottom = box[1].toDouble();
    const double right = box[2].toDouble(), top = box[3].toDouble();
    QCOMPARE((left + right) / 2, 5.5 * drawingScale);
    QCOMPARE((bottom + top) / 2, 4.25 * drawingScale);
    QCOMPARE((right - left) / drawingScale, paperWidth);

    // A client's lengths are kept as written, in drawing units.
    const std::optional<host::HostApplication> app = host::GetRunningHost(wire::hostService);
    QVERIFY(app);
    const host::Shape shape = app->ActiveWindow().Selection().Item(1);
    shape.handle();
    shape.Cells(QStringLiteral("Height")).SetFormula(QStringLiteral("1200"));
    QCOMPARE(shape.Cells(QStringLiteral("Height")).GetValue().value(), 1200.0);
}

void TestStandinBus::drawingScaleRefused_data() {
    QTest::addColumn<QString>("feet");
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-5";
    QTest::newRow("not a number") << "ten";
    QTest::newRow("empty") << "";
    QTest::newRow("infinite") << "inf";
    QTest::newRow("page too large") << "1e307";
}

void TestStandinBus::drawingScaleRefused() {
    QFETCH(QString, feet);
    const Run run = runProgram(Standin::program(), {QStringLiteral("--headless"),
                                                    QStringLiteral("--drawing-scale=") + feet});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("plandra-standin: --drawing-scale takes the feet that one inch of "
                              "paper shows, a number greater than 0"),
             run.err.constData());
    QVERIFY(!NameOwned());
}

void TestStandinBus::refusalsOverTheBus_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantList>("arguments"); // "$shape" and "$page" stand for real handles
    QTest::addColumn<QString>("error");
    const QString shape = QStringLiteral("$shape");
    const QString page = QStringLiteral("$page");
    QTest::newRow("malformed formula")
        << "SetFormula" << QVariantList{shape, "Width", "((1"} << "plandra.Error.BadFormula";
    QTest::newRow("unknown cell") << "GetValue" << QVariantList{shape, "Nope"}
                                  << "plandra.Error.NoSuchCell";
    QTest::newRow("bad row") << "DeleteSectionRow"
                             << QVariantList{shape, QVariant::fromValue(short(10)),
                                             QVariant::fromValue(short(0))}
                             << "plandra.Error.BadRow";
    QTest::newRow("row past the end")
        << "SetValueAt"
        << QVariantList{shape, QVariant::fromValue(short(10)), QVariant::fromValue(short(99)),
                        QVariant::fromValue(short(0)), 1.0}
        << "plandra.Error.BadRow";
    QTest::newRow("bad file name")
        << "OpenEx" << QVariantList{"../Annotations.QSX", 4} << "plandra.Error.BadFileName";
    QTest::newRow("file not there")
        << "OpenEx" << QVariantList{"Nope.QSX", 4} << "plandra.Error.NoSuchDocument";
    QTest::newRow("bad shape handle")
        << "ShapeName" << QVariantList{123456} << "plandra.Error.NoSuchShape";
    QTest::newRow("page handle as a shape")
        << "ShapeName" << QVariantList{page} << "plandra.Error.NoSuchShape";
    QTest::newRow("no window 0") << "WindowType" << QVariantList{0} << "plandra.Error.NoSuchWindow";
    QTest::newRow("unknown style")
        << "AssignStyle2" << QVariantList{shape, "Dashed"} << "plandra.Error.NoSuchStyle";
    QTest::newRow("not open") << "DocumentsItem" << QVariantList{"Annotations.QSX"}
                              << "plandra.Error.NoSuchDocument";
    QTest::newRow("no such shape name")
        << "ShapesItem" << QVariantList{page, "Sheet.9"} << "plandra.Error.NoSuchShape";
}

void TestStandinBus::refusalsOverTheBus() {
    QFETCH(QString, method);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, error);
    Standin standin({QStringLiteral("--select"), QStringLiteral("plain")});
    QVERIFY(standin.started());
    const int window = Call(QStringLiteral("ActiveWindow"), {}).arguments().value(0).toInt();
    const int page = Call(QStringLiteral("PageOfWindow"), {window}).arguments().value(0).toInt();
    const int shape =
        Call(QStringLiteral("SelectionItem"), {window, 1}).arguments().value(0).toInt();
    QVERIFY(page > 0 && shape > 0);
    for (QVariant& argument : arguments) {
        if (argument == QVariant(QStringLiteral("$shape")))
            argument = shape;
        else if (argument == QVariant(QStringLiteral("$page")))
            argument = page;
    }
    const QDBusMessage reply = Call(method, arguments);
    QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
    QCOMPARE(reply.errorName(), error);
    QVERIFY(!reply.errorMessage().isEmpty());
    // The host is unharmed and still answers.
    QCOMPARE(Call(QStringLiteral("ShapeName"), {shape}).arguments().value(0).toString(),
             QStringLiteral("Sheet.1"));
    QVERIFY(standin.running());
}

void TestStandinBus::failCall_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("nth");
    QTest::newRow("next GetValue") << "GetValue" << 1;
    QTest::newRow("third GetValue") << "GetValue" << 3;
    QTest::newRow("second SetFormula") << "SetFormula" << 2;
    QTest::newRow("fourth InsertSectionRow") << "InsertSectionRow" << 4;
}

void TestStandinBus::failCall() {
    QFETCH(QString, operation);
    QFETCH(int, nth);
    Standin standin({QStringLiteral("--select"), QStringLiteral("plain")});
    QVERIFY(standin.started());
    const std::optional<host::HostApplication> app = host::GetRunningHost(wire::hostService);
    QVERIFY(app);
    const host::Shape shape = app->ActiveWindow().Selection().Item(1);
    shape.handle();
    const host::Cell width = shape.Cells(QStringLiteral("Width"));
    const std::function<void()> calls[] = {
        [&] { width.GetValue().value(); },
        [&] { width.SetFormula(QStringLiteral("2")); },
        [&] { shape.InsertSectionRow(10, 2, 139); },
    };
    const int which = operation == QLatin1String("GetValue")     ? 0
                      : operation == QLatin1String("SetFormula") ? 1
                                                                 : 2;
    const int before =
        standin.dump().value(QStringLiteral("calls")).toObject().value(operation).toInt();

    standin.failCall(operation, nth);
    for (int i = 1; i <= 5; ++i) {
        try {
            calls[which]();
            // A call that gives nothing reports its refusal by the next call
            // that gives a value.
            shape.Name().value();
            QVERIFY2(i != nth, "the marked call was not refused");
        } catch (const host::HostError& error) {
            QCOMPARE(i, nth);
            QCOMPARE(error.name(), QStringLiteral("plandra.Error.Injected"));
        }
    }
    const QJsonObject dump = standin.dump();
    QCOMPARE(dump.value(QStringLiteral("calls")).toObject().value(operation).toInt(), before + 5);
    // The history ends with this test's calls, in the order made.
    QStringList tail;
    for (const QJsonValue& entry : dump.value(QStringLiteral("history")).toArray())
        tail << entry.toString();
    tail = tail.mid(tail.lastIndexOf(QStringLiteral("SelectionItem")) + 1);
    tail.removeAll(QStringLiteral("ShapeName"));
    QCOMPARE(tail, QStringList(5, operation));
}

void TestStandinBus::badFaultMarks_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("refusal of an unknown operation")
        << "FailCall" << QVariantList{"Nope", 1} << "plandra.Error.NoSuchOperation";
    QTest::newRow("refusal of call 0")
        << "FailCall" << QVariantList{"WindowsCount", 0} << "plandra.Error.BadArgument";
    QTest::newRow("strike at an unknown operation")
        << "StrikeAt" << QVariantList{"Nope", 1, "kill"} << "plandra.Error.NoSuchOperation";
    QTest::newRow("strike of an unknown kind")
        << "StrikeAt" << QVariantList{"WindowsCount", 1, "explode"} << "plandra.Error.BadArgument";
}

void TestStandinBus::badFaultMarks() {
    QFETCH(QString, method);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, error);
    Standin standin;
    QVERIFY(standin.started());
    const QDBusMessage reply = Standin::control(method, arguments);
    QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
    QCOMPARE(reply.errorName(), error);
    QVERIFY(!reply.errorMessage().isEmpty());
    // Nothing was marked: the next calls are carried out.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Call(QStringLiteral("WindowsCount"), {}).type(), QDBusMessage::ReplyMessage);
    QVERIFY(standin.running());
}

void TestStandinBus::lostHostRefusesCalls_data() {
    QTest::addColumn<bool>("kill"); // else the host stops answering (SIGSTOP)
    QTest::newRow("killed") << true;
    QTest::newRow("stopped") << false;
}

void TestStandinBus::lostHostRefusesCalls() {
    QFETCH(bool, kill);
    Standin standin({QStringLiteral("--select"), QStringLiteral("plain")});
    QVERIFY(standin.started());
    const std::optional<host::HostApplication> app = host::GetRunningHost(wire::hostService);
    QVERIFY(app);
    const host::Shape selected = app->ActiveWindow().Selection().Item(1);
    selected.handle();
    const host::Cell angle = selected.Cells(QStringLiteral("Angle"));
    for (int i = 0; i < 20; ++i)
        angle.SetValue(i * 0.01);
    if (kill)
        standin.kill();
    else
        standin.pause();
    QElapsedTimer clock;
    clock.start();
    try {
        for (int i = 0; i < 1000; ++i) {
            angle.SetValue(i * 0.01);
            angle.GetValue().value();
        }
        QFAIL("calls kept working");
    } catch (const host::HostError& error) {
        QVERIFY(!error.name().isEmpty());
    }
    // Within the client's call timeout and a margin, never the bus's 25 s.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    if (kill)
        QVERIFY(standin.waitForEnd(5000));
}

void TestStandinBus::closeMainWindowEndsTheHost() {
    Standin standin;
    QVERIFY(standin.started());
    standin.closeMainWindow();
    QVERIFY(standin.waitForEnd(5000));
    QVERIFY(!NameOwned());
}

void TestStandinBus::controlOnlyWithTheTestOption() {
    Standin standin({}, Standin::Control::Absent);
    QVERIFY(standin.started());
    for (const auto& [method, arguments] :
         {std::pair{QStringLiteral("StrikeAt"), QVariantList{"WindowsCount", 1, "freeze"}},
          std::pair{QStringLiteral("FailCall"), QVariantList{"WindowsCount", 1}},
          std::pair{QStringLiteral("CloseMainWindow"), QVariantList{}}}) {
        const QDBusMessage reply = Standin::control(method, arguments);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QVERIFY2(reply.errorName().startsWith(QLatin1String("org.freedesktop.DBus.Error.Unknown")),
                 qPrintable(reply.errorName()));
    }
    // Nothing was marked and the window is open: calls are carried out.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Call(QStringLiteral("WindowsCount"), {}).type(), QDBusMessage::ReplyMessage);
    QVERIFY(standin.running());
    // The interface is not even described; the record is.
    QDBusMessage introspect = QDBusMessage::createMethodCall(
        wire::hostService, wire::hostPath, QStringLiteral("org.freedesktop.DBus.Introspectable"),
        QStringLiteral("Introspect"));
    const QString xml =
        QDBusConnection::sessionBus().call(introspect).arguments().value(0).toString();
    QVERIFY(!xml.contains(wire::controlInterface));
    QVERIFY(xml.contains(wire::recordInterface));
    QVERIFY(!standin.dump().isEmpty());
}

void TestStandinBus::screenUpdatingComesBackWhenItsClientGoes_data() {
    QTest::addColumn<bool>("peer"); // else a connection to the bus
    QTest::newRow("bus client") << false;
    QTest::newRow("peer-to-peer client") << true;
}

void TestStandinBus::screenUpdatingComesBackWhenItsClientGoes() {
    QFETCH(bool, peer);
    Standin standin;
    QVERIFY(standin.started());
    const QString name = QStringLiteral("gone-client");
    QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    if (peer) {
        const QString address =
            Call(QStringLiteral("PeerAddress"), {}).arguments().value(0).toString();
        QDBusConnection::disconnectFromBus(name);
        client = QDBusConnection::connectToPeer(address, name);
    }
    QVERIFY(client.isConnected());
    QDBusMessage off = QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                                      wire::applicationInterface,
                                                      QStringLiteral("SetScreenUpdating"));
    off.setArguments({false});
    off.setAutoStartService(false);
    QCOMPARE(client.call(off, QDBus::Block, 5000).type(), QDBusMessage::ReplyMessage);
    const auto updating = [&] {
        return standin.dump().value(QStringLiteral("screenUpdating")).toBool();
    };
    QVERIFY(!updating());
    // Another client that comes and goes changes nothing.
    QCOMPARE(Call(QStringLiteral("WindowsCount"), {}).type(), QDBusMessage::ReplyMessage);
    QVERIFY(!updating());
    // The connection closes with its last handle.
    client = QDBusConnection(QString());
    if (peer)
        QDBusConnection::disconnectFromPeer(name);
    else
        QDBusConnection::disconnectFromBus(name);
    QTRY_VERIFY(updating());
}

// Two clients draw at once: the one that finishes first turns screen
// updating on, and it stays off until the other has finished too.
void TestStandinBus::screenUpdatingStaysOffWhileAnyClientHoldsIt() {
    Standin standin;
    QVERIFY(standin.started());
    QDBusConnection first =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("first-client"));
    QDBusConnection second =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("second-client"));
    const auto set = [](QDBusConnection& client, bool on) {
        QDBusMessage message = QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                                              wire::applicationInterface,
                                                              QStringLiteral("SetScreenUpdating"));
        message.setArguments({on});
        message.setAutoStartService(false);
        return client.call(message, QDBus::Block, 5000).type();
    };
    const auto updating = [&] {
        return standin.dump().value(QStringLiteral("screenUpdating")).toBool();
    };
    QCOMPARE(set(first, false), QDBusMessage::ReplyMessage);
    QCOMPARE(set(second, false), QDBusMessage::ReplyMessage);
    QCOMPARE(set(first, true), QDBusMessage::ReplyMessage);
    QVERIFY(!updating());
    // A client that never held it off does not turn it on under another.
    QCOMPARE(Call(QStringLiteral("SetScreenUpdating"), {true}).type(), QDBusMessage::ReplyMessage);
    QVERIFY(!updating());
    QCOMPARE(set(second, true), QDBusMessage::ReplyMessage);
    QVERIFY(updating());
    QDBusConnection::disconnectFromBus(QStringLiteral("first-client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("second-client"));
}

// A peer whose call was refused and that leaves without resuming takes its
// refusal with it: the clients that connect after it are answered.
void TestStandinBus::goneClientsRefusalEndsWithIt() {
    Standin standin;
    QVERIFY(standin.started());
    const QString address = Call(QStringLiteral("PeerAddress"), {}).arguments().value(0).toString();
    QVERIFY(!address.isEmpty());
    const auto call = [](QDBusConnection& peer, const QString& method, const QVariantList& args) {
        QDBusMessage message = QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                                              wire::applicationInterface, method);
        message.setArguments(args);
        return peer.call(message, QDBus::Block, 5000);
    };
    for (int round = 0; round < 4; ++round) {
        const QString name = QStringLiteral("peer-%1").arg(round);
        {
            QDBusConnection peer = QDBusConnection::connectToPeer(address, name);
            QVERIFY(peer.isConnected());
            const QDBusMessage answer = call(peer, QStringLiteral("WindowsCount"), {});
            QVERIFY2(
                answer.type() == QDBusMessage::ReplyMessage,
                qPrintable(QStringLiteral("round %1: %2").arg(round).arg(answer.errorMessage())));
            QCOMPARE(call(peer, QStringLiteral("WindowType"), {12345}).type(),
                     QDBusMessage::ErrorMessage);
        }
        QDBusConnection::disconnectFromPeer(name);
    }
}

// A host killed at once cannot remove its socket folder: the next one does.
void TestStandinBus::killedHostsFolderIsRemoved() {
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner));
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const auto folders = [&] {
        return QDir(runtime.path())
            .entryList({QStringLiteral("plandra-standin-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    };
    {
        Standin killed;
        QVERIFY(killed.started());
        QCOMPARE(folders().size(), 1);
        killed.kill();
        QVERIFY(killed.waitForEnd(5000));
    }
    QCOMPARE(folders().size(), 1);
    {
        Standin next;
        QVERIFY(next.started());
        QCOMPARE(folders().size(), 1);
        next.closeMainWindow();
        QVERIFY(next.waitForEnd(10000));
    }
    qputenv("XDG_RUNTIME_DIR", before);
    QVERIFY(folders().isEmpty());
}

void TestStandinBus::probesAreAnswered_data() {
    QTest::addColumn<Probe>("probe");
    QTest::newRow("a cell naming the next shape's twice, 40 shapes deep") << Probe([](Prober& p) {
        const int page = p.page();
        for (int i = 0; i < 40; ++i)
            p.call(QStringLiteral("DrawRectangle"), {page, 1.0, 1.0, 2.0, 2.0});
        for (int k = 39; k >= 1; --k)
            p.call(QStringLiteral("SetFormula"),
                   {p.shape(page, k), QStringLiteral("PinX"),
                    Repeated(QStringLiteral("Sheet.%1!PinX").arg(k + 1), 2)});
        QCOMPARE(p.value(p.shape(page, 1), QStringLiteral("PinX")), 1.5 * std::ldexp(1.0, 39));
    });
    QTest::newRow("three formulas of 580 names in one shape") << Probe([](Prober& p) {
        const int shape = p.handle(QStringLiteral("DrawRectangle"), {p.page(), 1.0, 1.0, 2.0, 2.0});
        for (const auto& [cell, named] : {std::pair{"Width", "Height"}, std::pair{"Angle", "Width"},
                                          std::pair{"PinX", "Angle"}})
            QCOMPARE(p.refusal(p.call(QStringLiteral("SetFormula"),
                                      {shape, QString::fromLatin1(cell),
                                       Repeated(QString::fromLatin1(named), 580)})),
                     QStringLiteral("plandra.Error.BadFormula"));
        QCOMPARE(p.value(shape, QStringLiteral("Width")), 1.0);
    });
    QTest::newRow("a stencil whose cells each name the one before twice") << Probe([](Prober& p) {
        const int stencil = p.handle(QStringLiteral("OpenEx"), {QStringLiteral("Doubling.QSX"), 4});
        QVERIFY(stencil != 0);
        const int master =
            p.handle(QStringLiteral("MastersItem"), {stencil, QStringLiteral("Doubling")});
        const int shape = p.handle(QStringLiteral("Drop"), {p.page(), master, 1.0, 1.0});
        QCOMPARE(p.value(shape, QStringLiteral("User.C40")), std::ldexp(1.0, 40));
    });
    QTest::newRow("a line whose ends name its own pin") << Probe([](Prober& p) {
        const int line = p.handle(QStringLiteral("Drop"), {p.page(), p.bornelle(), 2.0, 2.0});
        for (const QString& cell : {QStringLiteral("BeginX"), QStringLiteral("EndX")})
            QCOMPARE(p.refusal(p.call(QStringLiteral("SetFormula"),
                                      {line, cell, QStringLiteral("PinX")})),
                     QStringLiteral("plandra.Error.BadFormula"));
        QVERIFY(p.refusal(p.call(QStringLiteral("SetValue"), {line, QStringLiteral("PinX"), 3.0}))
                    .isEmpty());
        QCOMPARE(p.value(line, QStringLiteral("PinX")), 3.0);
    });
    QTest::newRow("long sums chained through 40 shapes") << Probe([](Prober& p) {
        const int page = p.page();
        for (int i = 0; i < 41; ++i)
            p.call(QStringLiteral("DrawRectangle"), {page, 1.0, 1.0, 2.0, 2.0});
        for (int k = 40; k >= 1; --k) {
            const QString sum =
                QStringLiteral("Sheet.%1!PinX+").arg(k + 1) + Repeated(QStringLiteral("1"), 2030);
            QCOMPARE(p.refusal(p.call(QStringLiteral("SetFormula"),
                                      {p.shape(page, k), QStringLiteral("PinX"), sum})),
                     QStringLiteral("plandra.Error.BadFormula"));
        }
        // As long a chain as the reader takes.
        for (int k = 40; k >= 1; --k)
            p.call(QStringLiteral("SetFormula"), {p.shape(page, k), QStringLiteral("PinX"),
                                                  QStringLiteral("Sheet.%1!PinX+").arg(k + 1) +
                                                      Repeated(QStringLiteral("1"), 98)});
        QCOMPARE(p.value(p.shape(page, 1), QStringLiteral("PinX")), 1.5 + 40 * 98);
    });
    QTest::newRow("a line's pin sent beyond the numbers") << Probe([](Prober& p) {
        const int line = p.handle(QStringLiteral("Drop"), {p.page(), p.bornelle(), 2.0, 2.0});
        QCOMPARE(
            p.refusal(p.call(QStringLiteral("SetValue"), {line, QStringLiteral("PinX"), 1e308})),
            QStringLiteral("plandra.Error.BadValue"));
        p.call(QStringLiteral("SetValue"), {line, QStringLiteral("PinX"), 0.0});
        QCOMPARE(p.value(line, QStringLiteral("PinX")), 0.0);
        QCOMPARE(p.value(line, QStringLiteral("BeginX")), -0.5);
        QCOMPARE(p.value(line, QStringLiteral("Width")), 1.0);
        const QJsonObject shape = ShapeNamed(QJsonDocument::fromJson(p.record().toUtf8()).object(),
                                             QStringLiteral("Sheet.1"));
        QCOMPARE(shape[QStringLiteral("cells")][QStringLiteral("BeginX")][QStringLiteral("formula")]
                     .toString(),
                 QStringLiteral("-0.5"));
    });
    QTest::newRow("a stencil linked from outside the folder") << Probe([](Prober& p) {
        QCOMPARE(p.refusal(p.call(QStringLiteral("OpenEx"), {QStringLiteral("Outside.QSX"), 4})),
                 QStringLiteral("plandra.Error.NoSuchDocument"));
    });
    QTest::newRow("a stencil linked to a pipe, named in another case") << Probe([](Prober& p) {
        QCOMPARE(p.refusal(p.call(QStringLiteral("OpenEx"), {QStringLiteral("pipe.qsx"), 4})),
                 QStringLiteral("plandra.Error.NoSuchDocument"));
    });
}

// Each probe that once hung or crashed the host, against the real program:
// every call is answered within the add-on's timeout, and the host goes on
// answering and recording afterwards.
void TestStandinBus::probesAreAnswered() {
    QFETCH(Probe, probe);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString stencils = dir.filePath(QStringLiteral("stencils"));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(stencils) && QDir().mkpath(outside));
    const QString shipped = QStringLiteral(PLANDRA_STENCIL_DIR "/Annotations.QSX");
    QVERIFY(QFile::copy(shipped, stencils + QStringLiteral("/Annotations.QSX")));
    QVERIFY(QFile::copy(shipped, outside + QStringLiteral("/Outside.QSX")));
    QVERIFY(QFile::link(outside + QStringLiteral("/Outside.QSX"),
                        stencils + QStringLiteral("/Outside.QSX")));
    QCOMPARE(::mkfifo(QFile::encodeName(outside + QStringLiteral("/pipe")).constData(), 0600), 0);
    QVERIFY(QFile::link(outside + QStringLiteral("/pipe"), stencils + QStringLiteral("/Pipe.QSX")));
    QString cells = QStringLiteral("\"User.C0\": \"1\"");
    for (int i = 1; i <= 40; ++i)
        cells += QStringLiteral(", \"User.C%1\": \"User.C%2+User.C%2\"").arg(i).arg(i - 1);
    QFile doubling(stencils + QStringLiteral("/Doubling.QSX"));
    QVERIFY(doubling.open(QIODevice::WriteOnly));
    doubling.write(QStringLiteral("{\"format\": \"plandra-stencil\", \"version\": 1, \"masters\": "
                                  "[{\"name\": \"Doubling\", \"kind\": \"box\", \"cells\": {%1}}]}")
                       .arg(cells)
                       .toUtf8());
    doubling.close();

    Standin standin({QStringLiteral("--stencil-dir"), stencils});
    QVERIFY(standin.started());
    Prober prober;
    probe(prober);
    QCOMPARE(prober.unanswered, QStringList());
    QVERIFY(standin.running());
    QCOMPARE(Call(QStringLiteral("WindowsCount"), {}).type(), QDBusMessage::ReplyMessage);
    QVERIFY(!QJsonDocument::fromJson(prober.record().toUtf8()).object().isEmpty());
    QCOMPARE(prober.unanswered, QStringList());
}

void TestStandinBus::undoScopeOfAGoneClientIsClosed_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("a client killed inside its scope") << QStringLiteral("killed");
    QTest::newRow("a bus client that closes its connection") << QStringLiteral("bus");
    QTest::newRow("a peer given up for a refusal") << QStringLiteral("refused");
}

// A scope a client leaves open is closed for it with what it did: one step,
// and the next client's changes are steps of their own again.
void TestStandinBus::undoScopeOfAGoneClientIsClosed() {
    QFETCH(QString, how);
    Standin standin;
    QVERIFY(standin.started());
    const QString scope = QStringLiteral("Client's outline");
    const auto undo = [&] {
        const QJsonObject record = standin.dump().value(QStringLiteral("undo")).toObject();
        QStringList steps;
        for (const QJsonValue& step : record.value(QStringLiteral("steps")).toArray())
            steps << step.toString();
        return steps.join(u'/') + QStringLiteral(" at ") +
               QString::number(record.value(QStringLiteral("index")).toInt());
    };
    const int page = Call(QStringLiteral("PageOfWindow"),
                          {Call(QStringLiteral("ActiveWindow"), {}).arguments().value(0)})
                         .arguments()
                         .value(0)
                         .toInt();
    const auto call = [](QDBusConnection& client, const QString& method, const QVariantList& args) {
        QDBusMessage message = QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                                              wire::applicationInterface, method);
        message.setArguments(args);
        message.setAutoStartService(false);
        return client.call(message, QDBus::Block, 5000).type();
    };
    QProcess killed;
    if (how == QLatin1String("killed")) {
        killed.start(QStringLiteral(SCOPECLIENT_PATH), {scope});
        QVERIFY(killed.waitForReadyRead(10000));
        QCOMPARE(killed.readAllStandardOutput(), QByteArray("drawn\n"));
        QCOMPARE(undo(), QStringLiteral(" at 0")); // the step is still open
        killed.kill();
        killed.waitForFinished();
    } else {
        const QString name = QStringLiteral("scope-client");
        QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        if (how == QLatin1String("refused")) {
            const QString address =
                Call(QStringLiteral("PeerAddress"), {}).arguments().value(0).toString();
            QDBusConnection::disconnectFromBus(name);
            client = QDBusConnection::connectToPeer(address, name);
        }
        QVERIFY(client.isConnected());
        const QVariantList box{page, 1.0, 1.0, 2.0, 2.0};
        QCOMPARE(call(client, QStringLiteral("OpenUndoScope"), {scope}),
                 QDBusMessage::ReplyMessage);
        QCOMPARE(call(client, QStringLiteral("DrawRectangle"), box), QDBusMessage::ReplyMessage);
        QCOMPARE(call(client, QStringLiteral("DrawRectangle"), box), QDBusMessage::ReplyMessage);
        QCOMPARE(undo(), QStringLiteral(" at 0"));
        if (how == QLatin1String("refused")) {
            QCOMPARE(call(client, QStringLiteral("WindowType"), {12345}),
                     QDBusMessage::ErrorMessage);
        } else {
            client = QDBusConnection(QString());
            QDBusConnection::disconnectFromBus(name);
        }
    }
    QTRY_COMPARE(undo(), scope + QStringLiteral(" at 1"));
    QCOMPARE(standin.dump().value(QStringLiteral("shapes")).toArray().size(), 2);
    QCOMPARE(Call(QStringLiteral("DrawRectangle"), {page, 0.0, 0.0, 1.0, 1.0}).type(),
             QDBusMessage::ReplyMessage);
    QCOMPARE(undo(), scope + QStringLiteral("/DrawRectangle at 2"));
}

// A host given little more memory than it holds: the record of a full page,
// written on a thread of its own, is refused for want of memory, and the host
// goes on; with its memory back, the record is written.
void TestStandinBus::recordBeyondTheMemoryLimitIsRefused() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer's shadow memory fills any address-space limit before the host "
          "allocates anything");
#endif
    Standin standin;
    QVERIFY(standin.started());
    {
        const std::optional<host::HostApplication> app = host::GetRunningHost(wire::hostService);
        QVERIFY(app);
        const host::Page page = app->ActiveWindow().PageOfWindow();
        for (int i = 0; i < 8000; ++i)
            page.DrawRectangle(i % 100, i / 100, i % 100 + 0.5, i / 100 + 0.5);
        app->Sync();
    }
    // Once written, so that the thread that writes records is there already.
    QCOMPARE(Standin::control(QStringLiteral("Dump")).type(), QDBusMessage::ReplyMessage);
    const auto pid = static_cast<pid_t>(standin.pid());
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    QVERIFY(status.open(QIODevice::ReadOnly));
    const QByteArray vm = status.readAll();
    const qsizetype at = vm.indexOf("VmSize:");
    QVERIFY(at >= 0);
    const rlim_t held =
        vm.mid(at + 7, vm.indexOf('\n', at) - at - 7).trimmed().split(' ')[0].toULongLong() * 1024;
    rlimit before{};
    QCOMPARE(::prlimit(pid, RLIMIT_AS, nullptr, &before), 0);
    rlimit tight = before;
    tight.rlim_cur = held + (8 << 20);
    QCOMPARE(::prlimit(pid, RLIMIT_AS, &tight, nullptr), 0);
    const QDBusMessage refused = Standin::control(QStringLiteral("Dump"));
    QCOMPARE(::prlimit(pid, RLIMIT_AS, &before, nullptr), 0);
    QCOMPARE(refused.errorName(), QStringLiteral("plandra.Error.NoMemory"));
    QCOMPARE(refused.errorMessage(), QStringLiteral("not enough memory for the record"));
    QVERIFY(standin.running());
    QCOMPARE(standin.dump().value(QStringLiteral("shapes")).toArray().size(), 8000);
}

void TestStandinBus::undoScopesArePerClient_data() {
    // What the clients A, B and C do, in order: "A open NAME", "A rect" (a
    // rectangle), "B width" (sets the Width of A's last rectangle), "A commit",
    // "A abandon", "A gone" (it closes its connection).
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("shapes");
    QTest::addColumn<QString>("undo");    // the undo stack's steps, and its index
    QTest::addColumn<QString>("refused"); // what the last action was refused with, if anything
    QTest::newRow("abandoning takes back only its own client's")
        << QStringList{"A open A", "A rect", "B rect", "A rect", "A abandon"} << 1
        << "DrawRectangle at 1"
        << "";
    QTest::newRow("another client's change is a step of its own")
        << QStringList{"A open A", "A rect", "B rect", "A rect", "A commit"} << 3
        << "DrawRectangle/A at 2"
        << "";
    QTest::newRow("an outline inside another client's scope")
        << QStringList{"A open A", "B open Outline", "B rect", "B rect",
                       "B rect",   "B commit",       "A rect", "A abandon"}
        << 3 << "Outline at 1"
        << "";
    QTest::newRow("scopes closed out of order")
        << QStringList{"A open A", "B open B", "A rect", "B rect", "A commit", "B commit"} << 2
        << "A/B at 2"
        << "";
    QTest::newRow("a gone client's scope is committed, not another's to abandon")
        << QStringList{"A open A", "A rect", "B open B", "B rect", "A gone", "B abandon"} << 1
        << "A at 1"
        << "";
    QTest::newRow("three clients, one abandoning")
        << QStringList{"A open A", "A rect",   "B open B", "B rect",
                       "C rect",   "B commit", "A abandon"}
        << 2 << "DrawRectangle/B at 2"
        << "";
    QTest::newRow("three clients, one gone, one abandoning")
        << QStringList{"A open A", "B open B", "C open C", "A rect",   "B rect",
                       "C rect",   "C rect",   "B gone",   "C commit", "A abandon"}
        << 3 << "B/C at 2"
        << "";
    QTest::newRow("an abandon after another client changed its shape is kept")
        << QStringList{"A open A", "A rect", "B width", "A abandon"} << 1 << "A/SetFormula at 2"
        << "plandra.Error.ScopeKept";
    QTest::newRow("nested scopes of one client")
        << QStringList{"A open A", "A open inner", "A rect",   "B rect",
                       "A commit", "A rect",       "A abandon"}
        << 1 << "DrawRectangle at 1"
        << "";
}

// Each client's undo scope holds its own calls only: other clients' calls
// meanwhile are steps of their own, an abandon takes back only what its
// client did, and a gone client's scope is closed for it with commit.
void TestStandinBus::undoScopesArePerClient() {
    QFETCH(QStringList, actions);
    QFETCH(int, shapes);
    QFETCH(QString, undo);
    QFETCH(QString, refused);
    Standin standin;
    QVERIFY(standin.started());
    const auto steps = [&] {
        const QJsonObject record = standin.dump().value(QStringLiteral("undo")).toObject();
        QStringList names;
        for (const QJsonValue& step : record.value(QStringLiteral("steps")).toArray())
            names << step.toString();
        return names.join(u'/') + QStringLiteral(" at ") +
               QString::number(record.value(QStringLiteral("index")).toInt());
    };
    const int page = Call(QStringLiteral("PageOfWindow"),
                          {Call(QStringLiteral("ActiveWindow"), {}).arguments().value(0)})
                         .arguments()
                         .value(0)
                         .toInt();
    const QString address = Call(QStringLiteral("PeerAddress"), {}).arguments().value(0).toString();
    std::map<QString, QDBusConnection> clients;
    // Connections of this row's own, whatever the rows before left.
    static int row = 0;
    ++row;
    const auto connectionOf = [](const QString& who) {
        return QStringLiteral("client-%1-%2").arg(who).arg(row);
    };
    for (const QString& who : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        clients.emplace(who, QDBusConnection::connectToPeer(address, connectionOf(who)));
        QVERIFY(clients.at(who).isConnected());
    }
    int lastRectangle = 0;
    QDBusMessage last;
    for (const QString& action : std::as_const(actions)) {
        const QStringList words = action.split(u' ');
        const QString& who = words[0];
        const QString& what = words[1];
        if (what == QLatin1String("gone")) {
            clients.erase(who);
            QDBusConnection::disconnectFromPeer(connectionOf(who));
            // Its scope (named as the client) is closed once the host has seen it go.
            QTRY_VERIFY(steps().section(u' ', 0, 0).split(u'/').contains(who));
            continue;
        }
        QString method;
        QVariantList arguments;
        if (what == QLatin1String("open")) {
            method = QStringLiteral("OpenUndoScope");
            arguments = {words.value(2)};
        } else if (what == QLatin1String("rect")) {
            method = QStringLiteral("DrawRectangle");
            arguments = {page, 1.0, 1.0, 2.0, 2.0};
        } else if (what == QLatin1String("width")) {
            method = QStringLiteral("SetFormula");
            arguments = {lastRectangle, QStringLiteral("Width"), QStringLiteral("3")};
        } else {
            method = QStringLiteral("CloseUndoScope");
            arguments = {what == QLatin1String("commit")};
        }
        QDBusMessage message = QDBusMessage::createMethodCall(QString(), wire::hostPath,
                                                              wire::applicationInterface, method);
        message.setArguments(arguments);
        last = clients.at(who).call(message, QDBus::Block, 5000);
        if (what == QLatin1String("rect"))
            lastRectangle = last.arguments().value(0).toInt();
        if (action != actions.last())
            QVERIFY2(last.type() == QDBusMessage::ReplyMessage, qPrintable(action));
    }
    QCOMPARE(last.type() == QDBusMessage::ErrorMessage ? last.errorName() : QString(), refused);
    QTRY_COMPARE(steps(), undo);
    QCOMPARE(standin.dump().value(QStringLiteral("shapes")).toArray().size(), shapes);
    for (const auto& client : clients)
        QDBusConnection::disconnectFromPeer(client.second.name());
}

// A client killed with calls sent and not yet carried out: they are carried
// out in its scope, which then closes with commit, one step.
void TestStandinBus::killedClientsCallsInFlightAreOneStep() {
    Standin standin;
    QVERIFY(standin.started());
    QProcess client;
    client.start(QStringLiteral(SCOPECLIENT_PATH),
                 {QStringLiteral("Outline"), QStringLiteral("in-flight")});
    QVERIFY(client.waitForFinished(20000));
    QCOMPARE(client.exitCode(), 0);
    const int sent = client.readAllStandardOutput().trimmed().toInt();
    QVERIFY(sent > 0);
    QVERIFY(standin.stopped());
    standin.resume();
    const auto steps = [&] {
        const QJsonObject record = standin.dump().value(QStringLiteral("undo")).toObject();
        return record.value(QStringLiteral("steps")).toArray();
    };
    QTRY_COMPARE(steps(), QJsonArray{QStringLiteral("Outline")});
    QCOMPARE(standin.dump().value(QStringLiteral("shapes")).toArray().size(), sent);
}

namespace {
// The resident memory of a process, in kilobytes.
qint64 ResidentKb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
} // namespace

// A client that sends many calls and reads none of their replies holds the
// host's memory for them only while it is there: once it has gone, that
// memory is given back.
void TestStandinBus::unreadRepliesAreGivenBackWithTheirClient() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer keeps freed memory in quarantine instead of giving it back");
#endif
    Standin standin;
    QVERIFY(standin.started());
    constexpr int calls = 30000;
    const qint64 before = ResidentKb(standin.pid());
    QProcess client;
    client.start(QStringLiteral(SCOPECLIENT_PATH),
                 {QStringLiteral("-"), QStringLiteral("flood"), QString::number(calls)});
    QVERIFY(client.waitForReadyRead(20000));
    const auto answered = [&] {
        return standin.dump()
            .value(QStringLiteral("calls"))
            .toObject()
            .value(QStringLiteral("WindowsCount"))
            .toInt();
    };
    QTRY_COMPARE_WITH_TIMEOUT(answered(), calls, 20000);
    const qint64 holding = ResidentKb(standin.pid());
    const QString figures =
        QStringLiteral("%1 kB, %2 kB with the replies").arg(before).arg(holding);
    QVERIFY2(holding - before > 4 * 1024, qPrintable(figures));
    client.kill();
    QVERIFY(client.waitForFinished());
    QTRY_VERIFY2(
        ResidentKb(standin.pid()) < before + (holding - before) / 2,
        qPrintable(figures + QStringLiteral(", %1 kB after").arg(ResidentKb(standin.pid()))));
    QVERIFY(standin.running());
}

// Peers that end with calls still on their way, each followed at once by a
// new one: the host lets go of an ended connection only after delivering what
// it carried, and keeps answering.
void TestStandinBus::peersEndingWithCallsOnTheirWay() {
    Standin standin;
    QVERIFY(standin.started());
    QDBusMessage ask =
        QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                       wire::applicationInterface, QStringLiteral("PeerAddress"));
    const QString address = QDBusConnection::sessionBus().call(ask).arguments().value(0).toString();
    QVERIFY(!address.isEmpty());
    constexpr int peers = 300;
    constexpr int callsEach = 2;
    for (int i = 0; i < peers; ++i) {
        const QString name = QStringLiteral("ending-%1").arg(i);
        QDBusConnection peer = QDBusConnection::connectToPeer(address, name);
        QVERIFY(peer.isConnected());
        for (int c = 0; c < callsEach; ++c)
            peer.send(QDBusMessage::createMethodCall(QString(), wire::hostPath,
                                                     wire::applicationInterface,
                                                     QStringLiteral("WindowsCount")));
        QDBusConnection::disconnectFromPeer(name);
    }
    QVERIFY2(standin.running(), "the host ended");
    QDBusConnection after = QDBusConnection::connectToPeer(address, QStringLiteral("after"));
    const QDBusMessage answer = after.call(QDBusMessage::createMethodCall(
        QString(), wire::hostPath, wire::applicationInterface, QStringLiteral("WindowsCount")));
    QDBusConnection::disconnectFromPeer(QStringLiteral("after"));
    QCOMPARE(answer.type(), QDBusMessage::ReplyMessage);
}

// A client that goes on sending calls and reads none of their replies is
// disconnected once they pass the host's limit, and what they held is given
// back while other clients are served as before.
void TestStandinBus::aClientReadingNoRepliesIsDisconnected() {
    Standin standin({QStringLiteral("--unread-limit"), QStringLiteral("1")});
    QVERIFY(standin.started());
    constexpr int calls = 60000; // about 8 MiB of replies when all are answered
    QProcess client;
    client.start(QStringLiteral(SCOPECLIENT_PATH),
                 {QStringLiteral("-"), QStringLiteral("flood"), QString::number(calls)});
    // Disconnected, it finds its socket hung up and ends by itself.
    QVERIFY(client.waitForFinished(30000));
    QCOMPARE(client.exitCode(), 0);
    QVERIFY(client.readAllStandardOutput().contains("ended"));
    QVERIFY(standin.running());
    QDBusMessage ask =
        QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                       wire::applicationInterface, QStringLiteral("PeerAddress"));
    const QString address = QDBusConnection::sessionBus().call(ask).arguments().value(0).toString();
    QDBusConnection other = QDBusConnection::connectToPeer(address, QStringLiteral("other"));
    const QDBusMessage answer = other.call(QDBusMessage::createMethodCall(
        QString(), wire::hostPath, wire::applicationInterface, QStringLiteral("WindowsCount")));
    QDBusConnection::disconnectFromPeer(QStringLiteral("other"));
    QCOMPARE(answer.type(), QDBusMessage::ReplyMessage);
}

QTEST_GUILESS_MAIN(TestStandinBus)
#include "tst_standin_bus.moc"
