// plandra-standin: the small drawing program that stands in for the host.
//
//   plandra-standin [--headless] [--no-drawing] [--open-stencil] [--stencil-window]
//                   [--select plain|bornelle|monument] [--stencil-dir DIR]
//                   [--window-handle N] [--drawing-scale FEET] [--paper SIZE]
//                   [--open FILE] [--test-control]
//   plandra-standin --dump
//   plandra-standin --export-svg FILE | --export-pdf FILE | --export-dxf FILE | --save FILE
//
// The first form runs the host. The others ask the running host over the
// session bus and end; they never start one. The host writes no file for
// them by name: it hands over the page, or writes the drawing into a file the
// asking process opened and passes.

#include "host/Wire.h"
#include "host/standin/model/DrawingFile.h"
#include "host/standin/model/FileTarget.h"
#include "host/standin/model/Model.h"
#include "host/standin/model/PageSetup.h"
#include "host/standin/service/Service.h"
#include "host/standin/view/DxfExport.h"
#include "host/standin/view/MainWindow.h"
#include "host/standin/view/PagePainter.h"
#include "platform/DataFiles.h"
#include "platform/Translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QSocketNotifier>
#include <QTemporaryFile>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString programName = QStringLiteral("plandra-standin");

void say(const QString& text) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(programName), qPrintable(text));
}

struct Options {
    bool headless = false;
    bool noDrawing = false;
    bool openStencil = false;
    bool stencilWindow = false;
    QString select;
    QString stencilDir = platform::locateData(QStringLiteral("stencils"));
    std::optional<qint16> windowHandle;
    double feetPerInch = 100;              // the drawing scale: 1 in = 100 ft
    std::optional<model::PageSetup> paper; // with the drawing scale; the model's paper when unset
    QString open;
    bool dump = false;
    QString exportSvg;
    // What the drawing-file client modes write: one of them at most.
    QString exportPdf;
    QString exportDxf;
    QString save;
    bool testControl = false;
    qint64 unreadLimit = standin::Service::defaultUnreadLimit;
};

// The client modes that fetch the whole drawing, and the options that name them.
const char* const drawingClientOptions[] = {"--export-pdf", "--export-dxf", "--save"};

bool hasArgument(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], name) == 0 || QByteArray(argv[i]).startsWith(QByteArray(name) + '='))
            return true;
    return false;
}

