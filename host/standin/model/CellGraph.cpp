// The cell graph: cells found by name or place, their formulas, the links
// between them, and values computed, passed on and changed whole or not at
// all; geometry rows made, named, inserted and deleted, and the formulas that
// name them kept on their rows.
#include "host/standin/model/CellGraph.h"

#include "host/standin/model/Model.h"
#include "host/standin/model/ModelParts.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace model {

using namespace detail;
using formula::Expr;
using formula::Node;

namespace {
// A formula that only names a cell ("Sheet.7!Angle"): a link, which may come
// back on itself, so that two shapes turn together.
bool isLink(const Cell& cell) {
    return cell.expr && cell.expr->kind == Node::Kind::Reference;
}
} // namespace

void CellGraph::addCell(Shape& shape, const QString& name, const QString& text, bool computed) {
    Cell cell;
    cell.name = name;
    cell.formula = text;
    cell.expr = formula::read(text).expr;
    cell.computed = computed;
    shape.cells_.push_back(std::move(cell));
}

void CellGraph::setExpr(Shape& shape, Cell& cell, formula::Expr expr) {
    parts_.history->note(shape, &cell);
    const bool mentions = expr && formula::mentionsGeometry(*expr);
    const bool named = mentions && formula::namesShapeGeometry(*expr);
    cell.expr = std::move(expr);
    link(shape, cell);
    invalidate(cell);
    if (named != cell.namesShapeGeometry) {
        cell.namesShapeGeometry = named;
        shape.namedMentions_ += named ? 1 : -1;
        listMentioning(shape);
    }
    if (mentions == cell.mentionsGeometry)
        return;
    cell.mentionsGeometry = mentions;
    if (cell.row == 0) {
        shape.cellMentions_ += mentions ? 1 : -1;
    } else {
        const GeometryRow& row = shape.geometry_[static_cast<std::size_t>(cell.row)];
        const bool listed = row.x.mentionsGeometry || row.y.mentionsGeometry;
        auto& list = shape.rowMentions_;
        const auto at = std::lower_bound(list.begin(), list.end(), cell.row);
        const bool there = at != list.end() && *at == cell.row;
        if (listed && !there)
            list.insert(at, cell.row);
        else if (!listed && there)
            list.erase(at);
    }
}

void CellGraph::setNumber(Shape& shape, Cell& cell, double value) {
    save(shape, cell);
    cell.formula = formula::numberText(value);
    setExpr(shape, cell, formula::makeNumber(value));
    holdValue(cell, value);
}

// Everything known about a shape's formulas, from scratch: for a shape just made.
void CellGraph::indexMentions(Shape& shape) {
    shape.namedMentions_ = 0;
    const auto mentions = [&](Cell& cell) {
        cell.mentionsGeometry = cell.expr && formula::mentionsGeometry(*cell.expr);
        cell.namesShapeGeometry = cell.mentionsGeometry && formula::namesShapeGeometry(*cell.expr);
        if (cell.namesShapeGeometry)
            ++shape.namedMentions_;
        return cell.mentionsGeometry;
    };
    shape.cellMentions_ = 0;
    for (Cell& cell : shape.cells_) {
        cell.row = 0;
        if (mentions(cell))
            ++shape.cellMentions_;
    }
    shape.rowMentions_.clear();
    for (std::size_t row = 1; row < shape.geometry_.size(); ++row) {
        GeometryRow& r = shape.geometry_[row];
        const bool x = mentions(r.x);
        if (mentions(r.y) || x)
            shape.rowMentions_.push_back(static_cast<int>(row));
    }
    listMentioning(shape);
}

// The page keeps the shapes, not its sheet, whose formulas name geometry cells
// by their shape's name.
void CellGraph::listMentioning(Shape& shape) {
    if (!shape.page_ || shape.kind_ == ShapeKind::PageSheet)
        return;
    if (shape.namedMentions_ > 0)
        shape.page_->mentioning_.insert(&shape);
    else
        shape.page_->mentioning_.remove(&shape);
}

