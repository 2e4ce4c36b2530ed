#include "table/DescriptionRows.h"

#include "table/TraverseModel.h"
#include "texts/Texts.h"

#include <QHash>

using reading::Clause;
using texts::Caption;

namespace description {

traverse::CallRows rowsOf(const reading::CallReading& reading) {
    traverse::CallRows rows;
    for (int i = 0; i < reading.clauses.size(); ++i) {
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
        if (!read || clause.row < 0 || clause.row >= reading.rows.size())
            continue;
        traverse::CallRow row = reading.rows[clause.row];
        row.clause = i;
        rows << row;
    }
    // An unread line takes the kind of the line read after it, so that the
    // ties stay above the boundary whatever it turns out to be.
    bool tie = false;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (row->unread)
            row->tie = tie;
        else
            tie = row->tie;
    }
    return rows;
}

PanelMarks marksOf(const reading::CallReading& reading, const TraverseModel& model) {
    // Which line of the table stands for each clause.
    QHash<int, int> lineOfClause;
    for (int line = 1; line <= model.lineCount(); ++line) {
        const int clause = model.row(line).clause;
        if (clause >= 0 && !lineOfClause.contains(clause))
            lineOfClause.insert(clause, line);
    }
    // And for each row read, through its clause: a record call stands beside one.
    QHash<int, int> lineOfRow;
    for (int i = 0; i < reading.clauses.size(); ++i) {
        const Clause& clause = reading.clauses[i];
        if (clause.kind != Clause::Kind::RecordCall && clause.row >= 0 && lineOfClause.contains(i))
            lineOfRow.insert(clause.row, lineOfClause.value(i));
    }
    PanelMarks marks;
    for (int i = 0; i < reading.clauses.size(); ++i) {
        const Clause& clause = reading.clauses[i];
        PanelMark mark;
        mark.start = clause.span.start;
        mark.length = clause.span.length;
        const int line = lineOfClause.value(i, 0);
        const bool unread = line > 0 && model.isUnread(line);
        const auto asLine = [&] {
            if (line == 0) {
                mark.kind = PanelMark::Kind::LeftOut;
                mark.spoken = texts::caption(Caption::MarkLeftOut);
                return;
            }
            mark.line = line;
            if (model.isTie(line)) {
                mark.kind = PanelMark::Kind::Tie;
                mark.tag = texts::caption(Caption::TieLabel).arg(line);
                mark.spoken = texts::caption(Caption::MarkTie).arg(line);
            } else if (model.isCurve(line)) {
                mark.kind = PanelMark::Kind::Curve;
                mark.tag = QString::number(line);
                mark.spoken = texts::caption(Caption::MarkCurve).arg(line);
            } else {
                mark.kind = PanelMark::Kind::Line;
                mark.tag = QString::number(line);
                mark.spoken = texts::caption(Caption::MarkLine).arg(line);
            }
        };
        switch (clause.kind) {
        case Clause::Kind::Boundary:
        case Clause::Kind::Tie:
        case Clause::Kind::Curve:
            asLine();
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
            mark.spoken = mark.line > 0 ? texts::caption(Caption::MarkRecordCall).arg(mark.line)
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

} // namespace description
