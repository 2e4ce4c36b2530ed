/*
 * Joins the scan's words into one readable text, has the description reader split it into clauses,
 * and then compares the doubtful words' spans with the clauses' spans. Doubts that matter and
 * clauses that were refused both end up in refusals, and one entry there is enough for taken() to
 * be false. Spans of marks, words and clauses all count characters of the same readable text, so
 * they are valid only together with it.
 */
#include "app/scan/ScanCalls.h"

#include "texts/Texts.h"

#include <algorithm>

using texts::Msg;

namespace scan {

ScanPlace placeOf(const ScanText& scan, const ReadableScan& readable, qsizetype at) {
    ScanPlace place;
    for (qsizetype i = 0; i < readable.wordSpans.size() && i < scan.words.size(); ++i) {
        if (readable.wordSpans[i].start > at)
            break;
        place = {scan.words[i].page, scan.words[i].line};
    }
    return place;
}

QString doubtText(const ScanMark& mark, const ScanText& scan) {
    switch (mark.doubt) {
    case Doubt::LowConfidence: {
        // The least sure word speaks for the whole mark, and the cast cuts the fraction off: 71.9
        // is shown as 71.
        float confidence = 100;
        for (int i = mark.word; i < mark.word + mark.words && i < scan.words.size(); ++i)
            confidence = std::min(confidence, scan.words[i].confidence);
        return texts::message(Msg::DoubtLowConfidence)
            .arg(QString::number(static_cast<int>(confidence)));
    }
    case Doubt::LetterInNumber:
        return texts::message(Msg::DoubtLetterInNumber);
    case Doubt::LostMark:
        return texts::message(Msg::DoubtLostMark);
    case Doubt::SplitNumber:
        return texts::message(Msg::DoubtSplitNumber);
    case Doubt::None:
        break;
    }
    return {};
}

namespace {

bool isCall(const reading::Clause& clause) {
    using Kind = reading::Clause::Kind;
    return clause.kind == Kind::Boundary || clause.kind == Kind::Tie || clause.kind == Kind::Curve;
}

// Ends are exclusive, so spans that merely touch, such as 0 to 5 and 5 to 9, do not overlap.
bool overlaps(const TextSpan& a, const reading::Span& b) {
    return a.start < b.end() && b.start < a.end();
}

} // namespace

ScanCalls readScanCalls(const ScanText& scan, const QLocale& locale, const Confirmed& confirmed) {
    ScanCalls calls;
    calls.readable = readableScan(scan, confirmed);
    calls.reading = reading::readDescription(calls.readable.text, locale);
    for (const ScanMark& mark : std::as_const(calls.readable.doubts)) {
        // A mark with a digit or degree sign holds the calls back even outside a call's clause;
        // other words do so only inside one. The loop runs on after a hit because every call
        // clause the mark touches must have its row held.
        bool held = mayChangeACall(mark);
        for (const reading::Clause& clause : std::as_const(calls.reading.clauses))
            if (isCall(clause) && overlaps(mark.span, clause.span)) {
                held = true;
                if (clause.row >= 0 && !calls.heldRows.contains(clause.row))
                    calls.heldRows.append(clause.row);
            }
        // A doubt passed over here still stands in readable.doubts.
        if (!held)
            continue;
        calls.holding.append(mark);
        const ScanPlace place = placeOf(scan, calls.readable, mark.span.start);
        calls.refusals << texts::message(Msg::ScanDoubtfulWord)
                              .arg(QString::number(place.page), QString::number(place.line),
                                   mark.read, doubtText(mark, scan));
    }
    std::sort(calls.heldRows.begin(), calls.heldRows.end());
    for (const reading::Clause& clause : std::as_const(calls.reading.clauses)) {
        if (!clause.refused())
            continue;
        const ScanPlace place = placeOf(scan, calls.readable, clause.span.start);
        // A clause without a phrase of its own is quoted from the readable text; simplified() then
        // turns line breaks into spaces, keeping the message on one line.
        const QString phrase = clause.phrase.isEmpty()
                                   ? calls.readable.text.mid(clause.span.start, clause.span.length)
                                   : clause.phrase;
        calls.refusals << texts::message(Msg::ScanUnreadPhrase)
                              .arg(QString::number(place.page), QString::number(place.line),
                                   phrase.simplified(), texts::message(clause.reason));
    }
    // Repairs are listed for the user but do not touch refusals, so they never hold a call back.
    for (const ScanMark& mark : std::as_const(calls.readable.repairs)) {
        const ScanPlace place = placeOf(scan, calls.readable, mark.span.start);
        calls.repairs << texts::message(Msg::ScanRepaired)
                             .arg(QString::number(place.page), QString::number(place.line),
                                  mark.read, mark.repaired);
    }
    return calls;
}

// Relies on the doubts being in text order without overlap, as readableScan appends them. The
// repaired word is skipped and the recognized one put in its place: "of 954.63 feet" becomes "of
// [[954. 63]] feet".
QString markedText(const ReadableScan& readable) {
    QString text;
    qsizetype at = 0;
    for (const ScanMark& mark : readable.doubts) {
        text += readable.text.mid(at, mark.span.start - at);
        text += QStringLiteral("[[") + mark.read + QStringLiteral("]]");
        at = mark.span.end();
    }
    text += readable.text.mid(at);
    return text;
}

} // namespace scan