Cell* CellGraph::findCell(Shape& shape, QStringView name) const {
    for (Cell& cell : shape.cells_)
        if (sameName(cell.name, name))
            return &cell;
    const GeometryCellName geometry = parseGeometryName(name);
    if (geometry.valid && geometry.row >= 1 &&
        geometry.row < static_cast<int>(shape.geometry_.size())) {
        GeometryRow& row = shape.geometry_[static_cast<std::size_t>(geometry.row)];
        return geometry.column == 0 ? &row.x : &row.y;
    }
    return nullptr;
}

Cell& CellGraph::cellNamed(Shape& shape, const QString& name) const {
    Cell* cell = findCell(shape, name);
    if (!cell)
        refuse(errors::NoSuchCell,
               QStringLiteral("%1 has no cell named %2.").arg(shape.name_, quoted(name)));
    return *cell;
}

Cell& CellGraph::cellAt(Shape& shape, int section, int row, int column) const {
    parts_.geometry->checkVertexRow(shape, section, row, QStringLiteral("holds no vertex"));
    GeometryRow& r = shape.geometry_[static_cast<std::size_t>(row)];
    if (column == 2 && r.type == arcToRow)
        return r.a;
    if (column != 0 && column != 1)
        refuse(errors::BadColumn,
               r.type == arcToRow
                   ? QStringLiteral("An arc row has column 0 (x), column 1 (y) and column 2 (its "
                                    "bow), no column %1.")
                         .arg(column)
                   : QStringLiteral("A vertex row has column 0 (x) and column 1 (y), "
                                    "no column %1.")
                         .arg(column));
    return column == 0 ? r.x : r.y;
}

bool CellGraph::hasCell(const Shape& shape, const QString& cell) const {
    return findCell(const_cast<Shape&>(shape), cell) != nullptr;
}

formula::Expr CellGraph::readFormula(const QString& text) const {
    formula::Reading reading = formula::read(text);
    if (!reading.expr)
        refuse(
            errors::BadFormula,
            QStringLiteral("The formula %1 cannot be read: %2.").arg(quoted(text), reading.error));
    return reading.expr;
}

void CellGraph::assignFormula(Shape& shape, Cell& cell, const QString& text) {
    if (cell.computed)
        refuse(errors::ComputedCell,
               QStringLiteral("%1 of %2 follows from the line's end points; write BeginX, BeginY, "
                              "EndX or EndY, or set its value.")
                   .arg(cell.name, shape.name_));
    const Expr expr = readFormula(text);
    double value = 0;
    try {
        value = computeAs(shape, cell, *expr);
    } catch (const formula::EvaluationError& error) {
        refuse(errors::BadFormula, QStringLiteral("The formula %1 cannot be computed: %2.")
                                       .arg(quoted(text), error.text()));
    }
    parts_.history->note(shape, &cell);
    cell.formula = text;
    setExpr(shape, cell, expr);
    holdValue(cell, value);
}

CellGraph::CellRef CellGraph::target(Shape& shape, const Node& reference) const {
    Shape* owner = &shape;
    if (!reference.shape.isEmpty())
        owner =
            shape.page_ ? shape.page_->byName_.value(reference.shape.toLower(), nullptr) : nullptr;
    return {owner, owner ? findCell(*owner, reference.cell) : nullptr};
}

void CellGraph::collectReferences(Shape& shape, const Node& node,
                                  std::vector<CellRef>& into) const {
    if (node.kind == Node::Kind::Reference) {
        const CellRef ref = target(shape, node);
        if (ref.cell)
            into.push_back(ref);
        return;
    }
    // The reader keeps trees low (formula::maxDepth), so this recursion is shallow.
    for (const Expr& operand : node.operands)
        collectReferences(shape, *operand, into);
}

