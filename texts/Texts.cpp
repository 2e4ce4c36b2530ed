#include "texts/Texts.h"

#include <QCoreApplication>
#include <iterator>

namespace texts {
namespace {

// Each array is its own translation context, named as the array.
const char* const msgLbl[] = {
    QT_TRANSLATE_NOOP("MsgLbl", "You must load Plandra before running the add-on."),
    QT_TRANSLATE_NOOP("MsgLbl", "Plandra not loaded."),
    QT_TRANSLATE_NOOP("MsgLbl",
                      "The running Plandra offered a connection that Lotwright does not use."),
    QT_TRANSLATE_NOOP("MsgLbl", "Plandra is running but cannot be reached."),
    QT_TRANSLATE_NOOP("MsgLbl", "Degrees must be from 0 to 90."),
    QT_TRANSLATE_NOOP("MsgLbl", "Minutes must be from 0 to 59."),
    QT_TRANSLATE_NOOP("MsgLbl", "Seconds must be from 0 to 59."),
    QT_TRANSLATE_NOOP("MsgLbl", "Required entry."),
    QT_TRANSLATE_NOOP("MsgLbl", "Distance must be greater than 0 and less than 1,000,000."),
    QT_TRANSLATE_NOOP("MsgLbl", "Direction must be N or S."),
    QT_TRANSLATE_NOOP("MsgLbl", "There is no active drawing."),
    QT_TRANSLATE_NOOP("MsgLbl", "The stencil was not found."),
    QT_TRANSLATE_NOOP("MsgLbl", "Direction must be W or E."),
    QT_TRANSLATE_NOOP("MsgLbl", "String must be a valid number."),
    QT_TRANSLATE_NOOP("MsgLbl", "Minutes and seconds must be 0 if degrees are 90."),
    QT_TRANSLATE_NOOP("MsgLbl", "The outline could not be drawn completely: %1"),
    QT_TRANSLATE_NOOP("MsgLbl", "The help could not be shown: %1"),
    QT_TRANSLATE_NOOP("MsgLbl", "Plandra refused a request: %1"),
    QT_TRANSLATE_NOOP("MsgLbl", "no help is installed for %1"),
    QT_TRANSLATE_NOOP("MsgLbl", "The tables do not fit the paper beside the parcel at any standard "
                                "scale: the page was made wider to hold them."),
    QT_TRANSLATE_NOOP("MsgLbl", "Plandra stopped answering before anything was drawn."),
    QT_TRANSLATE_NOOP("MsgLbl",
                      "Plandra stopped answering while the outline was being drawn. What it "
                      "drew of the outline is one step in Plandra, which its Undo takes back."),
    QT_TRANSLATE_NOOP("MsgLbl", "The call has no degrees."),
    QT_TRANSLATE_NOOP("MsgLbl", "The call has no distance."),
    QT_TRANSLATE_NOOP("MsgLbl", "The bearing has more numbers than degrees, minutes and seconds."),
    QT_TRANSLATE_NOOP("MsgLbl", "The bearing has decimals in a part that other parts follow."),
    QT_TRANSLATE_NOOP("MsgLbl", "Distances are read in feet only."),
    QT_TRANSLATE_NOOP("MsgLbl", "The line holds no call."),
    QT_TRANSLATE_NOOP("MsgLbl", "Nothing was pasted. Line %1 of the text, \"%2\": %3"),
    QT_TRANSLATE_NOOP("MsgLbl", "Nothing was pasted: %1 parts of the text cannot be read, "
                                "the first of them:\n%2"),
    QT_TRANSLATE_NOOP("MsgLbl", "Line %1, \"%2\": %3"),
    QT_TRANSLATE_NOOP("MsgLbl", "Nothing was drawn. Line %1 is not read, \"%2\": %3 Mend its "
                                "words in the description, type the line, or delete it."),
    QT_TRANSLATE_NOOP("MsgLbl", "%1 is not a call list. Line %2, \"%3\": %4"),
    QT_TRANSLATE_NOOP("MsgLbl", "%1 could not be opened: %2"),
    QT_TRANSLATE_NOOP("MsgLbl", "%1 could not be saved: %2"),
    QT_TRANSLATE_NOOP("MsgLbl", "Line %1 is not complete. Complete it or empty it before saving."),
    QT_TRANSLATE_NOOP("MsgLbl", "There is no last call list yet."),
    QT_TRANSLATE_NOOP("MsgLbl", "The table has no room for that many lines."),
    QT_TRANSLATE_NOOP("MsgLbl", "it is not a regular file"),
    QT_TRANSLATE_NOOP("MsgLbl", "it is larger than a call list the table can hold"),
    QT_TRANSLATE_NOOP("MsgLbl", "it is neither a PNG, TIFF or JPEG image nor a PDF"),
    QT_TRANSLATE_NOOP("MsgLbl", "it has more pages or pixels than a scan is read with"),
    QT_TRANSLATE_NOOP("MsgLbl", "the PDF is locked with a password"),
    QT_TRANSLATE_NOOP("MsgLbl", "the text recognizer for English could not be started"),
    QT_TRANSLATE_NOOP("MsgLbl", "The line is not UTF-8 text."),
    QT_TRANSLATE_NOOP("MsgLbl", "A number on the line is not finite or is out of range."),
    QT_TRANSLATE_NOOP("MsgLbl", "Nothing was pasted: the clipboard holds %1 characters, more "
                                "than an entry can have (%2)."),
    QT_TRANSLATE_NOOP("MsgLbl", "The table holds entries. Replace them with the call list?"),
    QT_TRANSLATE_NOOP("MsgLbl", "%1 gives no calls until its doubtful and unread words are "
                                "confirmed or mended:"),
    QT_TRANSLATE_NOOP("MsgLbl", "page %1, line %2: \"%3\" is doubtful: %4"),
    QT_TRANSLATE_NOOP("MsgLbl", "page %1, line %2: \"%3\" is not read: %4"),
    QT_TRANSLATE_NOOP("MsgLbl", "page %1, line %2: \"%3\" read as \"%4\""),
    QT_TRANSLATE_NOOP("MsgLbl",
                      "A word of the call is in doubt on the scan: confirm it or mend it."),
    QT_TRANSLATE_NOOP("MsgLbl", "the recognizer is only %1% sure of it"),
    QT_TRANSLATE_NOOP("MsgLbl", "a letter stands among a number's digits"),
    QT_TRANSLATE_NOOP("MsgLbl", "a degree sign may be lost or read as 0"),
    QT_TRANSLATE_NOOP("MsgLbl", "a number may be split in two"),
    QT_TRANSLATE_NOOP("MsgLbl", "The number's points and commas can be read more than one way."),
    QT_TRANSLATE_NOOP("MsgLbl", "The text writes its decimals after points and after commas: it "
                                "cannot be read one way."),
    QT_TRANSLATE_NOOP("MsgLbl", "The number cannot be held exactly as it is written."),
    QT_TRANSLATE_NOOP("MsgLbl", "A sign stands on the number's digits: they may be other digits "
                                "than they read."),
    QT_TRANSLATE_NOOP("MsgLbl", "Chains are not read yet."),
    QT_TRANSLATE_NOOP("MsgLbl", "Rods are not read yet."),
    QT_TRANSLATE_NOOP("MsgLbl", "Varas are not read yet."),
    QT_TRANSLATE_NOOP("MsgLbl", "Links are not read yet."),
    QT_TRANSLATE_NOOP("MsgLbl", "Miles are not read yet."),
    QT_TRANSLATE_NOOP("MsgLbl", "Metres are not read yet."),
    QT_TRANSLATE_NOOP("MsgLbl", "Centimetres are not read yet."),
    QT_TRANSLATE_NOOP("MsgLbl", "Inches are not read yet."),
    QT_TRANSLATE_NOOP("MsgLbl", "Yards are not read yet."),
    QT_TRANSLATE_NOOP("MsgLbl", "Curves are not read yet."),
    QT_TRANSLATE_NOOP("MsgLbl", "Azimuths are not read yet."),
    QT_TRANSLATE_NOOP("MsgLbl", "Exceptions from the parcel are not read yet."),
    QT_TRANSLATE_NOOP("MsgLbl", "The text describes more than one parcel: paste one at a time."),
    QT_TRANSLATE_NOOP("MsgLbl", "The call has no bearing and distance that can be read."),
    QT_TRANSLATE_NOOP("MsgLbl", "The call follows a natural line or a road, which has no bearing "
                                "and distance to draw."),
    QT_TRANSLATE_NOOP("MsgLbl", "The call runs to a line without a distance along it."),
    QT_TRANSLATE_NOOP("MsgLbl", "The call gives a direction without a distance."),
    QT_TRANSLATE_NOOP("MsgLbl", "Part of the call is not understood."),
    QT_TRANSLATE_NOOP("MsgLbl", "The words in parentheses are not understood."),
    QT_TRANSLATE_NOOP("MsgLbl", "The number in parentheses differs from the one before it."),
    QT_TRANSLATE_NOOP("MsgLbl", "The stated area cannot be read: areas are read in acres, square "
                                "feet, hectares and square metres."),
    QT_TRANSLATE_NOOP("MsgLbl", "The text states more than one area."),
    QT_TRANSLATE_NOOP("MsgLbl", "The call turns an angle from the line before it: angles "
                                "turned are not read yet, give the call's bearing."),
    QT_TRANSLATE_NOOP("MsgLbl", "The curve turns neither left nor right."),
    QT_TRANSLATE_NOOP("MsgLbl",
                      "The curve needs a radius with its delta, arc or chord, or a delta with its "
                      "arc or chord."),
    QT_TRANSLATE_NOOP("MsgLbl", "Delta must be greater than 0 and less than 360 degrees."),
    QT_TRANSLATE_NOOP("MsgLbl", "The chord is longer than the curve's circle is wide."),
    QT_TRANSLATE_NOOP("MsgLbl", "The curve holds words that are not a curve's data."),
    QT_TRANSLATE_NOOP("MsgLbl", "The curve's data where it begins and along it do not agree."),
    QT_TRANSLATE_NOOP("MsgLbl",
                      "Line %1: the curve has no chord or radial bearing, and no line before it "
                      "to be tangent to."),
    QT_TRANSLATE_NOOP("MsgLbl",
                      "Line %1: the arc length %2 does not agree with the curve, whose arc is %3."),
    QT_TRANSLATE_NOOP("MsgLbl",
                      "Line %1: the delta %2 does not agree with the curve, whose delta is %3."),
    QT_TRANSLATE_NOOP("MsgLbl",
                      "Line %1: the chord %2 does not agree with the curve, whose chord is %3."),
    QT_TRANSLATE_NOOP("MsgLbl", "Line %1: the tangent length %2 does not agree with the curve, "
                                "whose tangents are %3."),
    QT_TRANSLATE_NOOP("MsgLbl", "Line %1: the radial bearing is %2 off the curve's chord bearing."),
    QT_TRANSLATE_NOOP("MsgLbl",
                      "Line %1: the curve is said to be tangent, but its start is %2 off the line "
                      "before it."),
    QT_TRANSLATE_NOOP("MsgLbl", "Distance must be greater than 0 and less than %1."),
    QT_TRANSLATE_NOOP("MsgLbl", "An azimuth must be from 0 to less than 360 degrees."),
    QT_TRANSLATE_NOOP("MsgLbl", "An azimuth has no N/S or W/E: leave the letters empty."),
    QT_TRANSLATE_NOOP("MsgLbl", "This unit is not one Lotwright reads."),
    QT_TRANSLATE_NOOP("MsgLbl",
                      "Directions are read as bearings or as azimuths from north or south."),
    QT_TRANSLATE_NOOP("MsgLbl",
                      "The description gives some directions as bearings and some as azimuths."),
    QT_TRANSLATE_NOOP("MsgLbl", "The calls go on after the boundary is back at its point of "
                                "beginning."),
    QT_TRANSLATE_NOOP("MsgLbl", "The calls from the point of commencement reach the point of "
                                "beginning, but no boundary call follows them."),
    QT_TRANSLATE_NOOP("MsgLbl", "The calls from the point of commencement never reach the point "
                                "of beginning."),
    QT_TRANSLATE_NOOP("MsgLbl", "Nothing was pasted: tie calls stand above the boundary's first "
                                "line, and these would come below one."),
    QT_TRANSLATE_NOOP("MsgLbl", "Line %1 cannot be made a tie call while a boundary call stands "
                                "above it: tie calls stand above the boundary's first line."),
    QT_TRANSLATE_NOOP("MsgLbl", "Line %1 cannot be made a boundary call while a tie call stands "
                                "below it: tie calls stand above the boundary's first line."),
    QT_TRANSLATE_NOOP("MsgLbl", "The side of a curve must be L (left) or R (right)."),
    QT_TRANSLATE_NOOP("MsgLbl", "The radius must be greater than 0 and less than %1."),
    QT_TRANSLATE_NOOP("MsgLbl", "The arc length must be greater than 0 and less than %1."),
    QT_TRANSLATE_NOOP("MsgLbl", "The chord must be greater than 0 and less than %1."),
    QT_TRANSLATE_NOOP("MsgLbl", "The chord bearing must be a bearing such as S 45 30 00 E, or RB "
                                "and the bearing to the centre; empty for a tangent curve."),
    QT_TRANSLATE_NOOP("MsgLbl", "The outlines were drawn without a plat sheet: a plat sheet is "
                                "drawn for a traverse of one outline."),
};

const char* const gridLbl[] = {
    QT_TRANSLATE_NOOP("GridLbl", "Line"),     QT_TRANSLATE_NOOP("GridLbl", "N/S"),
    QT_TRANSLATE_NOOP("GridLbl", "Degrees"),  QT_TRANSLATE_NOOP("GridLbl", "Minutes"),
    QT_TRANSLATE_NOOP("GridLbl", "Seconds"),  QT_TRANSLATE_NOOP("GridLbl", "W/E"),
    QT_TRANSLATE_NOOP("GridLbl", "Distance"),
};
static_assert(std::size(gridLbl) == headingCount);
static_assert(std::size(msgLbl) == messageCount);

const char* const dirLbl[] = {
    QT_TRANSLATE_NOOP("DirLbl", "N"),
    QT_TRANSLATE_NOOP("DirLbl", "S"),
    QT_TRANSLATE_NOOP("DirLbl", "E"),
    QT_TRANSLATE_NOOP("DirLbl", "W"),
};

const char* const captionLbl[] = {
    QT_TRANSLATE_NOOP("CaptionLbl", "Lotwright"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Automatically &close shape"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Property area:"),
    QT_TRANSLATE_NOOP("CaptionLbl", "&Apply"),
    QT_TRANSLATE_NOOP("CaptionLbl", "OK"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Cancel"),
    QT_TRANSLATE_NOOP("CaptionLbl", " acres"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Help"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Accept the entry"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Discard the entry"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Lotwright Help"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Draws the outline of a land parcel, typed as the bearings and "
                                    "distances of its boundary lines, into the drawing of the "
                                    "running Plandra."),
    QT_TRANSLATE_NOOP("CaptionLbl", "Closure:"),
    QT_TRANSLATE_NOOP("CaptionLbl", "closes"),
    QT_TRANSLATE_NOOP("CaptionLbl", "—"),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1 ft"),
    QT_TRANSLATE_NOOP("CaptionLbl", "1:%1"),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1 sq ft"),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1 (adjusted, %2)"),
    QT_TRANSLATE_NOOP("CaptionLbl", "compass rule"),
    QT_TRANSLATE_NOOP("CaptionLbl", "transit rule"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Paste calls"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Copy calls"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Insert row"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Delete row"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Open call list..."),
    QT_TRANSLATE_NOOP("CaptionLbl", "Save call list..."),
    QT_TRANSLATE_NOOP("CaptionLbl", "Open last call list"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Call lists (*.calls)"),
    QT_TRANSLATE_NOOP("CaptionLbl",
                      "Call lists and scans (*.calls *.png *.tif *.tiff *.jpg *.jpeg *.pdf)"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Reading the scan: %1%"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Scan: %1"),
    QT_TRANSLATE_NOOP("CaptionLbl",
                      "Doubtful words: confirm each as the scan shows it, or mend it"),
    QT_TRANSLATE_NOOP("CaptionLbl", "No word that could change a call is in doubt."),
    QT_TRANSLATE_NOOP("CaptionLbl", "Repaired where the scan reads one way only:"),
    QT_TRANSLATE_NOOP("CaptionLbl", "\"%1\", page %2, line %3: recognized with %4% confidence"),
    QT_TRANSLATE_NOOP("CaptionLbl", "&Confirm"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Page %1 of %2"),
    QT_TRANSLATE_NOOP("CaptionLbl", "&File"),
    QT_TRANSLATE_NOOP("CaptionLbl", "&Edit"),
    QT_TRANSLATE_NOOP("CaptionLbl", "&New"),
    QT_TRANSLATE_NOOP("CaptionLbl", "&Undo"),
    QT_TRANSLATE_NOOP("CaptionLbl", "&Redo"),
    QT_TRANSLATE_NOOP("CaptionLbl", "&Undo %1"),
    QT_TRANSLATE_NOOP("CaptionLbl", "&Redo %1"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Paste"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Entry"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Clear"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Line Kind"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Insert Row"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Delete Row"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Open"),
    QT_TRANSLATE_NOOP("CaptionLbl", "New"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Description Edit"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Word Confirmed"),
    QT_TRANSLATE_NOOP("CaptionLbl", "line %1"),
    QT_TRANSLATE_NOOP("CaptionLbl", "tie %1"),
    QT_TRANSLATE_NOOP("CaptionLbl", "curve, line %1"),
    QT_TRANSLATE_NOOP("CaptionLbl", "stated area"),
    QT_TRANSLATE_NOOP("CaptionLbl", "left out"),
    QT_TRANSLATE_NOOP("CaptionLbl", "record call, beside line %1"),
    QT_TRANSLATE_NOOP("CaptionLbl", "not read: %1"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Not read:"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Next clause not read"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Previous clause not read"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Not read: %1\n\"%2\""),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1 clauses not read"),
    QT_TRANSLATE_NOOP("CaptionLbl", "1 clause not read"),
    QT_TRANSLATE_NOOP("CaptionLbl", "line %1 incomplete"),
    QT_TRANSLATE_NOOP("CaptionLbl", "POB"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Find in the help"),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1 acres"),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1 acre"),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1 square feet"),
    QT_TRANSLATE_NOOP("CaptionLbl", "deed %1"),
    QT_TRANSLATE_NOOP("CaptionLbl", "deed %1, computed %2, %3 %"),
    QT_TRANSLATE_NOOP("CaptionLbl", "1 call"),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1 calls"),
    QT_TRANSLATE_NOOP("CaptionLbl", "1 record call left out"),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1 record calls left out"),
    QT_TRANSLATE_NOOP("CaptionLbl", "stated area %1"),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1 (%2)"),
    QT_TRANSLATE_NOOP("CaptionLbl", "&Unit:"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Vara in inches:"),
    QT_TRANSLATE_NOOP("CaptionLbl", "&Directions:"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Bearings"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Azimuths from north"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Azimuths from south"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Azimuth N"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Azimuth S"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Dist. (%1)"),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1 ha"),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1 m²"),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1 %2"),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1 acres, %2 sq ft; %3 ha, %4 m²"),
    QT_TRANSLATE_NOOP("CaptionLbl", "feet"),
    QT_TRANSLATE_NOOP("CaptionLbl", "US survey feet"),
    QT_TRANSLATE_NOOP("CaptionLbl", "chains"),
    QT_TRANSLATE_NOOP("CaptionLbl", "links"),
    QT_TRANSLATE_NOOP("CaptionLbl", "rods, poles, perches"),
    QT_TRANSLATE_NOOP("CaptionLbl", "yards"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Texas varas"),
    QT_TRANSLATE_NOOP("CaptionLbl", "California varas"),
    QT_TRANSLATE_NOOP("CaptionLbl", "varas of a set length"),
    QT_TRANSLATE_NOOP("CaptionLbl", "metres"),
    QT_TRANSLATE_NOOP("CaptionLbl", "1 tie call"),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1 tie calls"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Make tie call"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Make boundary call"),
    QT_TRANSLATE_NOOP("CaptionLbl", "T%1"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Plat sheet"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Plat of survey"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Name on the plat"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Area: %1"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Closure: %1"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Unit: %1"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Date: %1"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Scale: %1"),
    QT_TRANSLATE_NOOP("CaptionLbl", "1 in = %1 ft"),
    QT_TRANSLATE_NOOP("CaptionLbl", "1:%1"),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1 ft"),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1 m"),
    QT_TRANSLATE_NOOP("CaptionLbl", "N"),
    QT_TRANSLATE_NOOP("CaptionLbl", "P.O.B."),
    QT_TRANSLATE_NOOP("CaptionLbl", "P.O.C."),
    QT_TRANSLATE_NOOP("CaptionLbl", "LINE TABLE"),
    QT_TRANSLATE_NOOP("CaptionLbl", "CURVE TABLE"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Line"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Bearing"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Azimuth"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Distance"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Curve"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Radius"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Delta"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Length"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Chord bearing"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Chord"),
    QT_TRANSLATE_NOOP("CaptionLbl", "C"),
    QT_TRANSLATE_NOOP("CaptionLbl", "L"),
    QT_TRANSLATE_NOOP("CaptionLbl", "R"),
    QT_TRANSLATE_NOOP("CaptionLbl", "RB"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Side"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Radius"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Delta"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Arc"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Ch."),
    QT_TRANSLATE_NOOP("CaptionLbl", "Ch. brg."),
    QT_TRANSLATE_NOOP("CaptionLbl", "Side of the curve (L or R)"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Radius"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Delta (central angle)"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Arc length"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Chord length"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Chord bearing (RB: to the centre; empty: tangent)"),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1: %2, closure %3"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Net area of the outlines drawn: %1"),
    QT_TRANSLATE_NOOP("CaptionLbl", "%1 outlines"),
};
static_assert(std::size(captionLbl) == captionCount);
static_assert(std::size(dirLbl) == directionCount);

const char* const accessLbl[] = {
    QT_TRANSLATE_NOOP("AccessLbl", "Entry for %1 of line %2"),
    QT_TRANSLATE_NOOP("AccessLbl", "Traverse"),
    QT_TRANSLATE_NOOP("AccessLbl", "Line %1"),
    QT_TRANSLATE_NOOP("AccessLbl", "Area in square feet"),
    QT_TRANSLATE_NOOP("AccessLbl", "Outline of %1 calls, misclosure %2"),
    QT_TRANSLATE_NOOP("AccessLbl", "Area the deed states"),
    QT_TRANSLATE_NOOP("AccessLbl", "What the paste took"),
    QT_TRANSLATE_NOOP("AccessLbl", "Line %1, tie call"),
    QT_TRANSLATE_NOOP("AccessLbl", "Outline of 1 call, misclosure %1"),
    QT_TRANSLATE_NOOP("AccessLbl", "%1, curve on line %2"),
    QT_TRANSLATE_NOOP("AccessLbl", "%1, curve on line %2, tie call"),
    QT_TRANSLATE_NOOP("AccessLbl", "Description"),
    QT_TRANSLATE_NOOP("AccessLbl", "Menus"),
    QT_TRANSLATE_NOOP("AccessLbl", "Line %1, not read: %2, \"%3\""),
    QT_TRANSLATE_NOOP("AccessLbl", "Scanned page %1 of %2"),
};
static_assert(std::size(accessLbl) == accessibleNameCount);

const char* const reportLbl[] = {
    QT_TRANSLATE_NOOP("ReportLbl", "&Report..."),
    QT_TRANSLATE_NOOP("ReportLbl", "Lotwright Report"),
    QT_TRANSLATE_NOOP("ReportLbl", "Survey report"),
    QT_TRANSLATE_NOOP("ReportLbl", "Calls as typed"),
    QT_TRANSLATE_NOOP("ReportLbl", "Latitudes and departures"),
    QT_TRANSLATE_NOOP("ReportLbl", "Closure"),
    QT_TRANSLATE_NOOP("ReportLbl", "Adjustment"),
    QT_TRANSLATE_NOOP("ReportLbl", "Coordinates"),
    QT_TRANSLATE_NOOP("ReportLbl", "Area"),
    QT_TRANSLATE_NOOP("ReportLbl", "Outline drawn"),
    QT_TRANSLATE_NOOP("ReportLbl", "Description"),
    QT_TRANSLATE_NOOP("ReportLbl", "Description as given"),
    QT_TRANSLATE_NOOP("ReportLbl", "How the tracts meet"),
    QT_TRANSLATE_NOOP("ReportLbl", "Line"),
    QT_TRANSLATE_NOOP("ReportLbl", "Bearing"),
    QT_TRANSLATE_NOOP("ReportLbl", "Distance"),
    QT_TRANSLATE_NOOP("ReportLbl", "Latitude"),
    QT_TRANSLATE_NOOP("ReportLbl", "Departure"),
    QT_TRANSLATE_NOOP("ReportLbl", "Corr. lat."),
    QT_TRANSLATE_NOOP("ReportLbl", "Corr. dep."),
    QT_TRANSLATE_NOOP("ReportLbl", "Adj. lat."),
    QT_TRANSLATE_NOOP("ReportLbl", "Adj. dep."),
    QT_TRANSLATE_NOOP("ReportLbl", "Adj. bearing"),
    QT_TRANSLATE_NOOP("ReportLbl", "Adj. distance"),
    QT_TRANSLATE_NOOP("ReportLbl", "Point"),
    QT_TRANSLATE_NOOP("ReportLbl", "Northing"),
    QT_TRANSLATE_NOOP("ReportLbl", "Easting"),
    QT_TRANSLATE_NOOP("ReportLbl", "Adj. northing"),
    QT_TRANSLATE_NOOP("ReportLbl", "Adj. easting"),
    QT_TRANSLATE_NOOP("ReportLbl", "%1 (%2)"),
    QT_TRANSLATE_NOOP("ReportLbl", "Sums"),
    QT_TRANSLATE_NOOP("ReportLbl", "chord; arc %1"),
    QT_TRANSLATE_NOOP("ReportLbl", "Error in latitude %1 %3, in departure %2 %3"),
    QT_TRANSLATE_NOOP("ReportLbl", "None"),
    QT_TRANSLATE_NOOP("ReportLbl", "Compass rule (Bowditch)"),
    QT_TRANSLATE_NOOP("ReportLbl", "Transit rule"),
    QT_TRANSLATE_NOOP("ReportLbl", "No adjustment chosen."),
    QT_TRANSLATE_NOOP("ReportLbl", "Record calls: %1 acres, %2 sq ft"),
    QT_TRANSLATE_NOOP("ReportLbl", "After adjustment: %1 acres, %2 sq ft"),
    QT_TRANSLATE_NOOP("ReportLbl", "The record calls, as typed."),
    QT_TRANSLATE_NOOP("ReportLbl", "The adjusted calls (%1)."),
    QT_TRANSLATE_NOOP("ReportLbl", "Next Apply: %1"),
    QT_TRANSLATE_NOOP("ReportLbl", "Point of beginning: N %1 E %2"),
    QT_TRANSLATE_NOOP("ReportLbl", "No calls."),
    QT_TRANSLATE_NOOP("ReportLbl", "&Northing:"),
    QT_TRANSLATE_NOOP("ReportLbl", "&Easting:"),
    QT_TRANSLATE_NOOP("ReportLbl", "Point of beginning"),
    QT_TRANSLATE_NOOP("ReportLbl", "Tract %1"),
    QT_TRANSLATE_NOOP("ReportLbl", "Exception %1"),
    QT_TRANSLATE_NOOP("ReportLbl", "%1 overlaps %2 by %3"),
    QT_TRANSLATE_NOOP("ReportLbl", "A gap of %1 lies between %2 and %3"),
    QT_TRANSLATE_NOOP("ReportLbl", "%1 takes %2 %3 from %4, which leaves %5 %3"),
    QT_TRANSLATE_NOOP("ReportLbl", "%1 lies %2 outside %3"),
    QT_TRANSLATE_NOOP("ReportLbl", "%1 lies in no tract"),
    QT_TRANSLATE_NOOP("ReportLbl", "The tracts neither overlap nor leave a gap between them."),
    QT_TRANSLATE_NOOP("ReportLbl", "%1 sq ft"),
    QT_TRANSLATE_NOOP("ReportLbl", "%1 m\u00b2"),
    QT_TRANSLATE_NOOP("ReportLbl", "acres"),
    QT_TRANSLATE_NOOP("ReportLbl", "hectares"),
    QT_TRANSLATE_NOOP("ReportLbl", "Coordinate s&ystem:"),
    QT_TRANSLATE_NOOP("ReportLbl", "To the grid"),
    QT_TRANSLATE_NOOP("ReportLbl", "Rotation (\u00b0, to &grid north):"),
    QT_TRANSLATE_NOOP("ReportLbl", "Com&bined factor:"),
    QT_TRANSLATE_NOOP("ReportLbl", "the projection's at the poin&t"),
    QT_TRANSLATE_NOOP("ReportLbl", "A&djustment:"),
    QT_TRANSLATE_NOOP("ReportLbl", "Draw the adjusted &outline on Apply"),
    QT_TRANSLATE_NOOP("ReportLbl", "Copy"),
    QT_TRANSLATE_NOOP("ReportLbl", "&Print..."),
    QT_TRANSLATE_NOOP("ReportLbl", "Print pre&view..."),
    QT_TRANSLATE_NOOP("ReportLbl", "Export PD&F..."),
    QT_TRANSLATE_NOOP("ReportLbl", "Export &CSV..."),
    QT_TRANSLATE_NOOP("ReportLbl", "E&xport..."),
    QT_TRANSLATE_NOOP("ReportLbl", "PDF files (*.pdf)"),
    QT_TRANSLATE_NOOP("ReportLbl", "CSV files (*.csv)"),
    QT_TRANSLATE_NOOP("ReportLbl", "GIS files (*.gpkg *.geojson *.shp *.kml *.dxf)"),
    QT_TRANSLATE_NOOP("ReportLbl", "The file %1 could not be written: %2"),
    QT_TRANSLATE_NOOP(
        "ReportLbl",
        "Prints the report of the call list FILE and ends, without the host and without a window."),
    QT_TRANSLATE_NOOP("ReportLbl", "Prints the text read from the scan FILE, each doubtful word in "
                                   "[[ ]], and ends."),
    QT_TRANSLATE_NOOP("ReportLbl", "A call list or a scan to open in the window."),
    QT_TRANSLATE_NOOP("ReportLbl",
                      "With --report or --export: adjusts by the compass or the transit rule."),
    QT_TRANSLATE_NOOP("ReportLbl", "With --report or --export: the point of beginning as "
                                   "northing,easting (with --crs, in its coordinates)."),
    QT_TRANSLATE_NOOP("ReportLbl", "With --report: prints the coordinates as CSV instead."),
    QT_TRANSLATE_NOOP("ReportLbl",
                      "Writes the parcel of the call list or description FILE into the GIS "
                      "file OUT (.geojson, .gpkg, .shp, .kml or .dxf) and ends."),
    QT_TRANSLATE_NOOP("ReportLbl",
                      "With --export or --batch: the coordinate system, by EPSG code or by name."),
    QT_TRANSLATE_NOOP("ReportLbl",
                      "With --export: the point of beginning as longitude,latitude on WGS 84."),
    QT_TRANSLATE_NOOP("ReportLbl",
                      "With --export: the point given is the point of commencement of the ties."),
    QT_TRANSLATE_NOOP("ReportLbl",
                      "With --export: degrees added to every bearing to turn it to grid north."),
    QT_TRANSLATE_NOOP("ReportLbl", "With --export: the basis of bearings, a line's bearing in the "
                                   "deed and on the grid (\"N 89 59 0 W=N 89 58 12 W\"), which "
                                   "turns every bearing as it turns that line's."),
    QT_TRANSLATE_NOOP("ReportLbl", "With --export: the combined factor from ground to grid, or "
                                   "\"point\" for the projection's at the point."),
    QT_TRANSLATE_NOOP("ReportLbl", "With --export or --batch: how far a chord may stand off its "
                                   "arc where the format has no curves."),
    QT_TRANSLATE_NOOP("ReportLbl", "Reads every description of the CSV file IN (columns id, text, "
                                   "and pob, crs, unit if wanted) into the file --out names, and "
                                   "ends."),
    QT_TRANSLATE_NOOP("ReportLbl", "With --batch: the GIS file to write."),
    QT_TRANSLATE_NOOP("ReportLbl", "The adjustment must be compass or transit, not %1."),
    QT_TRANSLATE_NOOP("ReportLbl",
                      "The point of beginning must be two numbers, northing,easting, not %1."),
    QT_TRANSLATE_NOOP("ReportLbl", "%1 cannot be read. Line %2, %3: %4"),
    QT_TRANSLATE_NOOP("ReportLbl", "%1 is no GIS file Lotwright writes: its name must end in "
                                   ".geojson, .gpkg, .shp, .kml or .dxf."),
    QT_TRANSLATE_NOOP("ReportLbl", "--export needs the one call list or description to write."),
    QT_TRANSLATE_NOOP("ReportLbl", "PROJ knows no coordinate system %1."),
    QT_TRANSLATE_NOOP("ReportLbl", "%1 names several coordinate systems: %2."),
    QT_TRANSLATE_NOOP("ReportLbl", "%1 is not a projected coordinate system."),
    QT_TRANSLATE_NOOP("ReportLbl",
                      "The point must be two numbers in degrees, longitude,latitude, not %1."),
    QT_TRANSLATE_NOOP("ReportLbl", "Give the point either as northing,easting or as "
                                   "longitude,latitude, not both."),
    QT_TRANSLATE_NOOP("ReportLbl", "The rotation must be a number of degrees, not %1."),
    QT_TRANSLATE_NOOP("ReportLbl",
                      "The basis of bearings must be two bearings, the deed's and the "
                      "grid's, with = between them and no --rotate beside it, not %1."),
    QT_TRANSLATE_NOOP("ReportLbl",
                      "The combined factor must be a number near 1 or \"point\", not %1."),
    QT_TRANSLATE_NOOP("ReportLbl", "The chord tolerance must be a number above 0, not %1."),
    QT_TRANSLATE_NOOP("ReportLbl", "The projection gives no scale factor at the point."),
    QT_TRANSLATE_NOOP("ReportLbl", "The point lies outside the coordinate system's projection."),
    QT_TRANSLATE_NOOP("ReportLbl", "GeoJSON and KML hold longitudes and latitudes: give a "
                                   "coordinate system, or the point as longitude,latitude."),
    QT_TRANSLATE_NOOP("ReportLbl", "--batch and --out go together."),
    QT_TRANSLATE_NOOP("ReportLbl", "--%1 is read only with --export."),
    QT_TRANSLATE_NOOP("ReportLbl", "it has no columns id and text"),
    QT_TRANSLATE_NOOP("ReportLbl", "it is no CSV file"),
    QT_TRANSLATE_NOOP("ReportLbl", "%1 of %2 deeds read"),
    QT_TRANSLATE_NOOP("ReportLbl", "A deed in a coordinate system needs its point of beginning."),
    QT_TRANSLATE_NOOP("ReportLbl", "Lotwright reads no unit %1."),
    QT_TRANSLATE_NOOP("ReportLbl", "--%1 is read only with --report."),
    QT_TRANSLATE_NOOP("ReportLbl", "With --export and --factor point: the ground's height above "
                                   "the ellipsoid at the point, in the system's unit, whose "
                                   "elevation factor the combined factor takes in."),
    QT_TRANSLATE_NOOP("ReportLbl", "The elevation must be a height of ground in the system's unit, "
                                   "not %1."),
    QT_TRANSLATE_NOOP("ReportLbl", "Ellipsoid &height:"),
};
static_assert(std::size(reportLbl) == reportTextCount);

template <std::size_t N>
QString lookUp(const char* context, const char* const (&array)[N], int index) {
    Q_ASSERT_X(index >= 0 && index < static_cast<int>(N), context, "index outside the array");
    return QCoreApplication::translate(context, array[index]);
}

} // namespace

QString message(Msg msg) {
    return lookUp("MsgLbl", msgLbl, static_cast<int>(msg));
}

QString caption(Caption caption) {
    return lookUp("CaptionLbl", captionLbl, static_cast<int>(caption));
}

QString direction(Direction letter) {
    return lookUp("DirLbl", dirLbl, static_cast<int>(letter));
}

std::optional<Direction> directionOf(const QString& text) {
    for (int i = 0; i < directionCount; ++i) {
        const auto letter = static_cast<Direction>(i);
        if (text == direction(letter))
            return letter;
    }
    return std::nullopt;
}

QString accessibleName(AccessibleName name) {
    return lookUp("AccessLbl", accessLbl, static_cast<int>(name));
}

QString report(ReportText text) {
    return lookUp("ReportLbl", reportLbl, static_cast<int>(text));
}

QString inSentence(Msg msg) {
    QString text = message(msg);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // The English messages are sentences; a translation knows its own case.
    const bool untranslated =
        text + QLatin1Char('.') == QString::fromUtf8(msgLbl[static_cast<int>(msg)]) ||
        text == QString::fromUtf8(msgLbl[static_cast<int>(msg)]);
    if (untranslated && text.size() > 1 && text.at(1).isLower())
        text[0] = text.at(0).toLower();
    return text;
}

QString heading(int column) {
    return lookUp("GridLbl", gridLbl, column);
}

QString stencilFileName() {
    return QStringLiteral("Annotations.QSX");
}

QString shapeName() {
    return QStringLiteral("Bornelle");
}

} // namespace texts
