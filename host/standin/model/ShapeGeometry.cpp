// A shape's geometry rows: rows made, named, inserted and deleted, and the
// formulas that name them kept on their rows.
#include "host/standin/model/ShapeGeometry.h"

#include "host/standin/model/Model.h"
#include "host/standin/model/ModelParts.h"

#include <algorithm>

namespace model {

using namespace detail;
using formula::Expr;
using formula::Node;

// Appends a row with its formula texts and their parsed trees. The cells have no names or row
// numbers until nameRows has run over them.
void ShapeGeometry::addRow(Shape& shape, int type, const QString& x, const QString& y) {
    GeometryRow row;
    row.type = type;
    row.x.formula = x;
    row.x.expr = formula::read(x).expr;
    row.y.formula = y;
    row.y.expr = formula::read(y).expr;
    shape.geometry_.push_back(std::move(row));
}

// Cell names carry the row number, so they must be given anew from the first row whose index
// changed. After an insertion at row 2, rows 2 and up are renamed and row 1 keeps its names.
void ShapeGeometry::nameRows(Shape& shape, std::size_t from) {
    auto& rows = shape.geometry_;
    // Row 0 is set up on every call, whatever from says, because the first row is the component
    // row and not a vertex. That is also why the loop starts at 1 or later.
    if (!rows.empty()) {
        rows[0].type = componentRow;
        rows[0].x.expr = rows[0].y.expr = formula::makeNumber(0);
    }
    for (std::size_t row = std::max<std::size_t>(from, 1); row < rows.size(); ++row) {
        rows[row].x.name = geometryName(static_cast<int>(row), 0);
        rows[row].y.name = geometryName(static_cast<int>(row), 1);
        rows[row].a.name = geometryName(static_cast<int>(row), 2);
        rows[row].x.row = rows[row].y.row = rows[row].a.row = static_cast<int>(row);
    }
}

// Checks the section first, so at least the component row exists when rows are counted. With 5
// rows in all, rows 1 to 4 pass; 0 gets a message of its own, and -1 and 5 are out of range.
void ShapeGeometry::checkVertexRow(const Shape& shape, int section, int row,
                                   const QString& rowZero) const {
    checkSection(shape, section);
    const int count = static_cast<int>(shape.geometry_.size());
    if (row == 0)
        refuse(errors::BadRow, QStringLiteral("Row 0 is the component row of section %1 and %2.")
                                   .arg(geometrySection)
                                   .arg(rowZero));
    if (row < 0 || row >= count)
        refuse(errors::BadRow,
               QStringLiteral("Section %1 of %2 has no row %3; its vertex rows are 1 to %4.")
                   .arg(geometrySection)
                   .arg(shape.name_)
                   .arg(row)
                   .arg(count - 1));
}

// After this returns the shape has a geometry section that is not empty, which lets the callers
// count on row 0 being there.
void ShapeGeometry::checkSection(const Shape& shape, int section) const {
    if (section != geometrySection)
        refuse(errors::NoSuchSection,
               QStringLiteral("Section %1 is not one the host offers; the geometry is section %2.")
                   .arg(section)
                   .arg(geometrySection));
    if (shape.geometry_.empty())
        refuse(errors::NoSuchSection,
               QStringLiteral("%1 has no geometry section.").arg(shape.name_));
}

// Row numbers mean the old numbering until the row is in place, so the order is fixed: read the
// start point, move the references, shift the list of mentioning rows, then insert and name.
int ShapeGeometry::insertSectionRow(Shape& shape, int section, int row, int rowType) {
    checkSection(shape, section);
    if (rowType != lineToRow && rowType != moveToRow && rowType != arcToRow)
        refuse(errors::BadRowType,
               QStringLiteral("Row type %1 cannot be inserted into section %2; use %3 (a line to "
                              "a vertex), %4 (a move to a vertex) or %5 (an arc to a vertex).")
                   .arg(rowType)
                   .arg(geometrySection)
                   .arg(lineToRow)
                   .arg(moveToRow)
                   .arg(arcToRow));
    const int count = static_cast<int>(shape.geometry_.size());
    // row may equal count, which appends behind the last vertex. Row 0 is refused so that the
    // component row stays first.
    if (row < 1 || row > count)
        refuse(errors::BadRow, QStringLiteral("A row can be inserted at rows 1 to %1 of section "
                                              "%2 of %3, not at row %4.")
                                   .arg(count)
                                   .arg(geometrySection)
                                   .arg(shape.name_)
                                   .arg(row));
    // The new vertex starts where the vertex before it is, so the figure does
    // not jump before its values are written.
    const int from = row > 1 ? row - 1 : (count > 1 ? 1 : 0);
    // Inserting at row 3 takes the point of row 2. At row 1 no vertex comes before, so the present
    // row 1 lends its point; with only the component row there, the new vertex starts at (0, 0).
    double x = 0, y = 0;
    if (from > 0) {
        x = parts_.cells->evaluate(shape, shape.geometry_[static_cast<std::size_t>(from)].x);
        y = parts_.cells->evaluate(shape, shape.geometry_[static_cast<std::size_t>(from)].y);
    }
    // Must come before the insertion, as it finds formulas and rows by their present indices.
    renumberReferences(shape, row, +1);
    // rowMentions_ holds indices of rows whose formulas name geometry cells. Those at or behind
    // the new row move up: for an insertion at 2, the list 1, 2, 4 becomes 1, 3, 5.
    for (int& listed : shape.rowMentions_)
        if (listed >= row)
            ++listed;
    GeometryRow inserted;
    inserted.type = rowType;
    setNumberOf(inserted.x, x);
    setNumberOf(inserted.y, y);
    // An arc starts straight, with no bow.
    setNumberOf(inserted.a, 0);
    shape.geometry_.insert(static_cast<std::size_t>(row), std::move(inserted));
    nameRows(shape, static_cast<std::size_t>(row));
    // Taken afresh from the vector, because inserted was moved from and the insertion may have
    // moved the rows in memory.
    GeometryRow& added = shape.geometry_[static_cast<std::size_t>(row)];
    for (Cell* cell : rowCells(added)) {
        parts_.cells->issueId(shape, *cell);
        cell->stale = false;
    }
    parts_.history->noteRowInserted(shape, row);
    parts_.documents->edited(shape);
    return row;
}

// The row stays in place until everything that reads it is done: references to it turn into its
// values, and the history notes it. Only then do its cells go.
void ShapeGeometry::deleteSectionRow(Shape& shape, int section, int row) {
    checkVertexRow(shape, section, row, QStringLiteral("cannot be deleted"));
    renumberReferences(shape, row, -1);
    auto& listed = shape.rowMentions_;
    // The deleted row leaves the list and later ones move down by one. Deleting row 2 turns 2, 4
    // into 3.
    listed.erase(std::remove(listed.begin(), listed.end(), row), listed.end());
    for (int& r : listed)
        if (r > row)
            --r;
    parts_.cells->listMentioning(shape);
    parts_.history->noteRowDeleted(shape, row);
    GeometryRow& gone = shape.geometry_[static_cast<std::size_t>(row)];
    // The cells live inside the row, so the erase below ends them. Links and ids that lead to them
    // are dropped beforehand.
    for (Cell* cell : rowCells(gone)) {
        parts_.cells->unlink(*cell);
        parts_.cells->invalidate(*cell);
        parts_.cells->forgetId(*cell);
    }
    shape.geometry_.erase(static_cast<std::size_t>(row));
    nameRows(shape, static_cast<std::size_t>(row));
    parts_.documents->edited(shape);
}

// Keeps references to geometry rows on their rows when rows come and go: a
// reference to a row after the change point moves with it, and a reference to
// a deleted row becomes that row's last value.
void ShapeGeometry::renumberReferences(Shape& target, int row, int delta) {
    // Only the shapes whose formulas name geometry cells, in the order they were made.
    std::vector<Shape*> shapes;
    // A shape that is on no page has only its own formulas to go through.
    if (target.page_)
        shapes.assign(target.page_->mentioning_.begin(), target.page_->mentioning_.end());
    std::sort(shapes.begin(), shapes.end(),
              [](const Shape* a, const Shape* b) { return a->handle() < b->handle(); });
    // The target belongs in the list even when the page does not name it, because its own formulas
    // can refer to its rows without a shape name.
    if (std::find(shapes.begin(), shapes.end(), &target) == shapes.end())
        shapes.push_back(&target);
    for (Shape* shape : shapes) {
        const auto rewrite = [&](Cell& cell) {
            if (!cell.expr || !cell.mentionsGeometry)
                return;
            // Returning null keeps a reference as it is. On an insertion at row 2, a reference to
            // row 1 stays and one to row 3 becomes row 4; on a deletion of row 2, one to row 3
            // becomes row 2.
            Expr changed = formula::replaceReferences(cell.expr, [&](const Node& ref) -> Expr {
                // A reference without a shape name means the shape that holds the formula, so it
                // counts only in the target's own formulas. A named one is compared with the
                // target's name.
                const bool toTarget =
                    ref.shape.isEmpty() ? shape == &target : sameName(ref.shape, target.name_);
                const GeometryCellName name = parseGeometryName(ref.cell);
                if (!toTarget || !name.valid || name.row < row)
                    return nullptr;
                if (delta < 0 && name.row == row) {
                    if (name.row >= static_cast<int>(target.geometry_.size()))
                        return nullptr;
                    GeometryRow& gone = target.geometry_[static_cast<std::size_t>(row)];
                    return formula::makeNumber(
                        parts_.cells->evaluate(target, name.column == 0 ? gone.x : gone.y));
                }
                // Changes a copy, since the node handed in is const. The copy keeps its shape
                // name, so a reference from another shape still finds the target.
                auto moved = std::make_shared<Node>(ref);
                moved->cell = geometryName(name.row + delta, name.column);
                return moved;
            });
            // An expression without replacements comes back as the same pointer, so untouched
            // cells get no history note and keep their formula text as written.
            if (changed != cell.expr) {
                // The note has to precede the change to hold the old formula. The text is then
                // printed from the new tree so that both say the same.
                parts_.history->note(*shape, &cell);
                cell.formula = formula::print(*changed);
                parts_.cells->setExpr(*shape, cell, changed);
            }
        };
        // The count spares a pass over all cells of a shape that names geometry only in its rows.
        if (shape->cellMentions_ > 0)
            for (Cell& cell : shape->cells_)
                rewrite(cell);
        // A copy: a row whose reference became a number leaves the list.
        const std::vector<int> rows = shape->rowMentions_;
        for (int r : rows) {
            rewrite(shape->geometry_[static_cast<std::size_t>(r)].x);
            rewrite(shape->geometry_[static_cast<std::size_t>(r)].y);
        }
    }
}

} // namespace model
