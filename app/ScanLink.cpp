/*
 * Keeps a scan's words aligned with the description text in the table and holds back the calls
 * that doubtful words stand in. take and keep fill the state through takeUp; after that the review
 * hook set on the call commands runs follow, which moves the spans with an edit, and then turns
 * the calls that held words overlap into refusals. The held spans and word spans are offsets into
 * text_, so they have to change together with it. The history's companion hooks save that state as
 * a whole and put it back on Undo and Redo.
 */
#include "app/ScanLink.h"

#include "table/CallCommands.h"
#include "table/DescriptionPanel.h"
#include "table/TableHistory.h"
#include "texts/Texts.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace app {

namespace {

const QString scanLayer = QStringLiteral("scan");

// Only these kinds can be held back. A doubtful word in prose, a heading or a stated area leaves
// its clause as it was read.
bool isCall(const reading::Clause& clause) {
    using Kind = reading::Clause::Kind;
    return clause.kind == Kind::Boundary || clause.kind == Kind::Tie || clause.kind == Kind::Curve;
}

int lineAt(const QString& text, qsizetype at) {
    return static_cast<int>(text.left(at).count(QLatin1Char('\n'))) + 1;
}

} // namespace

ScanLink::ScanLink(table::CallCommands& calls, table::DescriptionPanel* panel, QObject* parent)
    : QObject(parent), calls_(calls), panel_(panel) {
    calls_.setReview(
        [this](const QString& text, reading::CallReading& reading) { review(text, reading); });
    // A word confirmed is part of the step that took its call: undone, the call is held again.
    calls_.history().setCompanion(
        [this] {
            return std::any(Kept{scan_, confirmed_, held_, repairs_, wordSpans_, text_});
        },
        [this](const std::any& kept) {
            // A step from before the first scan had none.
            const auto* k = std::any_cast<Kept>(&kept);
            giveBack(k ? *k : Kept{});
        });
}

void ScanLink::giveBack(const Kept& kept) {
    scan_ = kept.scan;
    confirmed_ = kept.confirmed;
    held_ = kept.held;
    repairs_ = kept.repairs;
    wordSpans_ = kept.wordSpans;
    text_ = kept.text;
    // Sent once every field is back, so a listener that asks for held() or confirmed() sees one
    // consistent state.
    emit heldChanged();
    showMarks();
    showPages();
}

void ScanLink::take(const scan::ScanText& scan) {
    // The scan taken and its text pasted are one step.
    calls_.history().step(texts::Caption::StepPaste, [&] { takeHere(scan); });
}

void ScanLink::takeHere(const scan::ScanText& scan) {
    scan_ = scan;
    confirmed_.clear();
    // Comes before the paste, so that text_ and the spans already fit the pasted text when it is
    // reviewed; follow then finds no difference and moves nothing.
    takeUp(scan::readScanCalls(scan_, QLocale()));
    emit heldChanged();
    calls_.paste(text_);
    showMarks();
    showPages();
}

void ScanLink::keep(const scan::ScanText& scan, const reading::ListSource& source) {
    scan_ = scan;
    confirmed_ = source.confirmed;
    takeUp(scan::readScanCalls(scan_, QLocale(), confirmed_));
    // The words move with what the user changed in the text since.
    follow(source.description);
    emit heldChanged();
    showMarks();
    showPages();
}

void ScanLink::takeUp(const scan::ScanCalls& calls) {
    held_.clear();
    for (int i = 0; i < calls.holding.size(); ++i) {
        const scan::ScanMark& mark = calls.holding[i];
        // The refusals run parallel to the holding marks, index for index; value gives an empty
        // reason where there is none.
        held_.append(
            {{mark.span.start, mark.span.length}, mark.word, mark.read, calls.refusals.value(i)});
    }
    repairs_.clear();
    for (int i = 0; i < calls.readable.repairs.size(); ++i) {
        const scan::ScanMark& mark = calls.readable.repairs[i];
        repairs_.append({mark.word, mark.words, calls.repairs.value(i)});
    }
    text_ = calls.readable.text;
    // A word joined to the one before (a number in two words) stands where that one does.
    wordSpans_ = calls.readable.wordSpans;
    // Going upward lets a whole run take its first word's span: lengths 5, 0, 0 end as three
    // copies of the span of length 5.
    for (qsizetype i = 1; i < wordSpans_.size(); ++i)
        if (wordSpans_[i].length == 0)
            wordSpans_[i] = wordSpans_[i - 1];
}

