#pragma once

#include "host/standin/model/Objects.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace model {

struct Parts;

// The open documents with their pages and shapes, the windows that show
// them, and every object by its handle: drawings made, stencils read from the
// stencil folder, shapes dropped, drawn, styled and given text, and shapes
// taken off their page and put back (by undo and delete).
class Documents {
public:
    Documents(Parts& parts, QString stencilFolder);
    ~Documents();

    const QString& stencilFolder() const { return stencilFolder_; }

    Document& newDrawing(); // with one page and its window, which becomes active
    // The drawing scale of the drawings made from now on: pageScale paper
    // inches show drawingScale inches of the drawing. Both must be positive.
    void setDrawingScale(double pageScale, double drawingScale);
    void activate(Window& window);

    Window* activeWindow() const { return active_; }
    const std::vector<std::unique_ptr<Window>>& windows() const { return windows_; }
    const std::vector<std::unique_ptr<Document>>& documents() const { return documents_; }
    // The page of the active window; when a stencil window is active, the page
    // of the drawing window that was active last; null without a drawing.
    Page* shownPage() const;
    // The window whose selection the shown page's selection is, or null.
    Window* shownDrawingWindow() const;

    qint16 mainWindowHandle() const { return mainWindowHandle_; }
    void setMainWindowHandle(qint16 handle) { mainWindowHandle_ = handle; }
    bool screenUpdating() const { return screenUpdating_; }
    // Gives whether it changed.
    bool setScreenUpdating(bool on);

    // Objects by handle; a handle that names no such object is refused.
    Window& windowOf(int handle) const;
    Document& documentOf(int handle) const;
    Page& pageOf(int handle) const;
    Master& masterOf(int handle) const;
    Shape& shapeOf(int handle) const;

    // openEx opens a stencil from the stencil folder by its bare file name; a
    // stencil already open is given as it is. The active window stays: the
    // stencil's window docks beside it.
    Document& documentsItem(const QString& name) const;
    Document& openEx(const QString& fileName);
    Master& mastersItem(const Document& document, const QString& name) const;

    Shape& drop(Page& page, Master& master, double x, double y);
    Shape& drawRectangle(Page& page, double x1, double y1, double x2, double y2);
    // Any shape of the page by name, group members and the page sheet
    // "ThePage" included; names are compared without regard to case.
    Shape& shapesItem(const Page& page, const QString& name) const;
    void assignStyle1(Shape& shape, const QString& style);
    void assignStyle2(Shape& shape, const QString& style);
    // The text of a shape whose master shows its own; refused for any other
    // and for a text longer than maxOwnText.
    void setText(Shape& shape, const QString& text);
    static constexpr int maxOwnText = 100000;

    // Lowers the number of shapes a page holds (maxShapesPerPage), for tests.
    void setShapeLimit(int limit) { shapeLimit_ = limit; }

    // Making objects, for the parts that do.
    int issue(Object& object);
    Window& addWindow(int type, Document& document, Page* page);
    std::unique_ptr<Shape> makeShape(ShapeKind kind);
    Shape& addShape(Page& page, std::unique_ptr<Shape> shape);
    void checkRoom(const Page& page) const;
    // A change to what the file of the drawing that holds shape holds.
    void edited(const Shape& shape);
    void edited(Document* document);

    // Shapes off their page and back, with the cells of other shapes that
    // name theirs linked again.
    void takeOut(Page& page, const std::vector<Shape*>& shapes, bool fromTopLevel,
                 std::vector<std::unique_ptr<Shape>>& owned, std::vector<std::size_t>& places,
                 std::vector<Shape*>& outside);
    void putBack(Page& page, std::vector<std::unique_ptr<Shape>>& owned,
                 const std::vector<std::size_t>& places, bool toTopLevel,
                 const std::vector<Shape*>& outside);

private:
    friend class DrawingFile; // reads and writes drawings whole

    // The style of that name, or refused.
    const Style& styleNamed(const QString& style) const;
    template <typename T> T& lookup(int handle, const QString& error, const char* what) const;
    // The stencil file in the stencil folder for a bare file name, its links
    // resolved, or empty when there is none.
    QString stencilPath(const QString& fileName) const;
    Document& loadStencil(const QString& path, const QString& name);

    Parts& parts_;
    QString stencilFolder_;
    std::vector<std::unique_ptr<Document>> documents_;
    std::vector<std::unique_ptr<Window>> windows_;
    Window* active_ = nullptr;
    Window* lastDrawingWindow_ = nullptr;
    QHash<int, Object*> objects_;
    int nextHandle_ = 1;
    int nextDrawing_ = 1;
    double pageScale_ = defaultPageScale;
    double drawingScale_ = defaultDrawingScale;
    bool screenUpdating_ = true;
    qint16 mainWindowHandle_ = 1;
    int shapeLimit_ = maxShapesPerPage;
};

} // namespace model
