#include "host/Host.h"

namespace host {

Window HostApplication::ActiveWindow() const {
    return Window(transport(), op().ActiveWindow());
}

host::Windows HostApplication::Windows() const {
    return host::Windows(transport());
}
host::Documents HostApplication::Documents() const {
    return host::Documents(transport());
}

Deferred<qint16> HostApplication::MainWindowHandle() const {
    return Deferred<qint16>(transport(), op().MainWindowHandle());
}

void HostApplication::SetScreenUpdating(bool on) const {
    op().SetScreenUpdating(on);
}

void HostApplication::SetScreenUpdatingUnawaited(bool on) const {
    Operations(t(), Operations::Delivery::Unawaited).SetScreenUpdating(on);
}

void HostApplication::OpenUndoScope(const QString& name) const {
    op().OpenUndoScope(name);
}

void HostApplication::CloseUndoScope(bool commit) const {
    op().CloseUndoScope(commit);
}

void HostApplication::Sync() const {
    t().sync();
}

Deferred<int> Windows::Count() const {
    return Deferred<int>(transport(), op().WindowsCount());
}

Deferred<int> Window::Type() const {
    return Deferred<int>(transport(), op().WindowType(ref()));
}

Page Window::PageOfWindow() const {
    return Page(transport(), op().PageOfWindow(ref()));
}

host::Selection Window::Selection() const {
    return host::Selection(transport(), ref());
}

void Window::DeselectAll() const {
    op().DeselectAll(ref());
}

void Window::Select(const Shape& shape, int flags) const {
    op().Select(ref(), shape.ref(), flags);
}

void Window::Group() const {
    op().Group(ref());
}

Deferred<int> Selection::Count() const {
    return Deferred<int>(transport(), op().SelectionCount(window_));
}

Shape Selection::Item(int index) const {
    return Shape(transport(), op().SelectionItem(window_, index));
}

Document Documents::Item(const QString& name) const {
    return Document(transport(), op().DocumentsItem(name));
}

Document Documents::OpenEx(const QString& fileName, int flags) const {
    return Document(transport(), op().OpenEx(fileName, flags));
}

host::Masters Document::Masters() const {
    return host::Masters(transport(), ref());
}

Master Masters::Item(const QString& name) const {
    return Master(transport(), op().MastersItem(document_, name));
}

Deferred<QString> Master::Name() const {
    return Deferred<QString>(transport(), op().MasterName(ref()));
}

Shape Page::Drop(const Master& master, double x, double y) const {
    return Shape(transport(), op().Drop(ref(), master.ref(), x, y));
}

Shape Page::DrawRectangle(double x1, double y1, double x2, double y2) const {
    return Shape(transport(), op().DrawRectangle(ref(), x1, y1, x2, y2));
}

host::Shapes Page::Shapes() const {
    return host::Shapes(transport(), ref());
}

Shape Shapes::Item(const QString& name) const {
    return Shape(transport(), op().ShapesItem(page_, name));
}

Cell Shape::Cells(const QString& name) const {
    return Cell(transport(), ref(), name);
}

Cell Shape::CellAt(qint16 section, qint16 row, qint16 column) const {
    return Cell(transport(), ref(), section, row, column);
}

Deferred<qint16> Shape::InsertSectionRow(qint16 section, qint16 row, qint16 rowType) const {
    return Deferred<qint16>(transport(), op().InsertSectionRow(ref(), section, row, rowType));
}

void Shape::DeleteSectionRow(qint16 section, qint16 row) const {
    op().DeleteSectionRow(ref(), section, row);
}

void Shape::AssignStyle1(const QString& style) const {
    op().AssignStyle1(ref(), style);
}

void Shape::AssignStyle2(const QString& style) const {
    op().AssignStyle2(ref(), style);
}

void Shape::SetText(const QString& text) const {
    op().SetText(ref(), text);
}

Deferred<QString> Shape::Name() const {
    return Deferred<QString>(transport(), op().ShapeName(ref()));
}

Master Shape::MasterOfShape() const {
    return Master(transport(), op().MasterOfShape(ref()));
}

void Cell::SetFormula(const QString& formula) const {
    if (name_.isEmpty())
        op().SetFormulaAt(shape_, section_, row_, column_, formula);
    else
        op().SetFormula(shape_, name_, formula);
}

Deferred<double> Cell::GetValue() const {
    if (name_.isEmpty())
        return Deferred<double>(transport(), op().GetValueAt(shape_, section_, row_, column_));
    return Deferred<double>(transport(), op().GetValue(shape_, name_));
}

void Cell::SetValue(double value) const {
    if (name_.isEmpty())
        op().SetValueAt(shape_, section_, row_, column_, value);
    else
        op().SetValue(shape_, name_, value);
}

std::optional<HostApplication> GetRunningHost(const QString& serviceName, Transport::Failure* why) {
    TransportPtr transport = Transport::attach(serviceName, why);
    if (!transport)
        return std::nullopt;
    return HostApplication(std::move(transport));
}

} // namespace host
