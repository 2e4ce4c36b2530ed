// Start-up against a real plandra-standin on the test's private bus, and the
// host watch.
#include "app/OutlinePlot.h"
#include "host/Wire.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "texts/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace app;
using namespace table;

using texts::Msg;
using traverse::Column;

namespace {
QString msg(Msg message) {
    return texts::message(message);
}

// A socket that listens (or, not listening, refuses), and tells whether
// anyone has connected to it.
struct Listener {
    // Minus one marks a socket not opened yet, which the destructor checks before closing.
    int fd = -1;
    bool listening = false;
    ~Listener() {
        if (fd >= 0)
            ::close(fd);
    }
    // Binding makes the socket file even when listen is false, so the path then exists but
    // connecting to it is refused. Returns false if bind or listen fails. The encoded path must be
    // shorter than sun_path.
    bool local(const QString& path, bool listen) {
        listening = listen;
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Zeroing the address leaves a null byte after the copied path, which memcpy below does
        // not write itself.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
        return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
               (!listen || ::listen(fd, 4) == 0);
    }
    // Binds to port 0 on the loopback address, so the system picks a free port, then reads the
    // choice back with getsockname. Returns that port, or 0 on failure, which no bound socket can
    // have.
    int tcp() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // getsockname reads this as the room available and writes back the length used, so it must
        // be set beforehand.
        socklen_t size = sizeof address;
        listening = true;
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd, 4) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return 0;
        return ntohs(address.sin_port);
    }
    // Nothing here accepts connections, so one that was made stays queued and makes the listening
    // socket readable. The zero timeout means the call looks once and does not wait. The listening
    // flag is tested first because poll can also report a hang-up nobody asked for, which would
    // count as a connection on a socket that never listened.
    bool dialled() const {
        pollfd ready{fd, POLLIN, 0};
        return listening && ::poll(&ready, 1, 0) > 0;
    }
};
} // namespace

// Runs the main window's start-up against a host on the bus and checks the messages, the exit code
// and the window that result. Qt Test calls each private slot as a test, and a slot ending in
// _data supplies the rows for its namesake. Where a test has both a host and a WindowHarness, the
// host is declared first, so it is ready before startUp() and is destroyed after the window.
// Failures are read from the harness, which records messages, titles and the exit code in
// endedWith.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void startUp_data();
    void startUp();
    void secondInstanceEndsSilently();
    void anotherInstanceIsSeen();
    void hostFailureEndsWithItsReason();
    void windowAfterStartUp();
    void watchEndsWhenHostGoes_data();
    void watchEndsWhenHostGoes();
    void watchKeepsRunningWhileHostLives();
    void offeredConnectionIsChecked_data();
    void offeredConnectionIsChecked();
    void socketFolderRemovedIsMadeAgain();
};

// Each row streams its values in the order the columns are added here, and startUp() fetches them
// by the same names and types. A row can have messages and still be shown: a missing drawing is
// reported but does not stop the window, while a missing host or stencil does.
void StartupTest::startUp_data() {
    QTest::addColumn<bool>("host");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("reuse");
    QTest::addColumn<bool>("linkOff");
    QTest::addColumn<int>("opened"); // OpenEx calls; -1: not looked at

    const QStringList none;
    QTest::newRow("no host") << false << none << QStringList{msg(Msg::NoHost)} << false << false
                             << false << -1;
    QTest::newRow("no drawing") << true << QStringList{"--no-drawing"}
                                << QStringList{msg(Msg::NoDrawing)} << true << false << true << 1;
    QTest::newRow("stencil window active")
        << true << QStringList{"--stencil-window"} << QStringList{msg(Msg::NoDrawing)} << true
        << false << true << -1;
    QTest::newRow("Bornelle selected")
        << true << QStringList{"--select", "bornelle"} << none << true << true << true << -1;
    QTest::newRow("plain shape selected")
        << true << QStringList{"--select", "plain"} << none << true << false << false << 1;
    QTest::newRow("nothing selected") << true << none << none << true << false << true << 1;
    // With the stencil open beforehand the host must get no OpenEx call at all, where the other
    // counted rows expect exactly one.
    QTest::newRow("stencil already open")
        << true << QStringList{"--open-stencil"} << none << true << false << true << 0;
    // EMPTY is a placeholder that startUp() replaces with the path of a fresh temporary folder.
    QTest::newRow("stencil nowhere")
        << true << QStringList{"--stencil-dir", "EMPTY"} << QStringList{msg(Msg::NoStencil)}
        << false << false << true << 1;
    // The messages are compared as an ordered list, so the drawing must be reported before the
    // stencil.
    QTest::newRow("no drawing, no stencil")
        << true << QStringList{"--no-drawing", "--stencil-dir", "EMPTY"}
        << QStringList{msg(Msg::NoDrawing), msg(Msg::NoStencil)} << false << false << true << 1;
}

