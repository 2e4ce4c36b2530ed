#pragma once

#include <QVector>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>

namespace bench {

// Nanoseconds on the monotonic clock.
std::int64_t now();

// The median of samples (which it sorts).
template <typename T> T median(QVector<T> samples) {
    if (samples.isEmpty())
        return T();
    std::sort(samples.begin(), samples.end());
    const int n = static_cast<int>(samples.size());
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

// Min, median and max of samples.
struct Spread {
    double min = 0, median = 0, max = 0;
};
inline Spread spreadOf(const QVector<double>& samples) {
    Spread s;
    if (samples.isEmpty())
        return s;
    s.min = *std::min_element(samples.begin(), samples.end());
    s.max = *std::max_element(samples.begin(), samples.end());
    s.median = median(samples);
    return s;
}

// The floor of any call into another process: one byte sent over a Unix
// socket pair to a forked child and one byte back, timed one round trip at a
// time. Returns the samples in nanoseconds (empty when the child cannot be had).
QVector<std::int64_t> socketRoundTrips(int iterations);

// CPU time, in nanoseconds, that process pid (0: this one) has used so far, all
// of its threads together; -1 when it cannot be read.
std::int64_t processCpu(qint64 pid);

// CPU time, in nanoseconds, that the calling thread has used so far.
std::int64_t threadCpu();

// VmHWM of process pid in KiB, from /proc; -1 when it cannot be read.
qint64 peakMemoryKiB(qint64 pid);
// The memory that process pid holds now (VmRSS), in KiB; -1 when it cannot be read.
qint64 residentMemoryKiB(qint64 pid);

} // namespace bench
