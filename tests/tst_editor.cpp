// The traverse table and its cell editor, driven through the window with key
// and mouse events as a user gives them.
#include "app/FigureTexts.h"
#include "support/Keys.h"
#include "support/WindowHarness.h"
#include "table/EditBar.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPushButton>
#include <QtTest>
#include <optional>

using namespace app;
using namespace table;

using keys::focused;
using keys::key;
using keys::settle;
using keys::type;
using keys::typeCells;
using texts::Msg;
using traverse::Column;

// The message an entry is refused with; none when it is accepted.
using Refusal = std::optional<Msg>;

// An entry accepted into a cell of line 1 before the one under test.
struct Entry {
    Column column;
    QString text;
};
using Entries = QList<Entry>;

Q_DECLARE_METATYPE(Column)
Q_DECLARE_METATYPE(Refusal)
Q_DECLARE_METATYPE(Entries)

namespace traverse {
// How a column shows in a failed comparison.
char* toString(Column column) {
    return QTest::toString(static_cast<int>(column));
}
} // namespace traverse

namespace {

const Refusal accepted;

QString label(int line) {
    return QStringLiteral(" %1").arg(line);
}

QString heading(Column column) {
    return texts::heading(static_cast<int>(column));
}

// "1.5" written in a locale whose decimal separator is a comma.
QString localized(QString text, bool comma) {
    return comma ? text.replace(QLatin1Char('.'), QLatin1Char(',')) : text;
}

} // namespace

class EditorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startState();
    void labelsFollowTheLineCount();
    void addLineKeepsTheView();
    void validate_data();
    void validate();
    void typeTraverse();
    void typeAzimuths();
    void directionLetterReplaces();
    void typingReplacesCellText();
    void enterWithoutTyping();
    void discard_data();
    void discard();
    void clipboardKeys_data();
    void clipboardKeys();
    void pasteIsNotCutInDirectionColumn();
    void refusedEntryIsSelected();
    void editBarArrows_data();
    void editBarArrows();
    void tableDownArrow_data();
    void tableDownArrow();
    void click_data();
    void click();
    void headingsCannotBeSelected();
    void tabLeavesTheTable();
    void lineCap();
    void typingAheadOfQueuedKeys();
    void typeCurve_data();
    void typeCurve();
    void curveBackIntoLine();
    void curveInAzimuths();
    void curveShownPerDatum_data();
    void curveShownPerDatum();
    void curveCellsAreNamed();

private:
    WindowHarness& h() { return *harness_; }
    MainWindow& w() { return harness_->w(); }
    TraverseModel& model() { return harness_->model(); }
    TraverseTable* table() { return harness_->table(); }
    EditBar* editBar() { return harness_->editBar(); }

    // The view's index of an entry cell.
    QModelIndex cell(int line, Column column) {
        return model().index(TraverseModel::rowOf(line), TraverseModel::modelColumn(column));
    }
    QString lineText(int line) { return h().lineText(line).join(QLatin1Char('|')); }
    QList<double> parts(int line) {
        const traverse::AngleParts p = model().angleParts(line);
        return {p.degrees, p.minutes, p.seconds};
    }
    // The table holds lines lines, and the view shows the last one labelled.
    void compareLines(int lines) {
        QCOMPARE(model().lineCount(), lines);
        QCOMPARE(table()->verticalHeader()->count(), lines);
        QCOMPARE(model().text(lines, Column::Line), label(lines));
        QCOMPARE(model().headerData(TraverseModel::rowOf(lines), Qt::Vertical).toString(),
                 label(lines));
    }
    void compareCursor(int line, Column column) {
        QCOMPARE(table()->currentLine(), line);
        QCOMPARE(table()->currentColumn(), column);
    }
    void moveTo(int line, Column column) {
        table()->setCurrentCell(line, column);
        table()->setFocus();
        QCOMPARE(focused(), table());
        compareCursor(line, column);
    }
    // Puts text into the edit bar for a cell as a paste on the table does.
    void paste(int line, Column column, const QString& text) {
        moveTo(line, column);
        QGuiApplication::clipboard()->setText(text);
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editBar()->text(), text);
    }
    // Enters text into a cell through the edit bar and Enter.
    void pasteAndEnter(int line, Column column, const QString& text) {
        paste(line, column, text);
        key(Qt::Key_Return);
    }
    // Types a whole call into the edit bar for a cell and takes it with Enter.
    void typeWhole(int line, Column column, const QString& text) {
        moveTo(line, column);
        editBar()->setFocus();
        editBar()->setText(text);
        key(Qt::Key_Return);
    }
    void clickCell(int line, Column column) {
        const QModelIndex index = cell(line, column);
        table()->scrollTo(index);
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table()->visualRect(index).center());
        settle();
    }

    QLocale original_;
    std::unique_ptr<WindowHarness> harness_;
};

void EditorTest::initTestCase() {
    original_ = QLocale();
}

void EditorTest::init() {
    harness_ = std::make_unique<WindowHarness>();
    w().show();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    settle();
}

void EditorTest::cleanup() {
    harness_.reset();
    QLocale::setDefault(original_);
    QGuiApplication::clipboard()->clear();
}

