// The stand-in host's window: what it draws and what a click and the rotate
// command do. Runs on the offscreen platform.

#include "host/standin/model/Model.h"
#include "host/standin/view/MainWindow.h"
#include "host/standin/view/PageView.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>
#include <cmath>

using namespace model;

namespace {

// One drawing with the stencil open, shown in a real main window. The
// drawing's scale is inch drawing inches to the paper inch.
struct Host {
    Application app{QStringLiteral(PLANDRA_STENCIL_DIR)};
    Window* window = nullptr;
    Page* page = nullptr;
    std::unique_ptr<standin::MainWindow> main;
    const double inch;

    explicit Host(double drawingPerPaperInch = defaultDrawingScale) : inch(drawingPerPaperInch) {
        app.setDrawingScale(1, inch);
        app.newDrawing();
        app.OpenEx(QStringLiteral("Annotations.QSX"), 4);
        window = app.ActiveWindow();
        page = window->page();
        main = std::make_unique<standin::MainWindow>(app, qint16(-1234));
        main->resize(900, 700);
        main->show();
    }

    standin::PageView& view() { return main->view(); }

    void click(double x, double y, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(view().viewport(), Qt::LeftButton, modifiers,
                          view().toDevicePoint(x, y).toPoint());
    }

    Shape& bornelle(double bx, double by, double ex, double ey) {
        Document& stencil = app.DocumentsItem(QStringLiteral("Annotations.QSX"));
        Shape& line = app.Drop(*page, app.MastersItem(stencil, QStringLiteral("Bornelle")), 0, 0);
        app.SetFormula(line, QStringLiteral("BeginX"), QString::number(bx));
        app.SetFormula(line, QStringLiteral("BeginY"), QString::number(by));
        app.SetFormula(line, QStringLiteral("EndX"), QString::number(ex));
        app.SetFormula(line, QStringLiteral("EndY"), QString::number(ey));
        return line;
    }

    std::vector<Shape*> selection() const { return window->selection(); }

    // The exported page as a viewer shows it: one pixel to each of its units,
    // 96 to the paper inch.
    QImage svgPicture() {
        QSvgRenderer renderer(main->pageSvg().toUtf8());
        const QSize size = renderer.viewBoxF().size().toSize();
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), size));
        return image;
    }
};

constexpr double svgPerInch = 96;

// Where a point of the paper (inches from its lower left corner) is in the
// exported picture of 11 x 8.5 in.
QPoint OnPicture(double x, double y) {
    return {static_cast<int>(std::lround(x * svgPerInch)),
            static_cast<int>(std::lround((8.5 - y) * svgPerInch))};
}

bool Dark(QRgb pixel) {
    return qGray(pixel) < 128;
}

// The rows of the picture, between top and bottom, that hold dark pixels in
// the columns left to right.
std::vector<int> DarkRows(const QImage& image, int left, int right, int top, int bottom) {
    std::vector<int> rows;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (Dark(image.pixel(x, y))) {
                rows.push_back(y);
                break;
            }
    return rows;
}

} // namespace

class TestStandinView : public QObject {
    Q_OBJECT

private slots:
    void screenUpdatingHoldsThePicture();
    void clickSelectsTheTopmostGroup();
    void rotationFollowsTheLink();
    void svgShowsTheLabels();
    void closingLineIsDashed_data();
    void closingLineIsDashed();
    void drawnAtTheDrawingScale_data();
    void drawnAtTheDrawingScale();
    void labelsSitOffTheirLine_data();
    void labelsSitOffTheirLine();
    void closingEndsTheHost();
    void editMenuUndoesWhatTheWindowDid();
};

