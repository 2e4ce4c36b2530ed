// A table of several outlines drawn into a real host: each tract and each
// exception an outline of its own in a group of its own, all placed on the
// page together where the walks from their one point put them, and the net
// area of them shown with each one's figures.
#include "app/ReadOut.h"
#include "support/HostPage.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "table/CallCommands.h"
#include "texts/Texts.h"

#include <QJsonArray>
#include <QLabel>
#include <QSettings>
#include <QtTest>
#include <cmath>

using namespace app;
using namespace table;
using traverse::Column;

namespace {

// A square of side feet from its point of beginning, walked north first, in words.
QString square(double side) {
    const QString s = QString::number(side, 'f', 2);
    return QStringLiteral("thence North 0 degrees East %1 feet; thence South 90 degrees East %1 "
                          "feet; thence South 0 degrees West %1 feet; thence North 90 degrees "
                          "West %1 feet to the point of beginning.")
        .arg(s);
}

// A point of a member's cells on the page: moved as its group was moved.
QPointF onPage(const HostPage& page, const QJsonObject& member, const QString& x,
               const QString& y) {
    const QJsonObject group = page.shape(member[QStringLiteral("parent")].toString());
    return {HostPage::value(member, x) + HostPage::value(group, "PinX") -
                HostPage::value(group, "LocPinX"),
            HostPage::value(member, y) + HostPage::value(group, "PinY") -
                HostPage::value(group, "LocPinY")};
}

bool near(const QPointF& a, const QPointF& b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y()) < 1e-6;
}

} // namespace

class TractsBusTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void outlinesDrawnTogether_data();
    void outlinesDrawnTogether();
    void platSheetAskedForOutlines();

private:
    bool start() {
        standin_ = std::make_unique<Standin>();
        if (!standin_->started())
            return false;
        harness_ = std::make_unique<WindowHarness>();
        return harness_->w().startUp();
    }

    std::unique_ptr<Standin> standin_;
    std::unique_ptr<WindowHarness> harness_;
};

void TractsBusTest::cleanup() {
    harness_.reset();
    standin_.reset();
    QSettings().remove(QStringLiteral("traverse"));
}

void TractsBusTest::outlinesDrawnTogether_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("segments"); // each group's segment shapes, ties among them
    // Where each outline's point of beginning lies from the first one's, in
    // inches of the page, as the walks from their one point put it.
    QTest::addColumn<QList<QPointF>>("beginnings");
    QTest::addColumn<double>("netSquareFeet");
    QTest::addColumn<QStringList>("figures"); // lines the figures hold

    // Both tied to the section corner: A's point of beginning 100 ft north of
    // it, B's 90 ft east.
    QTest::newRow("parcels tied to one monument")
        << QStringLiteral("Parcel A: Commencing at the southwest corner of Section 12; thence "
                          "North 0 degrees East 100.00 feet to the point of beginning; ") +
               square(100) +
               QStringLiteral("\nParcel B: Commencing at the southwest corner of Section 12; "
                              "thence South 90 degrees East 90.00 feet to the point of "
                              "beginning; ") +
               square(40)
        << QList<int>{5, 5} << QList<QPointF>{{0, 0}, {1080, -1200}} << 11600.0
        << QStringList{"Net area of the outlines drawn: 0.27 acres",
                       "Parcel A: 0.23 acres, closure closes",
                       "Parcel B: 0.04 acres, closure closes"};
    // The exception begins at the tract's point of beginning and lies in it:
    // its area is taken from the tract's.
    QTest::newRow("a tract less a part of it")
        << QStringLiteral("Beginning at an iron pin; ") + square(100) +
               QStringLiteral(" LESS AND EXCEPT the following described tract: Beginning at "
                              "said pin; ") +
               square(20)
        << QList<int>{4, 4} << QList<QPointF>{{0, 0}, {0, 0}} << 9600.0
        << QStringList{"Net area of the outlines drawn: 0.22 acres",
                       "Tract 1: 0.23 acres, closure closes",
                       "Exception 1: 0.01 acres, closure closes",
                       "Exception 1 takes 0.009 acres from Tract 1, which leaves 0.220 acres"};
}

