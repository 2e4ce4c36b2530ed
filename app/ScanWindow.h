#pragma once

#include "app/scan/ScanCalls.h"
#include "app/scan/ScanEngine.h"
#include "app/scan/ScanText.h"

#include <QDialog>
#include <QVector>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTextBrowser;
class QVBoxLayout;
namespace scan {
class ScanJob;
}

namespace table {
class ScanPageView;
}

namespace app {

// A scan beside the text read from it: the page with the doubtful and the
// repaired words boxed, the text with the same words marked, and a strip of
// the doubtful words, each with the scan's cut-out of it and a field to
// confirm it as it stands or mend it. The text goes into the table as its
// description once read; its calls in doubt stand unread there until their
// words are confirmed or mended.
class ScanWindow : public QDialog {
    Q_OBJECT

public:
    using Tell = std::function<void(const QString& text)>;

    explicit ScanWindow(QWidget* parent = nullptr);
    ~ScanWindow() override;

    void setTell(Tell tell) { tell_ = std::move(tell); }

    // Reads the scan at path in the background, showing how far it is.
    void open(const QString& path);
    // Shows a scan read, with the words already confirmed.
    void setScan(const scan::ScanText& scan, const scan::Confirmed& confirmed = {});
    bool reading() const;

    // Confirms or mends the doubt that holds calls back at index.
    void confirm(int doubt, const QString& text);
    // The words confirmed or mended elsewhere (in the description's text).
    void setConfirmed(const scan::Confirmed& confirmed);

    const scan::ScanText& scan() const { return scan_; }
    const scan::Confirmed& confirmed() const { return confirmed_; }
    const scan::ScanCalls& calls() const { return calls_; }

    // The parts a test drives and looks at.
    table::ScanPageView* pageView() const { return pageView_; }
    QTextBrowser* textView() const { return textView_; }
    QProgressBar* progressBar() const { return progress_; }
    QLineEdit* doubtField(int doubt) const { return fields_.value(doubt); }
    QPushButton* confirmButton(int doubt) const { return confirmButtons_.value(doubt); }
    QLabel* doubtCutOut(int doubt) const { return cutOuts_.value(doubt); }
    QLabel* repairsLabel() const { return repairs_; }

    // What hovering over a place of the text tells: the word there, where it
    // is on the scan and how sure the recognizer was of it.
    QString wordTip(qsizetype position) const;
    // Selects a clause of the reading: its words in the text and on the page.
    void selectClause(int clause);
    int selectedClause() const { return selectedClause_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A scan was read: its text is to go into the table.
    void scanRead(const scan::ScanText& scan);
    // A doubtful word was confirmed as text (mended where it differs), by its first word.
    void wordConfirmed(int word, const QString& text);
    // A clause was chosen on the page, by its index in the reading.
    void clauseChosen(int clause);
    // A scan could not be read: its reason has been told.
    void refused(const QString& reason);

private:
    void onRead(const scan::ScanRead& read);
    void refresh();
    void showPage(int page);
    void select(int doubt);
    void onBoxClicked(int id);
    QImage cutOut(const scan::ScanMark& mark) const;

    scan::ScanJob* job_;
    scan::ScanText scan_;
    scan::Confirmed confirmed_;
    scan::ScanCalls calls_;
    Tell tell_;
    int page_ = 1;
    int selectedClause_ = -1;
    // What each box on the page stands for: a doubt or a clause.
    struct Target {
        int doubt = -1;
        int clause = -1;
    };
    QVector<Target> targets_;

    QProgressBar* progress_ = nullptr;
    QLabel* doubtsHeading_ = nullptr;
    QWidget* strip_ = nullptr;
    QVBoxLayout* stripLayout_ = nullptr;
    table::ScanPageView* pageView_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QTextBrowser* textView_ = nullptr;
    QLabel* repairs_ = nullptr;
    QVector<QLineEdit*> fields_;
    QVector<QPushButton*> confirmButtons_;
    QVector<QLabel*> cutOuts_;
};

} // namespace app
