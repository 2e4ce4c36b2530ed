// A real plandra-standin on the test's private session bus, reached through
// the host's client objects and through plain bus calls: starting and ending
// it, its options and its drawing scale.
#include "tst_standin_bus.h"

// Builds one shape through the host's client objects, then checks the host's state twice: read
// back over the same objects, and as the JSON that a separate --dump process prints.
void TestStandinBus::dropBornelleAndDump() {
    Standin standin({QStringLiteral("--window-handle"), QStringLiteral("-1234")});
    QVERIFY(standin.started());
    const std::optional<host::HostApplication> app = host::GetRunningHost(wire::hostService);
    QVERIFY(app);
    // The value is passed as an argument of its own that begins with a dash, so the option must
    // take "-1234" as its value and not as another option. It comes back signed, in 16 bits.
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

    // Dropped at 0,0; the cells set next give the shape its ends. The five SetFormula calls that
    // follow are counted in the dump below, so one more here changes the number expected there.
    const host::Shape shape = page.Drop(master, 0, 0);
    shape.Cells(QStringLiteral("BeginX")).SetFormula(QStringLiteral("0"));
    // The comparison of doubles is relative, so a host that rounded this tiny value to 0 would
    // fail. The dump must also keep the formula in the exponent form it was written in.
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
    // The whole object is compared, call counts and history included, so reading the dump must
    // leave no trace in either. A host call made between the two dumps could make them differ.
    QCOMPARE(dump, standin.dump());

    const QJsonObject entry = ShapeNamed(dump, shape.Name().value());
    QCOMPARE(entry.value(QStringLiteral("master")).toString(), QStringLiteral("Bornelle"));
    // isNull holds only for a null written in the JSON; a key left out would be undefined and fail
    // here.
    QVERIFY(entry.value(QStringLiteral("parent")).isNull());
    const QJsonObject cells = entry.value(QStringLiteral("cells")).toObject();
    // A cell that is not in the dump gives an empty object, whose formula is an empty string and
    // whose value is 0. The checks below expect something else in both cases, so an absent cell
    // fails them.
    const auto cell = [&](const char* name) { return cells.value(QLatin1String(name)).toObject(); };
    QCOMPARE(cell("BeginX").value(QStringLiteral("formula")).toString(), QStringLiteral("0"));
    QCOMPARE(cell("BeginY").value(QStringLiteral("formula")).toString(), QStringLiteral("1.5E-14"));
    QCOMPARE(cell("BeginY").value(QStringLiteral("value")).toDouble(), 1.5E-14);
    QCOMPARE(cell("EndX").value(QStringLiteral("value")).toDouble(), 1200.0);
    QCOMPARE(cell("EndY").value(QStringLiteral("value")).toDouble(), -1234.56789012345);
    QCOMPARE(cell("FlipY").value(QStringLiteral("value")).toDouble(), 1.0);
    // The text follows from the ends: from about 0,0 to 1200,-1234.57 the line runs down and to
    // the right, and atan(1200 / 1234.57) is about 44.19 degrees from south.
    QVERIFY(
        entry.value(QStringLiteral("text")).toString().startsWith(QStringLiteral("S 44\u00b0")));
    QCOMPARE(dump.value(QStringLiteral("mainWindowHandle")).toInt(), -1234);
    // Arrays compare in order: the drawing comes first, then the stencil opened after it.
    QCOMPARE(dump.value(QStringLiteral("documents")).toArray(),
             (QJsonArray{QStringLiteral("Drawing1"), QStringLiteral("Annotations.QSX")}));
    QCOMPARE(
        dump.value(QStringLiteral("calls")).toObject().value(QStringLiteral("SetFormula")).toInt(),
        5);
    // The client moved to the private connection before its first call.
    QCOMPARE(dump.value(QStringLiteral("history")).toArray().first().toString(),
             QStringLiteral("PeerAddress"));
}

