#pragma once

#include <QLocale>
#include <QString>
#include <QVector>
#include <array>

// The arithmetic of a traverse, on plain values: reading cells for drawing,
// bearings as direction angles, the walk into corners, and the enclosed area.
namespace traverse {

constexpr double squareInchesPerAcre = 6272640.0;
constexpr double inchesPerFoot = 12.0;

// The number a text begins with, 0 when there is none. Blanks, tabs and line
// feeds are ignored wherever they stand; only the period is a decimal point.
double leadingNumber(const QString& text);

// A Distance cell read for drawing: the same locale conversion that accepted the
// entry, falling back to leadingNumber for a text it does not read.
double distanceOf(const QString& text, const QLocale& locale);

// Which of the six cells of a row (columns 1 to 6, index 0 to 5) count as missing:
// a direction cell that is empty or begins with a positive number, an empty
// Degrees, Minutes or Seconds cell, a Distance cell that reads as 0 by distanceOf
// in locale (so that the check reads the distance as the walk does).
std::array<bool, 6> missingCells(const std::array<QString, 6>& cells, const QLocale& locale);

// The direction angle in radians, counterclockwise from east, of a bearing given
// by its quadrant letters and its degrees, minutes and seconds.
double bearingAngle(const QString& ns, const QString& we, double degrees, double minutes,
                    double seconds);

// Cosine and sine with results in the window (-1e-7, 1e-8) set to exactly 0.
double snapCos(double angle);
double snapSin(double angle);

// The corners and running minima of one walk.
struct Walk {
    QVector<double> cornerX;
    QVector<double> cornerY;
    double minX = 0;
    double minY = 0;
};

// Computes corner i from corner i - 1 (angle in radians, distance in inches),
// lowers the minima, and sets zeroLength when the corner lies within 0.001 inch
// of the one before it in both x and y.
void nextCorner(Walk& walk, int i, double angle, double distance, bool& zeroLength);

// The signed area, in square inches, of corners 0 to m + 1 (shoelace formula),
// positive when they run counterclockwise.
double signedArea(const QVector<double>& cornerX, const QVector<double>& cornerY, int m);

// The caption of an area in square inches: acres under the format "##0.0#",
// with the locale's decimal separator, followed by " acres".
QString areaCaption(double area, const QLocale& locale);

} // namespace traverse
