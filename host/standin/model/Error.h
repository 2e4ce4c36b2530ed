#pragma once

#include "host/Wire.h"

#include <QString>
#include <stdexcept>

namespace model {

// A refused operation. The name says what was wrong in the form the bus
// carries it ("plandra.Error.NoSuchCell"); the text says it in words.
class Error : public std::runtime_error {
public:
    Error(QString name, QString text)
        : std::runtime_error((name + QStringLiteral(": ") + text).toStdString()),
          name_(std::move(name)), text_(std::move(text)) {}

    const QString& name() const { return name_; }
    const QString& text() const { return text_; }

private:
    QString name_;
    QString text_;
};

// The error names the host answers with: the bus's own.
namespace errors = wire::error;

// What a refusal for want of memory says: the host goes on without the
// record or file it could not build.
inline const QString noMemoryText = QStringLiteral("not enough memory for the record");

[[noreturn]] inline void refuse(const QString& name, const QString& text) {
    throw Error(name, text);
}

} // namespace model
