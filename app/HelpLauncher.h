#pragma once

#include "host/Host.h"

#include <QString>
#include <memory>
#include <stdexcept>

namespace app {

// Why help could not be shown.
class HelpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The help-launching component: shows a topic of a help file.
class HelpLauncher {
public:
    virtual ~HelpLauncher() = default;

    // Shows topic of helpFile (a bare file name) for the owner window. Throws
    // HelpError when the help cannot be shown.
    virtual void ShowHelp(const host::HostApplication* hostApplication, const QString& helpFile,
                          int topic, qintptr ownerWindow, const QString& text, int number) = 0;
};

// The launcher of this system: it finds the help that the project ships beside
// the program and opens the topic in the desktop's browser. Throws HelpError
// when it cannot be made.
std::unique_ptr<HelpLauncher> CreateHelpLauncher();

// Where the help of helpFile is shipped: data/help/<base name>.html. Empty when
// helpFile has a directory part or no such help exists.
QString HelpPagePath(const QString& helpFile);

} // namespace app
