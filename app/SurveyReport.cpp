#include "app/SurveyReport.h"

#include "app/FigureTexts.h"
#include "texts/Texts.h"
#include "traverse/AngleFormat.h"
#include "traverse/CallCourses.h"
#include "traverse/EntryRules.h"
#include "traverse/OutlinePlan.h"
#include "traverse/TraverseMath.h"

#include <algorithm>
#include <cmath>

using texts::ReportText;

namespace app {
namespace {

constexpr double squareFeetPerAcre = 43560.0;

QString text(ReportText t) {
    return texts::report(t);
}

// The tables' numbers: no grouping, so that columns stay narrow and a copied
// column reads back as numbers.
QLocale plain(const QLocale& locale) {
    QLocale l = locale;
    l.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return l;
}

QLocale grouped(const QLocale& locale) {
    QLocale l = locale;
    l.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return l;
}

QString fixed(double value, int decimals, const QLocale& locale) {
    // No "-0.0000" for a number that rounds to nothing.
    if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0;
    return plain(locale).toString(value, 'f', decimals);
}

// Rows of cells as columns, two blanks between them: the numbers
// right-aligned, the columns named in left (bearings, texts) left-aligned.
QString columns(const QVector<QStringList>& rows, const QVector<qsizetype>& left = {0}) {
    QVector<qsizetype> width;
    for (const QStringList& row : rows)
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (width.size() <= i)
                width.push_back(0);
            width[i] = std::max(width[i], row[i].size());
        }
    QStringList lines;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (qsizetype i = 0; i < row.size(); ++i)
            cells << (left.contains(i) ? row[i].leftJustified(width[i])
                                       : row[i].rightJustified(width[i]));
        lines << cells.join(QStringLiteral("  ")).trimmed();
    }
    return lines.join(QLatin1Char('\n'));
}

// A call's bearing as typed: minutes and seconds in two digits, as a
// bearing is written, unless typed with decimals.
QString typedBearing(const traverse::Call& call, const QLocale& locale) {
    return traverse::AngleFormat().inLocale(locale).bearing(call.bearing);
}

QString ruleName(traverse::AdjustmentRule rule) {
    switch (rule) {
    case traverse::AdjustmentRule::Compass:
        return text(ReportText::RuleCompass);
    case traverse::AdjustmentRule::Transit:
        return text(ReportText::RuleTransit);
    case traverse::AdjustmentRule::None:
        break;
    }
    return text(ReportText::RuleNone);
}

QString areaLine(ReportText caption, double squareFeet, const QLocale& locale) {
    return text(caption).arg(plain(locale).toString(squareFeet / squareFeetPerAcre, 'f', 3),
                             grouped(locale).toString(squareFeet, 'f', 2));
}

// A number in the description: the form a deed writes, which reads back as
// the same number.
QString deedNumber(double value) {
    return traverse::normalForm(value, QLocale::c());
}

// A distance's unit in the words a deed uses, which read back as that unit.
QString deedUnit(traverse::LengthUnit unit) {
    using traverse::LengthUnit;
    switch (unit) {
    case LengthUnit::Foot:
        return QStringLiteral("feet");
    case LengthUnit::UsSurveyFoot:
        return QStringLiteral("US ft");
    case LengthUnit::Chain:
        return QStringLiteral("chains");
    case LengthUnit::Link:
        return QStringLiteral("links");
    case LengthUnit::Rod:
        return QStringLiteral("rods");
    case LengthUnit::Yard:
        return QStringLiteral("yards");
    case LengthUnit::TexasVara:
    case LengthUnit::CaliforniaVara:
    case LengthUnit::Vara:
        // Which vara is the traverse's, as a deed leaves it to its place.
        return QStringLiteral("varas");
    case LengthUnit::Metre:
        return QStringLiteral("metres");
    }
    return QStringLiteral("feet");
}

QString deedDistance(double feet) {
    const QString two = QString::number(feet, 'f', 2);
    return two.toDouble() == feet ? two : deedNumber(feet);
}

QString deedDirection(const traverse::Bearing::Letter& letter) {
    using texts::Direction;
    if (letter == Direction::N)
        return QStringLiteral("North");
    if (letter == Direction::S)
        return QStringLiteral("South");
    if (letter == Direction::E)
        return QStringLiteral("East");
    return QStringLiteral("West");
}

bool holdsCurves(const traverse::Calls& calls) {
    return std::any_of(calls.begin(), calls.end(), [](const traverse::Call& call) {
        return call.kind == traverse::Call::Kind::Arc;
    });
}

