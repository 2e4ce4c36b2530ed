#pragma once

#include <QLocale>

namespace standin {

// Installs the stand-in's own translation for the languages of locale, built
// into the program, and Qt's translation of its standard texts (the buttons of
// message boxes and file dialogs). True when the stand-in's own translation was
// found; English needs none.
bool installTranslations(const QLocale& locale);

} // namespace standin
