// The traverse table and its cell editor, driven through the window with key
// and mouse events as a user gives them.
#include "support/WindowHarness.h"
#include "table/EditBar.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPushButton>
#include <QtTest>

using texts::Text;

namespace {

QString msg(int index) {
    return Text(texts::MsgLbl, index);
}

QString label(int row) {
    return QStringLiteral(" %1").arg(row);
}

// Lets every queued key press reach its widget, and those that it queues in turn.
void settle() {
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

QWidget* focused() {
    return QApplication::focusWidget();
}

// A key going down and up on whatever has the focus, as the keyboard gives it.
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = focused();
    QVERIFY(target);
    QTest::keyPress(target, k, modifiers);
    QWidget* release = focused();
    QTest::keyRelease(release ? release : target, k, modifiers);
    settle();
}

void type(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = focused();
        QVERIFY(target);
        QTest::keyPress(target, c.toLatin1());
        QTest::keyRelease(focused() ? focused() : target, c.toLatin1());
        settle();
    }
}

// Types each cell's text followed by Enter.
void typeCells(const QStringList& cells) {
    for (const QString& cell : cells) {
        type(cell);
        key(Qt::Key_Return);
    }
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
    void numberRows();
    void addRowKeepsTheView();
    void validate_data();
    void validate();
    void typeTraverse();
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
    void rowCap();
    void typingAheadOfQueuedKeys();

private:
    MainWindow& w() { return harness_->w(); }
    TraverseGrid* grid() { return w().PointGrid; }
    QString rowText(int row) {
        QStringList cells;
        for (int c = 1; c < TraverseGrid::Cols; ++c)
            cells << grid()->TextMatrix(row, c);
        return cells.join(QLatin1Char('|'));
    }
    QList<double> parts(int row) {
        return {w().BearingParts(2, row), w().BearingParts(3, row), w().BearingParts(4, row)};
    }
    void moveTo(int row, int col) {
        grid()->SetRow(row);
        grid()->SetCol(col);
        grid()->setFocus();
        QCOMPARE(focused(), grid());
    }
    // Puts text into the edit bar for a cell as a paste on the table does.
    void paste(int row, int col, const QString& text) {
        moveTo(row, col);
        QGuiApplication::clipboard()->setText(text);
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w().GridText->text(), text);
    }
    // Enters text into a cell through the edit bar and Enter.
    void enter(int row, int col, const QString& text) {
        paste(row, col, text);
        key(Qt::Key_Return);
    }
    void clickCell(int row, int col) {
        const QModelIndex index = grid()->model()->index(row - 1, col - 1);
        grid()->scrollTo(index);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid()->visualRect(index).center());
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
    // What start-up does for the table.
    w().BearingParts.Resize(6);
    w().SetColumnWidths();
    w().LabelGrid();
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
    QCOMPARE(grid()->Rows(), 6);
    QCOMPARE(grid()->CornerText(), Text(texts::GridLbl, 0));
    for (int c = 0; c < TraverseGrid::Cols; ++c)
        QCOMPARE(grid()->TextMatrix(0, c), Text(texts::GridLbl, c));
    // What the heading row shows.
    for (int c = 1; c < TraverseGrid::Cols; ++c)
        QCOMPARE(grid()->model()->headerData(c - 1, Qt::Horizontal).toString(),
                 Text(texts::GridLbl, c));
    for (int r = 1; r < 6; ++r) {
        QCOMPARE(grid()->TextMatrix(r, 0), label(r));
        QCOMPARE(grid()->model()->headerData(r - 1, Qt::Vertical).toString(), label(r));
        QCOMPARE(rowText(r), QStringLiteral("|||||"));
        QCOMPARE(parts(r), QList<double>({0, 0, 0}));
    }
    const int widths[] = {500, 500, 900, 900, 900, 500, 900};
    for (int c = 0; c < TraverseGrid::Cols; ++c)
        QCOMPARE(grid()->ColWidth(c), widths[c]);
    QCOMPARE(grid()->verticalHeader()->width(), grid()->Pixels(500));
    QCOMPARE(grid()->columnWidth(1), grid()->Pixels(900));

    QCOMPARE(grid()->Row(), 1);
    QCOMPARE(grid()->Col(), 1);
    QCOMPARE(grid()->currentIndex(), grid()->model()->index(0, 0));
    QCOMPARE(focused(), grid());
    QCOMPARE(w().GridText->text(), QString());
    QCOMPARE(editbar::MaxLength(w().GridText), 1);
    QVERIFY(grid()->font().bold());
    QCOMPARE(grid()->font().pointSizeF(), 8.25);
}

