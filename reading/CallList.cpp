/*
 * Turns a table of calls into the lines of a text file and takes such text apart again. The writer
 * puts a heading first, then the form, the stated area and the rows, while listSourceText builds
 * the lines on the scan separately. Three readers each go through the whole text on their own:
 * callListForm for unit and directions, listSourceIn for description and scan, readCallList for
 * the rows and the area. They share no state except the constant words below, so a changed word
 * changes both what is written and what older lists can still be read by.
 */
#include "reading/CallList.h"
#include "reading/PointOfBeginning.h"

#include <algorithm>

namespace reading {
using namespace traverse;
namespace {

const QString areaComment = QStringLiteral("# stated area: ");
// A tie call's line begins with the word, which a list written before ties
// were kept never has.
const QString tieWord = QStringLiteral("tie ");
// The heading line above each outline's calls in a list of several: its kind
// and its name, "tract: Tract 2", "exception: Exception 1". A list of one
// outline has none.
const QString tractWord = QStringLiteral("tract: ");
const QString exceptionWord = QStringLiteral("exception: ");
const QString unitLine = QStringLiteral("# unit: ");
const QString varaLine = QStringLiteral("# vara in inches: ");
const QString directionsLine = QStringLiteral("# directions: ");
// No space at the end, unlike its neighbours, so that an empty line of the description is still
// recognised; listSourceIn skips the space itself.
const QString descriptionLine = QStringLiteral("# description:");
const QString scanLine = QStringLiteral("# scan: ");
const QString confirmedLine = QStringLiteral("# confirmed word ");

// The words of each direction form, as the list writes and reads them.
QString directionsKey(Bearing::Kind kind) {
    // Quadrant leaves the switch for the last return, which also gives a result for a value
    // outside the enumeration.
    switch (kind) {
    case Bearing::Kind::Quadrant:
        break;
    case Bearing::Kind::Azimuth:
        return QStringLiteral("azimuths from north");
    case Bearing::Kind::SouthAzimuth:
        return QStringLiteral("azimuths from south");
    }
    return QStringLiteral("bearings");
}

} // namespace

QString callListHeading() {
    return QStringLiteral("# Lotwright call list");
}

QString curvedCallListHeading() {
    return QStringLiteral("# Lotwright call list, version 2");
}

QString listSourceText(const ListSource& source) {
    // The description's own lines are the table's to write, with which clause
    // each line is; here only where it was read from.
    QString text;
    // Confirmed words are indexes into a scan's words, so without a scan path they are not written
    // either.
    if (!source.scanPath.isEmpty()) {
        text += scanLine + source.scanPath + QLatin1Char('\n');
        for (auto it = source.confirmed.cbegin(); it != source.confirmed.cend(); ++it)
            text += confirmedLine + QString::number(it.key()) + QStringLiteral(": ") +
                    QString(it.value()).remove(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return text;
}

// Lines are not trimmed here, so the description keeps its indentation. A repeated scan line or
// word index replaces the earlier one.
ListSource listSourceIn(const QString& listText) {
    ListSource source;
    QStringList description;
    for (const QString& line :
         QString(listText).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))) {
        if (line.startsWith(descriptionLine)) {
            description << line.mid(descriptionLine.size() + 1);
        } else if (line.startsWith(scanLine)) {
            source.scanPath = line.mid(scanLine.size());
        } else if (line.startsWith(confirmedLine)) {
            const QString rest = line.mid(confirmedLine.size());
            // Only the first ": " divides, so the word itself may hold another. "17: 150.00" has
            // it at 2, which gives word 17 and the text from 4 on, "150.00". Without one the index
            // is -1 and the line is passed over below.
            const qsizetype colon = rest.indexOf(QStringLiteral(": "));
            bool number = false;
            const int word = rest.left(colon).toInt(&number);
            if (colon > 0 && number && word >= 0)
                source.confirmed.insert(word, rest.mid(colon + 2));
        }
    }
    source.description = description.join(QLatin1Char('\n'));
    return source;
}

bool isCallListHeading(const QString& line) {
    const QString trimmed = line.trimmed();
    return trimmed == callListHeading() || trimmed == curvedCallListHeading();
}

CallListForm callListForm(const QString& text) {
    CallListForm result;
    const QStringList lines =
        QString(text).replace(QLatin1Char('\r'), QString()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // Ends the reading at the first bad line, numbered from 1; the form keeps what the lines
        // above it set.
        const auto refuse = [&](texts::Msg reason) {
            result.problem = LineProblem{i + 1, line, reason};
            return result;
        };
        if (line.startsWith(unitLine)) {
            const std::optional<LengthUnit> unit =
                lengthUnitKeyed(line.mid(unitLine.size()).trimmed());
            if (!unit)
                return refuse(texts::Msg::UnitNotRead);
            result.form.unit = *unit;
        } else if (line.startsWith(varaLine)) {
            bool ok = false;
            const double inches = line.mid(varaLine.size()).trimmed().toDouble(&ok);
            if (!ok || !(inches >= 20 && inches <= 50))
                return refuse(texts::Msg::UnitNotRead);
            result.form.varaInches = inches;
        } else if (line.startsWith(directionsLine)) {
            const QString words = line.mid(directionsLine.size()).trimmed();
            bool known = false;
            // Matched against the words the writer uses, so a new kind needs its words in
            // directionsKey and its place in this list.
            for (Bearing::Kind kind :
                 {Bearing::Kind::Quadrant, Bearing::Kind::Azimuth, Bearing::Kind::SouthAzimuth})
                if (words == directionsKey(kind)) {
                    result.form.directions = kind;
                    known = true;
                }
            if (!known)
                return refuse(texts::Msg::DirectionsNotRead);
        }
    }
    return result;
}

QString callListText(const QVector<ListLine>& lines, const QLocale& locale,
                     const std::optional<StatedArea>& statedArea, const CallForm& form) {
    // Feet and bearings are written as they always were, for every reader of them.
    const bool curved = std::any_of(lines.begin(), lines.end(), [](const ListLine& line) {
        // An incomplete curve does not count, since it is written as a comment and leaves no curve
        // to read as a call.
        return line.complete && line.row.kind == Call::Kind::Arc;
    });
    QString text;
    if (form == CallForm{}) {
        text = (curved ? curvedCallListHeading() : callListHeading()) + QLatin1Char('\n');
    } else {
        // Any other form takes the second heading, with or without curves.
        text = curvedCallListHeading() + QLatin1Char('\n') + unitLine + unitKey(form.unit) +
               QLatin1Char('\n');
        if (form.unit == LengthUnit::Vara)
            text += varaLine + QString::number(form.varaInches, 'g', 15) + QLatin1Char('\n');
        text += directionsLine + directionsKey(form.directions) + QLatin1Char('\n');
    }
    if (statedArea)
        text += areaComment + statedAreaListText(*statedArea) + QLatin1Char('\n');
    for (const ListLine& line : lines) {
        if (line.row.heading) {
            // A line break in the name would put its remainder on a line of its own, to be read as
            // a call.
            text += (line.row.heading->exception ? exceptionWord : tractWord) +
                    QString(line.row.heading->name).remove(QLatin1Char('\n')) + QLatin1Char('\n');
            continue;
        }
        if (line.complete) {
            text += (line.row.tie ? tieWord : QString()) + callText(line.row, locale);
        } else {
            QStringList cells;
            for (const QString& cell : line.row.cells)
                cells << cell;
            text += (line.row.tie ? QStringLiteral("# incomplete tie: ")
                                  : QStringLiteral("# incomplete: ")) +
                    cells.join(QLatin1Char('|'));
        }
        text += QLatin1Char('\n');
    }
    return text;
}

std::optional<LineProblem> listNumberProblem(const QStringList& lines) {
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (isPointOfBeginningLine(line) && !pointOfBeginningIn(line))
            return LineProblem{i + 1, line, texts::Msg::ListNumberRange};
    }
    return std::nullopt;
}

