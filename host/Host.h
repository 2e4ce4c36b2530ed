#pragma once

#include "PlandraOperations.h"
#include "host/HostError.h"
#include "host/Transport.h"

#include <QString>
#include <optional>

// The host's objects as small value types whose methods are the host's
// operations. Each holds the transport and the host's handle of the object, or
// the queued operation that makes it; copying one copies the reference, not the
// object. Nothing waits for the host but value(), handle() and Sync(); each
// may throw HostError for a refusal of any operation queued before it.
namespace host {

class Window;
class Windows;
class Selection;
class Documents;
class Document;
class Masters;
class Master;
class Page;
class Shapes;
class Shape;
class Cell;
class DrawingCheck;

// A value the host gives that is waited for only when it is read: a caller that
// never reads it costs no round trip, and a refusal is still reported at the
// next call that waits.
template <typename T> class Deferred {
public:
    Deferred(TransportPtr transport, Transport::AnswerPtr answer)
        : transport_(std::move(transport)), answer_(std::move(answer)) {}
    // Waits for the host's answer when it is not known yet.
    T value() const { return qvariant_cast<T>(transport_->valueOf(answer_)); }
    const Transport::AnswerPtr& answer() const { return answer_; }

private:
    TransportPtr transport_;
    Transport::AnswerPtr answer_;
};

class Object {
public:
    // The host's handle of the object, 0 for none; for one still being made,
    // waits for it.
    int handle() const { return made_ ? transport_->valueOf(made_).toInt() : handle_; }
    // This object as an argument of an operation.
    QVariant ref() const { return transport_->object(handle_, made_); }
    // The queued operation that makes it, or null.
    const Transport::AnswerPtr& made() const { return made_; }

protected:
    Object(TransportPtr transport, int handle)
        : transport_(std::move(transport)), handle_(handle) {}
    // An object that a queued operation makes: later operations may name it
    // before the host has answered.
    Object(TransportPtr transport, Transport::AnswerPtr made)
        : transport_(std::move(transport)), handle_(0), made_(std::move(made)) {}
    Transport& t() const { return *transport_; }
    Operations op() const { return Operations(*transport_); }
    const TransportPtr& transport() const { return transport_; }

    TransportPtr transport_;
    int handle_;
    Transport::AnswerPtr made_;
};

class HostApplication : public Object {
public:
    explicit HostApplication(TransportPtr transport) : Object(std::move(transport), 0) {}

    // The active window; its handle is 0 when there is none.
    Window ActiveWindow() const;
    host::Windows Windows() const;
    host::Documents Documents() const;
    Deferred<qint16> MainWindowHandle() const;
    void SetScreenUpdating(bool on) const;

    // Sends SetScreenUpdating without collecting its reply at all: for a host
    // that has stopped answering, so that it still turns its screen back on
    // once it answers again.
    void SetScreenUpdatingUnawaited(bool on) const;

    // The client's undo scope: what the calls between them change is one
    // step of the drawing's undo, named name. Queued as any call.
    void OpenUndoScope(const QString& name) const;
    void CloseUndoScope(bool commit) const;

    // Waits until the host has carried out every call made so far; throws
    // HostError for a refusal among them that was not reported yet.
    void Sync() const;

    // Queues the check for a drawing (see DrawingCheck.h).
    DrawingCheck CheckActiveDrawing() const;

    quint64 callCount() const { return t().callCount(); }
    quint64 waitCount() const { return t().waitCount(); }
    // Who is told how far a batch of several messages has got (Transport).
    void setProgress(Transport::Progress progress) const { t().setProgress(std::move(progress)); }
};

class Windows : public Object {
public:
    explicit Windows(TransportPtr transport) : Object(std::move(transport), 0) {}
    Deferred<int> Count() const;
};

class Window : public Object {
public:
    Window(TransportPtr transport, int handle) : Object(std::move(transport), handle) {}
    Window(TransportPtr transport, Transport::AnswerPtr made)
        : Object(std::move(transport), std::move(made)) {}

    Deferred<int> Type() const;
    Page PageOfWindow() const;
    host::Selection Selection() const;
    void DeselectAll() const;
    void Select(const Shape& shape, int flags) const;
    void Group() const;

