#pragma once

#include <QString>
#include <optional>

// The one table of texts the user can see, the file names the program looks for,
// the table headings and the direction letters. Code asks for a text by name and
// never spells one; a translation changes only this table.
namespace texts {

// The messages shown in message boxes.
enum class Msg {
    NoHost = 0,
    NoHostTitle,
    // A host runs but is not worked with: it offered another kind of
    // connection than its user's own socket, or its socket takes none.
    HostUntrusted,
    HostUnreachable,
    DegreesRange,
    MinutesRange,
    SecondsRange,
    RequiredEntry,
    DistanceRange,
    DirectionNS,
    NoDrawing,
    NoStencil,
    DirectionWE,
    NotANumber,
    NinetyDegrees,
    DrawingFailed, // takes the host's reason as %1
    NoHelp,        // takes the reason as %1
    HostFailed,    // takes the host's reason as %1
    NoHelpPage,    // takes the help file name as %1
    PlatWidened,   // a plat sheet's tables had no room on the paper at any standard scale
    // Why the outline was not drawn completely (%1 of DrawingFailed): the
    // host stopped answering before or after it began to draw.
    HostSilentBeforeDrawing,
    HostSilentWhileDrawing,
    // Why a line of calls cannot be taken, after the entry rules' own messages.
    CallNoDegrees,
    CallNoDistance,
    CallTooManyParts,
    AngleFractionNotLast,
    CallInOtherUnit,
    CallMissing,
    // A paste, an open or a save that did not happen, and why.
    PasteRefused,     // takes the line's number, its text and the reason as %1 to %3
    PasteRefusedMany, // takes how many parts are refused and the first of them as %1 and %2
    PasteRefusedPart, // one refused part: the line's number, its text and the reason as %1 to %3
    UnreadLine,     // Apply on an unread line: takes the line, its words and the reason as %1 to %3
    OpenRefused,    // takes the file, the line's number, its text and the reason as %1 to %4
    OpenFailed,     // takes the file and the reason as %1 and %2
    SaveFailed,     // takes the file and the reason as %1 and %2
    SaveIncomplete, // takes the incomplete line's number as %1
    NoLastCallList,
    TableFull,
    // Why a file is not opened as a call list, as %2 of OpenFailed.
    NotRegularFile,
    ListTooLarge,
    NotAScan,
    ScanTooLarge,
    ScanLocked,
    NoRecognizer,
    NotUtf8, // why a line of a call list is refused
    // Why too: a number that is not finite or is out of range.
    ListNumberRange,
    PasteTooLong,   // takes the clipboard's length and the most that is pasted as %1 and %2
    ReplaceEntries, // a question
    // What a scan holds in doubt, and what was repaired in reading it.
    ScanRefused,        // takes the file as %1
    ScanDoubtfulWord,   // takes the page, the line, the words and the doubt as %1 to %4
    ScanUnreadPhrase,   // takes the page, the line, the words and the reason as %1 to %4
    ScanRepaired,       // takes the page, the line, the words as read and as given as %1 to %4
    ScanDoubtInCall,    // why a call's clause stands unread
    DoubtLowConfidence, // takes the recognizer's confidence in percent as %1
    DoubtLetterInNumber,
    DoubtLostMark,
    DoubtSplitNumber,
    // What a description holds that is not read, or not read yet.
    NumberUnclear,
    DecimalMarksMixed, // a text with decimals after points and after commas
    NumberNotExact,
    NumberSmudged, // a stray sign on a number's digits: "$9", "3511£"
    ChainsNotRead,
    RodsNotRead,
    VarasNotRead,
    LinksNotRead,
    MilesNotRead,
    MetresNotRead,
    CentimetresNotRead,
    InchesNotRead,
    YardsNotRead,
    CurvesNotRead,
    AzimuthsNotRead,
    ExceptionNotRead,
    TwoParcels,
    CallNoBearing,
    CallAlongNaturalLine, // a creek, a river, a road: no bearing and distance to draw
    CallToLineNoDistance, // "to the east line of said section"
    CallNoDistanceGiven,  // a direction without a distance: "thence east to the corner"
    CallUnread,
    ParenthesesUnread,
    RestatedDiffers,
    AreaUnread,
    AreaTwice,
    CallTurnedAngle, // "taking an angle of 44 degrees 42 minutes to the right": no bearing
    // Why a curve cannot be taken as typed or read.
    CurveNoSide,
    CurveNoSize,
    CurveDeltaRange,
    CurveChordTooLong,
    CurveUnreadable,
    CurveDescribedTwice,
    // What the walk finds of a curve, each taking the line's number as %1.
    CurveNoStart,
    // The deed's datum disagrees with the arc: %2 the datum as given, %3 the arc's.
    CurveArcDisagrees,
    CurveDeltaDisagrees,
    CurveChordDisagrees,
    CurveTangentLengthDisagrees,
    CurveRadialDisagrees,  // %2 how far off, in seconds
    CurveTangentDisagrees, // %2 how far off, in seconds
    // The entry rules of a traverse in another unit or with azimuths.
    DistanceRangeIn, // takes the longest line in the traverse's unit as %1
    AzimuthRange,
    AzimuthLetter,
    UnitNotRead,             // a call list's unit that is not one of the traverse's
    DirectionsNotRead,       // a call list's directions that are neither bearings nor azimuths
    DirectionsMixed,         // a description of bearings and azimuths both
    CallsAfterBeginning,     // the boundary goes on after it is back at its beginning
    TiesWithoutBoundary,     // ties to the point of beginning, and no boundary after them
    TiesNeverReachBeginning, // calls from the point of commencement, no point of beginning
    TiesBelowBoundary,       // a paste would put tie calls below a boundary call
    TieBelowBoundary,        // Ctrl+T would make line %1 a tie below a boundary call
    BoundaryAboveTie,        // Ctrl+T would make line %1 a boundary call above a tie
    // A curve's entry typed into a cell of its own.
    CurveSideLetter,
    CurveRadiusRange, // takes the longest line in the traverse's unit as %1
    CurveArcRange,    // the same
    CurveChordRange,  // the same
    CurveBearing,
    PlatSheetOneOutline,
};

// The captions of the main window and its controls.
enum class Caption {
    Title = 0,
    Close,
    PropertyArea,
    Apply,
    Ok,
    Cancel,
    Acres,
    HelpTip,
    AcceptTip,
    RejectTip,
    HelpTitle,
    Description, // what the command line's help says the program does
    Closure,     // the caption of the closure read-out
    Closes,      // a traverse that ends at its start
    NoRatio,     // no precision: the calls lie on one line
    Misclosure,  // takes the misclosure in feet as %1
    Precision,   // takes N of 1:N as %1
    SquareFeet,  // takes the area in square feet as %1
    // A read-out of the adjusted outline an Apply draws: takes the read-out
    // and the rule, in short, as %1 and %2; then the rules in short.
    AdjustedReading,
    AdjustedCompass,
    AdjustedTransit,
    // The table's context menu and the call list's file dialogs.
    PasteCalls,
    CopyCalls,
    InsertRow,
    DeleteRow,
    OpenCallList,
    SaveCallList,
    OpenLastCallList,
    CallListFilter,
    ScanFilter,   // the file dialog's filter of call lists and scans
    ReadingScan,  // the progress of reading a scan; takes the percent as %1
    ScanTitle,    // the scan's window; takes the file's name as %1
    ScanDoubts,   // above the doubtful words
    ScanNoDoubts, // where no word is in doubt
    ScanRepairs,  // above the silent repairs
    ScanWordTip,  // a word of the scan: takes the word, page, line and confidence as %1 to %4
    ConfirmWord,
    ScanPage, // the page shown; takes the page and the count as %1, %2
    // The window's menus, Undo and Redo, and the steps they take back or do again.
    FileMenu,
    EditMenu,
    NewTable,
    Undo,
    Redo,
    UndoStep, // takes the step's name as %1
    RedoStep, // the same
    StepPaste,
    StepEntry,
    StepClear,
    StepLineKind,
    StepInsert,
    StepDelete,
    StepOpen,
    StepNew,
    StepDescription,
    StepConfirmWord,
    // The description beside the table: its marks, as a tooltip and a screen
    // reader give them, the list of its clauses not read, and a line that
    // stands unread in the table.
    MarkLine,  // takes the line as %1
    MarkTie,   // takes the tie's number as %1
    MarkCurve, // takes the line as %1
    MarkStatedArea,
    MarkLeftOut,
    MarkRecordCall, // takes the line of the measured call as %1
    MarkNotRead,    // takes the reason as %1
    NotReadList,    // the list's heading
    NextNotRead,
    PreviousNotRead,
    UnreadCell,    // an unread line's tooltip: takes the reason and the words as %1, %2
    PastedNotRead, // takes the count as %1
    PastedOneNotRead,
    // The plot of the outline.
    LineIncomplete,   // a line left out of the plot; takes the line as %1
    PointOfBeginning, // the mark of the corner the walk starts from
    HelpFind,         // the help window's find field
    // The area a description states, and what a paste took.
    StatedAcres,        // takes the number as %1
    StatedAcre,         // one acre, written "1"; takes it as %1
    StatedSquareFeet,   // takes the number as %1
    DeedArea,           // takes the stated area as %1
    DeedAreaDifference, // takes the stated area, the enclosed one and the signed percent as %1 to
                        // %3
    PastedOneCall,
    PastedCalls, // takes the count as %1
    PastedOneRecord,
    PastedRecords,    // takes the count as %1
    PastedStatedArea, // takes the stated area as %1
    // The traverse's unit and its directions.
    DistanceIn, // the Distance heading with its unit: takes the heading and the unit as %1, %2
    UnitChoice, // the caption of the unit's choice
    VaraLength, // the caption of the user's vara's length, in inches
    DirectionChoice,
    Bearings, // the direction forms
    AzimuthsNorth,
    AzimuthsSouth,
    AzimuthsNorthShort, // the azimuths as the window's narrow box shows them
    AzimuthsSouthShort,
    DistanceShortIn, // the Distance heading where the whole one does not fit: takes the unit as %1
    Hectares,        // takes the area in hectares as %1
    SquareMetres,    // takes the area in square metres as %1
    MisclosureIn,    // takes the misclosure and the unit as %1, %2
    AreaBoth,        // the area's tooltip: takes acres, square feet, hectares, square metres
    // The units, in the order of the traverse's units.
    UnitFeet,
    UnitUsSurveyFeet,
    UnitChains,
    UnitLinks,
    UnitRods,
    UnitYards,
    UnitTexasVaras,
    UnitCaliforniaVaras,
    UnitVaras,
    UnitMetres,
    // Tie calls, from the point of commencement to the point of beginning.
    PastedOneTie,
    PastedTies,       // takes the count as %1
    MakeTie,          // the context menu's command on a boundary line
    MakeBoundaryCall, // the same on a tie
    TieLabel,         // a tie line's label in the Line column; takes the line as %1
    // The plat sheet: the window's box, the title block, the scale, the marks and the tables.
    PlatSheet,               // the window's box that draws a plat sheet on Apply
    PlatTitle,               // the title block's heading where no name is given
    PlatName,                // the field of the parcel's name for the title block, empty
    PlatArea,                // takes the area as %1
    PlatClosure,             // takes the closure as %1
    PlatUnit,                // takes the unit's name as %1
    PlatDate,                // takes the date as %1
    PlatScale,               // takes the scale's text as %1
    PlatScaleFeet,           // an engineer's scale: takes the feet to the inch as %1
    PlatScaleRatio,          // a metric scale: takes N of 1:N as %1
    PlatBarFeet,             // the scale bar's length: takes the feet as %1
    PlatBarMetres,           // the scale bar's length: takes the metres as %1
    PlatNorth,               // the north arrow's letter
    PlatPointOfBeginning,    // the mark of the point of beginning
    PlatPointOfCommencement, // the mark of the point of commencement
    PlatLineTable,
    PlatCurveTable,
    PlatLine, // the tables' columns
    PlatBearing,
    PlatAzimuth,
    PlatDistance,
    PlatCurve,
    PlatRadius,
    PlatDelta,
    PlatArc,
    PlatChordBearing,
    PlatChord,
    // A curve's row: the letters of its side cell, the mark of a radial
    // bearing, and what each of its six cells holds, as a heading and whole.
    CurveMark,
    CurveLeft,
    CurveRight,
    RadialMark,
    CurveSideHeading,
    CurveRadiusHeading,
    CurveDeltaHeading,
    CurveArcHeading,
    CurveChordHeading,
    CurveBearingHeading,
    CurveSideName,
    CurveRadiusName,
    CurveDeltaName,
    CurveArcName,
    CurveChordName,
    CurveBearingName,
    // The figures of each outline of several that an Apply drew (its name, its
    // area and its closure), and the net area of them all.
    OutlineFigures,
    NetArea,
    PastedOutlines, // a paste of several outlines; takes the count as %1
};

// The texts of the survey report: its window, its parts and columns, and the
// command line that prints it.
enum class ReportText {
    ReportButton = 0,
    WindowTitle,
    Heading,
    PartCalls,
    PartCourses,
    PartClosure,
    PartAdjustment,
    PartCoordinates,
    PartArea,
    PartDrawn,
    PartDescription,
    PartDescriptionGiven, // the description the calls were read from, as the user left it
    PartTracts,
    ColLine,
    ColBearing,
    ColDistance,
    ColLatitude,
    ColDeparture,
    ColLatitudeCorrection,
    ColDepartureCorrection,
    ColAdjustedLatitude,
    ColAdjustedDeparture,
    ColAdjustedBearing,
    ColAdjustedDistance,
    ColPoint,
    ColNorthing,
    ColEasting,
    ColAdjustedNorthing,
    ColAdjustedEasting,
    ColInUnit, // a column's heading with the unit of its figures: takes both as %1, %2
    Sums,
    CurveArc,      // beside a curve's chord, the length along its arc: takes it as %1
    ClosureErrors, // takes the errors in latitude and departure and their unit as %1 to %3
    RuleNone,
    RuleCompass,
    RuleTransit,
    NoAdjustment,
    AreaRecord,
    AreaAdjusted,
    DrawnRecord,
    DrawnAdjusted,
    NextApply,
    PointOfBeginning,
    NoCalls,
    Northing,
    Easting,
    PointOfBeginningCaption,
    TractName,        // takes its number as %1
    ExceptionName,    // takes its number as %1
    TractOverlaps,    // takes the tract, the other and the area as %1 to %3
    TractGap,         // takes the area and the two tracts as %1 to %3
    ExceptionTaken,   // takes the exception, its area, the area's unit, the tract and its net area
    ExceptionOutside, // takes the exception, the area and the tract as %1 to %3
    ExceptionInNoTract,
    TractsApart,
    SquareFeet,
    SquareMetres,
    Acres,
    Hectares,
    CoordinateSystemCaption,
    GridCaption,
    RotationCaption,
    FactorCaption,
    FactorAtPoint,
    Rule,
    DrawAdjusted,
    Copy,
    Print,
    PrintPreview,
    ExportPdf,
    ExportCsv,
    ExportGis,
    PdfFilter,
    CsvFilter,
    GisFilter,
    WriteFailed,
    OptionReport,
    OptionText,
    ArgumentFile, // the file the window opens
    OptionAdjust,
    OptionPointOfBeginning,
    OptionCsv,
    OptionExport,
    OptionCrs,
    OptionPointOfBeginningLonLat,
    OptionAtCommencement,
    OptionRotate,
    OptionBasis,
    OptionFactor,
    OptionTolerance,
    OptionBatch,
    OptionOut,
    BadAdjust,
    BadPointOfBeginning,
    DescriptionRefused, // takes the file, the line's number, its text and the reason as %1 to %4
    BadFormat,          // takes the file as %1
    ExportNeedsOneFile,
    UnknownSystem,   // takes the code or name as %1
    AmbiguousSystem, // takes the name as %1 and the systems it names as %2
    NotProjected,    // takes the code or name as %1
    BadLonLat,
    TwoPoints,
    BadRotation,
    BadBasis, // takes the option's value as %1
    BadFactor,
    BadTolerance,
    NoFactorAtPoint,
    OutsideCoordinateSystem,
    NeedsCoordinateSystem,
    BatchNeedsOut,
    OptionWithoutExport, // takes the option's name as %1
    BatchColumns,
    BatchNotCsv,
    BatchProgress, // takes the deeds read as %1 and all as %2
    BatchNoPoint,
    BatchUnknownUnit,    // takes the unit as %1
    OptionWithoutReport, // takes the option's name as %1
    // The ground's height with the factor at the point: the option, and a value not read.
    OptionElevation,
    BadElevation,     // takes the option's value as %1
    ElevationCaption, // the report window's field of the ground's height, with the factor at the
                      // point
};

// The direction letters.
enum class Direction { N = 0, S, E, W };

// The names a screen reader gives the controls that show no caption of their own.
enum class AccessibleName {
    EditBar = 0, // takes the column's heading as %1 and the line as %2
    Table,
    LineLabel,  // a line's label in the Line column; takes the line as %1
    SquareFeet, // the area's read-out in square feet
    Outline,    // the plot; takes the number of calls as %1 and the misclosure with its unit as %2
    StatedArea, // the deed's stated area beside the drawn one
    PasteStatus,
    TieLineLabel,   // a tie line's label in the Line column; takes the line as %1
    OutlineOneCall, // the plot of one call; takes the misclosure with its unit as %1
    CurveCell,      // a curve's cell: takes what it holds and the line as %1, %2
    TieCurveCell,   // the same on a tie
    Description,    // the description beside the table
    MenuBar,
    UnreadLine, // an unread line's cell: takes the line, the reason and the words as %1 to %3
    ScanPage,   // the scanned page beside the description: takes the page and the count as %1, %2
};

constexpr int messageCount = static_cast<int>(Msg::PlatSheetOneOutline) + 1;
constexpr int captionCount = static_cast<int>(Caption::PastedOutlines) + 1;
constexpr int directionCount = 4;
constexpr int reportTextCount = static_cast<int>(ReportText::ElevationCaption) + 1;
constexpr int accessibleNameCount = static_cast<int>(AccessibleName::ScanPage) + 1;

QString message(Msg msg);
QString caption(Caption caption);
QString direction(Direction letter);
// The letter a text is, as the table writes it; none for any other text.
std::optional<Direction> directionOf(const QString& text);
QString accessibleName(AccessibleName name);
QString report(ReportText text);
// A message as part of another sentence: without its full stop, and in
// English starting small ("not read: the call has no distance").
QString inSentence(Msg msg);

// The heading of the traverse table's column 0 (the "Line" corner) to 6.
QString heading(int column);
constexpr int headingCount = 7;

// The stencil file that holds the segment master, and the master's name: what
// the host and the disk hold, never translated.
QString stencilFileName();
QString shapeName();

// The program's title, "Lotwright".
inline QString title() {
    return caption(Caption::Title);
}

} // namespace texts
