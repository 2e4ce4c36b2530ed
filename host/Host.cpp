#include "host/Host.h"

namespace host {
std::optional<Window> HostApplication::ActiveWindow() const {
    const int window = t().valueOf(t().ask(QStringLiteral("ActiveWindow"), {})).toInt();
    if (window == 0)
        return std::nullopt;
    return Window(transport(), window);
}

Window HostApplication::ActiveWindowDeferred() const {
    return Window(transport(), t().ask(QStringLiteral("ActiveWindow"), {}));
}

host::Windows HostApplication::Windows() const {
    return host::Windows(transport());
}
host::Documents HostApplication::Documents() const {
    return host::Documents(transport());
}

qint16 HostApplication::MainWindowHandle() const {
    return qvariant_cast<qint16>(t().valueOf(t().ask(QStringLiteral("MainWindowHandle"), {})));
}

void HostApplication::SetScreenUpdating(bool on) const {
    t().post(QStringLiteral("SetScreenUpdating"), {on});
}

void HostApplication::SetScreenUpdatingUnawaited(bool on) const {
    t().forget(QStringLiteral("SetScreenUpdating"), {on});
}

void HostApplication::Sync() const {
    t().sync();
}

int Windows::Count() const {
    return CountDeferred().value();
}

Deferred<int> Windows::CountDeferred() const {
    return Deferred<int>(transport(), t().ask(QStringLiteral("WindowsCount"), {}));
}

int Window::Type() const {
    return TypeDeferred().value();
}

Deferred<int> Window::TypeDeferred() const {
    return Deferred<int>(transport(), t().ask(QStringLiteral("WindowType"), {ref()}));
}

Page Window::PageOfWindow() const {
    return Page(transport(), t().valueOf(t().ask(QStringLiteral("PageOfWindow"), {ref()})).toInt());
}

Page Window::PageOfWindowDeferred() const {
    return Page(transport(), t().ask(QStringLiteral("PageOfWindow"), {ref()}));
}

host::Selection Window::Selection() const {
    return host::Selection(transport(), ref());
}

void Window::DeselectAll() const {
    t().post(QStringLiteral("DeselectAll"), {ref()});
}

void Window::Select(const Shape& shape, int flags) const {
    t().post(QStringLiteral("Select"), {ref(), shape.ref(), flags});
}

void Window::Group() const {
    // A refused grouping is thrown at the next wait, before the placement can
    // ask whether a drawing is shown.
    t().post(QStringLiteral("Group"), {ref()});
}

int Selection::Count() const {
    return t().valueOf(t().ask(QStringLiteral("SelectionCount"), {window_})).toInt();
}

Shape Selection::Item(int index) const {
    return Shape(transport(),
                 t().valueOf(t().ask(QStringLiteral("SelectionItem"), {window_, index})).toInt());
}

Shape Selection::ItemDeferred(int index) const {
    return Shape(transport(), t().ask(QStringLiteral("SelectionItem"), {window_, index}));
}

Document Documents::Item(const QString& name) const {
    return Document(transport(),
                    t().valueOf(t().ask(QStringLiteral("DocumentsItem"), {name})).toInt());
}

Document Documents::OpenEx(const QString& fileName, int flags) const {
    return Document(transport(),
                    t().valueOf(t().ask(QStringLiteral("OpenEx"), {fileName, flags})).toInt());
}

host::Masters Document::Masters() const {
    return host::Masters(transport(), ref());
}

Master Masters::Item(const QString& name) const {
    return Master(transport(),
                  t().valueOf(t().ask(QStringLiteral("MastersItem"), {document_, name})).toInt());
}

Master Masters::ItemDeferred(const QString& name) const {
    return Master(transport(), t().ask(QStringLiteral("MastersItem"), {document_, name}));
}

QString Master::Name() const {
    return t().valueOf(t().ask(QStringLiteral("MasterName"), {ref()})).toString();
}

Shape Page::Drop(const Master& master, double x, double y) const {
    return Shape(transport(), t().ask(QStringLiteral("Drop"), {ref(), master.ref(), x, y}));
}

Shape Page::DrawRectangle(double x1, double y1, double x2, double y2) const {
    return Shape(transport(), t().ask(QStringLiteral("DrawRectangle"), {ref(), x1, y1, x2, y2}));
}

host::Shapes Page::Shapes() const {
    return host::Shapes(transport(), ref());
}

Shape Shapes::Item(const QString& name) const {
    return Shape(transport(), t().ask(QStringLiteral("ShapesItem"), {page_, name}));
}

Cell Shape::Cells(const QString& name) const {
    return Cell(transport(), ref(), name);
}

Cell Shape::CellAt(qint16 section, qint16 row, qint16 column) const {
    return Cell(transport(), ref(), section, row, column);
}

Deferred<qint16> Shape::InsertSectionRow(qint16 section, qint16 row, qint16 rowType) const {
    return Deferred<qint16>(
        transport(), t().ask(QStringLiteral("InsertSectionRow"), {ref(), section, row, rowType}));
}

void Shape::DeleteSectionRow(qint16 section, qint16 row) const {
    t().post(QStringLiteral("DeleteSectionRow"), {ref(), section, row});
}

void Shape::AssignStyle1(const QString& style) const {
    t().post(QStringLiteral("AssignStyle1"), {ref(), style});
}

void Shape::AssignStyle2(const QString& style) const {
    t().post(QStringLiteral("AssignStyle2"), {ref(), style});
}

QString Shape::Name() const {
    return NameDeferred().value();
}

Deferred<QString> Shape::NameDeferred() const {
    return Deferred<QString>(transport(), t().ask(QStringLiteral("ShapeName"), {ref()}));
}

std::optional<Master> Shape::MasterOfShape() const {
    const int master = t().valueOf(t().ask(QStringLiteral("MasterOfShape"), {ref()})).toInt();
    if (master == 0)
        return std::nullopt;
    return Master(transport(), master);
}

void Cell::SetFormula(const QString& formula) const {
    if (name_.isEmpty())
        t().post(QStringLiteral("SetFormulaAt"), {shape_, section_, row_, column_, formula});
    else
        t().post(QStringLiteral("SetFormula"), {shape_, name_, formula});
}

double Cell::GetValue() const {
    return GetValueDeferred().value();
}

Deferred<double> Cell::GetValueDeferred() const {
    if (name_.isEmpty())
        return Deferred<double>(
            transport(), t().ask(QStringLiteral("GetValueAt"), {shape_, section_, row_, column_}));
    return Deferred<double>(transport(), t().ask(QStringLiteral("GetValue"), {shape_, name_}));
}

void Cell::SetValue(double value) const {
    if (name_.isEmpty())
        t().post(QStringLiteral("SetValueAt"), {shape_, section_, row_, column_, value});
    else
        t().post(QStringLiteral("SetValue"), {shape_, name_, value});
}

std::optional<HostApplication> GetRunningHost(const QString& serviceName) {
    TransportPtr transport = Transport::attach(serviceName);
    if (!transport)
        return std::nullopt;
    return HostApplication(std::move(transport));
}

} // namespace host
