#pragma once

#include "traverse/Column.h"
#include "traverse/GivenLength.h"

#include <QLocale>
#include <QPointF>
#include <QString>
#include <QVector>
#include <array>

// The arithmetic of a traverse, on plain values: reading cells for drawing and
// the walk into corners.
namespace traverse {

// The number a text begins with, 0 when there is none. Blanks, tabs and line
// feeds are ignored wherever they stand; only the period is a decimal point.
double leadingNumber(const QString& text);

// A Distance cell read for drawing: the same locale conversion that accepted the
// entry, falling back to leadingNumber for a text it does not read.
double distanceOf(const QString& text, const QLocale& locale);

// A Distance cell read as the table keeps it: a number in locale, else the
// parts of a distance that names its units, else leadingNumber.
GivenLength givenLengthOf(const QString& text, const QLocale& locale);

// Whether the text of a cell of column counts as missing: a direction that is
// empty or begins with a positive number, an empty Degrees, Minutes or Seconds,
// a Distance that givenLengthOf reads as no distance.
bool cellMissing(Column column, const QString& text, const QLocale& locale);

// Which of the six cells of a row (columns 1 to 6, index 0 to 5) count as missing:
// a direction cell that is empty or begins with a positive number, an empty
// Degrees, Minutes or Seconds cell, a Distance cell that reads as no distance by
// givenLengthOf in locale (so that the check reads the distance as the walk does).
std::array<bool, 6> missingCells(const std::array<QString, 6>& cells, const QLocale& locale);

// Whether every one of the six cells counts as missing by missingCells: a
// blank row. It stops at the first cell that is not missing, the Degrees
// cell first, which a typed row fills.
bool allCellsMissing(const std::array<QString, 6>& cells, const QLocale& locale);

// Cosine and sine with results in the window (-1e-7, 1e-8) set to exactly 0.
double snapCos(double angle);
double snapSin(double angle);

// The corners and running minima of one walk.
struct Walk {
    QVector<QPointF> corners;
    double minX = 0;
    double minY = 0;
};

// Computes corner i from corner i - 1 (angle in radians, distance in the walk's
// unit: inches for the drawing), lowers the minima, and sets zeroLength when the
// corner lies within 0.001 of the one before it in both x and y.
void nextCorner(Walk& walk, int i, double angle, double distance, bool& zeroLength);

} // namespace traverse
