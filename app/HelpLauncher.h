#pragma once

#include <QString>
#include <memory>
#include <stdexcept>

class QWidget;

namespace app {

class HelpWindow;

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
    virtual void showHelp(const QString& helpFile, int topic, QWidget* owner) = 0;

    // The window the help was last shown in, if it is still open.
    virtual HelpWindow* window() const { return nullptr; }
};

// The launcher of this system: it shows the help installed with the program in
// a help window of its own, at the topic's anchor.
std::unique_ptr<HelpLauncher> createHelpLauncher();

// Where the help of helpFile is installed: help/<base name>.html in the data
// folders. Empty when helpFile has a directory part or no such help exists.
QString helpPagePath(const QString& helpFile);

// The anchor of a topic in the help page.
QString helpAnchor(int topic);

} // namespace app