void TestStandinView::screenUpdatingHoldsThePicture() {
    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(host.main.get()));
    QTRY_VERIFY(host.view().framesDrawn() > 0);
    QCoreApplication::processEvents();
    const int before = host.view().framesDrawn();

    host.app.SetScreenUpdating(false);
    for (int i = 0; i < 5; ++i)
        host.app.DrawRectangle(*host.page, i, i, i + 1, i + 1);
    // No picture is due while updating is off, and one the window system asks
    // for shows the picture held from before.
    QVERIFY(!host.view().repaintPending());
    host.view().viewport()->repaint();
    QCOMPARE(host.view().framesDrawn(), before);
    QVERIFY(host.main->statusText().contains(QStringLiteral("screen updating off")));

    host.app.SetScreenUpdating(true);
    QTRY_COMPARE(host.view().framesDrawn(), before + 1);
    QCoreApplication::processEvents();
    QCOMPARE(host.view().framesDrawn(), before + 1);

    // With updating on, a change is drawn.
    host.app.DrawRectangle(*host.page, 6, 6, 7, 7);
    QVERIFY(host.view().repaintPending());
    QTRY_COMPARE(host.view().framesDrawn(), before + 2);
}

void TestStandinView::clickSelectsTheTopmostGroup() {
    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(host.main.get()));
    // Places on the paper, in paper inches.
    const double in = host.inch;
    Shape& a = host.app.DrawRectangle(*host.page, 1 * in, 1 * in, 3 * in, 2 * in);
    Shape& b = host.app.DrawRectangle(*host.page, 5 * in, 5 * in, 6 * in, 6 * in);
    Shape& loose = host.app.DrawRectangle(*host.page, 8 * in, 1 * in, 9 * in, 2 * in);
    host.app.Select(*host.window, a, selectAdd);
    host.app.Select(*host.window, b, selectAdd);
    Shape& group = host.app.Group(*host.window);
    host.app.DeselectAll(*host.window);

    host.click(2 * in, 1.5 * in); // inside member a
    QCOMPARE(host.selection(), std::vector<Shape*>{&group});
    host.click(8.5 * in, 1.5 * in, Qt::ShiftModifier);
    QCOMPARE(host.selection(), (std::vector<Shape*>{&group, &loose}));
    host.click(8.5 * in, 1.5 * in);
    QCOMPARE(host.selection(), std::vector<Shape*>{&loose});
    host.click(10.5 * in, 8 * in); // empty paper
    QVERIFY(host.selection().empty());

    // A line is hit near it, not only on it, and missed a little further off.
    Shape& line = host.bornelle(1 * in, 7 * in, 4 * in, 7 * in);
    host.click(2.5 * in, 7.2 * in);
    QVERIFY(host.selection().empty());
    host.click(2.5 * in, 7.02 * in);
    QCOMPARE(host.selection(), std::vector<Shape*>{&line});
}

