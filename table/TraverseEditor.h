#pragma once

#include "texts/Texts.h"

#include <QObject>
#include <QPointer>
#include <optional>

class QWidget;

namespace table {

class CallCommands;
class EditBar;
class KeyQueue;
class TraverseModel;
class TraverseTable;

// The cell editor: the edit bar and the table's keys and clicks that feed it,
// the check of an entry as it is accepted, the cursor's advance after it, and
// the growth of the table by one empty line as work reaches its end.
class TraverseEditor : public QObject {
    Q_OBJECT

public:
    TraverseEditor(TraverseTable* table, EditBar* editBar, QObject* parent = nullptr);
    ~TraverseEditor() override;

    // Checks the edit bar's text for the current cell and stores it. False when
    // it is refused: its message has been asked for and nothing changed. When
    // accepted, the edit bar shows the entry in normal form and the table has
    // the focus; skipMinSec tells that 90 degrees has set minutes and seconds.
    bool takeEntry(bool* skipMinSec = nullptr);
    // Checks the edit bar's text for the current cell without storing it; a
    // whole call in an N/S cell is taken, as Enter takes it. False
    // when it would be refused: its message has been asked for and the edit
    // bar has the focus with the text selected.
    bool checkEntry();
    // takeEntry, then the cursor moves on; a refused entry is selected in the
    // edit bar, which keeps the focus.
    bool acceptEntry();
    // Puts the cell's text back into the edit bar and the focus on the table.
    void rejectEntry();
    // Gives the edit bar the focus with its whole text selected, as after a
    // refused entry.
    void refuseAgain();
    // Adds an empty line at the end of the table, unless it is full.
    void addLine();
    // Queues a key press for whichever widget has the focus once the running
    // handler has returned.
    void queueKey(int key);
    // Nothing more is handled or delivered: the program has ended.
    void stop();
    // The commands on whole calls: paste, copy, lines, call lists.
    CallCommands& calls() const { return *calls_; }

signals:
    // An entry was refused with this message.
    void refused(texts::Msg message);
    // The edit bar has lost the focus to receiver (which may be none).
    void editBarLeft(QWidget* receiver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the current cell takes one letter, and so its typing limit.
    bool letterCell() const;
    int typingLimit() const;
    void mirror();
    void advance(bool skipMinSec);
    void onCellClicked();
    void onTableKey(int key, Qt::KeyboardModifiers modifiers);
    // A whole call typed into an N/S cell: whether it was taken, or none when
    // the text is no call and is for the cell's own check. A taken call gives
    // the table the focus when focusTable is set.
    std::optional<bool> takeQuickEntry(bool focusTable);
    void pasteIntoCell();
    void copyCell();
    void onTableCharacter(QChar character);
    // A key typed into the edit bar; true when the edit bar must not see it.
    bool onEditBarCharacter(QChar character);
    void onEditBarKeyUp(int key);

    TraverseTable* table_;
    TraverseModel* model_;
    QPointer<EditBar> editBar_;
    KeyQueue* keyQueue_;
    CallCommands* calls_;
    QMetaObject::Connection focusConnection_;
    bool stopped_ = false;
};

} // namespace table
