#pragma once

#include "reading/CallReader.h"
#include "table/PanelMark.h"

class TraverseModel;

// How a description's reading meets the table: the lines it puts in, and the
// marks that show on its text what each clause became there.
namespace description {

// The lines a reading puts into the table, in the order of the text: each
// row read, and each clause that could not be read as an unread line at its
// place, every one linked to its clause. An unread line among ties is a tie.
traverse::CallRows rowsOf(const reading::CallReading& reading);

// The marks of a reading's clauses on its text, as the table holds their
// lines now: a line read, or typed over an unread one, by its number; a
// clause whose line is gone as left out.
PanelMarks marksOf(const reading::CallReading& reading, const TraverseModel& model);

} // namespace description
