#include "app/ReportCommand.h"

#include "app/CommandLine.h"
#include "app/ScanCommand.h"
#include "app/SurveyReport.h"
#include "app/TractReport.h"
#include "app/scan/ScanEngine.h"
#include "reading/CallList.h"
#include "reading/PointOfBeginning.h"
#include "table/CallListFile.h"
#include "texts/Texts.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstring>

using texts::ReportText;

namespace app {
namespace {

const QString reportOption = QStringLiteral("report");
const QString textOption = QStringLiteral("text");
const QString csvOption = QStringLiteral("csv");
using commandLine::adjustOption;
using commandLine::fail;
using commandLine::print;
using commandLine::startOption;

// Prints the report of the calls read, from the point of beginning the
// command line (already in input) or else the list's own text gives.
int printInput(const QCommandLineParser& parser, ReportInput& input, const QLocale& locale,
               const QString& listText) {
    if (parser.isSet(startOption)) {
        // Given on the command line.
    } else if (const std::optional<traverse::Point> start = reading::pointOfBeginningIn(listText)) {
        input.start = *start;
    }

    if (parser.isSet(csvOption))
        print(coordinatesCsv(input));
    else
        print(reportText(reportParts(input, locale)));
    std::fflush(stdout);
    return 0;
}

} // namespace

void addReportOptions(QCommandLineParser& parser) {
    parser.addOption(
        {reportOption, texts::report(ReportText::OptionReport), QStringLiteral("FILE")});
    parser.addOption({textOption, texts::report(ReportText::OptionText), QStringLiteral("FILE")});
    parser.addOption(
        {adjustOption, texts::report(ReportText::OptionAdjust), QStringLiteral("compass|transit")});
    parser.addOption(
        {startOption, texts::report(ReportText::OptionPointOfBeginning), QStringLiteral("N,E")});
    parser.addOption({csvOption, texts::report(ReportText::OptionCsv)});
}

bool asksForReport(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"--report", "--text", "--adjust", "--pob", "--csv"}) {
            const std::size_t length = std::strlen(option);
            if (std::strncmp(argv[i], option, length) == 0 &&
                (argv[i][length] == '\0' || argv[i][length] == '='))
                return true;
        }
    return false;
}

int printReport(const QCommandLineParser& parser) {
    if (parser.isSet(textOption) && !parser.isSet(reportOption))
        return printScanText(parser.value(textOption));
    if (!parser.isSet(reportOption)) {
        // The report's own options mean nothing to the window: said, not passed over.
        for (const QString& option : {adjustOption, startOption, csvOption})
            if (parser.isSet(option))
                return fail(texts::report(ReportText::OptionWithoutReport).arg(option));
        return -1;
    }
    const QLocale locale;
    const QString path = parser.value(reportOption);
    const QString name = QDir::toNativeSeparators(path);

    ReportInput input;
    if (parser.isSet(adjustOption)) {
        const QString rule = parser.value(adjustOption);
        if (rule == QLatin1String("compass"))
            input.rule = traverse::AdjustmentRule::Compass;
        else if (rule == QLatin1String("transit"))
            input.rule = traverse::AdjustmentRule::Transit;
        else
            return fail(texts::report(ReportText::BadAdjust).arg(rule));
    }

    if (parser.isSet(startOption)) {
        const std::optional<traverse::Point> start =
            reading::readPointOfBeginning(parser.value(startOption));
        if (!start)
            return fail(
                texts::report(ReportText::BadPointOfBeginning).arg(parser.value(startOption)));
        input.start = *start;
    }

    if (scan::ScanEngine::isScanName(path)) {
        if (const int status = readScanReport(path, locale, input); status >= 0)
            return status;
        return printInput(parser, input, locale, {});
    }

    // Read as the window opens a list: a pipe or an endless file is refused.
    const table::CallListFile::Read file = table::CallListFile::read(path);
    if (!file.refusal.isEmpty())
        return fail(file.refusal);
    const QString& text = file.text;
    // A description, which may hold several tracts, has a report for each.
    if (!reading::isCallListHeading(text.section(QLatin1Char('\n'), 0, 0).trimmed()))
        return printDescriptionReport(text, name, input, parser.isSet(csvOption), locale);
    // A list of several outlines too.
    if (const QVector<OutlineDeed> outlines = readCallListOutlines(text); outlines.size() > 1) {
        if (!parser.isSet(startOption))
            input.start = reading::pointOfBeginningIn(text).value_or(input.start);
        return printOutlinesReport(outlines, text, name, input, parser.isSet(csvOption), locale);
    }
    reading::CallReading reading = reading::readCallList(text, locale);
    // The heading of a list's one outline is no call.
    reading.rows.removeIf([](const traverse::CallRow& row) { return row.heading.has_value(); });
    if (reading.problem)
        return fail(texts::message(texts::Msg::OpenRefused)
                        .arg(name, QString::number(reading.problem->line), reading.problem->text,
                             texts::message(reading.problem->reason)));
    const reading::CallListForm listForm = reading::callListForm(text);
    if (listForm.problem)
        return fail(texts::message(texts::Msg::OpenRefused)
                        .arg(name, QString::number(listForm.problem->line), listForm.problem->text,
                             texts::message(listForm.problem->reason)));
    const ReportInput read = reportInput(reading.rows, locale, listForm.form);
    input.typed = read.typed;
    input.calls = read.calls;
    input.form = read.form;

    return printInput(parser, input, locale, text);
}

} // namespace app
