// Undo: changes recorded as steps of their drawing's undo stack, shapes taken
// off their page and put back, and deleting the selection.
#include "host/standin/model/Model.h"
#include "host/standin/model/ModelParts.h"
#include "host/standin/model/Step.h"

#include <QRegularExpression>
#include <QUndoStack>
#include <algorithm>

namespace model {

using namespace detail;

namespace {

// The number of a shape named as addShape names shapes, or 0.
int SheetNumber(const QString& name) {
    static const QRegularExpression sheet(QStringLiteral("^Sheet\\.(\\d{1,9})$"));
    const QRegularExpressionMatch match = sheet.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

Document::Document() : undoStack_(std::make_unique<QUndoStack>()) {}

Document::~Document() = default;

void Document::keptIn(const QString& path) {
    filePath_ = path;
    undoStack_->setClean();
}

bool Document::isModified() const {
    return !undoStack_->isClean();
}

void Application::BeginStep(const QString& name) {
    if (stepDepth_++ == 0) {
        FinishStep();
        stepName_ = name;
    }
}

void Application::EndStep(bool commit) {
    if (stepDepth_ == 0)
        return;
    if (--stepDepth_ == 0) {
        // What is on the stack already cannot be taken back: the rest is kept too.
        finishStep(commit || stepCrossed_);
        stepCrossed_ = false;
    }
}

void Application::FinishStep() {
    if (stepDepth_ == 0)
        finishStep(true);
}

bool Application::Undo(Document& drawing) {
    if (stepDepth_ > 0 || !ownedSteps_.empty())
        return false;
    finishStep(true);
    if (!drawing.undoStack_->canUndo())
        return false;
    drawing.undoStack_->undo();
    return true;
}

bool Application::Redo(Document& drawing) {
    if (stepDepth_ > 0 || !ownedSteps_.empty())
        return false;
    finishStep(true);
    if (!drawing.undoStack_->canRedo())
        return false;
    drawing.undoStack_->redo();
    return true;
}

void Application::SetStepOwner(const QString& owner) {
    if (owner == stepOwner_)
        return;
    if (stepDepth_ == 0)
        finishStep(true);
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

void Application::crossSteps(const Shape* shape, const GeometryRow* row, bool anyRow,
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

Step* Application::recording(Document& drawing) {
    if (unrecorded_ || drawing.kind_ != Document::Kind::Drawing)
        return nullptr;
    // A change to another drawing outside a step ends the one under way.
    if (step_ && &step_->drawing() != &drawing && stepDepth_ == 0)
        finishStep(true);
    if (!step_) {
        const QString& name = stepDepth_ > 0 ? stepName_ : implicitName_;
        step_ = std::make_unique<Step>(*this, drawing,
                                       name.isEmpty() ? QStringLiteral("Change") : name);
    }
    return step_.get();
}

void Application::note(Shape& shape, const Cell* cell) {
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

void Application::noteRowInserted(Shape& shape, int row) {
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

void Application::noteRowDeleted(Shape& shape, int row) {
    if (!ownedSteps_.empty())
        crossSteps(&shape, nullptr, true);
    Step* step = unrecorded_ || !shape.page_ ? nullptr : recording(*shape.page_->document_);
    if (!step || step->made_.contains(&shape))
        return;
    GeometryRow& gone = shape.geometry_[static_cast<std::size_t>(row)];
    for (Cell* cell : RowCells(gone))
        refresh(shape, *cell);
    step->touchedRows_.remove(&gone);
    Step::Record record;
    record.kind = Step::Record::Kind::RowDeleted;
    record.page = shape.page_;
    record.shapes = {&shape};
    record.row = row;
    record.rowState = Step::capture(gone);
    step->records_.push_back(std::move(record));
}

void Application::noteAdded(Shape& shape) {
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

void Application::noteTopLevel(Page& page) {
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

void Application::finishStep(bool commit) {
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

void Application::relinkAll(Shape& shape) {
    for (Cell& cell : shape.cells_) {
        link(shape, cell);
        invalidate(cell);
    }
    for (std::size_t row = 1; row < shape.geometry_.size(); ++row) {
        for (Cell* cell : RowCells(shape.geometry_[row])) {
            link(shape, *cell);
            invalidate(*cell);
        }
    }
}

void Application::takeOut(Page& page, const std::vector<Shape*>& shapes, bool fromTopLevel,
                          std::vector<std::unique_ptr<Shape>>& owned,
                          std::vector<std::size_t>& places, std::vector<Shape*>& outside) {
    const QSet<const Shape*> leaving(shapes.begin(), shapes.end());
    const std::size_t count = shapes.size();
    const auto eachCell = [](Shape& shape, auto&& f) {
        for (Cell& cell : shape.cells_)
            f(cell);
        for (std::size_t row = 1; row < shape.geometry_.size(); ++row)
            for (Cell* cell : RowCells(shape.geometry_[row]))
                f(*cell);
    };
    // The cells of other shapes that name these keep the values they have now.
    outside.clear();
    QSet<const Shape*> seen;
    for (Shape* shape : shapes)
        eachCell(*shape, [&](Cell& cell) {
            for (quint32 dependent : cell.dependents) {
                const CellRef ref = cellsById_.value(dependent);
                if (!ref.cell || leaving.contains(ref.shape))
                    continue;
                refresh(*ref.shape, *ref.cell);
                if (!seen.contains(ref.shape)) {
                    seen.insert(ref.shape);
                    outside.push_back(ref.shape);
                }
            }
        });
    for (Shape* shape : shapes) {
        eachCell(*shape, [&](Cell& cell) {
            refresh(*shape, cell);
            unlink(cell);
            cellsById_.remove(cell.id);
            cell.dependents.clear();
        });
        page.byName_.remove(shape->name_.toLower());
        objects_.remove(shape->handle_);
        page.mentioning_.remove(shape);
    }
    for (const auto& window : windows_) {
        auto& selection = window->selection_;
        selection.erase(std::remove_if(selection.begin(), selection.end(),
                                       [&](const Shape* s) {
                                           if (!leaving.contains(s))
                                               return false;
                                           window->selected_.remove(s);
                                           return true;
                                       }),
                        selection.end());
    }
    if (fromTopLevel) {
        for (Shape* shape : shapes) {
            auto& top = page.topLevel_;
            const auto at = std::find(top.rbegin(), top.rend(), shape);
            if (at != top.rend())
                top.erase(std::next(at).base());
            const int number = SheetNumber(shape->name_);
            if (number > 0 && page.nextSheet_ == number + 1)
                page.nextSheet_ = number;
        }
    }
    // Off the list of the page's shapes, in one pass (or from its end, where
    // the shapes of the last command are).
    owned.clear();
    places.clear();
    auto& all = page.shapes_;
    std::size_t first = all.size();
    std::size_t found = 0;
    while (first > 0 && found < count && leaving.contains(all[first - 1].get())) {
        --first;
        ++found;
    }
    if (found < count)
        first = 0;
    std::size_t kept = first;
    for (std::size_t i = first; i < all.size(); ++i) {
        if (leaving.contains(all[i].get())) {
            places.push_back(i);
            owned.push_back(std::move(all[i]));
        } else {
            all[kept++] = std::move(all[i]);
        }
    }
    all.resize(kept);
    for (Shape* shape : outside)
        relinkAll(*shape);
}

void Application::putBack(Page& page, std::vector<std::unique_ptr<Shape>>& owned,
                          const std::vector<std::size_t>& places, bool toTopLevel,
                          const std::vector<Shape*>& outside) {
    // Back in their places among the page's shapes, in one pass.
    auto& all = page.shapes_;
    std::vector<Shape*> back;
    back.reserve(owned.size());
    for (const auto& shape : owned)
        back.push_back(shape.get());
    if (!places.empty() && places.front() >= all.size()) {
        for (auto& shape : owned)
            all.push_back(std::move(shape));
    } else {
        std::vector<std::unique_ptr<Shape>> merged;
        merged.reserve(all.size() + owned.size());
        std::size_t from = 0, next = 0;
        while (merged.size() < all.size() + owned.size()) {
            if (next < owned.size() && places[next] == merged.size())
                merged.push_back(std::move(owned[next++]));
            else if (from < all.size())
                merged.push_back(std::move(all[from++]));
            else
                merged.push_back(std::move(owned[next++]));
        }
        all = std::move(merged);
    }
    owned.clear();
    for (Shape* shape : back) {
        objects_.insert(shape->handle_, shape);
        page.byName_.insert(shape->name_.toLower(), shape);
        for (Cell& cell : shape->cells_)
            cellsById_.insert(cell.id, {shape, &cell});
        for (std::size_t row = 1; row < shape->geometry_.size(); ++row)
            for (Cell* cell : RowCells(shape->geometry_[row]))
                cellsById_.insert(cell->id, {shape, cell});
        listMentioning(*shape);
        if (toTopLevel) {
            page.topLevel_.push_back(shape);
            const int number = SheetNumber(shape->name_);
            if (number > 0)
                page.nextSheet_ = std::max(page.nextSheet_, number + 1);
        }
    }
    for (Shape* shape : back)
        relinkAll(*shape);
    for (Shape* shape : outside)
        relinkAll(*shape);
}

void Application::Delete(Window& window) {
    if (!window.page_)
        Refuse(errors::NotOnPage,
               QStringLiteral("A stencil window shows no page; delete shapes in a drawing "
                              "window."));
    if (window.selection_.empty())
        Refuse(errors::EmptySelection, QStringLiteral("Nothing is selected to delete."));
    Page& page = *window.page_;
    BeginStep(QStringLiteral("Delete"));
    // The selected shapes whose group is not selected too, and every shape
    // that goes with them.
    std::vector<Shape*> tops;
    for (Shape* shape : window.selection_) {
        bool inside = false;
        for (Shape* up = shape->parent_; up && !inside; up = up->parent_)
            inside = window.selected_.contains(up);
        if (!inside)
            tops.push_back(shape);
    }
    std::vector<Shape*> leaving;
    for (Shape* top : tops) {
        std::vector<Shape*> queue{top};
        while (!queue.empty()) {
            Shape* shape = queue.back();
            queue.pop_back();
            leaving.push_back(shape);
            for (Shape* member : shape->members_)
                queue.push_back(member);
        }
    }
    const QSet<const Shape*> topSet(tops.begin(), tops.end());
    if (std::any_of(tops.begin(), tops.end(), [](const Shape* s) { return !s->parent_; })) {
        noteTopLevel(page);
        auto& top = page.topLevel_;
        top.erase(std::remove_if(top.begin(), top.end(),
                                 [&](const Shape* s) { return topSet.contains(s); }),
                  top.end());
    }
    for (Shape* shape : tops)
        if (Shape* group = shape->parent_) {
            note(*group);
            auto& members = group->members_;
            members.erase(std::remove(members.begin(), members.end(), shape), members.end());
        }
    if (!ownedSteps_.empty())
        for (const Shape* shape : leaving)
            crossSteps(shape);
    Step::Record record;
    record.kind = Step::Record::Kind::Removed;
    record.page = &page;
    record.shapes = leaving;
    takeOut(page, record.shapes, false, record.owned, record.places, record.outside);
    if (Step* step = recording(*page.document_))
        step->records_.push_back(std::move(record));
    edited(page.document_);
    EndStep(true);
}

} // namespace model
