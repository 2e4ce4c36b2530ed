#include "traverse/CallList.h"

#include <algorithm>

namespace traverse {
namespace {

const QString areaComment = QStringLiteral("# stated area: ");

} // namespace

QString callListHeading() {
    return QStringLiteral("# Lotwright call list");
}

QString curvedCallListHeading() {
    return QStringLiteral("# Lotwright call list, version 2");
}

QString callListText(const QVector<ListLine>& lines, const QLocale& locale,
                     const std::optional<StatedArea>& statedArea) {
    const bool curved = std::any_of(lines.begin(), lines.end(), [](const ListLine& line) {
        return line.complete && line.row.kind == Call::Kind::Arc;
    });
    QString text = (curved ? curvedCallListHeading() : callListHeading()) + QLatin1Char('\n');
    if (statedArea)
        text += areaComment + statedAreaListText(*statedArea) + QLatin1Char('\n');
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
    CallReading reading = readCalls(text, locale, Leniency::EveryLineACall);
    if (reading.problem)
        return reading;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (!line.startsWith(areaComment.trimmed()))
            continue;
        const std::optional<StatedArea> area = statedAreaFromList(line.mid(areaComment.size()));
        if (!area || reading.statedArea) {
            reading.rows.clear();
            reading.statedArea.reset();
            reading.problem =
                LineProblem{i + 1, line, area ? texts::Msg::AreaTwice : texts::Msg::AreaUnread};
            return reading;
        }
        reading.statedArea = area;
    }
    return reading;
}

} // namespace traverse
