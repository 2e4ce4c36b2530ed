#include "traverse/StatedArea.h"

#include "texts/Texts.h"

#include <QRegularExpression>
#include <cmath>

namespace traverse {
namespace {

constexpr double squareFeetPerAcre = 43560.0;
constexpr double squareFeetPerSquareMetre = 1 / (0.3048 * 0.3048);

struct UnitNames {
    StatedArea::Unit unit;
    const char* listWord; // as the call list writes it
};
const UnitNames unitNames[] = {
    {StatedArea::Unit::Acres, "acres"},
    {StatedArea::Unit::SquareFeet, "square feet"},
    {StatedArea::Unit::Hectares, "hectares"},
    {StatedArea::Unit::SquareMetres, "square metres"},
};

int decimalsOf(const QString& digits) {
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : static_cast<int>(digits.size() - point - 1);
}

} // namespace

double StatedArea::squareFeet() const {
    const double value = QLocale::c().toDouble(digits);
    switch (unit) {
    case Unit::Acres:
        return value * squareFeetPerAcre;
    case Unit::SquareFeet:
        return value;
    case Unit::Hectares:
        return value * 10000 * squareFeetPerSquareMetre;
    case Unit::SquareMetres:
        return value * squareFeetPerSquareMetre;
    }
    return value;
}

QString statedAreaText(const StatedArea& area, const QLocale& locale) {
    const QString number =
        locale.toString(QLocale::c().toDouble(area.digits), 'f', decimalsOf(area.digits));
    if (area.unit == StatedArea::Unit::SquareFeet)
        return texts::caption(texts::Caption::StatedSquareFeet).arg(number);
    if (area.unit == StatedArea::Unit::Hectares)
        return texts::caption(texts::Caption::Hectares).arg(number);
    if (area.unit == StatedArea::Unit::SquareMetres)
        return texts::caption(texts::Caption::SquareMetres).arg(number);
    return texts::caption(area.digits == QLatin1String("1") ? texts::Caption::StatedAcre
                                                            : texts::Caption::StatedAcres)
        .arg(number);
}

QString statedAreaComparison(const StatedArea& area, std::optional<double> enclosedSquareFeet,
                             const QLocale& locale) {
    const QString stated = statedAreaText(area, locale);
    const double deed = area.squareFeet();
    if (!enclosedSquareFeet || !(deed > 0))
        return texts::caption(texts::Caption::DeedArea).arg(stated);
    // The enclosed area in the deed's unit, to as many decimals as the deed
    // gives: a figure read against it digit by digit.
    const double inDeedUnit = *enclosedSquareFeet / deed * QLocale::c().toDouble(area.digits);
    const QString computed = locale.toString(inDeedUnit, 'f', decimalsOf(area.digits));
    const double percent = (*enclosedSquareFeet - deed) / deed * 100.0;
    // Two decimals, with the sign written as a minus or a plus.
    QString text = locale.toString(std::abs(percent), 'f', 2);
    if (text != locale.toString(0.0, 'f', 2))
        text.prepend(percent < 0 ? QChar(0x2212) : QLatin1Char('+'));
    return texts::caption(texts::Caption::DeedAreaDifference).arg(stated, computed, text);
}

QString statedAreaListText(const StatedArea& area) {
    for (const UnitNames& names : unitNames)
        if (names.unit == area.unit)
            return area.digits + QLatin1Char(' ') + QLatin1String(names.listWord);
    return area.digits;
}

std::optional<StatedArea> statedAreaFromList(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^(\\d+(?:\\.\\d+)?) (acres|square feet|hectares|square metres)$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    StatedArea area;
    area.digits = m.captured(1);
    for (const UnitNames& names : unitNames)
        if (m.captured(2) == QLatin1String(names.listWord))
            area.unit = names.unit;
    if (!(area.squareFeet() > 0) || !std::isfinite(area.squareFeet()))
        return std::nullopt;
    return area;
}

} // namespace traverse