double CellGraph::cachedValue(Shape& shape, const Node& reference) const {
    const CellRef ref = target(shape, reference);
    if (!ref.shape)
        throw formula::EvaluationError(
            QStringLiteral("there is no shape named %1").arg(quoted(reference.shape)));
    if (!ref.cell)
        throw formula::EvaluationError(QStringLiteral("%1 has no cell named %2")
                                           .arg(ref.shape->name_, quoted(reference.cell)));
    return ref.cell->value;
}

// A cell's value is kept until a cell its formula names changes, which makes
// it and everything that follows from it stale. A stale cell is computed again
// when read, once the stale cells it names are: depth first, on a stack of its
// own rather than the program's, so that neither long chains nor many paths to
// one cell cost more than one computation per stale cell. The cells of a cycle
// of links keep the value they hold.
void CellGraph::refresh(Shape& shape, Cell& cell) {
    if (!cell.stale || cell.evaluating)
        return;
    struct Frame {
        Shape* shape;
        Cell* cell;
        std::size_t next = 0;
        bool onCycle = false;
    };
    std::vector<Frame> stack;
    const auto push = [&](Shape& s, Cell& c) {
        c.evaluating = true;
        stack.push_back({&s, &c});
    };
    push(shape, cell);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.cell->precedents.size()) {
            const CellRef need = cellsById_.value(top.cell->precedents[top.next++]);
            if (!need.cell)
                continue;
            if (need.cell->evaluating) {
                for (std::size_t i = stack.size(); i-- > 0;) {
                    stack[i].onCycle = true;
                    if (stack[i].cell == need.cell)
                        break;
                }
            } else if (need.cell->stale) {
                push(*need.shape, *need.cell);
            }
            continue;
        }
        Shape& s = *top.shape;
        Cell& c = *top.cell;
        const bool onCycle = top.onCycle;
        stack.pop_back();
        c.evaluating = false;
        c.stale = false;
        if (!c.expr || onCycle)
            continue;
        ++evaluations_;
        try {
            c.value = formula::evaluate(
                *c.expr, [&](const Node& reference) { return cachedValue(s, reference); });
            c.held = false;
        } catch (const formula::EvaluationError&) {
            // The cell keeps its last value until its formula can be computed again.
            c.held = true;
        }
    }
}

// A cycle through cell would run from one of the cells the formula names, on
// through the cells that follow from cell, back to it. Only the cells that
// follow from cell are looked at.
bool CellGraph::closesCycle(const Cell& cell, const Node& expr,
                            const std::vector<CellRef>& needs) const {
    QSet<quint32> following;
    std::vector<const Cell*> queue{&cell};
    while (!queue.empty()) {
        const Cell* c = queue.back();
        queue.pop_back();
        for (quint32 dependent : c->dependents)
            if (!following.contains(dependent)) {
                following.insert(dependent);
                if (const Cell* next = cellsById_.value(dependent).cell)
                    queue.push_back(next);
            }
    }
    const Cell* back = nullptr;
    for (const CellRef& need : needs) {
        if (need.cell == &cell)
            return true;
        if (following.contains(need.cell->id))
            back = need.cell;
    }
    if (!back)
        return false;
    if (expr.kind != Node::Kind::Reference)
        return true;
    // A link back: every cell on the way from cell to it must be a link too.
    QSet<quint32> seen{back->id};
    queue = {back};
    while (!queue.empty()) {
        const Cell* c = queue.back();
        queue.pop_back();
        if (!isLink(*c))
            return true;
        for (quint32 precedent : c->precedents)
            if (following.contains(precedent) && !seen.contains(precedent)) {
                seen.insert(precedent);
                queue.push_back(cellsById_.value(precedent).cell);
            }
    }
    return false;
}

double CellGraph::computeAs(Shape& shape, Cell& cell, const Node& expr) {
    std::vector<CellRef> needs;
    collectReferences(shape, expr, needs);
    if (closesCycle(cell, expr, needs))
        throw formula::EvaluationError(
            QStringLiteral("it depends on %1 itself, through the cells it names").arg(cell.name));
    {
        Evaluating guard(cell);
        for (const CellRef& need : needs)
            refresh(*need.shape, *need.cell);
    }
    ++evaluations_;
    return formula::evaluate(expr,
                             [&](const Node& reference) { return cachedValue(shape, reference); });
}

