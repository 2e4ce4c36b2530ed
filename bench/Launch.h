#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace bench {

// One launch of a windowed program, measured from just before it is spawned to
// the moment the X server reports its top-level window mapped.
struct Launch {
    bool shown = false;
    double ms = 0;       // launch to window mapped
    qint64 peakKiB = -1; // VmHWM once the window is shown and has settled
    QString error;       // why it was not shown
};

// The X display that launched programs show on. Taken from DISPLAY, which it
// then clears: the benchmark's own windows stay on the offscreen platform,
// whose X integration would otherwise hold connections to the display open.
void takeDisplay();

// Whether an X display is there to watch.
bool canWatchWindows();

// The display taken by takeDisplay().
QByteArray displayName();

// Presses Alt and key together and lets them go, through the X server's test
// extension, as a keyboard would: the focused window gets them as real key
// events. False when the display or its extension is not there.
bool pressAltKey(char key);

// Spawns program with arguments on the X display (QT_QPA_PLATFORM=xcb), waits
// for a top-level window of that process titled title, reads its peak memory
// settleMs later, then kills it and waits for it.
Launch launchUntilShown(const QString& program, const QStringList& arguments, const QString& title,
                        int timeoutMs, int settleMs);

} // namespace bench
