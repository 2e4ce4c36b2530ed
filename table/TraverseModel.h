#pragma once

#include "traverse/Call.h"
#include "traverse/CallRow.h"
#include "traverse/Column.h"
#include "traverse/CurveCells.h"
#include "traverse/EntryRules.h"

#include <QAbstractTableModel>
#include <QLocale>
#include <QVector>

namespace table {

// The traverse table's contents: every line's call as values and the text of
// every cell as typed, the headings and the row labels. An entry's text is read
// into the line's values as the entry is taken; the check and the calls read
// the values. Lines are counted from 1, as their labels show them; as a Qt model,
// line n is row n - 1 and the entry columns N/S to Distance are columns 0 to 5
// (the Line column is the vertical header).
class TraverseModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Line numbers are 16-bit, heading row included: no table holds more lines.
    static constexpr int maxLines = 32766;
    // The lines of a new table, and of one that an Apply restores.
    static constexpr int startLines = 5;

    explicit TraverseModel(QObject* parent = nullptr);

    int lineCount() const { return static_cast<int>(rows_.size()); }
    // Keeps the lines that remain; new lines are empty, their numbers 0.
    void setLineCount(int count);
    // Adds one empty line at the end, unless the table is full. False when full.
    bool appendLine();

    // A curve's line shows one of the curve's data in each cell: its side,
    // radius, delta, arc, chord and chord bearing.
    QString text(int line, traverse::Column column) const;
    // Whether the line holds a curve rather than a straight line.
    bool isCurve(int line) const;
    // The cell an entry of a whole line starts in: N/S, an azimuth's degrees,
    // a curve's side.
    traverse::Column firstColumn(int line) const;
    // Whether a cell takes one letter, each typed over the one before: a
    // line's N/S and W/E, a curve's side.
    bool isLetterCell(int line, traverse::Column column) const;
    // What a cell holds, as a screen reader names it: its heading, or on a
    // curve's line what the curve's cell holds.
    QString cellName(int line, traverse::Column column) const;
    // The heading row names what a curve's cells hold while the cursor is on
    // a curve's line.
    void setCurveHeadings(bool curve);
    // Puts a text into a cell unchecked, read into the line's letter,
    // distance or entries given in the user's locale; the numbers accepted
    // behind an angle's cells stay.
    void setText(int line, traverse::Column column, const QString& text);
    traverse::AngleParts angleParts(int line) const;

    // How the traverse writes its calls: its unit and its direction form. The
    // entry rules, the Distance heading and the calls follow it; the cells stay.
    const traverse::CallForm& form() const { return form_; }
    // The Distance heading with its unit, "Distance (ch)"; where the column is
    // too narrow for it the heading is the short one, "Dist. (ch)", and the
    // whole one its tooltip.
    QString distanceHeading() const;
    void setShortDistanceHeading(bool shortHeading);
    void setForm(const traverse::CallForm& form);

    // Checks an entry for a cell against the rules of its column and, when it
    // is accepted, stores it: the text in normal form and, in the angle
    // columns, its number (90 degrees also sets the line's minutes and seconds
    // to 0). A refused entry changes nothing.
    //
    // On a curve's line each cell takes its datum by the curve's rules; N or S
    // typed into a curve's side makes the line a line again. C, or the side
    // L or R, typed into a line's first cell makes it a curve.
    traverse::Verdict enter(int line, traverse::Column column, const QString& entry,
                            const QLocale& locale);
    // What enter() would decide, nothing stored.
    traverse::Verdict verdict(int line, traverse::Column column, const QString& entry,
                              const QLocale& locale) const;

    // A line as the table holds it: its six entries and the numbers behind them.
    traverse::CallRow row(int line) const;
    // Puts rows into the lines from first down, texts and numbers, growing the
    // table so that an empty line stays below them where they reach its end.
    // False, and nothing changed, when the table has no room for them.
    bool putRows(int first, const traverse::CallRows& rows);
    // Puts rows in place of count lines from first; the lines below move. An
    // empty line stays at the end. False, and nothing changed, when the table
    // has no room for them.
    bool replaceLines(int first, int count, const traverse::CallRows& rows);
    // The first and the last line that stand for clauses of the description;
    // none when no line does.
    std::optional<std::pair<int, int>> describedLines() const;
    // No line stands for a clause of the description any more.
    void unlinkClauses();
    // An empty line before line; the lines below move down. False when full.
    // Inserted among ties, it is a tie.
    bool insertLine(int line);
    // Removes line; the lines below move up.
    void removeLine(int line);
    // Whether a line stands for a clause of the description that could not
    // be read: none until it is typed or its words are mended.
    bool isUnread(int line) const;
    // Whether a line has no entry, or every entry a call needs; an unread
    // line is neither.
    bool isBlank(int line) const;
    bool isComplete(int line) const;
    // Whether any line has an entry.
    bool hasEntries() const;