void CellGraph::enroll(Shape& shape, bool andLink) {
    const auto number = [&](Cell& cell) {
        cell.id = nextCell_++;
        cell.precedents.clear();
        cell.dependents.clear();
        cell.stale = true;
        cellsById_.insert(cell.id, {&shape, &cell});
    };
    for (Cell& cell : shape.cells_)
        number(cell);
    for (std::size_t row = 1; row < shape.geometry_.size(); ++row)
        for (Cell* cell : rowCells(shape.geometry_[row]))
            number(*cell);
    if (!andLink)
        return;
    for (Cell& cell : shape.cells_)
        link(shape, cell);
    for (std::size_t row = 1; row < shape.geometry_.size(); ++row)
        for (Cell* cell : rowCells(shape.geometry_[row]))
            link(shape, *cell);
}

void CellGraph::unlink(Cell& cell) {
    for (quint32 precedent : cell.precedents)
        if (Cell* named = cellsById_.value(precedent).cell) {
            // The order of dependents means nothing: the last link made is
            // sought first, and the gap is filled from the end.
            auto& list = named->dependents;
            const auto at = std::find(list.rbegin(), list.rend(), cell.id);
            if (at != list.rend()) {
                *at = list.back();
                list.pop_back();
            }
        }
    cell.precedents.clear();
}

void CellGraph::link(Shape& shape, Cell& cell) {
    if (cell.id == 0)
        return; // not in the graph: the component row
    unlink(cell);
    std::vector<CellRef> needs;
    if (cell.expr)
        collectReferences(shape, *cell.expr, needs);
    for (const CellRef& need : needs) {
        if (need.cell->id == 0 || std::find(cell.precedents.begin(), cell.precedents.end(),
                                            need.cell->id) != cell.precedents.end())
            continue;
        cell.precedents.push_back(need.cell->id);
        need.cell->dependents.push_back(cell.id);
    }
}

void CellGraph::invalidate(Cell& cell) {
    cell.stale = true;
    std::vector<const Cell*> queue{&cell};
    while (!queue.empty()) {
        const Cell* c = queue.back();
        queue.pop_back();
        for (quint32 dependent : c->dependents) {
            Cell* next = cellsById_.value(dependent).cell;
            // A stale cell's dependents are stale already.
            if (next && !next->stale) {
                next->stale = true;
                queue.push_back(next);
            }
        }
    }
}

void CellGraph::holdValue(Cell& cell, double value) {
    invalidate(cell);
    cell.value = value;
    cell.stale = false;
}

void CellGraph::setFormula(Shape& shape, const QString& cell, const QString& formula) {
    assignFormula(shape, cellNamed(shape, cell), formula);
    parts_.documents->edited(shape);
}

double CellGraph::getValue(Shape& shape, const QString& cell) {
    return evaluate(shape, cellNamed(shape, cell));
}

void CellGraph::setValue(Shape& shape, const QString& cell, double value) {
    checkFinite(value);
    changeValue(shape, cellNamed(shape, cell), value);
    parts_.documents->edited(shape);
}

void CellGraph::setFormulaAt(Shape& shape, int section, int row, int column,
                             const QString& formula) {
    assignFormula(shape, cellAt(shape, section, row, column), formula);
    parts_.documents->edited(shape);
}

double CellGraph::getValueAt(Shape& shape, int section, int row, int column) {
    return evaluate(shape, cellAt(shape, section, row, column));
}

void CellGraph::setValueAt(Shape& shape, int section, int row, int column, double value) {
    checkFinite(value);
    changeValue(shape, cellAt(shape, section, row, column), value);
    parts_.documents->edited(shape);
}