void StartupTest::startUp() {
    QFETCH(bool, host);
    QFETCH(QStringList, options);
    QFETCH(QStringList, messages);
    QFETCH(bool, shown);
    QFETCH(bool, reuse);
    QFETCH(bool, linkOff);
    QFETCH(int, opened);

    QTemporaryDir empty;
    options.replaceInStrings(QStringLiteral("EMPTY"), empty.path());
    // Stays null in the row without a host, so code that uses it must come after the early returns
    // below.
    std::unique_ptr<Standin> standin;
    if (host) {
        standin = std::make_unique<Standin>(options);
        QVERIFY(standin->started());
    }

    WindowHarness h;
    const bool started = h.w().startUp();

    QCOMPARE(h.messages, messages);
    QCOMPARE(started, shown);
    // Start-up either shows the window or ends the program with a code, never both and never
    // neither.
    QCOMPARE(h.endedWith.has_value(), !shown);
    // Without a host the message has a title of its own, so this row returns before the loop that
    // expects the usual title.
    if (!host) {
        QCOMPARE(h.titles, QStringList{msg(Msg::NoHostTitle)});
        QVERIFY(*h.endedWith != 0);
        return;
    }
    for (const QString& title : h.titles)
        QCOMPARE(title, texts::title());
    if (!shown)
        return;

    const drawing::DrawingTarget& target = h.w().session().target();
    QCOMPARE(target.reusesStartShape(), reuse);
    QCOMPARE(!target.linksAngle(), linkOff);
    QVERIFY(target.stencil().has_value());
    // The whole list is compared, so an extra, missing or reordered platform call fails: the
    // instance check has to come before the window is placed.
    QCOMPARE(h.platform->calls, QStringList({"anotherInstanceRunning", "centre", "keepAbove"}));
    const QJsonObject dump = standin->dump();
    QVERIFY(dump["documents"].toArray().contains(texts::stencilFileName()));
    if (opened >= 0)
        QCOMPARE(dump["calls"].toObject()["OpenEx"].toInt(), opened);

    // The table is laid out and the cursor waits on the first N/S cell.
    const TraverseTable* table = h.table();
    QCOMPARE(h.model().lineCount(), 5);
    QCOMPARE(table->cornerText(), texts::heading(0));
    // The corner shows heading 0, so the headings run one ahead of the model's columns: column 5
    // takes heading 6. The unit is appended to both the header and its tool tip.
    QVERIFY(table->model()->headerData(5, Qt::Horizontal).toString().endsWith(" (ft)"));
    QCOMPARE(table->model()->headerData(5, Qt::Horizontal, Qt::ToolTipRole).toString(),
             texts::heading(6) + QStringLiteral(" (ft)"));
    QCOMPARE(h.model().text(5, Column::Line), QStringLiteral(" 5"));
    QCOMPARE(table->currentLine(), 1);
    QCOMPARE(table->currentColumn(), Column::NorthSouth);
}

void StartupTest::secondInstanceEndsSilently() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    // Set before startUp(), which asks the platform while it runs.
    h.platform->anotherInstance = true;
    QVERIFY(!h.w().startUp());
    // Code 0 with no message sets this ending apart from the failures, which must give a code
    // other than 0.
    QCOMPARE(h.endedWith, std::optional<int>(0));
    QVERIFY(h.messages.isEmpty());
    // The window must stay hidden too, since the instance already running is the one to use.
    QVERIFY(!h.w().isVisible());
    // It ended before it touched the host's drawing.
    QCOMPARE(standin.dump()["calls"].toObject()["ActiveWindow"].toInt(), 0);
}

