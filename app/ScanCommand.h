#pragma once

#include "app/SurveyReport.h"

#include <QLocale>
#include <QString>

// The command line's scans: "--text SCAN" prints the text read from a scan,
// each doubtful word in [[ ]]; "--report SCAN" reads its calls as a pasted
// description would be read, or refuses them naming each doubtful or unread
// phrase with its page and line. Silent repairs are listed on standard error.
namespace app {

// Prints the text of the scan at path: 0, or 1 with the reason on standard error.
int printScanText(const QString& path);

// Reads the scan's calls into input: -1 when they are taken, else the status
// to end with after the refusal printed on standard error.
int readScanReport(const QString& path, const QLocale& locale, ReportInput& input);

} // namespace app
