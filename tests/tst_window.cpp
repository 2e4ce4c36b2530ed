// The window as a screen reader, a theme and a second start find it: the names
// of its controls, its pictures drawn from the palette at any scale, and the
// place it opens at.
#include "app/Pictures.h"
#include "app/ReadOut.h"
#include "app/WindowPlace.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "texts/Texts.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QtTest>

using namespace app;
using namespace table;

using traverse::Column;

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void controlsAreNamed();
    void lineHeadingIsWhole();
    void editBarNamesTheCell_data();
    void editBarNamesTheCell();
    void areaIsHeardAsItChanges();
    void picturesAtEveryScale_data();
    void picturesAtEveryScale();
    void picturesFollowThePalette();
    void keptOnScreen_data();
    void keptOnScreen();
    void besideTheHost_data();
    void besideTheHost();
    void firstStartBesideTheHost();
    void firstStartIsCentred();
    void laterStartsOpenWhereLeft_data();
    void laterStartsOpenWhereLeft();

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
    // The Line heading is heard with each line's label: the first child after
    // the heading row, the corner and six headings, is line 1's label.
    QAccessibleInterface* firstLabel = table->child(7);
    QVERIFY(firstLabel);
    QCOMPARE(firstLabel->role(), QAccessible::RowHeader);
    QCOMPARE(firstLabel->text(QAccessible::Name), QStringLiteral("Line 1"));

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

void WindowTest::lineHeadingIsWhole() {
    WindowHarness h;
    QVERIFY(h.w().startUp());
    h.w().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.w()));
    const QList<QLabel*> labels = h.table()->findChildren<QLabel*>();
    QCOMPARE(labels.size(), 1);
    QLabel* corner = labels.first();
    QCOMPARE(corner->text(), h.table()->cornerText());
    QCOMPARE(corner->accessibleName(), h.table()->cornerText());
    QVERIFY(corner->width() >= corner->sizeHint().width());
    QVERIFY(corner->height() >= QFontMetrics(corner->font()).height());
    // Over the Line column, the whole of it.
    QCOMPARE(corner->width(), h.table()->verticalHeader()->width());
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

namespace {
QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Highlight, QColor(0x30, 0x80, 0xff));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

// The share of a picture's pixels that are neither fully clear nor fully
// covered: the blur of its edges.
double blurOf(const QImage& image) {
    int soft = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(image.pixel(x, y));
            soft += a > 0 && a < 255;
        }
    return soft / static_cast<double>(image.width() * image.height());
}
} // namespace

void WindowTest::picturesAtEveryScale_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::newRow("reject") << 0 << QSize(16, 16);
    QTest::newRow("accept") << 1 << QSize(19, 19);
    QTest::newRow("help") << 2 << QSize(16, 16);
}

