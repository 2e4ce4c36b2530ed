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

#include "app/MainWindow.h"
#include "app/Messages.h"
#include "table/TraverseGrid.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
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

// A parcel of n lines: a regular polygon walked clockwise, 100 feet a side, the
// bearings in whole seconds as a surveyor writes them.
QStringList Line(int k, int n) {
    double azimuth = 360.0 * k / n; // clockwise from north
    QString ns = QStringLiteral("N"), we = QStringLiteral("E");
    double angle = azimuth;
    if (azimuth >= 90 && azimuth < 180) {
        ns = QStringLiteral("S");
        angle = 180 - azimuth;
    } else if (azimuth >= 180 && azimuth < 270) {
        ns = QStringLiteral("S");
        we = QStringLiteral("W");
        angle = azimuth - 180;
    } else if (azimuth >= 270) {
        we = QStringLiteral("W");
        angle = 360 - azimuth;
    }
    long seconds = std::lround(angle * 3600);
    if (seconds >= 90 * 3600)
        seconds = 90 * 3600 - 1;
    return {ns, QString::number(seconds / 3600), QString::number(seconds / 60 % 60),
            QString::number(seconds % 60), we, QStringLiteral("100")};
}

struct Sample {
    bool ok = false;
    QString error;
    quint64 calls = 0;
    double applyNs = 0;
    double clientCpuNs = 0; // Lotwright's process, all threads, during the Apply
    double hostCpuNs = 0;   // the host's process during the Apply
    double trivialNs = 0;   // one trivial call peer-to-peer, median
    double trivialClientCpuNs = 0;
    double trivialHostCpuNs = 0;
    double busNs = 0; // one trivial call through the bus daemon, median
};

