// Drawing the outline into a real plandra-standin, checked against the host's
// own record of its page.
#include "app/HelpLauncher.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "texts/Texts.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QtTest>

using texts::MsgLbl;
using texts::Text;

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

struct Page {
    QJsonObject dump;
    QList<QJsonObject> shapes;

    explicit Page(const QJsonObject& d) : dump(d) {
        for (const QJsonValue& v : dump["shapes"].toArray())
            shapes << v.toObject();
    }
    QList<QJsonObject> withMaster(const QString& master) const {
        QList<QJsonObject> out;
        for (const QJsonObject& s : shapes)
            if (s["master"].toString() == master)
                out << s;
        return out;
    }
    QList<QJsonObject> members(const QString& group) const {
        QList<QJsonObject> out;
        for (const QJsonObject& s : shapes)
            if (s["parent"].toString() == group)
                out << s;
        return out;
    }
    // Groups: shapes that are some shape's parent.
    QStringList groups() const {
        QStringList out;
        for (const QJsonObject& s : shapes) {
            const QString parent = s["parent"].toString();
            if (!parent.isEmpty() && !out.contains(parent))
                out << parent;
        }
        return out;
    }
    QJsonObject shape(const QString& name) const {
        for (const QJsonObject& s : shapes)
            if (s["name"].toString() == name)
                return s;
        return {};
    }
    int calls(const QString& op) const { return dump["calls"].toObject()[op].toInt(); }
};

QString formula(const QJsonObject& shape, const QString& cell) {
    return shape["cells"].toObject()[cell].toObject()["formula"].toString();
}
double value(const QJsonObject& shape, const QString& cell) {
    return shape["cells"].toObject()[cell].toObject()["value"].toDouble();
}

class RecordingLauncher : public app::HelpLauncher {
public:
    struct Call {
        const host::HostApplication* host;
        QString file;
        int topic;
        qintptr owner;
        QString text;
        int number;
    };
    explicit RecordingLauncher(QList<Call>* calls, bool fail) : calls_(calls), fail_(fail) {}
    void ShowHelp(const host::HostApplication* host, const QString& file, int topic, qintptr owner,
                  const QString& text, int number) override {
        if (fail_)
            throw app::HelpError("the viewer is broken");
        calls_->append({host, file, topic, owner, text, number});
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
    void startShape_data();
    void startShape();
    void refusalWhileDrawing();
    void nothingActsAfterARefusal();
    void noDrawing();
    void emptyTable();
    void applyTwice();
    void okKeepsTableAfterRequiredEntry();
    void okEndsAfterDrawing();
    void help();
    void helpThatFails();
};

void ApplyTest::square_data() {
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("clockwise");
    QTest::newRow("clockwise, ticked") << true << true;
    QTest::newRow("clockwise, not ticked") << false << true;
    QTest::newRow("counterclockwise, ticked") << true << false;
}

void ApplyTest::square() {
    QFETCH(bool, ticked);
    QFETCH(bool, clockwise);
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.Form_Load());
    h.enterRows(clockwise ? squareClockwise : squareCounterclockwise);
    w.chkClose->setChecked(ticked);

    QVERIFY(w.ApplyOutline());
    QVERIFY(h.messages.isEmpty());
    QCOMPARE(w.AreaLabel->text(),
             QStringLiteral("0.23") + Text(texts::CaptionLbl, texts::CaptionAcres));

    const Page page(standin.dump());
    const QList<QJsonObject> segments = page.withMaster(Text(texts::ShapeLbl));
    // The last corner is the start: no closing segment of zero length, ticked or not.
    QCOMPARE(segments.size(), 4);
    const double c[4][4] = {
        {0, 0, 0, 1200}, {0, 1200, 1200, 1200}, {1200, 1200, 1200, 0}, {1200, 0, 0, 0}};
    const double cc[4][4] = {
        {0, 0, -1200, 0}, {-1200, 0, -1200, -1200}, {-1200, -1200, 0, -1200}, {0, -1200, 0, 0}};
    const QStringList ends = {"BeginX", "BeginY", "EndX", "EndY"};
    for (int i = 0; i < 4; ++i) {
        for (int e = 0; e < 4; ++e) {
            const double expected = clockwise ? c[i][e] : cc[i][e];
            QCOMPARE(formula(segments[i], ends[e]), QString::number(expected, 'g', 15));
            QCOMPARE(value(segments[i], ends[e]), expected);
        }
        // Flipped only when the outline runs counterclockwise.
        QCOMPARE(formula(segments[i], "FlipY") == QStringLiteral("True"), !clockwise);
    }