// The bus name belongs to one host at a time: a second one must give up with exit code 1 and say
// why on its error output.
void TestStandinBus::secondInstanceEnds() {
    Standin standin;
    QVERIFY(standin.started());
    const Run second = runProgram(Standin::program(), {QStringLiteral("--headless")});
    QCOMPARE(second.exitCode, 1);
    QVERIFY2(
        second.err.contains("plandra-standin: another instance already owns plandra.application"),
        second.err.constData());
    // The first host is untouched by the attempt: still running, still answering, with its one
    // window.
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
    // A host left over from another test would answer the client and hide the failure looked for,
    // so the name must be free at the start.
    QVERIFY(!NameOwned());
    const Run run = runProgram(Standin::program(), arguments);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("no running instance owns plandra.application"), run.err.constData());
    QVERIFY(run.out.isEmpty());
    // Neither the client run nor the lookup of a running host may bring one up: the name is still
    // free, and the lookup gives an empty optional.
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
    // With the stencil window the active window is of type 2; with the open stencil there are also
    // two windows, but the drawing's, type 1, stays active.
    QTest::newRow("stencil window")
        << QStringList{QStringLiteral("--stencil-window")} << 2 << 2 << "-";
    QTest::newRow("open stencil") << QStringList{QStringLiteral("--open-stencil")} << 2 << 1 << "-";
    QTest::newRow("plain selected")
        << QStringList{QStringLiteral("--select"), QStringLiteral("plain")} << 1 << 1 << "";
    // Two windows here against one for the plain shape: the same count as with the stencil opened.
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
    // A handle of 0 is how the host says that no window is active; it becomes an empty optional,
    // so that Type is not asked of it.
    const std::optional<host::Window> active =
        window.handle() != 0 ? std::optional<host::Window>(window) : std::nullopt;
    QCOMPARE(active ? active->Type().value() : 0, activeType);
    // Selections are looked at only in a drawing window. The rows without a drawing and with the
    // stencil window active end here.
    if (activeType != 1)
        return;
    if (selectedMaster == QLatin1String("-")) {
        QCOMPARE(active->Selection().Count().value(), 0);
        try {
            // Items count from 1. Asking for the handle must bring the host's error out as a
            // HostError by the end of this statement; if it does not, QFAIL ends the test.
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
    // A shape without a master gives a master whose handle is 0, and its name is then not asked
    // for.
    QCOMPARE(master.handle() != 0 ? master.Name().value() : QString(), selectedMaster);
}

// The option is in feet to the paper inch, the expected scale in inches: 20 feet give 20 * 12 =
// 240, and 0.5 feet give 6.
void TestStandinBus::drawingScale_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<double>("drawingScale"); // drawing inches to the paper inch
    QTest::addColumn<double>("paperWidth");   // of the selected shape, in inches
    // Adds the selection to the scale's options, since the test measures the selected shape. The
    // list is taken by value, so appending to it changes no caller's list.
    const auto row = [](const char* name, QStringList scale, const char* kind, double drawing,
                        double width) {
        QTest::newRow(name) << (scale << QStringLiteral("--select") << QLatin1String(kind))
                            << drawing << width;
    };
    row("default, 1 in = 100 ft", {}, "plain", 1200, 3);
    row("1 in = 20 ft", {QStringLiteral("--drawing-scale"), QStringLiteral("20")}, "plain", 240, 3);
    // The joined form of the option, with an equals sign; the rows around it pass the number as a
    // separate argument.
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
    // PageScale stays 1, so DrawingScale alone carries the ratio of drawing to paper.
    QCOMPARE(value("PageScale"), 1.0);
    QCOMPARE(value("DrawingScale"), drawingScale);
    // 11 x 8.5 in of paper, in drawing units.
    QCOMPARE(value("PageWidth"), 11 * drawingScale);
    // At 20 feet to the inch the page is 11 * 240 = 2640 wide and 8.5 * 240 = 2040 high.
    QCOMPARE(value("PageHeight"), 8.5 * drawingScale);

    // The selected shape sits in the middle of the paper at its size on paper.
    const QJsonArray box =
        ShapeNamed(dump, QStringLiteral("Sheet.1")).value(QStringLiteral("box")).toArray();
    // Checked before the four are read by index. Their order is left, bottom, right, top.
    QCOMPARE(box.size(), 4);
    const double left = box[0].toDouble(), bottom = box[1].toDouble();
    const double right = box[2].toDouble(), top = box[3].toDouble();
    // At 240 the middle is 1320, 1020, and a shape 3 inches wide on paper spans 720 drawing units.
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
    // Infinity is greater than 0, so a check of the sign alone would let it through.
    QTest::newRow("infinite") << "inf";
    // The number itself is finite, and so is its scale, 1.2e308 inches; only the page width, 11
    // times that, goes past the largest double, about 1.8e308.
    QTest::newRow("page too large") << "1e307";
}

