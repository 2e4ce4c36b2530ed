#pragma once

#include "reading/CallReader.h"
#include "table/PanelMark.h"

#include <functional>
#include <optional>

namespace table {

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

// The description a call list keeps, and which clause each of its lines
// stands for, as comment lines after its calls: the text a line each
// ("# description: thence N 10 E 100 feet;"), then one word for each line of
// the table that the list gives back, in order: a complete line's clause, "-"
// for a typed one, "?" and the clause for one not read, which is no call of
// the list ("# clauses: 1 3 ?5 7"). Empty for a table without a description.
QString listComments(const TraverseModel& model);

// What a call list keeps of its description: the text, and the list's rows
// linked to its clauses with the unread lines at their places. None for a
// list that keeps no description (as every list before it did); a list whose
// words do not match its rows gives its rows unlinked.
struct Kept {
    QString text;
    traverse::CallRows rows;
};
// The text is read as read gives it: as the table reads it, with what its
// review holds back (a scan's words in doubt). A line the list kept unread
// whose clause reads now stays unread for keptUnread where there is one (the
// doubt of a scan the list names, whose reading may not have come yet), its
// clause's words its words; without one, the rows are given unlinked.
using Read = std::function<reading::CallReading(const QString& text)>;
std::optional<Kept> keptIn(const QString& listText, const traverse::CallRows& listRows,
                           const Read& read, std::optional<texts::Msg> keptUnread = std::nullopt);

} // namespace description

} // namespace table