// Reads the command line; false (after saying why) when it cannot be used.
bool readOptions(const QCoreApplication& app, Options& options) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stands in for the host Plandra: a small "
                                                    "drawing program on the D-Bus session bus "
                                                    "under plandra.application."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption headless(QStringLiteral("headless"),
                                      QStringLiteral("Run without a visible window."));
    const QCommandLineOption noDrawing(QStringLiteral("no-drawing"),
                                       QStringLiteral("Start with no document open."));
    const QCommandLineOption openStencil(QStringLiteral("open-stencil"),
                                         QStringLiteral("Start with Annotations.QSX open."));
    const QCommandLineOption stencilWindow(
        QStringLiteral("stencil-window"),
        QStringLiteral("Start with the stencil's window active instead of the drawing's."));
    const QCommandLineOption select(
        QStringLiteral("select"),
        QStringLiteral("Start with a shape in the middle of the page and selected: plain (a "
                       "rectangle of 3 x 1.5 in on paper), bornelle or monument (instances of "
                       "the stencil's masters, as large on paper as the masters are)."),
        QStringLiteral("kind"));
    const QCommandLineOption stencilDir(QStringLiteral("stencil-dir"),
                                        QStringLiteral("The folder OpenEx opens stencils from."),
                                        QStringLiteral("dir"));
    const QCommandLineOption windowHandle(
        QStringLiteral("window-handle"),
        QStringLiteral("The main window handle to report, -32768 to 32767 but not 0."),
        QStringLiteral("n"));
    const QCommandLineOption drawingScale(
        QStringLiteral("drawing-scale"),
        QStringLiteral("The drawing scale of new drawings: the feet that one inch of paper "
                       "shows, greater than 0 (default 100: 1 in = 100 ft). The paper is 11 x "
                       "8.5 in."),
        QStringLiteral("feet"));
    const QCommandLineOption dump(QStringLiteral("dump"),
                                  QStringLiteral("Print the running host's page as JSON and end."));
    const QCommandLineOption exportSvg(
        QStringLiteral("export-svg"),
        QStringLiteral("Write the running host's page as SVG to file and end."),
        QStringLiteral("file"));
    const QCommandLineOption paper(
        QStringLiteral("paper"),
        QStringLiteral("The paper of the first drawing and of new ones: letter, legal, tabloid, "
                       "a4 or a3, landscape unless -portrait follows (a4-portrait). Default: "
                       "letter, landscape (11 x 8.5 in)."),
        QStringLiteral("size"));
    const QCommandLineOption open(
        QStringLiteral("open"),
        QStringLiteral("Start with the drawing saved in file instead of a new one."),
        QStringLiteral("file"));
    const QCommandLineOption exportPdf(
        QStringLiteral("export-pdf"),
        QStringLiteral(
            "Write the running host's page as PDF, at its drawing scale, to file and end."),
        QStringLiteral("file"));
    const QCommandLineOption exportDxf(
        QStringLiteral("export-dxf"),
        QStringLiteral("Write the running host's page as DXF, in feet, to file and end."),
        QStringLiteral("file"));
    const QCommandLineOption save(
        QStringLiteral("save"),
        QStringLiteral("Write a copy of the running host's drawing to file and end."),
        QStringLiteral("file"));
    const QCommandLineOption testControl(
        QStringLiteral("test-control"),
        QStringLiteral("Offer plandra.Control, which makes calls fail, freezes or ends the host "
                       "and closes its window: for tests and benchmarks only."));
    const QCommandLineOption unreadLimit(
        QStringLiteral("unread-limit"),
        QStringLiteral("Disconnect a client that leaves more than MiB of replies unread "
                       "(default %1).")
            .arg(standin::Service::defaultUnreadLimit / (1024 * 1024)),
        QStringLiteral("MiB"));
    parser.addOptions({headless, noDrawing, openStencil, stencilWindow, select, stencilDir,
                       windowHandle, drawingScale, paper, open, dump, exportSvg, exportPdf,
                       exportDxf, save, testControl, unreadLimit});
    parser.process(app);
    if (!parser.positionalArguments().isEmpty()) {
        say(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
        return false;
    }

    options.headless = parser.isSet(headless);
    options.noDrawing = parser.isSet(noDrawing);
    options.openStencil = parser.isSet(openStencil);
    options.stencilWindow = parser.isSet(stencilWindow);
    options.dump = parser.isSet(dump);
    options.testControl = parser.isSet(testControl);
    options.exportSvg = parser.value(exportSvg);
    if (parser.isSet(exportSvg) && options.exportSvg.isEmpty()) {
        say(QStringLiteral("--export-svg needs a file name"));
        return false;
    }
    int clientModes = (options.dump ? 1 : 0) + (parser.isSet(exportSvg) ? 1 : 0);
    for (const auto& [option, target] :
         {std::pair{&exportPdf, &options.exportPdf}, std::pair{&exportDxf, &options.exportDxf},
          std::pair{&save, &options.save}}) {
        if (!parser.isSet(*option))
            continue;
        ++clientModes;
        *target = parser.value(*option);
        if (target->isEmpty()) {
            say(QStringLiteral("--%1 needs a file name").arg(option->names().first()));
            return false;
        }
    }
    if (clientModes > 1) {
        say(QStringLiteral("give one of --dump, --export-svg, --export-pdf, --export-dxf and "
                           "--save at a time"));
        return false;
    }
    if (parser.isSet(open)) {
        options.open = parser.value(open);
        if (options.open.isEmpty() || options.noDrawing) {
            say(QStringLiteral("--open needs a file name and no --no-drawing"));
            return false;
        }
    }
    if (parser.isSet(paper)) {
        model::PageSetup setup;
        if (!model::parsePaper(parser.value(paper), setup)) {
            say(QStringLiteral("--paper takes letter, legal, tabloid, a4 or a3, with -portrait "
                               "or -landscape after it if need be, not \"%1\"")
                    .arg(parser.value(paper)));
            return false;
        }
        options.paper = setup;
    }
    if (parser.isSet(unreadLimit)) {
        bool ok = false;
        const int mib = parser.value(unreadLimit).toInt(&ok);
        if (!ok || mib < 1 || mib > 1024 * 1024) {
            say(QStringLiteral("--unread-limit takes a whole number of MiB from 1, not \"%1\"")
                    .arg(parser.value(unreadLimit)));
            return false;
        }
        options.unreadLimit = qint64(mib) * 1024 * 1024;
    }
    if (parser.isSet(stencilDir))
        options.stencilDir = parser.value(stencilDir);
    if (parser.isSet(select)) {
        options.select = parser.value(select);
        if (options.select != QLatin1String("plain") &&
            options.select != QLatin1String("bornelle") &&
            options.select != QLatin1String("monument")) {
            say(QStringLiteral("--select takes plain, bornelle or monument, not \"%1\"")
                    .arg(options.select));
            return false;
        }
        if (options.noDrawing) {
            say(QStringLiteral("--select needs a drawing; leave out --no-drawing"));
            return false;
        }
    }
    if (parser.isSet(windowHandle)) {
        bool ok = false;
        const int handle = parser.value(windowHandle).toInt(&ok);
        if (!ok || handle == 0 || handle < -32768 || handle > 32767) {
            say(QStringLiteral("--window-handle takes a number from -32768 to 32767 other than 0"));
            return false;
        }
        options.windowHandle = static_cast<qint16>(handle);
    }
    if (parser.isSet(drawingScale)) {
        bool ok = false;
        const double feet = parser.value(drawingScale).toDouble(&ok);
        // The page, 11 in of paper at that scale, must be a length the host can hold.
        if (!ok || !(feet > 0) || !std::isfinite(feet * 12 * 11)) {
            say(QStringLiteral("--drawing-scale takes the feet that one inch of paper shows, a "
                               "number greater than 0, not \"%1\"")
                    .arg(parser.value(drawingScale)));
            return false;
        }
        options.feetPerInch = feet;
    }
    if (options.paper)
        options.paper->feetPerInch = options.feetPerInch;
    return true;
}

