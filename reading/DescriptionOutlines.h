#pragma once

#include "reading/CallReader.h"
#include "reading/Clause.h"

#include <QLocale>
#include <QString>
#include <QVector>

// A description of several outlines: "Tract 1: Beginning ...; Tract 2:
// Beginning ...", "Parcel A ... Parcel B ...", or a parcel "LESS AND EXCEPT"
// (or "EXCEPTING THEREFROM") a part of it described as an outline of its own.
// Each outline is read as a description of its own: its point of beginning,
// its ties, its calls and its stated area.
namespace reading {

struct OutlineReading {
    enum class Kind {
        Tract,     // an outline of the land
        Exception, // an outline taken out of the tract it lies in
    };
    Kind kind = Kind::Tract;
    // As the text names it ("Tract 2", "Parcel A"), else "Tract 1",
    // "Exception 1" by its place among its kind.
    QString name;
    Span span; // the part of the text it is read from
    // As a paste reads that part, all or nothing: its clauses' spans are in
    // the whole text, its refusals' lines the whole text's lines.
    CallReading reading;
};

// The outlines of a description, in the text's order. A text of one outline
// gives one, read as a paste reads it.
QVector<OutlineReading> readOutlines(const QString& text, const QLocale& locale);

// A description as the table takes it: each outline read as readDescription
// reads a whole description (every row it could read, every clause, refused
// ones among them), one after the other, with where each begins; the words
// that open an exception are a heading of their own. A text of one outline
// reads as readDescription reads it.
CallReading readTracts(const QString& text, const QLocale& locale);

} // namespace reading
