#pragma once

#include "traverse/Call.h"
#include "traverse/Closure.h"
#include "traverse/OutlineSegment.h"

#include <QPointF>
#include <QVector>
#include <optional>

namespace traverse {

// What one Apply draws, worked out in one walk over the calls and the close
// option. Corners are in inches of drawing from the start point: corner 0 is
// the start, corner i the end of call i, and the corner after the last call is
// the start again, so that segment i runs from corner i to corner i + 1. There
// is one segment per call of the boundary and one back to the start; the area
// counts them all, the drawing segments 0 to lastSegment. A curve's corner is
// its arc's end; the minima take in the arcs' bulges.
//
// The start is the point of beginning. Tie calls lead to it from the point of
// commencement: they are walked first, from there, and the parcel from where
// they end, so that their segments end at corner 0. They are drawn beside the
// parcel but are none of it: not in its corners, segments, area or closure.
struct OutlinePlan {
    // What the walk found of a curve: why it fixes no arc, or what the deed
    // gives of it that disagrees with its arc. call counts from 0.
    struct CurveNote {
        int call = 0;
        std::optional<CurveProblem> problem;
        QVector<CurveDisagreement> disagreements;
    };

    QVector<QPointF> corners;
    QVector<OutlineSegment> segments;
    QVector<OutlineSegment> ties; // from the point of commencement, in the order walked
    double minX = 0;              // the minima of everything drawn, ties with it, never above 0
    double minY = 0;
    double parcelMinX = 0; // the parcel's walk's minima, never above 0
    double parcelMinY = 0;
    int lastSegment = -1;      // segments 0 to lastSegment are drawn; -1 draws nothing
    bool closingDrawn = false; // the last segment closes the outline back to the start
    bool zeroLength = false;   // a call ends within the tolerance of where it began
    double signedArea = 0;     // square inches, positive when the corners run counterclockwise
    Closure closure;           // how the calls close, in the traverse's unit
    // Every curve that fixes no arc or disagrees with itself. A curve that fixes
    // no arc draws nothing: lastSegment is then -1.
    QVector<CurveNote> curveNotes;

    // The first curve that fixes no arc, if any.
    const CurveNote* unreadableCurve() const {
        for (const CurveNote& note : curveNotes)
            if (note.problem)
                return &note;
        return nullptr;
    }

    bool isEmpty() const { return lastSegment < 0; }
    int segmentCount() const { return lastSegment + 1; }
    // The corners run clockwise (or enclose nothing): segments are drawn unflipped.
    bool clockwise() const { return signedArea <= 0; }
};

// A last corner this close to the start in both x and y, in inches, already
// closes the outline.
constexpr double closeTolerance = 0.001;

// Walks the tie calls from the point of commencement and then the other calls
// from the point of beginning. With closeOutline, a segment back to the point
// of beginning is drawn unless the walk ends there by itself or a call has no
// length. The closure is measured in unit, a length of one unit of the traverse.
OutlinePlan planOutline(const Calls& calls, bool closeOutline, const Length& unit = {1, tableUnit});

// The plan drawn by offset from where it was walked: its corners, segments,
// ties and minima moved, so that outlines walked apart can be drawn where they
// lie beside each other. Its area and closure stay.
OutlinePlan movedPlan(const OutlinePlan& plan, const QPointF& offset);

} // namespace traverse
