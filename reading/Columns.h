#pragma once

#include "reading/CallReader.h"

#include <QLocale>
#include <QStringList>
#include <optional>

// A spreadsheet's row: the six columns of the table, tabs or commas between.
namespace reading {

// The row of six columns, or none when the fields are not laid out as the
// table's columns.
std::optional<LineReading> readColumns(const QStringList& fields, const QLocale& locale);

} // namespace reading
