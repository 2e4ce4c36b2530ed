#pragma once

#include "host/HostError.h"
#include "host/Transport.h"

#include <QString>
#include <optional>

// The host's objects as small value types whose methods are the host's
// operations. Each holds the transport and the host's handle of the object;
// copying one copies the reference, not the object. Every method may throw
// HostError: an operation that gives nothing may report its refusal at the next
// operation that gives something, or at HostApplication::Sync().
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

// A value the host gives that is waited for only when it is read: a caller that
// never reads it costs no round trip, and a refusal is still reported at the
// next call that waits.
template <typename T> class Deferred {
public:
    Deferred(TransportPtr transport, QDBusPendingReply<T> reply)
        : transport_(std::move(transport)), reply_(std::move(reply)) {}
    T value() const {
        transport_->sync();
        return reply_.value();
    }
    operator T() const { return value(); }

private:
    TransportPtr transport_;
    QDBusPendingReply<T> reply_;
};

class Object {
public:
    int handle() const { return handle_; }
    friend bool operator==(const Object& a, const Object& b) { return a.handle_ == b.handle_; }

protected:
    Object(TransportPtr transport, int handle)
        : transport_(std::move(transport)), handle_(handle) {}
    Transport& t() const { return *transport_; }
    const TransportPtr& transport() const { return transport_; }

    TransportPtr transport_;
    int handle_;
};

class HostApplication : public Object {
public:
    explicit HostApplication(TransportPtr transport) : Object(std::move(transport), 0) {}

    std::optional<Window> ActiveWindow() const;
    host::Windows Windows() const;
    host::Documents Documents() const;
    qint16 MainWindowHandle() const;
    void SetScreenUpdating(bool on) const;

    // Sends SetScreenUpdating without collecting its reply at all: for a host
    // that has stopped answering, so that it still turns its screen back on
    // once it answers again.
    void SetScreenUpdatingUnawaited(bool on) const;

    // Waits until the host has carried out every call made so far; throws
    // HostError for a refusal among them that was not reported yet.
    void Sync() const;

    quint64 callCount() const { return t().callCount(); }
};

class Windows : public Object {
public:
    explicit Windows(TransportPtr transport) : Object(std::move(transport), 0) {}
    int Count() const;
};

class Window : public Object {
public:
    Window(TransportPtr transport, int handle) : Object(std::move(transport), handle) {}

    int Type() const;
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
    Selection(TransportPtr transport, int window) : Object(std::move(transport), window) {}
    int Count() const;
    // Counts from 1; refused when the selection is empty.
    Shape Item(int index) const;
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
    host::Masters Masters() const;
};

class Masters : public Object {
public:
    Masters(TransportPtr transport, int document) : Object(std::move(transport), document) {}
    Master Item(const QString& name) const;
};

class Master : public Object {
public:
    Master(TransportPtr transport, int handle) : Object(std::move(transport), handle) {}
    QString Name() const;
};

class Page : public Object {
public:
    Page(TransportPtr transport, int handle) : Object(std::move(transport), handle) {}
    Shape Drop(const Master& master, double x, double y) const;
    Shape DrawRectangle(double x1, double y1, double x2, double y2) const;
    host::Shapes Shapes() const;
};

class Shapes : public Object {
public:
    Shapes(TransportPtr transport, int page) : Object(std::move(transport), page) {}
    Shape Item(const QString& name) const;
};

class Shape : public Object {
public:
    Shape(TransportPtr transport, int handle) : Object(std::move(transport), handle) {}

    // The cell is resolved by the host on first use: an unknown name is refused
    // by the first operation on the cell, not here, which saves a round trip.
    Cell Cells(const QString& name) const;
    Cell CellAt(qint16 section, qint16 row, qint16 column) const;
    Deferred<qint16> InsertSectionRow(qint16 section, qint16 row, qint16 rowType) const;
    void DeleteSectionRow(qint16 section, qint16 row) const;
    void AssignStyle1(const QString& style) const;
    void AssignStyle2(const QString& style) const;
    QString Name() const;
    std::optional<Master> MasterOfShape() const;

    static constexpr qint16 geometrySection = 10;
    static constexpr qint16 lineToRow = 139;
};

class Cell : public Object {
public:
    void SetFormula(const QString& formula) const;
    double GetValue() const;
    void SetValue(double value) const;

private:
    friend class Shape;
    Cell(TransportPtr transport, int shape, QString name)
        : Object(std::move(transport), shape), name_(std::move(name)) {}
    Cell(TransportPtr transport, int shape, qint16 section, qint16 row, qint16 column)
        : Object(std::move(transport), shape), section_(section), row_(row), column_(column) {}

    QString name_; // empty for a cell addressed by section, row and column
    qint16 section_ = 0;
    qint16 row_ = 0;
    qint16 column_ = 0;
};

// The running host registered as serviceName, or none. Never starts one.
std::optional<HostApplication> GetRunningHost(const QString& serviceName);

} // namespace host
