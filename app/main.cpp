#include "app/MainWindow.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lotwright"));

    QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("lotwright"), QStringLiteral("_"),
                        QApplication::applicationDirPath() + QStringLiteral("/translations")))
        QApplication::installTranslator(&translator);

    // Ending stops the program at once: no further handler runs, and the host
    // keeps what was drawn.
    MainWindow window(platform::CreateDesktopPlatform(), [](int status) {
        std::fflush(nullptr);
        std::_Exit(status);
    });
    if (!window.startUp())
        return 1;
    window.show();
    return QApplication::exec();
}
