/*
 * Turns each outline of a description into a ReportInput, has the survey report's functions write
 * it, and gathers the results in one string that is printed only at the end. The first outline's
 * start is the base's, and the others are shifted from it by comparing where each walk puts the
 * commencement. A refused first outline ends the run before anything is printed.
 */
#include "app/TractReport.h"

#include "app/CommandLine.h"
#include "app/DeedReading.h"
#include "app/ParcelPlacing.h"
#include "texts/Texts.h"
#include "traverse/OutlinePlan.h"
#include "traverse/geo/GridPlacement.h"

#include <QStringList>
#include <cstdio>

using texts::ReportText;

namespace app {
namespace {
using commandLine::print;
} // namespace

int printDescriptionReport(const QString& text, const QString& name, const ReportInput& base,
                           bool csv, const QLocale& locale) {
    return printOutlinesReport(readDescriptionOutlines(text, traverse::tableUnit), text, name, base,
                               csv, locale);
}

int printOutlinesReport(const QVector<OutlineDeed>& outlines, const QString& text,
                        const QString& name, const ReportInput& base, bool csv,
                        const QLocale& locale) {
    // The list must hold at least one outline: front() has no answer for an empty one.
    const DeedReading& first = outlines.front().deed;
    if (first.problem) {
        return commandLine::fail(texts::report(ReportText::DescriptionRefused)
                                     .arg(name, QString::number(first.problem->line),
                                          QStringLiteral("\"%1\"").arg(first.problem->text),
                                          texts::message(first.problem->reason)));
    }
    // Where each outline's point of beginning lies from the first one's: the
    // walks from their one point of commencement say it.
    QVector<QPointF> commencements;
    for (const OutlineDeed& outline : outlines)
        commencements << traverse::GridPlacement::commencementOf(
            traverse::planOutline(outline.deed.calls, true, outline.deed.form.length(1)));
    QString out;
    for (qsizetype i = 0; i < outlines.size(); ++i) {
        const DeedReading& deed = outlines[i].deed;
        // The rows are read with the C locale; locale only decides how the report's text is
        // written. Of base, just the rule and the start are used.
        ReportInput input = reportInput(deed.rows, QLocale::c(), deed.form);
        input.rule = base.rule;
        // Each plan is laid out from its own beginning, so the first commencement less this one is
        // the shift between the beginnings. With x of -10 and -30 feet, the second outline starts
        // 20 feet east of the first. The first one's shift is zero.
        const QPointF from = (commencements.front() - commencements[i]) / deed.form.unitInches();
        input.start = {base.start.northing + from.y(), base.start.easting + from.x()};
        if (csv) {
            QStringList lines = coordinatesCsv(input).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // Only the first outline keeps its heading line, with "outline" put before it; later
            // headings are dropped so that the rows form one table.
            for (qsizetype l = 0; l < lines.size(); ++l)
                if (l > 0 || i == 0)
                    out += (l == 0 ? QStringLiteral("outline") : outlines[i].name) +
                           QLatin1Char(',') + lines[l] + QLatin1Char('\n');
            continue;
        }
        if (outlines.size() > 1)
            out += outlines[i].name + QStringLiteral("\n\n");
        out += reportText(reportParts(input, locale));
        if (!out.endsWith(QLatin1Char('\n')))
            out += QLatin1Char('\n');
        out += QLatin1Char('\n');
    }
    if (!csv && outlines.size() > 1) {
        const PlacedTracts placed = placeTracts(outlines, {}, nullptr, text);
        const QString title = texts::report(ReportText::PartTracts);
        out +=
            title + QLatin1Char('\n') + QString(title.size(), QLatin1Char('-')) + QLatin1Char('\n');
        // Without notes on how the tracts meet, the part says that they lie apart rather than
        // standing empty.
        out += placed.notes.isEmpty() ? texts::report(ReportText::TractsApart)
                                      : placed.notes.join(QLatin1Char('\n'));
        out += QLatin1Char('\n');
    }
    print(out);
    std::fflush(stdout);
    return 0;
}

} // namespace app
