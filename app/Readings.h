#pragma once

#include "traverse/Bearing.h"
#include "traverse/Closure.h"
#include "traverse/OutlinePlan.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// The figures of a traverse as the window shows them: the area, the closure
// and a bearing, worded and pointed for the user.
namespace app {

// The caption of an area in square inches: acres under the format "##0.0#",
// with the locale's decimal separator, followed by " acres".
QString areaCaption(double squareInches, const QLocale& locale);

// An area in square inches in whole square units of the table, grouped as the
// locale does: "43,560 sq ft".
QString unitAreaText(double squareInches, const QLocale& locale);

// A quadrant bearing with whole seconds: N 55°12'09" W.
QString bearingText(const traverse::Bearing& bearing);

// The read-out of a closure: "0.88 ft  N 55°12'09" W   1:2,792", the misclosure
// with its bearing from the last corner back to the start and the precision,
// or "closes"; "—" in place of the precision when the calls lie on one line.
// Numbers are grouped and pointed as the locale does.
QString closureText(const traverse::Closure& closure, const QLocale& locale);

// What the walk found of the curves, one message each, naming the line: the
// one that fixes no arc first, then every datum that disagrees with its arc.
QStringList curveNoteTexts(const traverse::OutlinePlan& plan, const QLocale& locale);

} // namespace app
