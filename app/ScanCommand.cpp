/*
 * Carries out two scan commands for the command line: one prints a scan's text, the other turns a
 * scan's calls into report input. The text goes to standard output and the notices to standard
 * error, so the text can be piped alone. Both read the scan first and return 1 when that reading
 * comes back with a refusal.
 */
#include "app/ScanCommand.h"

#include "app/scan/ScanCalls.h"
#include "app/scan/ScanEngine.h"
#include "texts/Texts.h"

#include <QDir>
#include <cstdio>

namespace app {
namespace {

void printTo(std::FILE* stream, const QString& text) {
    // Written as UTF-8 and by byte count, so a null character in the text does not cut the output
    // short.
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

void printLines(std::FILE* stream, const QStringList& lines) {
    for (const QString& line : lines)
        printTo(stream, QStringLiteral("lotwright: %1\n").arg(line));
}

} // namespace

int printScanText(const QString& path) {
    const scan::ScanRead read = scan::ScanEngine().read(path);
    if (!read.refusal.isEmpty()) {
        printLines(stderr, {read.refusal});
        return 1;
    }
    const scan::ReadableScan readable = scan::readableScan(read.scan);
    printTo(stdout, scan::markedText(readable));
    // Flushed before the repairs are printed, so that on a shared terminal the text stands ahead
    // of them.
    std::fflush(stdout);
    QStringList repairs;
    for (const scan::ScanMark& mark : readable.repairs) {
        const scan::ScanPlace place = scan::placeOf(read.scan, readable, mark.span.start);
        repairs << texts::message(texts::Msg::ScanRepaired)
                       .arg(QString::number(place.page), QString::number(place.line), mark.read,
                            mark.repaired);
    }
    printLines(stderr, repairs);
    return 0;
}

int readScanReport(const QString& path, const QLocale& locale, ReportInput& input) {
    const scan::ScanRead read = scan::ScanEngine().read(path);
    if (!read.refusal.isEmpty()) {
        printLines(stderr, {read.refusal});
        return 1;
    }
    const scan::ScanCalls calls = scan::readScanCalls(read.scan, locale);
    // Printed before the check below, so a scan whose calls are refused still lists its repairs.
    printLines(stderr, calls.repairs);
    if (!calls.taken()) {
        printLines(stderr,
                   {texts::message(texts::Msg::ScanRefused).arg(QDir::toNativeSeparators(path))});
        printLines(stderr, calls.refusals);
        return 1;
    }
    traverse::CallForm form;
    if (calls.reading.unit)
        form.unit = *calls.reading.unit;
    if (calls.reading.azimuths)
        form.directions = traverse::Bearing::Kind::Azimuth;
    const ReportInput read_ =
        reportInput(reading::rowsInUnit(calls.reading.rows, form, locale), locale, form);
    // Only these three fields are assigned: the rest of input stays as the caller set it, and a
    // refusal above leaves all of it untouched.
    input.typed = read_.typed;
    input.calls = read_.calls;
    input.form = read_.form;
    return -1;
}

} // namespace app
