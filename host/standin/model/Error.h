#pragma once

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

// The error names the host answers with.
namespace errors {
inline const QString NoSuchCell = QStringLiteral("plandra.Error.NoSuchCell");
inline const QString ComputedCell = QStringLiteral("plandra.Error.ComputedCell");
inline const QString BadFormula = QStringLiteral("plandra.Error.BadFormula");
inline const QString NoSuchDocument = QStringLiteral("plandra.Error.NoSuchDocument");
inline const QString BadFileName = QStringLiteral("plandra.Error.BadFileName");
inline const QString BadStencil = QStringLiteral("plandra.Error.BadStencil");
inline const QString NoSuchWindow = QStringLiteral("plandra.Error.NoSuchWindow");
inline const QString NoSuchPage = QStringLiteral("plandra.Error.NoSuchPage");
inline const QString NoPage = QStringLiteral("plandra.Error.NoPage");
inline const QString NoSuchMaster = QStringLiteral("plandra.Error.NoSuchMaster");
inline const QString NoSuchShape = QStringLiteral("plandra.Error.NoSuchShape");
inline const QString NotOnPage = QStringLiteral("plandra.Error.NotOnPage");
inline const QString BadSelection = QStringLiteral("plandra.Error.BadSelection");
inline const QString EmptySelection = QStringLiteral("plandra.Error.EmptySelection");
inline const QString BadIndex = QStringLiteral("plandra.Error.BadIndex");
inline const QString NoSuchSection = QStringLiteral("plandra.Error.NoSuchSection");
inline const QString BadRow = QStringLiteral("plandra.Error.BadRow");
inline const QString BadRowType = QStringLiteral("plandra.Error.BadRowType");
inline const QString BadColumn = QStringLiteral("plandra.Error.BadColumn");
inline const QString BadValue = QStringLiteral("plandra.Error.BadValue");
inline const QString NoSuchStyle = QStringLiteral("plandra.Error.NoSuchStyle");
inline const QString NoDrawing = QStringLiteral("plandra.Error.NoDrawing");
inline const QString NoSuchOperation = QStringLiteral("plandra.Error.NoSuchOperation");
inline const QString BadArgument = QStringLiteral("plandra.Error.BadArgument");
inline const QString PageFull = QStringLiteral("plandra.Error.PageFull");
inline const QString TooLarge = QStringLiteral("plandra.Error.TooLarge");
inline const QString NoMemory = QStringLiteral("plandra.Error.NoMemory");
inline const QString ScopeKept = QStringLiteral("plandra.Error.ScopeKept");
inline const QString Injected = QStringLiteral("plandra.Error.Injected");
inline const QString Internal = QStringLiteral("plandra.Error.Internal");
inline const QString Aborted = QStringLiteral("plandra.Error.Aborted");
} // namespace errors

// What a refusal for want of memory says: the host goes on without the
// record or file it could not build.
inline const QString noMemoryText = QStringLiteral("not enough memory for the record");

[[noreturn]] inline void Refuse(const QString& name, const QString& text) {
    throw Error(name, text);
}

} // namespace model
