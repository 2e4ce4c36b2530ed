#include "ModelFloor.h"

#include "Floor.h"

#include "host/standin/model/DrawingFile.h"
#include "host/standin/model/Error.h"
#include "host/standin/model/Model.h"
#include "traverse/FormulaText.h"

#include <functional>
#include <vector>

namespace bench {
namespace {

// The drawing check, as the Apply makes it: the windows, the active window,
// its type, its page.
model::Page& checkDrawing(model::Application& app) {
    app.WindowsCount();
    model::Window& window = *app.ActiveWindow();
    (void)window.type();
    return app.PageOfWindow(window);
}

// The Apply's shapes made on app, whose drawing is new and empty; the time
// it took. Throws model::Error as the model refuses.
double makeOutline(model::Application& app, const traverse::OutlinePlan& plan) {
    // Start-up's part, not timed: the stencil and its master.
    model::Document& stencil = app.OpenEx(QStringLiteral("Annotations.QSX"), 4);
    const std::int64_t start = now();
    model::Page& page = checkDrawing(app);
    model::Window& window = *app.ActiveWindow();
    app.SetScreenUpdating(false);
    // One step of the drawing's undo, as the Apply's undo scope makes it.
    app.beginStep(QStringLiteral("Lotwright outline"));

    const QVector<QPointF>& corners = plan.corners;
    const int last = plan.lastSegment;
    double maxX = -1e15, maxY = -1e15;
    for (int i = 0; i <= last; ++i) {
        maxX = std::max(maxX, corners[i].x());
        maxY = std::max(maxY, corners[i].y());
    }
    model::Shape& polygon = app.DrawRectangle(page, plan.minX, plan.minY, maxX, maxY);
    app.AssignStyle1(polygon, QStringLiteral("None"));
    for (int k = 0; k < 3; ++k)
        app.DeleteSectionRow(polygon, 10, 2);
    for (int i = 0; i <= last; ++i) {
        if (i >= 1)
            app.InsertSectionRow(polygon, 10, i + 1, 139);
        app.SetValueAt(polygon, 10, i + 1, 0, corners[i].x() - plan.minX);
        app.SetValueAt(polygon, 10, i + 1, 1, corners[i].y() - plan.minY);
    }

    model::Master& master = app.MastersItem(stencil, QStringLiteral("Bornelle"));
    std::vector<model::Shape*> segments;
    for (int i = 0; i <= last; ++i) {
        model::Shape& shape = app.Drop(page, master, 0, 0);
        app.SetFormula(shape, QStringLiteral("BeginX"), traverse::formulaNumber(corners[i].x()));
        app.SetFormula(shape, QStringLiteral("BeginY"), traverse::formulaNumber(corners[i].y()));
        app.SetFormula(shape, QStringLiteral("EndX"), traverse::formulaNumber(corners[i + 1].x()));
        app.SetFormula(shape, QStringLiteral("EndY"), traverse::formulaNumber(corners[i + 1].y()));
        if (!plan.clockwise())
            app.SetFormula(shape, QStringLiteral("FlipY"), traverse::formulaTrue());
        segments.push_back(&shape);
    }
    app.SetScreenUpdating(true);

    app.DeselectAll(window);
    app.Select(window, polygon, 2);
    app.AssignStyle2(polygon, QStringLiteral("None"));
    for (model::Shape* segment : segments)
        app.Select(window, *segment, 2);
    app.Group(window);

    model::Page& shown = checkDrawing(app);
    model::Shape& group = app.SelectionItem(window, 1);
    model::Shape& sheet = app.ShapesItem(shown, QStringLiteral("ThePage"));
    app.SetFormula(group, QStringLiteral("LockWidth"), QStringLiteral("1"));
    app.SetFormula(group, QStringLiteral("LockHeight"), QStringLiteral("1"));
    const double pw = app.GetValue(sheet, QStringLiteral("PageWidth"));
    const double w = app.GetValue(group, QStringLiteral("Width"));
    const double px = app.GetValue(group, QStringLiteral("PinX"));
    app.SetValue(group, QStringLiteral("PinX"), (pw / 2 + px) - (w / 2 + plan.minX));
    const double ph = app.GetValue(sheet, QStringLiteral("PageHeight"));
    const double h = app.GetValue(group, QStringLiteral("Height"));
    const double py = app.GetValue(group, QStringLiteral("PinY"));
    app.SetValue(group, QStringLiteral("PinY"), (ph / 2 + py) - (h / 2 + plan.minY));
    (void)group.name();
    app.endStep(true);
    (void)app.mainWindowHandle();
    return static_cast<double>(now() - start);
}

} // namespace

double modelFloorNs(const traverse::OutlinePlan& plan, const QString& stencilFolder, QString* why) {
    model::Application app(stencilFolder);
    app.newDrawing();
    try {
        return makeOutline(app, plan);
    } catch (const model::Error& e) {
        *why = e.name() + QStringLiteral(": ") + e.text();
        return -1;
    }
}

bool modelUndo(const traverse::OutlinePlan& plan, const QString& stencilFolder, UndoFigures* out,
               QString* why) {
    model::Application app(stencilFolder);
    model::Document& drawing = app.newDrawing();
    try {
        out->makeNs = makeOutline(app, plan);
        const std::int64_t a = now();
        const bool undone = app.undo(drawing);
        const std::int64_t b = now();
        const bool redone = app.redo(drawing);
        const std::int64_t c = now();
        if (!undone || !redone) {
            *why = QStringLiteral("the drawing had no step to undo or redo");
            return false;
        }
        out->undoNs = static_cast<double>(b - a);
        out->redoNs = static_cast<double>(c - b);
        return true;
    } catch (const model::Error& e) {
        *why = e.name() + QStringLiteral(": ") + e.text();
        return false;
    }
}

bool modelFile(const traverse::OutlinePlan& plan, const QString& stencilFolder, FileFigures* out,
               QString* why) {
    model::Application app(stencilFolder);
    model::Document& drawing = app.newDrawing();
    try {
        out->makeNs = makeOutline(app, plan);
        const std::int64_t a = now();
        const std::function<QByteArray()> write = model::DrawingFile::writer(app, drawing);
        const std::int64_t b = now();
        const QByteArray bytes = write();
        const std::int64_t c = now();
        model::Application other(stencilFolder);
        const std::int64_t d = now();
        model::DrawingFile::read(other, bytes);
        const std::int64_t e = now();
        out->saveMainNs = static_cast<double>(b - a);
        out->saveNs = static_cast<double>(c - a);
        out->openNs = static_cast<double>(e - d);
        out->bytes = bytes.size();
        return true;
    } catch (const model::Error& e) {
        *why = e.name() + QStringLiteral(": ") + e.text();
        return false;
    }
}

} // namespace bench