void StartupTest::anotherInstanceIsSeen() {
    // A real Lotwright holds the instance; the real layer of this process sees it.
    Standin standin;
    QVERIFY(standin.started());
    QProcess first;
    first.setProgram(QStringLiteral(LOTWRIGHT_PATH));
    first.start();
    // This only tells that the process exists; it may not have claimed its bus name yet, hence the
    // wait below.
    QVERIFY(first.waitForStarted());
    // Asking claims the instance when nobody holds it, so wait for the first.
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    QTRY_VERIFY_WITH_TIMEOUT(bus->isServiceRegistered(QStringLiteral("lotwright.instance")).value(),
                             5000);
    QVERIFY(platform::createDesktopPlatform()->anotherInstanceRunning());
    // The bus frees the name once the process is gone, so waiting for its end keeps it from being
    // seen by the tests that follow.
    first.kill();
    first.waitForFinished();
}

void StartupTest::hostFailureEndsWithItsReason() {
    Standin standin;
    QVERIFY(standin.started());
    // Set before start-up so that the call fails the first time it is made.
    standin.failCall(QStringLiteral("MainWindowHandle"));
    WindowHarness h;
    QVERIFY(!h.w().startUp());
    // The count is checked along with the text, so one failure may not produce a second message.
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(h.shown(Msg::HostFailed));
    QVERIFY(h.endedWith.has_value() && *h.endedWith != 0);
}

// Checks layout, captions and focus order of a window that has really been shown. Expected places
// are written in twips and converted by the window's own twips(), with the menu bar's height added
// to each top edge.
void StartupTest::windowAfterStartUp() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.startUp());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QCOMPARE(w.windowTitle(), texts::title());
    // One line taller than the first design for the closure read-out at the
    // bottom, one for the unit and one for the plat sheet's box; the controls
    // above them keep their places. The design is the
    // smallest the window gets; it opens wider, for the plot beside it.
    // The design stands under the window's menus.
    const int menu = w.menuBar()->height();
    QVERIFY(menu > 0);
    // The heights add up to 4380 twips, the menu bar on top. Only the height is compared with the
    // opening size, because the window opens wider than its minimum.
    QCOMPARE(w.minimumSize(), QSize(w.twips(5640), w.twips(3255 + 375 + 375 + 375) + menu));
    QCOMPARE(w.height(), w.twips(3255 + 375 + 375 + 375) + menu);
    QVERIFY(w.plot()->isVisible());
    QVERIFY(w.plot()->geometry().left() >= w.table()->geometry().right());
    QCOMPARE(w.applyButton()->geometry(),
             QRect(w.twips(1695), w.twips(2760) + menu, w.twips(1155), w.twips(375)));
    QCOMPARE(w.table()->geometry(),
             QRect(w.twips(100), w.twips(480) + menu, w.twips(5445), w.twips(1545)));
    QCOMPARE(w.areaLabel()->geometry(),
             QRect(w.twips(4440), w.twips(2175) + menu, w.twips(1095), w.twips(285)));
    QCOMPARE(w.closeBox()->geometry(),
             QRect(w.twips(120), w.twips(2100) + menu, w.twips(2175), w.twips(435)));
    // The report's button in the free place between Help and Apply, its
    // access key one no other caption has.
    QCOMPARE(w.reportButton()->geometry(),
             QRect(w.twips(600), w.twips(2760) + menu, w.twips(990), w.twips(375)));
    QVERIFY(w.reportButton()->geometry().left() > w.helpButton()->geometry().right());
    // In design units the report button runs from 600 to 1590 and Apply begins at 1695, which
    // leaves 105 between them.
    QVERIFY(w.reportButton()->geometry().right() < w.applyButton()->geometry().left());
    QCOMPARE(w.reportButton()->text(), texts::report(texts::ReportText::ReportButton));
    QVERIFY(w.closureLabel()->geometry().top() >= w.cancelButton()->geometry().bottom());
    QVERIFY(w.closureLabel()->geometry().bottom() < w.height());
    QCOMPARE(w.closureCaption()->text(), texts::caption(texts::Caption::Closure));
    // No calls have been entered yet, so the closure and both area read-outs have nothing to show.
    QVERIFY(w.closureLabel()->text().isEmpty());
    QVERIFY(w.unitAreaLabel()->text().isEmpty());
    QCOMPARE(w.applyButton()->text(), texts::caption(texts::Caption::Apply));
    QVERIFY(w.areaLabel()->text().isEmpty());
    // Showing the window must not ask for it a second time: the one call comes from start-up.
    QCOMPARE(h.platform->calls.count("keepAbove"), 1);

    // Tab walks the controls in the window's reading order from the table,
    // which has the focus first: the check box, the buttons along the bottom,
    // the traverse's unit and directions under them (the vara's length is
    // hidden until a vara of the user's length is the unit), the plat
    // sheet's box, the edit bar's row, and from the edit bar back to the table.
    QApplication::setActiveWindow(&w);
    // Keyboard focus is only given to a widget in the active window, so the focus checks have to
    // wait for this.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.table()));
    // The table stands at both ends so that the last step proves the round closes: 13 entries make
    // 12 presses of Tab.
    QWidget* const order[] = {
        w.table(),        w.closeBox(), w.helpButton(),    w.applyButton(),  w.okButton(),
        w.cancelButton(), w.unitBox(),  w.directionsBox(), w.platSheetBox(), w.rejectButton(),
        w.acceptButton(), w.editBar(),  w.table()};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        // The key goes to whichever widget has the focus now, so each step starts from where the
        // last one ended, and the first wrong stop ends the test.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i + 1]);
    }
}

