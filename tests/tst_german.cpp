// A German session: the texts in German, Qt's own buttons in German, numbers
// typed and shown with a decimal comma, and the host still given its numbers as
// they are.
#include "app/HelpLauncher.h"
#include "app/HelpWindow.h"
#include "platform/Translations.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "texts/Texts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QStyleOptionComboBox>
#include <QtTest>

using namespace app;
using namespace table;

using traverse::Column;

namespace {

using Rows = QList<QStringList>;

// 100,5 ft each way, clockwise: 10 100,25 square feet.
const Rows square = {{"N", "0", "", "", "E", "100,5"},
                     {"N", "90", "", "", "E", "100,5"},
                     {"S", "0", "", "", "E", "100,5"},
                     {"S", "90", "", "", "W", "100,5"}};

// The texts that read the same in German.
const QStringList sameInGerman = {"Lotwright", "OK",    "N",      "S",     "E",    "W",
                                  "N/S",       "W/E",   "—",      "%1 ft", "1:%1", "%1 (%2)",
                                  "%1 ha",     "%1 m²", "%1 %2",  "yards", "C",    "L",
                                  "R",         "RB",    "Radius", "Delta", "%1 m"};

// Every text of the text table, as the current translation gives it.
QStringList allTexts() {
    QStringList all;
    for (int i = 0; i < texts::messageCount; ++i)
        all << texts::message(static_cast<texts::Msg>(i));
    for (int i = 0; i < texts::headingCount; ++i)
        all << texts::heading(i);
    for (int i = 0; i < texts::directionCount; ++i)
        all << texts::direction(static_cast<texts::Direction>(i));
    for (int i = 0; i < texts::captionCount; ++i)
        all << texts::caption(static_cast<texts::Caption>(i));
    for (int i = 0; i < texts::accessibleNameCount; ++i)
        all << texts::accessibleName(static_cast<texts::AccessibleName>(i));
    for (int i = 0; i < texts::reportTextCount; ++i)
        all << texts::report(static_cast<texts::ReportText>(i));
    return all;
}

} // namespace

class GermanTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextIsGerman();
    void fileAndMasterNamesStay();
    void windowIsGerman();
    void qtButtonsAreGerman();
    void commaNumbers();
    void pointIsNoDecimalSeparator();
    void quickEntryReadsAsTheCell();
    void sessionFromEnvironment();
    void accessKeysAct_data();
    void accessKeysAct();

private:
    QStringList english_;
};

void GermanTest::initTestCase() {
    english_ = allTexts();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(platform::installTranslations(QLocale(), QStringLiteral("lotwright")));
}

void GermanTest::everyTextIsGerman() {
    const QStringList all = allTexts();
    QCOMPARE(all.size(), english_.size());
    for (int k = 0; k < all.size(); ++k) {
        const QString& german = all[k];
        QVERIFY(!german.isEmpty());
        if (!sameInGerman.contains(english_[k]))
            QVERIFY2(german != english_[k], qPrintable(english_[k] + " is not translated"));
        // A text that takes an argument keeps it.
        QCOMPARE(german.contains(QLatin1String("%1")), english_[k].contains(QLatin1String("%1")));
    }
}

void GermanTest::fileAndMasterNamesStay() {
    QCOMPARE(texts::stencilFileName(), QStringLiteral("Annotations.QSX"));
    QCOMPARE(texts::shapeName(), QStringLiteral("Bornelle"));
}

void GermanTest::windowIsGerman() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.startUp());
    QCOMPARE(w.applyButton()->text(), QStringLiteral("&Anwenden"));
    QCOMPARE(w.cancelButton()->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(w.closeBox()->text(), QStringLiteral("Umriss automatisch &schließen"));
    QCOMPARE(w.areaCaption()->text(), QStringLiteral("Fläche:"));
    QCOMPARE(w.helpButton()->toolTip(), QStringLiteral("Hilfe"));
    QCOMPARE(w.table()->cornerText(), QStringLiteral("Linie"));
    QCOMPARE(w.table()->accessibleName(), QStringLiteral("Polygonzug"));
    // The longer heading is whole over its column.
    QLabel* corner = w.table()->findChild<QLabel*>();
    QVERIFY(corner && corner->width() >= corner->sizeHint().width());
    QCOMPARE(w.editBar()->accessibleName(), QStringLiteral("Eingabe für N/S der Linie 1"));
    QCOMPARE(w.table()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Grad"));
    // The Distance heading with its unit fits its column, whole in its tooltip;
    // the directions box's forms fit the box, each whole in its tooltip.
    const QString distance = w.table()->model()->headerData(5, Qt::Horizontal).toString();
    QVERIFY2(distance.endsWith(QStringLiteral("(ft)")), qPrintable(distance));
    QVERIFY2(QFontMetrics(w.table()->horizontalHeader()->font()).horizontalAdvance(distance) <=
                 w.table()->columnWidth(5),
             qPrintable(distance));
    QCOMPARE(w.table()->model()->headerData(5, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("Strecke (ft)"));
    QComboBox* directions = w.directionsBox();
    QStyleOptionComboBox option;
    option.initFrom(directions);
    const int room =
        directions->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, directions)
            .width();
    for (int k = 0; k < directions->count(); ++k)
        QVERIFY2(directions->fontMetrics().horizontalAdvance(directions->itemText(k)) <= room,
                 qPrintable(directions->itemText(k)));
    QCOMPARE(directions->itemData(1, Qt::ToolTipRole).toString(),
             QStringLiteral("Azimute von Nord"));

    w.helpButton()->click();
    app::HelpLauncher* launcher = w.commands().helpLauncher();
    QVERIFY(launcher && launcher->window());
    QCOMPARE(launcher->window()->windowTitle(), QStringLiteral("Lotwright-Hilfe"));
    // The page itself is German, at the same topic.
    auto* help = qobject_cast<app::HelpWindow*>(launcher->window());
    QVERIFY(help);
    QCOMPARE(help->source().fileName(), QStringLiteral("Quenmark_de.html"));
    QCOMPARE(help->source().fragment(), QStringLiteral("topic-1000"));
    QVERIFY(help->toPlainText().contains(QStringLiteral("Den Polygonzug eingeben")));
}

void GermanTest::qtButtonsAreGerman() {
    QMessageBox box(QMessageBox::Warning, texts::title(), texts::message(texts::Msg::NoDrawing),
                    QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(box.text(), QStringLiteral("Es ist keine Zeichnung aktiv."));
}

void GermanTest::commaNumbers() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.startUp());

    // "200,5" is a distance, and the table shows it as typed.
    QVERIFY(h.enter(1, Column::Distance, QStringLiteral("200,5")));
    QCOMPARE(h.model().text(1, Column::Distance), QStringLiteral("200,5"));
    QVERIFY(h.messages.isEmpty());

    h.enterLines(square);
    QVERIFY(h.messages.isEmpty());
    w.closeBox()->setChecked(false);
    w.applyButton()->click();
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    QCOMPARE(h.outcome(), Commands::Outcome::Drawn);
    // 10 100,25 sq ft are 0,2318... acres.
    QCOMPARE(w.areaLabel()->text(), QStringLiteral("0,23 Acres"));

    // The host reads its numbers as it always does: a period, never a comma.
    const QJsonArray shapes = standin.dump()["shapes"].toArray();
    int decimals = 0;
    for (const QJsonValue& shape : shapes) {
        const QJsonObject cells = shape.toObject()["cells"].toObject();
        for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
            const QString formula = cell.value().toObject()["formula"].toString();
            bool number = false;
            bool german = false;
            QLocale::c().toDouble(formula, &number);
            QLocale().toDouble(formula, &german);
            QVERIFY2(number || !german, qPrintable(formula));
            if (number && formula.contains(QLatin1Char('.')))
                ++decimals;
        }
    }
    QVERIFY(decimals > 0);
}

