// What an Apply costs against a real plandra-standin in its own process, next to
// what the host's own work for it costs (the model floor) and what the
// transport alone costs for its calls (the IPC floor); the user's path from a
// real key press; peak memory over Applies in a row; and what start-up costs
// next to a bare Qt window. Prints figures only; it judges nothing.
//
//   lotwright_bench [--sizes 10,100,1000] [--runs 5] [--floor 20000]
//                   [--memory-lines 5000] [--startup-runs 7] [--no-startup]
//                   [--no-user-path] [--scale-sizes 1000,2000,4000,8000,32765]
//                   [--scale-runs 3] [--undo-sizes 1000,8000,32765] [--report-lines 32765]
//
// Needs a session bus of its own (dbus-run-session) and, for start-up and the
// user path, an X display (Xvfb); the Apply part runs on the offscreen platform.
// The memory and user-path parts run in processes of their own (--only).
#include "Floor.h"
#include "Launch.h"
#include "ModelFloor.h"
#include "host/Wire.h"

#include "app/Commands.h"
#include "app/HostSession.h"
#include "app/MainWindow.h"
#include "app/Messages.h"
#include "app/ReportWindow.h"
#include "reading/CallList.h"
#include "support/HostPage.h"
#include "support/Parcel.h"
#include "table/CallCommands.h"
#include "table/TraverseEditor.h"
#include "table/TraverseModel.h"
#include "table/TraverseTable.h"
#include "texts/Texts.h"
#include "traverse/OutlinePlan.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>
#include <cmath>
#include <cstdio>
#include <memory>

using namespace app;
using namespace table;

namespace {

// The bus name by which a running Lotwright holds its one instance.
const QString instanceName = QStringLiteral("lotwright.instance");

// Settings of one run of the benchmark, with the values that hold when the command line names
// none. parseOptions fills the rest and has no flag for userLines, memoryApplies and trivialCalls,
// so those three stay as they are here.
struct Options {
    QList<int> sizes{10, 100, 1000};
    // Counted rounds. The loops that use it run from 0 up to and including it and drop round 0 as
    // a warm-up, so 5 means six rounds, of which five are printed.
    int runs = 5;
    int floorIterations = 20000;
    int startupRuns = 7;
    bool startup = true;
    bool userPath = true;
    int userLines = 100;
    // Zero turns off both the extra large Apply in main and the memory part.
    int memoryLines = 5000;
    int memoryApplies = 3;
    int trivialCalls = 300;
    QList<int> scaleSizes{1000, 2000, 4000, 8000, 32765};
    int scaleRuns = 3;
    // A size here counts only if it is also in scaleSizes, since undo is measured on the tables
    // that scale has already filled.
    QList<int> undoSizes{1000, 8000, 32765};
    int reportLines = 32765;
    QString only; // one part in a process of its own: "memory" or "user-path"
};

// Asks the bus each time, with nothing cached. Without a bus connection, or when the bus answers
// with an error, the name counts as not owned.
bool nameOwned(const QString& name) {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return bus && bus->isServiceRegistered(name).value();
}

// Polls until the name is owned, or free, as asked. The state is looked at before the clock, so a
// name already in the wanted state returns true without a sleep. Blocking the thread does no harm
// to the question itself, because nameOwned makes a synchronous call that needs no event loop.
bool waitForName(const QString& name, bool owned, int ms) {
    QElapsedTimer t;
    t.start();
    while (nameOwned(name) != owned) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(5);
    }
    return true;
}

// A plandra-standin with a fresh drawing, headless unless it is to be shown on
// this process's display.
class Host {
public:
    // A started process is not yet a usable host: ok_ becomes true only when the service name has
    // appeared on the bus too. If the process does not start, the wait for the name is skipped.
    // Nothing is thrown, so callers have to look at ok() before they use the host.
    explicit Host(bool headless = true) {
        process_.setProgram(QStringLiteral(PLANDRA_STANDIN_PATH));
        if (headless)
            process_.setArguments({QStringLiteral("--headless")});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        ok_ = process_.waitForStarted(5000) && waitForName(wire::hostService, true, 10000);
    }
    // Asks the process to end, kills it if it has not done so in 3 seconds, then waits for its bus
    // name to go. Without that last wait the next Host could take the old name for its own and go
    // on before its process is ready.
    ~Host() {
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
        waitForName(wire::hostService, false, 5000);
    }
    bool ok() const { return ok_; }
    // Used to read the CPU time and memory of the host's process from outside it.
    qint64 pid() const { return process_.processId(); }

private:
    QProcess process_;
    bool ok_ = false;
};

// The desktop layer, except that every window made here is the one instance:
// the benchmark makes many in one process.
class BenchPlatform : public platform::Platform {
public:
    BenchPlatform() : real_(platform::createDesktopPlatform()) {}
    void makeTopmost(QWidget* w) override { real_->makeTopmost(w); }
    void keepAbove(QWidget* w, qintptr handle) override { real_->keepAbove(w, handle); }
    std::optional<QRect> windowFrame(qintptr handle) override { return real_->windowFrame(handle); }
    bool windowExists(qintptr handle) override { return real_->windowExists(handle); }
    void focusWindow(qintptr handle) override { real_->focusWindow(handle); }
    void setBusyCursor(QWidget* w, bool busy) override { real_->setBusyCursor(w, busy); }
    void centre(QWidget* w) override { real_->centre(w); }
    // The one answer that is not passed on to the real platform. Passed on, a window made while
    // another instance holds the name would be told that it is not the first.
    bool anotherInstanceRunning() override { return false; }

private:
    std::unique_ptr<platform::Platform> real_;
};

// How many groups the host's drawing holds.
int hostGroups() {
    // Goes straight to the bus and not through the window's session, so the question does not add
    // to the session's call count.
    QDBusMessage ask = QDBusMessage::createMethodCall(
        wire::hostService, wire::hostPath, wire::recordInterface, QStringLiteral("Dump"));
    // Keeps the bus from starting a host just to answer the question.
    ask.setAutoStartService(false);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(ask, QDBus::Block, 10000);
    // The dump arrives as JSON text in the first argument. A reply without such text gives an
    // empty object here instead of a crash, as value(0) and fromJson both put up with missing or
    // unreadable input.
    const QJsonObject dump =
        QJsonDocument::fromJson(reply.arguments().value(0).toString().toUtf8()).object();
    return static_cast<int>(HostPage(dump).groups().size());
}