void StartupTest::watchEndsWhenHostGoes_data() {
    QTest::addColumn<bool>("kill");
    QTest::addColumn<QString>("handle");
    QTest::newRow("closed") << false << QStringLiteral("-2");
    QTest::newRow("killed") << true << QStringLiteral("-2");
    QTest::newRow("closed, positive handle") << false << QStringLiteral("4242");
}

void StartupTest::watchEndsWhenHostGoes() {
    QFETCH(bool, kill);
    QFETCH(QString, handle);
    Standin standin({QStringLiteral("--window-handle"), handle});
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(h.w().startUp());
    // The session holds the handle as a signed 16-bit number; the rows' values, -2 and 4242, both
    // fit.
    QCOMPARE(h.w().session().hostWindowHandle(), static_cast<qint16>(handle.toInt()));
    h.w().show();

    if (kill)
        standin.kill();
    else
        standin.closeMainWindow();
    // The watch looks once a second.
    QTRY_VERIFY_WITH_TIMEOUT(h.endedWith.has_value(), 2500);
    // A host that goes away is a normal end: code 0 and no message, even when its process was
    // killed.
    QCOMPARE(*h.endedWith, 0);
    QVERIFY(h.messages.isEmpty());
}

void StartupTest::watchKeepsRunningWhileHostLives() {
    Standin standin({QStringLiteral("--window-handle"), QStringLiteral("-300")});
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(h.w().startUp());
    h.w().show();
    // The same span in which the test above expects the ending, so the watch has looked and found
    // the host alive.
    QTest::qWait(2500);
    QVERIFY(!h.endedWith.has_value());
}

// Each row gives the address a host offers, the kind of socket to prepare and the one message
// expected. All but the last must be turned down as untrusted before anything is tried.
void StartupTest::offeredConnectionIsChecked_data() {
    // {RUN}, {TCP}, {RUNTIME}, {OUTSIDE} and {UP} ({OUTSIDE} as seen from {RUNTIME}) are filled in.
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("socket"); // made before: owned by "other", "listening" or "silent"
    QTest::addColumn<int>("message");
    const int untrusted = int(Msg::HostUntrusted);
    // In a D-Bus address %20 stands for a space, so the command would be "touch" and the marker's
    // path. The marker file existing afterwards would show that the command had run.
    QTest::newRow("a program to run")
        << "unixexec:path=/bin/sh,argv0=sh,argv1=-c,argv2=touch%20{RUN}"
        << "" << untrusted;
    QTest::newRow("a host on the network") << "tcp:host=127.0.0.1,port={TCP}"
                                           << "" << untrusted;
    // The first entry alone would be a listening socket in the right folder, so this row shows
    // that the whole list is judged and not just its start.
    QTest::newRow("a list that ends in a program")
        << "unix:path={RUNTIME}/s;unixexec:path=/bin/sh,argv1=-c,argv2=touch%20{RUN}"
        << "listening" << untrusted;
    QTest::newRow("an abstract socket") << "unix:abstract=plandra"
                                        << "" << untrusted;
    QTest::newRow("another user's socket") << "unix:path={RUNTIME}/s"
                                           << "other" << untrusted;
    QTest::newRow("outside the runtime folder") << "unix:path={OUTSIDE}/s"
                                                << "listening" << untrusted;
    // The text begins with the runtime folder's path, so comparing the start of the string is not
    // enough to tell where it leads.
    QTest::newRow("out of the runtime folder by ..") << "unix:path={UP}/s"
                                                     << "listening" << untrusted;
    QTest::newRow("a link to a socket outside") << "unix:path={RUNTIME}/link"
                                                << "listening" << untrusted;
    // The place is acceptable here and only the connection fails, hence the different message.
    QTest::newRow("a socket nothing listens on") << "unix:path={RUNTIME}/s"
                                                 << "silent" << int(Msg::HostUnreachable);
}