void EditorTest::numberRows() {
    grid()->SetRows(9);
    grid()->SetTextMatrix(8, 3, QStringLiteral("x"));
    grid()->SetTextMatrix(3, 0, QStringLiteral("junk"));
    w().NumberRows();
    for (int r = 1; r < 9; ++r)
        QCOMPARE(grid()->TextMatrix(r, 0), label(r));
    QCOMPARE(grid()->TextMatrix(8, 3), QStringLiteral("x"));
    QCOMPARE(grid()->TextMatrix(0, 0), Text(texts::GridLbl, 0));
    // Rows added later are numbered the same way, two digits too.
    w().BearingParts.Resize(9);
    for (int i = 0; i < 4; ++i)
        w().AddRow();
    QCOMPARE(grid()->Rows(), 13);
    QCOMPARE(grid()->TextMatrix(12, 0), QStringLiteral(" 12"));
    QCOMPARE(grid()->model()->headerData(11, Qt::Vertical).toString(), QStringLiteral(" 12"));
    QCOMPARE(w().BearingParts.Rows(), 13);
}

void EditorTest::addRowKeepsTheView() {
    moveTo(2, 3);
    for (int i = 0; i < 4; ++i)
        w().AddRow();
    settle();
    QCOMPARE(grid()->Rows(), 10);
    for (int r = 6; r < 10; ++r)
        QCOMPARE(grid()->TextMatrix(r, 0), label(r));
    // Each new row's Left arrow moved the cursor on, none past N/S.
    QCOMPARE(grid()->Row(), 2);
    QCOMPARE(grid()->Col(), 1);
    QCOMPARE(grid()->rowAt(0), 0);
}

