#pragma once

// What the tests of calls in and out of the table share: the window against
// a real host, the deed texts pasted, and the file dialogs' answers.

#include "support/HostPage.h"
#include "support/Keys.h"
#include "support/Run.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "table/CallCommands.h"
#include "table/TraverseDocument.h"
#include "texts/Texts.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace app;
using namespace table;

using keys::focused;
using keys::key;
using keys::settle;
using keys::type;
using texts::Msg;
using traverse::Column;

namespace {

const QString deed = QStringLiteral(
    "LEGAL DESCRIPTION\n"
    "BEGINNING at an iron pin at the northwest corner of Lot 5;\n"
    "thence North 89 degrees 30 minutes East, a distance of 200.00 feet to an iron pin;\n"
    "thence S 0°30'00\" E 150.00' to a stake;\n"
    "thence S 89-30-00 W 200 feet;\n"
    "thence due North 150 feet to the point of beginning.\n"
    "Containing 0.69 acres, more or less.\n");
const QStringList deedLines = {"N|89|30||E|200", "S|0|30|0|E|150", "S|89|30|0|W|200",
                               "N|0|||E|150"};
// The same parcel as one paragraph copied out of a PDF: calls broken across
// lines, a record distance, a number in words and again in figures, and the
// area in square feet.
const QString paragraph = QString::fromUtf8(
    "BEGINNING at an iron pin at the northwest corner of Lot 5, Block 3; thence North\n"
    "89 degrees 30 minutes East, a distance of 200.00 feet (deed 200.10 feet) to an iron\n"
    "pin; thence South 0°30'00\" East one hundred fifty (150.00) feet to a stake; thence\n"
    "S 89-30-00 W 200 feet along the fence; thence due North 150 feet to the point of\n"
    "beginning, containing 30,000 square feet, more or less.\n");

inline QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class CallsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pastedDescriptionIsDrawn_data();
    void pastedDescriptionIsDrawn();
    void pastedTieIsDrawnApart();
    void statedAreaFollowsTheTable_data();
    void statedAreaFollowsTheTable();
    void pastedFormIsRemembered_data();
    void pastedFormIsRemembered();
    void pasteFromTheCurrentLine();
    void badPasteChangesNothing_data();
    void badPasteChangesNothing();
    void pasteNamesEveryRefusal();
    void quickEntry_data();
    void quickEntry();
    void copyPastesBack();
    void insertAndDeleteLines();
    void saveCancelStartOpen();
    void statedAreaKeptInTheList();
    void openAsksOverEntries();
    void openRefusesOtherFiles_data();
    void openRefusesOtherFiles();
    void openRefusesWhatIsNoList_data();
    void openRefusesWhatIsNoList();
    void listLongerThanTheTableChangesNothing();
    void longPasteIsRefused();
    void failedSaveSaysWhy();
    void lastListKeptOnEveryEnd();
    void lastListKeptWhileTyping();
    void lastListKeptWhenSignalled_data();
    void lastListKeptWhenSignalled();
    void contextMenu();
    void tieLines();
    void tieKeyActsOnItsLine_data();
    void tieKeyActsOnItsLine();
    void dialogsStartInAFolderThatExists();

private:
    void startWindow() {
        harness_ = std::make_unique<WindowHarness>();
        h().w().show();
        QVERIFY(QTest::qWaitForWindowActive(&h().w()));
        settle();
        calls().setChooseFile([this](bool) { return chosen_; });
        app::setQuestionHandler([this](const QString& text, const QString&) {
            questions_ << text;
            return answer_;
        });
    }
    WindowHarness& h() { return *harness_; }
    CallCommands& calls() { return h().w().editor().calls(); }
    QStringList lines() {
        QStringList out;
        for (int line = 1; line <= h().model().lineCount(); ++line)
            if (!h().model().isBlank(line, QLocale()))
                out << h().lineText(line).join(QLatin1Char('|'));
        return out;
    }
    void onTable(int line, Column column) {
        h().table()->setCurrentCell(line, column);
        h().table()->setFocus();
        QCOMPARE(focused(), static_cast<QWidget*>(h().table()));
    }
    void pasteOn(int line, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        onTable(line, Column::NorthSouth);
        key(Qt::Key_V, Qt::ControlModifier);
    }

    std::unique_ptr<WindowHarness> harness_;
    QTemporaryDir folder_;
    QString chosen_;
    QStringList questions_;
    bool answer_ = true;
};