// Prepares the sockets, fills in the offered address, and has a fake host offer it. Start-up must
// then end with the row's message, leaving no marker file and no connection on either listener.
void StartupTest::offeredConnectionIsChecked() {
    QFETCH(QString, offered);
    QFETCH(QString, socket);
    QFETCH(int, message);
    QTemporaryDir outside;
    // Made inside the real runtime folder, since a socket elsewhere is turned down for its place
    // alone.
    QTemporaryDir runtime(wire::runtimeFolder() + QStringLiteral("/offered-XXXXXX"));
    QVERIFY(outside.isValid() && runtime.isValid());
    const QString marker = outside.filePath(QStringLiteral("started"));
    Listener tcp;
    const int port = tcp.tcp();
    QVERIFY(port > 0);
    Listener local;
    // Has to be worked out before the placeholders are replaced. The link row does not match, so
    // its socket is made outside and only the link lies in the runtime folder.
    const bool inside = offered.contains(QLatin1String("{RUNTIME}/s"));
    const QString path = (inside ? runtime : outside).filePath(QStringLiteral("s"));
    if (!socket.isEmpty())
        QVERIFY(local.local(path, socket != QLatin1String("silent")));
    // The socket file must exist before its owner can be changed, so this follows local(). Without
    // superuser rights only this row is skipped.
    if (socket == QLatin1String("other")) {
        if (::getuid() != 0)
            QSKIP("Only the superuser can give a socket to another user.");
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("s")),
                        runtime.filePath(QStringLiteral("link"))));
    // One "/.." for each slash climbs to the root: "/a/b/c" has three, so "/a/b/c/../../.." is
    // "/", and the outside folder's absolute path follows from there.
    const QString up = runtime.path() + QStringLiteral("/..").repeated(runtime.path().count(u'/')) +
                       outside.path();
    // The closing brace is part of each placeholder, so replacing {RUN} cannot touch {RUNTIME}.
    offered.replace(QLatin1String("{RUNTIME}"), runtime.path())
        .replace(QLatin1String("{OUTSIDE}"), outside.path())
        .replace(QLatin1String("{UP}"), up)
        .replace(QLatin1String("{RUN}"), marker)
        .replace(QLatin1String("{TCP}"), QString::number(port));

    QProcess fake;
    fake.start(QStringLiteral(FAKEHOST_PATH), {offered});
    QVERIFY(fake.waitForStarted());
    // The process starts before its name is on the bus; starting the window sooner could give the
    // message for no host instead.
    QTRY_VERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(wire::hostService));

    WindowHarness h;
    QVERIFY(!h.w().startUp());
    QCOMPARE(h.messages, QStringList{msg(Msg(message))});
    QVERIFY(h.endedWith.has_value() && *h.endedWith != 0);
    // Nothing was started or dialled.
    QVERIFY(!QFile::exists(marker));
    QVERIFY(!tcp.dialled());
    QVERIFY(!local.dialled());
    // The host's bus name must be free again before the next row starts its own fake.
    fake.kill();
    fake.waitForFinished();
}

// A host whose socket folder was removed while it ran makes its socket again
// when asked for it: a new start finds it.
void StartupTest::socketFolderRemovedIsMadeAgain() {
    Standin standin;
    QVERIFY(standin.started());
    QDBusMessage ask =
        QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                       wire::applicationInterface, QStringLiteral("PeerAddress"));
    const QString before = QDBusConnection::sessionBus().call(ask).arguments().value(0).toString();
    // Takes the text between "path=" and the next comma: "unix:path=/r/x/s,guid=1" gives "/r/x/s".
    const QString socket = before.section(QLatin1String("path="), 1).section(u',', 0, 0);
    const QString folder = QFileInfo(socket).absolutePath();
    // Checked before the removal below, which deletes the folder and everything in it, so a wrong
    // or empty reply cannot lead it elsewhere.
    QVERIFY2(folder.startsWith(wire::runtimeFolder()), qPrintable(before));
    QVERIFY(QDir(folder).removeRecursively());

    WindowHarness h;
    QVERIFY(h.w().startUp());
    QCOMPARE(h.messages, QStringList());
}

// Supplies a main() with a QApplication, which the widgets in these tests need.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
