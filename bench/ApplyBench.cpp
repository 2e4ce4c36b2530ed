// What an Apply costs against a real plandra-standin in its own process, next to
// the floor that any call into another process pays, and what start-up costs
// next to a bare Qt window. Prints figures only; it judges nothing.
//
//   lotwright_bench [--sizes 10,100,1000] [--runs 5] [--floor 20000]
//                   [--startup-runs 7] [--no-startup]
//
// Needs a session bus of its own (dbus-run-session) and, for start-up, an X
// display (xvfb-run); the Apply part runs on the offscreen platform.
#include "Floor.h"
#include "Launch.h"

#include "app/Commands.h"
#include "app/HostSession.h"
#include "app/MainWindow.h"
#include "app/Messages.h"
#include "support/Parcel.h"
#include "table/EditBar.h"
#include "table/TraverseEditor.h"
#include "table/TraverseModel.h"
#include "table/TraverseTable.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <QXmlStreamReader>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

const QString hostName = QStringLiteral("plandra.application");
// The bus name by which a running Lotwright holds its one instance.
const QString instanceName = QStringLiteral("lotwright.instance");

struct Options {
    QList<int> sizes{10, 100, 1000};
    int runs = 5;
    int floorIterations = 20000;
    int startupRuns = 7;
    bool startup = true;
    int trivialCalls = 300;
};

bool NameOwned(const QString& name) {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return bus && bus->isServiceRegistered(name).value();
}

bool WaitForName(const QString& name, bool owned, int ms) {
    QElapsedTimer t;
    t.start();
    while (NameOwned(name) != owned) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(5);
    }
    return true;
}

// A headless plandra-standin with a fresh drawing.
class Host {
public:
    Host() {
        process_.setProgram(QStringLiteral(PLANDRA_STANDIN_PATH));
        process_.setArguments({QStringLiteral("--headless")});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        ok_ = process_.waitForStarted(5000) && WaitForName(hostName, true, 10000);
    }
    ~Host() {
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
        WaitForName(hostName, false, 5000);
    }
    bool ok() const { return ok_; }
    qint64 pid() const { return process_.processId(); }

private:
    QProcess process_;
    bool ok_ = false;
};

// The desktop layer, except that every window made here is the one instance:
// the benchmark makes many in one process.
class BenchPlatform : public platform::Platform {
public:
    BenchPlatform() : real_(platform::CreateDesktopPlatform()) {}
    void MakeTopmost(QWidget* w) override { real_->MakeTopmost(w); }
    bool WindowExists(qintptr handle) override { return real_->WindowExists(handle); }
    void FocusWindow(qintptr handle) override { real_->FocusWindow(handle); }
    void SetBusyCursor(QWidget* w, bool busy) override { real_->SetBusyCursor(w, busy); }
    void Centre(QWidget* w) override { real_->Centre(w); }
    bool AnotherInstanceRunning() override { return false; }

private:
    std::unique_ptr<platform::Platform> real_;
};

// Which of the host's operations give a value, from the host's own description
// of its interface: those are the calls the window waits for; the others the
// transport may send ahead.
QSet<QString> ValueGivingOperations() {
    QDBusMessage ask = QDBusMessage::createMethodCall(
        hostName, QStringLiteral("/application"),
        QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    ask.setAutoStartService(false);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(ask, QDBus::Block, 5000);
    QSet<QString> giving;
    QXmlStreamReader xml(reply.arguments().value(0).toString());
    QString method;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("method"))
            method = xml.attributes().value(QLatin1String("name")).toString();
        else if (xml.name() == QLatin1String("arg") &&
                 xml.attributes().value(QLatin1String("direction")) == QLatin1String("out"))
            giving.insert(method);
    }
    return giving;
}

// The host's count of the calls of each operation so far.
QJsonObject HostCalls() {
    QDBusMessage ask =
        QDBusMessage::createMethodCall(hostName, QStringLiteral("/application"),
                                       QStringLiteral("plandra.Record"), QStringLiteral("Dump"));
    ask.setAutoStartService(false);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(ask, QDBus::Block, 10000);
    return QJsonDocument::fromJson(reply.arguments().value(0).toString().toUtf8())
        .object()[QStringLiteral("calls")]
        .toObject();
}

