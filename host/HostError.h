#pragma once

#include <QString>
#include <stdexcept>

namespace host {

// A refused host call: the host's error name (for example
// "plandra.Error.NoSuchCell") and its text.
class HostError : public std::runtime_error {
public:
    HostError(QString name, QString text)
        : std::runtime_error((name + QStringLiteral(": ") + text).toStdString()),
          name_(std::move(name)), text_(std::move(text)) {}

    const QString& name() const { return name_; }
    const QString& text() const { return text_; }

private:
    QString name_;
    QString text_;
};

} // namespace host
