#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// The area a description states ("containing 4.033 acres, more or less",
// "containing 1.234 hectares"), kept as written to be read beside the area the
// calls enclose.
namespace traverse {

struct StatedArea {
    enum class Unit { Acres, SquareFeet, Hectares, SquareMetres };
    QString digits; // as written, with a point: "4.033", "43560"
    Unit unit = Unit::Acres;

    double squareFeet() const;
    friend bool operator==(const StatedArea& a, const StatedArea& b) {
        return a.digits == b.digits && a.unit == b.unit;
    }
};

// "4.033 acres", "43,560 square feet", "1.234 ha", "12,340 m²": the digits as written, grouped and
// pointed as the locale does.
QString statedAreaText(const StatedArea& area, const QLocale& locale);

// "deed 4.033 acres, computed 4.032, −0.01 %": the stated area, the enclosed
// one in the deed's unit to the deed's decimals, and how far it is from the
// deed's; the stated area alone while nothing is enclosed.
QString statedAreaComparison(const StatedArea& area, std::optional<double> enclosedSquareFeet,
                             const QLocale& locale);

// The area's line in a call list ("4.033 acres", "1.234 hectares"), and
// reading it back.
QString statedAreaListText(const StatedArea& area);
std::optional<StatedArea> statedAreaFromList(const QString& text);

} // namespace traverse
