// The command line's drawing files: --save, --export-pdf and --export-dxf
// against a real plandra-standin on the test's private bus, and --open in a
// freshly started one.

#include "host/Wire.h"
#include "host/standin/model/DrawingFile.h"
#include "host/standin/model/Model.h"
#include "support/Run.h"
#include "support/Standin.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The drawing in the host's record: its shapes and its page.
QJsonObject Drawing(const QJsonObject& dump) {
    return {{QStringLiteral("shapes"), dump.value(QStringLiteral("shapes"))},
            {QStringLiteral("page"), dump.value(QStringLiteral("page"))}};
}

bool NameOwned() {
    return QDBusConnection::sessionBus()
        .interface()
        ->isServiceRegistered(wire::hostService)
        .value();
}

// The host's drawing file written into fd, as the command line's --save asks for it.
QDBusMessage WriteDrawingFileCall(int fd) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(wire::hostService, wire::hostPath, wire::recordInterface,
                                       QStringLiteral("WriteDrawingFile"));
    message.setArguments({QVariant::fromValue(QDBusUnixFileDescriptor(fd))});
    message.setAutoStartService(false);
    return message;
}

} // namespace

class TestStandinFileBus : public QObject {
    Q_OBJECT

private slots:
    void savedDrawingOpensTheSame();
    void exportsFromTheCommandLine();
    void largeDrawingIsSaved();
    void aPipeNobodyReadsHoldsUpNothing();
    void openRefusesWhatIsNoFile_data();
    void openRefusesWhatIsNoFile();
    void withoutAHostNothingIsWritten_data();
    void withoutAHostNothingIsWritten();
    void targetsOtherThanFiles_data();
    void targetsOtherThanFiles();
    void saveBeyondTheFileSizeLimitFails();
};

void TestStandinFileBus::savedDrawingOpensTheSame() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("start.plandra"));
    QJsonObject before;
    {
        Standin host({QStringLiteral("--select"), QStringLiteral("bornelle"),
                      QStringLiteral("--paper"), QStringLiteral("a4-portrait"),
                      QStringLiteral("--drawing-scale"), QStringLiteral("40")});
        QVERIFY(host.started());
        const Run save = runProgram(Standin::program(), {QStringLiteral("--save"), path});
        QCOMPARE(save.exitCode, 0);
        before = host.dump();
        host.closeMainWindow();
        QVERIFY(host.waitForEnd(10000));
    }
    Standin fresh({QStringLiteral("--open"), path});
    QVERIFY(fresh.started());
    const QJsonObject after = fresh.dump();
    QCOMPARE(Drawing(after), Drawing(before));
    const QJsonObject cells =
        after.value(QStringLiteral("page")).toObject().value(QStringLiteral("cells")).toObject();
    // A4 portrait at 1 in = 40 ft: 210 mm of paper across.
    QVERIFY(qAbs(cells.value(QStringLiteral("PageWidth")).toObject().value("value").toDouble() -
                 210 / 25.4 * 480) < 1e-6);

    // A broken file does not start a host.
    const QString broken = folder.filePath(QStringLiteral("broken.plandra"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"format\": \"plandra-drawing\", \"version\": 99}");
    file.close();
    fresh.closeMainWindow();
    QVERIFY(fresh.waitForEnd(10000));
    const Run refused = runProgram(
        Standin::program(), {QStringLiteral("--headless"), QStringLiteral("--open"), broken});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains("later version"), refused.err.constData());
}

void TestStandinFileBus::exportsFromTheCommandLine() {
    Standin host({QStringLiteral("--select"), QStringLiteral("bornelle")});
    QVERIFY(host.started());
    const QJsonObject line = host.dump().value(QStringLiteral("shapes")).toArray()[0].toObject();
    const QString label = line.value(QStringLiteral("text")).toString();
    QVERIFY(!label.isEmpty());
    QTemporaryDir folder;

    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    QCOMPARE(runProgram(Standin::program(), {QStringLiteral("--export-pdf"), pdf}).exitCode, 0);
    const Run text = runProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(QString::fromUtf8(text.out).contains(label), text.out.constData());

    const QString dxf = folder.filePath(QStringLiteral("page.dxf"));
    QCOMPARE(runProgram(Standin::program(), {QStringLiteral("--export-dxf"), dxf}).exitCode, 0);
    const Run read =
        runProgram(QStringLiteral("/usr/bin/python3"), {QFINDTESTDATA("dxf_read.py"), dxf});
    QVERIFY2(read.exitCode == 0, read.err.constData());
    const QJsonObject entities = QJsonDocument::fromJson(read.out).object();
    QCOMPARE(entities.value(QStringLiteral("errors")).toInt(), 0);
    const QJsonObject cells = line.value(QStringLiteral("cells")).toObject();
    const auto value = [&](const char* cell) {
        return cells.value(QLatin1String(cell))
            .toObject()
            .value(QStringLiteral("value"))
            .toDouble();
    };
    bool found = false;
    for (const QJsonValue& entity : entities.value(QStringLiteral("entities")).toArray()) {
        const QJsonObject e = entity.toObject();
        if (e.value(QStringLiteral("type")).toString() != QLatin1String("LINE"))
            continue;
        const QJsonArray points = e.value(QStringLiteral("points")).toArray();
        found = qAbs(points[0].toArray()[0].toDouble() - value("BeginX") / 12) < 0.001 &&
                qAbs(points[0].toArray()[1].toDouble() - value("BeginY") / 12) < 0.001 &&
                qAbs(points[1].toArray()[0].toDouble() - value("EndX") / 12) < 0.001 &&
                qAbs(points[1].toArray()[1].toDouble() - value("EndY") / 12) < 0.001;
    }
    QVERIFY(found);
}

