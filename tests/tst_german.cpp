// A German session: the texts in German, Qt's own buttons in German, numbers
// typed and shown with a decimal comma, and the host still given its numbers as
// they are.
#include "app/HelpLauncher.h"
#include "app/HelpWindow.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "texts/Texts.h"
#include "texts/Translations.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using texts::Text;

namespace {

using Rows = QList<QStringList>;

// 100,5 ft each way, clockwise: 10 100,25 square feet.
const Rows square = {{"N", "0", "", "", "E", "100,5"},
                     {"N", "90", "", "", "E", "100,5"},
                     {"S", "0", "", "", "E", "100,5"},
                     {"S", "90", "", "", "W", "100,5"}};

// The texts that read the same in German.
const QStringList sameInGerman = {"Lotwright", "OK", "N", "S", "E", "W", "N/S", "W/E"};

QList<QPair<texts::LabelArray, int>> TranslatedEntries() {
    QList<QPair<texts::LabelArray, int>> entries;
    for (texts::LabelArray array :
         {texts::MsgLbl, texts::GridLbl, texts::DirLbl, texts::CaptionLbl})
        for (int i = 0; i < texts::Count(array); ++i)
            entries.append({array, i});
    return entries;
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
    void sessionFromEnvironment();

private:
    QStringList english_;
};

void GermanTest::initTestCase() {
    for (const auto& [array, index] : TranslatedEntries())
        english_ << Text(array, index);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(texts::InstallTranslations(QLocale()));
}

void GermanTest::everyTextIsGerman() {
    const auto entries = TranslatedEntries();
    for (int k = 0; k < entries.size(); ++k) {
        const QString german = Text(entries[k].first, entries[k].second);
        QVERIFY(!german.isEmpty());
        if (!sameInGerman.contains(english_[k]))
            QVERIFY2(german != english_[k], qPrintable(english_[k] + " is not translated"));
        // A text that takes an argument keeps it.
        QCOMPARE(german.contains(QLatin1String("%1")), english_[k].contains(QLatin1String("%1")));
    }
}

void GermanTest::fileAndMasterNamesStay() {
    QCOMPARE(Text(texts::FileLbl, 0), QStringLiteral("Annotations.QSX"));
    QCOMPARE(Text(texts::ShapeLbl), QStringLiteral("Bornelle"));
}

void GermanTest::windowIsGerman() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.Form_Load());
    QCOMPARE(w.btnApply->text(), QStringLiteral("&Anwenden"));
    QCOMPARE(w.btnExit->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(w.chkClose->text(), QStringLiteral("Umriss automatisch &schließen"));
    QCOMPARE(w.Label1->text(), QStringLiteral("Fläche:"));
    QCOMPARE(w.btnHelp->toolTip(), QStringLiteral("Hilfe"));
    QCOMPARE(w.PointGrid->TextMatrix(0, 0), QStringLiteral("Linie"));
    QCOMPARE(w.PointGrid->TextMatrix(0, 2), QStringLiteral("Grad"));
    QCOMPARE(w.PointGrid->TextMatrix(0, 6), QStringLiteral("Strecke"));

    w.btnHelp_Click();
    QVERIFY(w.HelpLauncher && w.HelpLauncher->window());
    QCOMPARE(w.HelpLauncher->window()->windowTitle(), QStringLiteral("Lotwright-Hilfe"));
}

void GermanTest::qtButtonsAreGerman() {
    QMessageBox box(QMessageBox::Warning, texts::Title(), Text(texts::MsgLbl, texts::MsgNoDrawing),
                    QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(box.text(), QStringLiteral("Es ist keine Zeichnung aktiv."));
}

void GermanTest::commaNumbers() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.Form_Load());

    // "200,5" is a distance, and the table shows it as typed.
    QVERIFY(h.enter(1, 6, QStringLiteral("200,5")));
    QCOMPARE(w.PointGrid->TextMatrix(1, 6), QStringLiteral("200,5"));
    QVERIFY(h.messages.isEmpty());

    h.enterRows(square);
    QVERIFY(h.messages.isEmpty());
    w.chkClose->setChecked(false);
    w.btnApply_Click();
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    QCOMPARE(w.lastApplyOutcome(), MainWindow::ApplyOutcome::Drawn);
    // 10 100,25 sq ft are 0,2318... acres.
    QCOMPARE(w.AreaLabel->text(), QStringLiteral("0,23 Acres"));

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
    QVERIFY(h.w().Form_Load());
    QVERIFY(!h.enter(1, 6, QStringLiteral("200.5")));
    QCOMPARE(h.messages, QStringList{QStringLiteral("Die Eingabe muss eine gültige Zahl sein.")});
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

QTEST_MAIN(GermanTest)
#include "tst_german.moc"
