#pragma once

#include "table/PanelMark.h"

#include <QHash>
#include <QTextEdit>
#include <QWidget>
#include <optional>

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace table {

// The description beside the table and the plot: its text as given, editable,
// each clause marked by what it became, a tag in the margin beside the line
// it starts on, and under the text the list of the clauses that could not be
// read. The marks come in layers, each set whole by the one who knows them
// (the reading of the text, a scanned page's doubt), and are shown together.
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

    // The tag the margin shows beside a line of the text (counted from 0).
    QString marginTags(int textLine) const;

    QPlainTextEdit* textEdit() const { return text_; }
    QListWidget* refusedList() const { return refused_; }

signals:
    // The user changed the text.
    void textEdited(const QString& text);
    // The user clicked words marked as a line of the table, or went to them.
    void lineChosen(int line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showMarks();
    void showSelections();
    QTextEdit::ExtraSelection selectionOf(const PanelMark& mark,
                                          const QTextCharFormat& format) const;
    void paintMargin();
    void fitMargin();
    void speakMarkAtCursor();
    void chooseAt(qsizetype position);

    QPlainTextEdit* text_;
    QWidget* margin_;
    QLabel* refusedCaption_;
    QListWidget* refused_;
    QHash<QString, PanelMarks> layers_;
    QVector<QString> tags_; // the margin's tags, a text line each, as the marks last shown
    QList<QTextEdit::ExtraSelection> markSelections_; // the marks', as last shown
    int currentLine_ = 0;
    bool settingText_ = false;
};

} // namespace table
