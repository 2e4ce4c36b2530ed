// Lotwright as a program of the desktop: what its command line prints without a
// display or a host, what it says on standard error when it cannot start, its
// own help window and the data it finds beside its installation.
#include "app/HelpLauncher.h"
#include "app/HelpWindow.h"
#include "platform/DataFiles.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "texts/Texts.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace app;
using namespace table;

namespace {

// An environment in which any window or bus connection fails: no display and
// a session bus that does not exist.
QProcessEnvironment WithoutDesktop() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=/nonexistent/lotwright-test-bus"));
    return env;
}

app::HelpWindow* HelpShown(MainWindow& w) {
    app::HelpLauncher* launcher = w.commands().helpLauncher();
    return launcher ? launcher->window() : nullptr;
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void commandLinePrints_data();
    void commandLinePrints();
    void noHostIsSaidOnStandardError();
    void dataIsFound();
    void helpWindowShowsTopic();
    void helpWindowFindsAndCloses();
    void f1OpensHelp_data();
    void f1OpensHelp();
    void missingHelpIsReported();
};

void DesktopTest::commandLinePrints_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QStringList>("printed");

    const QString lotwright = QStringLiteral(LOTWRIGHT_PATH);
    const QString standin = QStringLiteral(STANDIN_PATH);
    const QString version = QStringLiteral(LOTWRIGHT_VERSION);
    const QString usage = QStringLiteral("Usage:");
    const QString description = texts::caption(texts::Caption::Description);
    QTest::newRow("lotwright --help")
        << lotwright << "--help" << QStringList{usage, description, "--version"};
    // Each option --help lists, the man page describes.
    QTest::newRow("lotwright --help, man page")
        << lotwright << "--help" << QStringList{"man:lotwright.1"};
    QTest::newRow("lotwright -h") << lotwright << "-h" << QStringList{usage, description};
    QTest::newRow("lotwright --version")
        << lotwright << "--version" << QStringList{"lotwright " + version + "\n"};
    QTest::newRow("lotwright -v") << lotwright << "-v" << QStringList{"lotwright " + version};
    QTest::newRow("plandra-standin --version")
        << standin << "--version" << QStringList{"plandra-standin " + version + "\n"};
    QTest::newRow("plandra-standin --help")
        << standin << "--help" << QStringList{usage, "--version", "--headless"};
    QTest::newRow("plandra-standin --help, man page")
        << standin << "--help" << QStringList{"man:plandra-standin.1"};
}

void DesktopTest::commandLinePrints() {
    QFETCH(QString, program);
    QFETCH(QString, argument);
    QFETCH(QStringList, printed);

    QProcess process;
    process.setProcessEnvironment(WithoutDesktop());
    process.start(program, {argument});
    QVERIFY(process.waitForStarted());
    // Neither a window nor the host: without a display and a bus, anything
    // else would fail or wait.
    QVERIFY2(process.waitForFinished(20000), "it did not end by itself");
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, qPrintable(err));
    for (const QString& text : printed) {
        if (!text.startsWith(QLatin1String("man:"))) {
            QVERIFY2(out.contains(text), qPrintable(out));
            continue;
        }
        QFile page(QStringLiteral(MAN_DIR "/") + text.mid(4));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString man = QString::fromUtf8(page.readAll());
        const QRegularExpression option(QStringLiteral("^\\s+(?:-\\w, )?(--[a-z-]+)"),
                                        QRegularExpression::MultilineOption);
        int options = 0;
        for (const QRegularExpressionMatch& m : option.globalMatch(out)) {
            ++options;
            QString escaped = m.captured(1);
            escaped.replace(QLatin1Char('-'), QLatin1String("\\-"));
            QVERIFY2(man.contains(escaped), qPrintable(m.captured(1) + " is not in " + text));
        }
        QVERIFY(options >= 3);
    }
}

void DesktopTest::noHostIsSaidOnStandardError() {
    // The test's own bus has no host on it.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(LOTWRIGHT_PATH));
    QVERIFY(process.waitForStarted());
    // The message box waits for its OK; standard error already says why.
    QString err;
    QTRY_VERIFY_WITH_TIMEOUT((err += QString::fromLocal8Bit(process.readAllStandardError()),
                              err.contains(texts::message(texts::Msg::NoHost))),
                             10000);
    QVERIFY(err.contains(texts::message(texts::Msg::NoHostTitle)));
    process.kill();
    process.waitForFinished();
}

