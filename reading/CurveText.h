#pragma once

#include "reading/CallReader.h"
#include "reading/DeedNumbers.h"
#include "traverse/Curve.h"

#include <QLocale>
#include <QString>
#include <optional>

// A curve call as one line of text, for quick entry and the call list:
//     C R 250 L 100 RT
//     curve left R=20.00 Δ=90°00'00" CB N 45 W
// After "C" or "curve", in any order: the side (left, right, LT, RT), R the
// radius, L or arc the arc length, CH or chord the chord, T the tangents'
// length, Δ, D or delta the central angle, CB the chord bearing, RB the
// radial bearing from the curve's start to its centre, and the words tangent
// and major. Numbers are read as form says, the line's of a call are: with a
// point in the call list, in the locale's form as a cell shows them; a comma
// between two digits is a number's, any other one stands between data. A
// length is in the traverse's unit unless a word after it names its own
// ("R=20 m", "R=5 ch", "L=3 chains").
namespace reading {

// None when the line is no curve (it does not begin with "C" or "curve");
// else the curve row, or why it cannot be taken.
std::optional<LineReading> readCurveLine(const QString& line, const QLocale& locale,
                                         NumberForm form = NumberForm::Point);

// A curve as a deed writes it, in one part of a description: "along the arc
// of a curve to the left having a radius of 20.00 feet a distance of 31.73
// feet to a point of tangency", "along a curve to the right having a radius
// of 25.00 feet, a central angle of 90°00'00", an arc length of 39.27 feet
// and a chord which bears S 45°47'20" E, a distance of 35.36 feet", "... the
// radius point of which bears N 10 E". Every datum read passes the rules of a
// typed entry; what it cannot read as a curve's datum, it refuses. Its
// numbers are read as form says, a description's as a line's are.
LineReading readCurvePhrase(const QString& text, const QLocale& locale,
                            NumberForm form = NumberForm::Text);

// A curve given by its chord as a line's call, the curve's words after it
// ("North 45’24’ East a distance of 267.9 feet (the chord of an arc concave
// to the left ... with a radius of 5780 feet)"): the chord's bearing and
// length are the line's, the rest the words'.
LineReading readChordCurve(const QString& words, const LineReading& chord, const QLocale& locale,
                           NumberForm form = NumberForm::Text);

// A curve a description gives in two parts: the words of the call before it
// that lead to it ("to the beginning of a curve to the left having a radius
// of 369.25 feet") and its own ("thence with said curve to the left a
// distance of 293.0 feet"). The leading words give no length along it; a
// datum both give differently is refused.
LineReading readCurveParts(const QString& leading, const QString& along, const QLocale& locale,
                           NumberForm form = NumberForm::Text);

// The curve as a line that readCurveLine reads back into the same curve, its
// numbers in locale's normal form: as a cell shows them by default, with a
// point for the call list (QLocale::c(), read back in NumberForm::Point).
QString curveText(const traverse::CurveGiven& curve, const QLocale& locale = QLocale());

} // namespace reading