void EditorTest::startState() {
    compareLines(5);
    QCOMPARE(table()->cornerText(), heading(Column::Line));
    // What the heading row shows.
    for (int c = 1; c < traverse::columnCount; ++c) {
        const auto column = static_cast<Column>(c);
        const QString shown =
            model().headerData(TraverseModel::modelColumn(column), Qt::Horizontal).toString();
        // The Distance heading names the unit, in short where its column is
        // too narrow for the whole heading, which is then its tooltip.
        if (column == Column::Distance) {
            QVERIFY2(shown.endsWith(QStringLiteral(" (ft)")), qPrintable(shown));
            QCOMPARE(
                model()
                    .headerData(TraverseModel::modelColumn(column), Qt::Horizontal, Qt::ToolTipRole)
                    .toString(),
                heading(column) + QStringLiteral(" (ft)"));
        } else {
            QCOMPARE(shown, heading(column));
        }
    }
    for (int line = 1; line <= 5; ++line) {
        QCOMPARE(model().text(line, Column::Line), label(line));
        QCOMPARE(model().headerData(TraverseModel::rowOf(line), Qt::Vertical).toString(),
                 label(line));
        QCOMPARE(lineText(line), QStringLiteral("|||||"));
        QCOMPARE(parts(line), QList<double>({0, 0, 0}));
    }
    // The design's widths in twips, and what they are on the screen.
    const std::pair<Column, int> widths[] = {{Column::Line, 500},    {Column::NorthSouth, 500},
                                             {Column::Degrees, 900}, {Column::Minutes, 900},
                                             {Column::Seconds, 900}, {Column::WestEast, 500},
                                             {Column::Distance, 900}};
    for (const auto& [column, twips] : widths) {
        QCOMPARE(TraverseTable::designWidth(column), twips);
        QCOMPARE(column == Column::Line ? table()->verticalHeader()->width()
                                        : table()->columnWidth(TraverseModel::modelColumn(column)),
                 table()->pixels(twips));
    }

    compareCursor(1, Column::NorthSouth);
    QCOMPARE(table()->currentIndex(), cell(1, Column::NorthSouth));
    QCOMPARE(focused(), table());
    QCOMPARE(editBar()->text(), QString());
    QCOMPARE(editBar()->typingLimit(), 1);
    QVERIFY(table()->font().bold());
    QCOMPARE(table()->font().pointSizeF(), 8.25);
}

void EditorTest::labelsFollowTheLineCount() {
    model().setLineCount(8);
    model().setText(8, Column::Minutes, QStringLiteral("x"));
    // A label is no cell: nothing overwrites it.
    model().setText(3, Column::Line, QStringLiteral("junk"));
    compareLines(8);
    for (int line = 1; line <= 8; ++line)
        QCOMPARE(model().text(line, Column::Line), label(line));
    QCOMPARE(model().text(8, Column::Minutes), QStringLiteral("x"));
    QCOMPARE(table()->cornerText(), heading(Column::Line));
    // Lines added later are numbered the same way, two digits too, and have
    // numbers of their own behind their angle cells.
    for (int i = 0; i < 4; ++i)
        w().editor().addLine();
    compareLines(12);
    QCOMPARE(model().text(12, Column::Line), QStringLiteral(" 12"));
    QCOMPARE(model().headerData(TraverseModel::rowOf(12), Qt::Vertical).toString(),
             QStringLiteral(" 12"));
    QCOMPARE(parts(12), QList<double>({0, 0, 0}));
    QVERIFY(!model().enter(12, Column::Degrees, QStringLiteral("5"), QLocale()).refused());
    QCOMPARE(parts(12), QList<double>({5, 0, 0}));
    QCOMPARE(parts(11), QList<double>({0, 0, 0}));
}

void EditorTest::addLineKeepsTheView() {
    moveTo(2, Column::Minutes);
    for (int i = 0; i < 4; ++i)
        w().editor().addLine();
    settle();
    compareLines(9);
    for (int line = 6; line <= 9; ++line)
        QCOMPARE(model().text(line, Column::Line), label(line));
    // Each new line's Left arrow moved the cursor on, none past N/S.
    compareCursor(2, Column::NorthSouth);
    QCOMPARE(table()->rowAt(0), 0);
}

void EditorTest::validate_data() {
    QTest::addColumn<bool>("comma");
    QTest::addColumn<Entries>("before"); // accepted first, in line 1
    QTest::addColumn<Column>("column");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Refusal>("message");
    QTest::addColumn<QString>("line"); // line 1's cells N/S to Distance afterwards
    QTest::addColumn<QList<double>>("parts");
    QTest::addColumn<int>("cursorLine");
    QTest::addColumn<Column>("cursorColumn");

    using P = QList<double>;
    const Entries none;
    const auto letter = [](const char* tag, const Entries& before, Column column,
                           const QString& entry, Refusal message, const QString& line,
                           Column cursorColumn) {
        QTest::newRow(tag) << false << before << column << entry << message << line << P{0, 0, 0}
                           << 1 << cursorColumn;
    };
    // Entries that are numbers, and so depend on the decimal separator: each
    // case once as written and once with a decimal comma.
    const auto number = [](const char* tag, const Entries& before, Column column,
                           const QString& entry, Refusal message, const QString& line,
                           const P& parts, int cursorLine, Column cursorColumn) {
        for (const bool comma : {false, true}) {
            Entries localBefore;
            for (const Entry& b : before)
                localBefore << Entry{b.column, localized(b.text, comma)};
            QTest::addRow("%s%s", comma ? "comma: " : "", tag)
                << comma << localBefore << column << localized(entry, comma) << message
                << localized(line, comma) << parts << cursorLine << cursorColumn;
        }
    };

    // One row for each kind of outcome in the window: the rules themselves
    // are tested on their own, and on the model.
    letter("N", none, Column::NorthSouth, "N", accepted, "N|||||", Column::Degrees);
    letter("lower-case n", none, Column::NorthSouth, "n", Msg::DirectionNS, "|||||",
           Column::NorthSouth);
    letter("W", none, Column::WestEast, "W", accepted, "||||W|", Column::Distance);
    letter("empty N/S", {{Column::NorthSouth, "S"}}, Column::NorthSouth, "", accepted, "|||||",
           Column::Degrees);
    number("degrees 045", none, Column::Degrees, "045", accepted, "|45||||", {45, 0, 0}, 1,
           Column::Minutes);
    number("degrees 90", none, Column::Degrees, "90", accepted, "|90|0|0||", {90, 0, 0}, 1,
           Column::WestEast);
    number("degrees 90 after minutes 15", {{Column::Minutes, "15"}}, Column::Degrees, "90",
           Msg::NinetyDegrees, "||15|||", {0, 15, 0}, 1, Column::Degrees);
    number("degrees letters", none, Column::Degrees, "abc", Msg::NotANumber, "|||||", {0, 0, 0}, 1,
           Column::Degrees);
    number("minutes 60", none, Column::Minutes, "60", Msg::MinutesRange, "|||||", {0, 0, 0}, 1,
           Column::Minutes);
    number("seconds 59.9", none, Column::Seconds, "59.9", accepted, "|||59.9||", {0, 0, 59.9}, 1,
           Column::WestEast);
    number("distance 0.25", none, Column::Distance, "0.25", accepted, "|||||0.25", {0, 0, 0}, 2,
           Column::NorthSouth);
    number("distance 1e400", {{Column::Distance, "100"}}, Column::Distance, "1e400",
           Msg::NotANumber, "|||||100", {0, 0, 0}, 1, Column::Distance);
    number("empty degrees", {{Column::Degrees, "12.5"}}, Column::Degrees, "", accepted, "|||||",
           {0, 0, 0}, 1, Column::Minutes);
    number("empty distance", {{Column::Distance, "100"}}, Column::Distance, "", accepted, "|||||",
           {0, 0, 0}, 2, Column::NorthSouth);
}
void EditorTest::validate() {
    QFETCH(bool, comma);
    QFETCH(Entries, before);
    QFETCH(Column, column);
    QFETCH(QString, entry);
    QFETCH(Refusal, message);
    QFETCH(QString, line);
    QFETCH(QList<double>, parts);
    QFETCH(int, cursorLine);
    QFETCH(Column, cursorColumn);

    if (comma)
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const Entry& b : before)
        pasteAndEnter(1, b.column, b.text);
    QVERIFY(h().messages.isEmpty());

    pasteAndEnter(1, column, entry);

    QCOMPARE(h().messages, message ? QStringList{texts::message(*message)} : QStringList());
    if (message)
        QCOMPARE(h().titles, QStringList{texts::title()});
    QCOMPARE(lineText(1), line);
    QCOMPARE(this->parts(1), parts);
    compareCursor(cursorLine, cursorColumn);
    if (message) {
        // The refused text stays, selected for correction.
        QCOMPARE(focused(), editBar());
        QCOMPARE(editBar()->text(), entry);
        QCOMPARE(editBar()->selectedText(), entry);
    } else {
        QCOMPARE(focused(), table());
        QCOMPARE(editBar()->text(), model().text(cursorLine, cursorColumn));
    }
}