void TractsBusTest::outlinesDrawnTogether() {
    QFETCH(QString, text);
    QFETCH(QList<int>, segments);
    QFETCH(QList<QPointF>, beginnings);
    QFETCH(double, netSquareFeet);
    QFETCH(QStringList, figures);
    QVERIFY(start());
    WindowHarness& h = *harness_;
    h.table()->setCurrentCell(1, Column::NorthSouth);
    QCOMPARE(h.w().editor().calls().paste(text), CallCommands::Paste::Pasted);
    QVERIFY(h.w().pasteStatus()->toolTip().startsWith(
        QStringLiteral("%1 outlines, ").arg(segments.size())));
    QVERIFY(h.apply());
    // The cursor goes home to the first outline's first call, below its heading.
    QCOMPARE(h.table()->currentLine(), 2);
    QCOMPARE(h.outcome(), Commands::Outcome::Drawn);
    QCOMPARE(h.messages, QStringList());

    const HostPage page(standin_->dump());
    // A group per outline: its polygon first, then its segments.
    const QStringList groups = page.groups();
    QCOMPARE(groups.size(), segments.size());
    QList<QPointF> starts;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const QList<QJsonObject> members = page.members(groups[g]);
        QCOMPARE(members.size(), 1 + segments[g]);
        QVERIFY(members[0]["master"].isNull());
        // The point of beginning: where the first boundary segment starts.
        for (const QJsonObject& member : members)
            if (!member["master"].isNull() &&
                member["style1"].toString() != QStringLiteral("Tie line")) {
                starts << onPage(page, member, "BeginX", "BeginY");
                break;
            }
    }
    QCOMPARE(starts.size(), beginnings.size());
    for (qsizetype i = 0; i < starts.size(); ++i)
        QVERIFY2(near(starts[i] - starts[0], beginnings[i]),
                 qPrintable(QStringLiteral("%1: %2, %3")
                                .arg(i)
                                .arg(starts[i].x() - starts[0].x())
                                .arg(starts[i].y() - starts[0].y())));
    // Together they stand about the page's centre.
    const QJsonObject sheet = page.dump["page"].toObject();
    double left = 1e300, right = -1e300;
    for (const QString& group : groups) {
        const QJsonObject g = page.shape(group);
        left = std::min(left, HostPage::value(g, "PinX") - HostPage::value(g, "Width") / 2);
        right = std::max(right, HostPage::value(g, "PinX") + HostPage::value(g, "Width") / 2);
    }
    QVERIFY(std::fabs((left + right) / 2 - HostPage::value(sheet, "PageWidth") / 2) <
            0.25 * (right - left));

    // The net area, each one's figures and how they meet.
    QVERIFY(h.w().commands().drawnSquareInches());
    QCOMPARE(std::round(*h.w().commands().drawnSquareInches() / 144 * 1000) / 1000, netSquareFeet);
    QCOMPARE(h.w().areaLabel()->toolTip().split(QLatin1Char('\n')), figures);
}

// A plat sheet is one outline's: asked for with several, the outlines are
// drawn and the user is told there is no sheet.
void TractsBusTest::platSheetAskedForOutlines() {
    QVERIFY(start());
    WindowHarness& h = *harness_;
    h.w().platSheetBox()->setChecked(true);
    h.table()->setCurrentCell(1, Column::NorthSouth);
    const QString text = QStringLiteral("Beginning at an iron pin; ") + square(100) +
                         QStringLiteral(" LESS AND EXCEPT the following described tract: "
                                        "Beginning at said pin; ") +
                         square(20);
    QCOMPARE(h.w().editor().calls().paste(text), CallCommands::Paste::Pasted);
    QVERIFY(h.apply());
    QCOMPARE(h.outcome(), Commands::Outcome::Drawn);
    QCOMPARE(h.messages, QStringList{texts::message(texts::Msg::PlatSheetOneOutline)});
    QCOMPARE(HostPage(standin_->dump()).groups().size(), 2);
}

QTEST_MAIN(TractsBusTest)
#include "tst_tracts_bus.moc"
