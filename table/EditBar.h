#pragma once

#include "traverse/Column.h"

#include <QLineEdit>

namespace table {

// The edit bar over the traverse table. Its typing limit governs typing only:
// text that the program puts in is never cut to it, which the line edit's own
// maximum length would do.
class EditBar : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int unlimited = 32767;

    explicit EditBar(QWidget* parent = nullptr);

    void setTypingLimit(int length);
    int typingLimit() const;
    // The typing limit of a column's entries: 1 in the direction columns.
    static int typingLimitOf(traverse::Column column);

    // Puts text into the edit bar whatever its typing limit; the caret goes to
    // its end.
    void setProgramText(const QString& text);

private:
    class TypingLimit;
    TypingLimit* limit_;
};

} // namespace table
