#pragma once

// What the parts of the model's implementation share: names of geometry cells,
// the texts of refusals, and the bounds of a value change. Not for its users.
#include "host/standin/model/Model.h"

#include <QString>
#include <QStringView>

namespace model {
namespace detail {

// Longest chain of cells that a value set on one is passed along (through
// formulas that only name a cell, and lines that move their ends); and most
// cells one value change may store a value in, which bounds the fan-out of
// lines whose ends name other lines.
constexpr int maxChain = 64;
constexpr int maxStores = 4096;

struct GeometryCellName {
    bool valid = false;
    int row = 0;
    int column = 0;
};

// Geometry1.X<row> is column 0 of a row of section 10, Geometry1.Y<row> column 1.
inline GeometryCellName parseGeometryName(QStringView name) {
    const QLatin1String prefix("Geometry1.");
    if (!name.startsWith(prefix, Qt::CaseInsensitive) || name.size() < prefix.size() + 2 ||
        name.size() > prefix.size() + 6)
        return {};
    const QChar axis = name[prefix.size()].toUpper();
    if (axis != u'X' && axis != u'Y')
        return {};
    const QStringView digits = name.mid(prefix.size() + 1);
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return {};
    return {true, digits.toInt(), axis == u'X' ? 0 : 1};
}

inline QString geometryName(int row, int column) {
    return (column == 0   ? QLatin1String("Geometry1.X")
            : column == 1 ? QLatin1String("Geometry1.Y")
                          : QLatin1String("Geometry1.A")) +
           QString::number(row);
}

inline QString quoted(const QString& text) {
    const int shown = 80;
    return u'"' + (text.size() > shown ? text.left(shown) + QStringLiteral("...") : text) + u'"';
}

inline void checkFinite(double value) {
    if (!std::isfinite(value))
        refuse(errors::BadValue, QStringLiteral("The value is not a finite number."));
}

// For a cell that is not in a shape yet.
inline void setNumberOf(Cell& cell, double value) {
    cell.formula = formula::numberText(value);
    cell.expr = formula::makeNumber(value);
    cell.mentionsGeometry = false;
    cell.namesShapeGeometry = false;
    cell.value = value;
}

// Marks a cell as being computed for as long as it is in scope.
class Evaluating {
public:
    explicit Evaluating(Cell& cell) : cell_(cell) { cell_.evaluating = true; }
    ~Evaluating() { cell_.evaluating = false; }
    Evaluating(const Evaluating&) = delete;
    Evaluating& operator=(const Evaluating&) = delete;

private:
    Cell& cell_;
};

inline bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace detail
} // namespace model