// Asks the running host for a plandra.Record result; never starts a host.
bool askRunningHost(const QString& method, const QVariantList& arguments, int timeoutMs,
                    QDBusMessage& reply) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        say(QStringLiteral("cannot connect to the D-Bus session bus"));
        return false;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                                          wire::recordInterface, method);
    message.setArguments(arguments);
    message.setAutoStartService(false);
    reply = bus.call(message, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        const QString name = reply.errorName();
        if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
            name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
            say(QStringLiteral("no running instance owns %1").arg(wire::hostService));
        else
            say(QStringLiteral("the running host did not answer: %1").arg(reply.errorMessage()));
        return false;
    }
    return true;
}

bool askRunningHost(const QString& method, QString& result) {
    QDBusMessage reply;
    if (!askRunningHost(method, {}, 5000, reply))
        return false;
    result = reply.arguments().value(0).toString();
    return true;
}

// The running host writes its drawing file into file, open for writing here.
bool fetchDrawingFile(int fd) {
    // A full page takes the host some seconds to write.
    constexpr int timeoutMs = 120000;
    QDBusMessage reply;
    return askRunningHost(QStringLiteral("WriteDrawingFile"),
                          {QVariant::fromValue(QDBusUnixFileDescriptor(fd))}, timeoutMs, reply);
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    if (const QString failure = model::writeFileAt(path, bytes); !failure.isEmpty()) {
        say(QStringLiteral("cannot write %1: %2").arg(path, failure));
        return false;
    }
    return true;
}

