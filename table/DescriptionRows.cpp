/*
 * Carries a description's clauses between the text's reading, the table and the saved call list. A
 * clause's index in the reading is the link throughout: rowsOf stores it in each row it makes from
 * a clause, marksOf looks up the table's lines by it to mark the text, and listComments writes it
 * out beside the text. keptIn goes the other way, reading the saved text again and giving the
 * list's rows their indices back, so the indices hold only while the text read is the text they
 * were taken from. The functions keep no state of their own; what they share is the form of the
 * comment lines.
 */
#include "table/DescriptionRows.h"

#include "reading/DescriptionOutlines.h"
#include "table/TraverseModel.h"
#include "texts/Texts.h"

#include <QHash>
#include <limits>

using reading::Clause;
using texts::Caption;

namespace table {

namespace description {

namespace {
// The kinds that can stand for a table line of their own. A record call is not among them: it is
// tied to the row of another clause, so rowsOf gives it no row.
bool isCall(const Clause& clause) {
    return clause.kind == Clause::Kind::Boundary || clause.kind == Clause::Kind::Tie ||
           clause.kind == Clause::Kind::Curve;
}
} // namespace

traverse::CallRows rowsOf(const reading::CallReading& reading) {
    traverse::CallRows rows;
    // Each outline of several under its heading line.
    qsizetype outline = 0;
    // Puts in the headings of the outlines that begin at or before the clause. The outer counter
    // only moves forward, so each heading goes in once, and the outlines must come in the order of
    // their first clauses, as the loop stops at the first one that begins later.
    const auto headUpTo = [&](int clause) {
        for (; outline < reading.outlines.size() && reading.outlines[outline].firstClause <= clause;
             ++outline) {
            traverse::CallRow heading;
            heading.heading = traverse::CallRow::Heading{reading.outlines[outline].name,
                                                         reading.outlines[outline].exception};
            rows << heading;
        }
    };
    for (int i = 0; i < reading.clauses.size(); ++i) {
        // Called for every clause, also for those that give no row, and before the refused ones
        // are handled, so that an unread line at the start of an outline falls under its heading.
        headUpTo(i);
        const Clause& clause = reading.clauses[i];
        if (clause.refused()) {
            traverse::CallRow unread;
            unread.unread = traverse::CallRow::Unread{clause.reason, clause.phrase};
            unread.clause = i;
            rows << unread;
            continue;
        }
        const bool read = clause.kind == Clause::Kind::Boundary ||
                          clause.kind == Clause::Kind::Tie || clause.kind == Clause::Kind::Curve;
        // A clause without a valid row gives no line; the range check keeps the lookup below
        // inside the rows.
        if (!read || clause.row < 0 || clause.row >= reading.rows.size())
            continue;
        traverse::CallRow row = reading.rows[clause.row];
        row.clause = i;
        rows << row;
    }
    // Puts in the headings still left, those of outlines that begin after the last clause.
    headUpTo(std::numeric_limits<int>::max());
    // An unread line takes the kind of the line read after it, so that the
    // ties stay above the boundary whatever it turns out to be; the last
    // line of an outline is the boundary's.
    bool tie = false;
    // Goes from the bottom up, since an unread line depends on the one after it. With tie, unread,
    // tie, boundary, unread, the last line is no tie and the second is one. Reaching a heading
    // clears the flag, so an outline's first line does not decide the kind of the unread lines
    // ending the outline above.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (row->heading)
            tie = false;
        else if (row->unread)
            row->tie = tie;
        else
            tie = row->tie;
    }
    return rows;
}

PanelMarks marksOf(const reading::CallReading& reading, const TraverseModel& model) {
    // Which line of the table stands for each clause.
    QHash<int, int> lineOfClause;
    // Lines count from 1, which leaves 0 free to mean no line. Where several lines carry the same
    // clause, the first one stands for it.
    for (int line = 1; line <= model.lineCount(); ++line) {
        const int clause = model.row(line).clause;
        if (clause >= 0 && !lineOfClause.contains(clause))
            lineOfClause.insert(clause, line);
    }
    // And for each row read, through its clause: a record call stands beside one.
    QHash<int, int> lineOfRow;
    for (int i = 0; i < reading.clauses.size(); ++i) {
        const Clause& clause = reading.clauses[i];
        // The record call itself is left out here, since it names the same row as the clause it
        // stands beside and would otherwise compete for the entry.
        if (clause.kind != Clause::Kind::RecordCall && clause.row >= 0 && lineOfClause.contains(i))
            lineOfRow.insert(clause.row, lineOfClause.value(i));
    }
    PanelMarks marks;
    // Gives one mark for each clause, in order, so a mark's index is its clause's index.
    for (int i = 0; i < reading.clauses.size(); ++i) {
        const Clause& clause = reading.clauses[i];
        PanelMark mark;
        mark.start = clause.span.start;
        mark.length = clause.span.length;
        const int line = lineOfClause.value(i, 0);
        const bool unread = line > 0 && model.isUnread(line);
        // Marks the clause by the line it has in the table now, not by the kind it was read as: a
        // clause read as boundary is marked a tie if its line has become one.
        const auto asLine = [&] {
            if (line == 0) {
                mark.kind = PanelMark::Kind::LeftOut;
                mark.spoken = texts::caption(Caption::MarkLeftOut);
                return;
            }
            mark.line = line;
            // Named as the table's Line column names it: the boundary's lines
            // below the ties, each outline of several from its heading.
            const int number = model.callNumber(line);
            if (model.isTie(line)) {
                mark.kind = PanelMark::Kind::Tie;
                mark.tag = texts::caption(Caption::TieLabel).arg(number);
                mark.spoken = texts::caption(Caption::MarkTie).arg(number);
            } else if (model.isCurve(line)) {
                mark.kind = PanelMark::Kind::Curve;
                mark.tag = QString::number(number);
                mark.spoken = texts::caption(Caption::MarkCurve).arg(number);
            } else {
                mark.kind = PanelMark::Kind::Line;
                mark.tag = QString::number(number);
                mark.spoken = texts::caption(Caption::MarkLine).arg(number);
            }
        };
        switch (clause.kind) {
        case Clause::Kind::Boundary:
        case Clause::Kind::Tie:
        case Clause::Kind::Curve:
            if (unread) {
                // Read here, but held unread in the table (a list's word still in doubt).
                mark.kind = PanelMark::Kind::Refused;
                mark.line = line;
                mark.tag = TraverseModel::unreadMark();
                mark.spoken = texts::caption(Caption::MarkNotRead)
                                  .arg(texts::inSentence(model.row(line).unread->reason));
            } else {
                asLine();
            }
            break;
        case Clause::Kind::Refused:
            if (unread) {
                mark.kind = PanelMark::Kind::Refused;
                mark.line = line;
                mark.tag = TraverseModel::unreadMark();
                mark.spoken =
                    texts::caption(Caption::MarkNotRead).arg(texts::inSentence(clause.reason));
            } else {
                // Typed over, or deleted: what the user made of it.
                asLine();
            }
            break;
        case Clause::Kind::StatedArea:
            mark.kind = PanelMark::Kind::StatedArea;
            mark.spoken = texts::caption(Caption::MarkStatedArea);
            break;
        case Clause::Kind::RecordCall:
            mark.kind = PanelMark::Kind::RecordCall;
            mark.line = lineOfRow.value(clause.row, 0);
            mark.spoken =
                mark.line > 0
                    ? texts::caption(Caption::MarkRecordCall).arg(model.callNumber(mark.line))
                    : texts::caption(Caption::MarkLeftOut);
            break;
        case Clause::Kind::Heading:
        case Clause::Kind::Prose:
        case Clause::Kind::ListMarker:
        case Clause::Kind::Closing:
            mark.kind = PanelMark::Kind::LeftOut;
            mark.spoken = texts::caption(Caption::MarkLeftOut);
            break;
        }
        marks << mark;
    }
    return marks;
}

namespace {
// Both the writer and the reader use these, so a change to one of them makes lists saved before it
// unrecognised. The blank at the end of the description's prefix belongs to the prefix, not to the
// text.
const QString descriptionComment = QStringLiteral("# description: ");
const QString clausesComment = QStringLiteral("# clauses:");
const QString unreadWord = QStringLiteral("?");
const QString typedWord = QStringLiteral("-");
} // namespace

QString listComments(const TraverseModel& model) {
    if (model.description().isEmpty())
        return QString();
    QString text;
    // Empty lines are written too, so that joining the lines again gives the same text and the
    // clause indices still fit.
    for (const QString& line : model.description().split(QLatin1Char('\n')))
        text += descriptionComment + line + QLatin1Char('\n');
    QStringList words;
    for (int line = 1; line <= model.lineCount(); ++line) {
        const traverse::CallRow row = model.row(line);
        // A line that is neither unread nor complete gets no word, as a word without a row in the
        // list would upset the matching in keptIn.
        if (model.isUnread(line))
            words << unreadWord + QString::number(row.clause);
        else if (model.isComplete(line))
            words << (row.clause >= 0 ? QString::number(row.clause) : typedWord);
    }
    return text + clausesComment + QLatin1Char(' ') + words.join(QLatin1Char(' ')) +
           QLatin1Char('\n');
}

std::optional<Kept> keptIn(const QString& listText, const traverse::CallRows& listRows,
                           const Read& read, std::optional<texts::Msg> keptUnread) {
    QStringList described;
    QStringList words;
    for (const QString& line : listText.split(QLatin1Char('\n'))) {
        if (line.startsWith(descriptionComment))
            described << line.mid(descriptionComment.size());
        else if (line == descriptionComment.trimmed())
            described << QString();
        else if (line.startsWith(clausesComment))
            words = line.mid(clausesComment.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    if (described.isEmpty())
        return std::nullopt;
    Kept kept;
    kept.text = described.join(QLatin1Char('\n'));
    // The rows start out unlinked, and the linked ones replace them only at the very end. Each
    // early return below therefore gives the whole list unlinked, never half linked.
    kept.rows = listRows;
    const reading::CallReading reading = read(kept.text);
    // Turns a word into a clause index. The flag comes back false for a word that is no number or
    // lies outside the clauses of this reading.
    const auto clauseAt = [&](const QString& word, bool* ok) {
        const int clause = word.toInt(ok);
        *ok = *ok && clause >= 0 && clause < reading.clauses.size();
        return clause;
    };
    traverse::CallRows linked;
    qsizetype next = 0;
    // An unread line of an outline comes after its heading and before the next one's.
    int headed = 0;
    // Takes the list's headings that belong above an unread line. With outlines starting at
    // clauses 0 and 5 and one heading taken, "?6" takes the second heading first, while "?3"
    // leaves it and stays in the first outline.
    const auto headUpTo = [&](int clause) {
        int before = 0;
        for (const reading::CallReading::Outline& outline : reading.outlines)
            before += outline.firstClause <= clause ? 1 : 0;
        while (next < listRows.size() && listRows[next].heading && headed < before) {
            linked << listRows[next++];
            ++headed;
        }
    };
    // Words and rows are walked side by side, but an unread word uses up no row. For "1 3 ?5 7"
    // the list's three rows get clauses 1, 3 and 7, and a new unread row goes in before the third.
    for (const QString& word : std::as_const(words)) {
        bool ok = true;
        if (word.startsWith(unreadWord)) {
            const int clause = clauseAt(word.mid(1), &ok);
            if (!ok)
                return kept;
            const Clause& was = reading.clauses[clause];
            // A refused clause is always accepted. One that now reads as a call is accepted only
            // when there is a reason to hold it back, and any other kind means that words and text
            // no longer match.
            if (!was.refused() && !(keptUnread && isCall(was)))
                return kept;
            headUpTo(clause);
            traverse::CallRow unread;
            unread.unread =
                was.refused()
                    ? traverse::CallRow::Unread{was.reason, was.phrase}
                    : traverse::CallRow::Unread{
                          *keptUnread, kept.text.mid(was.span.start, was.span.length).simplified()};
            unread.clause = clause;
            linked << unread;
            continue;
        }
        // The outlines' headings have no word: they stand where the list has them.
        while (next < listRows.size() && listRows[next].heading) {
            linked << listRows[next++];
            ++headed;
        }
        if (next >= listRows.size())
            return kept;
        traverse::CallRow row = listRows[next++];
        // A typed line keeps the clause its row came with, and its word is not parsed as a number.
        if (word != typedWord) {
            row.clause = clauseAt(word, &ok);
            if (!ok)
                return kept;
        }
        linked << row;
    }
    while (next < listRows.size() && listRows[next].heading)
        linked << listRows[next++];
    // Rows left over mean there were fewer words than calls, so no link can be relied on.
    if (next != listRows.size())
        return kept;
    // An unread line among ties is a tie, as the reading puts it.
    bool tie = false;
    // The rows from the list already know whether they are ties; only the unread ones put in above
    // still need it, by the same walk from the bottom as in rowsOf.
    for (auto row = linked.rbegin(); row != linked.rend(); ++row) {
        if (row->heading)
            tie = false;
        else if (row->unread)
            row->tie = tie;
        else
            tie = row->tie;
    }
    kept.rows = linked;
    return kept;
}

} // namespace description

} // namespace table
