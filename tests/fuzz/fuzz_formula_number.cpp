// Any finite coordinate written into a host formula: the host reads the text
// back as the same number to 15 significant digits. The host's own number texts
// read back exactly.
#include "host/standin/model/Formula.h"
#include "traverse/FormulaText.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

namespace formula = model::formula;

[[noreturn]] void Fail(const char* what, double value, const QString& text) {
    std::fprintf(stderr, "%s: %.17g written as \"%s\"\n", what, value, text.toUtf8().constData());
    std::abort();
}

// What the host computes from a formula text; a reference or a refusal fails.
double HostReads(const QString& text, double value) {
    const formula::Reading reading = formula::read(text);
    if (!reading.expr)
        Fail("the host refuses the text", value,
             text + QStringLiteral(" (") + reading.error + QStringLiteral(")"));
    try {
        return formula::evaluate(*reading.expr, [&](const formula::Node&) -> double {
            Fail("the text names a cell", value, text);
        });
    } catch (const formula::EvaluationError& e) {
        Fail("the host cannot compute the text", value,
             text + QStringLiteral(" (") + e.text() + QStringLiteral(")"));
    }
}

QString Digits15(double value) {
    return QString::number(value + 0.0, 'g', 15);
}

void Check(double value) {
    if (!std::isfinite(value))
        return;
    // Within a hair of the largest double, 15 digits round up past it: there is
    // no 15-digit text for such a value, and no coordinate comes near it.
    if (std::isinf(std::strtod(QByteArray::number(value, 'g', 15).constData(), nullptr)))
        return;

    const QString text = traverse::formulaNumber(value);
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char(' ')))
        Fail("the text is grouped", value, text);
    const double read = HostReads(text, value);
    if (Digits15(read) != Digits15(value))
        Fail("the host reads another number", value, text);

    const QString own = formula::numberText(value);
    if (HostReads(own, value) != value + 0.0)
        Fail("the host's own number text does not read back exactly", value, own);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes as doubles, eight at a time; a short tail is padded with zeros.
    for (std::size_t at = 0; at < size; at += 8) {
        unsigned char bytes[8] = {};
        std::memcpy(bytes, data + at, std::min<std::size_t>(8, size - at));
        double value = 0;
        std::memcpy(&value, bytes, sizeof value);
        Check(value);
    }
    return 0;
}
