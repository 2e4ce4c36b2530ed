#pragma once

#include "host/Wire.h"

#include <QString>

// The text that the "Bornelle" master shows on its line: the bearing in
// surveyor's quadrant form and the length in feet, for example
// N 45°00'00" E 141.42', or in the unit its user-defined cells give
// (User.UnitInches, the unit's size in inches, and User.UnitMark, which
// unit it is): N 45°00'00" E 10.00 ch. User.Directions makes the bearing an
// azimuth, from north (1: Az 45°00'00" 141.42') or from south (2: Az(S)
// 225°00'00" 141.42'). User.Quadrant gives a line due east, west, north or
// south the letters it was written with (1 NE, 2 SE, 3 SW, 4 NW): S 90°00'00"
// W rather than N 90°00'00" W. y is north, x is east.
namespace model {

// The codes of the label cells, as the bus names them.
using UnitMark = wire::label::UnitMark;
using LabelDirections = wire::label::Directions;
using wire::label::Quadrant;

// How a label measures its length (the unit's size in inches and its mark)
// and gives its direction.
struct LabelUnit {
    double inches = 12;
    UnitMark mark = UnitMark::Feet;
    LabelDirections directions = LabelDirections::Bearings;
    Quadrant quadrant = Quadrant::None; // the letters of a line on an axis
};

// The bearing of the direction angle (radians, counterclockwise from east):
// N or S, the angle from that meridian in degrees, minutes and whole seconds,
// then E or W. Due east and due west read N 90°00'00" E and N 90°00'00" W,
// due north and south N or S 0°00'00" E, unless quadrant (1 NE, 2 SE, 3 SW,
// 4 NW) names the letter the direction leaves open; a quadrant the line does
// not run along is passed over.
QString bearingText(double angle, int quadrant = 0);

// The azimuth of the direction angle, clockwise from north or from south, in
// degrees, minutes and whole seconds: Az 45°00'00", Az(S) 225°00'00".
QString azimuthText(double angle, bool fromSouth);

// A length in inches as feet with two decimals: 1200 reads 100.00'; in
// another unit with its mark after a blank: 792 in chains reads 1.00 ch.
QString distanceText(double inches, const LabelUnit& unit = {});

QString bearingDistanceText(double angle, double inches, const LabelUnit& unit = {});

// The circle of an arc from its chord and its bow (both in inches, the bow's
// sign left alone): its radius and length in inches and its central angle in
// radians, as arcThrough solves it. All 0 for a straight line.
struct Arc {
    double radius = 0;
    double length = 0;
    double delta = 0;
};
Arc arcOf(double chord, double bow);

// The text of an arc: its radius, its length (in the label's unit) and its
// central angle, R=25.00' L=39.27' Δ=90°00'00".
QString arcText(double chord, double bow, const LabelUnit& unit = {});

// The text of a line that closes an outline: its length only, "closure 0.50'";
// none for one that would read 0.00 in its unit.
QString closingLineText(double inches, const LabelUnit& unit = {});

} // namespace model
