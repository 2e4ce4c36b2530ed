// The outline while typing: the plot beside the table and the read-outs, both
// the table's as it stands before any Apply, and the window that grows for them.
#include "app/OutlinePlot.h"
#include "app/ReadOut.h"
#include "reading/CallList.h"
#include "support/Keys.h"
#include "support/WindowHarness.h"
#include "table/TraverseModel.h"
#include "table/TraverseTable.h"
#include "texts/Texts.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QtTest>

using namespace app;
using namespace table;

using traverse::Column;

namespace {

using Rows = QList<QStringList>;
// A square of 100 ft walked clockwise from its south-west corner; the last
// line's distance is the test's.
Rows square(const QString& fourth) {
    return {{"N", "0", "", "", "E", "100"},
            {"N", "90", "", "", "E", "100"},
            {"S", "0", "", "", "E", "100"},
            {"S", "90", "", "", "W", fourth}};
}

// What a screen reader hears for the plot, in feet.
QString outlineName(int calls, double misclosure) {
    const QString gap = QLocale().toString(misclosure, 'f', 2) + QStringLiteral(" ft");
    if (calls == 1)
        return QStringLiteral("Outline of 1 call, misclosure %1").arg(gap);
    return QStringLiteral("Outline of %1 calls, misclosure %2").arg(calls).arg(gap);
}

QString grouped(qint64 number) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(number);
}

QString misclosureText(double feet, const QString& bearing, qint64 precision) {
    return texts::caption(texts::Caption::Misclosure).arg(QLocale().toString(feet, 'f', 2)) +
           QStringLiteral("  ") + bearing + QStringLiteral("   ") +
           texts::caption(texts::Caption::Precision).arg(grouped(precision));
}

// Whether a pixel within radius of at has about colour.
bool colourNear(const QImage& image, const QPointF& at, const QColor& colour, int radius) {
    const QPoint centre = at.toPoint();
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
            if (!image.rect().contains(x, y))
                continue;
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                60)
                return true;
        }
    return false;
}

QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    p.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Mid, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
    return p;
}

} // namespace

class PreviewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void figuresFollowTheTable_data();
    void figuresFollowTheTable();
    void incompleteLinesAreLeftOut_data();
    void incompleteLinesAreLeftOut();
    void clickChoosesTheLine_data();
    void clickChoosesTheLine();
    void drawsCurrentLineAndGap_data();
    void drawsCurrentLineAndGap();
    void tiesLeadToThePointOfBeginning();
    void wheelZoomsAboutThePointer();
    void windowGrows();
    void textsWholeWhereTheyFit_data();
    void textsWholeWhereTheyFit();

private:
    std::unique_ptr<WindowHarness> harness_;
};

void PreviewTest::init() {
    harness_ = std::make_unique<WindowHarness>();
    harness_->w().show();
    QVERIFY(QTest::qWaitForWindowExposed(&harness_->w()));
}

void PreviewTest::figuresFollowTheTable_data() {
    QTest::addColumn<QString>("fourth");
    QTest::addColumn<QString>("closure");
    QTest::addColumn<double>("misclosure");
    QTest::newRow("mistyped by half a foot")
        << "99.5" << misclosureText(0.5, QStringLiteral("N 90\u00b000'00\" W"), 799) << 0.5;
    QTest::newRow("closes") << "100" << texts::caption(texts::Caption::Closes) << 0.0;
}