// The area in square feet the corners enclose, in the unit of the calls'
// courses; with curves, that of the outline's walk, which takes in each arc's
// segment beyond its chord.
double areaOf(const traverse::Calls& calls, const QVector<traverse::Point>& corners) {
    const double perFoot = traverse::inchesPer(traverse::LengthUnit::Foot);
    if (!holdsCurves(calls)) {
        const double feetPerUnit = traverse::unitOfCourses(calls).unitInches / perFoot;
        return traverse::enclosedArea(corners) * feetPerUnit * feetPerUnit;
    }
    return std::fabs(traverse::planOutline(calls, true).signedArea) / (perFoot * perFoot);
}

// An angle's parts in the words of a deed: 45 degrees 30 minutes 0 seconds.
const traverse::AngleFormat deedWords =
    traverse::AngleFormat().padded(traverse::AngleFormat::Padding::None).inWords();

// An angle in degrees as a deed writes it, to the whole second.
QString deedAngle(double degrees) {
    return deedWords.wholeSeconds().angleOfSeconds(degrees * 3600);
}

// A bearing as a deed writes it: its letters around the angle, or, having
// none, an azimuth said to be one.
QString deedBearing(const traverse::Bearing& bearing) {
    using Kind = traverse::Bearing::Kind;
    switch (bearing.kind()) {
    case Kind::Azimuth:
        return QStringLiteral("on an azimuth of %1").arg(deedWords.angle(bearing.angle()));
    case Kind::SouthAzimuth:
        return QStringLiteral("on an azimuth from south of %1")
            .arg(deedWords.angle(bearing.angle()));
    case Kind::Quadrant:
        break;
    }
    return QStringLiteral("%1 %2 %3")
        .arg(deedDirection(bearing.northSouth()), deedWords.angle(bearing.angle()),
             deedDirection(bearing.westEast()));
}

// A curve in the words of a deed, its lengths in unit: every element of the
// arc the walk fixed, so that it reads back as the same arc wherever it stands.
QString curveWords(const traverse::Call& call, const traverse::OutlineSegment& arc,
                   const traverse::Length& unit) {
    const double perUnit = unit.unitInches;
    const QString unitWord = deedUnit(unit.unit);
    const traverse::Bearing chord =
        traverse::Bearing::ofLine(arc.to.y() - arc.from.y(), arc.to.x() - arc.from.x());
    return QStringLiteral("thence along a curve to the %1 having a radius of %2 %9, a central "
                          "angle of %3, an arc length of %4 %9 and a chord bearing %5 %6 %7 "
                          "a distance of %8 %9;")
        .arg(call.curve.side == traverse::CurveSide::Left ? QStringLiteral("left")
                                                          : QStringLiteral("right"),
             deedDistance(arc.radius / perUnit),
             deedAngle(std::fabs(arc.sweep) * 180 / 3.14159265358979323846),
             QString::number(arc.arcLength() / perUnit, 'f', 2), deedDirection(chord.northSouth()),
             deedAngle(chord.angle().degrees + chord.angle().minutes / 60 +
                       chord.angle().seconds / 3600),
             deedDirection(chord.westEast()), QString::number(arc.chordLength() / perUnit, 'f', 2),
             unitWord);
}

struct Worked {
    traverse::Length unit; // what the courses' numbers count
    QVector<traverse::Course> courses;
    traverse::Adjustment adjustment;
    QVector<traverse::Point> corners;
    QVector<traverse::Point> adjustedCorners;
};

Worked work(const ReportInput& input) {
    Worked w;
    w.unit = traverse::unitOfCourses(input.calls);
    w.courses = traverse::coursesOf(input.calls);
    w.adjustment = traverse::adjust(w.courses, input.rule);
    w.corners = traverse::cornersOf(input.start, w.courses);
    w.adjustedCorners = traverse::cornersOf(input.start, w.adjustment);
    return w;
}

} // namespace

ReportInput reportInput(const traverse::CallRows& rows, const QLocale& locale,
                        const traverse::CallForm& form) {
    ReportInput input;
    input.form = form;
    for (const traverse::CallRow& row : rows) {
        // The report is the parcel's: a tie to its point of beginning is none of it.
        if (row.tie)
            continue;
        input.typed << reading::callText(row, locale);
        input.calls.push_back(row.call(form));
    }
    return input;
}