void EditorTest::validate_data() {
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QStringList>("before"); // "column=text" accepted first, in row 1
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("message"); // -1: accepted
    QTest::addColumn<QString>("row"); // row 1's cells 1 to 6 afterwards
    QTest::addColumn<QList<double>>("parts");
    QTest::addColumn<int>("cursorRow");
    QTest::addColumn<int>("cursorCol");

    using P = QList<double>;
    const QStringList none;
    struct Case {
        const char* tag;
        QStringList before;
        int column;
        QString entry;
        int message;
        QString row;
        P parts;
        int cursorRow;
        int cursorCol;
    };
    // Rows that are numbers, and so depend on the decimal separator.
    const QList<Case> numeric = {
        {"degrees 045", none, 2, "045", -1, "|45||||", {45, 0, 0}, 1, 3},
        {"degrees 0", none, 2, "0", -1, "|0||||", {0, 0, 0}, 1, 3},
        {"degrees 90", none, 2, "90", -1, "|90|0|0||", {90, 0, 0}, 1, 5},
        {"degrees 90 after minutes 0", {"3=0"}, 2, "90", -1, "|90|0|0||", {90, 0, 0}, 1, 5},
        {"degrees 90 after minutes 15", {"3=15"}, 2, "90", 12, "||15|||", {0, 15, 0}, 1, 2},
        {"degrees 90 after seconds 0.5", {"4=0.5"}, 2, "90", 12, "|||0.5||", {0, 0, 0.5}, 1, 2},
        {"degrees 90.5", none, 2, "90.5", 2, "|||||", {0, 0, 0}, 1, 2},
        {"degrees -1", none, 2, "-1", 2, "|||||", {0, 0, 0}, 1, 2},
        {"degrees letters", none, 2, "abc", 11, "|||||", {0, 0, 0}, 1, 2},
        {"degrees inf", {"2=7"}, 2, "inf", 11, "|7||||", {7, 0, 0}, 1, 2},
        {"minutes 59.9", none, 3, "59.9", -1, "||59.9|||", {0, 59.9, 0}, 1, 4},
        {"minutes 12.50", none, 3, "12.50", -1, "||12.5|||", {0, 12.5, 0}, 1, 4},
        {"minutes 60", none, 3, "60", 3, "|||||", {0, 0, 0}, 1, 3},
        {"minutes -1", none, 3, "-1", 3, "|||||", {0, 0, 0}, 1, 3},
        {"minutes 30 after 90 degrees", {"2=90"}, 3, "30", 12, "|90|0|0||", {90, 0, 0}, 1, 3},
        {"minutes 0 after 90 degrees", {"2=90"}, 3, "0", -1, "|90|0|0||", {90, 0, 0}, 1, 4},
        {"minutes nan", {"3=7"}, 3, "nan", 11, "||7|||", {0, 7, 0}, 1, 3},
        {"seconds 59.9", none, 4, "59.9", -1, "|||59.9||", {0, 0, 59.9}, 1, 5},
        {"seconds 60", none, 4, "60", 4, "|||||", {0, 0, 0}, 1, 4},
        {"seconds 30 after 90 degrees", {"2=90"}, 4, "30", 12, "|90|0|0||", {90, 0, 0}, 1, 4},
        {"seconds 1e400", {"4=7"}, 4, "1e400", 11, "|||7||", {0, 0, 7}, 1, 4},
        {"distance 0", none, 6, "0", 6, "|||||", {0, 0, 0}, 1, 6},
        {"distance 1000000", none, 6, "1000000", 6, "|||||", {0, 0, 0}, 1, 6},
        {"distance -1", none, 6, "-1", 6, "|||||", {0, 0, 0}, 1, 6},
        {"distance 999999.5", none, 6, "999999.5", -1, "|||||999999.5", {0, 0, 0}, 2, 1},
        {"distance 0.25", none, 6, "0.25", -1, "|||||0.25", {0, 0, 0}, 2, 1},
        {"distance letters", none, 6, "12ft", 11, "|||||", {0, 0, 0}, 1, 6},
        {"distance 1e400", {"6=100"}, 6, "1e400", 11, "|||||100", {0, 0, 0}, 1, 6},
        {"empty degrees", {"2=12.5"}, 2, "", -1, "|||||", {0, 0, 0}, 1, 3},
        {"empty minutes", {"3=5"}, 3, "", -1, "|||||", {0, 0, 0}, 1, 4},
        {"empty seconds", {"4=5"}, 4, "", -1, "|||||", {0, 0, 0}, 1, 5},
        {"empty distance", {"6=100"}, 6, "", -1, "|||||", {0, 0, 0}, 2, 1},
    };
    const QList<Case> letters = {
        {"N", none, 1, "N", -1, "N|||||", {0, 0, 0}, 1, 2},
        {"S", none, 1, "S", -1, "S|||||", {0, 0, 0}, 1, 2},
        {"lower-case n", none, 1, "n", 7, "|||||", {0, 0, 0}, 1, 1},
        {"N and a blank", none, 1, "N ", 7, "|||||", {0, 0, 0}, 1, 1},
        {"E in N/S", none, 1, "E", 7, "|||||", {0, 0, 0}, 1, 1},
        {"W", none, 5, "W", -1, "||||W|", {0, 0, 0}, 1, 6},
        {"E", none, 5, "E", -1, "||||E|", {0, 0, 0}, 1, 6},
        {"lower-case e", none, 5, "e", 10, "|||||", {0, 0, 0}, 1, 5},
        {"N in W/E", none, 5, "N", 10, "|||||", {0, 0, 0}, 1, 5},
        {"empty N/S", {"1=S"}, 1, "", -1, "|||||", {0, 0, 0}, 1, 2},
        {"empty W/E", {"5=W"}, 5, "", -1, "|||||", {0, 0, 0}, 1, 6},
    };
    for (const Case& c : letters)
        QTest::newRow(c.tag) << false << c.before << c.column << c.entry << c.message << c.row
                             << c.parts << c.cursorRow << c.cursorCol;
    for (const bool comma : {false, true}) {
        for (const Case& c : numeric) {
            QStringList before;
            for (const QString& b : c.before)
                before << localized(b, comma);
            QTest::addRow("%s%s", comma ? "comma: " : "", c.tag)
                << comma << before << c.column << localized(c.entry, comma) << c.message
                << localized(c.row, comma) << c.parts << c.cursorRow << c.cursorCol;
        }
    }
}