// A drawing whose file is larger than one message carried is saved whole, and
// the host keeps its name.
void TestStandinFileBus::largeDrawingIsSaved() {
    constexpr int segments = 33000;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.plandra"));
    QByteArray written;
    {
        model::Application app{QStringLiteral(PLANDRA_STENCIL_DIR)};
        model::Document& drawing = app.newDrawing();
        model::Master& bornelle = app.MastersItem(app.OpenEx(QStringLiteral("Annotations.QSX"), 4),
                                                  QStringLiteral("Bornelle"));
        model::Page& page = *drawing.pages().front();
        for (int i = 0; i < segments; ++i)
            app.SetValue(app.Drop(page, bornelle, 0, 0), QStringLiteral("EndX"), i * 1.25);
        written = model::DrawingFile::write(app, drawing);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(written), written.size());
    }
    // Reading a drawing of this size takes the host some seconds.
    Standin host({QStringLiteral("--open"), path}, Standin::Control::Offered, 60000);
    QVERIFY(host.started());
    const QString copy = folder.filePath(QStringLiteral("copy.plandra"));
    const Run save = runProgram(Standin::program(), {QStringLiteral("--save"), copy});
    QVERIFY2(save.exitCode == 0, save.err.constData());
    QVERIFY(NameOwned());
    QFile saved(copy);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll() == written);

    // Ending, the host lets go of its name first: a new one started at once
    // runs while the old one still takes its time over the large drawing.
    host.closeMainWindow();
    Standin next;
    QVERIFY(next.started());
}

// A pipe closed unread is a failed write, and the host and its drawing go on;
// clients that hand the host pipes and read none of them, more than it has
// threads, hold up none of the other records.
void TestStandinFileBus::aPipeNobodyReadsHoldsUpNothing() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lot.plandra"));
    constexpr int pipeBytes = 4096;
    {
        model::Application app{QStringLiteral(PLANDRA_STENCIL_DIR)};
        model::Document& drawing = app.newDrawing();
        model::Master& bornelle = app.MastersItem(app.OpenEx(QStringLiteral("Annotations.QSX"), 4),
                                                  QStringLiteral("Bornelle"));
        for (int i = 0; i < 200; ++i)
            app.Drop(*drawing.pages().front(), bornelle, i, 0);
        const QByteArray written = model::DrawingFile::write(app, drawing);
        QVERIFY(written.size() > 4 * pipeBytes);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(written), written.size());
    }
    Standin host({QStringLiteral("--open"), path});
    QVERIFY(host.started());

    std::array<int, 2> closed{};
    QCOMPARE(::pipe2(closed.data(), O_CLOEXEC), 0);
    ::close(closed[0]);
    const QDBusMessage refused =
        QDBusConnection::sessionBus().call(WriteDrawingFileCall(closed[1]), QDBus::Block, 5000);
    ::close(closed[1]);
    QCOMPARE(refused.type(), QDBusMessage::ErrorMessage);
    QVERIFY2(refused.errorMessage().contains(QStringLiteral("could not be written")),
             qPrintable(refused.errorMessage()));

    QVector<std::array<int, 2>> pipes;
    QVector<QDBusPendingCall> pending;
    for (int i = 0; i <= QThread::idealThreadCount(); ++i) {
        std::array<int, 2> ends{};
        QCOMPARE(::pipe2(ends.data(), O_CLOEXEC), 0);
        ::fcntl(ends[1], F_SETPIPE_SZ, pipeBytes);
        pipes << ends;
        pending << QDBusConnection::sessionBus().asyncCall(WriteDrawingFileCall(ends[1]), 60000);
        ::close(ends[1]);
    }
    QVERIFY(!host.dump().isEmpty());

    for (const std::array<int, 2>& ends : pipes)
        ::close(ends[0]);
    for (QDBusPendingCall& call : pending) {
        call.waitForFinished();
        QVERIFY(call.isError());
    }
    QVERIFY(host.running());
    QVERIFY(NameOwned());
    QCOMPARE(Drawing(host.dump()).value(QStringLiteral("shapes")).toArray().size(), 200);
}