void TestStandinView::rotationFollowsTheLink() {
    Host host;
    Shape& start = host.app.DrawRectangle(*host.page, 8, 6, 9, 7);
    Shape& a = host.app.DrawRectangle(*host.page, 1, 1, 3, 2);
    host.app.Select(*host.window, a, 0);
    Shape& group = host.app.Group(*host.window);
    // The group's angle and the start shape's name each other; the start
    // shape is locked against rotation.
    host.app.SetFormula(group, QStringLiteral("Angle"), start.name() + QStringLiteral("!Angle"));
    host.app.SetFormula(start, QStringLiteral("Angle"), group.name() + QStringLiteral("!Angle"));
    host.app.SetFormula(start, QStringLiteral("LockRotate"), QStringLiteral("1"));

    host.main->rotateSelection(standin::MainWindow::rotateStep);
    QCOMPARE(host.app.GetValue(group, QStringLiteral("Angle")), standin::MainWindow::rotateStep);
    QCOMPARE(host.app.GetValue(start, QStringLiteral("Angle")), standin::MainWindow::rotateStep);

    // The locked shape itself does not turn.
    host.app.Select(*host.window, start, 0);
    host.main->rotateSelection(standin::MainWindow::rotateStep);
    QCOMPARE(host.app.GetValue(start, QStringLiteral("Angle")), standin::MainWindow::rotateStep);
    QVERIFY(host.main->statusText().contains(start.name()));

    // The keyboard turns the selection the other way.
    host.app.Select(*host.window, group, 0);
    host.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(host.main.get()));
    QTest::keyClick(host.main.get(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(std::abs(host.app.GetValue(start, QStringLiteral("Angle"))) < 1e-12);
}

void TestStandinView::svgShowsTheLabels() {
    Host host;
    Shape& line = host.bornelle(1200, 1200, 1200, 2400); // due north, 100 ft
    QCOMPARE(host.app.text(line), QStringLiteral("N 0\u00b000'00\" E 100.00'"));
    // The label is drawn beside the line, west of it (its left).
    const QImage picture = host.svgPicture();
    const QPoint middle = OnPicture(1, 1.5);
    int west = 0, east = 0;
    for (int y = middle.y() - 40; y <= middle.y() + 40; ++y)
        for (int dx = 4; dx <= 20; ++dx) {
            west += Dark(picture.pixel(middle.x() - dx, y));
            east += Dark(picture.pixel(middle.x() + dx, y));
        }
    QVERIFY2(west > 40, qPrintable(QString::number(west)));
    QCOMPARE(east, 0);

    Application empty{QStringLiteral(PLANDRA_STENCIL_DIR)};
    standin::MainWindow window(empty, 7);
    try {
        window.pageSvg();
        QFAIL("exported without a drawing");
    } catch (const Error& error) {
        QCOMPARE(error.name(), errors::NoDrawing);
    }
}

void TestStandinView::closingLineIsDashed_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("dashed");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("stored"); // the style as the shape keeps it
    QTest::newRow("closing line") << "Closing line" << true << "closure 400.00'"
                                  << "Closing line";
    QTest::newRow("any case") << "closing LINE" << true << "closure 400.00'"
                              << "Closing line";
    QTest::newRow("a call") << "Normal" << false << "N 90\u00b000'00\" E 400.00'"
                            << "Normal";
    // A tie to the point of beginning is a call, labelled as one, but no line
    // of the parcel: dashed, and thinner than the boundary.
    QTest::newRow("a tie") << "Tie line" << true << "N 90\u00b000'00\" E 400.00'"
                           << "Tie line";
}

// A segment that closes an outline is drawn in dashes and says what it is, so
// that it is never taken for a call of the deed; a tie is dashed and thin.
void TestStandinView::closingLineIsDashed() {
    QFETCH(QString, style);
    QFETCH(bool, dashed);
    QFETCH(QString, label);
    QFETCH(QString, stored);
    Host host;
    // Due east, 4 in of paper long, 1 in above the paper's lower edge.
    Shape& line = host.bornelle(1200, 1200, 6000, 1200);
    host.app.AssignStyle1(line, style);
    QCOMPARE(line.style1(), stored);
    QCOMPARE(host.app.text(line), label);
    QCOMPARE(host.main->pageSvg().contains(QStringLiteral("stroke-dasharray")), dashed);

    // Along the line, away from its ends: gaps between the dashes, none in a call.
    const QImage picture = host.svgPicture();
    const int y = OnPicture(0, 1).y();
    int gaps = 0;
    bool inked = true;
    for (int x = OnPicture(1.2, 0).x(); x <= OnPicture(4.8, 0).x(); ++x) {
        bool ink = false;
        for (int dy = -1; dy <= 1; ++dy)
            ink = ink || qGray(picture.pixel(x, y + dy)) < 200;
        gaps += inked && !ink;
        inked = ink;
    }
    if (dashed)
        QVERIFY2(gaps >= 10, qPrintable(QString::number(gaps)));
    else
        QCOMPARE(gaps, 0);

    // A tie carries less ink along its length than the closing line beside it.
    if (stored == QLatin1String("Tie line")) {
        const auto ink = [y](const QImage& image) {
            qint64 sum = 0;
            for (int x = OnPicture(1.2, 0).x(); x <= OnPicture(4.8, 0).x(); ++x)
                for (int dy = -3; dy <= 3; ++dy)
                    sum += 255 - qGray(image.pixel(x, y + dy));
            return sum;
        };
        Host closing;
        Shape& closingLine = closing.bornelle(1200, 1200, 6000, 1200);
        closing.app.AssignStyle1(closingLine, QStringLiteral("Closing line"));
        const qint64 tieInk = ink(picture);
        const qint64 closingInk = ink(closing.svgPicture());
        QVERIFY2(tieInk * 4 < closingInk * 3,
                 qPrintable(QStringLiteral("%1 against %2").arg(tieInk).arg(closingInk)));
    }
}

