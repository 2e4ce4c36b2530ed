#include "host/Wire.h"
// What the host's record and its SVG export cost on a big page: a headless
// plandra-standin in its own process gets a page of segment lines, dropped and
// written as an Apply writes them, and is asked for plandra.Record.Dump and
// ExportSvg; meanwhile a second connection asks for WindowsCount, to show how
// long another client waits. Prints figures and judges nothing.
//
//   page_bench [--shapes 25000] [--runs 3] [--rectangles]
// --rectangles draws rectangles instead of lines: shapes without a label.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QDBusMessage busMessage(const QString& interface, const QString& method,
                        const QVariantList& arguments = {}) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(wire::hostService, wire::hostPath, interface, method);
    message.setArguments(arguments);
    message.setAutoStartService(false);
    return message;
}

QDBusMessage callApplication(const QString& method, const QVariantList& arguments = {}) {
    return QDBusConnection::sessionBus().call(
        busMessage(wire::applicationInterface, method, arguments), QDBus::Block, 60000);
}

int handleOf(const QString& method, const QVariantList& arguments = {}) {
    return callApplication(method, arguments).arguments().value(0).toInt();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One Record call, timed; and how long a WindowsCount sent from another
// connection right after it waited for its answer.
struct Timing {
    double recordMs = 0;
    double otherMs = 0;
    qsizetype bytes = 0;
    QString error; // when refused
};

Timing timeRecord(const QString& method) {
    QDBusConnection other =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("other"));
    QElapsedTimer clock;
    clock.start();
    QDBusPendingCall record =
        QDBusConnection::sessionBus().asyncCall(busMessage(wire::recordInterface, method), 60000);
    QThread::msleep(5);
    const qint64 sent = clock.nsecsElapsed();
    other.call(busMessage(wire::applicationInterface, QStringLiteral("WindowsCount")), QDBus::Block,
               60000);
    Timing t;
    t.otherMs = static_cast<double>(clock.nsecsElapsed() - sent) / 1e6;
    record.waitForFinished();
    t.recordMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const QDBusMessage reply = record.reply();
    t.bytes = reply.arguments().value(0).toString().size();
    if (reply.type() != QDBusMessage::ReplyMessage)
        t.error = reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
    return t;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int shapes = 25000;
    int runs = 3;
    bool rectangles = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rectangles"))
            rectangles = true;
        else if (args[i] == QLatin1String("--shapes") && i + 1 < args.size())
            shapes = args[++i].toInt();
        else if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = args[++i].toInt();
    }

    QProcess host;
    host.setProgram(QStringLiteral(PLANDRA_STANDIN_PATH));
    host.setArguments({QStringLiteral("--headless")});
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start();
    host.waitForStarted(5000);
    QElapsedTimer wait;
    wait.start();
    while (!QDBusConnection::sessionBus()
                .interface()
                ->isServiceRegistered(wire::hostService)
                .value()) {
        if (wait.elapsed() > 10000 || host.state() != QProcess::Running) {
            std::printf("page: plandra-standin did not start\n");
            return 1;
        }
        QThread::msleep(5);
    }

    const int page =
        handleOf(QStringLiteral("PageOfWindow"), {handleOf(QStringLiteral("ActiveWindow"))});
    const int stencil = handleOf(QStringLiteral("OpenEx"), {QStringLiteral("Annotations.QSX"), 4});
    const int master =
        handleOf(QStringLiteral("MastersItem"), {stencil, QStringLiteral("Bornelle")});
    QElapsedTimer fill;
    fill.start();
    // Dropped one at a time, their ends written without waiting, as an Apply does.
    for (int i = 0; i < shapes; ++i) {
        const double x = (i % 500) * 24.0, y = (i / 500) * 24.0;
        if (rectangles) {
            QDBusConnection::sessionBus().send(busMessage(wire::applicationInterface,
                                                          QStringLiteral("DrawRectangle"),
                                                          {page, x, y, x + 20, y + 10}));
            continue;
        }
        const int shape = handleOf(QStringLiteral("Drop"), {page, master, 1.0, 1.0});
        for (const auto& [cell, value] : {std::pair{"BeginX", x}, std::pair{"BeginY", y},
                                          std::pair{"EndX", x + 20}, std::pair{"EndY", y + 10}})
            QDBusConnection::sessionBus().send(
                busMessage(wire::applicationInterface, QStringLiteral("SetFormula"),
                           {shape, QString::fromLatin1(cell), QString::number(value)}));
    }
    callApplication(QStringLiteral("WindowsCount"));
    std::printf("page: %d %s drawn in %.1f s\n", shapes, rectangles ? "rectangles" : "lines",
                static_cast<double>(fill.elapsed()) / 1000);

    for (const QString& method : {QStringLiteral("Dump"), QStringLiteral("ExportSvg")}) {
        std::vector<double> record, other;
        qsizetype bytes = 0;
        QString error;
        for (int r = 0; r < runs; ++r) {
            const Timing t = timeRecord(method);
            error = t.error;
            record.push_back(t.recordMs);
            other.push_back(t.otherMs);
            bytes = t.bytes;
        }
        std::printf("page: %-9s %8.0f ms for %lld characters (%.0f per shape); another "
                    "client's call waited %6.0f ms (medians of %d)\n",
                    qPrintable(method), median(record), static_cast<long long>(bytes),
                    static_cast<double>(bytes) / shapes, median(other), runs);
        if (!error.isEmpty())
            std::printf("page: %-9s refused: %s\n", qPrintable(method), qPrintable(error));
    }
    host.terminate();
    host.waitForFinished(5000);
    return 0;
}
