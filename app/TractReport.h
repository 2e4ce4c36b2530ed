#pragma once

#include "app/DeedReading.h"
#include "app/SurveyReport.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace app {

// The report of a description rather than a call list: one report for each
// of its tracts and exceptions, under its name, each from its own point of
// beginning where the walk from their one point of commencement puts it
// (start is the first one's), and then how they meet. With csv, the
// corners of all of them, each line naming its outline. Prints to standard
// output: 0, or 1 with a message on standard error.
int printDescriptionReport(const QString& text, const QString& name, const ReportInput& base,
                           bool csv, const QLocale& locale);
// The same of outlines read already (a call list's), text their source.
int printOutlinesReport(const QVector<OutlineDeed>& outlines, const QString& text,
                        const QString& name, const ReportInput& base, bool csv,
                        const QLocale& locale);

} // namespace app
