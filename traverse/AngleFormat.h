#pragma once

#include "traverse/AngleParts.h"
#include "traverse/Bearing.h"

#include <QLocale>
#include <QString>

namespace traverse {

// How an angle, a bearing or an azimuth is written: degrees, minutes and
// seconds with their marks (90°00'00"), a quadrant bearing between its
// letters (N 45°30'00" E). The one writer of them for the table's cells, the
// labels, the report, the read-outs and call text; each says what it needs.
class AngleFormat {
public:
    // How minutes and seconds are filled to two digits.
    enum class Padding {
        None,      // 5°3'7.5", as call text writes them
        Whole,     // two digits where whole: 5°03'07", 5°03'7.5"
        TwoDigits, // two digits before any decimals: 5°03'07.5"
    };
    // What a bearing's angle stands between.
    enum class Form {
        Letters,       // its letters, nothing for a missing one: "N 5°03'07" E", " 45°00'00" "
        Quadrant,      // its letters, N and E for missing ones
        AzimuthAngle,  // a quadrant bearing as Quadrant, an azimuth its angle alone
        MarkedAzimuth, // a quadrant bearing as Quadrant, an azimuth marked: Az 45°00'00", Az(S)
                       // 225°00'00"
    };

    // The numbers in locale's normal form (a comma in German); the C locale's at first.
    AngleFormat inLocale(const QLocale& locale) const;
    // Minutes and seconds filled as padding says; Whole at first.
    AngleFormat padded(Padding padding) const;
    // The angle rounded to the whole second, carried into minutes and degrees;
    // at first the parts are written as they hold.
    AngleFormat wholeSeconds() const;
    // An angle typed in decimal degrees or minutes, nothing after them, ends
    // there: 45.5°, 12°11.02'. At first every part is written.
    AngleFormat endingAtDecimals() const;
    // Letters at first.
    AngleFormat inForm(Form form) const;
    // The parts named as a deed writes them: 45 degrees 30 minutes 0 seconds.
    // At first they carry their marks.
    AngleFormat inWords() const;

    QString angle(const AngleParts& angle) const;
    // An angle given in seconds of arc.
    QString angleOfSeconds(double seconds) const;
    QString bearing(const Bearing& bearing) const;

private:
    template <typename T> AngleFormat with(T AngleFormat::*option, const T& value) const {
        AngleFormat f = *this;
        f.*option = value;
        return f;
    }
    QString number(double value) const;
    QString part(double value) const;

    QLocale locale_ = QLocale::c();
    Padding padding_ = Padding::Whole;
    bool wholeSeconds_ = false;
    bool endingAtDecimals_ = false;
    bool inWords_ = false;
    Form form_ = Form::Letters;
};

} // namespace traverse