    // One group: the polygon first, then the segments in order.
    QCOMPARE(page.groups().size(), 1);
    const QString groupName = page.groups().first();
    const QList<QJsonObject> members = page.members(groupName);
    QCOMPARE(members.size(), 4 + 2 - 1); // N + 2 with N = 3
    QVERIFY(members[0]["master"].isNull());
    QCOMPARE(members[0]["style1"].toString(), QStringLiteral("None"));
    QCOMPARE(members[0]["style2"].toString(), QStringLiteral("None"));
    const QJsonObject group = page.shape(groupName);
    const QJsonArray order = group["members"].toArray();
    if (!order.isEmpty()) {
        QCOMPARE(order.first().toString(), members[0]["name"].toString());
        for (int i = 0; i < 4; ++i)
            QCOMPARE(order[i + 1].toString(), segments[i]["name"].toString());
    }

    // The polygon's rows: its corners shifted by the minima, then the closing row.
    const QJsonArray rows = members[0]["geometry"].toArray();
    QCOMPARE(rows.size(), 1 + 4 + 1);
    const double px[4][2] = {{0, 0}, {0, 1200}, {1200, 1200}, {1200, 0}};
    const double pcc[4][2] = {{1200, 1200}, {0, 1200}, {0, 0}, {1200, 0}};
    for (int i = 0; i < 4; ++i) {
        const QJsonObject row = rows[i + 1].toObject();
        QCOMPARE(row["x"].toDouble(), clockwise ? px[i][0] : pcc[i][0]);
        QCOMPARE(row["y"].toDouble(), clockwise ? px[i][1] : pcc[i][1]);
        if (i > 0)
            QCOMPARE(row["type"].toInt(), 139);
    }

    // Locked, and centred on the page by the shift from values read just before it.
    QCOMPARE(formula(group, "LockWidth"), QStringLiteral("1"));
    QCOMPARE(formula(group, "LockHeight"), QStringLiteral("1"));
    // The group's box is the square's, so the shift puts its pin on the page's centre.
    const QJsonObject sheet = page.dump["page"].toObject();
    QCOMPARE(value(group, "Width"), 1200.0);
    QCOMPARE(value(group, "PinX"), value(sheet, "PageWidth") / 2);
    QCOMPARE(value(group, "PinY"), value(sheet, "PageHeight") / 2);
    QVERIFY(formula(group, "Angle").isEmpty() || !formula(group, "Angle").contains('!'));

    // The table afterwards: entries kept, cursor home, focus to the host.
    TraverseGrid& grid = *w.PointGrid;
    QCOMPARE(grid.Rows(), 6);
    QCOMPARE(grid.TextMatrix(4, 1), clockwise ? QStringLiteral("S") : QStringLiteral("N"));
    QCOMPARE(grid.Row(), 1);
    QCOMPARE(grid.Col(), 1);
    QCOMPARE(h.platform->focusCount, 1);
    QCOMPARE(h.platform->focused, platform::WidenHandle(w.HostWindowHandle));
    QVERIFY(page.dump["screenUpdating"].toBool());
    QCOMPARE(page.calls("SetScreenUpdating"), 2);
}

void ApplyTest::threeLines_data() {
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("segments");
    QTest::newRow("ticked") << true << 4;
    QTest::newRow("not ticked") << false << 3;
}

void ApplyTest::threeLines() {
    QFETCH(bool, ticked);
    QFETCH(int, segments);
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(h.w().Form_Load());
    h.enterRows(threeRows);
    h.w().chkClose->setChecked(ticked);
    QVERIFY(h.w().ApplyOutline());

    const Page page(standin.dump());
    const QList<QJsonObject> shapes = page.withMaster(Text(texts::ShapeLbl));
    QCOMPARE(shapes.size(), segments);
    if (ticked) {
        // The closing segment runs from the last corner back to the start.
        QCOMPARE(value(shapes.last(), "EndX"), 0.0);
        QCOMPARE(value(shapes.last(), "EndY"), 0.0);
    }
    // Walked left to right and back down: clockwise, so nothing is flipped.
    for (const QJsonObject& s : shapes)
        QVERIFY(formula(s, "FlipY") != QStringLiteral("True"));
    QCOMPARE(page.members(page.groups().value(0)).size(), segments + 1);
    // The table was cut at its blank row 4 and grown back to six rows.
    QCOMPARE(h.w().PointGrid->Rows(), 6);
    QCOMPARE(h.w().PointGrid->TextMatrix(5, 0), QStringLiteral(" 5"));
}

void ApplyTest::startShape_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("plain shape") << QStringLiteral("plain");
    QTest::newRow("Bornelle") << QStringLiteral("bornelle");
}

