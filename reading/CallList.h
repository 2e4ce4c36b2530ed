#pragma once

#include "reading/CallReader.h"
#include "traverse/CallForm.h"

#include <QLocale>
#include <QMap>
#include <QString>
#include <QVector>

// The call list: a text file of calls, one a line in the form "N 45 30 15 E 200"
// or a curve "curve right R=25 Δ=90°0'0\"",
// after a comment line that names the program. A traverse in another unit
// than feet, or with azimuths, is a list of the second version: its heading
// says so, and comment lines under it name the unit and the directions
// ("# unit: chains", "# directions: azimuths from north"); a list without
// them is in feet and bearings, as every list before them was. Comment lines begin with '#';
// a line that is still incomplete is kept as a comment, so that its entries
// stay readable in the file although they cannot be opened as a call. A tie
// call, from the point of commencement to the point of beginning, is written
// after the word "tie": "tie N 0 15 E 1148.9".
namespace reading {

// The first line of every call list: the first version's, or the second's for
// a list that holds curves (which the first cannot read) or names its unit
// and directions. Both are read.
QString callListHeading();
QString curvedCallListHeading();
// Whether a line is either heading.
bool isCallListHeading(const QString& line);

// A row of the list, and whether it is written as a call.
struct ListLine {
    traverse::CallRow row;
    bool complete = true;
};

// The text of a call list holding lines, numbers written with a point, and
// the description's stated area in a comment line of its own ("# stated
// area: 4.033 acres"), which lists written before it was kept do without.
QString callListText(const QVector<ListLine>& lines, const QLocale& locale,
                     const std::optional<traverse::StatedArea>& statedArea = std::nullopt,
                     const traverse::CallForm& form = {});

// The form a call list's lines name, feet and bearings where they name none;
// a line that names a unit or directions not read here is the problem.
struct CallListForm {
    traverse::CallForm form;
    std::optional<LineProblem> problem;
};
CallListForm callListForm(const QString& text);

// What a list keeps of the description its lines were read from, in comment
// lines of their own after its calls: the text as the user last had it
// ("# description: " before each of its lines), the scan it was read from
// ("# scan: PATH") and the scan's words the user confirmed or mended, by the
// index of their first word ("# confirmed word 17: 150.00"). A list of a
// table typed by hand has none of them.
struct ListSource {
    QString description;
    QString scanPath;
    QMap<int, QString> confirmed;
};
QString listSourceText(const ListSource& source);
ListSource listSourceIn(const QString& listText);

// Reads a call list: every line but blank and comment lines must be a call.
CallReading readCallList(const QString& text, const QLocale& locale);

// The first of a call list's lines with a number that is not finite or lies
// outside what the table admits, among the numbers of its comment lines (the
// calls' own are the entry rules' to check).
std::optional<LineProblem> listNumberProblem(const QStringList& lines);

} // namespace reading
