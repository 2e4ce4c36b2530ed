#include "app/DeedReading.h"

#include "reading/CallList.h"
#include "reading/DescriptionOutlines.h"

#include <QLocale>
#include <algorithm>

namespace app {
namespace {

// The numbers in the rows are read back as they were written: in a form that
// is the same on every thread and in every locale.
QLocale rowsLocale() {
    return QLocale::c();
}

traverse::Calls callsOf(const traverse::CallRows& rows, const traverse::CallForm& form) {
    traverse::Calls calls;
    for (const traverse::CallRow& row : rows)
        calls.push_back(row.call(form));
    return calls;
}

// A description's reading as a deed: its calls in the unit its words name,
// else unit; a reading without a call is refused as a call missing.
DeedReading deedOf(const reading::CallReading& reading, const QString& text,
                   traverse::LengthUnit unit) {
    DeedReading deed;
    if (reading.problem) {
        deed.problem = reading.problem;
        return deed;
    }
    if (reading.rows.isEmpty()) {
        deed.problem = reading::LineProblem{1, text.section(QLatin1Char('\n'), 0, 0).left(80),
                                            texts::Msg::CallMissing};
        return deed;
    }
    deed.form.unit = reading.unit.value_or(unit);
    deed.form.directions =
        reading.azimuths ? traverse::Bearing::Kind::Azimuth : traverse::Bearing::Kind::Quadrant;
    deed.statedArea = reading.statedArea;
    deed.rows = reading::rowsInUnit(reading.rows, deed.form, rowsLocale());
    deed.calls = callsOf(deed.rows, deed.form);
    return deed;
}

} // namespace

DeedReading readDescriptionDeed(const QString& text, traverse::LengthUnit unit) {
    return deedOf(reading::readCalls(text, rowsLocale(), reading::Leniency::Description), text,
                  unit);
}

QVector<OutlineDeed> readDescriptionOutlines(const QString& text, traverse::LengthUnit unit) {
    const QVector<reading::OutlineReading> outlines = reading::readOutlines(text, rowsLocale());
    QVector<OutlineDeed> deeds;
    for (const reading::OutlineReading& outline : outlines) {
        reading::CallReading read = outline.reading;
        // All or nothing: an outline that cannot be read whole leaves the
        // others' areas and places in doubt, and the description is refused.
        if (!read.problem && !read.refusals.isEmpty())
            read.problem = read.refusals.front();
        OutlineDeed deed;
        deed.name = outline.name;
        deed.exception = outline.kind == reading::OutlineReading::Kind::Exception;
        deed.text = text.mid(outline.span.start, outline.span.length).trimmed();
        deed.deed = deedOf(read, deed.text, deeds.isEmpty() ? unit : deeds.front().deed.form.unit);
        if (deed.deed.problem)
            return {deed};
        deeds.push_back(deed);
    }
    return deeds;
}

DeedReading readCallListDeed(const QString& text) {
    DeedReading deed;
    const reading::CallReading reading = reading::readCallList(text, rowsLocale());
    const reading::CallListForm listForm = reading::callListForm(text);
    if (reading.problem || listForm.problem) {
        deed.problem = reading.problem ? reading.problem : listForm.problem;
        return deed;
    }
    deed.form = listForm.form;
    deed.statedArea = reading.statedArea;
    // The outlines' headings are no calls.
    for (const traverse::CallRow& row : reading.rows)
        if (!row.heading)
            deed.rows.push_back(row);
    deed.calls = callsOf(deed.rows, deed.form);
    return deed;
}

QVector<OutlineDeed> readCallListOutlines(const QString& text) {
    const DeedReading whole = readCallListDeed(text);
    const reading::CallReading reading = reading::readCallList(text, rowsLocale());
    const bool several = std::any_of(reading.rows.begin(), reading.rows.end(),
                                     [](const traverse::CallRow& row) { return row.heading; });
    if (whole.problem || !several)
        return {OutlineDeed{QString(), false, whole, QString()}};
    QVector<OutlineDeed> deeds;
    for (const traverse::CallRow& row : reading.rows) {
        if (row.heading || deeds.isEmpty()) {
            OutlineDeed deed;
            deed.name = row.heading ? row.heading->name : QString();
            deed.exception = row.heading && row.heading->exception;
            deed.deed.form = whole.form;
            deeds.push_back(deed);
            if (row.heading)
                continue;
        }
        DeedReading& deed = deeds.back().deed;
        deed.rows.push_back(row);
        deed.calls.push_back(row.call(rowsLocale(), deed.form));
    }
    // An outline without calls is no outline to place.
    deeds.removeIf([](const OutlineDeed& deed) { return deed.deed.calls.isEmpty(); });
    return deeds.isEmpty() ? QVector<OutlineDeed>{OutlineDeed{QString(), false, whole, QString()}}
                           : deeds;
}

DeedReading readDeedText(const QString& text) {
    const QString first = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    return reading::isCallListHeading(first) ? readCallListDeed(text)
                                             : readDescriptionDeed(text, traverse::tableUnit);
}

} // namespace app
