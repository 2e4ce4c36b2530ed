#pragma once

#include <QStandardPaths>
#include <QString>

// The names under which the running host is found and spoken to on the bus,
// and what its calls name, for the add-on, the stand-in, the tests and the
// benchmarks alike. Scripts take them from scripts/session.sh.
namespace wire {

inline const QString hostService = QStringLiteral("plandra.application");
inline const QString hostPath = QStringLiteral("/application");
inline const QString applicationInterface = QStringLiteral("plandra.Application");
// The stand-in's own: what it shows (always) and fault injection (for tests).
inline const QString recordInterface = QStringLiteral("plandra.Record");
inline const QString controlInterface = QStringLiteral("plandra.Control");

// The user's own runtime folder, where the host puts its peer socket and the
// only place a client connects to one: Qt makes it (private to the user) when
// the session names none.
inline QString runtimeFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// What both sides of the bus name alike: the host's refusals, the cells of
// its shapes and its segment master, its styles, and the codes its label
// cells take. Each is written here once; the add-on writes them, the
// stand-in reads them.

// The error names the host refuses a call with ("plandra.Error.NoSuchCell").
// They are the bus's own names and keep its spelling.
namespace error {
inline const QString NoSuchCell = QStringLiteral("plandra.Error.NoSuchCell");
inline const QString ComputedCell = QStringLiteral("plandra.Error.ComputedCell");
inline const QString BadFormula = QStringLiteral("plandra.Error.BadFormula");
inline const QString NoSuchDocument = QStringLiteral("plandra.Error.NoSuchDocument");
inline const QString BadFileName = QStringLiteral("plandra.Error.BadFileName");
inline const QString BadStencil = QStringLiteral("plandra.Error.BadStencil");
inline const QString BadDrawingFile = QStringLiteral("plandra.Error.BadDrawingFile");
inline const QString NotWritten = QStringLiteral("plandra.Error.NotWritten");
inline const QString NoSuchWindow = QStringLiteral("plandra.Error.NoSuchWindow");
inline const QString NoSuchPage = QStringLiteral("plandra.Error.NoSuchPage");
inline const QString NoPage = QStringLiteral("plandra.Error.NoPage");
inline const QString NoSuchMaster = QStringLiteral("plandra.Error.NoSuchMaster");
inline const QString NoSuchShape = QStringLiteral("plandra.Error.NoSuchShape");
inline const QString NotOnPage = QStringLiteral("plandra.Error.NotOnPage");
inline const QString BadSelection = QStringLiteral("plandra.Error.BadSelection");
inline const QString EmptySelection = QStringLiteral("plandra.Error.EmptySelection");
inline const QString BadIndex = QStringLiteral("plandra.Error.BadIndex");
inline const QString NoSuchSection = QStringLiteral("plandra.Error.NoSuchSection");
inline const QString BadRow = QStringLiteral("plandra.Error.BadRow");
inline const QString BadRowType = QStringLiteral("plandra.Error.BadRowType");
inline const QString BadColumn = QStringLiteral("plandra.Error.BadColumn");
inline const QString BadValue = QStringLiteral("plandra.Error.BadValue");
inline const QString NoSuchStyle = QStringLiteral("plandra.Error.NoSuchStyle");
inline const QString NoDrawing = QStringLiteral("plandra.Error.NoDrawing");
inline const QString NoSuchOperation = QStringLiteral("plandra.Error.NoSuchOperation");
inline const QString BadArgument = QStringLiteral("plandra.Error.BadArgument");
inline const QString PageFull = QStringLiteral("plandra.Error.PageFull");
inline const QString TooLarge = QStringLiteral("plandra.Error.TooLarge");
inline const QString NoMemory = QStringLiteral("plandra.Error.NoMemory");
inline const QString ScopeKept = QStringLiteral("plandra.Error.ScopeKept");
inline const QString Injected = QStringLiteral("plandra.Error.Injected");
inline const QString Internal = QStringLiteral("plandra.Error.Internal");
// The host has stopped taking calls after a refusal, until Resume.
inline const QString Aborted = QStringLiteral("plandra.Error.Aborted");
} // namespace error

// The page sheet every page has, by its name.
inline const QString pageSheet = QStringLiteral("ThePage");

// The styles a shape can be given.
namespace style {
// A shape's own, as it is made: a fine line and a fill.
inline const QString normal = QStringLiteral("Normal");
inline const QString none = QStringLiteral("None");
inline const QString thick = QStringLiteral("Thick");
// A segment that no call gives: the one that closes the outline.
inline const QString closingLine = QStringLiteral("Closing line");
// A tie: a call to the point of beginning, no line of the parcel.
inline const QString tieLine = QStringLiteral("Tie line");
} // namespace style

// The cells of the host's shapes by name.
namespace cell {
inline const QString beginX = QStringLiteral("BeginX");
inline const QString beginY = QStringLiteral("BeginY");
inline const QString endX = QStringLiteral("EndX");
inline const QString endY = QStringLiteral("EndY");
inline const QString pinX = QStringLiteral("PinX");
inline const QString pinY = QStringLiteral("PinY");
inline const QString locPinX = QStringLiteral("LocPinX");
inline const QString locPinY = QStringLiteral("LocPinY");
inline const QString width = QStringLiteral("Width");
inline const QString height = QStringLiteral("Height");
inline const QString angle = QStringLiteral("Angle");
inline const QString flipY = QStringLiteral("FlipY");
inline const QString lockWidth = QStringLiteral("LockWidth");
inline const QString lockHeight = QStringLiteral("LockHeight");
inline const QString lockRotate = QStringLiteral("LockRotate");
// The page sheet's: the paper's size in drawing units, and how long a
// drawing length is on paper (PageScale paper inches to DrawingScale).
inline const QString pageWidth = QStringLiteral("PageWidth");
inline const QString pageHeight = QStringLiteral("PageHeight");
inline const QString pageScale = QStringLiteral("PageScale");
inline const QString drawingScale = QStringLiteral("DrawingScale");
// The segment master's user-defined cells for the unit of its label: the
// unit's size in inches and which unit it is (label::UnitMark).
inline const QString unitInches = QStringLiteral("User.UnitInches");
inline const QString unitMark = QStringLiteral("User.UnitMark");
// How the label gives the direction (label::Directions).
inline const QString directions = QStringLiteral("User.Directions");
// For a line due east, west, north or south, the quadrant its bearing was
// typed in (label::Quadrant), whose letters its label keeps.
inline const QString quadrant = QStringLiteral("User.Quadrant");
// Where the master draws its label: by these cells (label::placedByCells) or
// its own way (0); along the line (0 its start, 1 its end), its near edge's
// offset from the line in paper inches, on its usual side (1) or the other
// (label::otherSide); and the tag's number that stands for it (0 none, below
// 0 no label at all).
inline const QString labelPlace = QStringLiteral("User.LabelPlace");
inline const QString labelPosition = QStringLiteral("User.LabelPosition");
inline const QString labelOffset = QStringLiteral("User.LabelOffset");
inline const QString labelSide = QStringLiteral("User.LabelSide");
inline const QString labelTag = QStringLiteral("User.LabelTag");
} // namespace cell

// The codes the segment master's label cells take.
namespace label {

// User.UnitMark: the unit a label gives its length in.
enum class UnitMark {
    Feet = 0,
    UsSurveyFeet,
    Chains,
    Links,
    Rods,
    Yards,
    Varas,
    Metres,
};
constexpr int unitMarkCount = static_cast<int>(UnitMark::Metres) + 1;

// The mark a length in the unit carries after its number: 100.00', 10.00 ch.
inline QString unitMarkText(UnitMark mark) {
    switch (mark) {
    case UnitMark::Feet:
        return QStringLiteral("'");
    case UnitMark::UsSurveyFeet:
        return QStringLiteral(" US ft");
    case UnitMark::Chains:
        return QStringLiteral(" ch");
    case UnitMark::Links:
        return QStringLiteral(" lk");
    case UnitMark::Rods:
        return QStringLiteral(" rd");
    case UnitMark::Yards:
        return QStringLiteral(" yd");
    case UnitMark::Varas:
        return QStringLiteral(" vrs");
    case UnitMark::Metres:
        return QStringLiteral(" m");
    }
    return QStringLiteral("'");
}

// User.Directions: how a label gives a line's direction.
enum class Directions {
    Bearings = 0,
    AzimuthsFromNorth,
    AzimuthsFromSouth,
};
constexpr int directionsCount = static_cast<int>(Directions::AzimuthsFromSouth) + 1;

// User.Quadrant: the letters of a line on an axis; None as its direction
// gives them.
enum class Quadrant {
    None = 0,
    NorthEast,
    SouthEast,
    SouthWest,
    NorthWest,
};

// User.LabelPlace when the label cells place the label (any other value than
// 0 does).
constexpr int placedByCells = 1;
// User.LabelSide for the side other than the usual one.
constexpr int otherSide = -1;

// The letters a tag begins with: a line's, a curve's, a tie's (L1, C1, T1).
inline const QString lineTag = QStringLiteral("L");
inline const QString curveTag = QStringLiteral("C");
inline const QString tieTag = QStringLiteral("T");

} // namespace label

} // namespace wire
