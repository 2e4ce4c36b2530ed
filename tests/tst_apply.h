#pragma once

// What the tests of drawing the outline into a real plandra-standin share: the
// host and a window started up against it, traverses to draw, and helpers.

#include "app/HelpLauncher.h"
#include "support/HostPage.h"
#include "support/Run.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "texts/Texts.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace app;
using namespace table;

using texts::Msg;
using traverse::Column;

namespace {

using Rows = QList<QStringList>;

// Clockwise with x east and y north, and the same square the other way round.
const Rows squareClockwise = {{"N", "0", "", "", "E", "100"},
                              {"N", "90", "", "", "E", "100"},
                              {"S", "0", "", "", "E", "100"},
                              {"S", "90", "", "", "W", "100"}};
const Rows squareCounterclockwise = {{"N", "90", "", "", "W", "100"},
                                     {"S", "0", "", "", "W", "100"},
                                     {"S", "90", "", "", "E", "100"},
                                     {"N", "0", "", "", "E", "100"}};
const Rows threeRows = {{"N", "0", "", "", "E", "100"},
                        {"N", "90", "", "", "E", "100"},
                        {"S", "45", "", "", "E", "50"}};

class RecordingLauncher : public app::HelpLauncher {
public:
    struct Call {
        QString file;
        int topic;
        QWidget* owner;
    };
    explicit RecordingLauncher(QList<Call>* calls, bool fail) : calls_(calls), fail_(fail) {}
    void showHelp(const QString& file, int topic, QWidget* owner) override {
        if (fail_)
            throw app::HelpError("the viewer is broken");
        calls_->append({file, topic, owner});
    }

private:
    QList<Call>* calls_;
    bool fail_;
};

} // namespace

class ApplyTest : public QObject {
    Q_OBJECT

private slots:
    void square_data();
    void square();
    void threeLines_data();
    void threeLines();
    void closure_data();
    void closure();
    void startShape_data();
    void startShape();
    void refusalWhileDrawing();
    void nothingActsAfterARefusal();
    void noDrawing_data();
    void noDrawing();
    void emptyTable();
    void applyTwice();
    void accessKeyAppliesAtOnce();
    void blankLineAmongTypedOnes();
    void startShapeServesTheFirstOutlineOnly();
    void polygonLiesOnTheSegments_data();
    void polygonLiesOnTheSegments();
    void okKeepsTableAfterRequiredEntry();
    void okEndsAfterDrawing();
    void help();
    void helpThatFails();

    void chainedDeedPasted();
    void inTheDeedsUnit_data();
    void inTheDeedsUnit();
    void labelsKeepTheLetters_data();
    void labelsKeepTheLetters();
    void cleanup();

private:
    // A host started with args, and a window started up against it.
    bool start(const QStringList& args = {}) {
        standin_ = std::make_unique<Standin>(args);
        if (!standin_->started())
            return false;
        harness_ = std::make_unique<WindowHarness>();
        return harness_->w().startUp();
    }

    std::unique_ptr<Standin> standin_;
    std::unique_ptr<WindowHarness> harness_;
};