// A refused area or number empties the rows, ties and area already read, so that such a problem
// does not come with half a list.
CallReading readCallList(const QString& text, const QLocale& locale) {
    // The outlines' heading lines are no calls: read without them, and put
    // back among the rows where they stand, each above the calls after it.
    QStringList lines = text.split(QLatin1Char('\n'));
    QVector<std::pair<int, CallRow::Heading>> headings; // the rows before each, and it
    int calls = 0;
    bool headed = false;
    for (QString& line : lines) {
        const QString trimmed = line.trimmed();
        const bool exception = trimmed.startsWith(exceptionWord.trimmed());
        if (exception || trimmed.startsWith(tractWord.trimmed())) {
            const QString& word = exception ? exceptionWord : tractWord;
            headings.push_back({calls, {trimmed.mid(word.trimmed().size()).trimmed(), exception}});
            // Blanked, not removed, so that the lines after it keep their numbers.
            line.clear();
            headed = true;
        } else if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('#'))) {
            ++calls;
        }
    }
    CallReading reading =
        readCalls(headed ? lines.join(QLatin1Char('\n')) : text, locale, Leniency::EveryLineACall);
    if (reading.problem)
        return reading;
    // From the last heading to the first, so that an insertion does not shift the places still to
    // come. With headings before calls 0 and 4, the second goes in at 4 and then the first at 0,
    // which moves the second to 5. Headings with no call between them keep their order, and the
    // minimum keeps a count beyond the rows at the end.
    for (qsizetype k = headings.size() - 1; k >= 0; --k) {
        CallRow heading;
        heading.heading = headings[k].second;
        reading.rows.insert(std::min<qsizetype>(headings[k].first, reading.rows.size()), heading);
    }
    // Split anew from the text, because the heading lines were blanked in the first copy.
    lines = text.split(QLatin1Char('\n'));
    if (std::optional<LineProblem> problem = listNumberProblem(lines)) {
        reading.rows.clear();
        reading.ties = 0;
        reading.statedArea.reset();
        reading.problem = std::move(problem);
        return reading;
    }
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // The line is trimmed, so the word is compared without its last space; an area line with
        // nothing after the colon is thus still examined.
        if (!line.startsWith(areaComment.trimmed()))
            continue;
        const std::optional<StatedArea> area = statedAreaFromList(line.mid(areaComment.size()));
        // A second area is refused even if it equals the first. One that cannot be read is
        // reported as unread, whether or not another came before it.
        if (!area || reading.statedArea) {
            reading.rows.clear();
            reading.ties = 0;
            reading.statedArea.reset();
            reading.problem =
                LineProblem{i + 1, line, area ? texts::Msg::AreaTwice : texts::Msg::AreaUnread};
            return reading;
        }
        reading.statedArea = area;
    }
    return reading;
}

} // namespace reading
