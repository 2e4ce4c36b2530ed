/*
 * Records changes to the table and its description as snapshots on a QUndoStack. step and textStep
 * take a Place, run the change, and hand both to record, which pushes a Step only if the model's
 * state differs. Undo and redo restore a whole Place: first the companion, then the model, then
 * the cursor. A depth counter folds nested steps into the outermost one, and each recorded step
 * gets a number by which its result can be retaken later.
 */
#include "table/TableHistory.h"

#include "table/TraverseTable.h"

#include <QAction>
#include <QUndoCommand>
#include <QUndoStack>

using texts::Caption;

namespace table {

namespace {

// One step: the table and its description before and after it.
class Step : public QUndoCommand {
public:
    // The id under which edits of the description's text merge.
    static constexpr int textEdit = 1;

    // giveBack is the history's own: set or changed later, it holds for the steps before.
    Step(TraverseTable* table, const TableHistory::GiveBack& giveBack, const QString& name,
         TableHistory::Place before, TableHistory::Place after, bool mergeable, int number)
        : QUndoCommand(name), table_(table), giveBack_(&giveBack), before_(std::move(before)),
          after_(std::move(after)), mergeable_(mergeable), number_(number) {}

    // The change has been made already: the first redo has nothing to do.
    void redo() override {
        // QUndoStack::push calls redo itself, so only later calls restore the result.
        if (done_)
            show(after_);
        done_ = true;
    }
    void undo() override { show(before_); }
    // QUndoStack tries to merge only commands whose ids are equal and not -1, so other steps stay
    // separate.
    int id() const override { return mergeable_ ? textEdit : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const Step*>(other);
        if (!next->mergeable_)
            return false;
        // The earlier step keeps its own before_ and number and takes over the newer result, so
        // one Undo goes back to before the first edit.
        after_ = next->after_;
        return true;
    }
    int number() const { return number_; }
    void retake(TableHistory::Place after) { after_ = std::move(after); }

private:
    void show(const TableHistory::Place& place) {
        // What goes with the description first, so that the table it shows is read with it;
        // a step kept before there was any gives back none.
        if (*giveBack_)
            (*giveBack_)(place.companion);
        table_->traverseModel()->restore(place.state);
        // The cursor is set after the restore, since the line count it is held to is the restored
        // table's.
        table_->setCurrentCell(std::clamp(place.line, 1, table_->traverseModel()->lineCount()),
                               place.column);
    }

    TraverseTable* table_;
    const TableHistory::GiveBack* giveBack_;
    TableHistory::Place before_;
    TableHistory::Place after_;
    bool mergeable_;
    int number_;
    bool done_ = false;
};

// A caption ending in three dots loses them, so that it reads well inside the Undo and Redo
// captions.
QString withoutEllipsis(QString text) {
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text;
}

} // namespace

TableHistory::TableHistory(TraverseTable* table, QObject* parent)
    : QObject(parent), table_(table), model_(table->traverseModel()), stack_(new QUndoStack(this)) {
    undoAction_ = new QAction(texts::caption(Caption::Undo), this);
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_ = new QAction(texts::caption(Caption::Redo), this);
    redoAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {undoAction_, redoAction_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
    }
    connect(undoAction_, &QAction::triggered, stack_, &QUndoStack::undo);
    connect(redoAction_, &QAction::triggered, stack_, &QUndoStack::redo);
    connect(stack_, &QUndoStack::canUndoChanged, undoAction_, &QAction::setEnabled);
    connect(stack_, &QUndoStack::canRedoChanged, redoAction_, &QAction::setEnabled);
    // The name is empty when nothing is left to undo, and the plain caption comes back.
    connect(stack_, &QUndoStack::undoTextChanged, this, [this](const QString& name) {
        undoAction_->setText(name.isEmpty() ? texts::caption(Caption::Undo)
                                            : texts::caption(Caption::UndoStep).arg(name));
    });
    connect(stack_, &QUndoStack::redoTextChanged, this, [this](const QString& name) {
        redoAction_->setText(name.isEmpty() ? texts::caption(Caption::Redo)
                                            : texts::caption(Caption::RedoStep).arg(name));
    });
}

void TableHistory::setCompanion(Keep keep, GiveBack giveBack) {
    keep_ = std::move(keep);
    giveBack_ = std::move(giveBack);
}

TableHistory::Place TableHistory::place() const {
    return {model_->state(), table_->currentLine(), table_->currentColumn(),
            keep_ ? keep_() : std::any()};
}

void TableHistory::step(Caption name, const std::function<void()>& change) {
    // Inside another step the change just runs; the outer step's snapshots take it in.
    if (depth_ > 0) {
        change();
        return;
    }
    const Place before = place();
    ++depth_;
    change();
    --depth_;
    record(name, before, false);
}

void TableHistory::textStep(const std::function<void()>& change) {
    if (depth_ > 0) {
        change();
        return;
    }
    const Place before = place();
    ++depth_;
    change();
    --depth_;
    record(Caption::StepDescription, before, true);
}

void TableHistory::record(Caption name, const Place& before, bool merging) {
    Place after = place();
    // Only the model's state is compared: a change that moves just the cursor or alters just the
    // companion leaves no step.
    if (after.state == before.state)
        return;
    // Pushing also drops any steps that were undone. If the push merges, the stack's step keeps
    // its old number: step 5 merged into step 4 leaves lastStep at 4.
    stack_->push(new Step(table_, giveBack_, withoutEllipsis(texts::caption(name)), before,
                          std::move(after), merging, ++steps_));
}

int TableHistory::lastStep() const {
    // The stack's index counts the steps done, so the last one is at index - 1; with none done,
    // command(-1) gives null and the result is 0.
    const auto* last = static_cast<const Step*>(stack_->command(stack_->index() - 1));
    return last ? last->number() : 0;
}

bool TableHistory::retake(int step) {
    // Refused while a change is running, whose own step is not recorded yet, and once the step was
    // undone or followed by another.
    if (step <= 0 || step != lastStep() || depth_ > 0)
        return false;
    // Only the history's own steps are on its stack.
    auto* last = const_cast<Step*>(static_cast<const Step*>(stack_->command(stack_->index() - 1)));
    // Only the after side is replaced: Undo still goes back to where the step began, and Redo
    // gives the retaken result.
    last->retake(place());
    return true;
}

} // namespace table
