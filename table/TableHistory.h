#pragma once

#include "table/TraverseModel.h"
#include "texts/Texts.h"

#include <QObject>
#include <any>
#include <functional>

class QAction;
class QUndoStack;

namespace table {

class TraverseTable;

// The one undo history of the table and its description: each change the user
// makes to either (a paste, an edit of the description, an entry, a line's
// kind, Delete, Clear, a list opened, New) is one step that Undo takes back
// whole and Redo does again. A step keeps the table and the description as
// they were before and after it, so that undoing it gives back exactly what
// the user saw.
class TableHistory : public QObject {
    Q_OBJECT

public:
    explicit TableHistory(TraverseTable* table, QObject* parent = nullptr);

    // Runs change as one step named by what it is. A change that leaves the
    // table and its description as they were is no step; a step run inside
    // another belongs to it.
    void step(texts::Caption name, const std::function<void()>& change);
    // The same for an edit of the description's text: edits that follow one
    // another directly are one step, as typing a word is.
    void textStep(const std::function<void()>& change);

    // What else goes with the description and is kept in each step (which of
    // a scan's words the user confirmed): kept before and after each change,
    // and given back before the table on Undo and Redo (an empty one for a
    // step kept before the companion was set).
    using Keep = std::function<std::any()>;
    using GiveBack = std::function<void(const std::any&)>;
    void setCompanion(Keep keep, GiveBack giveBack);

    // The step last done, by a number of its own (0 for none), to take up later
    // what came of it in the background (a list's scan read after the list opened).
    int lastStep() const;
    // The step lastStep gave keeps the table and what goes with it as they stand
    // now as its result, where it is still the last step done; false where not.
    bool retake(int step);

    QUndoStack* stack() const { return stack_; }
    // Undo and Redo, their captions naming the step ("Undo Paste"); their keys
    // Ctrl+Z and Ctrl+Shift+Z work wherever the focus is in the window.
    QAction* undoAction() const { return undoAction_; }
    QAction* redoAction() const { return redoAction_; }

    // The state the table and its description stand in.
    struct Place {
        TraverseModel::State state;
        int line = 1;
        traverse::Column column = traverse::Column::NorthSouth;
        std::any companion;
    };

private:
    Place place() const;
    void record(texts::Caption name, const Place& before, bool merging);

    TraverseTable* table_;
    TraverseModel* model_;
    QUndoStack* stack_;
    QAction* undoAction_;
    QAction* redoAction_;
    int depth_ = 0;
    int steps_ = 0; // the number of the last step recorded
    Keep keep_;
    GiveBack giveBack_;
};

} // namespace table
