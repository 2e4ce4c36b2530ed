// Published descriptions read as a user pastes them: every entry of the
// corpus of real deeds beside the program's sources, each with the calls a
// surveyor reads from it by hand, is read into those calls, or refused where
// the text cannot be drawn, for the reason it cannot.
#include "reading/CallReader.h"
#include "reading/CurveText.h"
#include "texts/Texts.h"
#include "traverse/Length.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <cmath>

using texts::Msg;
using traverse::Bearing;
using traverse::LengthUnit;

Q_DECLARE_METATYPE(QJsonObject)

namespace {

// Entries whose own reading by hand is not what the text says, each with why.
const QHash<QString, QString>& leftOut() {
    static const QHash<QString, QString> entries{};
    return entries;
}

// Forms the reader does not read yet: each entry still fails, and says so.
const QHash<QString, const char*>& notReadYet() {
    static const QHash<QString, const char*> entries{

        // Its lines are read; the table's later copies with latitudes,
        // departures and DMDs after each line are calls with numbers beyond
        // their distance, which the reader refuses rather than guess.
        {"textbook-mste32-decimal-degree-bearing-traverse",
         "a flattened table of lines, repeated with computed columns"},
        // Read, its three calls reach "the Beginning" as written; that a
        // fourth course is missing shows only in the walk, 264 poles short
        // of it, which the reader holds to no figure of closure.
        {"nc-1787-lanham-grant-missing-closing-course",
         "a footnote's mark in a call; the missing course is known only by the walk"},
    };
    return entries;
}

// Figures an entry's reading by hand mends where the text prints them
// otherwise, each with why: the reader reads the figure as printed, which the
// entry's calls then hold instead.
struct Printed {
    int call;
    const char* key;
    double value;
};
const QHash<QString, QVector<Printed>>& asPrinted() {
    static const QHash<QString, QVector<Printed>> entries{
        // The tie's "14991 feet" is read by hand as 149.91 ft, a point the
        // scan lost; as printed it is 14,991 ft, and nothing in the text says
        // otherwise.
        {"roseville-mn-rls-495-tract-a-sidewalk-easement", {{2, "length", 14991}}},
    };
    return entries;
}

// Why each entry that cannot be drawn is refused, in the reader's words.
const QHash<QString, Msg>& refusalReasons() {
    static const QHash<QString, Msg> reasons{
        {"ksa-76-2124-shawnee-co-two-tracts-chains", Msg::TwoParcels},
        {"ksa-75-3363-topeka-call-to-east-line-no-distance", Msg::CallToLineNoDistance},
        {"tx-1878-bear-creek-72-acres-varas-down-the-creek", Msg::CallAlongNaturalLine},
        {"rsmo-46-059-county-boundary-creeks-and-river", Msg::CallAlongNaturalLine},
        {"lincoln-co-wy-tract-vi-less-and-except-rods", Msg::ExceptionNotRead},
        {"stat-35-793-stevens-co-mn-along-public-road", Msg::CallNoDistanceGiven},
        {"rcw-36-04-330-stevens-co-wa-river-channels", Msg::CallAlongNaturalLine},
        {"ndcc-11-01-19-county-boundary-red-river", Msg::CallAlongNaturalLine},
        {"ns-pictou-1828-lots-a-b-river-meander", Msg::CallAlongNaturalLine},
        {"nc-patton-v-alexander-1814-closing-call-no-course", Msg::CallNoBearing},
        {"tn-patton-to-wilson-west-to-beginning-no-distance", Msg::CallNoDistanceGiven},
        {"nz-1882-tuakau-lot-13-abuttals-no-bearings", Msg::CallNoBearing},
        {"nz-gazette-hampden-section-175-abuttals-two-columns-ocr", Msg::CallNoBearing},
        {"nc-1787-lanham-grant-missing-closing-course", Msg::CallNoDistance},
    };
    return reasons;
}

std::optional<LengthUnit> unitOf(const QString& name) {
    static const QHash<QString, LengthUnit> units{
        {"ft", LengthUnit::Foot},           {"usft", LengthUnit::UsSurveyFoot},
        {"m", LengthUnit::Metre},           {"ch", LengthUnit::Chain},
        {"lk", LengthUnit::Link},           {"rd", LengthUnit::Rod},
        {"vara_tx", LengthUnit::TexasVara}, {"vara_ca", LengthUnit::CaliforniaVara},
    };
    const auto found = units.constFind(name);
    return found == units.constEnd() ? std::nullopt : std::optional<LengthUnit>(*found);
}

// A bearing as the corpus writes it ("S 02 24 37 E", "S 76.215 W", "W") as
// an azimuth from north in degrees.
std::optional<double> azimuthOf(const QString& bearing) {
    const QStringList parts = bearing.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() == 1) {
        static const QHash<QString, double> cardinal{{"N", 0}, {"E", 90}, {"S", 180}, {"W", 270}};
        const auto found = cardinal.constFind(parts[0]);
        return found == cardinal.constEnd() ? std::nullopt : std::optional<double>(*found);
    }
    if (parts.size() < 3)
        return std::nullopt;
    double angle = 0;
    for (int k = 1; k + 1 < parts.size(); ++k)
        angle += parts[k].toDouble() / std::pow(60.0, k - 1);
    const bool north = parts.first() == QLatin1String("N");
    const bool east = parts.last() == QLatin1String("E");
    const double azimuth =
        north ? (east ? angle : 360 - angle) : (east ? 180 - angle : 180 + angle);
    return std::fmod(azimuth + 360, 360);
}