void EditorTest::validate() {
    QFETCH(bool, comma);
    QFETCH(QStringList, before);
    QFETCH(int, column);
    QFETCH(QString, entry);
    QFETCH(int, message);
    QFETCH(QString, row);
    QFETCH(QList<double>, parts);
    QFETCH(int, cursorRow);
    QFETCH(int, cursorCol);

    if (comma)
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const QString& b : before) {
        const int c = b.section(QLatin1Char('='), 0, 0).toInt();
        enter(1, c, b.section(QLatin1Char('='), 1));
    }
    QVERIFY(harness_->messages.isEmpty());

    enter(1, column, entry);

    QCOMPARE(harness_->messages, message < 0 ? QStringList() : QStringList{msg(message)});
    if (message >= 0)
        QCOMPARE(harness_->titles, QStringList{texts::Title()});
    QCOMPARE(rowText(1), row);
    QCOMPARE(this->parts(1), parts);
    QCOMPARE(grid()->Row(), cursorRow);
    QCOMPARE(grid()->Col(), cursorCol);
    if (message >= 0) {
        // The rejected text stays, selected for correction.
        QCOMPARE(focused(), w().GridText);
        QCOMPARE(w().GridText->text(), entry);
        QCOMPARE(w().GridText->selectedText(), entry);
    } else {
        QCOMPARE(focused(), grid());
        QCOMPARE(w().GridText->text(), grid()->Text());
    }
}

void EditorTest::typeTraverse() {
    const QList<QStringList> rows = {
        {"n", "45", "30", "15", "e", "100"},   {"s", "90", "w", "50.5"},
        {"s", "12.5", "59.9", "0", "e", "75"}, {"n", "3", "4", "5", "w", "20"},
        {"s", "89", "59", "59", "e", "999"},
    };
    for (const QStringList& r : rows)
        typeCells(r);

    QVERIFY(harness_->messages.isEmpty());
    QCOMPARE(rowText(1), QStringLiteral("N|45|30|15|E|100"));
    QCOMPARE(rowText(2), QStringLiteral("S|90|0|0|W|50.5"));
    QCOMPARE(rowText(3), QStringLiteral("S|12.5|59.9|0|E|75"));
    QCOMPARE(rowText(4), QStringLiteral("N|3|4|5|W|20"));
    QCOMPARE(rowText(5), QStringLiteral("S|89|59|59|E|999"));
    QCOMPARE(parts(1), QList<double>({45, 30, 15}));
    QCOMPARE(parts(2), QList<double>({90, 0, 0}));
    QCOMPARE(parts(3), QList<double>({12.5, 59.9, 0}));
    QCOMPARE(parts(4), QList<double>({3, 4, 5}));
    QCOMPARE(parts(5), QList<double>({89, 59, 59}));

    // Enter on the last row's Distance added a numbered row and went there.
    QCOMPARE(grid()->Rows(), 7);
    QCOMPARE(grid()->TextMatrix(6, 0), label(6));
    QCOMPARE(rowText(6), QStringLiteral("|||||"));
    QCOMPARE(w().BearingParts.Rows(), 7);
    QCOMPARE(grid()->Row(), 6);
    QCOMPARE(grid()->Col(), 1);
    QCOMPARE(focused(), grid());
    // The table has scrolled to where the cursor went.
    QVERIFY(grid()->viewport()->rect().contains(grid()->visualRect(grid()->currentIndex())));
}

void EditorTest::directionLetterReplaces() {
    type(QStringLiteral("s"));
    QCOMPARE(focused(), w().GridText);
    QCOMPARE(w().GridText->text(), QStringLiteral("S"));
    QCOMPARE(w().GridText->cursorPosition(), 1);
    type(QStringLiteral("n"));
    QCOMPARE(w().GridText->text(), QStringLiteral("N"));
    QCOMPARE(grid()->Text(), QString()); // nothing stored before Enter
    key(Qt::Key_Return);
    QCOMPARE(grid()->TextMatrix(1, 1), QStringLiteral("N"));
    QCOMPARE(grid()->Col(), 2);
}

void EditorTest::typingReplacesCellText() {
    enter(1, 2, QStringLiteral("12"));
    moveTo(1, 2);
    QCOMPARE(w().GridText->text(), QStringLiteral("12"));
    type(QStringLiteral("45"));
    QCOMPARE(w().GridText->text(), QStringLiteral("45"));
    key(Qt::Key_Return);
    QCOMPARE(grid()->TextMatrix(1, 2), QStringLiteral("45"));
    QCOMPARE(w().BearingParts(2, 1), 45.0);
    QCOMPARE(grid()->Col(), 3);
    QCOMPARE(focused(), grid());
}

