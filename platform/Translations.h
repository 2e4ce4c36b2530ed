#pragma once

#include <QLocale>
#include <QString>

namespace platform {

// Installs a program's own translation for the languages of locale, built into
// the program as the catalogue of that name (lrelease's output under :/i18n),
// and Qt's translation of its standard texts (the buttons of message boxes and
// file dialogs, the command line's help) from Qt's translations folder. True
// when the program's own translation was found; English needs none.
bool installTranslations(const QLocale& locale, const QString& catalogue);

} // namespace platform