reading::ListSource ScanLink::source(const QString& description) const {
    reading::ListSource source;
    source.description = description;
    // The scan is kept only with the exact text its spans were worked out for. For another
    // description the source carries no path and no confirmed words.
    if (!scan_.path.isEmpty() && description == text_) {
        source.scanPath = QFileInfo(scan_.path).absoluteFilePath();
        source.confirmed = confirmed_;
    }
    return source;
}

void ScanLink::confirm(int word, const QString& text) {
    calls_.history().step(texts::Caption::StepConfirmWord, [&] { confirmHere(word, text); });
}

void ScanLink::confirmHere(int word, const QString& text) {
    const auto it = std::find_if(held_.begin(), held_.end(),
                                 [word](const Held& held) { return held.word == word; });
    if (it == held_.end())
        return;
    // Copied out, because the erase below ends the iterator.
    const reading::Span span = it->span;
    // The word leaves held_ before the text changes, so follow does not take this change for one
    // typed over the word and record it a second time.
    held_.erase(it);
    confirmed_[word] = text;
    // The change is made on a copy. text_ has to stay the old text, since follow compares the new
    // one with it to move the other spans.
    const QString mended = QString(text_).replace(span.start, span.length, text);
    emit heldChanged();
    // A word confirmed as it stands changes no text, so a new review has to be asked for to
    // release its call; a mended word goes in as an edit of the description.
    if (mended == text_)
        calls_.reviewAgain();
    else
        calls_.editDescription(mended);
    showMarks();
}

