#include "app/HelpWindow.h"

#include "texts/Texts.h"

#include <QUrl>

namespace app {

HelpWindow::HelpWindow(QWidget* owner) : QTextBrowser(owner) {
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(texts::caption(texts::Caption::HelpTitle));
    setOpenExternalLinks(true);
    // Wide enough for the help's tables, and no taller than a small screen.
    resize(720, 560);
}

void HelpWindow::showTopic(const QString& page, const QString& anchor) {
    QUrl url = QUrl::fromLocalFile(page);
    url.setFragment(anchor);
    if (source() == url)
        scrollToAnchor(anchor);
    else
        setSource(url);
    show();
    raise();
    activateWindow();
}

} // namespace app