void EditorTest::enterWithoutTyping() {
    // Enter on the table re-checks the cell's own text and walks the row.
    enter(1, 3, QStringLiteral("20"));
    moveTo(1, 2);
    key(Qt::Key_Return);
    QCOMPARE(grid()->Col(), 3);
    key(Qt::Key_Return);
    QCOMPARE(grid()->Col(), 4);
    QCOMPARE(grid()->TextMatrix(1, 3), QStringLiteral("20"));
    QCOMPARE(w().BearingParts(3, 1), 20.0);
    QVERIFY(harness_->messages.isEmpty());
    QCOMPARE(focused(), grid());
}

void EditorTest::discard_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("typeFirst");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<bool>("inEditBar");
    QTest::addColumn<int>("cursorRow");
    QTest::addColumn<int>("cursorCol");
    QTest::newRow("Escape in the edit bar") << "escape" << true << "12" << true << 1 << 2;
    QTest::newRow("the cross") << "cross" << true << "12" << false << 1 << 2;
    QTest::newRow("a click on another cell") << "click" << true << "" << false << 2 << 3;
    QTest::newRow("Escape on the table") << "escape" << false << "12" << false << 1 << 2;
}

void EditorTest::discard() {
    QFETCH(QString, how);
    QFETCH(bool, typeFirst);
    QFETCH(QString, editText);
    QFETCH(bool, inEditBar);
    QFETCH(int, cursorRow);
    QFETCH(int, cursorCol);

    enter(1, 2, QStringLiteral("12"));
    moveTo(1, 2);
    if (typeFirst) {
        type(QStringLiteral("7"));
        QCOMPARE(w().GridText->text(), QStringLiteral("7"));
    }
    if (how == QLatin1String("escape"))
        key(Qt::Key_Escape);
    else if (how == QLatin1String("cross"))
        QTest::mouseClick(w().btnReject, Qt::LeftButton);
    else
        clickCell(2, 3);
    settle();

    QCOMPARE(w().GridText->text(), editText);
    QCOMPARE(focused(), inEditBar ? static_cast<QWidget*>(w().GridText) : grid());
    QCOMPARE(grid()->Row(), cursorRow);
    QCOMPARE(grid()->Col(), cursorCol);
    QCOMPARE(grid()->TextMatrix(1, 2), QStringLiteral("12"));
    QCOMPARE(w().BearingParts(2, 1), 12.0);
    QVERIFY(harness_->messages.isEmpty());
}

void EditorTest::clipboardKeys_data() {
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("cell");      // cell (1, 2) afterwards
    QTest::addColumn<QString>("editText");  // edit bar afterwards
    QTest::addColumn<QString>("clipboard"); // clipboard afterwards
    QTest::addColumn<bool>("inEditBar");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("cursorCol");
    QTest::addColumn<double>("stored");

    const int ctrl = Qt::ControlModifier;
    // The cell holds 12, the clipboard "34".
    QTest::newRow("Delete empties the cell and advances") << int(Qt::Key_Delete) << 0 << ""
                                                          << ""
                                                          << "34" << false << false << 3 << 0.0;
    QTest::newRow("Ctrl+C copies the cell") << int(Qt::Key_C) << ctrl << "12"
                                            << "12"
                                            << "12" << false << false << 2 << 12.0;
    QTest::newRow("Ctrl+X empties the edit bar only") << int(Qt::Key_X) << ctrl << "12"
                                                      << ""
                                                      << "12" << true << false << 2 << 12.0;
    QTest::newRow("Ctrl+V fills the edit bar, selected") << int(Qt::Key_V) << ctrl << "12"
                                                         << "34"
                                                         << "34" << true << true << 2 << 12.0;
    QTest::newRow("Backspace empties the edit bar only") << int(Qt::Key_Backspace) << 0 << "12"
                                                         << ""
                                                         << "34" << true << false << 2 << 12.0;
}

