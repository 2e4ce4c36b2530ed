#pragma once

#include "host/standin/model/CellGraph.h"
#include "host/standin/model/Documents.h"
#include "host/standin/model/History.h"
#include "host/standin/model/LabelText.h"
#include "host/standin/model/Objects.h"
#include "host/standin/model/Placement.h"
#include "host/standin/model/Selection.h"
#include "host/standin/model/ShapeGeometry.h"
#include "host/standin/model/Stencil.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The drawing program's own model: documents (drawings with pages, stencils
// with masters), windows with their selections, shapes with cells and
// geometry. No widgets, no bus: the service and the view both work on it.
// Refusals throw model::Error.
namespace model {

// The parts of the model, each with one job, as they reach each other: the
// application makes them and tells each where the others are.
struct Parts {
    Documents* documents = nullptr;
    CellGraph* cells = nullptr;
    ShapeGeometry* geometry = nullptr;
    History* history = nullptr;
    Selection* selection = nullptr;
    Placement* placement = nullptr;
    LabelText* labels = nullptr;
    // Something a user could see has changed.
    std::function<void()> changed;
};

// What the service and the view call: the host's operations, under the bus
// interface's names where it has them, each handed to the part whose job it is.
class Application : public QObject {
    Q_OBJECT
    friend class DrawingFile; // reads and writes drawings whole

public:
    explicit Application(QString stencilFolder, QObject* parent = nullptr);
    ~Application() override;

    const QString& stencilFolder() const { return documents_.stencilFolder(); }

    // Start-up and the view's commands.
    Document& newDrawing() { return documents_.newDrawing(); }
    void setDrawingScale(double pageScale, double drawingScale) {
        documents_.setDrawingScale(pageScale, drawingScale);
    }
    void activate(Window& window) { documents_.activate(window); }

    // What the application shows.
    Window* ActiveWindow() const { return documents_.activeWindow(); }
    int WindowsCount() const { return static_cast<int>(documents_.windows().size()); }
    const std::vector<std::unique_ptr<Window>>& windows() const { return documents_.windows(); }
    const std::vector<std::unique_ptr<Document>>& documents() const {
        return documents_.documents();
    }
    Page* shownPage() const { return documents_.shownPage(); }
    Window* shownDrawingWindow() const { return documents_.shownDrawingWindow(); }

    qint16 mainWindowHandle() const { return documents_.mainWindowHandle(); }
    void setMainWindowHandle(qint16 handle) { documents_.setMainWindowHandle(handle); }
    bool screenUpdating() const { return documents_.screenUpdating(); }
    void SetScreenUpdating(bool on);

    // Objects by handle; a handle that names no such object is refused.
    Window& windowOf(int handle) const { return documents_.windowOf(handle); }
    Document& documentOf(int handle) const { return documents_.documentOf(handle); }
    Page& pageOf(int handle) const { return documents_.pageOf(handle); }
    Master& masterOf(int handle) const { return documents_.masterOf(handle); }
    Shape& shapeOf(int handle) const { return documents_.shapeOf(handle); }

    // Window and selection.
    Page& PageOfWindow(const Window& window) const { return selection_.pageOfWindow(window); }
    void DeselectAll(Window& window) { selection_.deselectAll(window); }
    void Select(Window& window, Shape& shape, int flags) {
        selection_.select(window, shape, flags);
    }
    int SelectionCount(const Window& window) const { return selection_.selectionCount(window); }
    Shape& SelectionItem(const Window& window, int index) const {
        return selection_.selectionItem(window, index);
    }
    Shape& Group(Window& window) { return selection_.group(window); }
    void deleteSelected(Window& window) { selection_.deleteSelected(window); }

    // Documents.
    Document& DocumentsItem(const QString& name) const { return documents_.documentsItem(name); }
    // Every stencil opens docked and read-only, whatever the flags.
    Document& OpenEx(const QString& fileName, int /*flags*/) { return documents_.openEx(fileName); }
    Master& MastersItem(const Document& document, const QString& name) const {
        return documents_.mastersItem(document, name);
    }

