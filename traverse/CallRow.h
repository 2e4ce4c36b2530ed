#pragma once

#include "texts/Texts.h"
#include "traverse/AngleParts.h"
#include "traverse/Call.h"
#include "traverse/CallForm.h"
#include "traverse/Column.h"

#include <QLocale>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

namespace traverse {

// One line of the table as it holds it, as the reader gives it and as a call
// list keeps it: the texts of its six entries (N/S to Distance), the numbers
// accepted behind its Degrees, Minutes and Seconds, the kind of call it is,
// and whether it is a tie from the point of commencement to the point of
// beginning rather than a call of the boundary. A curve's row holds the curve
// as the deed gives it, its six cells empty.
struct CallRow {
    Call::Kind kind = Call::Kind::Line;
    std::array<QString, 6> cells;
    AngleParts parts;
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

    // The call the row stands for in a traverse of form: the letters as the
    // text table reads them (or an azimuth), the distance read as the check
    // reads it, in the traverse's unit; or its curve.
    Call call(const QLocale& locale, const CallForm& form = {}) const;

    friend bool operator==(const CallRow& a, const CallRow& b) {
        return a.kind == b.kind && a.cells == b.cells && a.parts == b.parts && a.curve == b.curve &&
               a.curveSided == b.curveSided && a.tie == b.tie && a.unread == b.unread &&
               a.heading == b.heading && a.clause == b.clause;
    }
};

using CallRows = QVector<CallRow>;

} // namespace traverse
