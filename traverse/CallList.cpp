#include "traverse/CallList.h"

#include <algorithm>

namespace traverse {

QString callListHeading() {
    return QStringLiteral("# Lotwright call list");
}

QString curvedCallListHeading() {
    return QStringLiteral("# Lotwright call list, version 2");
}

QString callListText(const QVector<ListLine>& lines, const QLocale& locale) {
    const bool curved = std::any_of(lines.begin(), lines.end(), [](const ListLine& line) {
        return line.complete && line.row.kind == Call::Kind::Arc;
    });
    QString text = (curved ? curvedCallListHeading() : callListHeading()) + QLatin1Char('\n');
    for (const ListLine& line : lines) {
        if (line.complete) {
            text += callText(line.row, locale);
        } else {
            QStringList cells;
            for (const QString& cell : line.row.cells)
                cells << cell;
            text += QStringLiteral("# incomplete: ") + cells.join(QLatin1Char('|'));
        }
        text += QLatin1Char('\n');
    }
    return text;
}

CallReading readCallList(const QString& text, const QLocale& locale) {
    return readCalls(text, locale, Leniency::EveryLineACall);
}

} // namespace traverse
