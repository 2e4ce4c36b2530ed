#pragma once

#include "texts/Texts.h"
#include "traverse/Length.h"

#include <QString>
#include <optional>

// The words a description is read by, as data: each list is a table in
// Words.cpp, so that a word the reader learns is a word added there.
namespace reading {

enum class WordList {
    North,       // the letter and word of north
    South,       // of south
    East,        // of east
    West,        // of west
    Cardinal,    // the four directions spelled out
    DegreeWords, // an angle's degrees after a number
    MinuteWords, // its minutes
    SecondWords, // its seconds
    MileWords,   // units the table does not hold
    KilometreWords,
    CentimetreWords,
    InchWords,
    OtherMetricWords,
    PlaceOpeners,  // words that open a place or a monument: where a line runs or ends
    Filler,        // words between the parts of a call that say nothing of their own
    CurveWords,    // words that make a part a curve's
    AzimuthWords,  // words that name an azimuth
    RecordOpeners, // words that open a record call or value in parentheses
    RecordWords,   // words anywhere in parentheses that make them a record's
    MeasuredWords, // a measured value's mark
    CourseWords,   // the words of a course's number: "L1", "Course 2"
    CurveNoun,
    OffsetFrom, // "from", "fr" after a point's offsets
    Following,
    CoursesWords,     // "the following courses"
    BeforeAdjective,  // words before a cardinal word that make it a place's
    AfterAdjective,   // words after a cardinal word that make it a place's
    CourseOpeners,    // the first words of a course without "thence"
    DirectionWords,   // directions without an angle
    NaturalLineWords, // natural lines and roads a course may follow without a bearing and distance
    UpDown,
    SameSaid,
    LineWords,    // a line a course may run to
    CurveOpeners, // the first word of a curve's line
    CurveKeys,    // the key words of a curve's data in quick entry and the call list
    LeftKeys,
    RightKeys,
    RadiusKeys,
    ArcKeys,
    ChordKeys,
    DeltaKeys,
    TangentLengthKeys,
    ChordBearingKeys,
    RadialKeys,
    ChainKey,
    TangentWord,
    NonTangent,
    Major,
    ArcWord,
    Linking, // words between a datum's name and its value
    Toward,
    The,
    SideWords, // a curve's side
    LeftRight,
    Hand,
    Concave,
    And,
    Along,
    Said,
    RadiusWord,
    Central,
    Angle,
    DeltaWord,
    ChordWord,
    Long,
    WhichThat,
    DistanceLength,
    For,
    A,
    LengthWord,
    CurveOrArc,
    DistanceWord,
    Centre,
    Bears,
    Radial,
    ClauseOpeners, // the first words of a line that opens a clause of its own
    NorthSouthWords,
    True,
    PointWords, // a point or place
    BeginningNoun,
    BeginningAbbreviation,
    CurveLeadWords, // where a curve begins
    Curvature,
    CurvatureOf,
    Non,
    CurveKinds,
    From,
    Which,
    Whence,
    Tie, // a call list's mark of a tie call
    Of,
    BearsWords,        // a bearing's verb
    CurveDatumWords,   // what a curve's bearing may be of
    BeginningWords,    // the point of beginning, spelled or abbreviated
    BeginningReachers, // words before it that reach it, as against leaving it
    AreaFiller,        // words between "containing" and the area's number
    AcreWords,         // the units of a stated area
    HectareWords,
    SquareWords,
    SquareFootWords,
    LandWords,         // what a parcel is called
    CommencementWords, // the point of commencement
    PreambleOpeners,   // the first words of a heading or preamble
    Articles,
    ParcelOpeners, // preamble words that open a parcel of its own
    LandOpeners,   // "All that tract", "That certain lot"
    Certain,
    BeginWords,
    BeforeBeginning,     // words before "beginning" that make it a place, not an opening
    AreaOpeners,         // the first words of a stated area
    ExceptionOpeners,    // the first words of an exception
    ExceptionWords,      // words that except land wherever they stand in a clause
    AppurtenanceOpeners, // the first words of what goes with the land: easements, reservations
    ContainsWords,
    Abbreviations,   // words a point after which ends no sentence
    BeforeArea,      // words after which "containing" opens the stated area
    MidPhraseEnds,   // words a phrase goes on after, at the end of a line
    HyphenatedWords, // words a PDF may break at a line's end
    NoteOpeners,     // a survey's note, no call: "Declination, 2° 00′ E."
    Also,            // "and also commencing": another piece of land
    Thence,          // the word that opens a course: "thence", as old deeds also "hence"
    BeingIs,         // "which corner is ...", "said corner being ..."
    This,            // "from this corner"
    ContainsVerb,    // "The tract ... contains an area of ..."
    Assumed,         // "on an assumed bearing of SOUTH"
    By,              // "on the north by Owen Street"
    On,
};

// Whether word (in lower case) is one of the list's.
bool isIn(WordList list, const QString& word);

// What a mark or a word after a number makes of it: a part of an angle.
enum class Unit { None, Degrees, Minutes, Seconds };

std::optional<texts::Direction> northSouth(const QString& word);
std::optional<texts::Direction> westEast(const QString& word);
bool spelledCardinal(const QString& word);
// The part of an angle a word after a number names.
Unit angleUnit(const QString& word);

// The unit a word after a distance gives it: one of the traverse's units
// (tableUnit: a unit that is read), or the message that names a unit not
// read yet.
struct DistanceUnit {
    bool tableUnit = false;
    std::optional<texts::Msg> refusal;
    std::optional<traverse::LengthUnit> unit;
};
DistanceUnit distanceUnit(const QString& word);

bool opensPlace(const QString& word);
bool isFiller(const QString& word);
bool isCurveWord(const QString& word);
bool isAzimuthWord(const QString& word);
bool opensRecord(const QString& word);
// Whether a point after word (as written) ends no sentence: "ft.", "Sec.".
bool isAbbreviation(const QString& word);

// The word meant by a misspelling that deeds are known to carry ("parellel",
// "degress"); the word itself where it is no such misspelling.
QString meantWord(const QString& word);

} // namespace reading
