#include "traverse/StatedArea.h"

#include "texts/Texts.h"

#include <QRegularExpression>
#include <cmath>

namespace traverse {
namespace {

constexpr double squareFeetPerAcre = 43560.0;

int decimalsOf(const QString& digits) {
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : static_cast<int>(digits.size() - point - 1);
}

} // namespace

double StatedArea::squareFeet() const {
    const double value = QLocale::c().toDouble(digits);
    return unit == Unit::Acres ? value * squareFeetPerAcre : value;
}

QString statedAreaText(const StatedArea& area, const QLocale& locale) {
    const QString number =
        locale.toString(QLocale::c().toDouble(area.digits), 'f', decimalsOf(area.digits));
    if (area.unit == StatedArea::Unit::SquareFeet)
        return texts::caption(texts::Caption::StatedSquareFeet).arg(number);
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
    const double percent = (*enclosedSquareFeet - deed) / deed * 100.0;
    // Two decimals, with the sign written as a minus or a plus.
    QString text = locale.toString(std::abs(percent), 'f', 2);
    if (text != locale.toString(0.0, 'f', 2))
        text.prepend(percent < 0 ? QChar(0x2212) : QLatin1Char('+'));
    return texts::caption(texts::Caption::DeedAreaDifference).arg(stated, text);
}

QString statedAreaListText(const StatedArea& area) {
    return area.digits + (area.unit == StatedArea::Unit::Acres ? QStringLiteral(" acres")
                                                               : QStringLiteral(" square feet"));
}

std::optional<StatedArea> statedAreaFromList(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^(\\d+(?:\\.\\d+)?) (acres|square feet)$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    StatedArea area;
    area.digits = m.captured(1);
    area.unit = m.captured(2) == QLatin1String("acres") ? StatedArea::Unit::Acres
                                                        : StatedArea::Unit::SquareFeet;
    if (!(area.squareFeet() > 0) || !std::isfinite(area.squareFeet()))
        return std::nullopt;
    return area;
}

} // namespace traverse