double anglePartsDegrees(const QString& dms) {
    const QStringList parts = dms.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    double angle = 0;
    for (int k = 0; k < parts.size(); ++k)
        angle += parts[k].toDouble() / std::pow(60.0, k);
    return angle;
}

// Within half a second of arc.
bool sameDirection(double a, double b) {
    const double d = std::fabs(std::fmod(a - b + 540, 360) - 180);
    return d < 0.5 / 3600;
}

bool sameLength(const traverse::Length& got, double value, LengthUnit unit) {
    const double inUnit = got.in(unit);
    return std::fabs(inUnit - value) <= 1e-9 * std::max(1.0, std::fabs(value));
}

// What differs between a call read and the call the entry gives, or nothing.
QString difference(const traverse::Call& got, const QJsonObject& want) {
    if (got.tie != want.value("tie").toBool())
        return QStringLiteral("tie %1, expected %2").arg(got.tie).arg(want.value("tie").toBool());
    const std::optional<LengthUnit> unit = unitOf(want.value("unit").toString());
    if (!unit)
        return QStringLiteral("unit %1 unknown").arg(want.value("unit").toString());
    if (want.value("type").toString() == QLatin1String("line")) {
        if (got.kind != traverse::Call::Kind::Line)
            return QStringLiteral("a curve, expected a line");
        const std::optional<double> azimuth =
            want.contains("azimuth") ? std::optional<double>(want.value("azimuth").toDouble())
                                     : azimuthOf(want.value("bearing").toString());
        if (!azimuth || !sameDirection(got.bearing.azimuthDegrees(), *azimuth))
            return QStringLiteral("azimuth %1, expected %2")
                .arg(got.bearing.azimuthDegrees(), 0, 'f', 6)
                .arg(azimuth.value_or(-1), 0, 'f', 6);
        if (!sameLength(got.length, want.value("length").toDouble(), *unit))
            return QStringLiteral("length %1, expected %2")
                .arg(got.length.in(*unit), 0, 'f', 6)
                .arg(want.value("length").toDouble());
        return QString();
    }
    if (got.kind != traverse::Call::Kind::Arc)
        return QStringLiteral("a line, expected a curve");
    const traverse::CurveGiven& c = got.curve;
    const bool left = want.value("side").toString() == QLatin1String("left");
    if ((c.side == traverse::CurveSide::Left) != left)
        return QStringLiteral("side");
    const auto length = [&](const char* key, const std::optional<traverse::Length>& l) {
        if (!want.contains(QLatin1String(key)))
            return true;
        return l && sameLength(*l, want.value(QLatin1String(key)).toDouble(), *unit);
    };
    if (!length("radius", c.radius) || !length("arc", c.arc) || !length("chord", c.chord))
        return QStringLiteral("a length of the curve");
    if (want.contains("delta") &&
        !(c.delta &&
          sameDirection(c.delta->degrees + c.delta->minutes / 60 + c.delta->seconds / 3600,
                        anglePartsDegrees(want.value("delta").toString()))))
        return QStringLiteral("delta");
    if (want.contains("chord_bearing")) {
        const std::optional<double> azimuth = azimuthOf(want.value("chord_bearing").toString());
        if (!c.chordBearing || !azimuth ||
            !sameDirection(c.chordBearing->azimuthDegrees(), *azimuth))
            return QStringLiteral("chord bearing");
    }
    return QString();
}

