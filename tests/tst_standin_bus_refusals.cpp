// A real plandra-standin on the test's private session bus: calls it refuses,
// faults asked of it, a host that is gone, and probes that once hung it.
#include "tst_standin_bus.h"

// Each row is one call the host has to refuse and the error name it must answer with. No host runs
// while the rows are built, so no handle is known yet; refusalsOverTheBus() puts the numbers in.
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
    // Section and row are wrapped as short because the type inside the QVariant decides the D-Bus
    // type sent: a plain 10 would go out as a 32-bit integer, not a 16-bit one.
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
    // The page handle is a real one, unlike 123456 above, so this row shows that the host checks
    // what kind of object a handle belongs to.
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
    // An argument is replaced only when it is the whole placeholder, and the QVariant then holds
    // an int, so the handle is sent as a number.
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

// Marks one coming call to be refused, makes five and expects the nth alone to fail. The host's
// own record must then show that the refused call was counted and kept in the history like the
// other four.
void TestStandinBus::failCall() {
    QFETCH(QString, operation);
    QFETCH(int, nth);
    Standin standin({QStringLiteral("--select"), QStringLiteral("plain")});
    QVERIFY(standin.started());
    const std::optional<host::HostApplication> app = host::GetRunningHost(wire::hostService);
    QVERIFY(app);
    const host::Shape shape = app->ActiveWindow().Selection().Item(1);
    // Asked for before the count is taken and the fault is marked. The history check at the end
    // cuts after the last SelectionItem, so finding the shape must precede the five calls.
    shape.handle();
    const host::Cell width = shape.Cells(QStringLiteral("Width"));
    const std::function<void()> calls[] = {
        [&] { width.GetValue().value(); },
        [&] { width.SetFormula(QStringLiteral("2")); },
        [&] { shape.InsertSectionRow(10, 2, 139); },
    };
    // Anything but the first two names falls to index 2, InsertSectionRow. A row for another
    // operation needs its own entry in calls and here, or the test would mark one operation and
    // call another.
    const int which = operation == QLatin1String("GetValue")     ? 0
                      : operation == QLatin1String("SetFormula") ? 1
                                                                 : 2;
    const int before =
        standin.dump().value(QStringLiteral("calls")).toObject().value(operation).toInt();

    standin.failCall(operation, nth);
    // With nth = 3, rounds 1 and 2 pass, round 3 throws and is compared with nth in the handler,
    // and rounds 4 and 5 pass again: a mark is used up by one refusal.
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
    // Keeps what follows the last SelectionItem; were there none, lastIndexOf() would give -1 and
    // the whole history would stay.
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

// A refused mark must leave nothing behind. Two rows name WindowsCount, the operation called three
// times afterwards, so a mark taken in spite of the error could show in those calls.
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

// A killed host leaves the bus, which can then tell callers so; a stopped one keeps its connection
// and its name and merely stays silent, so only a timeout ends the wait.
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
        // The thousand rounds are only an upper bound. GetValue().value() needs an answer, so the
        // first round is where the loss should show; the write before it may pass unnoticed.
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

// Each row carries a function that probesAreAnswered() runs against a host of its own. A failed
// QCOMPARE inside returns from that function only, so the checks that follow the probe still run.
void TestStandinBus::probesAreAnswered_data() {
    QTest::addColumn<Probe>("probe");
    // Shape 40 keeps its pin at 1.5, the middle of 1 and 2, and each shape before it doubles that:
    // shape 39 has 3, shape 1 has 1.5 * 2^39. Following every name anew would read shape 40 2^39
    // times.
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
    // Were all three accepted, PinX would reach Height through Angle and Width in 580 * 580 * 580
    // reads, about 195 million. Each is refused, and Width still being 1 shows that a refused
    // formula leaves its cell alone.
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
    // The same doubling inside one shape, this time read from a stencil file instead of set by
    // calls. C0 is 1, so C40 is 2^40.
    QTest::newRow("a stencil whose cells each name the one before twice") << Probe([](Prober& p) {
        const int stencil = p.handle(QStringLiteral("OpenEx"), {QStringLiteral("Doubling.QSX"), 4});
        QVERIFY(stencil != 0);
        const int master =
            p.handle(QStringLiteral("MastersItem"), {stencil, QStringLiteral("Doubling")});
        const int shape = p.handle(QStringLiteral("Drop"), {p.page(), master, 1.0, 1.0});
        QCOMPARE(p.value(shape, QStringLiteral("User.C40")), std::ldexp(1.0, 40));
    });
    // A line's pin is the middle of its ends, so an end that names the pin would depend on itself.
    // After both refusals the pin can still be moved and reads back what was set.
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
            // One name and 2030 ones make 2031 terms. It is the length that is refused, since the
            // same formula with 98 ones is accepted below.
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
        // Shape 41 has its pin at 1.5 and each of the 40 shapes before it adds 98: 1.5 + 3920 =
        // 3921.5.
        QCOMPARE(p.value(p.shape(page, 1), QStringLiteral("PinX")), 1.5 + 40 * 98);
    });
    // Near 1e308 neighbouring doubles lie far more than 1 apart, so both ends of a line one unit
    // long would round to its pin and the length would be lost. A start at -0.5 and a width of 1
    // after the move to 0 show that the refused value left no trace.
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
    // The link leads to a real stencil, a copy of the shipped one, so it is the place that is
    // refused and not the content. The error is that of a file that is not there.
    QTest::newRow("a stencil linked from outside the folder") << Probe([](Prober& p) {
        QCOMPARE(p.refusal(p.call(QStringLiteral("OpenEx"), {QStringLiteral("Outside.QSX"), 4})),
                 QStringLiteral("plandra.Error.NoSuchDocument"));
    });
    // Opening a pipe that nobody writes to would wait without end. The name differs from Pipe.QSX
    // in case, so a lookup that ignores case would come upon the link.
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
    // Gives C1 as C0+C0, C2 as C1+C1 and so on up to C40. The first arg() fills %1, the second
    // both places of %2.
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
    // Looked at again because the record was asked for through the prober as well.
    QCOMPARE(prober.unanswered, QStringList());
}
