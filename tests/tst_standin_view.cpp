// The stand-in host's window: what it draws and what a click and the rotate
// command do. Runs on the offscreen platform.

#include "host/standin/model/Model.h"
#include "host/standin/view/MainWindow.h"
#include "host/standin/view/PageView.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

using namespace model;

namespace {

// One drawing with the stencil open, shown in a real main window.
struct Host {
    Application app{QStringLiteral(PLANDRA_STENCIL_DIR)};
    Window* window = nullptr;
    Page* page = nullptr;
    std::unique_ptr<standin::MainWindow> main;

    Host() {
        app.NewDrawing();
        app.OpenEx(QStringLiteral("Annotations.QSX"), 4);
        window = app.ActiveWindow();
        page = window->page();
        main = std::make_unique<standin::MainWindow>(app, qint16(-1234));
        main->resize(900, 700);
        main->show();
    }

    standin::PageView& view() { return main->view(); }

    void click(double x, double y, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(&view(), Qt::LeftButton, modifiers, view().DevicePoint(x, y).toPoint());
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
};

} // namespace

class TestStandinView : public QObject {
    Q_OBJECT

private slots:
    void screenUpdatingHoldsThePicture();
    void clickSelectsTheTopmostGroup();
    void rotationFollowsTheLink();
    void svgShowsTheLabels();
    void closingEndsTheHost();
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
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(host.view().framesDrawn(), before);
    QVERIFY(host.main->statusText().contains(QStringLiteral("screen updating off")));

    host.app.SetScreenUpdating(true);
    QTRY_COMPARE(host.view().framesDrawn(), before + 1);
    QCoreApplication::processEvents();
    QCOMPARE(host.view().framesDrawn(), before + 1);

    // With updating on, a change is drawn.
    host.app.DrawRectangle(*host.page, 6, 6, 7, 7);
    QTRY_COMPARE(host.view().framesDrawn(), before + 2);
}

void TestStandinView::clickSelectsTheTopmostGroup() {
    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(host.main.get()));
    Shape& a = host.app.DrawRectangle(*host.page, 1, 1, 3, 2);
    Shape& b = host.app.DrawRectangle(*host.page, 5, 5, 6, 6);
    Shape& loose = host.app.DrawRectangle(*host.page, 8, 1, 9, 2);
    host.app.Select(*host.window, a, selectAdd);
    host.app.Select(*host.window, b, selectAdd);
    Shape& group = host.app.Group(*host.window);
    host.app.DeselectAll(*host.window);

    host.click(2, 1.5); // inside member a
    QCOMPARE(host.selection(), std::vector<Shape*>{&group});
    host.click(8.5, 1.5, Qt::ShiftModifier);
    QCOMPARE(host.selection(), (std::vector<Shape*>{&group, &loose}));
    host.click(8.5, 1.5);
    QCOMPARE(host.selection(), std::vector<Shape*>{&loose});
    host.click(10.5, 8); // empty paper
    QVERIFY(host.selection().empty());

    // A line is hit near it, not only on it.
    Shape& line = host.bornelle(1, 7, 4, 7);
    host.click(2.5, 7.02);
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

    host.main->RotateSelection(standin::MainWindow::rotateStep);
    QCOMPARE(host.app.GetValue(group, QStringLiteral("Angle")), standin::MainWindow::rotateStep);
    QCOMPARE(host.app.GetValue(start, QStringLiteral("Angle")), standin::MainWindow::rotateStep);

    // The locked shape itself does not turn.
    host.app.Select(*host.window, start, 0);
    host.main->RotateSelection(standin::MainWindow::rotateStep);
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
    Shape& line = host.bornelle(1, 1, 1, 13); // due north, 12 inches
    const QString svg = host.main->PageSvg();
    QVERIFY(svg.contains(QStringLiteral("<svg")));
    QVERIFY2(svg.contains(QStringLiteral("0\u00b000'00")), qPrintable(svg.left(400)));
    QVERIFY(svg.contains(QStringLiteral("1.00'")));
    QCOMPARE(host.app.Text(line), QStringLiteral("N 0\u00b000'00\" E 1.00'"));

    Application empty{QStringLiteral(PLANDRA_STENCIL_DIR)};
    standin::MainWindow window(empty, 7);
    try {
        window.PageSvg();
        QFAIL("exported without a drawing");
    } catch (const Error& error) {
        QCOMPARE(error.name(), errors::NoDrawing);
    }
}

void TestStandinView::closingEndsTheHost() {
    Host host;
    QSignalSpy closed(host.main.get(), &standin::MainWindow::closed);
    host.main->CloseMainWindow();
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(!host.main->isVisible());
}

QTEST_MAIN(TestStandinView)
#include "tst_standin_view.moc"