    // Page.
    Shape& Drop(Page& page, Master& master, double x, double y) {
        return documents_.drop(page, master, x, y);
    }
    Shape& DrawRectangle(Page& page, double x1, double y1, double x2, double y2) {
        return documents_.drawRectangle(page, x1, y1, x2, y2);
    }
    Shape& ShapesItem(const Page& page, const QString& name) const {
        return documents_.shapesItem(page, name);
    }

    // Shape.
    void AssignStyle1(Shape& shape, const QString& style) { documents_.assignStyle1(shape, style); }
    void AssignStyle2(Shape& shape, const QString& style) { documents_.assignStyle2(shape, style); }
    void SetText(Shape& shape, const QString& text) { documents_.setText(shape, text); }
    static constexpr int maxOwnText = Documents::maxOwnText;
    int InsertSectionRow(Shape& shape, int section, int row, int rowType) {
        return geometry_.insertSectionRow(shape, section, row, rowType);
    }
    void DeleteSectionRow(Shape& shape, int section, int row) {
        geometry_.deleteSectionRow(shape, section, row);
    }

    // Cells (CellGraph says how values pass on and what is refused).
    bool HasCell(const Shape& shape, const QString& cell) const {
        return cells_.hasCell(shape, cell);
    }
    void SetFormula(Shape& shape, const QString& cell, const QString& formula) {
        cells_.setFormula(shape, cell, formula);
    }
    double GetValue(Shape& shape, const QString& cell) { return cells_.getValue(shape, cell); }
    void SetValue(Shape& shape, const QString& cell, double value) {
        cells_.setValue(shape, cell, value);
    }
    void SetFormulaAt(Shape& shape, int section, int row, int column, const QString& formula) {
        cells_.setFormulaAt(shape, section, row, column, formula);
    }
    double GetValueAt(Shape& shape, int section, int row, int column) {
        return cells_.getValueAt(shape, section, row, column);
    }
    void SetValueAt(Shape& shape, int section, int row, int column, double value) {
        cells_.setValueAt(shape, section, row, column, value);
    }
    double valueOf(Shape& shape, QStringView cell) { return cells_.valueOf(shape, cell); }
    double currentValue(Shape& shape, const Cell& cell) { return cells_.currentValue(shape, cell); }
    quint64 evaluations() const { return cells_.evaluations(); }
    void setShapeLimit(int limit) { documents_.setShapeLimit(limit); }

    // Where shapes show.
    using PathPoint = Placement::PathPoint;
    double paperPerDrawing(Page& page) { return placement_.paperPerDrawing(page); }
    Affine localToPage(Shape& shape) { return placement_.localToPage(shape); }
    std::vector<Point> pageCorners(Shape& shape) { return placement_.pageCorners(shape); }
    double segmentBow(Shape& shape) { return placement_.segmentBow(shape); }
    std::vector<PathPoint> pagePath(Shape& shape) { return placement_.pagePath(shape); }

    // Label text.
    using TextPlace = LabelText::TextPlace;
    QString text(Shape& shape) { return labels_.text(shape); }
    LabelUnit textUnit(Shape& shape) { return labels_.textUnit(shape); }
    TextPlace textPlacement(Shape& shape) { return labels_.textPlacement(shape); }
    TextPlace placedText(Shape& shape) { return labels_.placedText(shape); }

    // Undo (History says how steps are made and owned).
    void beginStep(const QString& name) { history_.beginStep(name); }
    void endStep(bool commit) { history_.endStep(commit); }
    int stepDepth() const { return history_.stepDepth(); }
    void nameNextStep(const QString& name) { history_.nameNextStep(name); }
    void closeLooseStep() { history_.closeLooseStep(); }
    bool undo(Document& drawing) { return history_.undo(drawing); }
    bool redo(Document& drawing) { return history_.redo(drawing); }
    void setStepOwner(const QString& owner) { history_.setStepOwner(owner); }
    bool stepCrossed() const { return history_.stepCrossed(); }

signals:
    // Something a user could see has changed.
    void changed();
    void screenUpdatingChanged(bool on);

private:
    Parts parts_;
    Documents documents_;
    CellGraph cells_;
    ShapeGeometry geometry_;
    History history_;
    Selection selection_;
    Placement placement_;
    LabelText labels_;
};

} // namespace model
