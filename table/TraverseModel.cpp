#include "table/TraverseModel.h"

#include "reading/CurveText.h"
#include "table/MarkColours.h"
#include "texts/Texts.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

using traverse::Column;

namespace table {

TraverseModel::TraverseModel(QObject* parent) : QAbstractTableModel(parent) {
    rows_.resize(startLines);
}

void TraverseModel::setLineCount(int count) {
    count = std::clamp(count, 0, maxLines);
    const int before = lineCount();
    if (count > before) {
        beginInsertRows(QModelIndex(), before, count - 1);
        rows_.resize(count);
        endInsertRows();
    } else if (count < before) {
        beginRemoveRows(QModelIndex(), count, before - 1);
        rows_.resize(count);
        endRemoveRows();
    }
}

bool TraverseModel::appendLine() {
    if (lineCount() >= maxLines)
        return false;
    setLineCount(lineCount() + 1);
    return true;
}

bool TraverseModel::valid(int line, Column column) const {
    return line >= 1 && line <= lineCount() && column != Column::Line &&
           static_cast<int>(column) < traverse::columnCount && !rows_[line - 1].heading;
}

QString TraverseModel::text(int line, Column column) const {
    if (column == Column::Line)
        return line >= 1 && line <= lineCount() ? lineName(line) : QString();
    if (!valid(line, column))
        return QString();
    const traverse::CallRow& row = rows_[line - 1];
    if (row.unread)
        return QString();
    if (row.kind == traverse::Call::Kind::Arc)
        return traverse::curveCellText(row, column, QLocale());
    return row.cell(column);
}

bool TraverseModel::isCurve(int line) const {
    return line >= 1 && line <= lineCount() && rows_[line - 1].kind == traverse::Call::Kind::Arc;
}

Column TraverseModel::firstColumn(int line) const {
    return form_.azimuths() && !isCurve(line) ? Column::Degrees : Column::NorthSouth;
}

bool TraverseModel::isLetterCell(int line, Column column) const {
    if (isCurve(line))
        return column == Column::NorthSouth;
    return traverse::isDirection(column);
}

QString TraverseModel::cellName(int line, Column column) const {
    return isCurve(line) ? traverse::curveCellName(column)
                         : texts::heading(static_cast<int>(column));
}

void TraverseModel::setCurveHeadings(bool curve) {
    if (curve == curveHeadings_)
        return;
    curveHeadings_ = curve;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

std::optional<traverse::CurveVerdict> TraverseModel::curveEntry(int line, Column column,
                                                                const QString& entry,
                                                                const QLocale& locale) const {
    const traverse::CallRow& row = rows_[line - 1];
    if (row.kind != traverse::Call::Kind::Arc) {
        if (column != firstColumn(line))
            return std::nullopt;
        const std::optional<traverse::CallRow> curve = traverse::curveStartedBy(row, entry);
        if (!curve)
            return std::nullopt;
        traverse::CurveVerdict verdict;
        verdict.row = *curve;
        return verdict;
    }
    if (column == Column::NorthSouth && !entry.isEmpty() &&
        !traverse::checkEntry(column, entry, traverse::AngleParts(), locale, form_).refused())
        return std::nullopt;
    return traverse::enterCurveCell(row, column, entry, locale, form_);
}

// A curve cell's verdict as the table's callers read a line cell's.
static traverse::Verdict verdictOf(const traverse::CurveVerdict& curve, const QString& entry) {
    traverse::Verdict verdict;
    verdict.refusal = curve.refusal;
    verdict.text = entry;
    return verdict;
}

traverse::Verdict TraverseModel::verdict(int line, Column column, const QString& entry,
                                         const QLocale& locale) const {
    if (!valid(line, column))
        return {};
    if (const std::optional<traverse::CurveVerdict> curve = curveEntry(line, column, entry, locale))
        return verdictOf(*curve, entry);
    return traverse::checkEntry(column, entry,
                                isCurve(line) ? traverse::AngleParts() : rows_[line - 1].parts,
                                locale, form_);
}

void TraverseModel::lineInPlaceOfCurve(int line) {
    traverse::CallRow& row = rows_[line - 1];
    if (row.kind != traverse::Call::Kind::Arc)
        return;
    const bool tie = row.tie;
    row = traverse::CallRow();
    row.tie = tie;
    emit dataChanged(index(rowOf(line), 0), index(rowOf(line), columnCount() - 1),
                     {Qt::DisplayRole});
}

void TraverseModel::setText(int line, Column column, const QString& text) {
    if (!valid(line, column))
        return;
    lineInPlaceOfCurve(line);
    rows_[line - 1].cell(column) = text;
    rows_[line - 1].readCell(column, QLocale());
    changed(line, column);
}

traverse::AngleParts TraverseModel::angleParts(int line) const {
    return line >= 1 && line <= lineCount() ? rows_[line - 1].parts : traverse::AngleParts();
}

traverse::Verdict TraverseModel::enter(int line, Column column, const QString& entry,
                                       const QLocale& locale) {
    if (!valid(line, column))
        return {};
    if (const std::optional<traverse::CurveVerdict> curve =
            curveEntry(line, column, entry, locale)) {
        traverse::Verdict verdict = verdictOf(*curve, entry);
        if (curve->refused())
            return verdict;
        const std::optional<traverse::CallRow::Unread> unread = rows_[line - 1].unread;
        const int clause = rows_[line - 1].clause;
        rows_[line - 1] = curve->row;
        rows_[line - 1].unread = unread;
        rows_[line - 1].clause = clause;
        typedInto(line);
        emit dataChanged(index(rowOf(line), 0), index(rowOf(line), columnCount() - 1),
                         {Qt::DisplayRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
        verdict.text = text(line, column);
        return verdict;
    }
    // N or S typed over a curve's side: the row becomes a line.
    if (isCurve(line)) {
        const traverse::Verdict verdict =
            traverse::checkEntry(column, entry, traverse::AngleParts(), locale);
        if (verdict.refused())
            return verdict;
        lineInPlaceOfCurve(line);
    }
    traverse::CallRow& row = rows_[line - 1];
    const traverse::Verdict verdict = traverse::checkEntry(column, entry, row.parts, locale, form_);
    if (verdict.refused())
        return verdict;
    if (verdict.skipMinSec) {
        // 90 degrees: the line's minutes and seconds become 0, cell and number.
        const QString zero = traverse::normalForm(0, locale);
        row.parts.minutes = 0;
        row.parts.seconds = 0;
        row.cell(Column::Minutes) = zero;
        row.cell(Column::Seconds) = zero;
        row.readCell(Column::Minutes, locale);
        row.readCell(Column::Seconds, locale);
        changed(line, Column::Minutes);
        changed(line, Column::Seconds);
    }
    // An empty entry leaves an unread line as it is: only words typed mend it.
    if (!entry.trimmed().isEmpty())
        typedInto(line);
    switch (column) {
    case Column::Degrees:
        row.parts.degrees = verdict.value.value_or(0);
        break;
    case Column::Minutes:
        row.parts.minutes = verdict.value.value_or(0);
        break;
    case Column::Seconds:
        row.parts.seconds = verdict.value.value_or(0);
        break;
    default:
        break;
    }
    row.cell(column) = verdict.text;
    row.readCell(column, locale);
    changed(line, column);
    return verdict;
}

bool TraverseModel::isUnread(int line) const {
    return line >= 1 && line <= lineCount() && rows_[line - 1].unread.has_value();
}

void TraverseModel::typedInto(int line) {
    if (!isUnread(line))
        return;
    rows_[line - 1].unread.reset();
    emit dataChanged(index(rowOf(line), 0), index(rowOf(line), columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, rowOf(line), rowOf(line));
}

bool TraverseModel::isBlank(int line) const {
    if (line < 1 || line > lineCount())
        return true;
    return !isUnread(line) && !isHeading(line) && rows_[line - 1].isBlank();
}

bool TraverseModel::isComplete(int line) const {
    if (line < 1 || line > lineCount() || isUnread(line) || isHeading(line))
        return false;
    return !rows_[line - 1].missing(form_);
}

QString TraverseModel::distanceHeading() const {
    return texts::caption(texts::Caption::DistanceIn)
        .arg(texts::heading(modelColumn(traverse::Column::Distance) + 1),
             traverse::unitSymbol(form_.unit));
}

void TraverseModel::setShortDistanceHeading(bool shortHeading) {
    if (shortHeading == shortDistanceHeading_)
        return;
    shortDistanceHeading_ = shortHeading;
    const int section = modelColumn(traverse::Column::Distance);
    emit headerDataChanged(Qt::Horizontal, section, section);
}

void TraverseModel::setForm(const traverse::CallForm& form) {
    if (form == form_)
        return;
    form_ = form;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

bool TraverseModel::hasEntries() const {
    for (int line = 1; line <= lineCount(); ++line)
        if (!isBlank(line))
            return true;
    return false;
}

bool TraverseModel::isTie(int line) const {
    return line >= 1 && line <= lineCount() && rows_[line - 1].tie && !rows_[line - 1].heading;
}

bool TraverseModel::isHeading(int line) const {
    return line >= 1 && line <= lineCount() && rows_[line - 1].heading.has_value();
}

int TraverseModel::outlineStart(int line) const {
    int start = std::clamp(line, 1, std::max(1, lineCount()));
    while (start > 1 && !isHeading(start - 1))
        --start;
    return start;
}

int TraverseModel::outlineEnd(int line) const {
    int end = std::clamp(line, 1, std::max(1, lineCount()));
    while (end < lineCount() && !isHeading(end + 1))
        ++end;
    return end;
}

QVector<TraverseModel::Outline> TraverseModel::outlines(int count) const {
    QVector<Outline> outlines;
    count = std::min(count, lineCount());
    for (int line = 1; line <= count; ++line) {
        if (!isHeading(line))
            continue;
        // Calls typed above the first heading are an outline of their own.
        if (outlines.isEmpty() && line > 1)
            outlines.push_back(
                {texts::report(texts::ReportText::TractName).arg(1), false, 1, line - 1});
        const traverse::CallRow::Heading& heading = *rows_[line - 1].heading;
        outlines.push_back({heading.name, heading.exception, line + 1, line});
    }
    // Each runs to the line before the next heading (every one after the
    // first has one), or to the last line counted.
    for (qsizetype k = 0; k < outlines.size(); ++k)
        outlines[k].last = k + 1 < outlines.size() ? outlines[k + 1].first - 2 : count;
    return outlines;
}

int TraverseModel::outlineOf(int line) const {
    int headings = 0;
    for (int l = 1; l <= std::min(line, lineCount()); ++l)
        headings += isHeading(l) ? 1 : 0;
    // Lines typed above the first heading are the first outline.
    return isHeading(1) ? std::max(0, headings - 1) : headings;
}

void TraverseModel::setTie(int line, bool tie) {
    if (line < 1 || line > lineCount() || isHeading(line))
        return;
    const int first = tie ? outlineStart(line) : line;
    const int last = tie ? line : outlineEnd(line);
    int changedFirst = 0;
    int changedLast = 0;
    for (int l = first; l <= last; ++l) {
        if (rows_[l - 1].tie == tie)
            continue;
        rows_[l - 1].tie = tie;
        changedFirst = changedFirst == 0 ? l : changedFirst;
        changedLast = l;
    }
    if (changedFirst == 0)
        return;
    emit dataChanged(index(rowOf(changedFirst), 0), index(rowOf(changedLast), columnCount() - 1),
                     {Qt::DisplayRole, Qt::FontRole, Qt::AccessibleDescriptionRole});
    emit headerDataChanged(Qt::Vertical, rowOf(changedFirst), rowOf(changedLast));
}

void TraverseModel::setDescription(const QString& text) {
    if (text == description_)
        return;
    description_ = text;
    emit descriptionChanged();
}

void TraverseModel::restore(const State& state) {
    const bool formChanged = !(state.form == form_);
    beginResetModel();
    rows_ = state.rows;
    form_ = state.form;
    endResetModel();
    if (formChanged)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    setDescription(state.description);
}

traverse::CallRow TraverseModel::row(int line) const {
    return line >= 1 && line <= lineCount() ? rows_[line - 1] : traverse::CallRow();
}

bool TraverseModel::putRows(int first, const traverse::CallRows& rows) {
    if (first < 1 || rows.isEmpty())
        return rows.isEmpty();
    const int last = first + static_cast<int>(rows.size()) - 1;
    if (last > maxLines)
        return false;
    if (last >= lineCount())
        setLineCount(std::min(last + 1, static_cast<int>(maxLines)));
    std::copy(rows.begin(), rows.end(), rows_.begin() + (first - 1));
    emit dataChanged(index(rowOf(first), 0), index(rowOf(last), columnCount() - 1),
                     {Qt::DisplayRole});
    emit headerDataChanged(Qt::Vertical, rowOf(first), rowOf(last));
    return true;
}

bool TraverseModel::replaceLines(int first, int count, const traverse::CallRows& rows) {
    count = std::clamp(count, 0, std::max(0, lineCount() - first + 1));
    const qsizetype after = lineCount() - count + rows.size();
    if (first < 1 || after + 1 > maxLines)
        return false;
    if (count > 0) {
        beginRemoveRows(QModelIndex(), rowOf(first), rowOf(first + count - 1));
        rows_.remove(rowOf(first), count);
        endRemoveRows();
    }
    if (!rows.isEmpty()) {
        beginInsertRows(QModelIndex(), rowOf(first),
                        rowOf(first + static_cast<int>(rows.size()) - 1));
        for (qsizetype i = 0; i < rows.size(); ++i)
            rows_.insert(rowOf(first) + i, rows[i]);
        endInsertRows();
    }
    if (lineCount() == 0 || !isBlank(lineCount()))
        appendLine();
    if (lineCount() < startLines)
        setLineCount(startLines);
    emit headerDataChanged(Qt::Vertical, 0, lineCount() - 1);
    return true;
}

std::optional<std::pair<int, int>> TraverseModel::describedLines() const {
    std::optional<std::pair<int, int>> lines;
    for (int line = 1; line <= lineCount(); ++line) {
        // An outline's heading stands for the words that open it.
        if (rows_[line - 1].clause < 0 && !rows_[line - 1].heading)
            continue;
        if (!lines)
            lines.emplace(line, line);
        lines->second = line;
    }
    return lines;
}

void TraverseModel::unlinkClauses() {
    for (traverse::CallRow& row : rows_)
        row.clause = -1;
}

bool TraverseModel::insertLine(int line) {
    if (lineCount() >= maxLines || line < 1 || line > lineCount() + 1)
        return false;
    traverse::CallRow empty;
    empty.tie = isTie(line);
    beginInsertRows(QModelIndex(), rowOf(line), rowOf(line));
    rows_.insert(rowOf(line), empty);
    endInsertRows();
    emit headerDataChanged(Qt::Vertical, rowOf(line), lineCount() - 1);
    return true;
}

void TraverseModel::removeLine(int line) {
    if (line < 1 || line > lineCount())
        return;
    beginRemoveRows(QModelIndex(), rowOf(line), rowOf(line));
    rows_.removeAt(rowOf(line));
    endRemoveRows();
    if (line <= lineCount())
        emit headerDataChanged(Qt::Vertical, rowOf(line), lineCount() - 1);
}

void TraverseModel::removeInnerBlankLines() {
    int last = lineCount();
    while (last >= 1 && isBlank(last))
        --last;
    for (int line = last - 1; line >= 1; --line) {
        if (!isBlank(line))
            continue;
        beginRemoveRows(QModelIndex(), rowOf(line), rowOf(line));
        rows_.removeAt(rowOf(line));
        endRemoveRows();
    }
    // The labels below the removed lines are numbered anew.
    if (lineCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, lineCount() - 1);
}

TraverseModel::Check TraverseModel::check() const {
    Check result;
    for (int line = 1; line <= lineCount(); ++line) {
        // A heading is no call, and ends no traverse.
        if (isHeading(line))
            continue;
        if (isUnread(line)) {
            result.outcome = Check::Outcome::Unread;
            result.line = line;
            result.column = firstColumn(line);
            return result;
        }
        const traverse::CallRow& row = rows_[line - 1];
        if (row.isBlank()) {
            result.blankLine = line;
            result.callCount = line - 1;
            result.outcome = line == 1 ? Check::Outcome::Empty : Check::Outcome::Complete;
            return result;
        }
        // A curve's line needs its side and what fixes its size; the cursor
        // goes to the first empty cell of an incomplete line, past the
        // letters of an azimuth.
        if (const std::optional<Column> missing = row.missing(form_)) {
            result.outcome = Check::Outcome::Incomplete;
            result.line = line;
            result.column = *missing;
            return result;
        }
    }
    // No blank line: every line is typed, and every one is drawn.
    result.callCount = lineCount();
    result.outcome = result.callCount == 0 ? Check::Outcome::Empty : Check::Outcome::Complete;
    return result;
}

traverse::Calls TraverseModel::calls(int count) const {
    traverse::Calls calls;
    count = std::min(count, lineCount());
    calls.reserve(count);
    for (int line = 1; line <= count; ++line)
        if (!isHeading(line))
            calls.push_back(call(line));
    return calls;
}

traverse::Call TraverseModel::call(int line) const {
    if (line < 1 || line > lineCount())
        return {};
    return rows_[line - 1].call(form_);
}

QString TraverseModel::unreadMark() {
    return QStringLiteral("?");
}

QString TraverseModel::cornerText() {
    return texts::heading(static_cast<int>(Column::Line));
}

QString TraverseModel::lineLabel(int line) {
    // The line's number in the sign position of a non-negative number: one
    // blank, then the digits.
    return QLatin1Char(' ') + QString::number(line);
}

int TraverseModel::callNumber(int line) const {
    // Ties stand above the boundary's first line: a tie is numbered by its
    // line, a boundary line by its line less the ties above them all; in an
    // outline of several, from the line after its heading.
    const int start = isHeading(line) ? line : outlineStart(line);
    const int inOutline = line - start + 1;
    if (isTie(line))
        return inOutline;
    int ties = 0;
    while (ties < inOutline - 1 && isTie(start + ties))
        ++ties;
    return inOutline - ties;
}

QString TraverseModel::lineName(int line) const {
    if (isHeading(line))
        return QString();
    return isTie(line) ? texts::caption(texts::Caption::TieLabel).arg(callNumber(line))
                       : lineLabel(callNumber(line));
}

int TraverseModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : lineCount();
}

int TraverseModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : traverse::columnCount - 1;
}

// How an unread line is heard: its number, why it is not read, its words.
static QString unreadName(int line, const traverse::CallRow::Unread& unread) {
    return texts::accessibleName(texts::AccessibleName::UnreadLine)
        .arg(line)
        .arg(texts::inSentence(unread.reason), unread.phrase);
}

QVariant TraverseModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int line = lineOf(index.row());
    // A heading shows its outline's name across the line, in bold.
    if (isHeading(line)) {
        const QString& name = rows_[line - 1].heading->name;
        switch (role) {
        case Qt::DisplayRole:
            return index.column() == 0 ? name : QString();
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            return name;
        case Qt::FontRole: {
            QFont font;
            font.setBold(true);
            return font;
        }
        default:
            return {};
        }
    }
    // An unread line shows its mark and, in its tooltip and to a screen
    // reader, why and which words; it is tinted towards the palette's warning
    // colour, which the mark does not depend on.
    if (isUnread(line)) {
        const traverse::CallRow::Unread& unread = *rows_[line - 1].unread;
        switch (role) {
        case Qt::DisplayRole:
            return index.column() == 0 ? unreadMark() : QString();
        case Qt::ToolTipRole:
            return texts::caption(texts::Caption::UnreadCell)
                .arg(texts::message(unread.reason), unread.phrase);
        case Qt::AccessibleDescriptionRole:
            return unreadName(line, unread);
        case Qt::BackgroundRole:
            return QBrush(markColours::warningTint(QGuiApplication::palette()));
        default:
            return {};
        }
    }
    // A curve's cell says what it holds, to the eye and to a screen reader.
    if (isCurve(line)) {
        const Column column = columnOf(index.column());
        if (role == Qt::ToolTipRole)
            return traverse::curveCellName(column) + QLatin1Char('\n') +
                   reading::curveText(rows_[line - 1].curve);
        if (role == Qt::AccessibleDescriptionRole)
            return texts::accessibleName(isTie(line) ? texts::AccessibleName::TieCurveCell
                                                     : texts::AccessibleName::CurveCell)
                .arg(traverse::curveCellName(column))
                .arg(callNumber(line));
    }
    // A tie's entries are set apart from the boundary's, to the eye and to
    // a screen reader.
    if (role == Qt::FontRole && isTie(line)) {
        QFont font;
        font.setItalic(true);
        return font;
    }
    if (role == Qt::AccessibleDescriptionRole && isTie(line))
        return texts::accessibleName(texts::AccessibleName::TieLineLabel).arg(callNumber(line));
    if (role != Qt::DisplayRole)
        return {};
    return text(line, columnOf(index.column()));
}

QVariant TraverseModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A screen reader hears a line's label with the Line heading over it,
    // which it cannot reach on the table's corner.
    if (orientation == Qt::Vertical && isUnread(lineOf(section))) {
        if (role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
            return unreadName(lineOf(section), *rows_[section].unread);
        if (role == Qt::DisplayRole)
            return unreadMark() + QString::number(lineOf(section));
    }
    if (orientation == Qt::Vertical && isHeading(lineOf(section)) &&
        (role == Qt::AccessibleTextRole || role == Qt::ToolTipRole))
        return rows_[section].heading->name;
    if (role == Qt::AccessibleTextRole && orientation == Qt::Vertical)
        return section >= 0 && section < lineCount()
                   ? texts::accessibleName(isTie(lineOf(section))
                                               ? texts::AccessibleName::TieLineLabel
                                               : texts::AccessibleName::LineLabel)
                         .arg(callNumber(lineOf(section)))
                   : QVariant();
    if (curveHeadings_ && orientation == Qt::Horizontal && section >= 0 &&
        section < columnCount() && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
        return role == Qt::DisplayRole ? traverse::curveHeading(columnOf(section))
                                       : traverse::curveCellName(columnOf(section));
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal &&
        columnOf(section) == Column::Distance)
        return distanceHeading();
    if (role == Qt::FontRole && orientation == Qt::Vertical && isTie(lineOf(section))) {
        QFont font;
        font.setItalic(true);
        return font;
    }
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount())
            return {};
        // The distances' unit stands in their heading: "Distance (ch)".
        if (columnOf(section) == Column::Distance)
            return shortDistanceHeading_ ? texts::caption(texts::Caption::DistanceShortIn)
                                               .arg(traverse::unitSymbol(form_.unit))
                                         : distanceHeading();
        return texts::heading(section + 1);
    }
    if (section < 0 || section >= lineCount())
        return {};
    return lineName(lineOf(section));
}

Qt::ItemFlags TraverseModel::flags(const QModelIndex& index) const {
    // Cells can be selected but never edited in place: the edit bar edits them.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TraverseModel::changed(int line, Column column) {
    const QModelIndex i = index(rowOf(line), modelColumn(column));
    emit dataChanged(i, i, {Qt::DisplayRole});
}

} // namespace table