void EditorTest::clipboardKeys() {
    QFETCH(int, keyCode);
    QFETCH(int, modifiers);
    QFETCH(QString, cell);
    QFETCH(QString, editText);
    QFETCH(QString, clipboard);
    QFETCH(bool, inEditBar);
    QFETCH(bool, selected);
    QFETCH(int, cursorCol);
    QFETCH(double, stored);

    enter(1, 2, QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("34"));
    moveTo(1, 2);
    key(Qt::Key(keyCode), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(grid()->TextMatrix(1, 2), cell);
    QCOMPARE(w().GridText->text(), editText);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(focused(), inEditBar ? static_cast<QWidget*>(w().GridText) : grid());
    QCOMPARE(w().GridText->selectedText(), selected ? editText : QString());
    QCOMPARE(grid()->Row(), 1);
    QCOMPARE(grid()->Col(), cursorCol);
    QCOMPARE(w().BearingParts(2, 1), stored);
    QVERIFY(harness_->messages.isEmpty());
}

void EditorTest::pasteIsNotCutInDirectionColumn() {
    paste(1, 1, QStringLiteral("North"));
    QCOMPARE(w().GridText->text(), QStringLiteral("North"));
    QCOMPARE(w().GridText->selectedText(), QStringLiteral("North"));
    // Accepting it refuses the word; the edit bar keeps it whole.
    key(Qt::Key_Return);
    QCOMPARE(harness_->messages, QStringList{msg(7)});
    QCOMPARE(w().GridText->text(), QStringLiteral("North"));
    // The next letter typed replaces it.
    type(QStringLiteral("s"));
    QCOMPARE(w().GridText->text(), QStringLiteral("S"));
    // A cell's longer text is mirrored whole into a direction column.
    grid()->SetTextMatrix(2, 5, QStringLiteral("East"));
    moveTo(2, 5);
    QCOMPARE(w().GridText->text(), QStringLiteral("East"));
    QCOMPARE(editbar::MaxLength(w().GridText), 1);
    // The limit still holds for what the user adds in the edit bar itself.
    w().GridText->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("W"));
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w().GridText->text(), QStringLiteral("East"));
    moveTo(3, 5);
    w().GridText->setFocus();
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w().GridText->text(), QStringLiteral("W"));
}

void EditorTest::refusedEntryIsSelected() {
    moveTo(1, 3);
    type(QStringLiteral("75"));
    QCOMPARE(w().GridText->selectedText(), QString());
    key(Qt::Key_Return);
    QCOMPARE(harness_->messages, QStringList{msg(3)});
    QCOMPARE(focused(), w().GridText);
    QCOMPARE(w().GridText->selectedText(), QStringLiteral("75"));
    QCOMPARE(grid()->Col(), 3);
    // The next character typed replaces the refused entry.
    type(QStringLiteral("5"));
    QCOMPARE(w().GridText->text(), QStringLiteral("5"));
    key(Qt::Key_Return);
    QCOMPARE(grid()->TextMatrix(1, 3), QStringLiteral("5"));
    QCOMPARE(w().BearingParts(3, 1), 5.0);
    QCOMPARE(grid()->Col(), 4);
    QCOMPARE(harness_->messages.size(), 1);
}

void EditorTest::editBarArrows_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("cell"); // cell (row, 2) afterwards
    QTest::addColumn<int>("cursorRow");
    QTest::addColumn<int>("cursorCol");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("inEditBar");

    const int up = Qt::Key_Up;
    const int down = Qt::Key_Down;
    QTest::newRow("Up on row 1 does nothing") << 1 << "45" << up << -1 << "" << 1 << 2 << 6 << true;
    QTest::newRow("Up on row 3") << 3 << "45" << up << -1 << "45" << 2 << 2 << 6 << false;
    QTest::newRow("Down on row 2") << 2 << "45" << down << -1 << "45" << 3 << 2 << 6 << false;
    QTest::newRow("Down on the last row adds a row")
        << 5 << "45" << down << -1 << "45" << 5 << 1 << 7 << false;
    QTest::newRow("Down with an invalid entry")
        << 2 << "95" << down << 2 << "" << 2 << 2 << 6 << true;
    QTest::newRow("Up with an invalid entry") << 3 << "x" << up << 11 << "" << 3 << 2 << 6 << true;
}

