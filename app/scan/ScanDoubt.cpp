#include "app/scan/ScanDoubt.h"

#include <QSet>

namespace scan {
namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Shapes a degree sign is read as that are no digit or letter: a masculine
// ordinal, a ring above, a superscript zero.
bool looksLikeDegree(QChar c) {
    return c == QChar(0x00BA) || c == QChar(0x02DA) || c == QChar(0x2070);
}

bool isMinuteMark(QChar c) {
    return c == QLatin1Char('\'') || c == QChar(0x2019) || c == QChar(0x2032) || c == QChar(0x2018);
}

bool isSecondMark(QChar c) {
    return c == QLatin1Char('"') || c == QChar(0x201D) || c == QChar(0x2033) || c == QChar(0x201C);
}

bool isMark(QChar c) {
    return c == QChar(0x00B0) || looksLikeDegree(c) || isMinuteMark(c) || isSecondMark(c);
}

// The digit a letter is confused with; none for any other.
QChar digitFor(QChar c) {
    switch (c.unicode()) {
    case 'O':
    case 'o':
        return QLatin1Char('0');
    case 'l':
    case 'I':
    case '|':
        return QLatin1Char('1');
    case 'S':
        return QLatin1Char('5');
    case 'B':
        return QLatin1Char('8');
    default:
        return {};
    }
}

bool isDirectionWord(const QString& word) {
    static const QSet<QString> words = {QStringLiteral("N"), QStringLiteral("S"),
                                        QStringLiteral("NORTH"), QStringLiteral("SOUTH")};
    return words.contains(word.toUpper());
}

bool isSideWord(const QString& word) {
    static const QSet<QString> words = {QStringLiteral("E"), QStringLiteral("W"),
                                        QStringLiteral("EAST"), QStringLiteral("WEST")};
    return words.contains(word.toUpper());
}

// A word followed by another on its line with a number split between them:
// "954." and "63", "954" and ".63", "1" and "183.10".
bool splitBetween(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    // A comma before a space is the text's own ("May 29, 1924"); a point is not.
    const auto isPoint = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); };
    const qsizetype n = a.size();
    if (n >= 2 && a[n - 1] == QLatin1Char('.') && isDigit(a[n - 2]) && isDigit(b[0]))
        return true;
    if (isDigit(a[n - 1]) && b.size() >= 2 && isPoint(b[0]) && isDigit(b[1]))
        return true;
    // Thousands apart from their hundreds.
    bool allDigits = n <= 3;
    for (const QChar c : a)
        allDigits = allDigits && isDigit(c);
    return allDigits && b.size() >= 5 && isDigit(b[0]) && isDigit(b[1]) && isDigit(b[2]) &&
           isPoint(b[3]) && isDigit(b[4]);
}

} // namespace

WordRepair repairWord(const QString& word, const QString& before, const QString& after) {
    WordRepair repair{word, Doubt::None, false};
    QString& out = repair.text;
    const qsizetype n = out.size();
    bool repaired = false;
    const auto doubt = [&repair](Doubt kind) {
        if (repair.doubt == Doubt::None)
            repair.doubt = kind;
    };

    // A degree sign read as another small circle after the degrees reads one way.
    for (qsizetype i = 1; i < n; ++i)
        if (looksLikeDegree(out[i]) && isDigit(out[i - 1])) {
            out[i] = QChar(0x00B0);
            repaired = true;
        }
    // So does the letter o between a bearing's degrees and its marked minutes.
    for (qsizetype i = 1; i + 1 < n; ++i) {
        if (out[i] != QLatin1Char('o'))
            continue;
        qsizetype a = i;
        while (a > 0 && isDigit(out[a - 1]))
            --a;
        qsizetype b = i + 1;
        while (b < n && isDigit(out[b]))
            ++b;
        const bool degrees =
            i - a >= 1 && i - a <= 3 &&
            (a == 0 || !out[a - 1].isLetterOrNumber() || isDirectionWord(QString(out[a - 1])));
        if (degrees && b - i - 1 >= 1 && b - i - 1 <= 2 && b < n && isMinuteMark(out[b])) {
            out[i] = QChar(0x00B0);
            repaired = true;
        }
    }

    // And a minute's mark after the degrees where the minutes carry their own
    // ("0’20’40”"): two minutes' marks in a row cannot be.
    for (qsizetype i = 1; i + 2 < n; ++i) {
        if (!isMinuteMark(out[i]) || !isDigit(out[i - 1]))
            continue;
        qsizetype a = i;
        while (a > 0 && isDigit(out[a - 1]))
            --a;
        qsizetype b = i + 1;
        while (b < n && isDigit(out[b]))
            ++b;
        const bool degrees =
            i - a <= 3 && (a == 0 || (!isDigit(out[a - 1]) && !isMark(out[a - 1])));
        if (degrees && b - i - 1 >= 1 && b - i - 1 <= 2 && b < n && isMinuteMark(out[b])) {
            out[i] = QChar(0x00B0);
            repaired = true;
        }
    }

    // Letters among digits.
    const auto isPoint = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); };
    for (qsizetype i = 0; i < n;) {
        if (digitFor(out[i]).isNull()) {
            ++i;
            continue;
        }
        qsizetype j = i;
        bool fiveOrEight = false;
        while (j < n && !digitFor(out[j]).isNull()) {
            fiveOrEight = fiveOrEight || out[j] == QLatin1Char('S') || out[j] == QLatin1Char('B');
            ++j;
        }
        const bool prevDigit =
            i > 0 && (isDigit(out[i - 1]) || (i > 1 && isPoint(out[i - 1]) && isDigit(out[i - 2])));
        const bool nextDigit =
            j < n && (isDigit(out[j]) || (j + 1 < n && isPoint(out[j]) && isDigit(out[j + 1])));
        const bool prevLetter = i > 0 && out[i - 1].isLetter();
        // An S or a B among letters or before digits is a direction or a word
        // ("S02°", "T2S"); only between digits, or digits and a mark, is it one of them.
        // A number with decimals ends in no letter ("100.5B").
        bool decimals = false;
        for (qsizetype k = i - 1; k >= 0 && (isDigit(out[k]) || isPoint(out[k])); --k)
            decimals = decimals || out[k] == QLatin1Char('.');
        const bool ends = j == n || !out[j].isLetter();
        const bool inNumber = fiveOrEight ? prevDigit && (nextDigit || (j < n && isMark(out[j])) ||
                                                          (decimals && ends))
                                          : prevDigit || (nextDigit && !prevLetter);
        if (inNumber) {
            for (qsizetype k = i; k < j; ++k)
                out[k] = digitFor(out[k]);
            doubt(Doubt::LetterInNumber);
        }
        i = j;
    }

    // Marked minutes with more than two digits: the degree sign lost, or read
    // as 0, in a bearing ("N4530'", "45030'").
    for (qsizetype b = 0; b < n; ++b) {
        if (!isMinuteMark(out[b]) || b == 0 || !isDigit(out[b - 1]))
            continue;
        qsizetype a = b;
        while (a > 0 && isDigit(out[a - 1]))
            --a;
        if (b - a < 3 || (a > 0 && (isPoint(out[a - 1]) || out[a - 1] == QChar(0x00B0))))
            continue;
        const bool afterDirection =
            a > 0 ? isDirectionWord(QString(out[a - 1])) : isDirectionWord(before);
        qsizetype c = b + 1;
        while (c < n && isDigit(out[c]))
            ++c;
        const bool seconds = c > b + 1 && c < n && isSecondMark(out[c]);
        const bool side = (c < n && isSideWord(QString(out[c]))) || (c == n && isSideWord(after));
        if (!afterDirection && !seconds && !side)
            continue;
        if (b - a >= 4 && out[b - 3] == QLatin1Char('0'))
            out[b - 3] = QChar(0x00B0);
        else
            out.insert(b - 2, QChar(0x00B0));
        doubt(Doubt::LostMark);
        break;
    }

    repair.silent = repaired && repair.doubt == Doubt::None;
    return repair;
}