QVector<ReportPart> reportParts(const ReportInput& input, const QLocale& locale) {
    const Worked w = work(input);
    const bool adjusted = input.rule != traverse::AdjustmentRule::None;
    const qsizetype count = input.calls.size();
    // Every length of the tables is in the unit of the courses, named in each
    // heading and in the closure's lines.
    const QString unit = traverse::unitSymbol(w.unit.unit);
    const auto inUnit = [&unit](ReportText heading) {
        return text(ReportText::ColInUnit).arg(text(heading), unit);
    };
    QVector<ReportPart> parts;

    // The calls as typed.
    QVector<QStringList> typed;
    for (qsizetype i = 0; i < input.typed.size(); ++i)
        typed << QStringList{QString::number(i + 1), input.typed[i]};
    parts.push_back({text(ReportText::PartCalls),
                     typed.isEmpty() ? text(ReportText::NoCalls) : columns(typed, {0, 1})});

    // Latitudes and departures; a curve's are its chord's, and its arc
    // stands beside them, named.
    QVector<QStringList> courses{{text(ReportText::ColLine), text(ReportText::ColBearing),
                                  inUnit(ReportText::ColDistance), inUnit(ReportText::ColLatitude),
                                  inUnit(ReportText::ColDeparture), QString()}};
    double total = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const traverse::Call& call = input.calls[i];
        const bool curve = call.kind == traverse::Call::Kind::Arc;
        const traverse::Course& course = w.courses[i];
        const double length = curve ? std::hypot(course.latitude, course.departure) : course.length;
        total += length;
        courses << QStringList{
            QString::number(i + 1),
            curve ? app::bearingText(traverse::Bearing::ofLine(course.latitude, course.departure))
                  : typedBearing(call, locale),
            fixed(length, 2, locale),
            fixed(course.latitude, 4, locale),
            fixed(course.departure, 4, locale),
            curve ? text(ReportText::CurveArc).arg(fixed(course.length, 2, locale)) : QString()};
    }
    courses << QStringList{text(ReportText::Sums),
                           QString(),
                           fixed(total, 2, locale),
                           fixed(w.adjustment.latitudeError, 4, locale),
                           fixed(w.adjustment.departureError, 4, locale),
                           QString()};
    QString coursesText = count == 0 ? text(ReportText::NoCalls) : columns(courses, {0, 1, 5});
    // What the deed gives of a curve that disagrees with its arc, as Apply tells it.
    const QStringList notes = app::curveNoteTexts(
        traverse::planOutline(input.calls, false, input.form.length(1)), input.calls, locale);
    if (!notes.isEmpty())
        coursesText += QLatin1Char('\n') + notes.join(QLatin1Char('\n'));
    parts.push_back({text(ReportText::PartCourses), coursesText});

    // The closure.
    QString closure = text(ReportText::NoCalls);
    if (count > 0)
        closure = app::closureText(
                      traverse::planOutline(input.calls, false, input.form.length(1)).closure,
                      locale, input.form.unit) +
                  QLatin1Char('\n') +
                  text(ReportText::ClosureErrors)
                      .arg(fixed(w.adjustment.latitudeError, 4, locale),
                           fixed(w.adjustment.departureError, 4, locale), unit);
    parts.push_back({text(ReportText::PartClosure), closure});

    // The adjustment.
    QString adjustment = text(ReportText::NoAdjustment);
    if (adjusted && count > 0) {
        QVector<QStringList> rows{
            {text(ReportText::ColLine), inUnit(ReportText::ColLatitudeCorrection),
             inUnit(ReportText::ColDepartureCorrection), inUnit(ReportText::ColAdjustedLatitude),
             inUnit(ReportText::ColAdjustedDeparture), text(ReportText::ColAdjustedBearing),
             inUnit(ReportText::ColAdjustedDistance)}};
        for (qsizetype i = 0; i < count; ++i) {
            const traverse::AdjustedCourse& a = w.adjustment.courses[i];
            rows << QStringList{QString::number(i + 1), fixed(a.latitudeCorrection, 4, locale),
                                fixed(a.departureCorrection, 4, locale),
                                fixed(a.latitude, 4, locale), fixed(a.departure, 4, locale),
                                // A line that stays due east or west keeps the letters typed.
                                app::bearingText(traverse::Bearing::ofLine(a.latitude, a.departure)
                                                     .withLettersOf(input.calls[i].bearing)),
                                fixed(a.length, 4, locale)};
        }
        adjustment = ruleName(input.rule) + QLatin1Char('\n') + columns(rows, {0, 5});
    }
    parts.push_back({text(ReportText::PartAdjustment), adjustment});

    // The corners' coordinates.
    QVector<QStringList> points{{text(ReportText::ColPoint), inUnit(ReportText::ColNorthing),
                                 inUnit(ReportText::ColEasting)}};
    if (adjusted)
        points[0] << inUnit(ReportText::ColAdjustedNorthing)
                  << inUnit(ReportText::ColAdjustedEasting);
    for (qsizetype i = 0; i < w.corners.size(); ++i) {
        // Point k is where line k starts: the first is the point of
        // beginning, named as the plot names it.
        QStringList row{
            i == 0 ? texts::caption(texts::Caption::PointOfBeginning) : QString::number(i + 1),
            fixed(w.corners[i].northing, 4, locale), fixed(w.corners[i].easting, 4, locale)};
        if (adjusted)
            row << fixed(w.adjustedCorners[i].northing, 4, locale)
                << fixed(w.adjustedCorners[i].easting, 4, locale);
        points << row;
    }
    const QString pointOfBeginning =
        text(ReportText::PointOfBeginning)
            .arg(fixed(input.start.northing, 4, locale), fixed(input.start.easting, 4, locale));
    parts.push_back({text(ReportText::PartCoordinates),
                     pointOfBeginning + QLatin1Char('\n') + columns(points)});

    // The area.
    QString area = areaLine(ReportText::AreaRecord, areaOf(input.calls, w.corners), locale);
    if (adjusted)
        area += QLatin1Char('\n') +
                areaLine(ReportText::AreaAdjusted,
                         holdsCurves(input.calls)
                             ? areaOf(traverse::adjustedCalls(w.adjustment, input.calls), {})
                             : areaOf(input.calls, w.adjustedCorners),
                         locale);
    parts.push_back({text(ReportText::PartArea), area});

    // Which outline the drawing shows, and what the next Apply changes.
    const auto outline = [](traverse::AdjustmentRule rule) {
        return rule == traverse::AdjustmentRule::None
                   ? text(ReportText::DrawnRecord)
                   : text(ReportText::DrawnAdjusted).arg(ruleName(rule));
    };
    QString drawn = outline(input.drawn);
    if (input.nextDrawn != input.drawn)
        drawn += QLatin1Char('\n') + text(ReportText::NextApply).arg(outline(input.nextDrawn));
    parts.push_back({text(ReportText::PartDrawn), drawn});

    // The description written back from the calls, beside the one given, to
    // be read against it.
    if (!input.given.isEmpty())
        parts.push_back({text(ReportText::PartDescriptionGiven), input.given});
    parts.push_back({text(ReportText::PartDescription),
                     count == 0 ? text(ReportText::NoCalls) : descriptionText(input.calls)});
    return parts;
}

