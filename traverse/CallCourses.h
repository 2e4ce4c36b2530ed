#pragma once

#include "traverse/Adjustment.h"
#include "traverse/Call.h"

// Between the calls and the courses of a survey's numbers: the one place that
// knows what a call is, so that the adjustment and the coordinates work on
// plain courses.
namespace traverse {

// Each call's latitude and departure as the walk of the outline takes them,
// its distance as its length; a curve's those of its chord, its arc's length
// as its length (a curve that fixes no arc gives nothing).
QVector<Course> coursesOf(const Calls& calls);

// The unit the courses of calls are in: that of the typed lines, else that of
// the first curve (its number is 1).
Length unitOfCourses(const Calls& calls);

// The adjusted courses as calls: quadrant letters, the angle from the meridian
// in decimal degrees (no minutes or seconds) and the adjusted length, so that
// an outline can be walked from them as from typed calls; in the unit of
// the calls they were adjusted from.
Calls adjustedCalls(const Adjustment& adjustment, const Length& unit = {1, tableUnit});
// The same, where the typed calls' curves stay curves: their radius, the
// adjusted chord and its bearing.
Calls adjustedCalls(const Adjustment& adjustment, const Calls& typed);

// The calls an outline adjusted by rule walks: the boundary's adjusted, the
// ties leading to its point of beginning as typed; calls themselves without
// a rule.
Calls adjustedTraverse(const Calls& calls, AdjustmentRule rule);

} // namespace traverse