bool mayChangeACall(const ScanMark& mark) {
    // A minute's or a second's mark is a call's only beside digits; alone it quotes.
    for (const QString& text : {mark.read, mark.repaired})
        for (const QChar c : text)
            if (isDigit(c) || c == QChar(0x00B0) || looksLikeDegree(c))
                return true;
    return false;
}

ReadableScan readableScan(const ScanText& scan, const Confirmed& confirmed) {
    ReadableScan readable;
    const QVector<ScanWord>& words = scan.words;
    readable.wordSpans.resize(words.size());
    const auto sameLine = [&words](qsizetype a, qsizetype b) {
        return a >= 0 && b < words.size() && words[a].page == words[b].page &&
               words[a].line == words[b].line;
    };
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i > 0)
            readable.text += sameLine(i - 1, i) ? QLatin1Char(' ') : QLatin1Char('\n');
        const QString before = sameLine(i - 1, i) ? words[i - 1].text : QString();
        const QString after = sameLine(i, i + 1) ? words[i + 1].text : QString();
        const bool split = sameLine(i, i + 1) && splitBetween(words[i].text, words[i + 1].text);
        const qsizetype start = readable.text.size();

        ScanMark mark;
        mark.word = static_cast<int>(i);
        mark.words = split ? 2 : 1;
        mark.read = split ? words[i].text + QLatin1Char(' ') + words[i + 1].text : words[i].text;
        QString text;
        if (const auto it = confirmed.constFind(static_cast<int>(i)); it != confirmed.cend()) {
            text = *it;
        } else {
            const WordRepair repair = repairWord(words[i].text, before, after);
            text = repair.text;
            mark.doubt = repair.doubt;
            bool silent = repair.silent;
            float confidence = words[i].confidence;
            if (split) {
                const QString afterNext = sameLine(i + 1, i + 2) ? words[i + 2].text : QString();
                const WordRepair next = repairWord(words[i + 1].text, words[i].text, afterNext);
                text += next.text;
                silent = silent || next.silent;
                confidence = std::min(confidence, words[i + 1].confidence);
                mark.doubt = Doubt::SplitNumber;
            }
            if (mark.doubt == Doubt::None && confidence < doubtBelow)
                mark.doubt = Doubt::LowConfidence;
            mark.repaired = text;
            mark.span = {start, text.size()};
            if (mark.doubt != Doubt::None)
                readable.doubts.append(mark);
            else if (silent)
                readable.repairs.append(mark);
        }
        readable.text += text;
        readable.wordSpans[i] = {start, text.size()};
        if (split) {
            ++i;
            readable.wordSpans[i] = {readable.text.size(), 0};
        }
    }
    if (!words.isEmpty())
        readable.text += QLatin1Char('\n');
    return readable;
}

} // namespace scan
