#pragma once

#include <QTextBrowser>

namespace app {

// Lotwright's own help window: the shipped help page, shown whether or not the
// desktop has a browser. Links into the page stay here; links out of it go to
// the desktop.
class HelpWindow : public QTextBrowser {
    Q_OBJECT

public:
    // A window of its own, kept above owner when there is one.
    explicit HelpWindow(QWidget* owner = nullptr);

    // Shows page at the anchor topic and brings the window to the front.
    void showTopic(const QString& page, const QString& anchor);
};

} // namespace app