void EditorTest::typeTraverse() {
    const QList<QStringList> lines = {
        {"n", "45", "30", "15", "e", "100"},   {"s", "90", "w", "50.5"},
        {"s", "12.5", "59.9", "0", "e", "75"}, {"n", "3", "4", "5", "w", "20"},
        {"s", "89", "59", "59", "e", "999"},
    };
    for (const QStringList& l : lines)
        typeCells(l);

    QVERIFY(h().messages.isEmpty());
    QCOMPARE(lineText(1), QStringLiteral("N|45|30|15|E|100"));
    QCOMPARE(lineText(2), QStringLiteral("S|90|0|0|W|50.5"));
    QCOMPARE(lineText(3), QStringLiteral("S|12.5|59.9|0|E|75"));
    QCOMPARE(lineText(4), QStringLiteral("N|3|4|5|W|20"));
    QCOMPARE(lineText(5), QStringLiteral("S|89|59|59|E|999"));
    QCOMPARE(parts(1), QList<double>({45, 30, 15}));
    QCOMPARE(parts(2), QList<double>({90, 0, 0}));
    QCOMPARE(parts(3), QList<double>({12.5, 59.9, 0}));
    QCOMPARE(parts(4), QList<double>({3, 4, 5}));
    QCOMPARE(parts(5), QList<double>({89, 59, 59}));

    // Enter on the last line's Distance added a numbered line and went there.
    compareLines(6);
    QCOMPARE(lineText(6), QStringLiteral("|||||"));
    QCOMPARE(parts(6), QList<double>({0, 0, 0}));
    compareCursor(6, Column::NorthSouth);
    QCOMPARE(focused(), table());
    // The table has scrolled to where the cursor went.
    QVERIFY(table()->viewport()->rect().contains(table()->visualRect(table()->currentIndex())));
}

// With azimuths the cursor passes over the letters' cells, and a whole call
// typed into a line's degrees fills the line.
void EditorTest::typeAzimuths() {
    traverse::CallForm form;
    form.directions = traverse::Bearing::Kind::Azimuth;
    form.unit = traverse::LengthUnit::Metre;
    h().model().setForm(form);
    moveTo(1, Column::Degrees);
    typeCells({"350.5", "0", "0", "120.25"});
    compareCursor(2, Column::Degrees);
    typeCells({"Az 90 30 15 80 m"});
    QVERIFY2(h().messages.isEmpty(), qPrintable(h().messages.join(QLatin1Char('\n'))));
    QCOMPARE(lineText(1), QStringLiteral("|350.5|0|0||120.25"));
    QCOMPARE(lineText(2), QStringLiteral("|90|30|15||80"));
    compareCursor(3, Column::Degrees);
    // Past the end of the table, a new line and its degrees.
    for (int line = 3; line <= 5; ++line)
        typeCells({"10", "0", "0", "1"});
    compareLines(6);
    compareCursor(6, Column::Degrees);
    // A letter has no place in an azimuth's line.
    moveTo(6, Column::NorthSouth);
    typeCells({"N"});
    QCOMPARE(h().messages.value(0), texts::message(texts::Msg::AzimuthLetter));
}

void EditorTest::directionLetterReplaces() {
    type(QStringLiteral("s"));
    QCOMPARE(focused(), editBar());
    QCOMPARE(editBar()->text(), QStringLiteral("S"));
    QCOMPARE(editBar()->cursorPosition(), 1);
    type(QStringLiteral("n"));
    QCOMPARE(editBar()->text(), QStringLiteral("N"));
    QCOMPARE(model().text(1, Column::NorthSouth), QString()); // nothing stored before Enter
    key(Qt::Key_Return);
    QCOMPARE(model().text(1, Column::NorthSouth), QStringLiteral("N"));
    compareCursor(1, Column::Degrees);
}