using bench::Spread;
using bench::spreadOf;
// Takes nanoseconds and prints milliseconds, hence the division by 1e6: a median of 2500000 comes
// out as 2.50. Values held in another unit have to be brought to nanoseconds first, as
// measureStartUp does.
QString msText(const Spread& s, int precision = 2) {
    return QStringLiteral("%1/%2/%3 ms")
        .arg(s.min / 1e6, 0, 'f', precision)
        .arg(s.median / 1e6, 0, 'f', precision)
        .arg(s.max / 1e6, 0, 'f', precision);
}
// The figures are plain ratios and are printed unscaled, unlike those of msText.
QString ratioText(const Spread& s) {
    return QStringLiteral("%1/%2/%3")
        .arg(s.min, 0, 'f', 2)
        .arg(s.median, 0, 'f', 2)
        .arg(s.max, 0, 'f', 2);
}

// One Apply against a fresh host, with what it cost and what the transport
// alone costs on the same connection.
struct Sample {
    // Set as the last step of runOnce, so a sample that stopped half way stays false and has its
    // reason in error.
    bool ok = false;
    QString error;
    quint64 calls = 0;  // operations of the Apply
    // These are part of calls, so calls minus waited is the number of operations sent without
    // waiting for a reply.
    quint64 waited = 0; // replies it waited for
    double applyNs = 0;
    double threadCpuNs = 0; // the window's thread during the Apply
    double hostCpuNs = 0;   // the host's process during the Apply
    double roundTripNs = 0; // one trivial operation on its own, waited for (median)
    double aheadNs = 0;     // one trivial operation among many in one batch
    double modelNs = 0;     // the same shapes made on the model library in this process
    qint64 peakKiB = -1;    // of this process after the Apply
    qint64 hostPeakKiB = -1;
};

// A window started up against host, its table filled with a parcel of lines.
std::unique_ptr<MainWindow> filledWindow(int lines, QStringList* messages, QString* error) {
    bool ended = false;
    auto w = std::make_unique<MainWindow>(std::make_unique<BenchPlatform>(),
                                          [&ended](int) { ended = true; });
    if (!w->startUp() || ended) {
        *error = QStringLiteral("start-up failed: %1").arg(messages->join(QLatin1Char(' ')));
        return nullptr;
    }
    // Pasted as a user pastes a description (Ctrl+V): through the same reading
    // and checks as typing, but in one step, so that the largest tables fill
    // in moments rather than minutes.
    QStringList text;
    // The lines are gathered first and pasted as one text, so the table takes them in a single
    // step.
    text.reserve(lines);
    for (int k = 0; k < lines; ++k)
        text << parcelLine(k, lines).join(QLatin1Char(' '));
    w->table()->setCurrentCell(1, traverse::Column::NorthSouth);
    // Both checks are needed. The paste has to report success, and the table has to count exactly
    // the lines asked for, or the figures printed for this size would belong to a smaller parcel.
    if (w->editor().calls().paste(text.join(QLatin1Char('\n'))) != CallCommands::Paste::Pasted ||
        w->model().check().callCount != lines) {
        *error = QStringLiteral("the paste of %1 lines did not fill the table: %2")
                     .arg(lines)
                     .arg(messages->join(QLatin1Char(' ')));
        return nullptr;
    }
    // Work left over from the paste is done here, so that it does not fall into a caller's timing.
    // The messages are cleared after it, which lets callers take any message found later as one
    // from their own steps.
    QCoreApplication::processEvents();
    messages->clear();
    return w;
}

// What the Apply of the window's table draws.
traverse::OutlinePlan planOf(const MainWindow& w) {
    // The calls come from the window's own table, so the model floor is measured on the parcel the
    // Apply was given and not on a second copy made from parcelLine.
    const TraverseModel::Check check = w.model().check();
    return traverse::planOutline(w.model().calls(check.callCount), true);
}

// Collects what the application would tell the user, so that a run can fail on it. The handler
// holds a pointer to this object and there is one handler for the process, so the recorder has to
// outlive the window that reports to it, and two should not live at once. The destructor puts an
// empty handler in its place.
struct MessageRecorder {
    QStringList messages;
    MessageRecorder() {
        app::setMessageHandler([this](const QString& text, const QString&) { messages << text; });
    }
    ~MessageRecorder() { app::setMessageHandler({}); }
};

