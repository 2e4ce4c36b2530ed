#pragma once

#include "reading/CallReader.h"
#include "traverse/Call.h"
#include "traverse/CallForm.h"
#include "traverse/StatedArea.h"

#include <QString>
#include <QVector>
#include <optional>

namespace app {

// A traverse read for a GIS file, without the table: its calls (the ties
// first) in the form they are written in, the area it states, or the part
// that could not be read.
struct DeedReading {
    traverse::CallRows rows; // as the table would hold them, in form
    traverse::Calls calls;
    traverse::CallForm form;
    std::optional<traverse::StatedArea> statedArea;
    std::optional<reading::LineProblem> problem;
};

// A description as a paste into an empty table reads it: its unit is the one
// its words name, else unit. A description without a call is refused as a
// call missing.
DeedReading readDescriptionDeed(const QString& text, traverse::LengthUnit unit);

// One outline of a description of several: a tract, or an exception taken
// out of the tract it lies in.
struct OutlineDeed {
    QString name; // "Tract 1", "Parcel B", "Exception 1"
    bool exception = false;
    DeedReading deed;
    QString text; // its part of the description, as written; empty: the whole
};

// The outlines of a description ("Tract 1 ... Tract 2 ...", "... LESS AND
// EXCEPT ..."), each read as readDescriptionDeed reads one; a description
// of one outline gives one. Where an outline is refused, so is the
// description: then the one deed is that outline's, with its problem.
QVector<OutlineDeed> readDescriptionOutlines(const QString& text, traverse::LengthUnit unit);

// A call list as opening reads it, with its form: the calls of every outline
// it holds, one after the other.
DeedReading readCallListDeed(const QString& text);
// A call list's outlines, each under the heading the list gives it (a list
// of one outline gives one, unnamed); a refused list gives one with its problem.
QVector<OutlineDeed> readCallListOutlines(const QString& text);

// Either, by the text's first line.
DeedReading readDeedText(const QString& text);

} // namespace app