void EditorTest::typingReplacesCellText() {
    pasteAndEnter(1, Column::Degrees, QStringLiteral("12"));
    moveTo(1, Column::Degrees);
    QCOMPARE(editBar()->text(), QStringLiteral("12"));
    type(QStringLiteral("45"));
    QCOMPARE(editBar()->text(), QStringLiteral("45"));
    key(Qt::Key_Return);
    QCOMPARE(model().text(1, Column::Degrees), QStringLiteral("45"));
    QCOMPARE(model().angleParts(1).degrees, 45.0);
    compareCursor(1, Column::Minutes);
    QCOMPARE(focused(), table());
}

void EditorTest::enterWithoutTyping() {
    // Enter on the table re-checks the cell's own text and walks the line.
    pasteAndEnter(1, Column::Minutes, QStringLiteral("20"));
    moveTo(1, Column::Degrees);
    key(Qt::Key_Return);
    compareCursor(1, Column::Minutes);
    key(Qt::Key_Return);
    compareCursor(1, Column::Seconds);
    QCOMPARE(model().text(1, Column::Minutes), QStringLiteral("20"));
    QCOMPARE(model().angleParts(1).minutes, 20.0);
    QVERIFY(h().messages.isEmpty());
    QCOMPARE(focused(), table());
}

void EditorTest::discard_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("typeFirst");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<bool>("inEditBar");
    QTest::addColumn<int>("cursorLine");
    QTest::addColumn<Column>("cursorColumn");
    QTest::newRow("Escape in the edit bar")
        << "escape" << true << "12" << true << 1 << Column::Degrees;
    QTest::newRow("the cross") << "cross" << true << "12" << false << 1 << Column::Degrees;
    QTest::newRow("a click on another cell")
        << "click" << true << "" << false << 2 << Column::Minutes;
    QTest::newRow("Escape on the table")
        << "escape" << false << "12" << false << 1 << Column::Degrees;
}

void EditorTest::discard() {
    QFETCH(QString, how);
    QFETCH(bool, typeFirst);
    QFETCH(QString, editText);
    QFETCH(bool, inEditBar);
    QFETCH(int, cursorLine);
    QFETCH(Column, cursorColumn);

    pasteAndEnter(1, Column::Degrees, QStringLiteral("12"));
    moveTo(1, Column::Degrees);
    if (typeFirst) {
        type(QStringLiteral("7"));
        QCOMPARE(editBar()->text(), QStringLiteral("7"));
    }
    if (how == QLatin1String("escape"))
        key(Qt::Key_Escape);
    else if (how == QLatin1String("cross"))
        QTest::mouseClick(w().rejectButton(), Qt::LeftButton);
    else
        clickCell(2, Column::Minutes);
    settle();

    QCOMPARE(editBar()->text(), editText);
    QCOMPARE(focused(), inEditBar ? static_cast<QWidget*>(editBar()) : table());
    compareCursor(cursorLine, cursorColumn);
    QCOMPARE(model().text(1, Column::Degrees), QStringLiteral("12"));
    QCOMPARE(model().angleParts(1).degrees, 12.0);
    QVERIFY(h().messages.isEmpty());
}

void EditorTest::clipboardKeys_data() {
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("cell");      // line 1's Degrees afterwards
    QTest::addColumn<QString>("editText");  // edit bar afterwards
    QTest::addColumn<QString>("clipboard"); // clipboard afterwards
    QTest::addColumn<bool>("inEditBar");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<Column>("cursorColumn");
    QTest::addColumn<double>("stored");

    const int ctrl = Qt::ControlModifier;
    // The cell holds 12, the clipboard "34".
    QTest::newRow("Delete empties the cell and advances")
        << int(Qt::Key_Delete) << 0 << ""
        << ""
        << "34" << false << false << Column::Minutes << 0.0;
    QTest::newRow("Ctrl+C copies the cell") << int(Qt::Key_C) << ctrl << "12"
                                            << "12"
                                            << "12" << false << false << Column::Degrees << 12.0;
    QTest::newRow("Ctrl+X empties the edit bar only")
        << int(Qt::Key_X) << ctrl << "12"
        << ""
        << "12" << true << false << Column::Degrees << 12.0;
    QTest::newRow("Ctrl+V fills the edit bar, selected")
        << int(Qt::Key_V) << ctrl << "12"
        << "34"
        << "34" << true << true << Column::Degrees << 12.0;
    QTest::newRow("Backspace empties the edit bar only")
        << int(Qt::Key_Backspace) << 0 << "12"
        << ""
        << "34" << true << false << Column::Degrees << 12.0;
}

void EditorTest::clipboardKeys() {
    QFETCH(int, keyCode);
    QFETCH(int, modifiers);
    QFETCH(QString, cell);
    QFETCH(QString, editText);
    QFETCH(QString, clipboard);
    QFETCH(bool, inEditBar);
    QFETCH(bool, selected);
    QFETCH(Column, cursorColumn);
    QFETCH(double, stored);

    pasteAndEnter(1, Column::Degrees, QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("34"));
    moveTo(1, Column::Degrees);
    key(Qt::Key(keyCode), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(model().text(1, Column::Degrees), cell);
    QCOMPARE(editBar()->text(), editText);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(focused(), inEditBar ? static_cast<QWidget*>(editBar()) : table());
    QCOMPARE(editBar()->selectedText(), selected ? editText : QString());
    compareCursor(1, cursorColumn);
    QCOMPARE(model().angleParts(1).degrees, stored);
    QVERIFY(h().messages.isEmpty());
}

void EditorTest::pasteIsNotCutInDirectionColumn() {
    paste(1, Column::NorthSouth, QStringLiteral("North"));
    QCOMPARE(editBar()->text(), QStringLiteral("North"));
    QCOMPARE(editBar()->selectedText(), QStringLiteral("North"));
    // Accepting it refuses the word; the edit bar keeps it whole.
    key(Qt::Key_Return);
    QCOMPARE(h().messages, QStringList{texts::message(Msg::DirectionNS)});
    QCOMPARE(editBar()->text(), QStringLiteral("North"));
    // The next letter typed replaces it.
    type(QStringLiteral("s"));
    QCOMPARE(editBar()->text(), QStringLiteral("S"));
    // A cell's longer text is mirrored whole into a direction column.
    model().setText(2, Column::WestEast, QStringLiteral("East"));
    moveTo(2, Column::WestEast);
    QCOMPARE(editBar()->text(), QStringLiteral("East"));
    QCOMPARE(editBar()->typingLimit(), 1);
    // The limit still holds for what the user adds in the edit bar itself.
    editBar()->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("W"));
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editBar()->text(), QStringLiteral("East"));
    moveTo(3, Column::WestEast);
    editBar()->setFocus();
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editBar()->text(), QStringLiteral("W"));
}

