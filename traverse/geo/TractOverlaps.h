#pragma once

#include <QPointF>
#include <QString>
#include <QVector>

// How the outlines of one description meet, measured with GEOS: where one
// tract overlaps another, where a narrow gap is left between two, and how
// much of each exception lies in the tract it is taken from and how much
// outside it. Outlines are closed rings of corners (a curve as chords), all
// in one frame, in any unit; areas come out in its square.
namespace traverse {

struct TractOutline {
    QString name;
    bool exception = false;
    QVector<QPointF> ring; // the corners in order, the first not repeated at the end
};

struct TractMeeting {
    struct Overlap {
        int tract = 0; // the later one, which overlaps
        int other = 0; // the earlier one
        double area = 0;
    };
    struct Gap {
        int tract = 0;
        int other = 0;
        double area = 0;
    };
    // An exception and the tract it lies in most: the part inside is taken
    // from that tract, a part outside it is told. No tract: -1.
    struct Exception {
        int exception = 0;
        int tract = -1;
        double inside = 0;
        double outside = 0;
    };
    QVector<Overlap> overlaps;
    QVector<Gap> gaps;
    QVector<Exception> exceptions;
};

// Measures the outlines. A gap is what lies between two tracts no wider than
// gapWidth across; an overlap or a gap smaller than smallest is none.
TractMeeting measureTracts(const QVector<TractOutline>& outlines, double gapWidth, double smallest);

} // namespace traverse