QJsonArray corpus(const QString& name) {
    QFile file(QStringLiteral(DEEDS_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

} // namespace

class DeedsTest : public QObject {
    Q_OBJECT

private slots:
    void corpusFound();
    void deeds_data();
    void deeds();
    void published_data();
    void published();
};

void DeedsTest::corpusFound() {
    QCOMPARE(corpus(QStringLiteral("corpus-a.json")).size() +
                 corpus(QStringLiteral("corpus-b.json")).size(),
             45);
}

void DeedsTest::deeds_data() {
    QTest::addColumn<QJsonObject>("entry");
    for (const char* name : {"corpus-a.json", "corpus-b.json"})
        for (const QJsonValue& value : corpus(QLatin1String(name))) {
            const QJsonObject entry = value.toObject();
            const QString id = entry.value("id").toString();
            if (!leftOut().contains(id))
                QTest::newRow(qPrintable(id)) << entry;
        }
}

namespace {

// What is wrong with the reading of an entry, or nothing.
QString verdict(const QJsonObject& entry) {
    const QString id = entry.value("id").toString();
    const QString text = entry.value("text").toString();
    const reading::CallReading r =
        reading::readCalls(text, QLocale::c(), reading::Leniency::Description);
    if (entry.value("expect").toString() == QLatin1String("refused")) {
        if (!r.problem)
            return QStringLiteral("the text is drawn");
        if (!refusalReasons().contains(id))
            return QStringLiteral("no reason to refuse it is known");
        const Msg reason = refusalReasons().value(id);
        QStringList given;
        for (const reading::LineProblem& p : r.refusals) {
            if (p.reason == reason)
                return QString();
            given << texts::message(p.reason) + QStringLiteral(" \"") + p.text + QLatin1Char('"');
        }
        return QStringLiteral("expected \"%1\", refused for: %2")
            .arg(texts::message(reason), given.join(QStringLiteral("; ")));
    }
    if (r.problem)
        return QStringLiteral("line %1 \"%2\": %3")
            .arg(r.problem->line)
            .arg(r.problem->text, texts::message(r.problem->reason));
    traverse::CallForm form;
    form.unit = r.unit.value_or(LengthUnit::Foot);
    if (r.azimuths)
        form.directions =
            r.azimuthsFromSouth ? Bearing::Kind::SouthAzimuth : Bearing::Kind::Azimuth;
    // The calls as read by hand, or as one of the entry's other readings
    // where a published figure is evidently misprinted (the text's literal
    // figure among them): the reader reads the text as written.
    QVector<QJsonArray> readings{entry.value("calls").toArray()};
    for (const QJsonValue& alt : entry.value("alt_readings").toArray()) {
        QJsonArray calls = readings.first();
        const QJsonObject changes = alt.toObject().value("changes").toObject();
        for (auto change = changes.begin(); change != changes.end(); ++change) {
            const int at = change.key().toInt();
            if (at < 0 || at >= calls.size())
                continue;
            QJsonObject call = calls[at].toObject();
            const QJsonObject values = change.value().toObject();
            for (auto v = values.begin(); v != values.end(); ++v)
                call[v.key()] = v.value();
            calls[at] = call;
        }
        readings << calls;
    }
    for (QJsonArray& calls : readings)
        for (const Printed& printed : asPrinted().value(id)) {
            QJsonObject call = calls[printed.call].toObject();
            call[QLatin1String(printed.key)] = printed.value;
            calls[printed.call] = call;
        }
    QString first;
    for (const QJsonArray& calls : readings) {
        QString wrong;
        if (r.rows.size() != calls.size())
            wrong = QStringLiteral("%1 calls, expected %2").arg(r.rows.size()).arg(calls.size());
        for (int i = 0; i < calls.size() && wrong.isEmpty(); ++i) {
            const QString call =
                difference(r.rows[i].call(QLocale::c(), form), calls[i].toObject());
            if (!call.isEmpty())
                wrong = QStringLiteral("call %1: %2").arg(i + 1).arg(call);
        }
        if (wrong.isEmpty())
            return QString();
        if (first.isEmpty())
            first = wrong;
    }
    return first;
}

} // namespace

void DeedsTest::deeds() {
    QFETCH(QJsonObject, entry);
    const QString id = entry.value("id").toString();
    const QString wrong = verdict(entry);
    // DEEDS_EVERY=1 shows what is wrong with the forms not read yet as well.
    if (notReadYet().contains(id) && !qEnvironmentVariableIsSet("DEEDS_EVERY"))
        QEXPECT_FAIL("", notReadYet().value(id), Abort);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// Published descriptions in forms the corpus does not hold, each an excerpt
// as published (where, beside it): read as the text says, cell by cell, or
// refused for the reason given; never drawn otherwise.
void DeedsTest::published_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("calls"); // empty: refused for reason
    QTest::addColumn<int>("reason");
    const auto refused = [](const char* name, const QString& text, Msg reason) {
        QTest::newRow(name) << text << QStringList() << static_cast<int>(reason);
    };
    const auto reads = [](const char* name, const QString& text, const QStringList& calls) {
        QTest::newRow(name) << text << calls << 0;
    };
    // Columbia, Missouri, Code of Ordinances, section 1-11 (city limits),
    // gocolumbiamo.com/Council/Columbia_Code_of_Ordinances/Chapter_1/11.html:
    // letters with points and no spaces, a grouped distance with decimals, a
    // cardinal after the line it runs with.
    reads(
        "Columbia MO city limits",
        QStringLiteral("thence with the west line of said east half and a west line of said survey "
                       "N.1°07'10”E., 1,400.65 feet to the north bank of Rocky Fork Creek; thence "
                       "with said east line, S.1°10' W., 556.58 feet to the northwest corner of "
                       "Tract #2 of the survey recorded in Book 400 at Page 358; thence with the "
                       "north line of said survey East, 478.3 feet to the center of Bear Creek"),
        {"N|1|7|10|E|1400.65 ft", "S|1|10||W|556.58 ft", "N|90|0|0|E|478.3 ft"});
    refused(
        "Columbia MO meandering creek",
        QStringLiteral("thence with Rocky Fork Creek and the lines of said survey as a "
                       "meandering line with bearings and distances to locate said creek as to "
                       "date of survey only, in an easterly direction, to the east line of said "
                       "Section 33"),
        Msg::CallAlongNaturalLine);
    // United States Statutes at Large, vol. 63, part 1, p. 765 (1949), as
    // transcribed on Wikisource: bearings in words with half minutes.
    reads(
        "63 Stat. 765 half minutes in words",
        QStringLiteral("north forty-one degrees twenty-five and one-half minutes west fifty-two "
                       "and twenty-nine one-hundredths feet to an iron rod; north forty degrees "
                       "thirty-three minutes west fifty and seventy-six one-hundredths feet to an "
                       "iron rod"),
        {"N|41|25.5||W|52.29 ft", "N|40|33||W|50.76 ft"});
    // Spokane County (WA) SCOUT, parcel 24274.9094: a broken bar for the
    // degree sign, courses numbered in parentheses, and a seconds' mark
    // misprinted as a minute's, which cannot be read either way.
    refused("Spokane SCOUT broken bar and misprinted mark",
            QStringLiteral("Thence South89¦21'10\" West, along the North Line of said South-half "
                           "1083.29 feet; Thence along said right of way on the following four (4) "
                           "courses; (1) North 42¦16'22'East, 209.06 feet; (2) North 23¦56'22\" "
                           "East, 139.51 feet"),
            Msg::CallTooManyParts);
    // San Marcos (TX) city records, WebLink document 10713, page 2: a
    // numbered list of courses, the second OCR'd past reading.
    refused("San Marcos TX OCR'd seconds",
            QStringLiteral("1. N49°37' 26\"E 242.45 feet to a fencepost,\n2. N 16°51' 3511£ 190.68 "
                           "feet to an 1/2 inch iron rod,"),
            Msg::NumberSmudged);
    // Sanger (TX) Ordinance 84-2 (1984): a digit OCR'd as a dollar sign.
    refused(
        "Sanger TX OCR'd degrees",
        QStringLiteral("THENCE N. $9`15` 59\" E. with the North boundary line of said 90 acre "
                       "tract a distance of 200.0 feet to a steel pin at the place of beginning "
                       "for this tract"),
        Msg::NumberSmudged);
    // Wylie (TX) Ordinance 1985-45: "der." OCR'd for "deg.".
    refused(
        "Wylie TX OCR'd deg.",
        QStringLiteral("BEGINNING at an axle rod found at the Northeast corner of the said "
                       "tract; THENCE South 00 der. 16 min. 44 sec. West, along the East line of "
                       "the said tract a distance of 961.98 ft. to a half inch iron stake"),
        Msg::DirectionWE);
    // Archives of Maryland, vol. 421, p. 6 (msa.maryland.gov): spelled
    // directions around marked angles, OCR spaces after decimal points.
    reads(
        "Maryland OCR'd decimals",
        QStringLiteral("thence south 44° 03' 50\"\neast 274. 96 feet to a concrete monument "
                       "number 11256, thence south 20° 13' 40\" east 286. 92 feet to a stake near "
                       "the highwater line of the Severn River"),
        {"S|44|3|50|E|274.96 ft", "S|20|13|40|E|286.92 ft"});
    refused("Maryland OCR'd minutes",
            QStringLiteral("thence south 26° Or 40\" west 308. 70 feet to an iron spike"),
            Msg::DirectionWE);
    // United States Statutes at Large, vol. 62, part 2, p. 283
    // (proclamation of 18 October 1948), as transcribed on Wikisource: a
    // degree sign OCR'd as a zero, and a course along mean high water.
    refused(
        "62 Stat. 283 degree sign as a zero",
        QStringLiteral("Thence N. 41039 ' E., with the center of Patmos Road, 1.60 chs., to the "
                       "intersection of said road with the line between marsh and upland"),
        Msg::CallNoDegrees);
    refused(
        "62 Stat. 283 along mean high water",
        QStringLiteral("Thence Westerly, with mean high water upstream and on the right or "
                       "south bank of Great Creek approximately 90.00 chs., to the intersection "
                       "of mean high water on the right or south bank of Great Creek"),
        Msg::CallAlongNaturalLine);
    // Cabarrus County (NC) records, WebLink document 1618469, page 8: digits
    // OCR'd as letters, and a creek followed as it meanders.
    refused("Cabarrus NC OCR'd digits",
            QStringLiteral("thence North A5 Deg. OO Min. West ~O0 Ft. to a stake"),
            Msg::CallUnread);
    refused(
        "Cabarrus NC meandering creek",
        QStringLiteral("thence up the center of Irish Buffalo Creek as it meanders in a "
                       "northerly direction, a distance of 4,920 Ft. plus or minus to the center "
                       "of said Creek"),
        Msg::CallAlongNaturalLine);
    // An airport zoning regulation's description (Canada), as quoted on
    // wordscope.be: bearings in words, restated in figures in parentheses.
    reads("airport zoning restated bearings",
          QStringLiteral("THENCE, continuing along the said centre line, South eighty-six degrees "
                         "forty-nine minutes West (S. 86°49′ W) a distance of three thousand feet "
                         "(3,000′) to a point thereon; THENCE, North three degrees eleven minutes "
                         "West (N. 03°11′ W) a distance of two hundred and fifty feet (250′) to a "
                         "point"),
          {"S|86|49||W|3000 ft", "N|3|11||W|250 ft"});
    // City of Roseville (Minnesota), Laserfiche WebLink RVPublic document
    // 108811 page 92, Exhibit "B": the first course "on an assumed bearing
    // of SOUTH", the tie running on through a curve walked "southerly" with
    // its centre to the east, past "the point of beginning of the line to be
    // described" to the easement's, and the boundary closed "southerly to
    // the point of beginning", which its walk bears out. "14991 feet" is
    // read as printed; "Easto" is the OCR'd "East;".
    reads("Roseville MN assumed bearing, a tie through a curve",
          QString::fromUtf8(
              "Commencing at the northwest corner of said Tract A; thence on an assumed bearing "
              "of SOUTH\nalong the west line of said Tract A a distance of 104.07 feet to a point "
              "of curve on the west line\nof said Tract A; thence southerly a distance of 229.21 "
              "feet along the westerly line of said Tract A\nbeing a tangential curve concave to "
              "the east having a radius of 1815.86 feet to the point of\nbeginning of the line to "
              "be described- thence South 12 degrees 36 minutes 45 seconds East, a\ndistance of "
              "14991 feet to the point of beginning of the easement to be described;\n® thence "
              "North\n12 degrees 36 minutes 45 seconds West a distance of 82.14 feet, thence "
              "northeasterly a distance\nof 38.52 feet along a non-tangential curve concave to "
              "the southeast having a radius of 72.67 feet,\na central angle of 30 degrees 22 "
              "minutes 14 seconds and a chord that bears North 27 degrees 02\nminutes 20 seconds "
              "Easto thence South 47 degrees 46 minutes 33 seconds East a distance of 8.50\nfeet "
              "to a point hereinafter described as \"Point A\"; thence southwesterly a distance "
              "of 56.78 feet\nalong a non-tangential curve concave to the southeast having a "
              "radius of 64.17 feet, a central\nangle of 50 degrees 41 minutes 44 seconds, and a "
              "chord that bears South 16 degrees 52 minutes\n35 seconds West; thence southerly "
              "to the point of beginning and there terminating."),
          {"tie S|0|||E|104.07 ft", "tie curve left R=1815.86 L=229.21",
           "tie S|12|36|45|E|14991 ft", "N|12|36|45|W|82.14 ft",
           QString::fromUtf8("curve right R=72.67 Δ=30°22'14\" L=38.52 CB N 27°2'20\" E"),
           "S|47|46|33|E|8.5 ft",
           QString::fromUtf8("curve left R=64.17 Δ=50°41'44\" L=56.78 CB S 16°52'35\" W")});
    // K.S.A. 76-2124 (Shawnee County), the first tract: "thence north (N) to
    // the place of beginning", which its walk leaves due north.
    reads("K.S.A. 76-2124 closed due north",
          QStringLiteral("commencing at a point on the north line of said quarter (1/4) section, "
                         "12.02 chains west (W) of the northeast (NE) corner of said quarter "
                         "(1/4) section, thence west (W) on said north (N) line 17.04 chains to "
                         "the northwest (NW) corner of said quarter (1/4) section, thence south "
                         "(S) 8.33 chains, thence east (E) 12 chains, thence south (S) 8.33 "
                         "chains, thence east (E) 5.04 chains, thence north (N) to the place of "
                         "beginning."),
          {"tie N|90|0|0|W|12.02 ch", "N|90|0|0|W|17.04 ch", "S|0|||E|8.33 ch", "N|90|0|0|E|12 ch",
           "S|0|||E|8.33 ch", "N|90|0|0|E|5.04 ch"});
    // Patton to Wilson, quoted in a Tennessee opinion (CourtListener 3891216):
    // "thence west to the beginning", where the walk leaves it south-west.
    refused("Patton to Wilson west to the beginning",
            QStringLiteral("Patton's deed to Wilson begins on a red-oak; thence south one "
                           "hundred and seventy-six poles to a white-oak, hence south sixty-five "
                           "west, forty-nine and one half poles, to a hickory stump; thence south "
                           "forty-six poles to a small iron-wood; thence east sixty-five and one "
                           "half poles to a stake; thence north two hundred and fifty-two poles to "
                           "Samuel Crocket's south boundary line; thence west to the beginning."),
            Msg::CallNoDistanceGiven);
    // Utah County Recorder, land-records abstract, serial 140060123
    // (utahcounty.gov/landrecords/Abstract.asp?av_serial=140060123): two
    // offsets from the quarter corner to the point of beginning, due calls
    // in feet, a decimal without its zero (".71 FT"), and a curve with its
    // chord and radius in parentheses.
    reads("Utah County abstract 140060123",
          QStringLiteral(
              "COM N 723.7 FT & E 2647.6 FT FR W 1/4 COR. SEC. 8, T5S, R2E, SLB&M.; N 1598.54 FT; "
              "W 1009.32 FT; S 16 DEG 53' 0\" E 433.34 FT; E 26 FT; S 46 DEG 7' 0\" E 208.08 FT; "
              "W 340.7 FT; S 16 DEG 53' 0\" E 72.16 FT; ALONG A CURVE TO R (CHORD BEARS: N 74 DEG "
              "24' 0\" E 13.45 FT, RADIUS = 25 FT) ARC LENGTH = 13.62 FEET; E 108.11 FT; S .71 FT; "
              "E 133.39 FT; S 153.57 FT; W 115.58 FT; N 18 DEG 22' 29\" W .68 FT; S 71 DEG 37' "
              "31\" W 89.14 FT; S 16 DEG 53' 0\" E 584.73 FT; E 340.7 FT; S 17 DEG 43' 30\" E "
              "133.5 FT; W 340.7 FT; S 19 DEG 55' 10\" E 116.56 FT; N 89 DEG 41' 53\" E 723.01 FT "
              "TO BEG. AREA 31.025 AC."),
          {"tie N|0|||E|723.7 ft",
           "tie N|90|0|0|E|2647.6 ft",
           "N|0|||E|1598.54 ft",
           "N|90|0|0|W|1009.32 ft",
           "S|16|53|0|E|433.34 ft",
           "N|90|0|0|E|26 ft",
           "S|46|7|0|E|208.08 ft",
           "N|90|0|0|W|340.7 ft",
           "S|16|53|0|E|72.16 ft",
           QString::fromUtf8("curve right R=25 L=13.62 CH=13.45 CB N 74°24'0\" E"),
           "N|90|0|0|E|108.11 ft",
           "S|0|||E|0.71 ft",
           "N|90|0|0|E|133.39 ft",
           "S|0|||E|153.57 ft",
           "N|90|0|0|W|115.58 ft",
           "N|18|22|29|W|0.68 ft",
           "S|71|37|31|W|89.14 ft",
           "S|16|53|0|E|584.73 ft",
           "N|90|0|0|E|340.7 ft",
           "S|17|43|30|E|133.5 ft",
           "N|90|0|0|W|340.7 ft",
           "S|19|55|10|E|116.56 ft",
           "N|89|41|53|E|723.01 ft"});
    // City of Orono (Minnesota), resolution's Exhibit A, Laserfiche WebLink
    // document 20924 page 7 (publicinfo.ci.orono.mn.us): offsets to the point
    // of commencement, calls from it to "the actual point of beginning",
    // then a call to a point placed only by offsets from two lines.
    refused("Orono MN to a point placed by offsets",
            QStringLiteral(
                "That part of Government Lot 1, Section 9, Township 117, Range 23 West of the 5th "
                "Principal Meridian described as commencing at a point in the West line of said "
                "Government lot distant 1160.8 feet North from the Southwest corner of said "
                "Government lot, thence East parallel with the South of said Government lot a "
                "distance of 442.93 feet, passing through a judicial landmark set pursuant to "
                "Torrens Case No. 11475; thence South parallel with the West line of said "
                "Government Lot a distance of 102.5 feet; thence East parallel with the South "
                "line of said Government Lot a distance 211.0 feet, more or less, to the shore "
                "of Lake Minnetonka to the actual point of beginning of the land being "
                "described; thence West along the last described line to a point distant 442.93 "
                "feet East of the West line of said Government lot and 1058.3 feet North of the "
                "South line of said Government lot; thence North a distance of 102.5 feet"),
            Msg::CallToLineNoDistance);
    // The same exhibit, and Orono's WebLink document 179998 page 6: an angle
    // turned from the line before, which gives the call no bearing.
    refused("Orono MN an angle turned to the left",
            QStringLiteral("thence South parallel with the West line of said Government lot a "
                           "distance of 175 feet; thence Southeaterly to the left 78 degrees 00 "
                           "minutes, a distance of 330 feet, more or less, to the shore of Lake "
                           "Minnetonka"),
            Msg::CallTurnedAngle);
    refused("Orono MN an angle taken to the right",
            QStringLiteral("thence westerly taking an angle of 44 degrees 42 minutes to the right "
                           "a distance of 79.3 feet to the shore of Lake Minnetonka and there "
                           "terminating."),
            Msg::CallTurnedAngle);
    // City of La Porte (Texas), Ordinance 84-?, Exhibit A, Bayport Industrial
    // District No. 1, WebLink document 58889 page 3
    // (publicrecords.laportetx.gov): courses along lines to intersections,
    // no distance given.
    refused("La Porte TX along a line to its intersection",
            QStringLiteral(
                "BEGINNING at a point in the Richard Pearsall 1/3 League, A-625, said point being "
                "in the south right-of-way line of Fairmont Parkway (250 feet wide), said point "
                "being also in the west line of the Southern Pacific Railroad;\nTHENCE, westerly "
                "along the south right-of-way line of Fairmont Parkway to its intersection with "
                "the northwest corner of Tract 19E, W.M. Jones Survey, A-482;"),
            Msg::CallToLineNoDistance);
    // Philippine Proclamation No. 234 (1955), Luneta National Park, lawphil.net
    // (chief5.lawphil.net/executive/proc/proc1955/proc_234_1955.html): a
    // degree sign OCR'd as "?".
    refused("Luneta proclamation OCR'd degree sign",
            QStringLiteral("Beginning at a point marked 1 on the attached sketch plan of the "
                           "proposed Luneta National Park,\nthence N. 32° 10' W., 143.50 meters to "
                           "point 2;\nthence N. 24° 02' W., 10.00 meters to point 3;\nthence N. "
                           "84? 58' W., 10.00 meters to point 4;"),
            Msg::NumberSmudged);
    // City of Coppell (Texas), Exhibit A, legal description of a 3.02 acre
    // tract, WebLink document 61699 (weblink.coppelltx.gov): the tie runs from
    // the point of commencement through a curve whose data the commencement
    // gives. The excerpt ends before the point of beginning.
    refused("Coppell TX a tie through a curve",
            QStringLiteral(
                "COMMENCING at a 5/8 Inch iron rod with \"JDJR\" cap found at the southwest comer "
                "of said Trophy Lodging LTD tract, said point also being the beginning of a "
                "non-tangent curve to the left, having a radius of 475.00 feet, delta angle of 28 "
                "degrees 49 minutes 34 seconds, and a chord bearing and distance of North 30 "
                "degrees 35 minutes 13 seconds West. 236.47 feet. THENCE In a northwesterly "
                "direction along said curve to the left and along the east line of said Point "
                "West Boulevard, an arc distance of 238.98 feet to a 1/2 inch iron rod with "
                "\"Pacheco Koch\" cap found for corner: THENCE North 45 degrees 00 minutes 00 "
                "seconds West, continuing along the east line of said Point West Boulevard, a "
                "distance of 69.44 feet to a 1/2 Inch Iron rod with \"Pacheco Koch\" cap found "
                "for corner."),
            Msg::TiesNeverReachBeginning);
    // Texas field notes of a Spanish league grant, Texas History Trust archive
    // (archive.texashistorytrust.org/view/50047900/217): a course that goes
    // on past a creek "in the same direction", and bearing trees beside a
    // corner, neither of which is read.
    refused("Texas field notes in the same direction",
            QString::fromUtf8(
                "Beginning at the north west corner of the Spanish league tract marked \"A\" upon "
                "the plot, the boundary lines of the additional tract run as follows: N.19°40'W. "
                "for 9 chains when the line crosses the Clear Fork and continues on in the same "
                "direction for 24.74 chains to a mound of earth on a high prairie. Thence with "
                "the same bearing 28.60 chains to a mound of earth near the California road with "
                "three hackberry trees bearing N.87°E. distant 2.06 chains."),
            Msg::CallUnread);
}

void DeedsTest::published() {
    QFETCH(QString, text);
    QFETCH(QStringList, calls);
    QFETCH(int, reason);
    const reading::CallReading r =
        reading::readCalls(text, QLocale::c(), reading::Leniency::Description);
    QStringList got;
    for (const traverse::CallRow& row : r.rows) {
        QStringList cells;
        for (const QString& cell : row.cells)
            cells << cell;
        // A curve as the call list writes it.
        const QString call = row.kind == traverse::Call::Kind::Arc
                                 ? reading::curveText(row.curve, QLocale::c())
                                 : cells.join(QLatin1Char('|'));
        got << (row.tie ? QStringLiteral("tie ") : QString()) + call;
    }
    if (r.problem)
        qInfo() << r.problem->line << r.problem->text << texts::message(r.problem->reason);
    QCOMPARE(got, calls);
    QCOMPARE(r.problem.has_value(), calls.isEmpty());
    if (r.problem)
        QCOMPARE(texts::message(r.problem->reason), texts::message(static_cast<Msg>(reason)));
}

QTEST_GUILESS_MAIN(DeedsTest)
#include "tst_deeds.moc"