void DesktopTest::dataIsFound() {
    const QString stencils = platform::locateData(QStringLiteral("stencils"));
    QVERIFY(QFileInfo(stencils).isDir());
    QVERIFY(QFileInfo::exists(stencils + QStringLiteral("/Annotations.QSX")));
    QVERIFY(app::helpPagePath(QStringLiteral("Quenmark.chm")).endsWith("/help/Quenmark.html"));
    QVERIFY(platform::locateData(QString()).isEmpty());
    QVERIFY(platform::locateData(QStringLiteral("/etc/hostname")).isEmpty());
    QVERIFY(platform::locateData(QStringLiteral("help/NoSuchPage.html")).isEmpty());
}

void DesktopTest::helpWindowShowsTopic() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(h.w().startUp());
    h.w().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.w()));

    h.w().helpButton()->click();
    app::HelpWindow* help = HelpShown(h.w());
    QVERIFY(help);
    QVERIFY(h.messages.isEmpty());
    QTRY_VERIFY(help->isVisible());
    QVERIFY(help->isWindow());
    QCOMPARE(help->windowTitle(), texts::caption(texts::Caption::HelpTitle));
    QCOMPARE(help->source().fileName(), QStringLiteral("Quenmark.html"));
    QCOMPARE(help->source().fragment(), QStringLiteral("topic-1000"));
    QVERIFY(help->toPlainText().contains(QStringLiteral("Typing the traverse")));

    // A second click brings the same window back.
    help->close();
    h.w().helpButton()->click();
    QCOMPARE(HelpShown(h.w()), help);
    QTRY_VERIFY(help->isVisible());
}

// Ctrl+F finds text in the help, Enter the next match; Esc puts the find field
// away, and Esc on the page closes the window.
void DesktopTest::helpWindowFindsAndCloses() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(h.w().startUp());
    h.w().show();
    h.w().helpButton()->click();
    app::HelpWindow* help = HelpShown(h.w());
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(help));

    QTest::keyClick(help, Qt::Key_F, Qt::ControlModifier);
    QLineEdit* find = help->findField();
    QTRY_VERIFY(find->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(find));
    QTest::keyClicks(find, QStringLiteral("closure"));
    QCOMPARE(help->textCursor().selectedText().toLower(), QStringLiteral("closure"));
    const int first = help->textCursor().position();
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(help->textCursor().selectedText().toLower(), QStringLiteral("closure"));
    QVERIFY(help->textCursor().position() > first);

    QTest::keyClick(find, Qt::Key_Escape);
    QVERIFY(!find->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(help));
    QVERIFY(help->isVisible());
    QTest::keyClick(help, Qt::Key_Escape);
    QVERIFY(!help->isVisible());
}

void DesktopTest::f1OpensHelp_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("table") << "table";
    QTest::newRow("edit bar") << "edit bar";
    QTest::newRow("Apply") << "Apply";
    QTest::newRow("close option") << "close option";
}

void DesktopTest::f1OpensHelp() {
    QFETCH(QString, focus);
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.startUp());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QWidget* target = focus == QLatin1String("table")      ? static_cast<QWidget*>(w.table())
                      : focus == QLatin1String("edit bar") ? static_cast<QWidget*>(w.editBar())
                      : focus == QLatin1String("Apply")    ? static_cast<QWidget*>(w.applyButton())
                                                           : static_cast<QWidget*>(w.closeBox());
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);

    QVERIFY(!HelpShown(w));
    QTest::keyClick(target, Qt::Key_F1);
    QTRY_VERIFY(HelpShown(w) && HelpShown(w)->isVisible());
    QCOMPARE(HelpShown(w)->source().fragment(), QStringLiteral("topic-1000"));
    QVERIFY(h.messages.isEmpty());
}

void DesktopTest::missingHelpIsReported() {
    const std::unique_ptr<app::HelpLauncher> launcher = app::createHelpLauncher();
    QString why;
    try {
        launcher->showHelp(QStringLiteral("Missing.chm"), 1000, nullptr);
    } catch (const app::HelpError& e) {
        why = QString::fromStdString(e.what());
    }
    QCOMPARE(why, texts::message(texts::Msg::NoHelpPage).arg(QStringLiteral("Missing.chm")));
    QVERIFY(!launcher->window());
}

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