// Fills a window against a fresh host, times one Apply, then measures on the same connection and
// the same table what that Apply is compared with. Each early return leaves ok false and the
// reason in error.
Sample runOnce(int lines, const Options& options) {
    Sample s;
    // The order of these locals matters: the host is made first and the window last, so on every
    // way out the window goes first, then the recorder it reports to, then the host it is attached
    // to.
    Host host;
    if (!host.ok()) {
        s.error = QStringLiteral("plandra-standin did not start");
        return s;
    }
    MessageRecorder recorder;
    std::unique_ptr<MainWindow> w = filledWindow(lines, &recorder.messages, &s.error);
    if (!w)
        return s;
    // Showing and painting the window happen before the clock starts, so the Apply is not charged
    // for the first paint.
    w->show();
    QCoreApplication::processEvents();

    const host::HostApplication& app = w->session().host();
    // The counters already hold the calls of the start-up, so the Apply's share is taken as a
    // difference.
    const quint64 calls0 = app.callCount();
    const quint64 waits0 = app.waitCount();
    const std::int64_t thread0 = bench::threadCpu();
    const std::int64_t host0 = bench::processCpu(host.pid());
    // The wall clock is read last before the Apply and first after it. Reading the CPU times, one
    // of them for another process, therefore stays outside applyNs.
    const std::int64_t t0 = bench::now();
    w->commands().apply(true);
    const std::int64_t t1 = bench::now();
    s.threadCpuNs = static_cast<double>(bench::threadCpu() - thread0);
    s.hostCpuNs = static_cast<double>(bench::processCpu(host.pid()) - host0);
    s.calls = app.callCount() - calls0;
    s.waited = app.waitCount() - waits0;
    s.applyNs = static_cast<double>(t1 - t0);
    // A message counts as a failure even if the outcome is Drawn, since an Apply that had
    // something to report may not have done the work the figures stand for.
    if (w->commands().lastOutcome() != Commands::Outcome::Drawn || !recorder.messages.isEmpty()) {
        s.error = QStringLiteral("the Apply of %1 lines did not draw: %2")
                      .arg(lines)
                      .arg(recorder.messages.join(QLatin1Char(' ')));
        return s;
    }
    // Read before the model floor runs. The floor makes the same shapes in this process, and a
    // peak never falls again, so reading it later would charge the Apply with the floor's memory.
    s.peakKiB = bench::peakMemoryKiB(QCoreApplication::applicationPid());
    s.hostPeakKiB = bench::peakMemoryKiB(host.pid());

    // The cheapest operations there are, on the same connection: what the
    // transport alone costs for one waited for, and for one among many sent
    // together.
    const host::Window window = *w->session().target().window();
    QVector<double> trip;
    for (int i = 0; i < options.trivialCalls; ++i) {
        const std::int64_t a = bench::now();
        // Taking the value waits for the reply, which makes this a whole round trip. Each one is
        // timed on its own so that the median can shrug off a few slow ones.
        app.MainWindowHandle().value();
        trip << static_cast<double>(bench::now() - a);
    }
    s.roundTripNs = bench::median(trip);
    // As many operations as the Apply made, but at least 100, so that a small Apply still gives a
    // steady figure: 40 calls give a batch of 100, 1200 calls a batch of 1200.
    const int batch = qMax(100, static_cast<int>(s.calls));
    const std::int64_t a = bench::now();
    for (int i = 0; i < batch; ++i)
        window.DeselectAll();
    // The calls of the batch are not waited for one by one, so the clock may stop only after this
    // has waited for them together.
    app.Sync();
    // The one wait of Sync is taken off before dividing. If 100 operations and the Sync take 3.0
    // ms and a round trip is 0.2 ms, one operation costs (3.0 - 0.2) / 100 = 0.028 ms.
    s.aheadNs = (static_cast<double>(bench::now() - a) - s.roundTripNs) / batch;

    // The host's own work for the same shapes, in this process.
    QString why;
    // A negative time is how the floor reports failure, with the reason in why.
    s.modelNs = bench::modelFloorNs(planOf(*w), QStringLiteral(PLANDRA_STENCIL_DIR), &why);
    if (s.modelNs < 0) {
        s.error = QStringLiteral("the model floor failed: %1").arg(why);
        return s;
    }
    w.reset();
    s.ok = true;
    return s;
}

