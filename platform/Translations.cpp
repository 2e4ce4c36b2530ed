#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

bool installTranslations(const QLocale& locale, const QString& catalogue) {
    QCoreApplication* app = QCoreApplication::instance();
    Q_ASSERT(app);
    auto* qt = new QTranslator(app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    // lrelease's output is built in under this prefix.
    auto* own = new QTranslator(app);
    if (own->load(locale, catalogue, QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(own);
        return true;
    }
    delete own;
    return false;
}

} // namespace platform