// Each accepted entry shows in the plot and in the read-outs at once, no host
// and no Apply needed; a screen reader reads the plot's new name.
void PreviewTest::figuresFollowTheTable() {
    QFETCH(QString, fourth);
    QFETCH(QString, closure);
    QFETCH(double, misclosure);
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    QAccessibleInterface* plot = QAccessible::queryAccessibleInterface(w.plot());
    QVERIFY(plot);
    QCOMPARE(plot->role(), QAccessible::Graphic);
    QCOMPARE(plot->text(QAccessible::Name), outlineName(0, 0));
    QVERIFY(w.areaLabel()->text().isEmpty());

    h.enterLines(square(fourth));

    QCOMPARE(w.plot()->outline().callCount(), 4);
    QCOMPARE(w.closureLabel()->text(), closure);
    QCOMPARE(w.unitAreaLabel()->text(),
             texts::caption(texts::Caption::SquareFeet).arg(grouped(10000)));
    QCOMPARE(w.areaLabel()->text(),
             QLocale().toString(0.23) + texts::caption(texts::Caption::Acres));
    QCOMPARE(plot->text(QAccessible::Name), outlineName(4, misclosure));
    QVERIFY(plot->text(QAccessible::Description).contains(closure));
    QVERIFY(plot->text(QAccessible::Description).contains(w.areaLabel()->text()));
    QVERIFY(w.plot()->note().isEmpty());

    // One more edit, and the figures are those of the table as it is now: the
    // first line half as long leaves the walk 50 ft south of its start.
    QVERIFY(h.enter(1, Column::Distance, QStringLiteral("50")));
    const double now = std::hypot(50.0, 100 - fourth.toDouble());
    QCOMPARE(w.closureLabel()->text().section(QStringLiteral("  "), 0, 0),
             texts::caption(texts::Caption::Misclosure).arg(QLocale().toString(now, 'f', 2)));
    QCOMPARE(plot->text(QAccessible::Name), outlineName(4, now));
}

void PreviewTest::incompleteLinesAreLeftOut_data() {
    QTest::addColumn<QList<int>>("incomplete");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("curve"); // the incomplete lines are curves with a radius alone
    const QString line = texts::caption(texts::Caption::LineIncomplete);
    QTest::newRow("the last") << QList<int>{4} << line.arg(4) << false;
    QTest::newRow("two") << QList<int>{2, 4} << line.arg(2) + QStringLiteral(", ") + line.arg(4)
                         << false;
    QTest::newRow("all but one") << QList<int>{2, 3, 4}
                                 << line.arg(2) + QStringLiteral(", ") + line.arg(3) +
                                        QStringLiteral(", ") + line.arg(4)
                                 << false;
    QTest::newRow("a curve without its size") << QList<int>{4} << line.arg(4) << true;
}

// A line still being typed is left out of the plot and the figures, and named.
void PreviewTest::incompleteLinesAreLeftOut() {
    QFETCH(QList<int>, incomplete);
    QFETCH(QString, note);
    QFETCH(bool, curve);
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    Rows rows = square(QStringLiteral("100"));
    for (int line : incomplete)
        // N/S and degrees, no W/E, no distance; or a curve's side and radius.
        rows[line - 1] = curve ? QStringList{"R", "25"} : rows[line - 1].mid(0, 2);
    h.enterLines(rows);
    for (int line : incomplete)
        QCOMPARE(h.model().isCurve(line), curve);
    const LiveOutline& outline = w.plot()->outline();
    QCOMPARE(outline.callCount(), 4 - incomplete.size());
    for (int line : incomplete)
        QVERIFY(!outline.lines.contains(line));
    QCOMPARE(w.plot()->note(), note);
    QAccessibleInterface* plot = QAccessible::queryAccessibleInterface(w.plot());
    QVERIFY(plot->text(QAccessible::Description).contains(note));
    QCOMPARE(plot->text(QAccessible::Name), outlineName(outline.callCount(), outline.misclosure));
    if (incomplete == QList<int>{4}) {
        // Three sides of the square: 100 ft short of the start, due west of it.
        QCOMPARE(w.closureLabel()->text(),
                 misclosureText(100, QStringLiteral("N 90\u00b000'00\" W"), 3));
        QCOMPARE(w.unitAreaLabel()->text(),
                 texts::caption(texts::Caption::SquareFeet).arg(grouped(10000)));
    }
}

