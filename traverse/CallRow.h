#pragma once

#include "traverse/AngleParts.h"
#include "traverse/Call.h"
#include "traverse/CallForm.h"
#include "traverse/Column.h"

#include <QLocale>
#include <QString>
#include <QVector>
#include <array>

namespace traverse {

// One line of the table as it holds it, as the reader gives it and as a call
// list keeps it: the texts of its six entries (N/S to Distance), the numbers
// accepted behind its Degrees, Minutes and Seconds, the kind of call it is,
// and whether it is a tie from the point of commencement to the point of
// beginning rather than a call of the boundary. A curve's row holds the curve
// as the deed gives it, its six cells empty.
struct CallRow {
    Call::Kind kind = Call::Kind::Line;
    std::array<QString, 6> cells;
    AngleParts parts;
    CurveGiven curve;
    // A curve's row typed cell by cell may not have its side yet.
    bool curveSided = true;
    bool tie = false;

    static constexpr std::size_t slot(Column column) {
        return static_cast<std::size_t>(column) - 1;
    }
    const QString& cell(Column column) const { return cells[slot(column)]; }
    QString& cell(Column column) { return cells[slot(column)]; }

    // The call the row stands for in a traverse of form: the letters as the
    // text table reads them (or an azimuth), the distance read as the check
    // reads it, in the traverse's unit; or its curve.
    Call call(const QLocale& locale, const CallForm& form = {}) const;

    friend bool operator==(const CallRow& a, const CallRow& b) {
        return a.kind == b.kind && a.cells == b.cells && a.parts == b.parts && a.curve == b.curve &&
               a.curveSided == b.curveSided && a.tie == b.tie;
    }
};

using CallRows = QVector<CallRow>;

} // namespace traverse