void EditorTest::refusedEntryIsSelected() {
    moveTo(1, Column::Minutes);
    type(QStringLiteral("75"));
    QCOMPARE(editBar()->selectedText(), QString());
    key(Qt::Key_Return);
    QCOMPARE(h().messages, QStringList{texts::message(Msg::MinutesRange)});
    QCOMPARE(focused(), editBar());
    QCOMPARE(editBar()->selectedText(), QStringLiteral("75"));
    QCOMPARE(table()->currentColumn(), Column::Minutes);
    // The next character typed replaces the refused entry.
    type(QStringLiteral("5"));
    QCOMPARE(editBar()->text(), QStringLiteral("5"));
    key(Qt::Key_Return);
    QCOMPARE(model().text(1, Column::Minutes), QStringLiteral("5"));
    QCOMPARE(model().angleParts(1).minutes, 5.0);
    QCOMPARE(table()->currentColumn(), Column::Seconds);
    QCOMPARE(h().messages.size(), 1);
}

void EditorTest::editBarArrows_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<Refusal>("message");
    QTest::addColumn<QString>("cell"); // the line's Degrees afterwards
    QTest::addColumn<int>("cursorLine");
    QTest::addColumn<Column>("cursorColumn");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("inEditBar");

    const int up = Qt::Key_Up;
    const int down = Qt::Key_Down;
    QTest::newRow("Up on line 1 does nothing")
        << 1 << "45" << up << accepted << "" << 1 << Column::Degrees << 5 << true;
    QTest::newRow("Up on line 3") << 3 << "45" << up << accepted << "45" << 2 << Column::Degrees
                                  << 5 << false;
    QTest::newRow("Down on line 2")
        << 2 << "45" << down << accepted << "45" << 3 << Column::Degrees << 5 << false;
    QTest::newRow("Down on the last line adds a line")
        << 5 << "45" << down << accepted << "45" << 5 << Column::NorthSouth << 6 << false;
    QTest::newRow("Down with an invalid entry") << 2 << "95" << down << Refusal(Msg::DegreesRange)
                                                << "" << 2 << Column::Degrees << 5 << true;
    QTest::newRow("Up with an invalid entry")
        << 3 << "x" << up << Refusal(Msg::NotANumber) << "" << 3 << Column::Degrees << 5 << true;
}

void EditorTest::editBarArrows() {
    QFETCH(int, line);
    QFETCH(QString, entry);
    QFETCH(int, keyCode);
    QFETCH(Refusal, message);
    QFETCH(QString, cell);
    QFETCH(int, cursorLine);
    QFETCH(Column, cursorColumn);
    QFETCH(int, lines);
    QFETCH(bool, inEditBar);

    moveTo(line, Column::Degrees);
    type(entry);
    QCOMPARE(editBar()->selectedText(), QString());
    key(Qt::Key(keyCode));

    QCOMPARE(h().messages, message ? QStringList{texts::message(*message)} : QStringList());
    QCOMPARE(model().text(line, Column::Degrees), cell);
    QCOMPARE(model().angleParts(line).degrees, cell.isEmpty() ? 0.0 : cell.toDouble());
    compareCursor(cursorLine, cursorColumn);
    compareLines(lines);
    QCOMPARE(focused(), inEditBar ? static_cast<QWidget*>(editBar()) : table());
    if (inEditBar)
        QCOMPARE(editBar()->text(), entry);
    if (message)
        QCOMPARE(editBar()->selectedText(), entry);
}

void EditorTest::tableDownArrow_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<Column>("column");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("cursorLine");
    QTest::addColumn<Column>("cursorColumn");
    QTest::newRow("second-to-last line, Minutes")
        << 4 << Column::Minutes << 6 << 5 << Column::Degrees;
    QTest::newRow("second-to-last line, N/S")
        << 4 << Column::NorthSouth << 6 << 5 << Column::NorthSouth;
    QTest::newRow("an earlier line") << 2 << Column::Minutes << 5 << 3 << Column::Minutes;
    QTest::newRow("the last line") << 5 << Column::Minutes << 5 << 5 << Column::Minutes;
}

void EditorTest::tableDownArrow() {
    QFETCH(int, line);
    QFETCH(Column, column);
    QFETCH(int, lines);
    QFETCH(int, cursorLine);
    QFETCH(Column, cursorColumn);

    moveTo(line, column);
    key(Qt::Key_Down);
    compareLines(lines);
    QCOMPARE(parts(lines), QList<double>({0, 0, 0}));
    compareCursor(cursorLine, cursorColumn);
    QCOMPARE(focused(), table());
}

void EditorTest::click_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<Column>("column");
    QTest::addColumn<int>("lines");
    QTest::addColumn<Column>("cursorColumn");
    QTest::addColumn<int>("typingLimit");
    QTest::newRow("Minutes of the last line")
        << 5 << Column::Minutes << 6 << Column::Degrees << EditBar::unlimited;
    // The queued Left arrow's key-down lifts the limit, and from N/S the cursor
    // does not move, so no change of the current cell sets it again.
    QTest::newRow("N/S of the last line")
        << 5 << Column::NorthSouth << 6 << Column::NorthSouth << EditBar::unlimited;
    QTest::newRow("Distance of the last line")
        << 5 << Column::Distance << 6 << Column::WestEast << 1;
    QTest::newRow("W/E of an earlier line") << 3 << Column::WestEast << 5 << Column::WestEast << 1;
    QTest::newRow("Seconds of an earlier line")
        << 2 << Column::Seconds << 5 << Column::Seconds << EditBar::unlimited;
}