    static constexpr int drawingType = 1;
    static constexpr int selectAdd = 2;
};

class Selection : public Object {
public:
    Selection(TransportPtr transport, QVariant window)
        : Object(std::move(transport), 0), window_(std::move(window)) {}
    Deferred<int> Count() const;
    // Counts from 1; refused when the selection is empty.
    Shape Item(int index) const;

private:
    QVariant window_;
};

class Documents : public Object {
public:
    explicit Documents(TransportPtr transport) : Object(std::move(transport), 0) {}
    // Refused for a document that is not open.
    Document Item(const QString& name) const;
    Document OpenEx(const QString& fileName, int flags) const;
};

class Document : public Object {
public:
    Document(TransportPtr transport, int handle) : Object(std::move(transport), handle) {}
    Document(TransportPtr transport, Transport::AnswerPtr made)
        : Object(std::move(transport), std::move(made)) {}
    host::Masters Masters() const;
};

class Masters : public Object {
public:
    Masters(TransportPtr transport, QVariant document)
        : Object(std::move(transport), 0), document_(std::move(document)) {}
    Master Item(const QString& name) const;

private:
    QVariant document_;
};

class Master : public Object {
public:
    Master(TransportPtr transport, int handle) : Object(std::move(transport), handle) {}
    Master(TransportPtr transport, Transport::AnswerPtr made)
        : Object(std::move(transport), std::move(made)) {}
    Deferred<QString> Name() const;
};

class Page : public Object {
public:
    Page(TransportPtr transport, int handle) : Object(std::move(transport), handle) {}
    Page(TransportPtr transport, Transport::AnswerPtr made)
        : Object(std::move(transport), std::move(made)) {}
    Shape Drop(const Master& master, double x, double y) const;
    Shape DrawRectangle(double x1, double y1, double x2, double y2) const;
    host::Shapes Shapes() const;
};

class Shapes : public Object {
public:
    Shapes(TransportPtr transport, QVariant page)
        : Object(std::move(transport), 0), page_(std::move(page)) {}
    Shape Item(const QString& name) const;

private:
    QVariant page_;
};

class Shape : public Object {
public:
    Shape(TransportPtr transport, int handle) : Object(std::move(transport), handle) {}
    Shape(TransportPtr transport, Transport::AnswerPtr made)
        : Object(std::move(transport), std::move(made)) {}

    // The cell is resolved by the host on first use: an unknown name is refused
    // by the first operation on the cell, not here, which saves a round trip.
    Cell Cells(const QString& name) const;
    Cell CellAt(qint16 section, qint16 row, qint16 column) const;
    Deferred<qint16> InsertSectionRow(qint16 section, qint16 row, qint16 rowType) const;
    void DeleteSectionRow(qint16 section, qint16 row) const;
    void AssignStyle1(const QString& style) const;
    void AssignStyle2(const QString& style) const;
    // The text of a shape whose master shows a text of its own.
    void SetText(const QString& text) const;
    Deferred<QString> Name() const;
    // Its master; the handle is 0 for a shape without one.
    Master MasterOfShape() const;

    static constexpr qint16 geometrySection = 10;
    static constexpr qint16 lineToRow = 139;
    // An arc to a vertex; column 2 is its bow (above 0 counterclockwise).
    static constexpr qint16 arcToRow = 140;
    static constexpr qint16 bowColumn = 2;
};

class Cell : public Object {
public:
    void SetFormula(const QString& formula) const;
    Deferred<double> GetValue() const;
    void SetValue(double value) const;

private:
    friend class Shape;
    Cell(TransportPtr transport, QVariant shape, QString name)
        : Object(std::move(transport), 0), shape_(std::move(shape)), name_(std::move(name)) {}
    Cell(TransportPtr transport, QVariant shape, qint16 section, qint16 row, qint16 column)
        : Object(std::move(transport), 0), shape_(std::move(shape)), section_(section), row_(row),
          column_(column) {}

    QVariant shape_;

    QString name_; // empty for a cell addressed by section, row and column
    qint16 section_ = 0;
    qint16 row_ = 0;
    qint16 column_ = 0;
};

// The running host registered as serviceName, or none, and then why in *why.
// Never starts one.
std::optional<HostApplication> GetRunningHost(const QString& serviceName,
                                              Transport::Failure* why = nullptr);

} // namespace host
