#include "traverse/AngleFormat.h"

#include "traverse/EntryRules.h"

#include <cmath>

namespace traverse {

AngleFormat AngleFormat::inLocale(const QLocale& locale) const {
    return with(&AngleFormat::locale_, locale);
}

AngleFormat AngleFormat::padded(Padding padding) const {
    return with(&AngleFormat::padding_, padding);
}

AngleFormat AngleFormat::wholeSeconds() const {
    return with(&AngleFormat::wholeSeconds_, true);
}

AngleFormat AngleFormat::endingAtDecimals() const {
    return with(&AngleFormat::endingAtDecimals_, true);
}

AngleFormat AngleFormat::inForm(Form form) const {
    return with(&AngleFormat::form_, form);
}

AngleFormat AngleFormat::inWords() const {
    return with(&AngleFormat::inWords_, true);
}

QString AngleFormat::number(double value) const {
    // The C locale's whole numbers as integers are: the same text, without
    // the round of a double's formatting (a long report writes many).
    if (locale_.language() == QLocale::C && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return normalForm(value, locale_);
}

QString AngleFormat::part(double value) const {
    const QString text = number(value);
    switch (padding_) {
    case Padding::None:
        break;
    case Padding::Whole:
        return value == std::floor(value) ? text.rightJustified(2, QLatin1Char('0')) : text;
    case Padding::TwoDigits:
        return value < 10 ? QLatin1Char('0') + text : text;
    }
    return text;
}

QString AngleFormat::angle(const AngleParts& given) const {
    AngleParts a = given;
    if (wholeSeconds_) {
        const long long seconds = std::llround((a.degrees * 3600 + a.minutes * 60) + a.seconds);
        a = {static_cast<double>(seconds / 3600), static_cast<double>((seconds / 60) % 60),
             static_cast<double>(seconds % 60)};
    }
    if (inWords_)
        return number(a.degrees) + QStringLiteral(" degrees ") + part(a.minutes) +
               QStringLiteral(" minutes ") + part(a.seconds) + QStringLiteral(" seconds");
    const QString degrees = number(a.degrees) + QChar(0x00B0);
    if (endingAtDecimals_ && a.degrees != std::floor(a.degrees) && a.minutes == 0 && a.seconds == 0)
        return degrees;
    const QString minutes = part(a.minutes) + QLatin1Char('\'');
    if (endingAtDecimals_ && a.minutes != std::floor(a.minutes) && a.seconds == 0)
        return degrees + minutes;
    return degrees + minutes + part(a.seconds) + QLatin1Char('"');
}

QString AngleFormat::angleOfSeconds(double seconds) const {
    return angle(AngleParts{0, 0, seconds});
}

QString AngleFormat::bearing(const Bearing& b) const {
    const QString angleText = angle(b.angle());
    if (b.kind() != Bearing::Kind::Quadrant) {
        if (form_ == Form::AzimuthAngle)
            return angleText;
        if (form_ == Form::MarkedAzimuth)
            return (b.kind() == Bearing::Kind::SouthAzimuth ? QStringLiteral("Az(S) ")
                                                            : QStringLiteral("Az ")) +
                   angleText;
    }
    const auto letter = [this](const Bearing::Letter& given, texts::Direction missing) {
        if (given)
            return texts::direction(*given);
        return form_ == Form::Letters ? QString() : texts::direction(missing);
    };
    return letter(b.northSouth(), texts::Direction::N) + QLatin1Char(' ') + angleText +
           QLatin1Char(' ') + letter(b.westEast(), texts::Direction::E);
}

} // namespace traverse