// Saves or exports the running host's drawing: the host writes its drawing
// file, into the file saved or into one of its own read here and drawn from here.
int runDrawingClient(const Options& options) {
    if (!options.save.isEmpty()) {
        // The host writes into the file, or the pipe or device, opened here.
        model::FileTarget target(options.save);
        if (!target.open()) {
            say(QStringLiteral("cannot write %1: %2").arg(options.save, target.error()));
            return 1;
        }
        if (!fetchDrawingFile(target.handle()))
            return 1;
        if (!target.commit()) {
            say(QStringLiteral("cannot write %1: %2").arg(options.save, target.error()));
            return 1;
        }
        return 0;
    }
    QTemporaryFile fetched;
    if (!fetched.open()) {
        say(QStringLiteral("cannot make a file for the drawing: %1").arg(fetched.errorString()));
        return 1;
    }
    if (!fetchDrawingFile(fetched.handle()))
        return 1;
    model::Application copy{QString()};
    try {
        model::DrawingFile::readFile(copy, fetched.fileName());
    } catch (const model::Error& error) {
        say(QStringLiteral("the running host's drawing cannot be read: ") + error.text());
        return 1;
    }
    model::Page& page = *copy.shownPage();
    if (!options.exportPdf.isEmpty())
        return writeBytes(options.exportPdf, standin::PagePainter(copy).pdf(page)) ? 0 : 1;
    return writeBytes(options.exportDxf, standin::pageDxf(copy, page)) ? 0 : 1;
}

int runClient(const Options& options) {
    if (!options.exportPdf.isEmpty() || !options.exportDxf.isEmpty() || !options.save.isEmpty())
        return runDrawingClient(options);
    QString result;
    if (options.dump) {
        if (!askRunningHost(QStringLiteral("Dump"), result))
            return 1;
        std::fprintf(stdout, "%s\n", result.toUtf8().constData());
        return 0;
    }
    if (!askRunningHost(QStringLiteral("ExportSvg"), result))
        return 1;
    return writeBytes(options.exportSvg, result.toUtf8()) ? 0 : 1;
}

// The host's state at start, as the options ask for it.
void setUp(model::Application& app, const Options& options) {
    app.setDrawingScale(1, options.feetPerInch * 12);
    if (!options.open.isEmpty()) {
        try {
            model::DrawingFile::readFile(app, options.open);
        } catch (const model::Error& error) {
            model::refuse(error.name(),
                          QStringLiteral("cannot open %1: %2").arg(options.open, error.text()));
        }
    } else if (!options.noDrawing) {
        model::Document& drawing = app.newDrawing();
        if (options.paper)
            model::applySetup(app, *drawing.pages().front(), *options.paper);
    }
    model::Document* stencil = nullptr;
    if (options.openStencil || options.stencilWindow ||
        options.select == QLatin1String("bornelle") || options.select == QLatin1String("monument"))
        stencil = &app.OpenEx(QStringLiteral("Annotations.QSX"), 4);
    if (!options.select.isEmpty()) {
        model::Window& window = *app.shownDrawingWindow();
        model::Page& page = *window.page();
        const double x = app.valueOf(page.sheet(), wire::cell::pageWidth) / 2;
        const double y = app.valueOf(page.sheet(), wire::cell::pageHeight) / 2;
        // Drawing units per paper inch: the shape shows in the middle of the
        // paper, as large on paper as its master is in its stencil.
        const double inch = 1 / app.paperPerDrawing(page);
        model::Shape* shape = nullptr;
        if (options.select == QLatin1String("plain")) {
            shape = &app.DrawRectangle(page, x - 1.5 * inch, y - 0.75 * inch, x + 1.5 * inch,
                                       y + 0.75 * inch);
        } else {
            shape = &app.Drop(page,
                              app.MastersItem(*stencil, options.select == QLatin1String("bornelle")
                                                            ? QStringLiteral("Bornelle")
                                                            : QStringLiteral("Monument")),
                              x, y);
            // A line is stretched about its middle; a box keeps its pin.
            for (const QString& cell : {wire::cell::width, wire::cell::height})
                if (shape->kind() == model::ShapeKind::Box || cell == QLatin1String("Width"))
                    app.SetValue(*shape, cell, app.GetValue(*shape, cell) * inch);
        }
        app.Select(window, *shape, 0);
    }
    if (options.stencilWindow)
        for (const auto& window : app.windows())
            if (window->document() == stencil)
                app.activate(*window);
}

