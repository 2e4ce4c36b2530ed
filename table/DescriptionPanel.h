#pragma once

#include "table/PanelMark.h"
#include "table/PanelPage.h"

#include <QHash>
#include <QImage>
#include <QTextEdit>
#include <QWidget>
#include <optional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QSplitter;

namespace table {

class ScanPageView;

// The description beside the table and the plot: its text as given, editable,
// each clause marked by what it became, a tag in the margin beside the line
// it starts on, and under the text the list of the clauses that could not be
// read. The marks come in layers, each set whole by the one who knows them
// (the reading of the text, a scanned page's doubt), and are shown together.
// A text read from scanned pages has the page above it, each mark's words
// boxed on it in the mark's colour and line style.
// The panel has no undo of its own: its edits are steps of the table's.
class DescriptionPanel : public QWidget {
    Q_OBJECT

public:
    explicit DescriptionPanel(QWidget* parent = nullptr);

    // The text, set by the program: no edit, and the marks of every layer go.
    void setText(const QString& text);
    QString text() const;

    // Puts a layer's marks in place of those it had ("reading", "scan").
    void setMarks(const QString& layer, const PanelMarks& marks);
    // Every layer's marks, in the order of the text.
    PanelMarks marks() const;
    // The marks that lie over a place of the text.
    PanelMarks marksAt(qsizetype position) const;

    // The table's current line: the words it was read from are shown as
    // current and brought into view; 0 for none.
    void setCurrentLine(int line);
    int currentLine() const { return currentLine_; }
    // Moves the text's cursor to the next (or previous) clause not read,
    // round the end, and makes its line current; false when there is none.
    bool goToRefused(bool forward);

    // The scanned pages the text was read from, and where on them each of its
    // words stands; none for a text of no scan. A click on a box is a click on
    // its words; the current line's boxes are drawn stronger, on their page.
    void setPages(const QVector<QImage>& pages, const PanelWords& words);
    bool hasPages() const { return !pages_.isEmpty(); }
    // The page shown, counted from 1; 0 for none.
    int shownPage() const;
    void showPage(int page);
    // The mark a box on the page stands for, by its id.
    std::optional<PanelMark> markOfBox(int id) const;
    // The scan's cut-out of a mark's words, from the page they stand on first;
    // none without a page.
    QImage cutOut(const PanelMark& mark) const;
    // What hovering over a doubtful word shows, in the text or on the page:
    // its cut-out of the scan, large enough to read, and why it is in doubt.
    QWidget* cutOutTip() const { return tip_; }
    QLabel* cutOutImage() const { return tipImage_; }
    QLabel* cutOutText() const { return tipText_; }

    // The tag the margin shows beside a line of the text (counted from 0).
    QString marginTags(int textLine) const;

    QPlainTextEdit* textEdit() const { return text_; }
    QListWidget* refusedList() const { return refused_; }
    // The words repaired on a scanned page, each with what it was read as.
    QListWidget* repairedList() const { return repaired_; }
    ScanPageView* pageView() const { return pageView_; }
    QSpinBox* pageBox() const { return pageBox_; }

signals:
    // The user changed the text.
    void textEdited(const QString& text);
    // The user clicked words marked as a line of the table, or went to them.
    void lineChosen(int line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showMarks();
    void showSelections();
    QTextEdit::ExtraSelection selectionOf(const PanelMark& mark,
                                          const QTextCharFormat& format) const;
    void paintMargin();
    void fitMargin();
    void speakMarkAtCursor();
    void chooseAt(qsizetype position);
    void showPageBoxes();
    void onBoxClicked(int id);
    int pageOfLine(int line) const;
    void fitPage();
    // Shows a doubt's cut-out at a place of the screen; false for a mark with none.
    bool showCutOut(const PanelMark& mark, const QPoint& at);
    void hideCutOut();

    QPlainTextEdit* text_;
    QWidget* margin_;
    QLabel* refusedCaption_;
    QListWidget* refused_;
    QLabel* repairedCaption_;
    QListWidget* repaired_;
    QSplitter* splitter_;
    QWidget* pagePane_;
    ScanPageView* pageView_;
    QSpinBox* pageBox_;
    QVector<QImage> pages_;
    PanelWords words_;
    PanelMarks boxMarks_;    // the mark of each box on the page, by its id
    qint64 shownImage_ = 0;  // the page's image shown, by its key
    bool pageSized_ = false; // the user has set the page's room
    QWidget* tip_ = nullptr;
    QLabel* tipImage_ = nullptr;
    QLabel* tipText_ = nullptr;
    std::optional<PanelMark> tipMark_; // the doubt whose cut-out is shown
    QHash<QString, PanelMarks> layers_;
    QVector<QString> tags_; // the margin's tags, a text line each, as the marks last shown
    QList<QTextEdit::ExtraSelection> markSelections_; // the marks', as last shown
    int currentLine_ = 0;
    bool settingText_ = false;
};

} // namespace table
