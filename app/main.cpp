#include "app/BatchCommand.h"
#include "app/ExportCommand.h"
#include "app/MainWindow.h"
#include "app/Messages.h"
#include "app/ReportCommand.h"
#include "platform/Platform.h"
#include "platform/Translations.h"
#include "table/CallCommands.h"
#include "table/TraverseEditor.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

const QString programName = QStringLiteral("lotwright");
// The name of the installed .desktop file and of the icon, without suffix.
const QString desktopName = QStringLiteral("org.lotwright.Lotwright");

// True when the command line asks only for something to print, which needs
// neither a display nor the host.
bool onlyPrints(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        for (const char* name : {"-h", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], name) == 0)
                return true;
    return false;
}

void setNames() {
    QCoreApplication::setApplicationName(programName);
    QCoreApplication::setApplicationVersion(QStringLiteral(LOTWRIGHT_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("Lotwright"));
}

// Reads the command line: --help and --version print and end the program, as
// does anything it does not know (with a message). Gives the file to open
// once the window is up, a call list or a scan, or none.
QString readCommandLine(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(texts::caption(texts::Caption::Description));
    parser.addHelpOption();
    parser.addVersionOption();
    app::addReportOptions(parser);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 texts::report(texts::ReportText::ArgumentFile),
                                 QStringLiteral("[FILE]"));
    app::addExportOptions(parser);
    app::addBatchOptions(parser);
    parser.process(app);
    // GIS files are written without a window and without the host.
    if (const int status = app::runExport(parser); status >= 0)
        std::exit(status);
    if (const int status = app::runBatch(parser); status >= 0)
        std::exit(status);
    // A report is printed without a window and without the host.
    if (const int status = app::printReport(parser); status >= 0)
        std::exit(status);
    const QStringList files = parser.positionalArguments();
    if (files.size() == 1 && QFileInfo(files.front()).isFile())
        return files.front();
    if (!files.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(programName),
                     qPrintable(parser.positionalArguments().join(QLatin1Char(' '))));
        std::fputs(qPrintable(parser.helpText()), stderr);
        std::exit(1);
    }
    return {};
}

} // namespace

int main(int argc, char* argv[]) {
    if (onlyPrints(argc, argv) || app::asksForReport(argc, argv) ||
        app::asksForExport(argc, argv)) {
        QCoreApplication app(argc, argv);
        setNames();
        platform::installTranslations(QLocale(), QStringLiteral("lotwright"));
        readCommandLine(app);
        return 0;
    }

    QApplication app(argc, argv);
    setNames();
    QGuiApplication::setDesktopFileName(desktopName);
    platform::installTranslations(QLocale(), QStringLiteral("lotwright"));
    const QString file = readCommandLine(app);

    // The icon built into the program is the one installed for the desktop:
    // looking it up in the icon theme would only read the theme's folders.
    // Rendering it at the sizes the window manager is given is nothing the
    // first paint needs: it is set once the window is up, or before the first
    // box that start-up shows.
    bool iconSet = false;
    const auto setIcon = [&iconSet] {
        if (std::exchange(iconSet, true))
            return;
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(desktopName)));
    };
    // A script that starts the program sees on standard error why it ends
    // before its window is shown; the user sees the same text in a box.
    app::setMessageEcho([&setIcon](const QString& text, const QString& title) {
        setIcon();
        std::fprintf(stderr, "%s: %s %s\n", qPrintable(programName), qPrintable(title),
                     qPrintable(text));
    });
    // Ending stops the program at once: no further handler runs, and the host
    // keeps what was drawn.
    app::MainWindow window(platform::createDesktopPlatform(), [](int status) {
        std::fflush(nullptr);
        std::_Exit(status);
    });
    if (!window.startUp())
        return 1;
    app::setMessageEcho({});
    window.show();
    QTimer::singleShot(0, &window, setIcon);
    if (!file.isEmpty())
        QTimer::singleShot(0, &window, [&window, file] { window.editor().calls().openFile(file); });
    return QApplication::exec();
}