double CellGraph::valueOf(Shape& shape, QStringView cell) {
    Cell* found = findCell(shape, cell);
    return found ? evaluate(shape, *found) : 0;
}

void CellGraph::save(Shape& shape, Cell& cell) {
    parts_.history->note(shape, &cell);
    if (journal_)
        journal_->push_back({&shape, &cell, cell.formula, cell.expr, cell.value});
}

// A value change leaves every cell as it was when any part of it is refused:
// a value that is not a finite number, a line whose length, middle or
// direction cannot be computed any more, or too many cells.
void CellGraph::changeValue(Shape& shape, Cell& cell, double value) {
    std::vector<Saved> journal;
    journal_ = &journal;
    stores_ = 0;
    try {
        storeValue(shape, cell, value, 0);
        QSet<Shape*> lines;
        for (const Saved& saved : journal)
            if (saved.shape->kind_ == ShapeKind::Line)
                lines.insert(saved.shape);
        for (Shape* line : lines)
            for (Cell& computed : line->cells_)
                if (computed.computed) {
                    try {
                        computeAs(*line, computed, *computed.expr);
                    } catch (const formula::EvaluationError& error) {
                        refuse(errors::BadValue,
                               QStringLiteral("%1 of %2 would be out of range (%3); the value %4 "
                                              "is not set.")
                                   .arg(computed.name, line->name_, error.text())
                                   .arg(value));
                    }
                }
    } catch (...) {
        journal_ = nullptr;
        for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
            it->cell->formula = it->formula;
            setExpr(*it->shape, *it->cell, it->expr);
            it->cell->value = it->value;
        }
        throw;
    }
    journal_ = nullptr;
}

// A value set on a cell whose formula only names another cell goes on to that
// cell, and from there on while formulas only name cells, so that a shape
// whose angle follows another turns that other one. The chain ends at a cell
// with a formula of its own, which takes the value as its new formula, or
// where it comes back on itself, where every cell of the cycle keeps its
// formula and takes the value.
void CellGraph::storeValue(Shape& shape, Cell& cell, double value, int depth) {
    checkFinite(value);
    if (++stores_ > maxStores)
        refuse(errors::BadValue,
               QStringLiteral("The value would pass on to more than %1 cells.").arg(maxStores));
    if (depth > maxChain)
        return; // a chain of lines whose ends follow other lines' middles: stop here
    std::vector<std::pair<Shape*, Cell*>> chain{{&shape, &cell}};
    QSet<const Cell*> seen{&cell};
    while (!chain.back().second->computed &&
           chain.back().second->expr->kind == Node::Kind::Reference) {
        Shape& from = *chain.back().first;
        const Node& reference = *chain.back().second->expr;
        Shape* target = &from;
        if (!reference.shape.isEmpty())
            target = from.page_ ? from.page_->byName_.value(reference.shape.toLower(), nullptr)
                                : nullptr;
        Cell* next = target ? findCell(*target, reference.cell) : nullptr;
        if (!next || seen.contains(next))
            break;
        seen.insert(next);
        chain.emplace_back(target, next);
    }
    auto [lastShape, last] = chain.back();
    if (last->computed) {
        moveLine(*lastShape, *last, value, depth);
    } else if (last->expr->kind == Node::Kind::Reference) {
        // A name of a cell that cannot be found: the value stays until it can.
        save(*lastShape, *last);
        holdValue(*last, value);
    } else {
        setNumber(*lastShape, *last, value);
    }
    // The links on the way hold the value too: where they come back in a
    // cycle, that is the value they keep.
    for (auto& [s, c] : chain)
        if (!c->computed && c != last) {
            save(*s, *c);
            holdValue(*c, value);
        }
}

