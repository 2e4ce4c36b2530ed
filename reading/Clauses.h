#pragma once

#include "reading/CallReader.h"
#include "reading/Clause.h"

#include <QString>
#include <QVector>

// Where a description's clauses begin and end: lines joined where a call
// runs on over them, parts split on "thence", ";", "containing" and the end
// of a sentence.
namespace reading {

// A part of a description and the lines it is written on.
struct Piece {
    QString text;
    QVector<int> lines;         // the line of each character, from 1
    QVector<qsizetype> offsets; // where each character stands in the text as given
    bool thence = false;
    bool connective = false; // "thence" alone, or "thence:" before a list: no part to read
    // Where the part's words from from to to are written in the text as given.
    Span span(qsizetype from, qsizetype to) const {
        while (from < to && text.at(from).isSpace())
            ++from;
        while (to > from && text.at(to - 1).isSpace())
            --to;
        if (from >= to)
            return {};
        return {offsets[from], offsets[to - 1] + 1 - offsets[from]};
    }
    Span span() const { return span(0, text.size()); }
    int lineAt(qsizetype at) const {
        return lines.isEmpty() ? 0 : lines[std::clamp<qsizetype>(at, 0, lines.size() - 1)];
    }
};

// The parts of a text, its line ends each one character long.
QVector<Piece> clausesOf(const QString& text);

// A refused part's line and its words at fault, from what reading it gave.
LineProblem problemAt(const Piece& clause, const LineReading& reading);

// The span of the piece's words, and the signs that end it (";", ",")
// in the text as given.
Span spanOf(const Piece& piece, const QString& text);

// The text with its line ends made "\n", each character where it was.
QString withLineEnds(const QString& text);

} // namespace reading
