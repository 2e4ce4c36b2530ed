#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>

// What the modes that run from the command line and end (--report, --text,
// --export, --batch) share: the options they all take, and how they fail.
namespace app::commandLine {

// The point of beginning's coordinates and the adjustment, taken by the
// report and the export alike.
inline const QString startOption = QStringLiteral("pob");
inline const QString adjustOption = QStringLiteral("adjust");

// Writes text to the standard output as UTF-8, as it stands.
inline void print(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

// Says on the error output why the mode cannot go on; its exit status.
inline int fail(const QString& message) {
    std::fprintf(stderr, "lotwright: %s\n", qPrintable(message));
    return 1;
}

} // namespace app::commandLine