void TestStandinView::drawnAtTheDrawingScale_data() {
    QTest::addColumn<double>("inch"); // drawing inches to the paper inch
    QTest::addColumn<QString>("scale");
    QTest::newRow("1 in = 100 ft") << 1200.0 << "1 in = 100 ft";
    QTest::newRow("1 in = 20 ft") << 240.0 << "1 in = 20 ft";
    QTest::newRow("1 in = 1 ft") << 12.0 << "1 in = 1 ft";
    QTest::newRow("full size") << 1.0 << "1 in = 1 in";
}

void TestStandinView::drawnAtTheDrawingScale() {
    QFETCH(double, inch);
    QFETCH(QString, scale);
    Host host(inch);
    // From (2, 3) to (4, 5) on paper, with a thick line.
    Shape& box = host.app.DrawRectangle(*host.page, 2 * inch, 3 * inch, 4 * inch, 5 * inch);
    host.app.AssignStyle1(box, QStringLiteral("Thick"));
    const QString svg = host.main->pageSvg();
    QVERIFY(svg.contains(QStringLiteral("width=\"279.4mm\" height=\"215.9mm\"")));

    const QImage picture = host.svgPicture();
    QCOMPARE(picture.size(), QSize(1056, 816));
    QCOMPARE(picture.pixel(OnPicture(3, 4)), QColor(214, 228, 242).rgb()); // filled
    for (const QPoint outside : {OnPicture(1.8, 4), OnPicture(4.2, 4), OnPicture(3, 2.8),
                                 OnPicture(3, 5.2), OnPicture(10, 8)})
        QCOMPARE(picture.pixel(outside), QColor(Qt::white).rgb());
    // The left edge: 0.03 in of paper (about 3 pixels) thick at every scale.
    const QPoint edge = OnPicture(2, 4);
    int solid = 0;
    for (int x = edge.x() - 8; x <= edge.x() + 8; ++x)
        solid += qGray(picture.pixel(x, edge.y())) < 100;
    QVERIFY2(solid >= 2 && solid <= 4, qPrintable(QString::number(solid)));

    // The status line says the scale; a new drawing has the same.
    QVERIFY2(host.main->statusText().contains(scale), qPrintable(host.main->statusText()));
    QAction* newDrawing = nullptr;
    for (QAction* action : host.main->findChildren<QAction*>())
        if (action->text() == QLatin1String("&New drawing"))
            newDrawing = action;
    QVERIFY(newDrawing);
    newDrawing->trigger();
    Page* page = host.app.shownPage();
    QVERIFY(page != host.page);
    QCOMPARE(host.app.valueOf(page->sheet(), u"DrawingScale"), inch);
    QCOMPARE(host.app.valueOf(page->sheet(), u"PageWidth"), 11 * inch);
}

void TestStandinView::labelsSitOffTheirLine_data() {
    QTest::addColumn<double>("inch");
    QTest::addColumn<bool>("flipped");
    QTest::newRow("1 in = 100 ft") << 1200.0 << false;
    QTest::newRow("1 in = 100 ft, flipped") << 1200.0 << true;
    QTest::newRow("1 in = 1 ft") << 12.0 << false;
    QTest::newRow("1 in = 500 ft, flipped") << 6000.0 << true;
}

