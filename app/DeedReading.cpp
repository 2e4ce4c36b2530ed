#include "app/DeedReading.h"

#include "reading/CallList.h"

#include <QLocale>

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
        calls.push_back(row.call(rowsLocale(), form));
    return calls;
}

} // namespace

DeedReading readDescriptionDeed(const QString& text, traverse::LengthUnit unit) {
    DeedReading deed;
    const reading::CallReading reading =
        reading::readCalls(text, rowsLocale(), reading::Leniency::Description);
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
    deed.calls = callsOf(reading::rowsInUnit(reading.rows, deed.form, rowsLocale()), deed.form);
    return deed;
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
    deed.calls = callsOf(reading.rows, deed.form);
    return deed;
}

DeedReading readDeedText(const QString& text) {
    const QString first = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    return reading::isCallListHeading(first) ? readCallListDeed(text)
                                             : readDescriptionDeed(text, traverse::tableUnit);
}

} // namespace app
