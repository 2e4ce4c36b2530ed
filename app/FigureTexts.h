#pragma once

#include "traverse/Bearing.h"
#include "traverse/CallForm.h"
#include "traverse/Closure.h"
#include "traverse/OutlinePlan.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// The figures of a traverse as the window shows them: the area, the closure
// and a bearing, worded and pointed for the user.
namespace app {

// The caption of an area in square inches: acres under the format "##0.0#",
// with the locale's decimal separator, followed by " acres"; for a metric
// unit hectares the same way, "1.5 ha".
QString areaCaption(double squareInches, const QLocale& locale,
                    traverse::LengthUnit unit = traverse::tableUnit);

// An area in square inches in whole square feet, grouped as the locale does:
// "43,560 sq ft"; for a metric unit in whole square metres, "6,070 m²".
QString unitAreaText(double squareInches, const QLocale& locale,
                     traverse::LengthUnit unit = traverse::tableUnit);

// The area both ways, for the read-out's tooltip: acres and square feet,
// hectares and square metres.
QString areaBothText(double squareInches, const QLocale& locale);

// A length in a traverse's unit with two decimals: "0.88 ft", "10.00 ch".
QString lengthText(double value, traverse::LengthUnit unit, const QLocale& locale);

// The unit's name in the window's choice of units.
QString unitName(traverse::LengthUnit unit);

// What a refused entry says: the message, with the longest line in the
// traverse's unit where the distance's range is the reason.
QString refusalText(texts::Msg message, const traverse::CallForm& form, const QLocale& locale);

// A quadrant bearing with whole seconds: N 55°12'09" W.
QString bearingText(const traverse::Bearing& bearing);

// The read-out of a closure: "0.88 ft  N 55°12'09" W   1:2,792", the misclosure
// with its bearing from the last corner back to the start and the precision,
// or "closes"; "—" in place of the precision when the calls lie on one line.
// Numbers are grouped and pointed as the locale does; the misclosure is in unit.
QString closureText(const traverse::Closure& closure, const QLocale& locale,
                    traverse::LengthUnit unit = traverse::tableUnit);

// A call's name as the table, the plot and the report number it: ties T1 to
// Tm, the boundary's lines 1 to n, whatever stands above them. index counts
// from 0 among calls.
QString callName(const traverse::Calls& calls, int index);

// What the walk of calls found of the curves, one message each, naming the
// line as callName does: the one that fixes no arc first, then every datum
// that disagrees with its arc.
QStringList curveNoteTexts(const traverse::OutlinePlan& plan, const traverse::Calls& calls,
                           const QLocale& locale);

} // namespace app
