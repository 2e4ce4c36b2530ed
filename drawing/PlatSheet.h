#pragma once

#include "drawing/LabelPlacement.h"
#include "traverse/CallForm.h"
#include "traverse/OutlinePlan.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

namespace drawing {

// The sheet a plat is handed on, worked out before anything is drawn: the
// largest standard scale at which the outline, its labels (or their tags)
// and the line and curve tables fit the paper; where the outline goes on
// it; and the sheet's furniture: the north arrow, the scale bar with its
// text, the title block, the points of beginning and of commencement and
// the corners' numbers. Paper lengths are inches of paper from its lower
// left corner, y up; the outline's are inches of drawing, as its plan has
// them.
class PlatSheet {
public:
    // What the title block says, worded by the caller, and the paper's size.
    struct Sheet {
        QSizeF paper;
        QString title;
        QString area;
        QString closure;
        QString unit;
        QString date;
    };
    // A text or a figure drawn from a master of the stencil, in a box on paper.
    struct Piece {
        QString master;
        QRectF box;
        QString text; // none for a figure
    };
    struct Layout {
        double drawingPerPaper = 0;
        QString scale; // "1 in = 40 ft", "1:500"
        // Every label or its tag found room and the tables fit the paper.
        bool fits = false;
        // The paper the sheet takes: the page's, or wider where no standard
        // scale leaves room beside the outline for its tables (widened).
        QSizeF paper;
        bool widened = false;
        QPointF shift; // a point of the page is the plan's point plus this
        // The plan's segments 0 to its last, then its ties, as placed.
        QVector<LabelPlacement::Line> lines;
        QVector<LabelPlacement::Place> places;
        // Each line's tag number; 0 where its label stands, -1 where it shows
        // neither (a closing line with no room, whose closure the title states).
        QVector<int> tags;
        QVector<Piece> pieces;
        int lineRows = 0; // of the line table
        int curveRows = 0;
    };

    // The margin round the paper, and the band at its foot that holds the
    // north arrow, the scale bar and the title block.
    static constexpr double marginInches = 0.4;
    static constexpr double bandInches = 1.15;

    static Layout layOut(const traverse::OutlinePlan& plan, const traverse::CallForm& form,
                         const Sheet& sheet);

    // The standard scales, largest first, as drawing inches to the paper
    // inch: engineers' 1 in = 10, 20, 30, 40, 50, 60, 100, 200... ft, or
    // metric 1:100, 200, 250, 500, 1000...
    static QVector<double> scales(bool metric);
    // The scale's text, "1 in = 40 ft" or "1:500".
    static QString scaleText(double drawingPerPaper, bool metric);
};

} // namespace drawing