void PreviewTest::clickChoosesTheLine_data() {
    QTest::addColumn<int>("from"); // the click is between these corners
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("line");
    QTest::newRow("segment of line 2") << 1 << 2 << 2;
    QTest::newRow("segment of line 4") << 3 << 4 << 4;
    QTest::newRow("corner ending line 3") << 3 << 3 << 3;
    QTest::newRow("point of beginning") << 0 << 0 << 1;
}

// A click on a segment or a corner makes its line the table's current one,
// and the plot highlights it.
void PreviewTest::clickChoosesTheLine() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, line);
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    h.enterLines(square(QStringLiteral("100")));
    h.table()->setCurrentCell(5, Column::Degrees);
    OutlinePlot* plot = w.plot();
    const QPointF at = (plot->placeOf(from) + plot->placeOf(to)) / 2;
    QTest::mouseClick(plot, Qt::LeftButton, {}, at.toPoint());
    QCOMPARE(h.table()->currentLine(), line);
    QCOMPARE(h.table()->currentColumn(), Column::Degrees);
    QCOMPARE(plot->currentLine(), line);
}

void PreviewTest::drawsCurrentLineAndGap_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("light") << false << 1.0;
    QTest::newRow("dark") << true << 1.0;
    QTest::newRow("light at 2x") << false << 2.0;
    QTest::newRow("dark at 2x") << true << 2.0;
}

