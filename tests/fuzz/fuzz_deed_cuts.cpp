// Real descriptions cut and joined at random into the description reader: it
// never crashes or hangs, it accounts for every part of the text with a
// clause in the text's order, each clause names a row it read or none, every
// refused clause is in the list of refusals, and an all-or-nothing reading
// that refuses gives no calls. The seeds are published descriptions; the
// mutator cuts pieces out of them, doubles them and joins two of them at
// word boundaries, as a user's selection and paste would.
#include "reading/CallReader.h"

#include <QLocale>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

[[noreturn]] void fail(const char* what, const QString& text) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.toUtf8().constData());
    std::abort();
}

// A place in text at a word's start or end, near at.
std::size_t boundaryNear(const std::string& text, std::size_t at) {
    at = std::min(at, text.size());
    while (at < text.size() && at > 0 && text[at - 1] != ' ' && text[at - 1] != '\n')
        ++at;
    return at;
}

void check(const QString& text, const QLocale& locale) {
    const reading::CallReading whole = reading::readDescription(text, locale);
    qsizetype covered = 0;
    int refused = 0;
    for (const reading::Clause& c : whole.clauses) {
        if (c.span.start < 0 || c.span.length <= 0 || c.span.end() > text.size())
            fail("a clause lies outside the text", text);
        if (c.kind == reading::Clause::Kind::RecordCall)
            continue; // inside its call's
        if (c.span.start < covered)
            fail("clauses overlap or run out of order", text);
        if (!text.mid(covered, c.span.start - covered).trimmed().isEmpty())
            fail("a part of the text is in no clause", text);
        covered = c.span.end();
        const bool call = c.kind == reading::Clause::Kind::Boundary ||
                          c.kind == reading::Clause::Kind::Tie ||
                          c.kind == reading::Clause::Kind::Curve;
        if (call != (c.row >= 0) || c.row >= whole.rows.size())
            fail("a clause names a row it did not read", text);
        if (call && whole.rows[c.row].tie != (c.kind == reading::Clause::Kind::Tie))
            fail("a tie's clause is not a tie's", text);
        refused += c.refused() ? 1 : 0;
    }
    if (!text.mid(covered).trimmed().isEmpty())
        fail("the end of the text is in no clause", text);
    if (refused != whole.refusals.size())
        fail("the refusals listed are not the clauses refused", text);
    const reading::CallReading allOrNothing =
        reading::readCalls(text, locale, reading::Leniency::Description);
    if (allOrNothing.problem && !allOrNothing.rows.isEmpty())
        fail("a refused text gave calls", text);
    if (!allOrNothing.problem && !whole.refusals.isEmpty())
        fail("a text with refused clauses was taken", text);
}

} // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
    std::minstd_rand random(seed);
    std::string text(reinterpret_cast<const char*>(data), size);
    switch (random() % 4) {
    case 0: { // cut a piece out
        if (text.empty())
            break;
        const std::size_t from = boundaryNear(text, random() % text.size());
        const std::size_t to = boundaryNear(text, from + random() % 200);
        text.erase(from, to - from);
        break;
    }
    case 1: { // keep a piece only, as a selection copies it
        if (text.empty())
            break;
        const std::size_t from = boundaryNear(text, random() % text.size());
        const std::size_t to = boundaryNear(text, from + 1 + random() % text.size());
        text = text.substr(from, to - from);
        break;
    }
    case 2: { // a piece again somewhere else
        if (text.empty())
            break;
        const std::size_t from = boundaryNear(text, random() % text.size());
        const std::size_t to = boundaryNear(text, from + random() % 120);
        const std::size_t at = boundaryNear(text, random() % (text.size() + 1));
        text.insert(at, text.substr(from, to - from));
        break;
    }
    default:
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    if (text.size() > maxSize)
        text.resize(maxSize);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}

// Two descriptions joined: the head of one and the tail of the other.
extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* data1, std::size_t size1,
                                                 const std::uint8_t* data2, std::size_t size2,
                                                 std::uint8_t* out, std::size_t maxOutSize,
                                                 unsigned int seed) {
    std::minstd_rand random(seed);
    const std::string first(reinterpret_cast<const char*>(data1), size1);
    const std::string second(reinterpret_cast<const char*>(data2), size2);
    const std::size_t head = boundaryNear(first, first.empty() ? 0 : random() % first.size());
    const std::size_t tail = boundaryNear(second, second.empty() ? 0 : random() % second.size());
    std::string joined = first.substr(0, head) + (random() % 2 ? "\n" : " ") + second.substr(tail);
    if (joined.size() > maxOutSize)
        joined.resize(maxOutSize);
    std::memcpy(out, joined.data(), joined.size());
    return joined.size();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QLocale c = QLocale::c();
    static const QLocale comma(QLocale::German, QLocale::Germany);
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    check(text, c);
    check(text, comma);
    return 0;
}
