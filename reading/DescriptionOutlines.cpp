#include "reading/DescriptionOutlines.h"

#include <QRegularExpression>

namespace reading {
namespace {

// The text with everything outside [from, to) blanked, line ends kept: the
// part is read where it stands, so that its spans and lines are the text's.
QString onlyPart(const QString& text, qsizetype from, qsizetype to) {
    QString part = text;
    for (qsizetype k = 0; k < part.size(); ++k)
        if ((k < from || k >= to) && part.at(k) != QLatin1Char('\n'))
            part[k] = QLatin1Char(' ');
    return part;
}

// Where the outline of an exception opens in the clause that excepts it: at
// its point of beginning or commencement ("LESS AND EXCEPT the following:
// Beginning at ..."); the words before it say only that it is taken out. An
// exception that opens no outline ("LESS the east 10 feet thereof") is read
// from its first word, and refused as what it is.
qsizetype exceptionOpening(const QString& text, const Span& clause) {
    static const QRegularExpression opening(
        QStringLiteral("\\b(beginning|begin|commencing|commence)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = opening.match(text.mid(clause.start, clause.length));
    return m.hasMatch() ? clause.start + m.capturedStart() : clause.start;
}

// The name the text gives an outline in its heading: "Tract 2", "Parcel A".
QString namedIn(const QString& text, const CallReading& reading) {
    static const QRegularExpression named(
        QStringLiteral("\\b(tract|parcel)\\s+(no\\.?\\s*)?([0-9]+|[A-Z]|[IVX]+)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    for (const Clause& clause : reading.clauses) {
        if (clause.kind != Clause::Kind::Heading && clause.kind != Clause::Kind::Refused)
            continue;
        const QRegularExpressionMatch m =
            named.match(text.mid(clause.span.start, clause.span.length));
        if (!m.hasMatch())
            continue;
        const QString word = m.captured(1);
        return word.left(1).toUpper() + word.mid(1).toLower() + QLatin1Char(' ') +
               m.captured(3).toUpper();
    }
    return {};
}

// The first clause that opens another outline: a second parcel, or an exception.
const Clause* nextOutline(const CallReading& reading) {
    for (const Clause& clause : reading.clauses)
        if (clause.refused() && (clause.reason == texts::Msg::TwoParcels ||
                                 clause.reason == texts::Msg::ExceptionNotRead))
            return &clause;
    return nullptr;
}

} // namespace

QVector<OutlineReading> readOutlines(const QString& text, const QLocale& locale) {
    QVector<OutlineReading> outlines;
    qsizetype from = 0;
    OutlineReading::Kind kind = OutlineReading::Kind::Tract;
    int tracts = 0;
    int exceptions = 0;
    for (;;) {
        const QString rest = onlyPart(text, from, text.size());
        const CallReading whole = readCalls(rest, locale, Leniency::Description);
        const Clause* next = nextOutline(whole);
        // An outline that opens no other, or one whose opening is the first
        // thing read (nothing before it to end), is read to the end.
        const qsizetype to = next && next->span.start > from ? next->span.start : text.size();
        OutlineReading outline;
        outline.kind = kind;
        outline.span = {from, to - from};
        outline.reading = to == text.size()
                              ? whole
                              : readCalls(onlyPart(text, from, to), locale, Leniency::Description);
        const bool exception = kind == OutlineReading::Kind::Exception;
        outline.name = namedIn(text, outline.reading);
        if (outline.name.isEmpty())
            outline.name = texts::report(exception ? texts::ReportText::ExceptionName
                                                   : texts::ReportText::TractName)
                               .arg(exception ? ++exceptions : tracts + 1);
        if (!exception)
            ++tracts;
        outlines.push_back(outline);
        if (to == text.size())
            break;
        kind = next->reason == texts::Msg::ExceptionNotRead ? OutlineReading::Kind::Exception
                                                            : OutlineReading::Kind::Tract;
        from = kind == OutlineReading::Kind::Exception ? exceptionOpening(text, next->span) : to;
        if (from >= text.size())
            break;
    }
    return outlines;
}

CallReading readTracts(const QString& text, const QLocale& locale) {
    // A text that opens no second outline is read once, as a paste always read it.
    CallReading first = readDescription(text, locale);
    if (!nextOutline(first))
        return first;
    const QVector<OutlineReading> outlines = readOutlines(text, locale);
    if (outlines.size() < 2)
        return first;
    CallReading merged;
    qsizetype read = 0; // where the last outline's part ends
    for (const OutlineReading& outline : outlines) {
        // The words between two parts ("LESS AND EXCEPT the following:") say
        // that what follows is taken out: a heading, no call.
        const QString between = text.mid(read, outline.span.start - read);
        if (!between.trimmed().isEmpty()) {
            qsizetype from = read;
            while (from < outline.span.start && text.at(from).isSpace())
                ++from;
            qsizetype to = outline.span.start;
            while (to > from && text.at(to - 1).isSpace())
                --to;
            Clause heading;
            heading.kind = Clause::Kind::Heading;
            heading.span = {from, to - from};
            merged.clauses.push_back(heading);
        }
        read = outline.span.end();
        // An outline read whole is read as a paste reads it; one with a part
        // that breaks it is read again, taken as far as it is read.
        const bool whole = !outline.reading.problem && outline.reading.refusals.isEmpty() &&
                           !outline.reading.rows.isEmpty();
        const CallReading part =
            whole ? outline.reading
                  : readDescription(onlyPart(text, outline.span.start, outline.span.end()), locale);
        CallReading::Outline opened;
        opened.name = outline.name;
        opened.exception = outline.kind == OutlineReading::Kind::Exception;
        opened.firstRow = static_cast<int>(merged.rows.size());
        opened.firstClause = static_cast<int>(merged.clauses.size());
        opened.statedArea = part.statedArea;
        merged.outlines.push_back(opened);
        for (Clause clause : part.clauses) {
            if (clause.row >= 0)
                clause.row += opened.firstRow;
            merged.clauses.push_back(clause);
        }
        merged.rows += part.rows;
        merged.ties += part.ties;
        merged.refusals += part.refusals;
        merged.recordCalls += part.recordCalls;
        if (!merged.unit)
            merged.unit = part.unit;
        // The table holds one form of directions: the first outline's.
        if (merged.outlines.size() == 1) {
            merged.azimuths = part.azimuths;
            merged.azimuthsFromSouth = part.azimuthsFromSouth;
        }
    }
    return merged;
}

} // namespace reading