void EditorTest::editBarArrows() {
    QFETCH(int, row);
    QFETCH(QString, entry);
    QFETCH(int, keyCode);
    QFETCH(int, message);
    QFETCH(QString, cell);
    QFETCH(int, cursorRow);
    QFETCH(int, cursorCol);
    QFETCH(int, rows);
    QFETCH(bool, inEditBar);

    moveTo(row, 2);
    type(entry);
    QCOMPARE(w().GridText->selectedText(), QString());
    key(Qt::Key(keyCode));

    QCOMPARE(harness_->messages, message < 0 ? QStringList() : QStringList{msg(message)});
    QCOMPARE(grid()->TextMatrix(row, 2), cell);
    QCOMPARE(w().BearingParts(2, row), cell.isEmpty() ? 0.0 : cell.toDouble());
    QCOMPARE(grid()->Row(), cursorRow);
    QCOMPARE(grid()->Col(), cursorCol);
    QCOMPARE(grid()->Rows(), rows);
    QCOMPARE(grid()->TextMatrix(rows - 1, 0), label(rows - 1));
    QCOMPARE(focused(), inEditBar ? static_cast<QWidget*>(w().GridText) : grid());
    if (inEditBar)
        QCOMPARE(w().GridText->text(), entry);
    if (message >= 0)
        QCOMPARE(w().GridText->selectedText(), entry);
}

void EditorTest::tableDownArrow_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cursorRow");
    QTest::addColumn<int>("cursorCol");
    QTest::newRow("second-to-last row, Minutes") << 4 << 3 << 7 << 5 << 2;
    QTest::newRow("second-to-last row, N/S") << 4 << 1 << 7 << 5 << 1;
    QTest::newRow("an earlier row") << 2 << 3 << 6 << 3 << 3;
    QTest::newRow("the last row") << 5 << 3 << 6 << 5 << 3;
}

void EditorTest::tableDownArrow() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, rows);
    QFETCH(int, cursorRow);
    QFETCH(int, cursorCol);

    moveTo(row, col);
    key(Qt::Key_Down);
    QCOMPARE(grid()->Rows(), rows);
    QCOMPARE(grid()->TextMatrix(rows - 1, 0), label(rows - 1));
    QCOMPARE(w().BearingParts.Rows(), rows);
    QCOMPARE(grid()->Row(), cursorRow);
    QCOMPARE(grid()->Col(), cursorCol);
    QCOMPARE(focused(), grid());
}

void EditorTest::click_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cursorCol");
    QTest::addColumn<int>("maxLength");
    QTest::newRow("Minutes of the last row") << 5 << 3 << 7 << 2 << editbar::Unlimited;
    // The queued Left arrow's key-down lifts the limit, and from N/S the cursor
    // does not move, so no change of the current cell sets it again.
    QTest::newRow("N/S of the last row") << 5 << 1 << 7 << 1 << editbar::Unlimited;
    QTest::newRow("Distance of the last row") << 5 << 6 << 7 << 5 << 1;
    QTest::newRow("W/E of an earlier row") << 3 << 5 << 6 << 5 << 1;
    QTest::newRow("Seconds of an earlier row") << 2 << 4 << 6 << 4 << editbar::Unlimited;
}

void EditorTest::click() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, rows);
    QFETCH(int, cursorCol);
    QFETCH(int, maxLength);

    grid()->SetTextMatrix(row, cursorCol, QStringLiteral("S"));
    clickCell(row, col);
    QCOMPARE(grid()->Rows(), rows);
    QCOMPARE(grid()->TextMatrix(rows - 1, 0), label(rows - 1));
    QCOMPARE(grid()->Row(), row);
    QCOMPARE(grid()->Col(), cursorCol);
    QCOMPARE(w().GridText->text(), QStringLiteral("S")); // the cell the cursor landed on
    QCOMPARE(editbar::MaxLength(w().GridText), maxLength);
    QCOMPARE(focused(), grid());
    // Numbering the new row does not scroll the table away from the cursor.
    QCOMPARE(grid()->rowAt(0), 0);
}

