#pragma once

#include "reading/CallList.h"

#include <QString>
#include <QVector>
#include <optional>

class QLocale;

namespace table {

class TraverseDocument;

// A call list's file: read as opening takes it, and written whole or not at
// all, with what the document keeps beside the calls.
class CallListFile {
public:
    // The suffix a call list's file name has.
    static const QString suffix;

    // The text of the call list at path: a regular file, opened without
    // blocking, no larger than a list the table can hold, and UTF-8 in every
    // line; or, in refusal, the message that says why it is none.
    struct Read {
        QString text;
        QString refusal;
    };
    static Read read(const QString& path);

    // Writes text to path as a whole or not at all; the reason when not.
    static std::optional<QString> writeWhole(const QString& path, const QString& text);

    // A call list's text: its lines, the document's point of beginning (other
    // than 0, 0), where it lies on the earth and its stated area, then the
    // comments that keep the description.
    static QString text(const QVector<reading::ListLine>& lines, const TraverseDocument& document,
                        const QLocale& locale, const QString& comments);

    // A line quoted in a message: long lines are cut, so that the box stays readable.
    static QString quoted(const QString& text);
};

} // namespace table
