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
            return std::any(Kept{scan_, confirmed_, held_, text_});
        },
        [this](const std::any& kept) {
            if (const auto* k = std::any_cast<Kept>(&kept))
                giveBack(*k);
        });
}

void ScanLink::giveBack(const Kept& kept) {
    scan_ = kept.scan;
    confirmed_ = kept.confirmed;
    held_ = kept.held;
    text_ = kept.text;
    emit heldChanged();
    showMarks();
}

void ScanLink::take(const scan::ScanText& scan) {
    // The scan taken and its text pasted are one step.
    calls_.history().step(texts::Caption::StepPaste, [&] { takeHere(scan); });
}

void ScanLink::takeHere(const scan::ScanText& scan) {
    scan_ = scan;
    confirmed_.clear();
    held_.clear();
    const scan::ScanCalls calls = scan::readScanCalls(scan_, QLocale());
    for (int i = 0; i < calls.holding.size(); ++i) {
        const scan::ScanMark& mark = calls.holding[i];
        held_.append(
            {{mark.span.start, mark.span.length}, mark.word, mark.read, calls.refusals.value(i)});
    }
    text_ = calls.readable.text;
    emit heldChanged();
    calls_.paste(text_);
    showMarks();
}

void ScanLink::keep(const scan::ScanText& scan, const reading::ListSource& source) {
    scan_ = scan;
    confirmed_ = source.confirmed;
    held_.clear();
    const scan::ScanCalls calls = scan::readScanCalls(scan_, QLocale(), confirmed_);
    for (int i = 0; i < calls.holding.size(); ++i) {
        const scan::ScanMark& mark = calls.holding[i];
        held_.append(
            {{mark.span.start, mark.span.length}, mark.word, mark.read, calls.refusals.value(i)});
    }
    // The words move with what the user changed in the text since.
    text_ = calls.readable.text;
    follow(source.description);
    emit heldChanged();
    showMarks();
}

reading::ListSource ScanLink::source(const QString& description) const {
    reading::ListSource source;
    source.description = description;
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
    const reading::Span span = it->span;
    held_.erase(it);
    confirmed_[word] = text;
    const QString mended = QString(text_).replace(span.start, span.length, text);
    emit heldChanged();
    if (mended == text_)
        calls_.reviewAgain();
    else
        calls_.editDescription(mended);
    showMarks();
}

void ScanLink::follow(const QString& text) {
    if (text == text_)
        return;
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
        scan_ = {};
        confirmed_.clear();
        held_.clear();
        text_ = text;
        emit heldChanged();
        return;
    }
    bool mended = false;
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
}

void ScanLink::review(const QString& text, reading::CallReading& reading) {
    if (scan_.words.isEmpty())
        return;
    follow(text);
    if (held_.isEmpty())
        return;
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
        if (clause.row >= 0 && clause.row < heldRow.size())
            heldRow[clause.row] = true;
        clause.kind = reading::Clause::Kind::Refused;
        clause.row = -1;
        clause.reason = texts::Msg::ScanDoubtInCall;
        clause.phrase = words.join(QLatin1Char(' '));
        reading.refusals.append({lineAt(text, clause.span.start), clause.phrase, clause.reason});
    }
    std::stable_sort(reading.refusals.begin(), reading.refusals.end(),
                     [](const reading::LineProblem& a, const reading::LineProblem& b) {
                         return a.line < b.line;
                     });
    // The rows held back go; the others keep their clauses.
    traverse::CallRows rows;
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
    panel_->setMarks(scanLayer, marks);
}

} // namespace app