    // Whether a line is the heading of one outline of several: the lines
    // below it, down to the next heading, are that outline's calls. A
    // heading is no call; its name is its text, which no entry changes.
    bool isHeading(int line) const;
    // The outlines of a table of several, each with the lines of its calls
    // among lines 1 to count; none for a table without headings. Lines above
    // the first heading are an outline of their own, named as the first tract.
    struct Outline {
        QString name;
        bool exception = false;
        int first = 0; // its first line below the heading
        int last = 0;  // its last line; below first where it has none
    };
    QVector<Outline> outlines(int count) const;
    // Which of them line is in, from 0: the headings on or above it.
    int outlineOf(int line) const;

    // Whether a line is a tie call, from the point of commencement to the
    // point of beginning, rather than a call of the boundary.
    bool isTie(int line) const;
    // Ties lead to the boundary's first line and stand above it: making a line
    // a tie makes every line above it one, making it a boundary call every
    // line below it, within its outline.
    void setTie(int line, bool tie);

    // The description the lines were read from, as given and as the user has
    // edited it since; empty for a traverse typed by hand.
    const QString& description() const { return description_; }
    void setDescription(const QString& text);

    // Everything the table holds: its lines, its form and its description.
    struct State {
        traverse::CallRows rows;
        traverse::CallForm form;
        QString description;
        friend bool operator==(const State& a, const State& b) {
            return a.rows == b.rows && a.form == b.form && a.description == b.description;
        }
    };
    State state() const { return {rows_, form_, description_}; }
    // Puts the table back as it was in state.
    void restore(const State& state);

    // Removes every blank line that has a line with entries below it: the lines
    // below move up, so that no typed line is cut off by a blank one.
    void removeInnerBlankLines();

    // The whole-table check before drawing, from line 1 down.
    struct Check {
        enum class Outcome {
            Complete,   // lines 1 to callCount are the traverse
            Empty,      // line 1 is blank: nothing to draw
            Incomplete, // a line before the first blank one misses an entry
            Unread,     // a line before the first blank one is a clause not read
        };
        Outcome outcome = Outcome::Empty;
        int callCount = 0;
        int blankLine = 0; // the first blank line, 0 when there is none
        int line = 0;      // Incomplete: the line and its first missing entry; Unread: the line
        traverse::Column column = traverse::Column::NorthSouth;
    };
    Check check() const;

    // Lines 1 to count as calls.
    traverse::Calls calls(int count) const;
    // One line as a call.
    traverse::Call call(int line) const;

    // The same questions asked with the locale the entries were typed in,
    // which their values were read with as they were taken: the answers are
    // the values', whatever the locale.
    bool isBlank(int line, const QLocale&) const { return isBlank(line); }
    bool isComplete(int line, const QLocale&) const { return isComplete(line); }
    void removeInnerBlankLines(const QLocale&) { removeInnerBlankLines(); }
    Check check(const QLocale&) const { return check(); }
    traverse::Calls calls(int count, const QLocale&) const { return calls(count); }

    // The text over the corner of the two headings.
    static QString cornerText();
    // The mark of a clause not read, on its line and its label.
    static QString unreadMark();

    static QString lineLabel(int line);
    // A line's number as the table, the plot, the report and the messages
    // give it: ties counted T1 to Tm, the boundary's lines 1 to n below them,
    // in each outline of several from its heading.
    int callNumber(int line) const;
    // The line's label in the Line column: " 3" or "T1".
    QString lineName(int line) const;

    static int rowOf(int line) { return line - 1; }
    static int lineOf(int row) { return row + 1; }
    static traverse::Column columnOf(int modelColumn) {
        return static_cast<traverse::Column>(modelColumn + 1);
    }
    static int modelColumn(traverse::Column column) { return static_cast<int>(column) - 1; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The description's text was set, edited, or put back.
    void descriptionChanged();

private:
    bool valid(int line, traverse::Column column) const;
    // An entry that a curve's rules take: any on a curve's line but N or S in
    // its side, the start of a curve in a line's first cell. None otherwise.
    std::optional<traverse::CurveVerdict> curveEntry(int line, traverse::Column column,
                                                     const QString& entry,
                                                     const QLocale& locale) const;
    // A curve's line emptied for the entries of a straight line.
    void lineInPlaceOfCurve(int line);
    void changed(int line, traverse::Column column);
    // An entry typed into an unread line makes it a typed one.
    void typedInto(int line);
    // The first line of the outline that line is in: 1, or the line after its heading.
    int outlineStart(int line) const;
    // Its last line: the table's last, or the line before the next heading.
    int outlineEnd(int line) const;

    traverse::CallRows rows_;
    traverse::CallForm form_;
    QString description_;
    bool shortDistanceHeading_ = false;
    bool curveHeadings_ = false;
};

} // namespace table