void WindowTest::picturesAtEveryScale() {
    QFETCH(int, kind);
    QFETCH(QSize, size);
    const app::Picture picture = kind == 0   ? app::rejectPicture()
                                 : kind == 1 ? app::acceptPicture()
                                             : app::helpPicture();
    QCOMPARE(picture.size, size);
    const QPixmap single = picture.icon.pixmap(size, 1.0);
    const QPixmap twice = picture.icon.pixmap(size, 2.0);
    QCOMPARE(single.size(), size);
    // At twice the scale the picture is drawn with twice the pixels, not
    // blown up from the small one.
    QCOMPARE(twice.size(), size * 2);
    QCOMPARE(twice.devicePixelRatio(), 2.0);
    const QImage big = twice.toImage();
    const QImage blownUp =
        single.toImage().scaled(size * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY2(blurOf(big) < blurOf(blownUp), qPrintable(QString::number(blurOf(big))));
    // No square of a fixed grey behind it: the button's own face shows.
    QCOMPARE(qAlpha(big.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(big.pixel(big.width() - 1, big.height() - 1)), 0);
}

void WindowTest::picturesFollowThePalette() {
    const QPalette before = QGuiApplication::palette();
    QGuiApplication::setPalette(darkPalette());
    const QImage dark = app::helpPicture().icon.pixmap(QSize(16, 16), 2.0).toImage();
    const QImage darkCross = app::rejectPicture().icon.pixmap(QSize(16, 16), 1.0).toImage();
    const QImage disabled =
        app::acceptPicture().icon.pixmap(QSize(19, 19), 1.0, QIcon::Disabled).toImage();
    QGuiApplication::setPalette(before);
    const QImage light = app::rejectPicture().icon.pixmap(QSize(16, 16), 1.0).toImage();

    // The disc is the theme's highlight.
    QCOMPARE(QColor(dark.pixel(4, 16)), darkPalette().color(QPalette::Highlight));
    // The cross is lighter on a dark button than on a light one.
    QVERIFY(QColor(darkCross.pixel(8, 8)).lightness() > QColor(light.pixel(8, 8)).lightness());
    // A disabled picture takes the theme's disabled text.
    bool grey = false;
    for (int x = 0; x < disabled.width(); ++x)
        grey = grey || QColor(disabled.pixel(x, 10)).rgb() ==
                           darkPalette().color(QPalette::Disabled, QPalette::ButtonText).rgb();
    QVERIFY(grey);
}

void WindowTest::keptOnScreen_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QList<QRect>>("areas");
    QTest::addColumn<QPoint>("expected");
    const QRect left(0, 0, 1280, 800);
    const QRect right(1280, 0, 1920, 1080);
    // A panel along the top of the left screen.
    const QRect leftBelowPanel(0, 30, 1280, 770);
    QTest::newRow("inside stays") << QRect(100, 80, 376, 217) << QList{left} << QPoint(100, 80);
    QTest::newRow("on the second screen stays")
        << QRect(2000, 500, 376, 217) << QList{left, right} << QPoint(2000, 500);
    QTest::newRow("over the right edge comes back")
        << QRect(1100, 100, 376, 217) << QList{left} << QPoint(904, 100);
    QTest::newRow("under the panel comes down")
        << QRect(50, 0, 376, 217) << QList{leftBelowPanel} << QPoint(50, 30);
    QTest::newRow("across two screens goes to the one it covers most")
        << QRect(1200, 100, 376, 217) << QList{left, right} << QPoint(1280, 100);
    QTest::newRow("on a screen that is gone goes to the first")
        << QRect(2000, 500, 376, 217) << QList{left} << QPoint(904, 500);
    QTest::newRow("far above and left")
        << QRect(-5000, -5000, 376, 217) << QList{left} << QPoint(0, 0);
    QTest::newRow("larger than the screen keeps its corner on it")
        << QRect(300, 300, 2000, 1000) << QList{left} << QPoint(0, 0);
}

void WindowTest::keptOnScreen() {
    QFETCH(QRect, frame);
    QFETCH(QList<QRect>, areas);
    QFETCH(QPoint, expected);
    QCOMPARE(app::keptOnScreen(frame, areas), expected);
}

void WindowTest::besideTheHost_data() {
    QTest::addColumn<QRect>("host");
    QTest::addColumn<QList<QRect>>("areas");
    QTest::addColumn<QPoint>("expected");
    const QRect screen(0, 0, 1920, 1080);
    const QRect second(1920, 0, 1280, 1024);
    // The window is 376 by 300, its frame included.
    QTest::newRow("room on the right")
        << QRect(100, 50, 1000, 700) << QList{screen} << QPoint(1100, 50);
    QTest::newRow("room on the left only")
        << QRect(800, 80, 1100, 700) << QList{screen} << QPoint(424, 80);
    QTest::newRow("a host as wide as the screen, standing left")
        << QRect(0, 0, 1920, 1040) << QList{screen} << QPoint(0, 0);
    QTest::newRow("room on the left, just")
        << QRect(400, 20, 1500, 900) << QList{screen} << QPoint(24, 20);
    QTest::newRow("no room either side, the host's middle right of the screen's")
        << QRect(300, 20, 1600, 900) << QList{screen} << QPoint(0, 20);
    QTest::newRow("a host low on the screen: the top kept on it")
        << QRect(100, 900, 600, 400) << QList{screen} << QPoint(700, 780);
    QTest::newRow("on the second screen, beside it there")
        << QRect(2000, 100, 800, 600) << QList{screen, second} << QPoint(2800, 100);
}

// On a first start the window stands beside the host's window, not over
// the middle of its page where each Apply draws the outline.
void WindowTest::besideTheHost() {
    QFETCH(QRect, host);
    QFETCH(QList<QRect>, areas);
    QFETCH(QPoint, expected);
    const QPoint at = app::besideOf(QRect(0, 0, 376, 300), host, areas);
    QCOMPARE(at, expected);
    // Never over the middle of the host's window.
    QVERIFY(!QRect(at, QSize(376, 300)).contains(host.center()));
}

void WindowTest::firstStartBesideTheHost() {
    WindowHarness::isolateSettings();
    QSettings().clear();
    WindowHarness h;
    MainWindow& w = h.w();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A host window at the left of the screen, with room right of it: the
    // window goes there.
    const QRect host(screen.x(), screen.y() + 10,
                     std::max(50, screen.width() - w.frameGeometry().width() - 20),
                     screen.height() / 2);
    h.platform->hostFrame = host;
    QVERIFY(w.startUp());
    QCOMPARE(w.frameGeometry().left(), host.right() + 1);
    QCOMPARE(w.frameGeometry().top(), host.top());
    // Kept above the host's window, and no other.
    QCOMPARE(h.platform->keptAbove, platform::widenHandle(w.session().hostWindowHandle()));
    QVERIFY(!h.platform->calls.contains(QStringLiteral("makeTopmost")));
}

void WindowTest::firstStartIsCentred() {
    WindowHarness::isolateSettings();
    QSettings().clear();
    WindowHarness h;
    MainWindow& w = h.w();
    const QPoint before = w.pos();
    QVERIFY(w.startUp());
    QVERIFY(h.platform->calls.contains(QStringLiteral("centre")));
    // Nothing saved: the place is the one the centring gave, untouched.
    QVERIFY(!app::savedPlace());
    QCOMPARE(w.pos(), before);
    // Ending a window that was never shown saves nothing.
    w.endProgram(0);
    QVERIFY(!app::savedPlace());
}

void WindowTest::laterStartsOpenWhereLeft_data() {
    QTest::addColumn<QPoint>("left");
    QTest::addColumn<bool>("kept");
    QTest::newRow("on the screen") << QPoint(60, 40) << true;
    QTest::newRow("off the screen") << QPoint(5000, 4000) << false;
}

void WindowTest::laterStartsOpenWhereLeft() {
    QFETCH(QPoint, left);
    QFETCH(bool, kept);
    WindowHarness::isolateSettings();
    QSettings().clear();
    QSize size;
    // The user made the window larger; it opens as large again.
    const QSize grown(560, 320);
    {
        WindowHarness first;
        QVERIFY(first.w().startUp());
        first.w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&first.w()));
        first.w().move(left);
        QTRY_COMPARE(first.w().pos(), left);
        first.w().resize(grown);
        QTRY_COMPARE(first.w().size(), grown);
        size = first.w().frameGeometry().size();
        first.w().endProgram(0);
        QCOMPARE(first.endedWith, std::optional<int>(0));
    }
    QCOMPARE(app::savedPlace().value_or(QRect()).topLeft(), left);

    WindowHarness later;
    MainWindow& w = later.w();
    QVERIFY(w.startUp());
    // Centred first, as every start does; then moved to where the user left it.
    QVERIFY(later.platform->calls.contains(QStringLiteral("centre")));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (kept)
        QCOMPARE(w.pos(), left);
    else
        QCOMPARE(w.pos(),
                 QPoint(screen.right() + 1 - size.width(), screen.bottom() + 1 - size.height()));
    QVERIFY(screen.contains(QRect(w.pos(), size)));
    QCOMPARE(w.size(), grown);
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
