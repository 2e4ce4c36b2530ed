#pragma once

#include "host/standin/model/Objects.h"

#include <QString>

namespace model {

struct Parts;

// A shape's geometry (section 10): rows made and named, checked, inserted and
// deleted, and the formulas that name a row kept on it as rows come and go.
class ShapeGeometry {
public:
    explicit ShapeGeometry(Parts& parts) : parts_(parts) {}

    int insertSectionRow(Shape& shape, int section, int row, int rowType);
    void deleteSectionRow(Shape& shape, int section, int row);

    void addRow(Shape& shape, int type, const QString& x, const QString& y);
    // Names rows from `from` on after their numbers changed; rows before it keep theirs.
    void nameRows(Shape& shape, std::size_t from = 1);
    void checkSection(const Shape& shape, int section) const;
    // Refuses a row that is not a vertex row of the section; rowZero says why
    // the component row will not do.
    void checkVertexRow(const Shape& shape, int section, int row, const QString& rowZero) const;

private:
    // Keeps references to geometry rows on their rows when rows come and go.
    void renumberReferences(Shape& shape, int row, int delta);

    Parts& parts_;
};

} // namespace model
