// Any text into the reader of calls: it never crashes or hangs, every call it
// takes passes the rules of a typed entry, and a call written back as text
// reads back into the same cells.
#include "reading/CallReader.h"
#include "traverse/Column.h"

#include <QLocale>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const QString& text) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.toUtf8().constData());
    std::abort();
}

void checkCall(const traverse::CallRow& call, const QString& text, const QLocale& locale) {
    using traverse::Column;
    traverse::AngleParts parts;
    for (int c = 0; c < 6; ++c) {
        const auto column = static_cast<Column>(c + 1);
        const traverse::Verdict v = traverse::checkEntry(column, call.cells[c], parts, locale);
        if (v.refused())
            fail("a call was taken that the table refuses", text);
        if (column == Column::Degrees)
            parts.degrees = v.value.value_or(0);
        else if (column == Column::Minutes)
            parts.minutes = v.value.value_or(0);
        else if (column == Column::Seconds)
            parts.seconds = v.value.value_or(0);
    }
    const reading::LineReading again =
        reading::readCallLine(reading::callText(call, locale), locale);
    if (again.kind != reading::LineReading::Kind::Call || again.row.cells != call.cells)
        fail("a call written back does not read back the same", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QLocale c = QLocale::c();
    static const QLocale comma(QLocale::German, QLocale::Germany);
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QLocale* locale : {&c, &comma}) {
        for (const auto leniency :
             {reading::Leniency::Description, reading::Leniency::EveryLineACall}) {
            const reading::CallReading reading = reading::readCalls(text, *locale, leniency);
            if (reading.problem && !reading.rows.isEmpty())
                fail("a refused text gave calls", text);
            if (reading.problem && (reading.problem->line < 1 ||
                                    reading.problem->line > text.count(QLatin1Char('\n')) +
                                                                text.count(QLatin1Char('\r')) + 1))
                fail("a refusal names a line the text does not have", text);
            // A description's ties come first, as many as the reading counts,
            // and never alone: a text of ties and no boundary is refused.
            int ties = 0;
            for (qsizetype i = 0; i < reading.rows.size(); ++i) {
                if (!reading.rows[i].tie)
                    continue;
                if (leniency == reading::Leniency::Description && ties != i)
                    fail("a tie follows a boundary call", text);
                ++ties;
            }
            if (ties != reading.ties)
                fail("the ties counted are not the ties read", text);
            if (leniency == reading::Leniency::Description && ties > 0 &&
                ties == reading.rows.size())
                fail("ties were taken without a boundary", text);
            for (const traverse::CallRow& call : reading.rows)
                checkCall(call, text, *locale);
        }
        // The edit bar's quick entry, numbers as the cell reads them.
        const reading::LineReading quick =
            reading::readCallLine(text, *locale, reading::NumberForm::Locale);
        if (quick.kind == reading::LineReading::Kind::Call)
            checkCall(quick.row, text, *locale);
    }
    return 0;
}