QString reportText(const QVector<ReportPart>& parts) {
    QString all =
        texts::title() + QStringLiteral(": ") + text(ReportText::Heading) + QStringLiteral("\n");
    for (const ReportPart& part : parts)
        all += QStringLiteral("\n") + part.title + QLatin1Char('\n') +
               QString(part.title.size(), QLatin1Char('-')) + QLatin1Char('\n') + part.text +
               QLatin1Char('\n');
    return all;
}

QString reportHtml(const QVector<ReportPart>& parts) {
    // The tables' lines, their units in every heading, fit across a page.
    QString html =
        QStringLiteral("<html><body><h2>%1: %2</h2>")
            .arg(texts::title().toHtmlEscaped(), text(ReportText::Heading).toHtmlEscaped());
    for (const ReportPart& part : parts)
        html += QStringLiteral("<h3>%1</h3><pre style=\"font-size: 7pt\">%2</pre>")
                    .arg(part.title.toHtmlEscaped(), part.text.toHtmlEscaped());
    return html + QStringLiteral("</body></html>");
}

QString coordinatesCsv(const ReportInput& input) {
    const Worked w = work(input);
    const bool adjusted = input.rule != traverse::AdjustmentRule::None;
    const auto number = [](double v) {
        return QString::number(std::fabs(v) < 0.00005 ? 0.0 : v, 'f', 4);
    };
    QString csv = QStringLiteral("point,northing,easting,adjusted northing,adjusted easting\n");
    for (qsizetype i = 0; i < w.corners.size(); ++i) {
        QStringList row{QString::number(i + 1), number(w.corners[i].northing),
                        number(w.corners[i].easting)};
        row << (adjusted ? number(w.adjustedCorners[i].northing) : QString())
            << (adjusted ? number(w.adjustedCorners[i].easting) : QString());
        csv += row.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return csv;
}

QString descriptionText(const traverse::Calls& calls) {
    QStringList lines{QStringLiteral("Beginning at the point of beginning;")};
    const traverse::OutlinePlan plan = traverse::planOutline(calls, true);
    // A curve's lengths in the unit of the traverse's lines, as the tables give them.
    const traverse::Length unit = traverse::unitOfCourses(calls);
    for (qsizetype i = 0; i < calls.size(); ++i) {
        const traverse::Call& call = calls[i];
        if (call.kind == traverse::Call::Kind::Arc) {
            lines << curveWords(call, plan.segments[i], unit);
            continue;
        }
        lines << QStringLiteral("thence %1 a distance of %2 %3;")
                     .arg(deedBearing(call.bearing), deedDistance(call.length.value),
                          deedUnit(call.length.unit));
    }
    const QVector<traverse::Point> corners = traverse::cornersOf({}, traverse::coursesOf(calls));
    const double acres = areaOf(calls, corners) / squareFeetPerAcre;
    lines << QStringLiteral("to the point of beginning, containing %1 acres, more or less.")
                 .arg(QString::number(acres, 'f', 3));
    return lines.join(QLatin1Char('\n'));
}

} // namespace app
