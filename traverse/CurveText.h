#pragma once

#include "traverse/CallReader.h"
#include "traverse/Curve.h"

#include <QLocale>
#include <QString>
#include <optional>

// A curve call as one line of text, for quick entry and the call list:
//     C R 250 L 100 RT
//     curve left R=20.00 Δ=90°00'00" CB N 45 W
// After "C" or "curve", in any order: the side (left, right, LT, RT), R the
// radius, L or arc the arc length, CH or chord the chord, Δ, D or delta the
// central angle, CB the chord bearing, RB the radial bearing from the
// curve's start to its centre, and the words tangent and major. Numbers are
// read with a point; lengths are in feet.
namespace traverse {

// None when the line is no curve (it does not begin with "C" or "curve");
// else the curve row, or why it cannot be taken.
std::optional<LineReading> readCurveLine(const QString& line, const QLocale& locale);

// The curve as a line that readCurveLine reads back into the same curve.
QString curveText(const CurveGiven& curve);

} // namespace traverse