void EditorTest::headingsCannotBeSelected() {
    moveTo(2, 3);
    QHeaderView* top = grid()->horizontalHeader();
    QHeaderView* side = grid()->verticalHeader();
    QTest::mouseClick(top->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(top->sectionViewportPosition(4) + 5, top->height() / 2));
    QTest::mouseClick(side->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(side->width() / 2, side->sectionViewportPosition(0) + 5));
    settle();
    QCOMPARE(grid()->Row(), 2);
    QCOMPARE(grid()->Col(), 3);
    QCOMPARE(grid()->selectionModel()->selectedIndexes(),
             QModelIndexList{grid()->model()->index(1, 2)});
    // Arrows stop at the headings.
    moveTo(1, 1);
    key(Qt::Key_Up);
    key(Qt::Key_Left);
    QCOMPARE(grid()->Row(), 1);
    QCOMPARE(grid()->Col(), 1);
}

void EditorTest::tabLeavesTheTable() {
    moveTo(2, 3);
    key(Qt::Key_Tab);
    QCOMPARE(focused(), w().btnHelp);
    QCOMPARE(grid()->Row(), 2);
    QCOMPARE(grid()->Col(), 3);
    // Tab in the edit bar goes back to the table, and the entry waits there.
    grid()->setFocus();
    type(QStringLiteral("7"));
    QCOMPARE(focused(), w().GridText);
    key(Qt::Key_Tab);
    QCOMPARE(focused(), grid());
    QCOMPARE(w().GridText->text(), QStringLiteral("7"));
    QCOMPARE(grid()->TextMatrix(2, 3), QString());
    QVERIFY(harness_->messages.isEmpty());
}

void EditorTest::rowCap() {
    const int cap = TraverseGrid::MaxRows;
    grid()->SetRows(cap - 1);
    w().BearingParts.Resize(cap - 1);
    w().NumberRows();
    QCOMPARE(grid()->TextMatrix(cap - 2, 0), label(cap - 2));

    // The last row's Distance adds the last row the table can hold.
    moveTo(cap - 2, 6);
    typeCells({QStringLiteral("5")});
    QCOMPARE(grid()->Rows(), cap);
    QCOMPARE(grid()->TextMatrix(cap - 1, 0), label(cap - 1));
    QCOMPARE(w().BearingParts.Rows(), cap);
    QCOMPARE(grid()->Row(), cap - 1);
    QCOMPARE(grid()->Col(), 1);

    // From here on nothing grows: Distance on the last row keeps the cursor.
    moveTo(cap - 1, 6);
    typeCells({QStringLiteral("7")});
    QCOMPARE(grid()->Rows(), cap);
    QCOMPARE(grid()->TextMatrix(cap - 1, 6), QStringLiteral("7"));
    QCOMPARE(grid()->Row(), cap - 1);
    QCOMPARE(grid()->Col(), 6);

    // AddRow itself does nothing, and queues no Left arrow.
    moveTo(cap - 1, 3);
    w().AddRow();
    settle();
    QCOMPARE(grid()->Rows(), cap);
    QCOMPARE(w().BearingParts.Rows(), cap);
    QCOMPARE(grid()->Col(), 3);

    // Down in the edit bar on the last row stores the entry and stays.
    paste(cap - 1, 2, QStringLiteral("45"));
    key(Qt::Key_Down);
    QCOMPARE(grid()->TextMatrix(cap - 1, 2), QStringLiteral("45"));
    QCOMPARE(w().BearingParts(2, cap - 1), 45.0);
    QCOMPARE(grid()->Row(), cap - 1);
    QCOMPARE(grid()->Col(), 2);

    // A click on the last row, and Down on the row before it.
    clickCell(cap - 1, 4);
    QCOMPARE(grid()->Col(), 4);
    moveTo(cap - 2, 4);
    key(Qt::Key_Down);
    QCOMPARE(grid()->Row(), cap - 1);
    QCOMPARE(grid()->Col(), 4);
    QCOMPARE(grid()->Rows(), cap);
    QCOMPARE(grid()->TextMatrix(cap - 1, 0), label(cap - 1));
    QVERIFY(harness_->messages.isEmpty());
}

QTEST_MAIN(EditorTest)
#include "tst_editor.moc"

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
    settle();

    QVERIFY(harness_->messages.isEmpty());
    QCOMPARE(rowText(1), QStringLiteral("N|45|30||E|100"));
    QCOMPARE(rowText(2), QStringLiteral("S|90|0|0|W|12.5"));
    QCOMPARE(grid()->Row(), 3);
    QCOMPARE(grid()->Col(), 1);
}