void EditorTest::click() {
    QFETCH(int, line);
    QFETCH(Column, column);
    QFETCH(int, lines);
    QFETCH(Column, cursorColumn);
    QFETCH(int, typingLimit);

    model().setText(line, cursorColumn, QStringLiteral("S"));
    clickCell(line, column);
    compareLines(lines);
    compareCursor(line, cursorColumn);
    QCOMPARE(editBar()->text(), QStringLiteral("S")); // the cell the cursor landed on
    QCOMPARE(editBar()->typingLimit(), typingLimit);
    QCOMPARE(focused(), table());
    // Numbering the new line does not scroll the table away from the cursor.
    QCOMPARE(table()->rowAt(0), 0);
}

void EditorTest::headingsCannotBeSelected() {
    moveTo(2, Column::Minutes);
    QHeaderView* top = table()->horizontalHeader();
    QHeaderView* side = table()->verticalHeader();
    const int westEast = TraverseModel::modelColumn(Column::WestEast);
    QTest::mouseClick(top->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(top->sectionViewportPosition(westEast) + 5, top->height() / 2));
    QTest::mouseClick(
        side->viewport(), Qt::LeftButton, Qt::NoModifier,
        QPoint(side->width() / 2, side->sectionViewportPosition(TraverseModel::rowOf(1)) + 5));
    settle();
    compareCursor(2, Column::Minutes);
    QCOMPARE(table()->selectionModel()->selectedIndexes(),
             QModelIndexList{cell(2, Column::Minutes)});
    // Arrows stop at the headings.
    moveTo(1, Column::NorthSouth);
    key(Qt::Key_Up);
    key(Qt::Key_Left);
    compareCursor(1, Column::NorthSouth);
}

void EditorTest::tabLeavesTheTable() {
    moveTo(2, Column::Minutes);
    key(Qt::Key_Tab);
    QCOMPARE(focused(), w().closeBox());
    compareCursor(2, Column::Minutes);
    // Tab in the edit bar goes back to the table, and the entry waits there.
    table()->setFocus();
    type(QStringLiteral("7"));
    QCOMPARE(focused(), editBar());
    key(Qt::Key_Tab);
    QCOMPARE(focused(), table());
    QCOMPARE(editBar()->text(), QStringLiteral("7"));
    QCOMPARE(model().text(2, Column::Minutes), QString());
    QVERIFY(h().messages.isEmpty());
}

void EditorTest::lineCap() {
    const int last = TraverseModel::maxLines;
    model().setLineCount(last - 1);
    compareLines(last - 1);

    // The last line's Distance adds the last line the table can hold.
    moveTo(last - 1, Column::Distance);
    typeCells({QStringLiteral("5")});
    compareLines(last);
    QCOMPARE(parts(last), QList<double>({0, 0, 0}));
    compareCursor(last, Column::NorthSouth);

    // From here on nothing grows: Distance on the last line keeps the cursor.
    moveTo(last, Column::Distance);
    typeCells({QStringLiteral("7")});
    compareLines(last);
    QCOMPARE(model().text(last, Column::Distance), QStringLiteral("7"));
    compareCursor(last, Column::Distance);

    // Adding a line does nothing, and queues no Left arrow.
    moveTo(last, Column::Minutes);
    w().editor().addLine();
    settle();
    compareLines(last);
    QCOMPARE(table()->currentColumn(), Column::Minutes);

    // Down in the edit bar on the last line stores the entry and stays.
    paste(last, Column::Degrees, QStringLiteral("45"));
    key(Qt::Key_Down);
    QCOMPARE(model().text(last, Column::Degrees), QStringLiteral("45"));
    QCOMPARE(model().angleParts(last).degrees, 45.0);
    compareCursor(last, Column::Degrees);

    // A click on the last line, and Down on the line before it.
    clickCell(last, Column::Seconds);
    QCOMPARE(table()->currentColumn(), Column::Seconds);
    moveTo(last - 1, Column::Seconds);
    key(Qt::Key_Down);
    compareCursor(last, Column::Seconds);
    compareLines(last);
    QVERIFY(h().messages.isEmpty());
}

void EditorTest::typingAheadOfQueuedKeys() {
    // A fast typist: each key comes from the window system before the keys that
    // the one before it queued have been delivered.
    QWindow* window = w().windowHandle();
    QVERIFY(window);
    // Straight from the window system, with no event processing in between.
    const auto click = [window](int key, const QString& text) {
        qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, text);
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, text);
    };
    const auto typeFast = [&click](const QString& cells) {
        for (const QString& cell : cells.split(QLatin1Char(' '))) {
            if (cell != QLatin1String("-"))
                for (const QChar c : cell)
                    click(QKeySequence(c.toUpper())[0].key(), QString(c));
            click(Qt::Key_Return, QStringLiteral("\r"));
        }
    };
    typeFast(QStringLiteral("n 45 30 - e 100"));
    typeFast(QStringLiteral("s 90 w 12.5"));

    QTRY_COMPARE(lineText(2), QStringLiteral("S|90|0|0|W|12.5"));
    QTRY_COMPARE(table()->currentLine(), 3);
    settle();
    QVERIFY(h().messages.isEmpty());
    QCOMPARE(lineText(1), QStringLiteral("N|45|30||E|100"));
    QCOMPARE(lineText(2), QStringLiteral("S|90|0|0|W|12.5"));
    compareCursor(3, Column::NorthSouth);
}