// The user's path on a real display: Alt+A pressed through the X server with
// the host's window shown, until the host holds the placed group, against the
// same Apply called directly, interleaved, a fresh host and window each time.
int runUserPath(const Options& options) {
    const int lines = options.userLines;
    QVector<double> key, direct;
    // One run is a pair, first by key and then directly, and run 0 is the warm-up. Taking the two
    // in turn spreads a slow spell of the machine over both.
    for (int run = 0; run <= options.runs; ++run) {
        for (const bool byKey : {true, false}) {
            // Not headless: the host's window is to be on the display, as it is for a user.
            Host host(false);
            if (!host.ok()) {
                std::printf("user path: plandra-standin did not start\n");
                return 1;
            }
            MessageRecorder recorder;
            QString error;
            std::unique_ptr<MainWindow> w = filledWindow(lines, &recorder.messages, &error);
            if (!w) {
                std::printf("user path: %s\n", qPrintable(error));
                return 1;
            }
            w->show();
            w->activateWindow();
            QElapsedTimer shown;
            shown.start();
            // A key sent through the X server goes to the window that has the focus, so pressing
            // it before this window is active would send it elsewhere. The wait is bounded, and
            // the check after it tells the two ways out of the loop apart.
            while (!w->isActiveWindow() && shown.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!w->isActiveWindow()) {
                std::printf("user path: the window did not become active on the display\n");
                return 1;
            }
            // Let the first paint and the host's window settle.
            for (int i = 0; i < 10; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            const host::HostApplication& app = w->session().host();
            // Taken after start-up and settling, so that the next change in the count comes from
            // the key press.
            const quint64 calls0 = app.callCount();
            std::int64_t t0 = 0, t1 = 0;
            if (byKey) {
                t0 = bench::now();
                if (!bench::pressAltKey('a')) {
                    std::printf("user path: no XTEST on the display\n");
                    return 1;
                }
                QElapsedTimer wait;
                wait.start();
                // The key press reaches the window only while events are processed. The loop ends
                // once a pass over them has left the call count changed, or after 10 seconds. It
                // does not say which it was; the outcome and the group count below decide whether
                // the Apply drew.
                while (app.callCount() == calls0 && wait.elapsed() < 10000)
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
                t1 = bench::now();
            } else {
                t0 = bench::now();
                w->commands().apply(true);
                t1 = bench::now();
            }
            // The drawing was empty at the start, so one Apply has to leave exactly one group. The
            // host is asked after t1, which keeps the question out of the measured time.
            if (w->commands().lastOutcome() != Commands::Outcome::Drawn || hostGroups() != 1) {
                std::printf("user path: the Apply did not draw the group (%s)\n",
                            qPrintable(recorder.messages.join(QLatin1Char(' '))));
                return 1;
            }
            if (run > 0)
                (byKey ? key : direct) << static_cast<double>(t1 - t0);
        }
    }
    // Both lists have the same length, because a run either adds to each or ends the function.
    const Spread k = spreadOf(key), d = spreadOf(direct);
    QVector<double> ratios;
    // Divided pair by pair and not median by median, so each ratio compares two neighbouring runs:
    // 12 ms by key against 10 ms directly gives 1.20.
    for (int i = 0; i < key.size(); ++i)
        ratios << key[i] / direct[i];
    std::printf("user path lines=%d (Alt+A pressed through XTEST on Xvfb, the host's window "
                "shown, until the host holds the placed group), min/median/max of %d: %s; the "
                "same Apply called in the same process %s; key press to direct call ratio=%s\n",
                lines, static_cast<int>(key.size()), qPrintable(msText(k, 1)),
                qPrintable(msText(d, 1)), qPrintable(ratioText(spreadOf(ratios))));
    return 0;
}

// Both programs' peak memory over Applies in a row of one large table, in a
// process that does nothing else.
int memoryRun(const Options& options) {
    Host host;
    if (!host.ok()) {
        std::printf("memory: plandra-standin did not start\n");
        return 1;
    }
    MessageRecorder recorder;
    QString error;
    std::unique_ptr<MainWindow> w = filledWindow(options.memoryLines, &recorder.messages, &error);
    if (!w) {
        std::printf("memory: %s\n", qPrintable(error));
        return 1;
    }
    w->show();
    QCoreApplication::processEvents();
    QStringList peaks;
    // The first values are set after the first Apply, so the growth printed at the end leaves out
    // what filling the table and the first drawing cost.
    qint64 first = -1, last = -1, hostFirst = -1, hostLast = -1;
    // What the host holds for each shape an Apply made: the segments, the
    // polygon and the group.
    const int shapes = options.memoryLines + 2;
    QVector<double> perShape;
    // The starting point for the first Apply, read when the window is already attached and filled.
    qint64 resident = bench::residentMemoryKiB(host.pid());
    for (int i = 1; i <= options.memoryApplies; ++i) {
        // The same window and host serve every round, so the drawings pile up in the host. That is
        // what the growth figures are about.
        w->commands().apply(true);
        QCoreApplication::processEvents();
        const qint64 now = bench::residentMemoryKiB(host.pid());
        // Growth since the reading before, shared over the shapes of one Apply. With 5000 lines
        // there are 5002 shapes, so a growth of 10004 KiB gives 2.00 KiB a shape.
        perShape << static_cast<double>(now - resident) / shapes;
        // The starting point moves along, so each entry holds the growth of one Apply and not the
        // sum so far.
        resident = now;
        if (w->commands().lastOutcome() != Commands::Outcome::Drawn) {
            std::printf("memory: Apply %d did not draw: %s\n", i,
                        qPrintable(recorder.messages.join(QLatin1Char(' '))));
            return 1;
        }
        // A peak only rises, so this row of figures levels off when later Applies reuse memory and
        // climbs when they need more.
        last = bench::peakMemoryKiB(QCoreApplication::applicationPid());
        hostLast = bench::peakMemoryKiB(host.pid());
        if (i == 1) {
            first = last;
            hostFirst = hostLast;
        }
        peaks << QStringLiteral("%1/%2")
                     .arg(static_cast<double>(last) / 1024, 0, 'f', 1)
                     .arg(static_cast<double>(hostLast) / 1024, 0, 'f', 1);
    }
    // The peaks are in KiB and are divided by 1024 to print MiB. Host peaks of 40, 55 and 70 MiB
    // would print as a growth of 30.0 after the first.
    std::printf(
        "memory lines=%d, %d Applies in a row, peak (VmHWM) after each, lotwright/"
        "plandra-standin MiB: %s; lotwright grew %.1f MiB after the first, the host %.1f "
        "MiB\n",
        options.memoryLines, options.memoryApplies, qPrintable(peaks.join(QStringLiteral("  "))),
        static_cast<double>(last - first) / 1024, static_cast<double>(hostLast - hostFirst) / 1024);
    const Spread kib = spreadOf(perShape);
    std::printf("memory shapes=%d host_kib_per_shape=%.2f (min/median/max over the %d Applies "
                "%.2f/%.2f/%.2f: what the host holds more after each, VmRSS, over the shapes it "
                "made)\n",
                shapes, kib.median, options.memoryApplies, kib.min, kib.median, kib.max);
    return 0;
}

// Where Lotwright's own start-up goes, measured inside this process (whose Qt
// and session bus are up already): making the window and its controls, then
// the start-up sequence with its host calls, then showing it.
void startUpParts(const Options& options) {
    // Needs a running host to attach to. measureStartUp calls this while its own Host is still
    // alive.
    QVector<double> make, load, show;
    quint64 waits = 0;
    for (int i = 0; i <= options.startupRuns; ++i) {
        MessageRecorder recorder;
        // Four readings cut one start-up into three parts that follow on from each other, so no
        // time between making the window and its first paint is left out.
        const std::int64_t t0 = bench::now();
        auto w = std::make_unique<MainWindow>(std::make_unique<BenchPlatform>(), [](int) {});
        const std::int64_t t1 = bench::now();
        const bool loaded = w->startUp();
        const std::int64_t t2 = bench::now();
        w->show();
        QCoreApplication::processEvents();
        const std::int64_t t3 = bench::now();
        // Overwritten in each round, so the count printed is that of the last one.
        if (loaded && w->session().attached())
            waits = w->session().host().waitCount();
        // The window is gone before the messages are looked at, so a complaint made while closing
        // fails the round as well.
        w.reset();
        if (!loaded || !recorder.messages.isEmpty()) {
            std::printf("startup parts: the start-up failed: %s\n",
                        qPrintable(recorder.messages.join(QLatin1Char(' '))));
            return;
        }
        if (i == 0)
            continue;
        make << static_cast<double>(t1 - t0);
        load << static_cast<double>(t2 - t1);
        show << static_cast<double>(t3 - t2);
    }
    std::printf("startup parts (in this process, offscreen, min/median/max of %d): the window and "
                "its controls %s, the start-up sequence %s (attaching through the bus, then %llu "
                "replies waited for on the peer connection), showing %s\n",
                options.startupRuns, qPrintable(msText(spreadOf(make), 1)),
                qPrintable(msText(spreadOf(load), 1)), static_cast<unsigned long long>(waits),
                qPrintable(msText(spreadOf(show), 1)));
}

// Start-up of Lotwright beside a running host and of the bare window with and
// without a line of text, each launched the same way, interleaved, after one
// warm-up launch of each.
int measureStartUp(const Options& options) {
    // Having no display is not an error: the part says that it was skipped and returns 0, so the
    // exit status of the whole run is not touched.
    if (!bench::canWatchWindows()) {
        std::printf("startup: skipped (no X display; run under xvfb-run)\n");
        return 0;
    }
    Host host;
    if (!host.ok()) {
        std::printf("startup: plandra-standin did not start\n");
        return 1;
    }
    const QString lotwright = QStringLiteral(LOTWRIGHT_PATH);
    const QString bare = QStringLiteral(BARE_WINDOW_PATH);
    // A launch is recognized by the title of the window it shows, so this has to be the title
    // Lotwright really uses.
    const QString title = texts::title();
    QVector<double> lw, bw, tw, toText, toBare;
    QVector<double> lwPeak, twPeak;
    const QString bareTitle = QStringLiteral("bench-bare-window");
    for (int i = 0; i <= options.startupRuns; ++i) {
        const bench::Launch a = bench::launchUntilShown(lotwright, {}, title, 20000, 300);
        // The next Lotwright must not find this one's instance still held.
        waitForName(instanceName, false, 5000);
        const bench::Launch c =
            bench::launchUntilShown(bare, {QStringLiteral("--text")}, bareTitle, 20000, 300);
        const bench::Launch b = bench::launchUntilShown(bare, {}, bareTitle, 20000, 0);
        // One launch that did not show its window ends the part, as a round with a gap could not
        // be compared.
        for (const bench::Launch* l : {&a, &b, &c}) {
            if (!l->shown) {
                std::printf("startup: %s\n", qPrintable(l->error));
                return 1;
            }
        }
        if (i == 0)
            continue; // warm-up: caches, fonts
        // The launches are timed in milliseconds and msText expects nanoseconds, so 120 ms is
        // stored as 120000000. The ratios below need no such step, since the unit cancels out.
        lw << a.ms * 1e6;
        bw << b.ms * 1e6;
        tw << c.ms * 1e6;
        toText << a.ms / c.ms;
        toBare << a.ms / b.ms;
        lwPeak << static_cast<double>(a.peakKiB);
        twPeak << static_cast<double>(c.peakKiB);
    }
    std::printf("startup (launch to window mapped, on Xvfb, min/median/max of %d): lotwright "
                "beside a running host %s, a bare Qt window showing one line of text %s; "
                "lotwright to the window with text ratio=%s\n",
                options.startupRuns, qPrintable(msText(spreadOf(lw), 1)),
                qPrintable(msText(spreadOf(tw), 1)), qPrintable(ratioText(spreadOf(toText))));
    std::printf("startup, for reference: a bare Qt window without text %s; lotwright to it "
                "ratio=%s\n",
                qPrintable(msText(spreadOf(bw), 1)), qPrintable(ratioText(spreadOf(toBare))));
    std::printf("memory at start-up: lotwright peak (VmHWM, window shown) %.1f MiB, the window "
                "with text %.1f MiB (medians)\n",
                bench::median(lwPeak) / 1024.0, bench::median(twPeak) / 1024.0);
    // Comes after the launches and before the host goes out of scope, as the parts attach to that
    // same host.
    startUpParts(options);
    return 0;
}

// What the report window takes to open with the window's table, from asked
// for until it is painted, beside its floor: a bare text view showing the
// report's whole text, painted. Both offscreen, in this process.
void reportWindowOnce(MainWindow& w, QVector<double>& open, QVector<double>& floor) {
    const std::int64_t t0 = bench::now();
    w.showReport();
    // Painting happens when events are processed, so this belongs inside the timed stretch.
    // Without it only the making of the window would be measured.
    QCoreApplication::processEvents();
    const std::int64_t t1 = bench::now();
    // Joining the text and hiding the report fall between t1 and t2, so they count neither towards
    // the report nor towards its floor. With the report hidden, its repaints cannot slip into the
    // floor's time.
    QString text;
    for (const app::ReportPart& part : w.reportWindow()->parts())
        text += part.text + QLatin1Char('\n');
    w.reportWindow()->hide();
    QCoreApplication::processEvents();
    const std::int64_t t2 = bench::now();
    {
        // The view lives in a block of its own, which ends before t3 is read, so the floor holds
        // its destruction as well.
        QPlainTextEdit bare;
        bare.setPlainText(text);
        bare.show();
        QCoreApplication::processEvents();
    }
    const std::int64_t t3 = bench::now();
    open << static_cast<double>(t1 - t0);
    floor << static_cast<double>(t3 - t2);
}

// How the host's work grows with the drawing: for each size the model floor,
// its cost a line and the Apply, in rounds that interleave the sizes. An Apply
// that does not draw is said so (drawn=no) and does not end the benchmark.
// The same tables give undo and redo on the model at the sizes asked for,
// the drawing file and the report window at the largest.
void scale(const Options& options) {
    // With no sizes there would be no largest one, and the dereference below would read past the
    // list.
    if (options.scaleSizes.isEmpty())
        return;
    // The figures of one size, gathered over the rounds. Once drawn is false it stays so, and a
    // later failure replaces the reason in why.
    struct Figures {
        QVector<double> model, perLine, apply;
        QVector<double> made, undo, redo, undoPerLine;
        bool drawn = true;
        QString why;
    };
    // Figures of the largest size alone, for the drawing file and the report window.
    struct FileFigures {
        QVector<double> made, saveMain, save, open, perSegment;
        QVector<double> reportOpen, reportFloor;
    } file;
    const int largest = *std::max_element(options.scaleSizes.begin(), options.scaleSizes.end());
    QMap<int, Figures> figures;
    // Every round counts here; there is no warm-up as in the other parts.
    for (int round = 0; round < options.scaleRuns; ++round) {
        for (int lines : options.scaleSizes) {
            Figures& f = figures[lines];
            Host host;
            if (!host.ok()) {
                f.drawn = false;
                f.why = QStringLiteral("plandra-standin did not start");
                continue;
            }
            MessageRecorder recorder;
            QString error;
            std::unique_ptr<MainWindow> w = filledWindow(lines, &recorder.messages, &error);
            if (!w) {
                f.drawn = false;
                f.why = error;
                continue;
            }
            w->show();
            QCoreApplication::processEvents();
            const std::int64_t t0 = bench::now();
            w->commands().apply(true);
            const std::int64_t t1 = bench::now();
            // A failed Apply is noted and its time kept, and the round goes on. The floor below
            // needs only the table, so it can be measured whether the Apply drew or not.
            if (w->commands().lastOutcome() != Commands::Outcome::Drawn ||
                !recorder.messages.isEmpty()) {
                f.drawn = false;
                f.why = recorder.messages.join(QLatin1Char(' '));
            }
            f.apply << static_cast<double>(t1 - t0);
            const traverse::OutlinePlan plan = planOf(*w);
            const QString stencils = QStringLiteral(PLANDRA_STENCIL_DIR);
            QString why;
            const double model = bench::modelFloorNs(plan, stencils, &why);
            if (model < 0) {
                f.drawn = false;
                f.why = QStringLiteral("the model floor failed: %1").arg(why);
                continue;
            }
            f.model << model;
            // Cost a line in nanoseconds, which makes sizes comparable. Sizes below 1 never get
            // here from the command line, since parseOptions drops them.
            f.perLine << model / lines;
            if (options.undoSizes.contains(lines)) {
                bench::UndoFigures u;
                if (!bench::modelUndo(plan, stencils, &u, &why)) {
                    f.drawn = false;
                    f.why = QStringLiteral("undo on the model failed: %1").arg(why);
                    continue;
                }
                f.made << u.makeNs;
                f.undo << u.undoNs;
                f.redo << u.redoNs;
                // Undo and redo are taken together: 3 ms and 5 ms at 8000 lines are 1000 ns a
                // line, printed as 1.00 us.
                f.undoPerLine << (u.undoNs + u.redoNs) / lines;
            }
            if (lines == largest) {
                bench::FileFigures d;
                if (!bench::modelFile(plan, stencils, &d, &why)) {
                    f.drawn = false;
                    f.why = QStringLiteral("the drawing file failed: %1").arg(why);
                    continue;
                }
                file.made << d.makeNs;
                file.saveMain << d.saveMainNs;
                file.save << d.saveNs;
                file.open << d.openNs;
                // Segments are numbered through to lastSegment, so one more than it is taken as
                // their count.
                file.perSegment << static_cast<double>(d.bytes) / (plan.lastSegment + 1);
                // Comes last for this table, so opening the report window cannot disturb the Apply
                // or the model figures of the round.
                reportWindowOnce(*w, file.reportOpen, file.reportFloor);
            }
        }
    }
    for (int lines : options.scaleSizes) {
        const Figures& f = figures[lines];
        const Spread perLine = spreadOf(f.perLine);
        std::printf("scale lines=%d model_floor=%s per_line=%.2f/%.2f/%.2f us apply=%s drawn=%s\n",
                    lines, qPrintable(msText(spreadOf(f.model))), perLine.min / 1e3,
                    perLine.median / 1e3, perLine.max / 1e3, qPrintable(msText(spreadOf(f.apply))),
                    f.drawn ? "yes" : "no");
        if (!f.drawn)
            std::printf("scale lines=%d: %s\n", lines, qPrintable(f.why));
    }
    const int smallest = *std::min_element(options.scaleSizes.begin(), options.scaleSizes.end());
    // Growth needs two different sizes with figures at both, as a size that failed in every round
    // has an empty list. A result of 1.00 means the cost a line did not change: 1.20 us at the
    // largest over 0.80 us at the smallest gives 1.50.
    if (smallest != largest && !figures[smallest].perLine.isEmpty() &&
        !figures[largest].perLine.isEmpty())
        std::printf("scale growth=%.2f (the model floor a line at %d lines over that at %d, "
                    "medians of %d)\n",
                    bench::median(figures[largest].perLine) /
                        bench::median(figures[smallest].perLine),
                    largest, smallest, options.scaleRuns);
    int undoFirst = 0, undoLast = 0;
    for (int lines : options.scaleSizes) {
        const Figures& f = figures[lines];
        if (f.undo.isEmpty())
            continue;
        const Spread perLine = spreadOf(f.undoPerLine);
        std::printf("undo lines=%d undo=%s redo=%s per_line=%.2f/%.2f/%.2f us (undo and redo "
                    "together) made=%s (the model floor: the same step made)\n",
                    lines, qPrintable(msText(spreadOf(f.undo))),
                    qPrintable(msText(spreadOf(f.redo))), perLine.min / 1e3, perLine.median / 1e3,
                    perLine.max / 1e3, qPrintable(msText(spreadOf(f.made))));
        // Remembers the first and the last size with undo figures, in the order the sizes were
        // given. Zero stands for none yet. By default these are 1000 and 32765, although 2000 and
        // 4000 between them have none.
        undoFirst = undoFirst ? undoFirst : lines;
        undoLast = lines;
    }
    // With a single size the first and the last are the same, and there is no growth to print.
    if (undoFirst && undoLast != undoFirst)
        std::printf("undo growth=%.2f (undo and redo a line at %d lines over that at %d, medians "
                    "of %d)\n",
                    bench::median(figures[undoLast].undoPerLine) /
                        bench::median(figures[undoFirst].undoPerLine),
                    undoLast, undoFirst, options.scaleRuns);
    // Empty when the largest size never got as far as the drawing file. The report window's lists
    // are filled in the same step as this one, so the check covers both lines of output.
    if (!file.save.isEmpty()) {
        std::printf(
            "file lines=%d bytes_per_segment=%.0f save=%s open=%s (save: the drawing "
            "read on the main thread %s, the rest on a thread of its own); made=%s (the "
            "model floor)\n",
            largest, bench::median(file.perSegment), qPrintable(msText(spreadOf(file.save))),
            qPrintable(msText(spreadOf(file.open))), qPrintable(msText(spreadOf(file.saveMain))),
            qPrintable(msText(spreadOf(file.made))));
        std::printf("report window lines=%d open=%s (asked for until painted, offscreen); a bare "
                    "text view painting the report's text %s\n",
                    largest, qPrintable(msText(spreadOf(file.reportOpen))),
                    qPrintable(msText(spreadOf(file.reportFloor))));
    }
    std::fflush(stdout);
}

// lotwright --report on a call list of lines, as a process, against its peer:
// Debian's python3 with shapely doing the same walk, compass rule, area and
// CSV, as a process too, in turn.
void reportCommand(const Options& options) {
    const int lines = options.reportLines;
    // Zero lines switches the part off.
    if (lines <= 0)
        return;
    // Removes itself and the call list when the function returns, so it has to live until the last
    // process has read the file.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("parcel.calls"));
    QFile list(path);
    if (!folder.isValid() || !list.open(QIODevice::WriteOnly)) {
        std::printf("report: no call list could be written\n");
        return;
    }
    // The heading goes first, followed by the same parcel lines that the window tests paste.
    QStringList text{reading::callListHeading()};
    for (int k = 0; k < lines; ++k)
        text << parcelLine(k, lines).join(QLatin1Char(' '));
    list.write(text.join(QLatin1Char('\n')).toUtf8() + '\n');
    // Closed before a process is started, so that the whole list is on the disk and not partly in
    // a buffer.
    list.close();
    // Gives the time from launch to end in nanoseconds, or -1 if the program did not start, ran
    // over 60 seconds or ended with a code other than 0. The caller can test the sign, as a real
    // time is never negative.
    const auto run = [](const QString& program, const QStringList& arguments, QByteArray* out) {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        // Keeps the error output apart, so that a warning is not counted as a line of CSV.
        process.setProcessChannelMode(QProcess::SeparateChannels);
        const std::int64_t t0 = bench::now();
        process.start();
        const bool ended = process.waitForStarted(5000) && process.waitForFinished(60000);
        const std::int64_t t1 = bench::now();
        *out = process.readAllStandardOutput();
        return ended && process.exitCode() == 0 ? static_cast<double>(t1 - t0) : -1.0;
    };
    QVector<double> cli, peer, ratios;
    QByteArray ours, theirs;
    for (int i = 0; i <= options.runs; ++i) {
        const double a = run(QStringLiteral(LOTWRIGHT_PATH),
                             {QStringLiteral("--report"), path, QStringLiteral("--adjust"),
                              QStringLiteral("compass"), QStringLiteral("--csv")},
                             &ours);
        const double b = run(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral(REPORT_PEER_PATH), path}, &theirs);
        // Either failure drops the whole comparison, since a ratio needs both times.
        if (a < 0 || b < 0) {
            std::printf("report: %s did not end well\n", a < 0 ? "lotwright" : "the peer");
            return;
        }
        if (i == 0)
            continue;
        cli << a;
        peer << b;
        ratios << a / b;
    }
    // Counted on the output of the last run, which is what the two buffers still hold. The counts
    // are printed side by side so that a reader can see whether both programs wrote the same
    // amount.
    const qsizetype rows = ours.count('\n');
    std::printf("report lines=%d cli=%s peer=%s ratio=%.2f (lotwright --report F --adjust compass "
                "--csv against python3 and shapely doing the same, each a process, min/median/max "
                "of %d; %lld and %lld lines of CSV)\n",
                lines, qPrintable(msText(spreadOf(cli), 1)), qPrintable(msText(spreadOf(peer), 1)),
                bench::median(ratios), options.runs, static_cast<long long>(rows),
                static_cast<long long>(theirs.count('\n')));
    std::fflush(stdout);
}

