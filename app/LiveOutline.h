#pragma once

#include "traverse/Adjustment.h"

#include <QLocale>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>
namespace table {
class TraverseModel;
}

namespace app {

// The outline of the table as it stands, for the plot and the read-outs while
// the user types: the complete lines walked as an Apply walks them, and the
// figures an Apply shows for them. The one place that reads the walk's values,
// so that a change in their shape changes only this.
struct LiveOutline {
    // Corners in the traverse's unit from the point of beginning, north up: corner 0 is the
    // point of beginning, corner i the end of the i-th complete line.
    QVector<QPointF> corners;
    // The table's line of each complete line: segment i, from corner i to
    // corner i + 1, is line lines[i].
    QVector<int> lines;
    // The points along segment i between its corners, in feet: a curve's arc
    // in short steps, none for a straight line.
    QVector<QVector<QPointF>> arcs;
    // The number of each complete line as the table and the report give it
    // (the boundary's from 1 below any ties): corner i + 1, where line
    // numbers[i] ends and the next begins, is point numbers[i] + 1, the point
    // of beginning point 1.
    QVector<int> numbers;
    // Lines with entries that a call still lacks; left out of the walk.
    QVector<int> incomplete;
    QStringList incompleteNames; // as the table names them: "3", "T1"
    // The tie calls, walked first: their corners in feet from the point of
    // beginning, from the point of commencement to corner 0, and the table's
    // line of each (tie i runs from tieCorners[i] to tieCorners[i + 1]). None
    // of them is in the parcel's corners, lines or figures.
    QVector<QPointF> tieCorners;
    QVector<int> tieLines;
    QVector<QVector<QPointF>> tieArcs; // the points along tie i between its corners
    double misclosure = 0;         // the traverse's units from the last corner back to the start
    QString misclosureText;        // the same with its unit, as the plot marks the gap
    bool closes = true;            // the walk ends at its start
    bool closingDrawn = false;     // an Apply adds the closing line
    double enclosedSquareFeet = 0; // the area enclosed, for the deed's to be weighed against
    QString area;                  // acres, as the area read-out shows them
    QString squareFeet;            // the area in square feet, or square metres for a metric unit
    QString areaBoth;              // acres and square feet, hectares and square metres
    QString closure;               // the closure read-out

    int callCount() const { return static_cast<int>(lines.size()); }
    // The corners with the arcs' points between them: the outline as drawn.
    QVector<QPointF> drawnPath() const;
    // The tie corners with their arcs' points between them.
    QVector<QPointF> tiePath() const;
    bool isEmpty() const { return lines.isEmpty(); }
    bool hasTies() const { return !tieLines.isEmpty(); }
};

// Walks the complete lines of model with the close option; blank lines are
// passed over, as an Apply drops them. With a rule, the outline is the
// adjusted one an Apply then draws: its corners, area and closure. In a
// table of several outlines, the lines of the one that line is in.
LiveOutline liveOutline(const table::TraverseModel& model, bool closeOutline, const QLocale& locale,
                        traverse::AdjustmentRule rule = traverse::AdjustmentRule::None,
                        int line = 1);

} // namespace app
