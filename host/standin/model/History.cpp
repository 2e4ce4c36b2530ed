// The undo history: changes recorded as steps of their drawing's undo stack,
// steps opened, closed and owned.
#include "host/standin/model/History.h"

#include "host/standin/model/Model.h"
#include "host/standin/model/ModelParts.h"
#include "host/standin/model/Step.h"

#include <QUndoStack>
#include <algorithm>

namespace model {

using namespace detail;

History::History(Parts& parts) : parts_(parts) {}

History::~History() = default;

bool History::setUnrecorded(bool on) {
    return std::exchange(unrecorded_, on);
}

void History::beginStep(const QString& name) {
    if (stepDepth_++ == 0) {
        closeLooseStep();
        stepName_ = name;
    }
}

void History::endStep(bool commit) {
    if (stepDepth_ == 0)
        return;
    if (--stepDepth_ == 0) {
        // What is on the stack already cannot be taken back: the rest is kept too.
        closeStep(commit || stepCrossed_);
        stepCrossed_ = false;
    }
}

void History::closeLooseStep() {
    if (stepDepth_ == 0)
        closeStep(true);
}

bool History::undo(Document& drawing) {
    if (stepDepth_ > 0 || !ownedSteps_.empty())
        return false;
    closeStep(true);
    if (!drawing.undoStack_->canUndo())
        return false;
    drawing.undoStack_->undo();
    return true;
}

bool History::redo(Document& drawing) {
    if (stepDepth_ > 0 || !ownedSteps_.empty())
        return false;
    closeStep(true);
    if (!drawing.undoStack_->canRedo())
        return false;
    drawing.undoStack_->redo();
    return true;
}

void History::setStepOwner(const QString& owner) {
    if (owner == stepOwner_)
        return;
    if (stepDepth_ == 0)
        closeStep(true);
    else
        ownedSteps_[stepOwner_] = {std::move(step_), stepDepth_, stepName_, stepCrossed_};
    stepDepth_ = 0;
    stepCrossed_ = false;
    const auto open = ownedSteps_.find(owner);
    if (open != ownedSteps_.end()) {
        step_ = std::move(open->second.step);
        stepDepth_ = open->second.depth;
        stepName_ = open->second.name;
        stepCrossed_ = open->second.crossed;
        ownedSteps_.erase(open);
    }
    stepOwner_ = owner;
}

void History::crossSteps(const Shape* shape, const GeometryRow* row, bool anyRow,
                         const Page* page) {
    // Rows are found by their places: a row inserted or deleted crosses a
    // step that changed any of the shape's rows.
    const auto rowsCross = [&](const Step& step) {
        if (row)
            return step.touchedRows_.contains(row);
        for (std::size_t i = 1; anyRow && i < shape->geometry_.size(); ++i)
            if (step.touchedRows_.contains(&shape->geometry_[i]))
                return true;
        return false;
    };
    for (auto& [owner, open] : ownedSteps_) {
        Step* step = open.step.get();
        if (!step || !(step->touched_.contains(shape) || rowsCross(*step) ||
                       (page && &step->drawing() == page->document_)))
            continue;
        open.crossed = true;
        if (!step->unchanged())
            step->drawing().undoStack_->push(open.step.release());
        open.step.reset();
    }
}

Step* History::recording(Document& drawing) {
    if (unrecorded_ || drawing.kind_ != Document::Kind::Drawing)
        return nullptr;
    // A change to another drawing outside a step ends the one under way.
    if (step_ && &step_->drawing() != &drawing && stepDepth_ == 0)
        closeStep(true);
    if (!step_) {
        const QString& name = stepDepth_ > 0 ? stepName_ : implicitName_;
        step_ = std::make_unique<Step>(parts_, drawing,
                                       name.isEmpty() ? QStringLiteral("Change") : name);
    }
    return step_.get();
}

void History::note(Shape& shape, const Cell* cell) {
    if (unrecorded_ || !shape.page_)
        return;
    if (cell && cell->row > 0) {
        // A geometry row on its own: a polygon's other rows are not kept.
        const GeometryRow& row = shape.geometry_[static_cast<std::size_t>(cell->row)];
        if (step_ && (step_->made_.contains(&shape) || step_->touchedRows_.contains(&row)))
            return;
        if (!ownedSteps_.empty())
            crossSteps(&shape, &row);
        Step* step = recording(*shape.page_->document_);
        if (!step || step->made_.contains(&shape) || step->touchedRows_.contains(&row))
            return;
        step->touchedRows_.insert(&row);
        Step::Record record;
        record.kind = Step::Record::Kind::RowChanged;
        record.page = shape.page_;
        record.shapes = {&shape};
        record.row = cell->row;
        record.rowState = Step::capture(row);
        step->records_.push_back(std::move(record));
        return;
    }
    if (step_ && step_->touched_.contains(&shape))
        return;
    if (!ownedSteps_.empty())
        crossSteps(&shape);
    Step* step = recording(*shape.page_->document_);
    if (!step || step->touched_.contains(&shape))
        return;
    step->touched_.insert(&shape);
    Step::Record record;
    record.kind = Step::Record::Kind::Changed;
    record.page = shape.page_;
    record.shapes = {&shape};
    record.state = Step::capture(shape);
    step->records_.push_back(std::move(record));
}

void History::noteRowInserted(Shape& shape, int row) {
    if (!ownedSteps_.empty())
        crossSteps(&shape, nullptr, true);
    Step* step = unrecorded_ || !shape.page_ ? nullptr : recording(*shape.page_->document_);
    if (!step || step->made_.contains(&shape))
        return; // a shape made in this step goes as a whole
    step->touchedRows_.insert(&shape.geometry_[static_cast<std::size_t>(row)]);
    Step::Record record;
    record.kind = Step::Record::Kind::RowInserted;
    record.page = shape.page_;
    record.shapes = {&shape};
    record.row = row;
    step->records_.push_back(std::move(record));
}

void History::noteRowDeleted(Shape& shape, int row) {
    if (!ownedSteps_.empty())
        crossSteps(&shape, nullptr, true);
    Step* step = unrecorded_ || !shape.page_ ? nullptr : recording(*shape.page_->document_);
    if (!step || step->made_.contains(&shape))
        return;
    GeometryRow& gone = shape.geometry_[static_cast<std::size_t>(row)];
    for (Cell* cell : rowCells(gone))
        parts_.cells->refresh(shape, *cell);
    step->touchedRows_.remove(&gone);
    Step::Record record;
    record.kind = Step::Record::Kind::RowDeleted;
    record.page = shape.page_;
    record.shapes = {&shape};
    record.row = row;
    record.rowState = Step::capture(gone);
    step->records_.push_back(std::move(record));
}

void History::noteAdded(Shape& shape) {
    Step* step = unrecorded_ ? nullptr : recording(*shape.page_->document_);
    if (!step)
        return;
    step->touched_.insert(&shape);
    step->made_.insert(&shape);
    Step::Record record;
    record.kind = Step::Record::Kind::Added;
    record.page = shape.page_;
    record.shapes = {&shape};
    step->records_.push_back(std::move(record));
}

void History::noteTopLevel(Page& page) {
    if (!ownedSteps_.empty())
        crossSteps(nullptr, nullptr, false, &page);
    Step* step = unrecorded_ ? nullptr : recording(*page.document_);
    if (!step)
        return;
    Step::Record record;
    record.kind = Step::Record::Kind::TopLevel;
    record.page = &page;
    record.topLevel = page.topLevel_;
    step->records_.push_back(std::move(record));
}

void History::closeStep(bool commit) {
    if (!step_)
        return;
    std::unique_ptr<Step> step = std::move(step_);
    if (!commit) {
        step->undo();
        return;
    }
    if (step->unchanged())
        return;
    // Pushed as carried out: the stack's first redo has nothing to do.
    QUndoStack& stack = *step->drawing().undoStack_;
    stack.push(step.release());
}

void History::removeShapes(Page& page, const std::vector<Shape*>& leaving) {
    if (!ownedSteps_.empty())
        for (const Shape* shape : leaving)
            crossSteps(shape);
    Step::Record record;
    record.kind = Step::Record::Kind::Removed;
    record.page = &page;
    record.shapes = leaving;
    parts_.documents->takeOut(page, record.shapes, false, record.owned, record.places,
                              record.outside);
    if (Step* step = recording(*page.document_))
        step->records_.push_back(std::move(record));
}

} // namespace model