// Walks the arguments after the program's name; ones it does not know are passed over in silence.
// A flag given twice takes its last value, which runPart relies on.
Options parseOptions(const QStringList& args) {
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Empty when the flag is the last argument. Numbers then read as 0 and are raised to their
        // lower limit, and lists end up empty.
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--sizes")) {
            // A list given on the command line replaces the default and does not add to it.
            o.sizes.clear();
            for (const QString& s : next.split(QLatin1Char(','), Qt::SkipEmptyParts))
                o.sizes << s.toInt();
            // Steps over the value, so that it is not looked at as a flag of its own.
            ++i;
        } else if (a == QLatin1String("--runs")) {
            // At least one, as the printing later takes the first sample of each size. Text that
            // is not a number reads as 0 and so becomes 1 as well.
            o.runs = qMax(1, next.toInt());
            ++i;
        } else if (a == QLatin1String("--floor")) {
            o.floorIterations = qMax(100, next.toInt());
            ++i;
        } else if (a == QLatin1String("--startup-runs")) {
            o.startupRuns = qMax(1, next.toInt());
            ++i;
        } else if (a == QLatin1String("--no-startup")) {
            o.startup = false;
        } else if (a == QLatin1String("--no-user-path")) {
            o.userPath = false;
        } else if (a == QLatin1String("--memory-lines")) {
            o.memoryLines = qMax(0, next.toInt());
            ++i;
        } else if (a == QLatin1String("--scale-sizes")) {
            o.scaleSizes.clear();
            // Zero, negative and unreadable sizes are left out, because the costs a line are
            // divided by the size.
            for (const QString& s : next.split(QLatin1Char(','), Qt::SkipEmptyParts))
                if (s.toInt() > 0)
                    o.scaleSizes << s.toInt();
            ++i;
        } else if (a == QLatin1String("--undo-sizes")) {
            o.undoSizes.clear();
            for (const QString& s : next.split(QLatin1Char(','), Qt::SkipEmptyParts))
                o.undoSizes << s.toInt();
            ++i;
        } else if (a == QLatin1String("--report-lines")) {
            o.reportLines = qMax(0, next.toInt());
            ++i;
        } else if (a == QLatin1String("--scale-runs")) {
            o.scaleRuns = qMax(1, next.toInt());
            ++i;
        } else if (a == QLatin1String("--only")) {
            o.only = next;
            ++i;
        }
    }
    return o;
}