// The cells a line computes from its end points take a value by moving the
// ends: PinX and PinY shift the line, Width stretches it about its middle,
// Angle turns it about its middle.
void CellGraph::moveLine(Shape& shape, Cell& cell, double value, int depth) {
    if (sameName(cell.name, wire::cell::width) && value < 0)
        refuse(errors::BadValue, QStringLiteral("A line cannot be shorter than 0."));
    Cell& bx = *findCell(shape, wire::cell::beginX);
    Cell& by = *findCell(shape, wire::cell::beginY);
    Cell& ex = *findCell(shape, wire::cell::endX);
    Cell& ey = *findCell(shape, wire::cell::endY);
    const Point b{evaluate(shape, bx), evaluate(shape, by)};
    const Point e{evaluate(shape, ex), evaluate(shape, ey)};
    const Point mid{(b.x + e.x) / 2, (b.y + e.y) / 2};
    if (sameName(cell.name, wire::cell::pinX)) {
        storeValue(shape, bx, b.x + value - mid.x, depth + 1);
        storeValue(shape, ex, e.x + value - mid.x, depth + 1);
        return;
    }
    if (sameName(cell.name, wire::cell::pinY)) {
        storeValue(shape, by, b.y + value - mid.y, depth + 1);
        storeValue(shape, ey, e.y + value - mid.y, depth + 1);
        return;
    }
    double length = std::hypot(e.x - b.x, e.y - b.y);
    double angle = std::atan2(e.y - b.y, e.x - b.x);
    if (sameName(cell.name, wire::cell::width))
        length = value;
    else
        angle = value;
    const double hx = std::cos(angle) * length / 2, hy = std::sin(angle) * length / 2;
    storeValue(shape, bx, mid.x - hx, depth + 1);
    storeValue(shape, by, mid.y - hy, depth + 1);
    storeValue(shape, ex, mid.x + hx, depth + 1);
    storeValue(shape, ey, mid.y + hy, depth + 1);
}

void CellGraph::relinkAll(Shape& shape) {
    for (Cell& cell : shape.cells_) {
        link(shape, cell);
        invalidate(cell);
    }
    for (std::size_t row = 1; row < shape.geometry_.size(); ++row) {
        for (Cell* cell : rowCells(shape.geometry_[row])) {
            link(shape, *cell);
            invalidate(*cell);
        }
    }
}

void CellGraph::computeMaster(Shape& shape, const std::function<void(const QString&)>& bad) {
    // Every formula must be computable from the master's own cells, and
    // none may come back to its own cell: computed in the order they
    // follow from each other, a cell on a cycle is never reached.
    std::vector<Cell*> cells;
    for (Cell& cell : shape.cells_)
        cells.push_back(&cell);
    for (std::size_t row = 1; row < shape.geometry_.size(); ++row)
        for (Cell* cell : rowCells(shape.geometry_[row]))
            cells.push_back(cell);
    QHash<quint32, int> waiting; // precedents not computed yet
    std::vector<Cell*> ready;
    for (Cell* cell : cells) {
        waiting.insert(cell->id, static_cast<int>(cell->precedents.size()));
        if (cell->precedents.empty())
            ready.push_back(cell);
    }
    std::size_t done = 0;
    while (!ready.empty()) {
        Cell& cell = *ready.back();
        ready.pop_back();
        ++done;
        try {
            ++evaluations_;
            holdValue(cell, formula::evaluate(*cell.expr, [&](const Node& reference) {
                          return cachedValue(shape, reference);
                      }));
        } catch (const formula::EvaluationError& error) {
            bad(QStringLiteral("cell %1: %2").arg(cell.name, error.text()));
        }
        for (quint32 dependent : cell.dependents)
            if (--waiting[dependent] == 0)
                ready.push_back(cellsById_.value(dependent).cell);
    }
    if (done < cells.size())
        for (Cell* cell : cells)
            if (waiting.value(cell->id) > 0)
                bad(QStringLiteral("cell %1: it depends on itself, through the cells it names")
                        .arg(cell->name));
}

void CellGraph::issueId(Shape& shape, Cell& cell) {
    cell.id = nextCell_++;
    cellsById_.insert(cell.id, {&shape, &cell});
}

} // namespace model
