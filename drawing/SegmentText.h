#pragma once

#include "traverse/CallForm.h"
#include "traverse/OutlineSegment.h"

#include <QString>

// The texts of a plat's lines as the segment master writes its labels and the
// line and curve tables give them: the same bearing, azimuth and length forms,
// so that a label's size can be known before the host draws it.
namespace drawing::segmentText {

// The direction of travel (radians, counterclockwise from east) as the
// traverse gives directions: N 45°00'00" E, Az 45°00'00" or Az(S) 225°00'00".
QString direction(double angle, const traverse::CallForm& form);
// A length of the drawing in the traverse's unit, two decimals and its mark:
// 100.00', 52.50 ch.
QString distance(double inches, const traverse::CallForm& form);
// An angle in degrees, minutes and whole seconds: 90°00'00".
QString angle(double radians);
// What the master shows beside the segment: its direction and length, a
// curve's radius, length and central angle, or a closing line's length only
// (none when that reads 0.00).
QString label(const traverse::OutlineSegment& segment, const traverse::CallForm& form);
// The way a segment's chord runs, radians counterclockwise from east.
double chordAngle(const traverse::OutlineSegment& segment);

} // namespace drawing::segmentText
