// The yardstick for start-up: a Qt program that does nothing but show one
// window of Lotwright's size, so that what Qt itself costs is measured the same
// way as Lotwright. With --text the window also shows one line of text, so that
// the fonts are loaded as in any window with text in it.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bench-bare-window"));
    // 5640 x 3255 twips at 15 twips a pixel, as Lotwright's window.
    window.resize(376, 217);
    if (QApplication::arguments().contains(QStringLiteral("--text")))
        new QLabel(QStringLiteral("Property area:"), &window);
    window.show();
    return QApplication::exec();
}
