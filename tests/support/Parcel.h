#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cmath>

// Line k of a parcel of n lines: a regular polygon walked clockwise, 100 feet a
// side, its bearings in whole seconds as a surveyor writes them (N/S, degrees,
// minutes, seconds, W/E, distance).
inline QStringList parcelLine(int k, int n) {
    const double azimuth = 360.0 * k / n; // clockwise from north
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
    return {ns,
            QString::number(seconds / 3600),
            QString::number(seconds / 60 % 60),
            QString::number(seconds % 60),
            we,
            QStringLiteral("100")};
}

inline QList<QStringList> parcel(int n) {
    QList<QStringList> lines;
    for (int k = 0; k < n; ++k)
        lines << parcelLine(k, n);
    return lines;
}
