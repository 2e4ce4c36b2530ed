#pragma once

#include "reading/CallReader.h"
#include "reading/Tokens.h"
#include "traverse/Curve.h"

#include <QLocale>
#include <QVector>
#include <optional>

// A curve's data as read from tokens, each checked as a typed entry: what
// the curve phrases of a deed and quick entry's curve line both read.
namespace reading::curve {

bool word(const Tokens& t, int k, WordList list);
bool sign(const Tokens& t, int k, const char* signs);
bool numeral(const Tokens& t, int k);

// The unit written after the number at k, and where it ends: a word, a
// dashed word ("20-foot"), a foot's mark, a point after an abbreviation.
std::optional<traverse::LengthUnit> unitAfter(const Tokens& t, int k, int* end);

// A curve's length from its number and the unit its word names (none: the
// traverse's), checked as a typed distance: none, and the refusal set, where
// it cannot be one. The first unit named is kept in wordUnit; named says
// whether the length names a unit other than feet.
std::optional<traverse::Length>
curveLength(const Token& number, std::optional<traverse::LengthUnit> unit, const QLocale& locale,
            std::optional<texts::Msg>* refusal, std::optional<traverse::LengthUnit>* wordUnit,
            bool* named);

// An angle's parts from the numbers given, checked as a curve's central angle.
std::optional<traverse::AngleParts> deltaOf(const QVector<const Token*>& numbers,
                                            const QLocale& locale,
                                            std::optional<texts::Msg>* refusal);

// The numbers of an angle from k, with their marks; end is after them.
QVector<const Token*> angleNumbers(const Tokens& t, int k, int* end);

// A bearing read from the tokens from from (up to before), checked as a
// typed call's; none, and why, where it cannot be read.
std::optional<traverse::Bearing> bearingFrom(const Tokens& t, int from, const QLocale& locale,
                                             std::optional<texts::Msg>* refusal, int* end = nullptr,
                                             int before = -1);

// The reading of a curve whose data are all read: refused where the side is
// missing or nothing fixes the arc's size.
LineReading curveReading(const traverse::CurveGiven& curve, bool sided,
                         std::optional<traverse::LengthUnit> unit);

} // namespace reading::curve
