#pragma once

#include "traverse/Adjustment.h"

#include <QVector>

namespace traverse {

// One piece of an outline in grid coordinates: a line, or an arc through its
// middle, as circular strings give an arc.
struct PlacedPiece {
    bool arc = false;
    Point from;
    Point middle; // an arc's
    Point to;
    double radius = 0; // an arc's, in the grid's unit
};

// An outline where the grid puts it: the boundary as a closed ring of pieces
// (back to the point of beginning), the ties from the point of commencement,
// and the corners in the order walked, the point of beginning first.
struct PlacedOutline {
    QVector<PlacedPiece> boundary;
    QVector<PlacedPiece> ties;
    QVector<Point> corners;
};

} // namespace traverse
