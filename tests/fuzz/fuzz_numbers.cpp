// Any text typed into a cell, in the C locale and in a locale that writes a
// decimal comma: reading it never fails in any other way than "no number", a
// number read back from its normal form is the same number, and the reading
// for drawing always gives a finite number.
#include "traverse/EntryRules.h"
#include "traverse/TraverseMath.h"

#include <QLocale>
#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char* what, const QString& text, const QLocale& locale) {
    std::fprintf(stderr, "%s: \"%s\" in %s\n", what, text.toUtf8().constData(),
                 locale.name().toUtf8().constData());
    std::abort();
}

// Rounding to 15 digits carries a value next to the largest double beyond it;
// such a value has no normal form that reads back, and every column refuses it
// by its range.
bool RoundsPastLargest(double value) {
    return std::isinf(std::strtod(QByteArray::number(value, 'g', 15).constData(), nullptr));
}

void CheckNumber(const QString& text, const QLocale& locale) {
    const std::optional<double> number = traverse::numberOf(text, locale);
    if (!number)
        return;
    if (!std::isfinite(*number))
        Fail("NumberOf gave a number that is not finite", text, locale);

    const QString normal = traverse::normalForm(*number, locale);
    const std::optional<double> again = traverse::numberOf(normal, locale);
    if (!again) {
        if (!RoundsPastLargest(*number))
            Fail("the normal form does not read back", text, locale);
        return;
    }
    // The same number to the 15 digits the normal form shows, and from then
    // on exactly the same.
    if (traverse::normalForm(*again, locale) != normal)
        Fail("the normal form reads back as another number", text, locale);
    if (traverse::numberOf(traverse::normalForm(*again, locale), locale) != again)
        Fail("the normal form is not stable", text, locale);
    if (QString::number(*again, 'g', 15) != QString::number(*number + 0.0, 'g', 15))
        Fail("the normal form differs from the number in its 15 digits", text, locale);

    // A normal form in the C locale is a plain number: the reading for drawing
    // reads all of it.
    if (locale.decimalPoint() == QLatin1String(".") && traverse::leadingNumber(normal) != *again)
        Fail("LeadingNumber misreads a normal form", text, locale);
}

void CheckColumns(const QString& text, const QLocale& locale) {
    using traverse::Column;
    for (const Column column : {Column::NorthSouth, Column::Degrees, Column::Minutes,
                                Column::Seconds, Column::WestEast, Column::Distance}) {
        for (const double stored : {0.0, 30.0}) {
            const traverse::Verdict v =
                traverse::checkEntry(column, text, {stored, stored, stored}, locale);
            if (v.refused())
                continue;
            // What is kept is what the cell shows.
            if (v.value && !v.text.isEmpty() && traverse::numberOf(v.text, locale) != v.value)
                Fail("a kept value differs from the text the cell shows", text, locale);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QLocale c = QLocale::c();
    static const QLocale comma(QLocale::German, QLocale::Germany);
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const double leading = traverse::leadingNumber(text);
    if (!std::isfinite(leading))
        Fail("LeadingNumber is not finite", text, c);

    for (const QLocale* locale : {&c, &comma}) {
        CheckNumber(text, *locale);
        CheckColumns(text, *locale);
        if (!std::isfinite(traverse::distanceOf(text, *locale)))
            Fail("DistanceOf is not finite", text, *locale);
        traverse::missingCells({text, text, text, text, text, text}, *locale);
    }
    return 0;
}