void GermanTest::pointIsNoDecimalSeparator() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(h.w().startUp());
    QVERIFY(!h.enter(1, Column::Distance, QStringLiteral("200.5")));
    QCOMPARE(h.messages, QStringList{QStringLiteral("Die Eingabe muss eine gültige Zahl sein.")});
}

void GermanTest::quickEntryReadsAsTheCell() {
    WindowHarness h;
    // A whole call in the N/S cell: its distance as the Distance cell reads it.
    h.window->table()->setCurrentCell(1, Column::NorthSouth);
    h.window->editBar()->setText(QStringLiteral("N 10 15 30 E 1.180,25"));
    QVERIFY(h.window->editor().acceptEntry());
    QCOMPARE(h.lineText(1).join(QLatin1Char('|')), QStringLiteral("N|10|15|30|E|1180,25"));
    QVERIFY(h.enter(2, Column::Distance, QStringLiteral("1.180,25")));
    QCOMPARE(h.model().text(2, Column::Distance), h.model().text(1, Column::Distance));
    QVERIFY(h.messages.isEmpty());
}

void GermanTest::sessionFromEnvironment() {
    // The real program in a German session, as a desktop starts it: with no host
    // it says so, in German.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(LOTWRIGHT_PATH));
    QVERIFY(process.waitForStarted());
    QString err;
    QTRY_VERIFY_WITH_TIMEOUT(
        (err += QString::fromUtf8(process.readAllStandardError()),
         err.contains(QStringLiteral("Starten Sie Plandra, bevor Sie das Add-on ausführen."))),
        10000);
    process.kill();
    process.waitForFinished();
}

void GermanTest::accessKeysAct_data() {
    QTest::addColumn<QString>("from"); // where the focus is
    QTest::addColumn<QChar>("letter");
    QTest::newRow("Anwenden from the table") << "table" << QChar(u'a');
    QTest::newRow("Anwenden from the edit bar") << "edit bar" << QChar(u'a');
    QTest::newRow("schließen from the table") << "table" << QChar(u's');
    QTest::newRow("schließen from the edit bar") << "edit bar" << QChar(u's');
}

// Alt and the underlined letter of a German caption run its control from
// wherever the user is typing, and type nothing; no two controls share a letter.
void GermanTest::accessKeysAct() {
    QFETCH(QString, from);
    QFETCH(QChar, letter);
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.startUp());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    QStringList keys;
    for (QAbstractButton* control : w.findChildren<QAbstractButton*>()) {
        const QString text = control->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < text.size())
            keys << text.mid(amp + 1, 1).toLower();
    }
    // Anwenden, schließen and the report's Bericht.
    QCOMPARE(keys.size(), 3);
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());

    h.enterLines(square);
    h.table()->setCurrentCell(5, Column::Degrees);
    QWidget* const target = from == QLatin1String("table") ? static_cast<QWidget*>(w.table())
                                                           : static_cast<QWidget*>(w.editBar());
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    const bool ticked = w.closeBox()->isChecked();
    QTest::keyClick(target, letter.toLatin1(), Qt::AltModifier);
    if (letter == u'a')
        QTRY_COMPARE(h.outcome(), Commands::Outcome::Drawn);
    else
        QTRY_COMPARE(w.closeBox()->isChecked(), !ticked);
    QVERIFY(!w.editBar()->text().contains(letter, Qt::CaseInsensitive));
    QCOMPARE(h.model().text(5, Column::Degrees), QString());
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join(QLatin1Char('\n'))));
}

QTEST_MAIN(GermanTest)
#include "tst_german.moc"
