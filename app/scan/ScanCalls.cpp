#include "app/scan/ScanCalls.h"

#include "texts/Texts.h"

#include <algorithm>

using texts::Msg;

namespace scan {
namespace {

// Where a line of the readable text starts, counted from 1.
qsizetype lineStart(const QString& text, int line) {
    qsizetype at = 0;
    for (int i = 1; i < line && at >= 0; ++i) {
        at = text.indexOf(QLatin1Char('\n'), at);
        if (at >= 0)
            ++at;
    }
    return std::max<qsizetype>(at, 0);
}

} // namespace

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

ScanCalls readScanCalls(const ScanText& scan, const QLocale& locale, const Confirmed& confirmed) {
    ScanCalls calls;
    calls.readable = readableScan(scan, confirmed);
    calls.reading =
        traverse::readCalls(calls.readable.text, locale, traverse::Leniency::Description);
    for (const ScanMark& mark : std::as_const(calls.readable.doubts)) {
        if (!mayChangeACall(mark))
            continue;
        calls.holding.append(mark);
        const ScanPlace place = placeOf(scan, calls.readable, mark.span.start);
        calls.refusals << texts::message(Msg::ScanDoubtfulWord)
                              .arg(QString::number(place.page), QString::number(place.line),
                                   mark.read, doubtText(mark, scan));
    }
    if (const std::optional<traverse::LineProblem>& problem = calls.reading.problem) {
        const ScanPlace place =
            placeOf(scan, calls.readable, lineStart(calls.readable.text, problem->line));
        calls.refusals << texts::message(Msg::ScanUnreadPhrase)
                              .arg(QString::number(place.page), QString::number(place.line),
                                   problem->text, texts::message(problem->reason));
    }
    for (const ScanMark& mark : std::as_const(calls.readable.repairs)) {
        const ScanPlace place = placeOf(scan, calls.readable, mark.span.start);
        calls.repairs << texts::message(Msg::ScanRepaired)
                             .arg(QString::number(place.page), QString::number(place.line),
                                  mark.read, mark.repaired);
    }
    return calls;
}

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
