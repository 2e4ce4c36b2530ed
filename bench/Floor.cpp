#include "Floor.h"

#include <QFile>
#include <QRegularExpression>
#include <csignal>
#include <ctime>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

std::int64_t now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

QVector<std::int64_t> socketRoundTrips(int iterations) {
    QVector<std::int64_t> samples;
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
        return samples;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return samples;
    }
    if (child == 0) {
        // The echo side: nothing but read one byte and write it back.
        close(fds[0]);
        char byte = 0;
        while (read(fds[1], &byte, 1) == 1)
            if (write(fds[1], &byte, 1) != 1)
                break;
        _exit(0);
    }
    close(fds[1]);
    samples.reserve(iterations);
    char byte = 'p';
    for (int i = 0; i < iterations; ++i) {
        const std::int64_t start = now();
        if (write(fds[0], &byte, 1) != 1 || read(fds[0], &byte, 1) != 1)
            break;
        samples << now() - start;
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return samples;
}

std::int64_t processCpu(qint64 pid) {
    clockid_t clock = CLOCK_PROCESS_CPUTIME_ID;
    if (pid != 0 && clock_getcpuclockid(static_cast<pid_t>(pid), &clock) != 0)
        return -1;
    timespec ts{};
    if (clock_gettime(clock, &ts) != 0)
        return -1;
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

std::int64_t threadCpu() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

namespace {
qint64 statusKiB(qint64 pid, const char* field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(
        QStringLiteral("^%1:\\s*(\\d+)\\s*kB").arg(QLatin1StringView(field)),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}
} // namespace

qint64 peakMemoryKiB(qint64 pid) {
    return statusKiB(pid, "VmHWM");
}

qint64 residentMemoryKiB(qint64 pid) {
    return statusKiB(pid, "VmRSS");
}

} // namespace bench
