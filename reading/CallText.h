#pragma once

#include <QLocale>
#include <QString>

// The one writer of a call's text: what a cell holds, as the readers read it back.
namespace reading {

// A cell's number with a point, and a distance that names its units with
// each of its numbers so.
QString cellForText(const QString& cell, const QLocale& locale);

} // namespace reading