// A curve typed cell by cell from line 1's N/S, each cell with Enter: C (or
// the side) makes the line a curve, then its side, radius, delta, arc, chord
// and chord bearing, each checked as it is taken.
void EditorTest::typeCurve_data() {
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QStringList>("cells");  // typed into line 1 from its N/S, each with Enter
    QTest::addColumn<Refusal>("message");    // what the last one is refused with
    QTest::addColumn<QString>("line");       // line 1's cells afterwards
    QTest::addColumn<QString>("quickEntry"); // the same curve typed whole, if it is one
    QTest::addColumn<int>("cursorLine");
    QTest::addColumn<Column>("cursorColumn");

    const auto row = [](const char* tag, bool comma, const QStringList& cells, Refusal message,
                        const QString& line, const QString& quickEntry, int cursorLine,
                        Column cursorColumn) {
        QTest::newRow(tag) << comma << cells << message << line << quickEntry << cursorLine
                           << cursorColumn;
    };
    row("C waits for the side", false, {"c"}, accepted, "C|||||", "", 1, Column::NorthSouth);
    row("the side after C", false, {"c", "r"}, accepted, "R|||||", "", 1, Column::Degrees);
    row("the side alone makes a curve", false, {"l"}, accepted, "L|||||", "", 1, Column::Degrees);
    row("each datum in its cell", false, {"c", "r", "25", "90 0 0", "39.27", "35.36", "s 45 0 0 e"},
        accepted, "R|25|90°00'00\"|39.27|35.36|S 45°00'00\" E",
        "C RT R 25 D 90 0 0 L 39.27 CH 35.36 CB S 45 0 0 E", 2, Column::NorthSouth);
    row("a tangent curve", false, {"l", "20", "", "31.73", "", ""}, accepted, "L|20||31.73||",
        "C LT R 20 L 31.73", 2, Column::NorthSouth);
    row("a delta with its marks", false, {"r", "50", "276-22-46"}, accepted, "R|50|276°22'46\"|||",
        "", 1, Column::Seconds);
    row("a radial bearing", false, {"l", "100", "10", "", "", "rb n 80 w"}, accepted,
        "L|100|10°00'00\"|||RB N 80°00'00\" W", "C LT R 100 D 10 RB N 80 W", 2, Column::NorthSouth);
    row("comma: lengths and seconds", true, {"r", "25,5", "12 30 7,5"}, accepted,
        "R|25,5|12°30'07,5\"|||", "", 1, Column::Seconds);
    row("a side that is no side", false, {"c", "X"}, Msg::CurveSideLetter, "C|||||", "", 1,
        Column::NorthSouth);
    row("a radius of 0", false, {"r", "0"}, Msg::CurveRadiusRange, "R|||||", "", 1,
        Column::Degrees);
    row("a radius of letters", false, {"r", "abc"}, Msg::NotANumber, "R|||||", "", 1,
        Column::Degrees);
    row("a delta of a whole circle", false, {"r", "25", "360"}, Msg::CurveDeltaRange, "R|25||||",
        "", 1, Column::Minutes);
    // A dash before the number is its sign, not a separator.
    row("a negative delta", false, {"r", "25", "-5"}, Msg::CurveDeltaRange, "R|25||||", "", 1,
        Column::Minutes);
    row("a delta of 60 minutes", false, {"r", "25", "10 60"}, Msg::MinutesRange, "R|25||||", "", 1,
        Column::Minutes);
    row("a chord longer than the circle", false, {"r", "25", "", "", "60"}, Msg::CurveChordTooLong,
        "R|25||||", "", 1, Column::WestEast);
    row("a chord bearing without W or E", false, {"r", "25", "90", "", "", "n 45"},
        Msg::DirectionWE, "R|25|90°00'00\"|||", "", 1, Column::Distance);
    row("a chord bearing of words", false, {"r", "25", "90", "", "", "east"}, Msg::DirectionNS,
        "R|25|90°00'00\"|||", "", 1, Column::Distance);
}

void EditorTest::typeCurve() {
    QFETCH(bool, comma);
    QFETCH(QStringList, cells);
    QFETCH(Refusal, message);
    QFETCH(QString, line);
    QFETCH(QString, quickEntry);
    QFETCH(int, cursorLine);
    QFETCH(Column, cursorColumn);
    if (comma)
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    typeCells(cells);

    QCOMPARE(h().messages, message
                               ? QStringList{app::refusalText(*message, model().form(), QLocale())}
                               : QStringList());
    QCOMPARE(lineText(1), line);
    QVERIFY(model().isCurve(1));
    compareCursor(cursorLine, cursorColumn);
    if (message) {
        // The refused entry stays, selected for correction, and the cursor with it.
        QCOMPARE(focused(), editBar());
        QCOMPARE(editBar()->text(), cells.last());
        QCOMPARE(editBar()->selectedText(), cells.last());
        return;
    }
    QCOMPARE(focused(), table());
    QCOMPARE(editBar()->text(), model().text(cursorLine, cursorColumn));
    // Enter on each cell takes what it shows back as it was.
    const traverse::CallRow typedRow = model().row(1);
    for (int c = 1; c < traverse::columnCount; ++c) {
        moveTo(1, static_cast<Column>(c));
        key(Qt::Key_Return);
        QVERIFY2(h().messages.isEmpty(), qPrintable(h().messages.join(QLatin1Char('\n'))));
        QVERIFY(model().row(1) == typedRow);
    }
    // Typed whole, the same curve makes the same row.
    if (!quickEntry.isEmpty()) {
        typeWhole(3, Column::NorthSouth, quickEntry);
        QVERIFY2(h().messages.isEmpty(), qPrintable(h().messages.join(QLatin1Char('\n'))));
        QCOMPARE(lineText(3), line);
        QVERIFY(model().row(3) == model().row(1));
    }
}

// N or S typed into a curve's side makes the line a line again, whose cells
// then take a line's entries.
void EditorTest::curveBackIntoLine() {
    typeCells({"r", "25", "90"});
    QVERIFY(model().isCurve(1));
    moveTo(1, Column::NorthSouth);
    typeCells({"n", "45", "", "", "e", "100"});
    QVERIFY(h().messages.isEmpty());
    QVERIFY(!model().isCurve(1));
    QCOMPARE(lineText(1), QStringLiteral("N|45|||E|100"));
    QCOMPARE(parts(1), QList<double>({45, 0, 0}));
    compareCursor(2, Column::NorthSouth);
}