void TestStandinFileBus::openRefusesWhatIsNoFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("folder") << "folder";
}

// --open of a pipe or a folder ends at once, saying why, and starts no host.
void TestStandinFileBus::openRefusesWhatIsNoFile() {
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("drawing.plandra"));
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkdir(path));
    const Run run = runProgram(
        Standin::program(), {QStringLiteral("--headless"), QStringLiteral("--open"), path}, 20000);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("not a regular file"), run.err.constData());
    QVERIFY(!NameOwned());
}

void TestStandinFileBus::withoutAHostNothingIsWritten_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("save") << "--save";
    QTest::newRow("PDF") << "--export-pdf";
    QTest::newRow("DXF") << "--export-dxf";
}

void TestStandinFileBus::withoutAHostNothingIsWritten() {
    QFETCH(QString, option);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out"));
    const Run run = runProgram(Standin::program(), {option, path});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("no running instance"), run.err.constData());
    QVERIFY(!QFile::exists(path));
}

void TestStandinFileBus::targetsOtherThanFiles_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("begins"); // what a pipe's reader reads first
    const QList<std::pair<QString, QByteArray>> options = {
        {QStringLiteral("--save"), QByteArray("{")},
        {QStringLiteral("--export-svg"), QByteArray("<?xml")},
        {QStringLiteral("--export-pdf"), QByteArray("%PDF")},
        {QStringLiteral("--export-dxf"), QByteArray("  0\nSECTION")}};
    for (const auto& [option, begins] : options)
        for (const QString& kind :
             {QStringLiteral("pipe"), QStringLiteral("socket"), QStringLiteral("null device")})
            QTest::addRow("%s, %s", qPrintable(option), qPrintable(kind))
                << option << kind << begins;
}

// A pipe and a device are written into as they are, a socket is refused by
// name; each stays what it was.
void TestStandinFileBus::targetsOtherThanFiles() {
    QFETCH(QString, option);
    QFETCH(QString, kind);
    QFETCH(QByteArray, begins);
    Standin host({QStringLiteral("--select"), QStringLiteral("bornelle")});
    QVERIFY(host.started());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("target"));
    const QByteArray name = QFile::encodeName(path);
    mode_t type = S_IFIFO;
    int listening = -1;
    QProcess reader;
    if (kind == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        reader.start(QStringLiteral("cat"), {path});
        QVERIFY(reader.waitForStarted());
    } else if (kind == QLatin1String("socket")) {
        type = S_IFSOCK;
        listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
        QCOMPARE(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        QCOMPARE(::listen(listening, 1), 0);
    } else {
        type = S_IFCHR;
        // A device of its own, as /dev/null is: never the system's.
        if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("Device nodes cannot be made here.");
    }

    const Run run = runProgram(Standin::program(), {option, path});
    if (listening >= 0)
        ::close(listening);
    QVERIFY(run.finished);
    struct stat info {};
    QCOMPARE(::lstat(name.constData(), &info), 0);
    QCOMPARE(info.st_mode & S_IFMT, type);
    if (kind == QLatin1String("socket")) {
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("it is a socket"), run.err.constData());
        return;
    }
    QVERIFY2(run.exitCode == 0, run.err.constData());
    if (kind == QLatin1String("pipe")) {
        QVERIFY(reader.waitForFinished());
        const QByteArray read = reader.readAllStandardOutput();
        QVERIFY2(read.startsWith(begins), read.left(40).constData());
    }
}

// A host that may write files of a few hundred bytes only: its save fails,
// saying why, and it keeps running with its drawing.
void TestStandinFileBus::saveBeyondTheFileSizeLimitFails() {
    rlimit before{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 300;
    // Lowered for the host as it starts, and given back at once.
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    Standin host({QStringLiteral("--select"), QStringLiteral("bornelle")});
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &before), 0);
    QVERIFY(host.started());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("drawing.plandra"));
    const Run save = runProgram(Standin::program(), {QStringLiteral("--save"), path});
    QCOMPARE(save.exitCode, 1);
    QVERIFY2(save.err.contains(std::strerror(EFBIG)), save.err.constData());
    QVERIFY(!QFile::exists(path));
    QVERIFY(host.running());
    QCOMPARE(Drawing(host.dump()).value(QStringLiteral("shapes")).toArray().size(), 1);
}

QTEST_GUILESS_MAIN(TestStandinFileBus)
#include "tst_standin_file_bus.moc"
