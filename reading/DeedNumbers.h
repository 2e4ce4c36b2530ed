#pragma once

#include "texts/Texts.h"

#include <QLocale>
#include <QString>
#include <optional>

// The numbers of a written description: digits with points and commas, numbers
// in words, fractions. A number is taken only where the table can hold it as
// written; one that could be meant two ways is refused, never guessed.
namespace reading {

// How the points and commas of a number are read.
enum class NumberForm {
    // A point for the decimals and commas between groups of three digits, as
    // the call list and the deeds of a point locale write them.
    Point,
    // A description pasted from anywhere: the point form or the locale's own
    // form, where the two do not give different numbers.
    Text,
    // The locale's own form, exactly as a typed cell reads it.
    Locale,
};

// A number read: its digits with a point ("1148.90"), or why it is refused.
struct NumberRead {
    QString digits;
    std::optional<texts::Msg> refusal;
};

// Reads a run of digits with points or commas between them (and an exponent,
// as the normal form writes very small numbers).
NumberRead readNumber(const QString& raw, NumberForm form, const QLocale& locale);

// whole + numerator / denominator as digits with a point, or none when the
// value has no decimal of at most 15 significant digits (1/3 has none).
std::optional<QString> withFraction(const QString& whole, qint64 numerator, qint64 denominator);

// The value of one number word: "zero" to "nineteen", the tens, "hundred"
// (100) and "thousand" (1000); none for any other word.
std::optional<int> numberWord(const QString& word);

// The denominator a fraction's word names: "half" 2, "quarters" 4,
// "hundredths" 100; none for any other word.
std::optional<int> fractionWord(const QString& word);

// The number that a row of number words gives ("eighty", "nine" gives 89;
// "one", "hundred", "twenty" gives 120), or none when they do not make one.
std::optional<qint64> numberOfWords(const QStringList& words);

} // namespace reading
