#include "host/standin/model/Step.h"

#include <algorithm>
#include <utility>

namespace model {

Step::Step(Parts& parts, Document& drawing, const QString& name)
    : QUndoCommand(name), parts_(parts), drawing_(drawing) {}

Step::~Step() = default;

Step::ShapeState Step::capture(const Shape& shape) {
    ShapeState state;
    state.cells.reserve(shape.cells_.size());
    for (const Cell& cell : shape.cells_)
        state.cells.push_back({cell.formula, cell.expr, cell.value});
    state.style1 = shape.style1_;
    state.style2 = shape.style2_;
    state.text = shape.text_;
    state.ownText = shape.ownText_;
    state.parent = shape.parent_;
    state.members = shape.members_;
    return state;
}

Step::RowState Step::capture(const GeometryRow& row) {
    return {row.type,
            {row.x.formula, row.x.expr, row.x.value},
            {row.y.formula, row.y.expr, row.y.value},
            {row.a.formula, row.a.expr, row.a.value}};
}

bool Step::unchanged() const {
    // A value is compared where it is known, not computed again: one that
    // follows from a formula changes only with a formula the step changed.
    const auto sameCell = [](const Cell& cell, const CellState& state) {
        return cell.formula == state.formula && (cell.stale || cell.value == state.value);
    };
    // A step that made, deleted or moved anything changed the drawing; looked
    // at first, since a row it deleted or moved is no longer where an earlier
    // record of the step found it.
    if (std::any_of(records_.begin(), records_.end(), [](const Record& record) {
            return record.kind != Record::Kind::Changed && record.kind != Record::Kind::RowChanged;
        }))
        return false;
    for (const Record& record : records_) {
        const Shape& shape = *record.shapes.front();
        if (record.kind == Record::Kind::RowChanged) {
            if (static_cast<std::size_t>(record.row) >= shape.geometry_.size())
                return false;
            const GeometryRow& row = shape.geometry_[static_cast<std::size_t>(record.row)];
            if (row.type != record.rowState.type || !sameCell(row.x, record.rowState.x) ||
                !sameCell(row.y, record.rowState.y) || !sameCell(row.a, record.rowState.a))
                return false;
            continue;
        }
        const ShapeState& was = record.state;
        if (shape.style1_ != was.style1 || shape.style2_ != was.style2 || shape.text_ != was.text ||
            shape.ownText_ != was.ownText || shape.parent_ != was.parent ||
            shape.members_ != was.members)
            return false;
        for (std::size_t i = 0; i < was.cells.size(); ++i)
            if (!sameCell(shape.cells_[i], was.cells[i]))
                return false;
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
    const bool wasUnrecorded = parts_.history->setUnrecorded(true);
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
        if (record.kind == Record::Kind::Changed) {
            Shape& shape = *record.shapes.front();
            for (Cell& cell : shape.cells_) {
                parts_.cells->link(shape, cell);
                parts_.cells->invalidate(cell);
            }
        }
    parts_.history->setUnrecorded(wasUnrecorded);
    done_ = forward;
    parts_.changed();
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
    case Record::Kind::RowChanged: {
        Shape& shape = *record.shapes.front();
        swapRow(shape, shape.geometry_[static_cast<std::size_t>(record.row)], record.rowState);
        return;
    }
    case Record::Kind::RowInserted:
    case Record::Kind::RowDeleted:
        // Inserted: out on undo, in on redo; deleted the other way round.
        if ((record.kind == Record::Kind::RowInserted) == done_)
            removeRow(*record.shapes.front(), record.row, record.rowState);
        else
            insertRow(*record.shapes.front(), record.row, record.rowState);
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
        parts_.cells->setExpr(shape, cell, was.cells[i].expr);
        cell.value = was.cells[i].value;
    }
    shape.style1_ = was.style1;
    shape.style2_ = was.style2;
    shape.text_ = was.text;
    shape.ownText_ = was.ownText;
    shape.parent_ = was.parent;
    shape.members_ = was.members;
    record.state = std::move(now);
}

void Step::swapRow(Shape& shape, GeometryRow& row, RowState& state) {
    RowState now = capture(row);
    row.type = state.type;
    for (auto [cell, was] :
         {std::pair{&row.x, &state.x}, std::pair{&row.y, &state.y}, std::pair{&row.a, &state.a}}) {
        cell->formula = was->formula;
        parts_.cells->setExpr(shape, *cell, was->expr);
        cell->value = was->value;
    }
    state = std::move(now);
}

void Step::removeRow(Shape& shape, int at, RowState& into) {
    GeometryRow& row = shape.geometry_[static_cast<std::size_t>(at)];
    const std::vector<Cell*> cells = rowCells(row);
    for (Cell* cell : cells)
        parts_.cells->refresh(shape, *cell);
    into = capture(row);
    // Whatever still names its cells is linked again once it is gone.
    std::vector<std::pair<Shape*, Cell*>> naming;
    for (Cell* cell : cells) {
        for (quint32 dependent : cell->dependents) {
            const CellGraph::CellRef ref = parts_.cells->cellById(dependent);
            if (ref.cell && std::find(cells.begin(), cells.end(), ref.cell) == cells.end())
                naming.emplace_back(ref.shape, ref.cell);
        }
        if (cell->namesShapeGeometry)
            --shape.namedMentions_;
        parts_.cells->unlink(*cell);
        parts_.cells->invalidate(*cell);
        parts_.cells->forgetId(*cell);
    }
    auto& listed = shape.rowMentions_;
    listed.erase(std::remove(listed.begin(), listed.end(), at), listed.end());
    for (int& r : listed)
        if (r > at)
            --r;
    touchedRows_.remove(&row);
    shape.geometry_.erase(static_cast<std::size_t>(at));
    parts_.geometry->nameRows(shape, static_cast<std::size_t>(at));
    parts_.cells->listMentioning(shape);
    for (auto [s, cell] : naming) {
        parts_.cells->link(*s, *cell);
        parts_.cells->invalidate(*cell);
    }
}

void Step::insertRow(Shape& shape, int at, const RowState& state) {
    for (int& r : shape.rowMentions_)
        if (r >= at)
            ++r;
    GeometryRow row;
    row.type = state.type;
    shape.geometry_.insert(static_cast<std::size_t>(at), std::move(row));
    parts_.geometry->nameRows(shape, static_cast<std::size_t>(at));
    GeometryRow& added = shape.geometry_[static_cast<std::size_t>(at)];
    for (auto [cell, was] : {std::pair{&added.x, &state.x}, std::pair{&added.y, &state.y},
                             std::pair{&added.a, &state.a}}) {
        cell->formula = was->formula;
        cell->expr = was->expr;
        cell->value = was->value;
        cell->stale = true;
    }
    const std::vector<Cell*> cells = rowCells(added);
    bool mentions = false;
    for (Cell* cell : cells) {
        cell->mentionsGeometry = cell->expr && formula::mentionsGeometry(*cell->expr);
        cell->namesShapeGeometry =
            cell->mentionsGeometry && formula::namesShapeGeometry(*cell->expr);
        if (cell->namesShapeGeometry)
            ++shape.namedMentions_;
        mentions = mentions || cell->mentionsGeometry;
        parts_.cells->issueId(shape, *cell);
    }
    if (mentions) {
        auto& listed = shape.rowMentions_;
        listed.insert(std::lower_bound(listed.begin(), listed.end(), at), at);
    }
    parts_.cells->listMentioning(shape);
    for (Cell* cell : cells)
        parts_.cells->link(shape, *cell);
}

void Step::takeOut(Record& record) {
    parts_.documents->takeOut(*record.page, record.shapes, record.kind == Record::Kind::Added,
                              record.owned, record.places, record.outside);
}

void Step::putBack(Record& record) {
    parts_.documents->putBack(*record.page, record.owned, record.places,
                              record.kind == Record::Kind::Added, record.outside);
}

} // namespace model