// What one call costs with next to no work on either side.
struct CallCost {
    double wallNs = 0;      // per call
    double threadCpuNs = 0; // of the window's thread, per call
    double hostCpuNs = 0;   // of the host, per call
};

struct Sample {
    bool ok = false;
    QString error;
    quint64 calls = 0;
    double waited = 0; // calls the window waited for: they give a value
    double ahead = 0;  // calls the transport could send ahead
    double applyNs = 0;
    double threadCpuNs = 0;  // the window's thread during the Apply
    double processCpuNs = 0; // Lotwright's process, all threads, during the Apply
    double hostCpuNs = 0;    // the host's process during the Apply
    CallCost take;           // a call that gives a value, waited for
    CallCost post;           // a call that gives nothing, in a stream of them
    double busNs = 0;        // one trivial call through the bus daemon, median
};

template <typename Call> CallCost Measure(int count, qint64 hostPid, Call&& call) {
    const std::int64_t t0 = bench::Now();
    const std::int64_t c0 = bench::ThreadCpu();
    const std::int64_t h0 = bench::ProcessCpu(hostPid);
    call(count);
    CallCost c;
    c.wallNs = static_cast<double>(bench::Now() - t0) / count;
    c.threadCpuNs = static_cast<double>(bench::ThreadCpu() - c0) / count;
    c.hostCpuNs = static_cast<double>(bench::ProcessCpu(hostPid) - h0) / count;
    return c;
}

Sample RunOnce(int lines, const Options& options, const QSet<QString>& giving) {
    Sample s;
    Host host;
    if (!host.ok()) {
        s.error = QStringLiteral("plandra-standin did not start");
        return s;
    }
    QStringList messages;
    app::setMessageHandler([&](const QString& text, const QString&) { messages << text; });
    struct Restore {
        ~Restore() { app::setMessageHandler({}); }
    } restore;
    bool ended = false;
    auto w =
        std::make_unique<MainWindow>(std::make_unique<BenchPlatform>(), [&](int) { ended = true; });
    if (!w->startUp() || ended) {
        s.error = QStringLiteral("start-up failed: %1").arg(messages.join(QLatin1Char(' ')));
        return s;
    }
    w->show();

    // Typed through the window's own checks, as a user fills the table.
    for (int r = 1; r <= lines; ++r) {
        while (w->model().lineCount() < r + 1)
            w->editor().addLine();
        const QStringList cells = parcelLine(r - 1, lines);
        for (int c = 0; c < cells.size(); ++c) {
            w->table()->setCurrentCell(r, static_cast<traverse::Column>(c + 1));
            w->editBar()->setText(cells[c]);
            w->editor().takeEntry();
        }
    }
    QCoreApplication::processEvents();
    messages.clear();

    const QJsonObject before = HostCalls();
    const quint64 calls0 = w->session().host().callCount();
    const std::int64_t thread0 = bench::ThreadCpu();
    const std::int64_t process0 = bench::ProcessCpu(0);
    const std::int64_t host0 = bench::ProcessCpu(host.pid());
    const std::int64_t t0 = bench::Now();
    w->commands().apply(true);
    const std::int64_t t1 = bench::Now();
    s.threadCpuNs = static_cast<double>(bench::ThreadCpu() - thread0);
    s.processCpuNs = static_cast<double>(bench::ProcessCpu(0) - process0);
    s.hostCpuNs = static_cast<double>(bench::ProcessCpu(host.pid()) - host0);
    s.calls = w->session().host().callCount() - calls0;
    s.applyNs = static_cast<double>(t1 - t0);
    if (w->commands().lastOutcome() != Commands::Outcome::Drawn || !messages.isEmpty()) {
        s.error = QStringLiteral("the Apply of %1 lines did not draw: %2")
                      .arg(lines)
                      .arg(messages.join(QLatin1Char(' ')));
        return s;
    }
    const QJsonObject after = HostCalls();
    for (auto it = after.begin(); it != after.end(); ++it) {
        const double n = it.value().toDouble() - before.value(it.key()).toDouble();
        (giving.contains(it.key()) ? s.waited : s.ahead) += n;
    }

    // The cheapest calls there are, on the same connection: what the transport
    // alone costs, for a call waited for and for one sent ahead.
    const host::HostApplication& app = w->session().host();
    const host::Window window = *w->session().target().window;
    QVector<std::int64_t> trivial;
    s.take = Measure(options.trivialCalls, host.pid(), [&](int n) {
        for (int i = 0; i < n; ++i) {
            const std::int64_t a = bench::Now();
            app.MainWindowHandle();
            trivial << bench::Now() - a;
        }
    });
    s.take.wallNs = static_cast<double>(bench::Median(trivial));
    s.post = Measure(options.trivialCalls, host.pid(), [&](int n) {
        for (int i = 0; i < n; ++i)
            window.DeselectAll();
        app.Sync();
    });

    // The same call through the bus daemon, for comparison.
    QVector<std::int64_t> viaBus;
    QDBusMessage ask = QDBusMessage::createMethodCall(hostName, QStringLiteral("/application"),
                                                      QStringLiteral("plandra.Application"),
                                                      QStringLiteral("MainWindowHandle"));
    ask.setAutoStartService(false);
    for (int i = 0; i < options.trivialCalls / 3; ++i) {
        const std::int64_t a = bench::Now();
        QDBusConnection::sessionBus().call(ask, QDBus::Block, 3000);
        viaBus << bench::Now() - a;
    }
    s.busNs = static_cast<double>(bench::Median(viaBus));

    w.reset();
    s.ok = true;
    return s;
}

