#pragma once

#include "app/scan/ScanDoubt.h"
#include "app/scan/ScanText.h"
#include "reading/CallReader.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// A scan read as a description: the reader is given the scan's words as
// repaired, and a call is taken only when no doubt can change it: a call's
// clause that holds a doubtful word is unread until the word is confirmed or
// mended, and so is any doubtful number, wherever it stands. Each doubt that
// holds calls back, and each phrase the reader could not read, is named with
// its page and line on the scan.
namespace scan {

struct ScanPlace {
    int page = 1;
    int line = 1;
};

struct ScanCalls {
    ReadableScan readable;
    reading::CallReading reading; // what the reader made of readable.text, every clause
    QVector<ScanMark> holding;    // the doubts that hold the calls back
    QVector<int> heldRows;        // the rows of reading whose clause holds one of them
    QStringList refusals;         // each held doubt and unread phrase, worded with its place
    QStringList repairs;          // each silent repair, worded with its place
    // Whether the calls can be taken as read: no doubt holds any back, and
    // every clause was read.
    bool taken() const { return refusals.isEmpty(); }
};

ScanCalls readScanCalls(const ScanText& scan, const QLocale& locale,
                        const Confirmed& confirmed = {});

// The place on the scan of a point of the readable text.
ScanPlace placeOf(const ScanText& scan, const ReadableScan& readable, qsizetype at);

// The readable text with each doubtful word as recognized, in [[ ]].
QString markedText(const ReadableScan& readable);

// Why a mark is in doubt, worded for the user.
QString doubtText(const ScanMark& mark, const ScanText& scan);

} // namespace scan
