#pragma once

#include "traverse/OutlineSegment.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <array>

namespace drawing {

// Where each line's label goes on a plat, worked out before anything is drawn:
// beside its line, clear of every line of the outline and of every other
// label, at the page's scale and the label's size on paper. A label that has
// no room beside its line gives way to its tag (L1, C1, T1), which the line
// and curve tables then explain. The segment master draws a label where its
// label cells say (position along the line, offset from it and side), so that
// a host draws what this works out.
//
// Lengths on paper are inches of paper; the lines and the boxes are inches of
// drawing, as the outline's corners.
class LabelPlacement {
public:
    // The master's type on paper at every scale: 8 pt, its box the font's
    // line height (DejaVu Sans: ascent and descent, 1.164 em).
    static constexpr double textInches = 8.0 / 72;
    static constexpr double boxInches = textInches * 1.164;
    // The near edge of a label off its line, as the master keeps it.
    static constexpr double gapInches = 0.03;

    struct Line {
        traverse::OutlineSegment segment;
        double labelWidth = 0; // paper inches
        double tagWidth = 0;   // paper inches; with no label either, it needs no room
        // The side the master puts a label on unless told otherwise: 1 left
        // of the way the segment runs, -1 right (a flipped segment's).
        int usualSide = 1;
    };
    using Box = std::array<QPointF, 4>;
    struct Place {
        double position = 0.5;     // along the line, 0 at its start, 1 at its end
        double offset = gapInches; // paper inches from the line to the near edge
        int side = 1;              // 1 the master's usual side, -1 the other
        bool tagged = false;       // the tag stands for the label
        bool fits = false;         // clear of every line and label, and on the area
        Box box{};                 // where it is drawn
    };

    // Every line's place, in order. drawingPerPaper: drawing inches to the
    // paper inch; area: where on the drawing a label may go.
    static QVector<Place> place(const QVector<Line>& lines, double drawingPerPaper,
                                const QRectF& area);
    // Whether every label or its tag found room.
    static bool allFit(const QVector<Place>& places);

    // The box of a text of width (paper inches) at position along the line,
    // on side (1 the usual one), its near edge offset (paper inches) off it,
    // turned along the line as the master draws it.
    static Box boxAt(const Line& line, double position, int side, double offset, double width,
                     double drawingPerPaper);
    // The line as points, an arc as short chords of it.
    static QVector<QPointF> pathOf(const traverse::OutlineSegment& segment);
    // The point at position along the line and the way it runs there (a unit vector).
    static std::pair<QPointF, QPointF> pointAt(const traverse::OutlineSegment& segment,
                                               double position);

    static bool overlap(const Box& a, const Box& b);
    static bool crosses(const Box& box, const QPointF& p, const QPointF& q);
    static bool inside(const Box& box, const QRectF& area);

    // The width on paper of a text in the master's type.
    static double textWidth(const QString& text);
};

} // namespace drawing