void ScanLink::follow(const QString& text) {
    if (text == text_)
        return;
    // The edit is what lies between the longest common start and the longest common end, which are
    // kept from overlapping. From "N 45 E" to "N 47 E" the prefix is 3 and the suffix 2, so one
    // character was replaced.
    const qsizetype oldSize = text_.size();
    const qsizetype newSize = text.size();
    qsizetype prefix = 0;
    while (prefix < oldSize && prefix < newSize && text_[prefix] == text[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < oldSize - prefix && suffix < newSize - prefix &&
           text_[oldSize - 1 - suffix] == text[newSize - 1 - suffix])
        ++suffix;
    // Most of the text gone: another description (a paste, a new table), no longer the scan's.
    if (2 * (prefix + suffix) < oldSize) {
        // Of 100 old characters, 49 kept at the two ends forget the scan, while 50 keep it. With
        // scan_ empty, later reviews return at their first check.
        scan_ = {};
        confirmed_.clear();
        held_.clear();
        repairs_.clear();
        wordSpans_.clear();
        text_ = text;
        emit heldChanged();
        showPages();
        return;
    }
    // The words after the edit move with it; those it touches are the user's now.
    QVector<bool> touched(wordSpans_.size(), false);
    for (qsizetype i = 0; i < wordSpans_.size(); ++i) {
        scan::TextSpan& span = wordSpans_[i];
        // A word that ends just where the edit starts is left alone, so typing a space or a comma
        // behind it does not count as touching it.
        if (span.end() <= prefix)
            continue;
        if (span.start >= oldSize - suffix) {
            span.start += newSize - oldSize;
            continue;
        }
        touched[i] = true;
        if (span.start <= prefix && span.end() >= oldSize - suffix)
            span.length += newSize - oldSize; // mended within: still that word of the scan
        else
            span.length = 0;
    }
    // A repair typed over is no longer the reading's.
    repairs_.erase(std::remove_if(repairs_.begin(), repairs_.end(),
                                  [&](const Repair& repair) {
                                      // A repair can cover several words, and one of them touched
                                      // is enough to drop it.
                                      for (int w = repair.word; w < repair.word + repair.words; ++w)
                                          if (touched.value(w))
                                              return true;
                                      return false;
                                  }),
                   repairs_.end());
    bool mended = false;
    // Runs backwards, so removing an entry does not shift those still to be visited.
    for (qsizetype i = held_.size() - 1; i >= 0; --i) {
        Held& held = held_[i];
        if (held.span.end() <= prefix)
            continue;
        if (held.span.start >= oldSize - suffix) {
            held.span.start += newSize - oldSize;
            continue;
        }
        // Typed over: the user's words stand.
        confirmed_[held.word] = text.mid(held.span.start, held.span.length + newSize - oldSize);
        held_.remove(i);
        mended = true;
    }
    text_ = text;
    if (mended)
        emit heldChanged();
    showPages();
}

void ScanLink::review(const QString& text, reading::CallReading& reading) {
    if (scan_.words.isEmpty())
        return;
    // The held spans have to be offsets into the text just read before they are compared with its
    // clauses below.
    follow(text);
    if (held_.isEmpty()) {
        // The last word typed over is no doubt on the text any more.
        showMarks();
        return;
    }
    // The calls a held word stands in are clauses not read, named by the word.
    QVector<bool> heldRow(reading.rows.size(), false);
    for (reading::Clause& clause : reading.clauses) {
        if (!isCall(clause))
            continue;
        QStringList words;
        for (const Held& held : std::as_const(held_))
            if (held.span.start < clause.span.end() && clause.span.start < held.span.end())
                words << held.read;
        if (words.isEmpty())
            continue;
        // Noted before the clause loses its row number below, since the clause is the only way
        // from the held word to its row.
        if (clause.row >= 0 && clause.row < heldRow.size())
            heldRow[clause.row] = true;
        clause.kind = reading::Clause::Kind::Refused;
        clause.row = -1;
        clause.reason = texts::Msg::ScanDoubtInCall;
        clause.phrase = words.join(QLatin1Char(' '));
        reading.refusals.append({lineAt(text, clause.span.start), clause.phrase, clause.reason});
    }
    // The refusals added above stand behind the reader's own. Sorting puts them in line order, and
    // a stable sort keeps several on one line in the order they came.
    std::stable_sort(reading.refusals.begin(), reading.refusals.end(),
                     [](const reading::LineProblem& a, const reading::LineProblem& b) {
                         return a.line < b.line;
                     });
    // The rows held back go; the others keep their clauses.
    traverse::CallRows rows;
    // Maps old row numbers to new ones. Of rows 0 to 3 with row 1 held, rows 0, 2 and 3 become 0,
    // 1 and 2, and a clause that still named row 1 would get -1.
    QHash<int, int> moved;
    for (int i = 0; i < reading.rows.size(); ++i)
        if (!heldRow[i]) {
            moved.insert(i, static_cast<int>(rows.size()));
            rows << reading.rows[i];
        }
    for (reading::Clause& clause : reading.clauses)
        if (clause.row >= 0)
            clause.row = moved.value(clause.row, -1);
    reading.rows = rows;
    // Counted afresh, because a row held back may have been a tie.
    reading.ties = static_cast<int>(std::count_if(
        rows.cbegin(), rows.cend(), [](const traverse::CallRow& row) { return row.tie; }));
    showMarks();
}

void ScanLink::showMarks() {
    if (!panel_)
        return;
    table::PanelMarks marks;
    for (const Held& held : std::as_const(held_)) {
        table::PanelMark mark;
        mark.kind = table::PanelMark::Kind::Doubt;
        mark.start = held.span.start;
        mark.length = held.span.length;
        mark.tag = QStringLiteral("?");
        mark.spoken = held.why;
        marks << mark;
    }
    // The repairs, where the text still has their words as the scan gave them.
    for (const Repair& repair : std::as_const(repairs_)) {
        // The mark runs from the start of the repair's first word to the end of its last. Where
        // either has been typed over its span is empty and no mark is made.
        const scan::TextSpan first = wordSpans_.value(repair.word);
        const scan::TextSpan last = wordSpans_.value(repair.word + repair.words - 1);
        if (first.length <= 0 || last.length <= 0)
            continue;
        table::PanelMark mark;
        mark.kind = table::PanelMark::Kind::Repaired;
        mark.start = first.start;
        mark.length = last.end() - first.start;
        mark.spoken = repair.told;
        marks << mark;
    }
    panel_->setMarks(scanLayer, marks);
}

void ScanLink::showPages() {
    if (!panel_)
        return;
    QVector<QImage> pages;
    for (const scan::ScanPage& page : std::as_const(scan_.pages))
        pages << page.image;
    table::PanelWords words;
    // Words and spans are paired by index. Once follow has forgotten the scan both lists are
    // empty, and the panel is handed no pages and no words.
    for (qsizetype i = 0; i < scan_.words.size() && i < wordSpans_.size(); ++i) {
        const scan::ScanWord& word = scan_.words[i];
        words << table::PanelWord{word.page, word.box, word.line, wordSpans_[i].start,
                                  wordSpans_[i].length};
    }
    panel_->setPages(pages, words);
}

} // namespace app
