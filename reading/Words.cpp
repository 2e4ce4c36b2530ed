/*
 * Answers what a word of a call can mean by looking it up in fixed word lists. The arrays hold the
 * words, the rows of tables tie each array to a WordList value, and isIn turns the rows into
 * hashed sets on its first call. The functions after it are thin questions over isIn, except
 * meantWord, which has its own map of misspellings. Lookups match whole words exactly and nothing
 * here looks at neighbouring words, so a caller must pass lower case and decide from context which
 * list to ask about.
 */
#include "reading/Words.h"

#include <QHash>
#include <QSet>
#include <iterator>

namespace reading {
using namespace traverse;
using texts::Msg;
namespace {

const char* const north[] = {"n", "north"};
// "s" is also in secondWords, so the letter alone settles nothing: northSouth("s") gives S and
// angleUnit("s") gives Seconds. Which of the two is asked has to follow from where the word
// stands, as in "S 45 d 30 m 10 s".
const char* const south[] = {"s", "south"};
const char* const east[] = {"e", "east"};
const char* const west[] = {"w", "west"};
// Only the spelled names are here. "n" is in north but not in this list, which is how
// spelledCardinal tells "North" from "N".
const char* const cardinal[] = {"north", "south", "east", "west"};
// "d" stands for degrees here, and is also in recordOpeners and deltaKeysWords. A letter may sit
// in several lists because each list is asked on its own.
const char* const degreeWords[] = {"d", "deg", "degs", "degree", "degrees"};
const char* const minuteWords[] = {"m", "min", "mins", "minute", "minutes"};
const char* const secondWords[] = {"s", "sec", "secs", "second", "seconds"};
const char* const mileWords[] = {"mi", "mile", "miles"};
const char* const kilometreWords[] = {"km", "kilometer", "kilometers", "kilometre", "kilometres"};
const char* const centimetreWords[] = {"cm", "centimeter", "centimeters", "centimetre",
                                       "centimetres"};
// "in" is also a common preposition, and appears as one in areaFiller, curvatureOf and
// midPhraseEnds. A match here means inches only when the word follows a number.
const char* const inchWords[] = {"in", "inch", "inches"};
const char* const otherMetricWords[] = {"mm",         "millimeter",  "millimeters",
                                        "millimetre", "millimetres", "hectometre"};
const char* const placeOpeners[] = {
    "to",       "along",   "with",    "following", "on",        "at",       "by",      "passing",
    "parallel", "across",  "through", "over",      "into",      "crossing", "leaving", "from",
    "toward",   "towards", "being",   "binding",   "adjoining", "thru",     "past"};
// "more", "or" and "less" are separate entries because lookups take one word at a time, so "more
// or less" is passed over as three filler words. "less" is in exceptionOpeners too, where it can
// begin an exception.
const char* const filler[] = {
    "a",    "distance", "of",       "for",   "and",           "more", "or",       "less",
    "run",  "running",  "thence",   "hence", "then",          "go",   "continue", "continuing",
    "also", "due",      "measured", "total", "approximately", "about"};
const char* const curveWords[] = {"curve", "curves", "arc", "radius", "chord", "delta", "tangent"};
const char* const azimuthWords[] = {"azimuth", "azimuths", "az"};
// Wider than recordWords: it adds single letters such as "r", "d" and "p", and words such as "old"
// and "title". Outside parentheses these letters have other meanings, "r" being a radius key and a
// side as well, so this list is too loose for running text.
const char* const recordOpeners[] = {"record",   "rec",  "deed",     "plat", "called",
                                     "formerly", "per",  "title",    "r",    "d",
                                     "p",        "orig", "original", "old",  "description"};
// Each of these is also in recordOpeners, but no single letter is, so a match is less likely to be
// some other use of the word.
const char* const recordWords[] = {"record", "rec", "deed", "plat", "called", "per"};
const char* const measuredWords[] = {"measured", "meas"};
const char* const courseWords[] = {"l", "line", "course", "call"};
const char* const curveNoun[] = {"curve"};
const char* const offsetFromWords[] = {"from", "fr"};
const char* const followingWords[] = {"following"};
const char* const coursesWords[] = {"courses", "calls", "lines"};
// A direction after one of these can describe a thing instead of giving a bearing, as "north" does
// in "the north line" or "said north boundary". afterAdjectiveWords holds the words that show the
// same from the other side.
const char* const beforeAdjectiveWords[] = {"the",  "said", "its", "such",
                                            "this", "that", "an",  "same"};
const char* const afterAdjectiveWords[] = {
    "line", "lines",  "quarter", "half",     "side",  "boundary",  "corner", "bank",
    "fork", "branch", "end",     "edge",     "of",    "margin",    "part",   "portion",
    "lot",  "tier",   "right",   "township", "range", "direction", "and",    "boundaries"};
const char* const courseOpenersWords[] = {"then", "running", "runs", "run", "and"};
// General directions are kept out of north, south, east and west. Since isIn compares whole words,
// "northerly" is not taken for "north", and northSouth("northerly") gives nothing.
const char* const directionWordsWords[] = {
    "northerly",     "southerly",     "easterly",      "westerly",   "northeasterly",
    "northwesterly", "southeasterly", "southwesterly", "northeast",  "northwest",
    "southeast",     "southwest",     "northward",     "southward",  "eastward",
    "westward",      "northwardly",   "southwardly",   "eastwardly", "westwardly"};
// "high-water" and "low-water" match only if the word is passed with its hyphen still in it;
// "high" and "water" apart are not found.
const char* const naturalLineWordsWords[] = {
    "creek",  "river",  "stream",  "brook",    "branch",     "channel",  "shore",      "bank",
    "bayou",  "slough", "meander", "meanders", "meandering", "thread",   "high-water", "low-water",
    "waters", "ridge",  "summit",  "road",     "highway",    "channels", "course"};
const char* const upDownWords[] = {"up", "down"};
const char* const sameSaidWords[] = {"the", "same", "said"};
const char* const lineWordsWords[] = {"line", "lines", "boundary", "parallel"};
const char* const curveOpenersWords[] = {"c", "curve"};
// Holds the words of the key lists below, from leftKeysWords to radialKeysWords, with "tangent"
// and "major" added. A key added to one of those lists has to be added here too, or the two will
// disagree on what a curve key is.
const char* const curveKeysWords[] = {"left",   "right",   "lt",    "rt",    "r", "radius", "l",
                                      "arc",    "length",  "ch",    "chord", "t", "cb",     "rb",
                                      "radial", "tangent", "major", "δ",     "d", "delta"};
const char* const leftKeysWords[] = {"left", "lt"};
const char* const rightKeysWords[] = {"right", "rt"};
const char* const radiusKeysWords[] = {"r", "radius"};
// "l" means a length here, a side in sideWordsWords and a line in courseWords. "L" before a number
// can therefore be an arc length or the label of a course, and the caller has to know which it is
// reading.
const char* const arcKeysWords[] = {"l", "arc", "length"};
const char* const chordKeysWords[] = {"ch", "chord"};
// Only the small "δ" is listed. A capital "Δ" matches once the word has been put in lower case, as
// Token::text is.
const char* const deltaKeysWords[] = {"δ", "d", "delta"};
// The full word "tangent" is left to tangentWordWords, because in a phrase such as "tangent to" it
// tells how a curve meets a line and gives no length.
const char* const tangentLengthKeysWords[] = {"t"};
const char* const chordBearingKeysWords[] = {"cb"};
const char* const radialKeysWords[] = {"rb", "radial"};
// The same "ch" as in chordKeysWords, under its own WordList value, so that code can ask about the
// chain reading without also accepting "chord".
const char* const chainKeyWords[] = {"ch"};
const char* const tangentWordWords[] = {"tangent"};
const char* const nonTangentWords[] = {"nontangent", "nontangential"};
const char* const majorWords[] = {"major"};
const char* const arcWordWords[] = {"arc"};
const char* const linkingWords[] = {"of", "is"};
const char* const towardWords[] = {"to", "toward", "towards"};
const char* const theWords[] = {"the"};
const char* const sideWordsWords[] = {"left", "right", "l", "r"};
const char* const leftRightWords[] = {"left", "right"};
const char* const handWords[] = {"hand"};
const char* const concaveWords[] = {"concave"};
const char* const andWords[] = {"and"};
const char* const alongWords[] = {"along", "with", "around"};
const char* const saidWords[] = {"said", "the", "a", "this", "which"};
const char* const radiusWordWords[] = {"radius"};
const char* const centralWords[] = {"central"};
const char* const angleWords[] = {"angle"};
const char* const deltaWordWords[] = {"delta"};
const char* const chordWordWords[] = {"chord"};
const char* const longWords[] = {"long"};
const char* const whichThatWords[] = {"which", "that"};
const char* const distanceLengthWords[] = {"distance", "length"};
const char* const forWords[] = {"for"};
const char* const aWords[] = {"a", "an"};
const char* const lengthWordWords[] = {"length"};
const char* const curveOrArcWords[] = {"curve", "arc"};
const char* const distanceWordWords[] = {"distance"};
const char* const centreWords[] = {"center", "centre"};
const char* const bearsOnlyWords[] = {"bears"};
const char* const radialWords[] = {"radial"};
const char* const clauseOpeners[] = {
    "thence", "beginning", "begin",    "commencing", "commence", "containing", "being", "excepting",
    "except", "subject",   "together", "parcel",     "tract",    "exhibit",    "legal"};
const char* const northSouthWords[] = {"n", "s", "north", "south"};
const char* const trueWords[] = {"true"};
const char* const pointWords[] = {"point", "place"};
const char* const beginningNoun[] = {"beginning"};
const char* const beginningAbbreviation[] = {"pob"};
const char* const curveLeadWords[] = {"beginning", "point"};
const char* const curvature[] = {"curvature"};
const char* const curvatureOf[] = {"of", "on", "in"};
// Matches "non" standing as a word of its own, as in "non tangent"; the joined form "nontangent"
// is in nonTangentWords and curveKinds.
const char* const non[] = {"non"};
const char* const curveKinds[] = {"tangent", "tangential", "nontangent", "nontangential",
                                  "circular"};
const char* const from[] = {"from"};
const char* const which[] = {"which"};
const char* const whence[] = {"whence"};
const char* const tie[] = {"tie"};
const char* const of[] = {"of"};
// Takes the noun "bearing" as well as the verb. bearsOnlyWords has just "bears", for places where
// "bearing" must not match.
const char* const bearsWords[] = {"bears", "bearing"};
const char* const curveDatumWords[] = {"chord", "radius", "center", "centre"};
// The union of beginningNoun and beginningAbbreviation. "begin" is not here but in beginWords,
// which in turn lacks "pob", so the two lists cannot replace each other.
const char* const beginningWords[] = {"beginning", "pob"};
const char* const beginningReachers[] = {"to", "into", "at", "being"};
const char* const areaFiller[] = {"an", "area",  "of", "approximately", "approx", "about",
                                  "a",  "total", "in", "all",           "net",    "gross"};
const char* const acreWords[] = {"acres", "acre", "ac"};
const char* const hectareWords[] = {"hectares", "hectare", "ha"};
// Neither word is a unit until the next word is read, as in "square feet" or "sq ft". The forms
// that are complete in one word are in squareFootWords.
const char* const squareWords[] = {"square", "sq"};
const char* const squareFootWords[] = {"sf", "sqft"};
const char* const landWords[] = {"tract", "parcel", "piece", "strip", "portion", "part", "lot"};
const char* const commencementWords[] = {"commencing", "commence", "starting", "com"};
const char* const preambleOpeners[] = {
    "beginning", "begin",  "being",  "lying",    "situated",    "situate", "all",     "tract",
    "parcel",    "lot",    "legal",  "exhibit",  "description", "that",    "section", "township",
    "range",     "county", "survey", "abstract", "subdivision", "block"};
const char* const articles[] = {"a", "the"};
const char* const parcelOpeners[] = {"beginning", "begin", "tract",   "parcel",
                                     "lot",       "legal", "exhibit", "description"};
const char* const landOpenersWords[] = {"all", "that"};
const char* const certainWords[] = {"that", "certain", "those", "the", "a", "of"};
const char* const beginWords[] = {"beginning", "begin"};
const char* const beforeBeginning[] = {"of", "true"};
const char* const areaOpeners[] = {"containing", "area"};
// "save" and "less" are here but not in exceptionWords, while "excepted", "exception" and
// "exceptions" are there but not here. The first list suits the start of a clause; "less" found
// elsewhere may belong to "more or less".
const char* const exceptionOpeners[] = {"excepting", "except", "excluding", "save", "less"};
const char* const exceptionWords[] = {"excepting", "except",     "excepted",
                                      "exception", "exceptions", "excluding"};
const char* const appurtenanceOpeners[] = {"subject", "together", "reserving"};
const char* const containsWords[] = {"contains", "containing"};
// Written without the closing point, so "ft." has to be passed as "ft". Some entries are whole
// words too, "no" for one, so a match says that a point after the word may belong to it, not that
// it must.
const char* const abbreviations[] = {
    "ft",  "deg", "degs", "min", "mins", "sec", "secs", "no",     "nos", "st",  "sq", "ac",  "ch",
    "chs", "rd",  "rds",  "lk",  "lks",  "vr",  "vrs",  "approx", "mr",  "mrs", "co", "inc", "corp",
    "vol", "pg",  "pp",   "blk", "twp",  "rng", "ave",  "hwy",    "dr",  "ln",  "etc"};
const char* const beforeArea[] = {"and", "beginning", "pob", "thereof"};
const char* const midPhraseEnds[] = {"of", "the",  "a",     "an",  "to",   "said",  "at",     "in",
                                     "on", "with", "along", "and", "true", "bears", "bearing"};
const char* const hyphenatedWords[] = {"degrees", "minutes",   "seconds",    "feet",
                                       "thence",  "beginning", "containing", "north",
                                       "south",   "east",      "west",       "distance"};

// Misspellings found in published descriptions, each with the one word it
// can stand for; a misspelling that could be two words is not listed.
const char* const misspellings[][2] = {
    {"parellel", "parallel"}, {"paralell", "parallel"}, {"paralel", "parallel"},
    {"degress", "degrees"},   {"degees", "degrees"},    {"minuets", "minutes"},
    {"easto", "east"}, // "Easto thence": the point after "East" OCR'd into it
};
const char* const noteOpeners[] = {"declination"};
const char* const also[] = {"also"};
// "hence" is also in filler, so code that skips filler before asking for this list would pass over
// the opening of a course.
const char* const thenceWords[] = {"thence", "hence"};
const char* const beingIs[] = {"is", "being", "lies", "lying"};
const char* const thisWords[] = {"this"};
const char* const containsVerb[] = {"contains"};
const char* const assumed[] = {"assumed"};
const char* const by[] = {"by"};
const char* const on[] = {"on"};

// One row of the link between a WordList value and its array. It owns nothing: words points into
// an array of string literals that lasts as long as the program.
struct Table {
    WordList list;
    const char* const* words;
    // Stored because words is a bare pointer and no longer knows its array's length. It must come
    // from std::size of that same array: a larger count would read past the end, and a smaller one
    // would drop words without notice.
    std::size_t count;
};

// A WordList value with no row here compiles, but isIn then answers false for every word asked of
// it. A new list therefore needs its array, its value and its row together. The order of rows does
// not matter, since isIn finds a list by its value.
const Table tables[] = {
    {WordList::North, north, std::size(north)},
    {WordList::South, south, std::size(south)},
    {WordList::East, east, std::size(east)},
    {WordList::West, west, std::size(west)},
    {WordList::Cardinal, cardinal, std::size(cardinal)},
    {WordList::DegreeWords, degreeWords, std::size(degreeWords)},
    {WordList::MinuteWords, minuteWords, std::size(minuteWords)},
    {WordList::SecondWords, secondWords, std::size(secondWords)},
    {WordList::MileWords, mileWords, std::size(mileWords)},
    {WordList::KilometreWords, kilometreWords, std::size(kilometreWords)},
    {WordList::CentimetreWords, centimetreWords, std::size(centimetreWords)},
    {WordList::InchWords, inchWords, std::size(inchWords)},
    {WordList::OtherMetricWords, otherMetricWords, std::size(otherMetricWords)},
    {WordList::PlaceOpeners, placeOpeners, std::size(placeOpeners)},
    {WordList::Filler, filler, std::size(filler)},
    {WordList::CurveWords, curveWords, std::size(curveWords)},
    {WordList::AzimuthWords, azimuthWords, std::size(azimuthWords)},
    {WordList::RecordOpeners, recordOpeners, std::size(recordOpeners)},
    {WordList::RecordWords, recordWords, std::size(recordWords)},
    {WordList::MeasuredWords, measuredWords, std::size(measuredWords)},
    {WordList::CourseWords, courseWords, std::size(courseWords)},
    {WordList::CurveNoun, curveNoun, std::size(curveNoun)},
    {WordList::OffsetFrom, offsetFromWords, std::size(offsetFromWords)},
    {WordList::Following, followingWords, std::size(followingWords)},
    {WordList::CoursesWords, coursesWords, std::size(coursesWords)},
    {WordList::BeforeAdjective, beforeAdjectiveWords, std::size(beforeAdjectiveWords)},
    {WordList::AfterAdjective, afterAdjectiveWords, std::size(afterAdjectiveWords)},
    {WordList::CourseOpeners, courseOpenersWords, std::size(courseOpenersWords)},
    {WordList::DirectionWords, directionWordsWords, std::size(directionWordsWords)},
    {WordList::NaturalLineWords, naturalLineWordsWords, std::size(naturalLineWordsWords)},
    {WordList::UpDown, upDownWords, std::size(upDownWords)},
    {WordList::SameSaid, sameSaidWords, std::size(sameSaidWords)},
    {WordList::LineWords, lineWordsWords, std::size(lineWordsWords)},
    {WordList::CurveOpeners, curveOpenersWords, std::size(curveOpenersWords)},
    {WordList::CurveKeys, curveKeysWords, std::size(curveKeysWords)},
    {WordList::LeftKeys, leftKeysWords, std::size(leftKeysWords)},
    {WordList::RightKeys, rightKeysWords, std::size(rightKeysWords)},
    {WordList::RadiusKeys, radiusKeysWords, std::size(radiusKeysWords)},
    {WordList::ArcKeys, arcKeysWords, std::size(arcKeysWords)},
    {WordList::ChordKeys, chordKeysWords, std::size(chordKeysWords)},
    {WordList::DeltaKeys, deltaKeysWords, std::size(deltaKeysWords)},
    {WordList::TangentLengthKeys, tangentLengthKeysWords, std::size(tangentLengthKeysWords)},
    {WordList::ChordBearingKeys, chordBearingKeysWords, std::size(chordBearingKeysWords)},
    {WordList::RadialKeys, radialKeysWords, std::size(radialKeysWords)},
    {WordList::ChainKey, chainKeyWords, std::size(chainKeyWords)},
    {WordList::TangentWord, tangentWordWords, std::size(tangentWordWords)},
    {WordList::NonTangent, nonTangentWords, std::size(nonTangentWords)},
    {WordList::Major, majorWords, std::size(majorWords)},
    {WordList::ArcWord, arcWordWords, std::size(arcWordWords)},
    {WordList::Linking, linkingWords, std::size(linkingWords)},
    {WordList::Toward, towardWords, std::size(towardWords)},
    {WordList::The, theWords, std::size(theWords)},
    {WordList::SideWords, sideWordsWords, std::size(sideWordsWords)},
    {WordList::LeftRight, leftRightWords, std::size(leftRightWords)},
    {WordList::Hand, handWords, std::size(handWords)},
    {WordList::Concave, concaveWords, std::size(concaveWords)},
    {WordList::And, andWords, std::size(andWords)},
    {WordList::Along, alongWords, std::size(alongWords)},
    {WordList::Said, saidWords, std::size(saidWords)},
    {WordList::RadiusWord, radiusWordWords, std::size(radiusWordWords)},
    {WordList::Central, centralWords, std::size(centralWords)},
    {WordList::Angle, angleWords, std::size(angleWords)},
    {WordList::DeltaWord, deltaWordWords, std::size(deltaWordWords)},
    {WordList::ChordWord, chordWordWords, std::size(chordWordWords)},
    {WordList::Long, longWords, std::size(longWords)},
    {WordList::WhichThat, whichThatWords, std::size(whichThatWords)},
    {WordList::DistanceLength, distanceLengthWords, std::size(distanceLengthWords)},
    {WordList::For, forWords, std::size(forWords)},
    {WordList::A, aWords, std::size(aWords)},
    {WordList::LengthWord, lengthWordWords, std::size(lengthWordWords)},
    {WordList::CurveOrArc, curveOrArcWords, std::size(curveOrArcWords)},
    {WordList::DistanceWord, distanceWordWords, std::size(distanceWordWords)},
    {WordList::Centre, centreWords, std::size(centreWords)},
    {WordList::Bears, bearsOnlyWords, std::size(bearsOnlyWords)},
    {WordList::Radial, radialWords, std::size(radialWords)},
    {WordList::ClauseOpeners, clauseOpeners, std::size(clauseOpeners)},
    {WordList::NorthSouthWords, northSouthWords, std::size(northSouthWords)},
    {WordList::True, trueWords, std::size(trueWords)},
    {WordList::PointWords, pointWords, std::size(pointWords)},
    {WordList::BeginningNoun, beginningNoun, std::size(beginningNoun)},
    {WordList::BeginningAbbreviation, beginningAbbreviation, std::size(beginningAbbreviation)},
    {WordList::CurveLeadWords, curveLeadWords, std::size(curveLeadWords)},
    {WordList::Curvature, curvature, std::size(curvature)},
    {WordList::CurvatureOf, curvatureOf, std::size(curvatureOf)},
    {WordList::Non, non, std::size(non)},
    {WordList::CurveKinds, curveKinds, std::size(curveKinds)},
    {WordList::From, from, std::size(from)},
    {WordList::Which, which, std::size(which)},
    {WordList::Whence, whence, std::size(whence)},
    {WordList::Tie, tie, std::size(tie)},
    {WordList::Of, of, std::size(of)},
    {WordList::BearsWords, bearsWords, std::size(bearsWords)},
    {WordList::CurveDatumWords, curveDatumWords, std::size(curveDatumWords)},
    {WordList::BeginningWords, beginningWords, std::size(beginningWords)},
    {WordList::BeginningReachers, beginningReachers, std::size(beginningReachers)},
    {WordList::AreaFiller, areaFiller, std::size(areaFiller)},
    {WordList::AcreWords, acreWords, std::size(acreWords)},
    {WordList::HectareWords, hectareWords, std::size(hectareWords)},
    {WordList::SquareWords, squareWords, std::size(squareWords)},
    {WordList::SquareFootWords, squareFootWords, std::size(squareFootWords)},
    {WordList::LandWords, landWords, std::size(landWords)},
    {WordList::CommencementWords, commencementWords, std::size(commencementWords)},
    {WordList::PreambleOpeners, preambleOpeners, std::size(preambleOpeners)},
    {WordList::Articles, articles, std::size(articles)},
    {WordList::ParcelOpeners, parcelOpeners, std::size(parcelOpeners)},
    {WordList::LandOpeners, landOpenersWords, std::size(landOpenersWords)},
    {WordList::Certain, certainWords, std::size(certainWords)},
    {WordList::BeginWords, beginWords, std::size(beginWords)},
    {WordList::BeforeBeginning, beforeBeginning, std::size(beforeBeginning)},
    {WordList::AreaOpeners, areaOpeners, std::size(areaOpeners)},
    {WordList::ExceptionOpeners, exceptionOpeners, std::size(exceptionOpeners)},
    {WordList::ExceptionWords, exceptionWords, std::size(exceptionWords)},
    {WordList::AppurtenanceOpeners, appurtenanceOpeners, std::size(appurtenanceOpeners)},
    {WordList::ContainsWords, containsWords, std::size(containsWords)},
    {WordList::Abbreviations, abbreviations, std::size(abbreviations)},
    {WordList::BeforeArea, beforeArea, std::size(beforeArea)},
    {WordList::MidPhraseEnds, midPhraseEnds, std::size(midPhraseEnds)},
    {WordList::HyphenatedWords, hyphenatedWords, std::size(hyphenatedWords)},
    {WordList::NoteOpeners, noteOpeners, std::size(noteOpeners)},
    {WordList::Also, also, std::size(also)},
    {WordList::Thence, thenceWords, std::size(thenceWords)},
    {WordList::BeingIs, beingIs, std::size(beingIs)},
    {WordList::This, thisWords, std::size(thisWords)},
    {WordList::ContainsVerb, containsVerb, std::size(containsVerb)},
    {WordList::Assumed, assumed, std::size(assumed)},
    {WordList::By, by, std::size(by)},
    {WordList::On, on, std::size(on)},
};

} // namespace

// Tells whether word, exactly as given, is in list. Case counts: isIn(WordList::North, "north") is
// true and "North" is not found. An empty word is in no list. The sets are built at the first
// call, safely even if threads race to it, and are only read after that, so a later call costs two
// hash lookups.
bool isIn(WordList list, const QString& word) {
    // Each table as a set of words, made once; words are UTF-8 ("δ").
    static const QHash<int, QSet<QString>> sets = [] {
        QHash<int, QSet<QString>> made;
        // Rows with the same list value would add to one set, and a word repeated within a list is
        // stored once, so neither does harm.
        for (const Table& t : tables)
            for (std::size_t k = 0; k < t.count; ++k)
                made[static_cast<int>(t.list)].insert(QString::fromUtf8(t.words[k]));
        return made;
    }();
    // constFind leaves the hash as it is, where a plain find could detach it. A list without a row
    // gives constEnd, which has to be tested before found is dereferenced.
    const auto found = sets.constFind(static_cast<int>(list));
    return found != sets.constEnd() && found->contains(word);
}

// Gives the direction itself and not just a yes, so a caller can test and read it in one step; an
// empty result means the word is neither. north and south share no word, so the order of the two
// tests is free. "n" and "north" both give N.
std::optional<texts::Direction> northSouth(const QString& word) {
    if (isIn(WordList::North, word))
        return texts::Direction::N;
    if (isIn(WordList::South, word))
        return texts::Direction::S;
    return std::nullopt;
}

// The counterpart of northSouth for the other half of a bearing. In "N 45 E", "n" is answered by
// northSouth and "e" only here, so putting the wrong function to a word gives an empty result.
std::optional<texts::Direction> westEast(const QString& word) {
    if (isIn(WordList::East, word))
        return texts::Direction::E;
    if (isIn(WordList::West, word))
        return texts::Direction::W;
    return std::nullopt;
}

// False for the letters: northSouth("n") gives N, yet spelledCardinal("n") is false. It does not
// say which direction was spelled; northSouth or westEast must be asked for that.
bool spelledCardinal(const QString& word) {
    return isIn(WordList::Cardinal, word);
}

// The unit a word after a number gives an angle.
Unit angleUnit(const QString& word) {
    // The three lists share no word, so at most one test can succeed. Unit::None means the word is
    // no angle word. "m" gives Minutes and "s" gives Seconds whatever the number before them, so
    // this may be asked only where an angle is being read.
    if (isIn(WordList::DegreeWords, word))
        return Unit::Degrees;
    if (isIn(WordList::MinuteWords, word))
        return Unit::Minutes;
    if (isIn(WordList::SecondWords, word))
        return Unit::Seconds;
    return Unit::None;
}

// Sorts a word into three outcomes: a length unit that is taken, with the unit filled in; a known
// unit that is refused, with the message that tells why; or no unit at all, with both left empty.
// A caller has to tell the last two apart, since only a refused unit has something to report.
DistanceUnit distanceUnit(const QString& word) {
    // Asked first, so a name that lengthUnitNamed knows is taken even if it is also in one of the
    // lists below.
    if (const std::optional<LengthUnit> unit = lengthUnitNamed(word))
        return {true, std::nullopt, unit};
    // The refused units are split into lists by the message they give: "miles" gets MilesNotRead
    // and "cm" gets CentimetresNotRead, while "km" and "mm" share CallInOtherUnit.
    if (isIn(WordList::MileWords, word))
        return {false, Msg::MilesNotRead, std::nullopt};
    if (isIn(WordList::KilometreWords, word))
        return {false, Msg::CallInOtherUnit, std::nullopt};
    if (isIn(WordList::CentimetreWords, word))
        return {false, Msg::CentimetresNotRead, std::nullopt};
    if (isIn(WordList::InchWords, word))
        return {false, Msg::InchesNotRead, std::nullopt};
    if (isIn(WordList::OtherMetricWords, word))
        return {false, Msg::CallInOtherUnit, std::nullopt};
    // Neither a unit nor a refusal: the word after the number is ordinary text, such as "along".
    return {false, std::nullopt, std::nullopt};
}

// Words that open a place or a monument: where a line runs or ends.
bool opensPlace(const QString& word) {
    // Some of these words have other uses: "being" is also in clauseOpeners, and "parallel" in
    // lineWordsWords. A true answer says what the word can open, not that a place does follow.
    return isIn(WordList::PlaceOpeners, word);
}

// Words between the parts of a call that say nothing of its own.
bool isFiller(const QString& word) {
    return isIn(WordList::Filler, word);
}

bool isCurveWord(const QString& word) {
    // Only full words count. Keys such as "r", "ch" or "δ" are in curveKeysWords, so a curve given
    // by letters alone is not noticed here.
    return isIn(WordList::CurveWords, word);
}

bool isAzimuthWord(const QString& word) {
    return isIn(WordList::AzimuthWords, word);
}

// Words that open a record call or value in parentheses.
bool opensRecord(const QString& word) {
    // Meant for the word just inside a parenthesis, as in "(deed N 45 E)". Asked of any other
    // word, the single letters in the list would match too much.
    return isIn(WordList::RecordOpeners, word);
}

bool isAbbreviation(const QString& word) {
    // A single character counts as an abbreviation, which covers initials and "N." or "S."; an
    // empty word passes the same test and gives true. The word is put in lower case here, so "Ft"
    // and "FT" match as they are written, unlike in the other questions, which leave case to the
    // caller.
    return word.size() <= 1 || isIn(WordList::Abbreviations, word.toLower());
}

// Gives the right spelling for a listed misspelling and any other word back unchanged, so it can
// be applied to every word: "degress" becomes "degrees" and "feet" stays "feet". It has to run
// before the list questions, because the misspelled forms are in none of the lists. The match is
// exact, so the word must already be in lower case.
QString meantWord(const QString& word) {
    static const QHash<QString, QString> meant = [] {
        QHash<QString, QString> made;
        // A misspelling entered twice would keep only its last meaning, because insert replaces
        // the value of a key already present.
        for (const auto& m : misspellings)
            made.insert(QString::fromUtf8(m[0]), QString::fromUtf8(m[1]));
        return made;
    }();
    // The word is its own default, so a miss needs no separate test. The result is not looked up
    // again, so each entry has to give the final spelling directly.
    return meant.value(word, word);
}

} // namespace reading