void ApplyTest::startShape() {
    QFETCH(QString, kind);
    Standin standin({QStringLiteral("--select"), kind});
    QVERIFY(standin.started());
    const QString startName = Page(standin.dump()).dump["selection"].toArray().first().toString();
    QVERIFY(!startName.isEmpty());

    WindowHarness h;
    QVERIFY(h.w().Form_Load());
    h.enterRows(squareClockwise);
    QVERIFY(h.w().ApplyOutline());

    const Page page(standin.dump());
    const QString groupName = page.groups().value(0);
    const QJsonObject group = page.shape(groupName);
    const QJsonObject start = page.shape(startName);
    const QList<QJsonObject> segments = page.withMaster(Text(texts::ShapeLbl));
    QCOMPARE(segments.size(), 4);
    if (kind == QLatin1String("plain")) {
        QCOMPARE(formula(group, "Angle"), startName + "!Angle");
        QCOMPARE(formula(start, "Angle"), groupName + "!Angle");
        QCOMPARE(formula(start, "LockRotate"), QStringLiteral("1"));
        QVERIFY(start["parent"].isNull());
    } else {
        // Taken over as segment 0 and moved into the outline; no link written.
        QCOMPARE(start["parent"].toString(), groupName);
        QCOMPARE(formula(start, "EndY"), QStringLiteral("1200"));
        QVERIFY(!formula(group, "Angle").contains('!'));
        QVERIFY(!formula(start, "Angle").contains('!'));
        QCOMPARE(page.calls("Drop"), 3);
    }
}

void ApplyTest::refusalWhileDrawing() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.Form_Load());
    h.enterRows(squareClockwise);
    standin.failCall(QStringLiteral("Drop"), 2);

    w.btnPlot_Click();
    QCOMPARE(w.lastApplyOutcome(), MainWindow::ApplyOutcome::Failed);
    // One message, with the host's reason; OK keeps the window and the table.
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(h.messages[0].startsWith(Text(MsgLbl, texts::MsgDrawingFailed).section('%', 0, 0)));
    QVERIFY(h.messages[0].size() > Text(MsgLbl, texts::MsgDrawingFailed).size() - 2);
    QVERIFY(!h.endedWith.has_value());
    QCOMPARE(w.PointGrid->TextMatrix(4, 6), QStringLiteral("100"));

    const Page page(standin.dump());
    QVERIFY(page.dump["screenUpdating"].toBool());
    // What was made stays, ungrouped: the polygon and the first segment.
    QCOMPARE(page.withMaster(Text(texts::ShapeLbl)).size(), 1);
    QVERIFY(page.groups().isEmpty());
    QVERIFY(!h.platform->busy);

    // The next Apply works.
    h.messages.clear();
    QVERIFY(w.ApplyOutline());
    QVERIFY(h.messages.isEmpty());
    QCOMPARE(Page(standin.dump()).groups().size(), 1);
}

void ApplyTest::nothingActsAfterARefusal() {
    // Cell writes are sent ahead without waiting; once one is refused, none of
    // the calls sent after it may act.
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(h.w().Form_Load());
    h.enterRows(squareClockwise);
    standin.failCall(QStringLiteral("SetFormula"), 2); // segment 0's BeginY
    QVERIFY(h.w().ApplyOutline());
    QCOMPARE(h.w().lastApplyOutcome(), MainWindow::ApplyOutcome::Failed);

    const Page page(standin.dump());
    const QList<QJsonObject> segments = page.withMaster(Text(texts::ShapeLbl));
    QCOMPARE(segments.size(), 1);
    QCOMPARE(formula(segments[0], "BeginX"), QStringLiteral("0"));
    QVERIFY(formula(segments[0], "EndY") != QStringLiteral("1200"));
    QCOMPARE(page.calls("Drop"), 1);
    QVERIFY(page.dump["screenUpdating"].toBool());

    // The host goes on as before once the refusal has been reported.
    h.messages.clear();
    QVERIFY(h.w().ApplyOutline());
    QVERIFY(h.messages.isEmpty());
    QCOMPARE(Page(standin.dump()).groups().size(), 1);
}

void ApplyTest::noDrawing() {
    Standin standin({QStringLiteral("--no-drawing")});
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(h.w().Form_Load());
    h.messages.clear();
    h.enterRows(squareClockwise);

    h.w().btnPlot_Click();
    QCOMPARE(h.messages, QStringList{Text(MsgLbl, texts::MsgNoDrawing)});
    QVERIFY(!h.endedWith.has_value());
    QCOMPARE(h.w().lastApplyOutcome(), MainWindow::ApplyOutcome::NoDrawing);
    QCOMPARE(Page(standin.dump()).calls("SetScreenUpdating"), 0);
    QCOMPARE(h.w().PointGrid->TextMatrix(1, 6), QStringLiteral("100"));
    QVERIFY(!h.platform->busy);
}