Sample RunOnce(int lines, const Options& options) {
    Sample s;
    Host host;
    if (!host.ok()) {
        s.error = QStringLiteral("plandra-standin did not start");
        return s;
    }
    QStringList messages;
    app::SetMessageHandler([&](const QString& text, const QString&) { messages << text; });
    struct Restore {
        ~Restore() { app::SetMessageHandler({}); }
    } restore;
    bool ended = false;
    auto w = std::make_unique<MainWindow>(std::make_unique<BenchPlatform>(),
                                          [&](int) { ended = true; });
    if (!w->Form_Load() || ended) {
        s.error = QStringLiteral("start-up failed: %1").arg(messages.join(QLatin1Char(' ')));
        return s;
    }
    w->show();

    // Typed through the window's own checks, as a user fills the table.
    TraverseGrid& grid = *w->PointGrid;
    for (int r = 1; r <= lines; ++r) {
        while (grid.Rows() < r + 2)
            w->AddRow();
        const QStringList cells = Line(r - 1, lines);
        for (int c = 0; c < cells.size(); ++c) {
            grid.SetRow(r);
            grid.SetCol(c + 1);
            w->GridText->setText(cells[c]);
            bool skipMinSec = false;
            w->ValidateCell(skipMinSec);
        }
    }
    QCoreApplication::processEvents();
    messages.clear();

    const quint64 calls0 = w->Host->callCount();
    const std::int64_t client0 = bench::ProcessCpu(0);
    const std::int64_t host0 = bench::ProcessCpu(host.pid());
    const std::int64_t t0 = bench::Now();
    w->ApplyOutline();
    const std::int64_t t1 = bench::Now();
    const std::int64_t client1 = bench::ProcessCpu(0);
    const std::int64_t host1 = bench::ProcessCpu(host.pid());
    s.calls = w->Host->callCount() - calls0;
    s.applyNs = static_cast<double>(t1 - t0);
    s.clientCpuNs = static_cast<double>(client1 - client0);
    s.hostCpuNs = static_cast<double>(host1 - host0);
    if (w->lastApplyOutcome() != MainWindow::ApplyOutcome::Drawn || !messages.isEmpty()) {
        s.error = QStringLiteral("the Apply of %1 lines did not draw: %2")
                      .arg(lines)
                      .arg(messages.join(QLatin1Char(' ')));
        return s;
    }

    // The cheapest call there is, on the same connection: what one round trip
    // through the transport costs with next to no work on either side.
    QVector<std::int64_t> trivial;
    const std::int64_t tc0 = bench::ProcessCpu(0);
    const std::int64_t th0 = bench::ProcessCpu(host.pid());
    for (int i = 0; i < options.trivialCalls; ++i) {
        const std::int64_t a = bench::Now();
        w->Host->MainWindowHandle();
        trivial << bench::Now() - a;
    }
    s.trivialClientCpuNs =
        static_cast<double>(bench::ProcessCpu(0) - tc0) / options.trivialCalls;
    s.trivialHostCpuNs =
        static_cast<double>(bench::ProcessCpu(host.pid()) - th0) / options.trivialCalls;
    s.trivialNs = static_cast<double>(bench::Median(trivial));

    // The same call through the bus daemon, for comparison.
    QVector<std::int64_t> viaBus;
    QDBusMessage ask =
        QDBusMessage::createMethodCall(hostName, QStringLiteral("/application"),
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
    const QString title = texts::Title();
    QVector<double> lw, bw;
    QVector<qint64> lwPeak, bwPeak;
    for (int i = 0; i <= options.startupRuns; ++i) {
        const bench::Launch a = bench::LaunchUntilShown(lotwright, {}, title, 20000, 300);
        // The next Lotwright must not find this one's instance still held.
        WaitForName(instanceName, false, 5000);
        const bench::Launch b =
            bench::LaunchUntilShown(bare, {}, QStringLiteral("bench-bare-window"), 20000, 300);
        if (!a.shown || !b.shown) {
            std::printf("startup: %s\n", qPrintable(a.shown ? b.error : a.error));
            return 1;
        }
        if (i == 0)
            continue; // warm-up: caches, fonts
        lw << a.ms;
        bw << b.ms;
        lwPeak << a.peakKiB;
        bwPeak << b.peakKiB;
    }
    const double l = bench::Median(lw), b = bench::Median(bw);
    std::printf("startup (launch to window mapped on Xvfb, median of %d): lotwright %.1f ms  "
                "bare Qt window %.1f ms  ratio=%.2f\n",
                options.startupRuns, l, b, l / b);
    std::printf("memory: lotwright peak (VmHWM, window shown) %.1f MiB  bare Qt window %.1f MiB\n",
                static_cast<double>(bench::Median(lwPeak)) / 1024.0,
                static_cast<double>(bench::Median(bwPeak)) / 1024.0);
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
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
    for (int lines : options.sizes) {
        QVector<double> apply, client, hostCpu, trivial, trivialClient, trivialHost, bus;
        quint64 calls = 0;
        for (int run = 0; run <= options.runs; ++run) {
            const Sample s = RunOnce(lines, options);
            if (!s.ok) {
                std::fprintf(stderr, "lotwright_bench: %s\n", qPrintable(s.error));
                return 1;
            }
            if (run == 0)
                continue;
            calls = s.calls; // the same table makes the same calls every time
            apply << s.applyNs;
            client << s.clientCpuNs;
            hostCpu << s.hostCpuNs;
            trivial << s.trivialNs;
            trivialClient << s.trivialClientCpuNs;
            trivialHost << s.trivialHostCpuNs;
            bus << s.busNs;
        }
        Sample m;
        m.calls = calls;
        m.applyNs = bench::Median(apply);
        m.clientCpuNs = bench::Median(client);
        m.hostCpuNs = bench::Median(hostCpu);
        m.trivialNs = bench::Median(trivial);
        m.trivialClientCpuNs = bench::Median(trivialClient);
        m.trivialHostCpuNs = bench::Median(trivialHost);
        m.busNs = bench::Median(bus);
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
        const double calls = static_cast<double>(m.calls);
        // Every call costs at least a trivial call; what the host and Lotwright
        // use on top of that is their own work.
        const double transport = calls * m.trivialNs;
        const double hostWork = qMax(0.0, m.hostCpuNs - calls * m.trivialHostCpuNs);
        const double ownWork = qMax(0.0, m.clientCpuNs - calls * m.trivialClientCpuNs);
        const double rest = m.applyNs - transport - hostWork - ownWork;
        std::printf("where it goes, lines=%-5d transport %.1f ms (%.0f%%; of it the socket floor "
                    "%.1f ms), host work %.1f ms (%.0f%%), Lotwright's table, widget and rule "
                    "work %.1f ms (%.0f%%), rest %.1f ms (%.0f%%)\n",
                    r.lines, Ms(transport), 100 * transport / m.applyNs, Ms(floorNs * calls),
                    Ms(hostWork), 100 * hostWork / m.applyNs, Ms(ownWork),
                    100 * ownWork / m.applyNs, Ms(rest), 100 * rest / m.applyNs);
    }
    if (!rows.isEmpty()) {
        const Sample& m = rows.first().median;
        std::printf("transport: one trivial call peer-to-peer %.4f ms (lotwright cpu %.4f ms, "
                    "host cpu %.4f ms) ratio=%.2f\n",
                    Ms(m.trivialNs), Ms(m.trivialClientCpuNs), Ms(m.trivialHostCpuNs),
                    m.trivialNs / floorNs);
        std::printf("transport: one trivial call through the bus daemon %.4f ms ratio=%.2f\n",
                    Ms(m.busNs), m.busNs / floorNs);
    }
    std::fflush(stdout);

    return options.startup ? MeasureStartUp(options) : 0;
}