double Ms(double ns) {
    return ns / 1e6;
}

// Where Lotwright's own start-up goes, measured inside this process (whose Qt
// and session bus are up already): making the window and its controls, then
// the start-up sequence with its host calls, then showing it.
void StartUpParts(const Options& options) {
    QVector<double> make, load, show;
    quint64 calls = 0;
    for (int i = 0; i <= options.startupRuns; ++i) {
        QStringList messages;
        app::setMessageHandler([&](const QString& text, const QString&) { messages << text; });
        const std::int64_t t0 = bench::Now();
        auto w = std::make_unique<MainWindow>(std::make_unique<BenchPlatform>(), [](int) {});
        const std::int64_t t1 = bench::Now();
        const bool loaded = w->startUp();
        const std::int64_t t2 = bench::Now();
        w->show();
        QCoreApplication::processEvents();
        const std::int64_t t3 = bench::Now();
        if (loaded && w->session().attached())
            calls = w->session().host().callCount();
        w.reset();
        app::setMessageHandler({});
        if (!loaded || !messages.isEmpty()) {
            std::printf("startup parts: the start-up failed: %s\n",
                        qPrintable(messages.join(QLatin1Char(' '))));
            return;
        }
        if (i == 0)
            continue;
        make << static_cast<double>(t1 - t0) / 1e6;
        load << static_cast<double>(t2 - t1) / 1e6;
        show << static_cast<double>(t3 - t2) / 1e6;
    }
    std::printf("startup parts (in this process, offscreen, median of %d): the window and its "
                "controls %.1f ms, the start-up sequence %.1f ms (%llu host calls, attaching "
                "included), showing %.1f ms\n",
                options.startupRuns, bench::Median(make), bench::Median(load),
                static_cast<unsigned long long>(calls), bench::Median(show));
}

