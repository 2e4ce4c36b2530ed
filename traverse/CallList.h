#pragma once

#include "traverse/CallReader.h"

#include <QLocale>
#include <QString>
#include <QVector>

// The call list: a text file of calls, one a line in the form "N 45 30 15 E 200"
// or a curve "curve right R=25 Δ=90°0'0\"",
// after a comment line that names the program. Comment lines begin with '#';
// a line that is still incomplete is kept as a comment, so that its entries
// stay readable in the file although they cannot be opened as a call.
namespace traverse {

// The first line of every call list: the first version's, or the second's for
// a list that holds curves (which the first cannot read). Both are read.
QString callListHeading();
QString curvedCallListHeading();

// A row of the list, and whether it is written as a call.
struct ListLine {
    CallRow row;
    bool complete = true;
};

// The text of a call list holding lines, numbers written with a point, and
// the description's stated area in a comment line of its own ("# stated
// area: 4.033 acres"), which lists written before it was kept do without.
QString callListText(const QVector<ListLine>& lines, const QLocale& locale,
                     const std::optional<StatedArea>& statedArea = std::nullopt);

// Reads a call list: every line but blank and comment lines must be a call.
CallReading readCallList(const QString& text, const QLocale& locale);

} // namespace traverse