void TestStandinView::labelsSitOffTheirLine() {
    QFETCH(double, inch);
    QFETCH(bool, flipped);
    Host host(inch);
    // Due east along y = 4 in on paper, from x = 3 in to 7 in.
    Shape& line = host.bornelle(3 * inch, 4 * inch, 7 * inch, 4 * inch);
    if (flipped)
        host.app.SetFormula(line, QStringLiteral("FlipY"), QStringLiteral("True"));
    const QImage picture = host.svgPicture();
    const int y = OnPicture(0, 4).y();
    const int left = OnPicture(3.2, 0).x(), right = OnPicture(6.8, 0).x();
    // The line itself, one pixel thick, shared by the rows on either side of y.
    const QPoint middle = OnPicture(5, 4);
    QVERIFY(qGray(picture.pixel(middle)) < 200 &&
            qGray(picture.pixel(middle - QPoint(0, 1))) < 200);
    const std::vector<int> above = DarkRows(picture, left, right, y - 40, y - 2);
    const std::vector<int> below = DarkRows(picture, left, right, y + 2, y + 40);
    // North of an eastward line is its left; FlipY puts the label on its right.
    const std::vector<int>& label = flipped ? below : above;
    QVERIFY((flipped ? above : below).empty());
    QVERIFY(!label.empty());
    // 8 pt type on paper: letters about 0.1 in high, their near edge just off the line.
    const int height = label.back() - label.front() + 1;
    QVERIFY2(height >= 8 && height <= 12, qPrintable(QString::number(height)));
    const int gap = flipped ? label.front() - y : y - label.back();
    QVERIFY2(gap >= 2 && gap <= 8, qPrintable(QString::number(gap)));
}

void TestStandinView::closingEndsTheHost() {
    Host host;
    QSignalSpy closed(host.main.get(), &standin::MainWindow::closed);
    host.main->CloseMainWindow();
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(!host.main->isVisible());
}

// Delete and rotate from the window are steps the Edit menu names, undone
// with Ctrl+Z and done again with Ctrl+Y or Ctrl+Shift+Z.
void TestStandinView::editMenuUndoesWhatTheWindowDid() {
    Host host;
    Shape& line = host.bornelle(1200, 1200, 2400, 1200);
    const int handle = line.handle();
    host.app.Select(*host.window, line, 0);
    host.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(host.main.get()));
    const auto action = [&](const QString& start) -> QAction* {
        for (QAction* a : host.main->findChildren<QAction*>())
            if (a->text().startsWith(start))
                return a;
        return nullptr;
    };
    const auto onPage = [&] { return host.page->shapeCount(); };

    QTest::keyClick(host.main.get(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(host.app.GetValue(line, QStringLiteral("Angle")), standin::MainWindow::rotateStep);
    QVERIFY(action(QStringLiteral("&Undo Rotate")));
    QTest::keyClick(host.main.get(), Qt::Key_Delete);
    QCOMPARE(onPage(), 0);
    QVERIFY(action(QStringLiteral("&Undo Delete")));

    QTest::keyClick(host.main.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(onPage(), 1);
    QCOMPARE(&host.app.shapeOf(handle), &line);
    QVERIFY(action(QStringLiteral("&Redo Delete")));
    QTest::keyClick(host.main.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(onPage(), 0);
    QTest::keyClick(host.main.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(host.main.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(host.app.GetValue(line, QStringLiteral("Angle")), 0.0);
    QVERIFY(action(QStringLiteral("&Redo Rotate")));
    QTest::keyClick(host.main.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(host.app.GetValue(line, QStringLiteral("Angle")), standin::MainWindow::rotateStep);
    QCOMPARE(onPage(), 1);
}

QTEST_MAIN(TestStandinView)
#include "tst_standin_view.moc"