// Start-up of Lotwright beside a running host and of the bare window, each
// launched the same way, interleaved, after one warm-up launch of each.
int MeasureStartUp(const Options& options) {
    if (!bench::CanWatchWindows()) {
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
    const QString title = texts::title();
    QVector<double> lw, bw, tw;
    QVector<qint64> lwPeak, bwPeak;
    const QString bareTitle = QStringLiteral("bench-bare-window");
    for (int i = 0; i <= options.startupRuns; ++i) {
        const bench::Launch a = bench::LaunchUntilShown(lotwright, {}, title, 20000, 300);
        // The next Lotwright must not find this one's instance still held.
        WaitForName(instanceName, false, 5000);
        const bench::Launch b = bench::LaunchUntilShown(bare, {}, bareTitle, 20000, 300);
        const bench::Launch c =
            bench::LaunchUntilShown(bare, {QStringLiteral("--text")}, bareTitle, 20000, 0);
        for (const bench::Launch* l : {&a, &b, &c}) {
            if (!l->shown) {
                std::printf("startup: %s\n", qPrintable(l->error));
                return 1;
            }
        }
        if (i == 0)
            continue; // warm-up: caches, fonts
        lw << a.ms;
        bw << b.ms;
        tw << c.ms;
        lwPeak << a.peakKiB;
        bwPeak << b.peakKiB;
    }
    const double l = bench::Median(lw), b = bench::Median(bw), t = bench::Median(tw);
    std::printf("startup (launch to window mapped, on Xvfb, median of %d): lotwright %.1f ms  "
                "bare Qt window %.1f ms  ratio=%.2f\n",
                options.startupRuns, l, b, l / b);
    std::printf("startup, for comparison: a bare Qt window with one line of text %.1f ms (%.2f x "
                "the bare window: the fonts); lotwright to it ratio=%.2f\n",
                t, t / b, l / t);
    std::printf("memory: lotwright peak (VmHWM, window shown) %.1f MiB  bare Qt window %.1f MiB\n",
                static_cast<double>(bench::Median(lwPeak)) / 1024.0,
                static_cast<double>(bench::Median(bwPeak)) / 1024.0);
    StartUpParts(options);
    return 0;
}

Options Parse(const QStringList& args) {
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--sizes")) {
            o.sizes.clear();
            for (const QString& s : next.split(QLatin1Char(','), Qt::SkipEmptyParts))
                o.sizes << s.toInt();
            ++i;
        } else if (a == QLatin1String("--runs")) {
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
        }
    }
    return o;
}

} // namespace