// The plot is drawn in the palette: its ground, its lines, the current line in
// the highlight and the gap in a warning colour that stands out on the ground.
void PreviewTest::drawsCurrentLineAndGap() {
    QFETCH(bool, dark);
    QFETCH(qreal, scale);
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    if (dark)
        w.setPalette(darkPalette());
    h.enterLines(square(QStringLiteral("50")));
    h.table()->setCurrentCell(2, Column::NorthSouth);
    OutlinePlot* plot = w.plot();
    const QPalette& palette = plot->palette();
    const QColor warning = plot->warningColour();
    QVERIFY(std::abs(warning.lightness() - palette.color(QPalette::Base).lightness()) > 60);

    QImage image(plot->size() * scale, QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    plot->render(&image);
    const auto at = [&](const QPointF& p) { return p * scale; };
    const auto middle = [&](int a, int b) { return at((plot->placeOf(a) + plot->placeOf(b)) / 2); };
    QVERIFY(colourNear(image, at(QPointF(3, 3)), palette.color(QPalette::Base), 0));
    QVERIFY(colourNear(image, middle(1, 2), palette.color(QPalette::Highlight), 1));
    QVERIFY(!colourNear(image, middle(2, 3), palette.color(QPalette::Highlight), 2));
    QVERIFY(colourNear(image, middle(2, 3), palette.color(QPalette::Text), 1));
    // Dashed: somewhere about its middle, not necessarily on it.
    QVERIFY(colourNear(image, middle(4, 0), warning, 4 * static_cast<int>(scale)));
}

// A tie call is walked first and drawn thin and dashed up to the point of
// beginning, where the parcel starts; the figures are the parcel's alone.
void PreviewTest::tiesLeadToThePointOfBeginning() {
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    Rows rows = square(QStringLiteral("100"));
    rows.prepend({"N", "0", "", "", "E", "300"});
    h.enterLines(rows);
    h.model().setTie(1, true);
    const LiveOutline& outline = w.plot()->outline();
    QCOMPARE(outline.tieLines, QVector<int>{1});
    QCOMPARE(outline.lines, (QVector<int>{2, 3, 4, 5}));
    QCOMPARE(outline.tieCorners, (QVector<QPointF>{{0, -300}, {0, 0}}));
    QCOMPARE(outline.corners.first(), QPointF(0, 0));
    QCOMPARE(w.closureLabel()->text(), texts::caption(texts::Caption::Closes));
    QCOMPARE(w.unitAreaLabel()->text(),
             texts::caption(texts::Caption::SquareFeet).arg(grouped(10000)));

    OutlinePlot* plot = w.plot();
    QCOMPARE(plot->tiePlaceOf(1), plot->placeOf(0));
    h.table()->setCurrentCell(3, Column::NorthSouth);
    QImage image(plot->size(), QImage::Format_ARGB32);
    plot->render(&image);
    // Along the tie, away from its ends: ink and gaps between the dashes.
    const QPointF from = plot->tiePlaceOf(0);
    const QPointF to = plot->tiePlaceOf(1);
    int inked = 0;
    int bare = 0;
    for (double t = 0.2; t <= 0.8; t += 0.005) {
        const QPointF at = from + (to - from) * t;
        if (colourNear(image, at, plot->palette().color(QPalette::Base), 0))
            ++bare;
        else
            ++inked;
    }
    QVERIFY2(inked > 10 && bare > 10, qPrintable(QStringLiteral("%1 %2").arg(inked).arg(bare)));
    // A click on it chooses its line.
    QTest::mouseClick(plot, Qt::LeftButton, {}, ((from + to) / 2).toPoint());
    QCOMPARE(h.table()->currentLine(), 1);
}

// The wheel zooms about the pointer; a double click fits the outline again.
void PreviewTest::wheelZoomsAboutThePointer() {
    WindowHarness& h = *harness_;
    h.enterLines(square(QStringLiteral("100")));
    OutlinePlot* plot = h.w().plot();
    const QPointF pointer = plot->placeOf(2);
    const double side = QLineF(plot->placeOf(1), plot->placeOf(2)).length();
    QWheelEvent wheel(pointer, plot->mapToGlobal(pointer), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(plot, &wheel);
    QVERIFY(QLineF(plot->placeOf(2), pointer).length() < 0.01);
    QVERIFY(QLineF(plot->placeOf(1), plot->placeOf(2)).length() > side * 1.1);
    QTest::mouseDClick(plot, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(QLineF(plot->placeOf(1), plot->placeOf(2)).length(), side);
}

// The design is the smallest the window gets; growing, the table takes the
// height and shows more lines, the plot the width, and the controls keep their
// order and their places in the design, those below the table moved down.
void PreviewTest::windowGrows() {
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    h.model().setLineCount(40);
    // The design under the window's menus.
    const int menu = w.menuBar()->height();
    const QSize smallest(w.twips(5640), w.twips(3255 + 375 + 375 + 375) + menu);
    QCOMPARE(w.minimumSize(), smallest);
    QVERIFY(w.plot()->isVisible());
    QVERIFY(w.plot()->width() > 0);

    QWidget* const fixed[] = {w.rejectButton(), w.acceptButton(), w.editBar()};
    QWidget* const below[] = {w.closeBox(), w.areaLabel(),    w.helpButton(),   w.applyButton(),
                              w.okButton(), w.cancelButton(), w.closureLabel(), w.unitAreaLabel()};
    QMap<QWidget*, QRect> before;
    for (QWidget* c : fixed)
        before[c] = c->geometry();
    for (QWidget* c : below)
        before[c] = c->geometry();
    const QRect table = w.table()->geometry();
    const QRect plot = w.plot()->geometry();
    const int rowsShown = h.table()->rowAt(h.table()->viewport()->height() - 1);

    const QSize grown(200, 150);
    w.resize(w.size() + grown);
    QTRY_COMPARE(w.table()->height(), table.height() + grown.height());
    QCOMPARE(w.table()->width(), table.width());
    QCOMPARE(w.plot()->width(), plot.width() + grown.width());
    QCOMPARE(w.plot()->height(), plot.height() + grown.height());
    for (QWidget* c : fixed)
        QCOMPARE(c->geometry(), before[c]);
    for (QWidget* c : below)
        QCOMPARE(c->geometry(), before[c].translated(0, grown.height()));
    QVERIFY(h.table()->rowAt(h.table()->viewport()->height() - 1) > rowsShown);

    // At its smallest it is the design, the plot out of the way.
    w.resize(QSize(10, 10));
    QTRY_COMPARE(w.size(), smallest);
    QVERIFY(!w.plot()->isVisible());
    QCOMPARE(w.table()->geometry(),
             QRect(w.twips(100), w.twips(480) + menu, w.twips(5445), w.twips(1545)));
    QCOMPARE(w.applyButton()->geometry(),
             QRect(w.twips(1695), w.twips(2760) + menu, w.twips(1155), w.twips(375)));
}

void PreviewTest::textsWholeWhereTheyFit_data() {
    QTest::addColumn<int>("width"); // the window's, 0 for its smallest
    QTest::addColumn<bool>("whole");
    QTest::newRow("the design's width") << 0 << false;
    QTest::newRow("1200 px") << 1200 << true;
}

// The table's columns and the paste's status take the room the window has:
// in a wide window nothing is cut that fits; at its smallest the window is
// the design, and only there a status line is cut, whole in its tooltip.
void PreviewTest::textsWholeWhereTheyFit() {
    QFETCH(int, width);
    QFETCH(bool, whole);
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(
        "Commencing at the southwest corner of Section 12; thence N 0°15' E, along the west line "
        "of said Section 12, 1,148.90 feet to an iron pin, the point of beginning; thence N 89°45' "
        "E 200.00 feet; thence S 0°15' E 200.00 feet;\nthence S 89°45' W 200.00 feet; thence N "
        "0°15' W 200.00 feet to the point of beginning, containing 0.918 acres, more or less."));
    h.table()->setCurrentCell(1, traverse::Column::NorthSouth);
    h.table()->setFocus();
    keys::key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(h.messages, QStringList());
    // A distance that names its units, and a curve's long data.
    const reading::CallReading more = reading::readCallList(
        QStringLiteral("N 0 15 E 12 ch 50 lk\ncurve right R=1234.56 \u0394=45\u00b012'30\" "
                       "L=974.12 CB S 45\u00b012'30\" E\n"),
        QLocale::c());
    QVERIFY(!more.problem);
    QVERIFY(h.model().putRows(6, more.rows));
    w.resize(width > 0 ? QSize(width, 800) : QSize(10, 10));
    const QString status = w.pasteStatus()->toolTip();
    QCOMPARE(status, QStringLiteral("4 calls, 1 tie call, stated area 0.918 acres"));
    if (!whole) {
        QTRY_COMPARE(w.size(), w.minimumSize());
        // The design, under the window's menus.
        QCOMPARE(w.table()->geometry(), QRect(w.twips(100), w.twips(480) + w.menuBar()->height(),
                                              w.twips(5445), w.twips(1545)));
        QVERIFY(w.pasteStatus()->text().endsWith(QChar(0x2026)));
        QVERIFY(status.startsWith(w.pasteStatus()->text().chopped(1)));
        return;
    }
    QTRY_COMPARE(w.width(), width);
    QTRY_COMPARE(w.pasteStatus()->text(), status);
    QVERIFY(w.plot()->isVisible());
    // Every text of the table whole in its column, the cursor on any line.
    const QFontMetrics metrics(h.table()->font());
    const int margin = 2 * (h.table()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (const int line : {1, 6, 7}) {
        h.table()->setCurrentCell(line, traverse::Column::NorthSouth);
        keys::settle();
        for (int c = 0; c < h.model().columnCount(); ++c) {
            for (int l = 1; l <= 7; ++l) {
                const QString text = h.model().index(l - 1, c).data().toString();
                QVERIFY2(metrics.horizontalAdvance(text) + margin <= h.table()->columnWidth(c),
                         qPrintable(QStringLiteral("line %1: %2 in %3 px")
                                        .arg(l)
                                        .arg(text)
                                        .arg(h.table()->columnWidth(c))));
            }
            const QString heading = h.model().headerData(c, Qt::Horizontal).toString();
            const QHeaderView* header = h.table()->horizontalHeader();
            const int headerMargin =
                2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            QVERIFY2(QFontMetrics(header->font()).horizontalAdvance(heading) + headerMargin <=
                         h.table()->columnWidth(c),
                     qPrintable(heading));
        }
    }
}

QTEST_MAIN(PreviewTest)
#include "tst_preview.moc"
