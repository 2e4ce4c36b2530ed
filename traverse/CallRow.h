#pragma once

#include "texts/Texts.h"
#include "traverse/AngleParts.h"
#include "traverse/Call.h"
#include "traverse/CallForm.h"
#include "traverse/Column.h"
#include "traverse/GivenLength.h"

#include <QLocale>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

namespace traverse {

// One line of the table as it holds it, as the reader gives it and as a call
// list keeps it: its call as values, and the texts of its six entries (N/S to
// Distance) as they were typed, which it shows and writes back. A line's texts
// are read into its values once, where they enter (readCell): the numbers
// accepted behind its Degrees, Minutes and Seconds, its letters, its distance
// and which entries it has; the walk, the check and the report read only the
// values. A curve's row holds the curve as the deed gives it, its six cells
// empty. Either is a tie from the point of commencement to the point of
// beginning, or a call of the boundary.
struct CallRow {
    Call::Kind kind = Call::Kind::Line;
    std::array<QString, 6> cells;
    AngleParts parts;
    Bearing::Letter northSouth; // none where the cell holds no letter
    Bearing::Letter westEast;
    GivenLength distance;
    // Which of the six entries the line has: a letter, a number in an angle's
    // cell, a distance other than 0.
    std::array<bool, 6> given{};
    CurveGiven curve;
    // A curve's row typed cell by cell may not have its side yet.
    bool curveSided = true;
    bool tie = false;
    // A part of a description that could not be read stands in the table at
    // its place as an unread row, its cells empty: why, and its words as
    // written. It is no call until its words are mended or it is typed.
    struct Unread {
        texts::Msg reason = texts::Msg::CallMissing;
        QString phrase;
        friend bool operator==(const Unread& a, const Unread& b) {
            return a.reason == b.reason && a.phrase == b.phrase;
        }
    };
    std::optional<Unread> unread;
    // A description of several outlines puts a heading line above each
    // one's calls: the outline's name as the text gives it, and whether it
    // is an exception taken out of the tract it lies in. No call, its cells
    // empty.
    struct Heading {
        QString name;
        bool exception = false;
        friend bool operator==(const Heading& a, const Heading& b) {
            return a.name == b.name && a.exception == b.exception;
        }
    };
    std::optional<Heading> heading;
    // The clause of the description the row was read from; -1 for a row
    // that was typed or that no description gave.
    int clause = -1;

    static constexpr std::size_t slot(Column column) {
        return static_cast<std::size_t>(column) - 1;
    }
    const QString& cell(Column column) const { return cells[slot(column)]; }
    QString& cell(Column column) { return cells[slot(column)]; }

    // Reads the text of an entry into the line's values, in the locale it was
    // typed in: its letter, its distance, whether it is given. The angle's
    // numbers are the accepted ones, which the entry's check gives (parts).
    void readCell(Column column, const QLocale& locale);
    // Reads every entry's text so: a line given as its texts.
    void readCells(const QLocale& locale);

    // The call the row stands for in a traverse of form: its letters (or an
    // azimuth), its angle and its distance in the traverse's unit; or its curve.
    Call call(const CallForm& form = {}) const;
    // The call of a line given only as its texts, read in locale first.
    Call call(const QLocale& locale, const CallForm& form = {}) const;

    // Whether a line has no entry; a curve's row has always.
    bool isBlank() const;
    // The first entry a line of form misses to be a call, none for a whole
    // line: Minutes and Seconds may be empty (they count as 0), and an
    // azimuth has no letters; for a curve's row, its side and what fixes its
    // size.
    std::optional<Column> missing(const CallForm& form) const;

    // Rows are equal where their texts, accepted numbers and curves are: a
    // line's letters, distance and entries given are read from its texts.
    friend bool operator==(const CallRow& a, const CallRow& b) {
        return a.kind == b.kind && a.cells == b.cells && a.parts == b.parts && a.curve == b.curve &&
               a.curveSided == b.curveSided && a.tie == b.tie && a.unread == b.unread &&
               a.heading == b.heading && a.clause == b.clause;
    }
};

using CallRows = QVector<CallRow>;

} // namespace traverse
