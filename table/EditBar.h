#pragma once

#include <QString>

class QLineEdit;

// The edit bar's maximum length governs typing only: text that the program puts
// into the edit bar is never cut to it. The line edit's own maximum length
// would cut such text, so the limit is kept here instead.
namespace editbar {

constexpr int Unlimited = 32767;

// Gives the edit bar its typing limit (unlimited at first).
void Prepare(QLineEdit* edit);

void SetMaxLength(QLineEdit* edit, int length);
int MaxLength(const QLineEdit* edit);

// Puts text into the edit bar whatever its maximum length; the caret goes to its end.
void SetText(QLineEdit* edit, const QString& text);

// Selects the whole text, so that the next character typed replaces it.
void SelectAll(QLineEdit* edit);

// The maximum length of a column's entries: 1 in the direction columns.
int MaxLengthOf(int column);

} // namespace editbar
