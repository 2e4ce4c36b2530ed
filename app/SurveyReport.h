#pragma once

#include "reading/CallReader.h"
#include "traverse/Adjustment.h"
#include "traverse/Call.h"
#include "traverse/CallForm.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>

namespace app {

// What a survey report is made from: the calls as typed and as numbers, the
// point of beginning, the adjustment chosen, and which outline the last Apply
// drew and the next one draws (None: the record calls; a rule: the calls it
// adjusted).
struct ReportInput {
    QStringList typed; // each call as one line of text
    traverse::Calls calls;
    traverse::Point start;
    traverse::AdjustmentRule rule = traverse::AdjustmentRule::None;
    traverse::AdjustmentRule drawn = traverse::AdjustmentRule::None;
    traverse::AdjustmentRule nextDrawn = traverse::AdjustmentRule::None;
    traverse::CallForm form; // the calls' unit and directions
    // The description the calls were read from, as given and as the user
    // left it; empty for calls typed by hand.
    QString given;
};

// The input of a call list's lines (the cells as typed, the angles as read),
// the tie calls left out: the report is the parcel's.
ReportInput reportInput(const traverse::CallRows& rows, const QLocale& locale,
                        const traverse::CallForm& form = {});

// One part of the report: its title and its text, each copied on its own.
struct ReportPart {
    QString title;
    QString text;
};

// The parts in their order: the calls as typed, the latitudes and departures,
// the closure, the adjustment, the coordinates, the area, the outline drawn
// and the description written back, after the one given where there is one. Numbers are written as
// locale does, without grouping in the tables.
QVector<ReportPart> reportParts(const ReportInput& input, const QLocale& locale);

// The whole report as plain text: its heading, then each part under its title.
QString reportText(const QVector<ReportPart>& parts);
// The same as HTML for a printed page, the tables in a fixed-width font.
QString reportHtml(const QVector<ReportPart>& parts);

// The corners as comma-separated values with a heading line: point, northing,
// easting, adjusted northing, adjusted easting (empty without an adjustment).
// Numbers with a point, whatever the locale.
QString coordinatesCsv(const ReportInput& input);

// The description in words, one call a line, so that it reads back as the
// same calls: "Beginning at the point of beginning;", "thence North 45
// degrees 30 minutes 15 seconds East a distance of 100.00 feet;", ... "to the
// point of beginning, containing 0.230 acres, more or less."
QString descriptionText(const traverse::Calls& calls);

} // namespace app
