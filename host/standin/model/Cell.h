#pragma once

#include "host/standin/model/Formula.h"

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <memory>
#include <vector>

// A shape's cells as the cell graph knows them, and its geometry rows.
namespace model {

// The geometry section and its row types.
constexpr int geometrySection = 10;
constexpr int componentRow = 137;
constexpr int moveToRow = 138;
constexpr int lineToRow = 139;
// An arc to a vertex: its column 2 (A) is the bow, how far the arc's middle
// stands off the middle of its chord, above 0 for an arc that runs
// counterclockwise in the shape's own coordinates (its middle to the right of
// the chord, walked from the vertex before), 0 for a straight line.
constexpr int arcToRow = 140;

struct Cell {
    QString name;
    QString formula;
    formula::Expr expr;
    double value = 0;        // the last value computed
    bool computed = false;   // follows from a line's end points; SetValue moves the ends
    bool evaluating = false; // being computed now
    bool stale = true;       // to be computed again before its value is read
    bool held = false;       // its formula could not be computed when last read: value is kept
    // The model's number for the cell, and the cells its formula names and
    // whose formulas name it, by number: a change makes stale only the cells
    // that follow from it.
    quint32 id = 0;
    std::vector<quint32> precedents;
    std::vector<quint32> dependents;
    // Kept with expr: whether it names a geometry cell, which rows coming and
    // going must renumber.
    bool mentionsGeometry = false;
    bool namesShapeGeometry = false; // one of another shape, or its own, by the shape's name
    int row = 0; // the geometry row the cell is a column of; 0 for the shape's other cells
};

struct GeometryRow {
    int type = lineToRow;
    Cell x; // column 0
    Cell y; // column 1
    Cell a; // column 2: an arc row's bow; unused in other rows
};

// The cells of a geometry row: x and y, and an arc's bow.
inline std::vector<Cell*> rowCells(GeometryRow& row) {
    if (row.type == arcToRow)
        return {&row.x, &row.y, &row.a};
    return {&row.x, &row.y};
}

// A shape's geometry rows. Each row stays where it is in memory while rows
// before it come and go, so that the cell graph's references to its cells hold
// without being made again for every row of the shape.
class GeometryRows {
public:
    GeometryRows() = default;
    GeometryRows(const GeometryRows& other) { *this = other; }
    GeometryRows& operator=(const GeometryRows& other) {
        if (this == &other)
            return *this;
        rows_.clear();
        rows_.reserve(other.rows_.size());
        for (const auto& row : other.rows_)
            rows_.push_back(std::make_unique<GeometryRow>(*row));
        return *this;
    }
    GeometryRows(GeometryRows&&) noexcept = default;
    GeometryRows& operator=(GeometryRows&&) noexcept = default;

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    GeometryRow& operator[](std::size_t row) { return *rows_[row]; }
    const GeometryRow& operator[](std::size_t row) const { return *rows_[row]; }
    void clear() { rows_.clear(); }
    void resize(std::size_t count) {
        if (count < rows_.size())
            rows_.resize(count);
        while (rows_.size() < count)
            rows_.push_back(std::make_unique<GeometryRow>());
    }
    void push_back(GeometryRow row) {
        rows_.push_back(std::make_unique<GeometryRow>(std::move(row)));
    }
    void insert(std::size_t at, GeometryRow row) {
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at),
                     std::make_unique<GeometryRow>(std::move(row)));
    }
    void erase(std::size_t at) { rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(at)); }

    template <typename Row, typename Base> class Iterator {
    public:
        explicit Iterator(Base at) : at_(at) {}
        Row& operator*() const { return **at_; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        Base at_;
    };
    using Rows = std::vector<std::unique_ptr<GeometryRow>>;
    auto begin() { return Iterator<GeometryRow, Rows::iterator>(rows_.begin()); }
    auto end() { return Iterator<GeometryRow, Rows::iterator>(rows_.end()); }
    auto begin() const { return Iterator<const GeometryRow, Rows::const_iterator>(rows_.begin()); }
    auto end() const { return Iterator<const GeometryRow, Rows::const_iterator>(rows_.end()); }

private:
    Rows rows_;
};

} // namespace model