// SIGTERM, SIGINT and SIGHUP end the host through its event loop, so that it
// lets go of its name and removes its socket folder.
int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

void quitOnSignals(QCoreApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] { app.quit(); });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    // A client may hand the host a pipe and close it: writing into it is then
    // a failed write to report, not the end of the host and its drawing.
    std::signal(SIGPIPE, SIG_IGN);
    // A write past the file size limit fails, and is reported as such, rather
    // than ending the program and taking the unsaved drawing with it.
    std::signal(SIGXFSZ, SIG_IGN);
    // These need no display: the help ends in ReadOptions, the others after one call.
    bool drawingClient = false;
    for (const char* option : drawingClientOptions)
        drawingClient = drawingClient || hasArgument(argc, argv, option);
    if (drawingClient) {
        // Drawing a PDF needs fonts, not a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        app.setApplicationName(programName);
        Options options;
        if (!readOptions(app, options))
            return 1;
        return runClient(options);
    }
    if (hasArgument(argc, argv, "--dump") || hasArgument(argc, argv, "--export-svg") ||
        hasArgument(argc, argv, "--help") || hasArgument(argc, argv, "-h") ||
        hasArgument(argc, argv, "--help-all") || hasArgument(argc, argv, "--version") ||
        hasArgument(argc, argv, "-v")) {
        QCoreApplication app(argc, argv);
        app.setApplicationName(programName);
        app.setApplicationVersion(QStringLiteral(LOTWRIGHT_VERSION));
        Options options;
        if (!readOptions(app, options))
            return 1;
        return runClient(options);
    }

    // Headless runs anywhere, with or without a display.
    if (hasArgument(argc, argv, "--headless") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName(programName);
    app.setApplicationVersion(QStringLiteral(LOTWRIGHT_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lotwright.PlandraStandin"));
    // The icon built in is the one installed for the desktop.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/org.lotwright.PlandraStandin.svg")));
    app.setQuitOnLastWindowClosed(false);
    // The window speaks the session's language; the host's record stays as it is.
    platform::installTranslations(QLocale(), QStringLiteral("plandra-standin"));
    Options options;
    if (!readOptions(app, options))
        return 1;

    const qint16 handle = options.windowHandle.value_or([] {
        const auto fromPid = static_cast<qint16>(::getpid() & 0xffff);
        return fromPid != 0 ? fromPid : qint16(1);
    }());

    model::Application model(options.stencilDir);
    model.setMainWindowHandle(handle);
    try {
        setUp(model, options);
    } catch (const model::Error& error) {
        say(error.text());
        return 1;
    }

    standin::MainWindow window(model, handle);
    if (!options.open.isEmpty())
        window.adoptFile(*model.shownPage()->document(), options.open);
    if (options.paper)
        window.setNewDrawingSetup(*options.paper);
    QObject::connect(&window, &standin::MainWindow::closed, &app, &QCoreApplication::quit);
    standin::Service service(model, window);
    if (options.testControl)
        service.offerControl();
    service.setUnreadLimit(options.unreadLimit);
    QString why;
    switch (service.start(&why)) {
    case standin::Service::Claim::Owned:
        break;
    case standin::Service::Claim::Taken:
    case standin::Service::Claim::Failed:
        say(why);
        return 1;
    }

    quitOnSignals(app);
    if (!options.headless)
        window.show();
    const int status = app.exec();
    // A new host may start at once, while this one still lets go of a large drawing.
    service.stop();
    return status;
}