// With azimuths a curve is typed as in any traverse: C in the line's first
// cell, its degrees, goes to the side, and the cursor takes every curve's
// cell; the chord bearing is an azimuth.
void EditorTest::curveInAzimuths() {
    traverse::CallForm form;
    form.directions = traverse::Bearing::Kind::Azimuth;
    h().model().setForm(form);
    moveTo(1, Column::Degrees);
    typeCells({"c"});
    compareCursor(1, Column::NorthSouth);
    typeCells({"r", "25", "90", "", "", "45.5"});
    QVERIFY2(h().messages.isEmpty(), qPrintable(h().messages.join(QLatin1Char('\n'))));
    QCOMPARE(lineText(1), QStringLiteral("R|25|90°00'00\"|||45.5°"));
    QCOMPARE(model().row(1).curve.chordBearing,
             std::optional(traverse::Bearing::azimuth({45.5, 0, 0}, form.directions)));
    // The next line is a line: its degrees first.
    compareCursor(2, Column::Degrees);
}

// A curve typed whole into the edit bar, or pasted from a deed, shows its
// data in the cells they are typed into, as one typed cell by cell.
void EditorTest::curveShownPerDatum_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("how"); // typed key by key, put into the edit bar, or pasted
    QTest::addColumn<QString>("line");
    QTest::newRow("quick entry, short") << "C R 250 L 100 RT"
                                        << "edit bar"
                                        << "R|250||100||";
    QTest::newRow("quick entry, typed") << "C RT R 25 D 90 CB S 45 E"
                                        << "typed"
                                        << "R|25|90°00'00\"|||S 45°00'00\" E";
    QTest::newRow("quick entry, marked") << "curve left R=20.00 Δ=90°00'00\" CB N 45 W"
                                         << "edit bar"
                                         << "L|20|90°00'00\"|||N 45°00'00\" W";
    QTest::newRow("a radius that names its unit") << "C LT R 20 m D 90 CB S 45.5 W"
                                                  << "edit bar"
                                                  << "L|20 m|90°00'00\"|||S 45.5° W";
    QTest::newRow("a deed's curve")
        << "Beginning at a point; thence along the arc of a curve to the right having a radius "
           "of 25.00 feet, an arc length of 39.27 feet and a chord which bears S 45°47'20\" E, a "
           "distance of 35.36 feet"
        << "paste"
        << "R|25||39.27|35.36|S 45°47'20\" E";
}

void EditorTest::curveShownPerDatum() {
    QFETCH(QString, text);
    QFETCH(QString, how);
    QFETCH(QString, line);
    if (how == QLatin1String("paste")) {
        moveTo(1, Column::NorthSouth);
        QGuiApplication::clipboard()->setText(text);
        key(Qt::Key_V, Qt::ControlModifier);
    } else {
        if (how == QLatin1String("typed"))
            typeCells({text});
        else
            typeWhole(1, Column::NorthSouth, text);
        compareCursor(2, Column::NorthSouth);
    }
    QVERIFY2(h().messages.isEmpty(), qPrintable(h().messages.join(QLatin1Char('\n'))));
    QVERIFY(model().isCurve(1));
    QCOMPARE(lineText(1), line);
    // Each cell takes what it shows back as the same datum.
    const traverse::CallRow shownRow = model().row(1);
    for (int c = 1; c < traverse::columnCount; ++c) {
        moveTo(1, static_cast<Column>(c));
        key(Qt::Key_Return);
        QVERIFY2(h().messages.isEmpty(), qPrintable(h().messages.join(QLatin1Char('\n'))));
        QVERIFY(model().row(1) == shownRow);
    }
}

// What each of a curve's cells holds is said by the headings while the cursor
// is on its line, by each cell's tooltip, and to a screen reader.
void EditorTest::curveCellsAreNamed() {
    typeWhole(2, Column::NorthSouth, QStringLiteral("C RT R 25 D 90"));
    const auto shownHeading = [this](Column column, int role = Qt::DisplayRole) {
        return model()
            .headerData(TraverseModel::modelColumn(column), Qt::Horizontal, role)
            .toString();
    };
    const QStringList curveHeadings = {"Side", "Radius", "Delta", "Arc", "Ch.", "Ch. brg."};
    for (const int line : {1, 2}) {
        moveTo(line, Column::Minutes);
        for (int c = 1; c < traverse::columnCount; ++c) {
            const auto column = static_cast<Column>(c);
            if (line == 1) {
                if (column != Column::Distance)
                    QCOMPARE(shownHeading(column), heading(column));
                continue;
            }
            QCOMPARE(shownHeading(column),
                     texts::caption(static_cast<texts::Caption>(
                         static_cast<int>(texts::Caption::CurveSideHeading) + c - 1)));
            QCOMPARE(shownHeading(column), curveHeadings[c - 1]);
            const QString name = traverse::curveCellName(column);
            QCOMPARE(shownHeading(column, Qt::ToolTipRole), name);
            const QModelIndex index = cell(2, column);
            QVERIFY(index.data(Qt::ToolTipRole).toString().startsWith(name + QLatin1Char('\n')));
            QCOMPARE(index.data(Qt::AccessibleDescriptionRole).toString(),
                     texts::accessibleName(texts::AccessibleName::CurveCell).arg(name).arg(2));
        }
    }
    // The edit bar says which of the curve's data it takes.
    moveTo(2, Column::Degrees);
    QCOMPARE(editBar()->accessibleName(), texts::accessibleName(texts::AccessibleName::EditBar)
                                              .arg(traverse::curveCellName(Column::Degrees))
                                              .arg(2));
    QCOMPARE(traverse::curveCellName(Column::Degrees), QStringLiteral("Radius"));
    // A line that becomes a curve under the cursor is named at once.
    moveTo(3, Column::NorthSouth);
    typeCells({"c"});
    QCOMPARE(shownHeading(Column::NorthSouth), QStringLiteral("Side"));
    QCOMPARE(editBar()->accessibleName(), texts::accessibleName(texts::AccessibleName::EditBar)
                                              .arg(traverse::curveCellName(Column::NorthSouth))
                                              .arg(3));
}

QTEST_MAIN(EditorTest)
#include "tst_editor.moc"
