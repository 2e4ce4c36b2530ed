#pragma once

#include <QTextBrowser>

class QLineEdit;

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
    // The field that Ctrl+F shows under the page; Enter there finds the next match.
    QLineEdit* findField() const { return findField_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFindField(bool shown);
    // Selects the next match of the find field's text after the cursor, or
    // from the top; the first one when fromTop.
    void findNext(bool fromTop);
    void placeFindField();

    QLineEdit* findField_;
};

} // namespace app
