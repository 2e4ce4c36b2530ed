#pragma once

#include "host/standin/model/Objects.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

namespace model {

struct Parts;

// The cells of every shape and what follows from their formulas: cells found
// by name or by place, formulas read and given, the links between cells, and
// values computed, passed on and changed whole or not at all (ShapeGeometry
// keeps a shape's rows).
//
// SetValue on a cell whose formula only names another cell ("Sheet.7!Angle")
// passes the value on to that cell, and on along such names, so that turning
// a shape whose angle follows another turns the other one; where the names
// come back in a cycle every cell of it takes the value and keeps its
// formula. Otherwise the value becomes the cell's formula. On a line the
// cells that follow from its end points (PinX, PinY, Width, Angle) take a
// value by moving the ends and refuse a formula.
//
// A formula that would make a cell depend on itself is refused (BadFormula)
// unless every formula on the way only names a cell, as two angles that
// follow each other. A value change is carried out whole or refused
// (BadValue) with nothing changed: when a line it moves could no longer be
// measured, or when it would pass on to too many cells.
//
// The locks (LockWidth, LockHeight, LockRotate) are cells like the others:
// they keep a user of the view from turning a shape and do not stop a caller.
class CellGraph {
public:
    explicit CellGraph(Parts& parts) : parts_(parts) {}

    // Cells by name (Geometry1.X1 names column 0 of row 1) or by place.
    bool hasCell(const Shape& shape, const QString& cell) const;
    void setFormula(Shape& shape, const QString& cell, const QString& formula);
    double getValue(Shape& shape, const QString& cell);
    void setValue(Shape& shape, const QString& cell, double value);
    void setFormulaAt(Shape& shape, int section, int row, int column, const QString& formula);
    double getValueAt(Shape& shape, int section, int row, int column);
    void setValueAt(Shape& shape, int section, int row, int column, double value);

    // The value of a cell the shape is known to have (0 when it has not).
    double valueOf(Shape& shape, QStringView cell);
    // The value of one of shape's cells, as it is now.
    double currentValue(Shape& shape, const Cell& cell) {
        return evaluate(shape, const_cast<Cell&>(cell));
    }
    // Formulas computed so far: each cell is computed at most once after each
    // change, however many formulas name it.
    quint64 evaluations() const { return evaluations_; }

    // A cell as its shape knows it, or null.
    Cell* findCell(Shape& shape, QStringView name) const;
    // Brings cell's value up to date, and every stale value it needs first,
    // each computed once, without recursion. A cell that cannot be computed,
    // and a cell on a cycle of links, keeps its last value.
    void refresh(Shape& shape, Cell& cell);
    double evaluate(Shape& shape, Cell& cell) {
        refresh(shape, cell);
        return cell.value;
    }

    // A cell's formula and what is known about it change only here.
    void setExpr(Shape& shape, Cell& cell, formula::Expr expr);
    void setNumber(Shape& shape, Cell& cell, double value);
    // Everything known about a shape's formulas, from scratch: for a shape just made.
    void indexMentions(Shape& shape);
    void listMentioning(Shape& shape);

    // Making a shape's cells.
    void addCell(Shape& shape, const QString& name, const QString& formula, bool computed = false);

    // The dependency graph: numbers for a shape's cells (new ones, for a copy),
    // the edges of one cell's formula, and staleness passed on to what follows.
    // Cells numbered without their links are linked by the caller, once every
    // cell they may name has its number.
    void enroll(Shape& shape, bool andLink = true);
    void link(Shape& shape, Cell& cell);
    void unlink(Cell& cell);
    void invalidate(Cell& cell);
    // Every cell of the shape linked again and to be computed again.
    void relinkAll(Shape& shape);

    // Cells by their number in the graph, for shapes that leave their page
    // and come back, and rows that do.
    struct CellRef {
        Shape* shape = nullptr;
        Cell* cell = nullptr;
    };
    CellRef cellById(quint32 id) const { return cellsById_.value(id); }
    void forgetId(const Cell& cell) { cellsById_.remove(cell.id); }
    void rememberId(Shape& shape, Cell& cell) { cellsById_.insert(cell.id, {&shape, &cell}); }
    // A new number for a cell that comes back without one.
    void issueId(Shape& shape, Cell& cell);

    // A master's formulas, each computed from the master's own cells in the
    // order they follow from each other; bad is told of a cell that cannot be
    // computed or that depends on itself (and does not return).
    void computeMaster(Shape& shape, const std::function<void(const QString&)>& bad);

private:
    Cell& cellNamed(Shape& shape, const QString& name) const;
    Cell& cellAt(Shape& shape, int section, int row, int column) const;

    formula::Expr readFormula(const QString& text) const;
    void assignFormula(Shape& shape, Cell& cell, const QString& text);

    // The cell a reference in a formula of shape names; null cell when none.
    CellRef target(Shape& shape, const formula::Node& reference) const;
    void collectReferences(Shape& shape, const formula::Node& node,
                           std::vector<CellRef>& into) const;
    // The value expr gives as the formula of cell, from up-to-date values;
    // throws formula::EvaluationError when it cannot be computed or when it
    // depends on cell itself.
    double computeAs(Shape& shape, Cell& cell, const formula::Node& expr);
    double cachedValue(Shape& shape, const formula::Node& reference) const;
    // Whether giving cell a formula that names needs would close a cycle
    // other than one of links only.
    bool closesCycle(const Cell& cell, const formula::Node& expr,
                     const std::vector<CellRef>& needs) const;
    // A value that is known without computing it.
    void holdValue(Cell& cell, double value);

    // A value change, carried out whole or not at all.
    void changeValue(Shape& shape, Cell& cell, double value);
    void storeValue(Shape& shape, Cell& cell, double value, int depth);
    void moveLine(Shape& shape, Cell& cell, double value, int depth);
    struct Saved {
        Shape* shape = nullptr;
        Cell* cell = nullptr;
        QString formula;
        formula::Expr expr;
        double value = 0;
    };
    void save(Shape& shape, Cell& cell);

    Parts& parts_;
    QHash<quint32, CellRef> cellsById_;
    quint32 nextCell_ = 1;
    quint64 evaluations_ = 0;
    std::vector<Saved>* journal_ = nullptr; // what the value change under way has altered
    int stores_ = 0;                        // cells it has stored a value in
};

} // namespace model
