#include "host/standin/model/Step.h"

#include <utility>

namespace model {

Step::Step(Application& app, Document& drawing, const QString& name)
    : QUndoCommand(name), app_(app), drawing_(drawing) {}

Step::~Step() = default;

Step::ShapeState Step::capture(const Shape& shape) {
    ShapeState state;
    state.cells.reserve(shape.cells_.size());
    for (const Cell& cell : shape.cells_)
        state.cells.push_back({cell.formula, cell.expr, cell.value});
    if (shape.geometry_.size() > 1)
        state.rows.reserve(shape.geometry_.size() - 1);
    for (std::size_t row = 1; row < shape.geometry_.size(); ++row) {
        const GeometryRow& r = shape.geometry_[row];
        state.rows.push_back(
            {r.type, {r.x.formula, r.x.expr, r.x.value}, {r.y.formula, r.y.expr, r.y.value}});
    }
    state.style1 = shape.style1_;
    state.style2 = shape.style2_;
    state.text = shape.text_;
    state.parent = shape.parent_;
    state.members = shape.members_;
    return state;
}

bool Step::unchanged() const {
    for (const Record& record : records_) {
        if (record.kind != Record::Kind::Changed)
            return false;
        const Shape& shape = *record.shapes.front();
        const ShapeState& was = record.state;
        // A value is compared where it is known, not computed again: one that
        // follows from a formula changes only with a formula the step changed.
        const auto sameCell = [](const Cell& cell, const CellState& state) {
            return cell.formula == state.formula && (cell.stale || cell.value == state.value);
        };
        if (shape.cells_.size() != was.cells.size() ||
            shape.geometry_.size() != was.rows.size() + 1 || shape.style1_ != was.style1 ||
            shape.style2_ != was.style2 || shape.text_ != was.text || shape.parent_ != was.parent ||
            shape.members_ != was.members)
            return false;
        for (std::size_t i = 0; i < was.cells.size(); ++i)
            if (!sameCell(shape.cells_[i], was.cells[i]))
                return false;
        for (std::size_t i = 0; i < was.rows.size(); ++i) {
            const GeometryRow& row = shape.geometry_[i + 1];
            if (row.type != was.rows[i].type || !sameCell(row.x, was.rows[i].x) ||
                !sameCell(row.y, was.rows[i].y))
                return false;
        }
    }
    return true;
}

void Step::undo() {
    replay(false);
}

void Step::redo() {
    if (done_)
        return; // pushed once carried out
    replay(true);
}

void Step::replay(bool forward) {
    const bool wasUnrecorded = std::exchange(app_.unrecorded_, true);
    if (forward) {
        for (Record& record : records_)
            swap(record);
    } else {
        for (auto it = records_.rbegin(); it != records_.rend(); ++it)
            swap(*it);
    }
    // Every cell the step touched follows from the cells it names as they are
    // now: links made while a shape they name was off the page are made again.
    for (Record& record : records_)
        if (record.kind == Record::Kind::Changed)
            app_.relinkAll(*record.shapes.front());
    app_.unrecorded_ = wasUnrecorded;
    done_ = forward;
    app_.touch();
}

void Step::swap(Record& record) {
    switch (record.kind) {
    case Record::Kind::TopLevel:
        std::swap(record.page->topLevel_, record.topLevel);
        return;
    case Record::Kind::Added:
        if (record.owned.empty())
            takeOut(record);
        else
            putBack(record);
        return;
    case Record::Kind::Removed:
        if (record.owned.empty())
            takeOut(record);
        else
            putBack(record);
        return;
    case Record::Kind::Changed:
        break;
    }
    Shape& shape = *record.shapes.front();
    ShapeState now = capture(shape);
    const ShapeState& was = record.state;
    for (std::size_t i = 0; i < shape.cells_.size() && i < was.cells.size(); ++i) {
        Cell& cell = shape.cells_[i];
        cell.formula = was.cells[i].formula;
        app_.setExpr(shape, cell, was.cells[i].expr);
        cell.value = was.cells[i].value;
    }
    bool sameRows = now.rows.size() == was.rows.size();
    for (std::size_t i = 0; sameRows && i < was.rows.size(); ++i)
        sameRows = now.rows[i].type == was.rows[i].type;
    if (sameRows) {
        for (std::size_t i = 0; i < was.rows.size(); ++i) {
            GeometryRow& row = shape.geometry_[i + 1];
            for (auto [cell, state] :
                 {std::pair{&row.x, &was.rows[i].x}, std::pair{&row.y, &was.rows[i].y}}) {
                cell->formula = state->formula;
                app_.setExpr(shape, *cell, state->expr);
                cell->value = state->value;
            }
        }
    } else {
        replaceRows(shape, was.rows);
    }
    shape.style1_ = was.style1;
    shape.style2_ = was.style2;
    shape.text_ = was.text;
    shape.parent_ = was.parent;
    shape.members_ = was.members;
    app_.indexMentions(shape);
    record.state = std::move(now);
}

// Rows came or went: the shape's rows are made again as they were, with new
// numbers in the cell graph, and every cell that named the old ones is linked
// again to the new.
void Step::replaceRows(Shape& shape, const std::vector<RowState>& rows) {
    std::vector<Shape*> outside;
    QSet<const Shape*> seen{&shape};
    for (std::size_t row = 1; row < shape.geometry_.size(); ++row)
        for (Cell* cell : {&shape.geometry_[row].x, &shape.geometry_[row].y}) {
            for (quint32 dependent : cell->dependents) {
                Shape* other = app_.cellsById_.value(dependent).shape;
                if (other && !seen.contains(other)) {
                    seen.insert(other);
                    outside.push_back(other);
                }
            }
            app_.unlink(*cell);
            app_.cellsById_.remove(cell->id);
        }
    shape.geometry_.resize(1);
    for (const RowState& state : rows) {
        GeometryRow row;
        row.type = state.type;
        row.x.formula = state.x.formula;
        row.x.expr = state.x.expr;
        row.x.value = state.x.value;
        row.y.formula = state.y.formula;
        row.y.expr = state.y.expr;
        row.y.value = state.y.value;
        shape.geometry_.push_back(std::move(row));
    }
    app_.nameRows(shape, 1);
    for (std::size_t row = 1; row < shape.geometry_.size(); ++row)
        for (Cell* cell : {&shape.geometry_[row].x, &shape.geometry_[row].y}) {
            cell->id = app_.nextCell_++;
            cell->stale = true;
            app_.cellsById_.insert(cell->id, {&shape, cell});
        }
    app_.relinkAll(shape);
    for (Shape* other : outside)
        app_.relinkAll(*other);
}

void Step::takeOut(Record& record) {
    app_.takeOut(*record.page, record.shapes, record.kind == Record::Kind::Added, record.owned,
                 record.places, record.outside);
}

void Step::putBack(Record& record) {
    app_.putBack(*record.page, record.owned, record.places, record.kind == Record::Kind::Added,
                 record.outside);
}

} // namespace model