int main(int argc, char* argv[]) {
    bench::TakeDisplay();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Options options = Parse(QCoreApplication::arguments());
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::fprintf(stderr, "lotwright_bench: no session bus (run it under dbus-run-session)\n");
        return 2;
    }

    QVector<std::int64_t> floorSamples = bench::SocketRoundTrips(options.floorIterations);
    if (floorSamples.isEmpty()) {
        std::fprintf(stderr, "lotwright_bench: the socket floor could not be measured\n");
        return 2;
    }
    double floorNs = static_cast<double>(bench::Median(floorSamples));
    std::printf("Lotwright Apply benchmark: median of %d runs per size (after one warm-up), a "
                "fresh plandra-standin and so a fresh drawing for every run\n",
                options.runs);
    std::printf("floor: raw Unix-socket round trip between two processes %.4f ms (median of %d)\n",
                Ms(floorNs), static_cast<int>(floorSamples.size()));

    struct Row {
        int lines;
        Sample median;
    };
    QList<Row> rows;
    const QSet<QString> giving = [] {
        Host probe;
        return probe.ok() ? ValueGivingOperations() : QSet<QString>();
    }();
    if (giving.isEmpty()) {
        std::fprintf(stderr, "lotwright_bench: the host's interface could not be read\n");
        return 1;
    }
    for (int lines : options.sizes) {
        QList<Sample> samples;
        for (int run = 0; run <= options.runs; ++run) {
            const Sample s = RunOnce(lines, options, giving);
            if (!s.ok) {
                std::fprintf(stderr, "lotwright_bench: %s\n", qPrintable(s.error));
                return 1;
            }
            if (run > 0) // the first is a warm-up
                samples << s;
        }
        auto median = [&](auto field) {
            QVector<double> v;
            for (const Sample& x : samples)
                v << field(x);
            return bench::Median(v);
        };
        Sample m = samples.first(); // the same table makes the same calls every time
        m.applyNs = median([](const Sample& x) { return x.applyNs; });
        m.threadCpuNs = median([](const Sample& x) { return x.threadCpuNs; });
        m.processCpuNs = median([](const Sample& x) { return x.processCpuNs; });
        m.hostCpuNs = median([](const Sample& x) { return x.hostCpuNs; });
        m.take.wallNs = median([](const Sample& x) { return x.take.wallNs; });
        m.take.threadCpuNs = median([](const Sample& x) { return x.take.threadCpuNs; });
        m.take.hostCpuNs = median([](const Sample& x) { return x.take.hostCpuNs; });
        m.post.wallNs = median([](const Sample& x) { return x.post.wallNs; });
        m.post.threadCpuNs = median([](const Sample& x) { return x.post.threadCpuNs; });
        m.post.hostCpuNs = median([](const Sample& x) { return x.post.hostCpuNs; });
        m.busNs = median([](const Sample& x) { return x.busNs; });
        rows << Row{lines, m};
    }

    // The floor again after the load, so that both ends of the run count.
    floorSamples << bench::SocketRoundTrips(options.floorIterations);
    floorNs = static_cast<double>(bench::Median(floorSamples));
    std::printf("floor over the whole run: %.4f ms\n", Ms(floorNs));

    for (const Row& r : rows) {
        const Sample& m = r.median;
        const double calls = static_cast<double>(m.calls);
        std::printf("apply lines=%-5d calls=%-6llu apply=%9.2f ms  per_call=%.4f ms  "
                    "floor=%8.2f ms  ratio=%.2f\n",
                    r.lines, static_cast<unsigned long long>(m.calls), Ms(m.applyNs),
                    Ms(m.applyNs) / calls, Ms(floorNs * calls), m.applyNs / (floorNs * calls));
    }
    for (const Row& r : rows) {
        const Sample& m = r.median;
        // The window's thread is either busy (its own work, and its side of
        // each call) or waiting for the host (the host's work, and the hand-offs
        // between the processes). Each side's share of a call is taken from the
        // cheapest calls on the same connection.
        const double busy = m.threadCpuNs;
        const double ownCalls = m.waited * m.take.threadCpuNs + m.ahead * m.post.threadCpuNs;
        const double ownWork = qMax(0.0, busy - ownCalls);
        const double waiting = m.applyNs - busy;
        const double hostCalls = m.waited * m.take.hostCpuNs + m.ahead * m.post.hostCpuNs;
        const double hostWork = qMax(0.0, m.hostCpuNs - hostCalls);
        const double pct = 100 / m.applyNs;
        std::printf("where it goes, lines=%d (%.0f calls waited for, %.0f sent ahead): the "
                    "window's thread busy %.1f ms (%.0f%%) = its side of the calls ~%.1f ms + "
                    "table, widget and rule work ~%.1f ms (%.0f%%); waiting for the host %.1f ms "
                    "(%.0f%%); the host's CPU %.1f ms = handling the calls ~%.1f ms + drawing "
                    "work ~%.1f ms (%.0f%%); Lotwright's other threads (the bus connection) %.1f "
                    "ms of CPU\n",
                    r.lines, m.waited, m.ahead, Ms(busy), busy * pct, Ms(ownCalls), Ms(ownWork),
                    ownWork * pct, Ms(waiting), waiting * pct, Ms(m.hostCpuNs), Ms(hostCalls),
                    Ms(hostWork), hostWork * pct, Ms(m.processCpuNs - m.threadCpuNs));
    }
    if (!rows.isEmpty()) {
        const Sample& m = rows.first().median;
        std::printf("transport: one trivial call waited for, peer-to-peer %.4f ms (window's "
                    "thread cpu %.4f ms, host cpu %.4f ms) ratio=%.2f\n",
                    Ms(m.take.wallNs), Ms(m.take.threadCpuNs), Ms(m.take.hostCpuNs),
                    m.take.wallNs / floorNs);
        std::printf("transport: one trivial call sent ahead, peer-to-peer %.4f ms (window's "
                    "thread cpu %.4f ms, host cpu %.4f ms) ratio=%.2f\n",
                    Ms(m.post.wallNs), Ms(m.post.threadCpuNs), Ms(m.post.hostCpuNs),
                    m.post.wallNs / floorNs);
        std::printf("transport: one trivial call through the bus daemon %.4f ms ratio=%.2f\n",
                    Ms(m.busNs), m.busNs / floorNs);
    }
    std::fflush(stdout);

    return options.startup ? MeasureStartUp(options) : 0;
}