// Runs this program again for one part that needs a process of its own.
int runPart(const QString& part, const QStringList& args, bool onDisplay) {
    // The child gets this run's own arguments with --only added at the end, so it works with the
    // same sizes. Its main returns right after that one part and starts no further children.
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(QStringList(args.mid(1)) << QStringLiteral("--only") << part);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child inherits this process's environment, in which main has chosen the offscreen
    // platform. A part on the display needs both settings put back.
    if (onDisplay) {
        env.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(bench::displayName()));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // The child writes to the same output. Text still in this process's buffer would otherwise
    // appear after the child's and mix up the order of the report.
    std::fflush(stdout);
    child.start();
    // Allows 10 minutes. A child that is still running then is killed when the QProcess goes out
    // of scope, and the part counts as failed.
    if (!child.waitForStarted(5000) || !child.waitForFinished(600000))
        return 1;
    return child.exitCode();
}

} // namespace

int main(int argc, char* argv[]) {
    // Gathered before there is an application object, since the options decide which platform it
    // is made with.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const Options options = parseOptions(args);
    // The user path runs on the display itself; the rest on the offscreen
    // platform, launching what it shows.
    if (options.only != QLatin1String("user-path")) {
        // Has to come before the QApplication, which reads the platform from the environment when
        // it is made.
        bench::takeDisplay();
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // Without a bus no host can be reached, so the run stops here with 2, apart from the 1 of a
    // measurement that failed.
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::fprintf(stderr, "lotwright_bench: no session bus (run it under dbus-run-session)\n");
        return 2;
    }
    // A run with --only does its one part and ends here, before the general figures.
    if (options.only == QLatin1String("user-path"))
        return runUserPath(options);
    if (options.only == QLatin1String("memory"))
        return memoryRun(options);
    if (options.only == QLatin1String("startup"))
        return measureStartUp(options);
    if (options.only == QLatin1String("report")) {
        reportCommand(options);
        return 0;
    }

    std::printf("Lotwright Apply benchmark: %d rounds (after one warm-up round), the sizes "
                "interleaved in each, a fresh plandra-standin and so a fresh drawing for every "
                "Apply; figures are min/median/max\n",
                options.runs);
    // Measured before the rounds and again after them, with one median over both, so that a change
    // in the machine's pace during the run shows in it.
    QVector<std::int64_t> socket = bench::socketRoundTrips(options.floorIterations);

    QMap<int, QList<Sample>> samples;
    for (int round = 0; round <= options.runs; ++round) {
        // The sizes take turns inside a round, so a slow spell falls on all of them and not on one
        // size alone.
        for (int lines : options.sizes) {
            const Sample s = runOnce(lines, options);
            // A single failed sample ends the benchmark: figures with a gap would no longer
            // compare like with like.
            if (!s.ok) {
                std::fprintf(stderr, "lotwright_bench: %s\n", qPrintable(s.error));
                return 1;
            }
            if (round > 0) // the first is a warm-up
                samples[lines] << s;
        }
    }
    socket << bench::socketRoundTrips(options.floorIterations);
    std::printf("floor of any exchange: a raw Unix-socket round trip between two processes "
                "%.4f ms (median of %d)\n",
                static_cast<double>(bench::median(socket)) / 1e6, static_cast<int>(socket.size()));

    // Picks one figure out of each sample by the function given and takes the spread over the
    // runs.
    auto spread = [](const QList<Sample>& list, auto field) {
        QVector<double> v;
        for (const Sample& x : list)
            v << field(x);
        return spreadOf(v);
    };
    for (int lines : options.sizes) {
        const QList<Sample>& list = samples[lines];
        // There is at least one sample for each size here, because runs is at least 1 and a failed
        // round has already returned.
        const Sample& one = list.first(); // the same table makes the same calls every time
        const Spread apply = spread(list, [](const Sample& x) { return x.applyNs; });
        // What the transport alone costs for these calls, measured in the same run.
        const auto ipcFloor = [](const Sample& x) {
            return static_cast<double>(x.waited) * x.roundTripNs +
                   static_cast<double>(x.calls - x.waited) * x.aheadNs;
        };
        const Spread ipc = spread(list, ipcFloor);
        const Spread model = spread(list, [](const Sample& x) { return x.modelNs; });
        // Each Apply is divided by the floor measured right after it, and the spread is taken of
        // those ratios. It can differ from the ratio of the two medians.
        const Spread toIpc = spread(list, [&](const Sample& x) { return x.applyNs / ipcFloor(x); });
        const Spread toModel = spread(list, [](const Sample& x) { return x.applyNs / x.modelNs; });
        // The number of waits may vary from run to run, so the largest is printed, and sent_ahead
        // is what remains of the calls.
        quint64 waited = 0;
        for (const Sample& x : list)
            waited = qMax(waited, x.waited);
        std::printf("apply lines=%-5d calls=%llu waited=%llu sent_ahead=%llu apply=%s "
                    "ipc_floor=%s ipc_ratio=%s model_floor=%s ratio_min=%.2f ratio_max=%.2f "
                    "ratio=%.2f\n",
                    lines, static_cast<unsigned long long>(one.calls),
                    static_cast<unsigned long long>(waited),
                    static_cast<unsigned long long>(one.calls - waited), qPrintable(msText(apply)),
                    qPrintable(msText(ipc)), qPrintable(ratioText(toIpc)),
                    qPrintable(msText(model)), toModel.min, toModel.max, toModel.median);
    }
    std::printf("ratio is the median of the Apply against the model floor (the same shapes made "
                "by calling the stand-in's model library in one process, no bus, no window), "
                "ratio_min and ratio_max its spread. ipc_floor is the replies waited for times "
                "one round trip plus the other operations times one operation sent among many, "
                "both measured on the same connection after each Apply; waited is the most "
                "replies any run of the size waited for\n");
    // Goes over the same samples once more for the CPU and transport figures; nothing is measured
    // again.
    for (int lines : options.sizes) {
        const QList<Sample>& list = samples[lines];
        const Spread thread = spread(list, [](const Sample& x) { return x.threadCpuNs; });
        const Spread host = spread(list, [](const Sample& x) { return x.hostCpuNs; });
        const Spread trip = spread(list, [](const Sample& x) { return x.roundTripNs; });
        const Spread ahead = spread(list, [](const Sample& x) { return x.aheadNs; });
        std::printf("where it goes, lines=%d: the window's thread busy %s (its own work and its "
                    "side of the calls), the host's CPU %s; on this connection one round trip "
                    "%s, one operation among many %s\n",
                    lines, qPrintable(msText(thread)), qPrintable(msText(host)),
                    qPrintable(msText(trip, 4)), qPrintable(msText(ahead, 4)));
    }
    std::fflush(stdout);

    int status = 0;
    // Skipped when the size is among the usual ones, which have been printed already.
    if (options.memoryLines > 0 && !options.sizes.contains(options.memoryLines)) {
        // The large size once more, so that it is printed like the others.
        Options large = options;
        large.sizes = {options.memoryLines};
        large.runs = 3;
        QVector<double> applyNs, modelNs;
        quint64 waited = 0;
        for (int run = 0; run <= large.runs; ++run) {
            const Sample s = runOnce(options.memoryLines, large);
            if (!s.ok) {
                std::fprintf(stderr, "lotwright_bench: %s\n", qPrintable(s.error));
                return 1;
            }
            // The warm-up again, so large.runs of 3 gives four Applies and three figures.
            if (run == 0)
                continue;
            applyNs << s.applyNs;
            modelNs << s.modelNs;
            waited = qMax(waited, s.waited);
        }
        QVector<double> ratios;
        // Both lists are filled in the same step, so equal indexes belong to the same run.
        for (int i = 0; i < applyNs.size(); ++i)
            ratios << applyNs[i] / modelNs[i];
        const Spread ratio = spreadOf(ratios);
        std::printf("apply lines=%-5d waited=%llu apply=%s model_floor=%s (min/median/max of %d) "
                    "ratio_min=%.2f ratio_max=%.2f ratio=%.2f\n",
                    options.memoryLines, static_cast<unsigned long long>(waited),
                    qPrintable(msText(spreadOf(applyNs))), qPrintable(msText(spreadOf(modelNs))),
                    static_cast<int>(applyNs.size()), ratio.min, ratio.max, ratio.median);
        std::fflush(stdout);
    }
    // This part and the next print their own failures and return nothing, so they do not change
    // the exit status.
    scale(options);
    reportCommand(options);
    // The results are joined with a bitwise or, so a part that fails does not keep the later ones
    // from running, and the status ends up nonzero if any of them failed.
    if (options.memoryLines > 0)
        status |= runPart(QStringLiteral("memory"), args, false);
    // Without a display this part is left out and does not count as a failure.
    if (options.userPath && bench::canWatchWindows())
        status |= runPart(QStringLiteral("user-path"), args, true);
    if (options.startup)
        status |= measureStartUp(options);
    return status;
}