void TestStandinBus::drawingScaleRefused() {
    QFETCH(QString, feet);
    // Run as a plain program, because the refusal is expected to end it. The equals sign keeps
    // "-5" part of the option instead of an argument of its own.
    const Run run = runProgram(Standin::program(), {QStringLiteral("--headless"),
                                                    QStringLiteral("--drawing-scale=") + feet});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("plandra-standin: --drawing-scale takes the feet that one inch of "
                              "paper shows, a number greater than 0"),
             run.err.constData());
    // A refused option leaves no host on the bus.
    QVERIFY(!NameOwned());
}

void TestStandinBus::closeMainWindowEndsTheHost() {
    Standin standin;
    QVERIFY(standin.started());
    standin.closeMainWindow();
    // Closing the main window must end the process within five seconds, and the bus name must be
    // free afterwards.
    QVERIFY(standin.waitForEnd(5000));
    QVERIFY(!NameOwned());
}

// Without the test option the control methods must not exist for a caller, while ordinary calls
// and the dump still work.
void TestStandinBus::controlOnlyWithTheTestOption() {
    Standin standin({}, Standin::Control::Absent);
    QVERIFY(standin.started());
    for (const auto& [method, arguments] :
         {std::pair{QStringLiteral("StrikeAt"), QVariantList{"WindowsCount", 1, "freeze"}},
          std::pair{QStringLiteral("FailCall"), QVariantList{"WindowsCount", 1}},
          std::pair{QStringLiteral("CloseMainWindow"), QVariantList{}}}) {
        const QDBusMessage reply = Standin::control(method, arguments);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        // The prefix covers the bus's several errors of this kind, such as UnknownMethod and
        // UnknownInterface, so the test does not depend on which of them is answered.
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
    // Also guards the check before it: an empty description would lack the control interface too,
    // and would pass that one alone.
    QVERIFY(xml.contains(wire::recordInterface));
    QVERIFY(!standin.dump().isEmpty());
}

// A host killed at once cannot remove its socket folder: the next one does.
void TestStandinBus::killedHostsFolderIsRemoved() {
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    // Only the owner may use the folder, as the XDG rules ask of a runtime directory.
    QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner));
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    // Set before the first host starts, since a process takes its environment when it is started.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // Lists the folder anew at each call, so the counts below follow the hosts as they come and
    // go.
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
    // The killed host's folder is still there, which gives the next host something to clear.
    QCOMPARE(folders().size(), 1);
    {
        Standin next;
        QVERIFY(next.started());
        // One, not two: the old folder is gone by the time the next host has started, and the one
        // counted is its own.
        QCOMPARE(folders().size(), 1);
        next.closeMainWindow();
        QVERIFY(next.waitForEnd(10000));
    }
    qputenv("XDG_RUNTIME_DIR", before);
    // The list is read from the temporary folder's own path, so restoring the variable first does
    // not matter. A host that ends in order takes its folder with it.
    QVERIFY(folders().isEmpty());
}

// The test itself needs no display, only an event loop for the bus and the processes it starts.
QTEST_GUILESS_MAIN(TestStandinBus)