void ApplyTest::emptyTable() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(h.w().Form_Load());
    h.w().PointGrid->SetRow(3);
    h.w().PointGrid->SetCol(4);

    QVERIFY(h.w().ApplyOutline());
    QVERIFY(h.messages.isEmpty());
    const Page page(standin.dump());
    QCOMPARE(page.calls("DrawRectangle"), 0);
    QCOMPARE(page.calls("Drop"), 0);
    QVERIFY(page.dump["screenUpdating"].toBool());
    QCOMPARE(h.w().PointGrid->Rows(), 6);
    QCOMPARE(h.w().PointGrid->TextMatrix(0, 0), Text(texts::GridLbl, 0));
    QCOMPARE(h.w().PointGrid->TextMatrix(5, 0), QStringLiteral(" 5"));
    QCOMPARE(h.w().PointGrid->Row(), 1);
    QCOMPARE(h.w().PointGrid->Col(), 1);
    QCOMPARE(h.platform->focusCount, 1);

    // OK on an empty table ends the program without a word.
    h.w().btnPlot_Click();
    QCOMPARE(h.endedWith, std::optional<int>(0));
    QVERIFY(h.messages.isEmpty());
}

void ApplyTest::applyTwice() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(h.w().Form_Load());
    h.enterRows(squareCounterclockwise);
    h.w().btnApply_Click();
    const QJsonObject first = Page(standin.dump()).shape(Page(standin.dump()).groups().value(0));
    h.w().btnApply_Click();

    const Page page(standin.dump());
    QCOMPARE(page.groups().size(), 2);
    QCOMPARE(page.withMaster(Text(texts::ShapeLbl)).size(), 8);
    // The second outline is placed as the first was: the walk starts afresh.
    const QJsonObject second = page.shape(page.groups().value(1));
    QCOMPARE(value(second, "PinX"), value(first, "PinX"));
    QCOMPARE(value(second, "PinY"), value(first, "PinY"));
    QVERIFY(!h.endedWith.has_value());
}

void ApplyTest::okKeepsTableAfterRequiredEntry() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(h.w().Form_Load());
    h.enterRows({{"N", "12", "30", "15", "E", "100"}, {"N", "12", "30", "15", "E", ""}});

    h.w().btnPlot_Click();
    QCOMPARE(h.messages, QStringList{Text(MsgLbl, texts::MsgRequiredEntry)});
    QVERIFY(!h.endedWith.has_value());
    QCOMPARE(h.w().PointGrid->Row(), 2);
    QCOMPARE(h.w().PointGrid->Col(), 6);
    const Page page(standin.dump());
    QCOMPARE(page.calls("DrawRectangle"), 0);
    QVERIFY(page.dump["screenUpdating"].toBool());
    QCOMPARE(h.platform->focusCount, 0);
}

void ApplyTest::okEndsAfterDrawing() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(h.w().Form_Load());
    h.enterRows(threeRows);
    h.w().btnPlot_Click();
    QCOMPARE(h.endedWith, std::optional<int>(0));
    QCOMPARE(Page(standin.dump()).groups().size(), 1);
}

void ApplyTest::help() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(h.w().Form_Load());
    QList<RecordingLauncher::Call> calls;
    int made = 0;
    h.w().SetHelpFactory([&] {
        ++made;
        return std::make_unique<RecordingLauncher>(&calls, false);
    });
    h.w().btnHelp_Click();
    h.w().btnHelp_Click();
    QCOMPARE(made, 1);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[0].host, &*h.w().Host);
    QCOMPARE(calls[0].file, QStringLiteral("Quenmark.chm"));
    QCOMPARE(calls[0].topic, 1000);
    QCOMPARE(calls[0].owner, static_cast<qintptr>(h.w().winId()));
    QCOMPARE(calls[0].text, QString());
    QCOMPARE(calls[0].number, 0);
    QVERIFY(h.messages.isEmpty());
    // The help shipped with the program is where the launcher looks for it.
    QVERIFY(!app::HelpPagePath(calls[0].file).isEmpty());
    QVERIFY(app::HelpPagePath(QStringLiteral("../Quenmark.chm")).isEmpty());
}

void ApplyTest::helpThatFails() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(h.w().Form_Load());
    h.w().SetHelpFactory([] { return std::make_unique<RecordingLauncher>(nullptr, true); });
    h.w().btnHelp_Click();
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(h.messages[0].contains(QStringLiteral("the viewer is broken")));
    QVERIFY(!h.endedWith.has_value());

    h.messages.clear();
    h.w().SetHelpFactory([] { return std::unique_ptr<app::HelpLauncher>(); });
    h.w().HelpLauncher.reset();
    h.w().btnHelp_Click();
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(!h.endedWith.has_value());
}

QTEST_MAIN(ApplyTest)
#include "tst_apply.moc"
