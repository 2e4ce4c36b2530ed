// The window as a screen reader, a theme and a second start find it: the names
// of its controls, its pictures drawn from the palette at any scale, and the
// place it opens at.
#include "app/Pictures.h"
#include "app/ReadOut.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "texts/Texts.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QtTest>

using traverse::Column;

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void controlsAreNamed();
    void editBarNamesTheCell_data();
    void editBarNamesTheCell();
    void areaIsHeardAsItChanges();

private:
    std::unique_ptr<Standin> standin_;
};

void WindowTest::initTestCase() {
    standin_ = std::make_unique<Standin>();
    QVERIFY(standin_->started());
}

void WindowTest::controlsAreNamed() {
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.startUp());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QCOMPARE(w.table()->accessibleName(), QStringLiteral("Traverse"));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(w.table());
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Traverse"));
    // The Line heading is heard with each line's label.
    QAccessibleInterface* firstRow = table->tableInterface()->cellAt(0, 0);
    QVERIFY(firstRow && firstRow->tableCellInterface());
    const QList<QAccessibleInterface*> rowHeaders =
        firstRow->tableCellInterface()->rowHeaderCells();
    QCOMPARE(rowHeaders.size(), 1);
    QCOMPARE(rowHeaders.first()->text(QAccessible::Name), QStringLiteral("Line 1"));

    // Every control of the window has a name, or a caption that names it.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w);
    QVERIFY(window);
    QVERIFY(window->childCount() > 0);
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* control = window->child(i);
        const bool labelled = !control->relations(QAccessible::Label).isEmpty();
        QVERIFY2(!control->text(QAccessible::Name).isEmpty() || labelled,
                 qPrintable(control->object()->metaObject()->className()));
    }
}

void WindowTest::editBarNamesTheCell_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<Column>("column");
    QTest::addColumn<QString>("name");
    QTest::newRow("start") << 1 << Column::NorthSouth << "Entry for N/S of line 1";
    QTest::newRow("degrees") << 1 << Column::Degrees << "Entry for Degrees of line 1";
    QTest::newRow("distance") << 4 << Column::Distance << "Entry for Distance of line 4";
}

void WindowTest::editBarNamesTheCell() {
    QFETCH(int, line);
    QFETCH(Column, column);
    QFETCH(QString, name);
    WindowHarness h;
    QVERIFY(h.w().startUp());
    h.table()->setCurrentCell(line, column);
    QCOMPARE(h.editBar()->accessibleName(), name);
}

void WindowTest::areaIsHeardAsItChanges() {
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.startUp());
    // The caption names the read-out.
    QCOMPARE(w.areaCaption()->buddy(), w.areaLabel());
    QAccessibleInterface* readOut = QAccessible::queryAccessibleInterface(w.areaLabel());
    QVERIFY(readOut && readOut->valueInterface());
    // Qt gives the relation as the other's: the caption is this one's label.
    const auto labels = readOut->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Property area:"));

    h.enterLines({{"N", "0", "", "", "E", "100.5"},
                  {"N", "90", "", "", "E", "100.5"},
                  {"S", "0", "", "", "E", "100.5"},
                  {"S", "90", "", "", "W", "100.5"}});
    QVERIFY(h.apply());
    QCOMPARE(readOut->text(QAccessible::Name), QStringLiteral("0.23 acres"));
    QCOMPARE(readOut->valueInterface()->currentValue().toDouble(), 0.23);
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
