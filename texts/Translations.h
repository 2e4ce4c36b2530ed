#pragma once

#include <QLocale>

namespace texts {

// Installs the program's own translation for the languages of locale, built
// into the program, and Qt's translation of its standard texts (the buttons of
// message boxes and of the command line's help), from Qt's translations folder.
// True when the program's own translation was found; English needs none.
bool installTranslations(const QLocale& locale);

} // namespace texts
