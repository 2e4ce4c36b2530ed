#pragma once

#include "host/standin/model/Model.h"

#include <QSet>
#include <QString>
#include <QUndoCommand>
#include <memory>
#include <vector>

namespace model {

// One step of a drawing's undo stack: what a command changed, kept as the
// shapes it touched were before it (their cells' formulas and values, styles,
// group and members), each geometry row it touched, inserted or deleted, the
// shapes it made and deleted, and the page's top level where it changed. Undo
// and redo swap what is kept with what is there, records in reverse order and
// then in order, so that each takes the page exactly back to where the other
// found it: a row is found by its place, which is what it was when recorded
// once the records after it are undone. The work is that of what the step
// touched, not of the page or of a shape's other rows.
class Step : public QUndoCommand {
public:
    Step(Parts& parts, Document& drawing, const QString& name);
    ~Step() override;

    Document& drawing() const { return drawing_; }
    // Nothing is different from before the step.
    bool unchanged() const;

    void undo() override;
    void redo() override;

private:
    friend class History;

    struct CellState {
        QString formula;
        formula::Expr expr;
        double value = 0;
    };
    struct RowState {
        int type = 0;
        CellState x, y, a;
    };
    struct ShapeState {
        std::vector<CellState> cells;
        QString style1, style2;
        TextKind text = TextKind::None;
        QString ownText;
        Shape* parent = nullptr;
        std::vector<Shape*> members;
    };
    struct Record {
        enum class Kind { Changed, RowChanged, RowInserted, RowDeleted, Added, Removed, TopLevel };
        Kind kind = Kind::Changed;
        Page* page = nullptr;
        std::vector<Shape*> shapes;   // Added: one; Removed: with their members; else the shape
        ShapeState state;             // Changed: the other state of the shape
        int row = 0;                  // Row...: the row's place
        RowState rowState;            // RowChanged: the row's other state; the row while it is out
        std::vector<Shape*> topLevel; // TopLevel: the other top level of the page
        // Added and Removed: the shapes while they are off the page, their
        // places among the page's shapes, and shapes whose cells named theirs.
        std::vector<std::unique_ptr<Shape>> owned;
        std::vector<std::size_t> places;
        std::vector<Shape*> outside;
    };

    static ShapeState capture(const Shape& shape);
    static RowState capture(const GeometryRow& row);
    void swap(Record& record);
    void swapRow(Shape& shape, GeometryRow& row, RowState& state);
    // A row out of its shape and back, as rows inserted and deleted are but
    // without renumbering any formula: those formulas are records of their own.
    void removeRow(Shape& shape, int at, RowState& into);
    void insertRow(Shape& shape, int at, const RowState& state);
    void takeOut(Record& record);
    void putBack(Record& record);
    void replay(bool forward);

    Parts& parts_;
    Document& drawing_;
    std::vector<Record> records_;
    QSet<const Shape*> touched_;           // changed or made in this step
    QSet<const Shape*> made_;              // made in this step
    QSet<const GeometryRow*> touchedRows_; // changed or inserted in this step
    bool done_ = true;                     // pushed done: its first redo has nothing to do
};

} // namespace model
