#include "host/Host.h"

#include "plandra_interface.h"

namespace host {

std::optional<Window> HostApplication::ActiveWindow() const {
    const int window = t().take([&](auto& p) { return p.ActiveWindow(); });
    if (window == 0)
        return std::nullopt;
    return Window(transport(), window);
}

host::Windows HostApplication::Windows() const {
    return host::Windows(transport());
}
host::Documents HostApplication::Documents() const {
    return host::Documents(transport());
}

qint16 HostApplication::MainWindowHandle() const {
    return t().take([&](auto& p) { return p.MainWindowHandle(); });
}

void HostApplication::SetScreenUpdating(bool on) const {
    t().post([&](auto& p) { return p.SetScreenUpdating(on); });
}

void HostApplication::SetScreenUpdatingUnawaited(bool on) const {
    t().forget(QStringLiteral("SetScreenUpdating"), {on});
}

void HostApplication::Sync() const {
    t().sync();
}

int Windows::Count() const {
    return t().take([&](auto& p) { return p.WindowsCount(); });
}

int Window::Type() const {
    return t().take([&](auto& p) { return p.WindowType(handle_); });
}

Page Window::PageOfWindow() const {
    return Page(transport(), t().take([&](auto& p) { return p.PageOfWindow(handle_); }));
}

host::Selection Window::Selection() const {
    return host::Selection(transport(), handle_);
}

void Window::DeselectAll() const {
    t().post([&](auto& p) { return p.DeselectAll(handle_); });
}

void Window::Select(const Shape& shape, int flags) const {
    t().post([&](auto& p) { return p.Select(handle_, shape.handle(), flags); });
}

void Window::Group() const {
    // A refused grouping must be known before the placement asks whether a
    // drawing is shown.
    t().post([&](auto& p) { return p.Group(handle_); });
    t().sync();
}

int Selection::Count() const {
    return t().take([&](auto& p) { return p.SelectionCount(handle_); });
}

Shape Selection::Item(int index) const {
    return Shape(transport(), t().take([&](auto& p) { return p.SelectionItem(handle_, index); }));
}

Document Documents::Item(const QString& name) const {
    return Document(transport(), t().take([&](auto& p) { return p.DocumentsItem(name); }));
}

Document Documents::OpenEx(const QString& fileName, int flags) const {
    return Document(transport(), t().take([&](auto& p) { return p.OpenEx(fileName, flags); }));
}

host::Masters Document::Masters() const {
    return host::Masters(transport(), handle_);
}

Master Masters::Item(const QString& name) const {
    return Master(transport(), t().take([&](auto& p) { return p.MastersItem(handle_, name); }));
}

QString Master::Name() const {
    return t().take([&](auto& p) { return p.MasterName(handle_); });
}

Shape Page::Drop(const Master& master, double x, double y) const {
    return Shape(transport(),
                 t().take([&](auto& p) { return p.Drop(handle_, master.handle(), x, y); }));
}

Shape Page::DrawRectangle(double x1, double y1, double x2, double y2) const {
    return Shape(transport(),
                 t().take([&](auto& p) { return p.DrawRectangle(handle_, x1, y1, x2, y2); }));
}

host::Shapes Page::Shapes() const {
    return host::Shapes(transport(), handle_);
}

Shape Shapes::Item(const QString& name) const {
    return Shape(transport(), t().take([&](auto& p) { return p.ShapesItem(handle_, name); }));
}

Cell Shape::Cells(const QString& name) const {
    return Cell(transport(), handle_, name);
}

Cell Shape::CellAt(qint16 section, qint16 row, qint16 column) const {
    return Cell(transport(), handle_, section, row, column);
}

Deferred<qint16> Shape::InsertSectionRow(qint16 section, qint16 row, qint16 rowType) const {
    return Deferred<qint16>(transport(), t().defer([&](auto& p) {
        return p.InsertSectionRow(handle_, section, row, rowType);
    }));
}

void Shape::DeleteSectionRow(qint16 section, qint16 row) const {
    t().post([&](auto& p) { return p.DeleteSectionRow(handle_, section, row); });
}

void Shape::AssignStyle1(const QString& style) const {
    t().post([&](auto& p) { return p.AssignStyle1(handle_, style); });
}

void Shape::AssignStyle2(const QString& style) const {
    t().post([&](auto& p) { return p.AssignStyle2(handle_, style); });
}

QString Shape::Name() const {
    return t().take([&](auto& p) { return p.ShapeName(handle_); });
}

std::optional<Master> Shape::MasterOfShape() const {
    const int master = t().take([&](auto& p) { return p.MasterOfShape(handle_); });
    if (master == 0)
        return std::nullopt;
    return Master(transport(), master);
}

void Cell::SetFormula(const QString& formula) const {
    if (name_.isEmpty())
        t().post(
            [&](auto& p) { return p.SetFormulaAt(handle_, section_, row_, column_, formula); });
    else
        t().post([&](auto& p) { return p.SetFormula(handle_, name_, formula); });
}

double Cell::GetValue() const {
    if (name_.isEmpty())
        return t().take([&](auto& p) { return p.GetValueAt(handle_, section_, row_, column_); });
    return t().take([&](auto& p) { return p.GetValue(handle_, name_); });
}

void Cell::SetValue(double value) const {
    if (name_.isEmpty())
        t().post([&](auto& p) { return p.SetValueAt(handle_, section_, row_, column_, value); });
    else
        t().post([&](auto& p) { return p.SetValue(handle_, name_, value); });
}

std::optional<HostApplication> GetRunningHost(const QString& serviceName) {
    TransportPtr transport = Transport::attach(serviceName);
    if (!transport)
        return std::nullopt;
    return HostApplication(std::move(transport));
}

} // namespace host
