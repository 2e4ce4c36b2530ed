#pragma once

#include "host/standin/model/Cell.h"
#include "host/standin/model/Error.h"
#include "host/standin/model/Formula.h"
#include "host/standin/model/Label.h"
#include "host/standin/model/Plane.h"
#include "host/standin/model/Stencil.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class QUndoStack;

// The drawing program's own model: documents (drawings with pages, stencils
// with masters), windows with their selections, shapes with cells and
// geometry. No widgets, no bus: the service and the view both work on it.
//
// Every object that callers hold carries a handle, a positive number unique in
// the application; 0 names nothing. A handle, once given, names its object for
// good: a shape that is deleted is kept by the step of its drawing's undo stack
// that deleted it, its handle refused until undo brings it back.
//
// Refusals throw model::Error.
namespace model {

class Application;
class DrawingFile;
class Document;
class Page;
class Master;
class Shape;
class Step;

// The window types.
constexpr int drawingWindowType = 1;
constexpr int stencilWindowType = 2;

// Select flag that adds to the selection; every other value replaces it.
constexpr int selectAdd = 2;

// Most shapes a page holds, group members and groups included.
constexpr int maxShapesPerPage = 100000;

// The paper a page is printed on, in inches. A page's lengths are in drawing
// units, inches of the real world; its sheet's "PageScale" (paper inches) and
// "DrawingScale" (drawing inches) say how long a drawing length is on paper,
// and "PageWidth" and "PageHeight" give the paper's size in drawing units.
constexpr double paperWidth = 11;
constexpr double paperHeight = 8.5;
// 1 in = 100 ft.
constexpr double defaultPageScale = 1;
constexpr double defaultDrawingScale = 1200;

// A named set of line and fill. AssignStyle1 takes a style's line, AssignStyle2
// its fill. "None" has neither.
struct Style {
    QString name;
    bool line = false;
    double lineWeight = 0; // paper inches, whatever the drawing scale
    bool fill = false;
    bool dashed = false; // a line drawn in dashes, as a closing line that no call gives
    bool fine = false;   // dashed: short dashes far apart, as a tie that is no line of the parcel
};
// The line style of a segment that closes a traverse the calls leave open,
// and of a tie from a monument to the point of beginning.
inline const QString& closingLineStyle = wire::style::closingLine;
inline const QString& tieLineStyle = wire::style::tieLine;
const std::vector<Style>& Styles();
const Style* FindStyle(QStringView name);

class Object {
public:
    virtual ~Object() = default;
    int handle() const { return handle_; }

private:
    friend class Application;
    int handle_ = 0;
};

class Shape : public Object {
public:
    const QString& name() const { return name_; }
    ShapeKind kind() const { return kind_; }
    Page* page() const { return page_; }
    Master* master() const { return master_; }
    Shape* parent() const { return parent_; }
    const std::vector<Shape*>& members() const { return members_; }
    const QString& style1() const { return style1_; }
    const QString& style2() const { return style2_; }
    TextKind textKind() const { return text_; }
    // The text a client set, for a shape whose text is its own.
    const QString& ownText() const { return ownText_; }
    // The layer its master puts it on in DXF; empty for its kind's.
    const QString& layer() const { return layer_; }
    const std::vector<Cell>& cells() const { return cells_; }
    // Section 10; row 0 is the component row. Empty for groups and the page sheet.
    const GeometryRows& geometry() const { return geometry_; }

private:
    friend class Application;
    friend class DrawingFile; // reads and writes drawings whole
    friend class Step;        // keeps what a shape was
    QString name_;
    ShapeKind kind_ = ShapeKind::Box;
    Page* page_ = nullptr; // null for a master's own shape
    Master* master_ = nullptr;
    Shape* parent_ = nullptr;
    std::vector<Shape*> members_;
    QString style1_;
    QString style2_;
    TextKind text_ = TextKind::None;
    QString ownText_;
    QString layer_;
    std::vector<Cell> cells_;
    GeometryRows geometry_;
    // Where the formulas that name geometry cells are, so that a row inserted
    // or deleted visits those and no others.
    int cellMentions_ = 0;         // cells_ whose formula names one
    std::vector<int> rowMentions_; // rows with such a formula, ascending
    int namedMentions_ = 0;        // cells, rows' too, that name one by its shape's name
};

class Page : public Object {
public:
    const QString& name() const { return name_; }
    Document* document() const { return document_; }
    // The page sheet "ThePage" with "PageWidth", "PageHeight" (drawing units),
    // "PageScale" and "DrawingScale".
    Shape& sheet() const { return *sheet_; }
    // The shapes on the page, bottom first; group members are inside their groups.
    const std::vector<Shape*>& topLevel() const { return topLevel_; }
    // Every shape of the page but the sheet, in the order they were made.
    std::vector<Shape*> allShapes() const;
    int shapeCount() const { return static_cast<int>(shapes_.size()); }

private:
    friend class Application;
    friend class DrawingFile; // reads and writes drawings whole
    friend class Step;        // puts the top level back
    QString name_;
    Document* document_ = nullptr;
    std::unique_ptr<Shape> sheet_;
    std::vector<std::unique_ptr<Shape>> shapes_;
    std::vector<Shape*> topLevel_;
    QHash<QString, Shape*> byName_; // lower-case names
    // Shapes (not the sheet) whose formulas name geometry cells by their
    // shape's name: those that a row of another shape coming or going may
    // renumber. A formula naming its own shape's rows without a name is its
    // shape's business alone.
    QSet<Shape*> mentioning_;
    int nextSheet_ = 1;
};

class Master : public Object {
public:
    const QString& name() const { return name_; }
    Document* stencil() const { return stencil_; }
    const Shape& shape() const { return *shape_; }

private:
    friend class Application;
    friend class DrawingFile; // reads and writes drawings whole
    QString name_;
    Document* stencil_ = nullptr;
    std::unique_ptr<Shape> shape_;
};

class Document : public Object {
public:
    enum class Kind { Drawing, Stencil };
    const QString& name() const { return name_; }
    Kind kind() const { return kind_; }
    const std::vector<std::unique_ptr<Page>>& pages() const { return pages_; }
    const std::vector<std::unique_ptr<Master>>& masters() const { return masters_; }
    // Every change to what the drawing's file holds, one step a command; its
    // clean state is the drawing as it was last read or written. A drawing's
    // file keeps no history.
    QUndoStack& undoStack() const { return *undoStack_; }
    // The file the drawing was last read from or written to; none for a new one.
    const QString& filePath() const { return filePath_; }
    // The drawing is now as the file at path holds it.
    void keptIn(const QString& path);
    // Changed since it was last read or written (a new drawing: since it was made).
    bool isModified() const;

    Document();
    ~Document() override;

private:
    friend class Application;
    friend class DrawingFile; // reads and writes drawings whole
    QString name_;
    Kind kind_ = Kind::Drawing;
    QString filePath_;
    std::unique_ptr<QUndoStack> undoStack_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::vector<std::unique_ptr<Master>> masters_;
};

class Window : public Object {
public:
    int type() const { return type_; }
    Document* document() const { return document_; }
    Page* page() const { return page_; } // null for a stencil window
    const std::vector<Shape*>& selection() const { return selection_; }

private:
    friend class Application;
    int type_ = drawingWindowType;
    Document* document_ = nullptr;
    Page* page_ = nullptr;
    std::vector<Shape*> selection_;
    QSet<const Shape*> selected_; // the same shapes, to look them up
};

class Application : public QObject {
    Q_OBJECT
    friend class DrawingFile;
    friend class Step;

public:
    explicit Application(QString stencilFolder, QObject* parent = nullptr);
    ~Application() override;

    const QString& stencilFolder() const { return stencilFolder_; }

    // Start-up and the view's commands.
    Document& NewDrawing(); // with one page and its window, which becomes active
    // The drawing scale of the drawings made from now on: pageScale paper
    // inches show drawingScale inches of the drawing. Both must be positive.
    void SetDrawingScale(double pageScale, double drawingScale);
    void Activate(Window& window);

    // What the application shows.
    Window* ActiveWindow() const { return active_; }
    int WindowsCount() const { return static_cast<int>(windows_.size()); }
    const std::vector<std::unique_ptr<Window>>& windows() const { return windows_; }
    const std::vector<std::unique_ptr<Document>>& documents() const { return documents_; }
    // The page of the active window; when a stencil window is active, the page
    // of the drawing window that was active last; null without a drawing.
    Page* ShownPage() const;
    // The window whose selection the shown page's selection is, or null.
    Window* ShownDrawingWindow() const;

    qint16 mainWindowHandle() const { return mainWindowHandle_; }
    void setMainWindowHandle(qint16 handle) { mainWindowHandle_ = handle; }

    bool screenUpdating() const { return screenUpdating_; }
    void SetScreenUpdating(bool on);

    // Objects by handle; a handle that names no such object is refused.
    Window& WindowOf(int handle) const;
    Document& DocumentOf(int handle) const;
    Page& PageOf(int handle) const;
    Master& MasterOf(int handle) const;
    Shape& ShapeOf(int handle) const;

    // Window and selection. Select adds with selectAdd and replaces the
    // selection otherwise. A member of a group can be selected too; grouping it
    // takes it out of its old group with its cells as they are. A new group's
    // members keep their cells, which now count in the group's frame (at that
    // moment the page's); its pin sits at the middle of their extent, where
    // LocPinX and LocPinY say it is in that frame, and moving or turning the
    // group moves or turns them on the page.
    Page& PageOfWindow(const Window& window) const;
    void DeselectAll(Window& window);
    void Select(Window& window, Shape& shape, int flags);
    int SelectionCount(const Window& window) const;
    Shape& SelectionItem(const Window& window, int index) const; // from 1
    Shape& Group(Window& window);
    // Deletes the window's selection, a group with its members. Cells of other
    // shapes whose formulas name a deleted cell keep their last values; their
    // formulas name no cell from then on, until undo brings the shape back.
    void Delete(Window& window);

    // Documents. OpenEx opens a stencil from the stencil folder by its bare
    // file name; a stencil already open is given as it is. The active window
    // stays: the stencil's window docks beside it.
    Document& DocumentsItem(const QString& name) const;
    Document& OpenEx(const QString& fileName, int flags);
    Master& MastersItem(const Document& document, const QString& name) const;

    // Page.
    Shape& Drop(Page& page, Master& master, double x, double y);
    Shape& DrawRectangle(Page& page, double x1, double y1, double x2, double y2);
    // Any shape of the page by name, group members and the page sheet
    // "ThePage" included; names are compared without regard to case.
    Shape& ShapesItem(const Page& page, const QString& name) const;

    // Shape.
    void AssignStyle1(Shape& shape, const QString& style);
    void AssignStyle2(Shape& shape, const QString& style);
    // The text of a shape whose master shows its own; refused for any other
    // and for a text longer than maxOwnText.
    void SetText(Shape& shape, const QString& text);
    static constexpr int maxOwnText = 100000;
    int InsertSectionRow(Shape& shape, int section, int row, int rowType);
    void DeleteSectionRow(Shape& shape, int section, int row);

    // Cells by name (Geometry1.X1 names column 0 of row 1) or by place.
    //
    // SetValue on a cell whose formula only names another cell ("Sheet.7!Angle")
    // passes the value on to that cell, and on along such names, so that turning
    // a shape whose angle follows another turns the other one; where the names
    // come back in a cycle every cell of it takes the value and keeps its
    // formula. Otherwise the value becomes the cell's formula. On a line the
    // cells that follow from its end points (PinX, PinY, Width, Angle) take a
    // value by moving the ends and refuse a formula.
    //
    // A formula that would make a cell depend on itself is refused (BadFormula)
    // unless every formula on the way only names a cell, as two angles that
    // follow each other. A value change is carried out whole or refused
    // (BadValue) with nothing changed: when a line it moves could no longer be
    // measured, or when it would pass on to too many cells.
    //
    // The locks (LockWidth, LockHeight, LockRotate) are cells like the others:
    // they keep a user of the view from turning a shape and do not stop a caller.
    bool HasCell(const Shape& shape, const QString& cell) const;
    void SetFormula(Shape& shape, const QString& cell, const QString& formula);
    double GetValue(Shape& shape, const QString& cell);
    void SetValue(Shape& shape, const QString& cell, double value);
    void SetFormulaAt(Shape& shape, int section, int row, int column, const QString& formula);
    double GetValueAt(Shape& shape, int section, int row, int column);
    void SetValueAt(Shape& shape, int section, int row, int column, double value);

    // The value of a cell the shape is known to have (0 when it has not).
    double ValueOf(Shape& shape, QStringView cell);
    // The value of one of shape's cells, as it is now.
    double CurrentValue(Shape& shape, const Cell& cell) {
        return evaluate(shape, const_cast<Cell&>(cell));
    }

    // Formulas computed so far: each cell is computed at most once after each
    // change, however many formulas name it.
    quint64 evaluations() const { return evaluations_; }
    // Lowers the number of shapes a page holds (maxShapesPerPage), for tests.
    void setShapeLimit(int limit) { shapeLimit_ = limit; }

    // Paper inches per drawing inch on the page: PageScale / DrawingScale,
    // or 1 while either is not a positive number.
    double PaperPerDrawing(Page& page);

    // Where a shape shows on its page.
    Affine LocalToPage(Shape& shape);
    // Box and group: the corners of the box; line: its two end points. Page
    // coordinates.
    std::vector<Point> PageCorners(Shape& shape);
    struct PathPoint {
        bool move = false;
        Point at;
        // An arc to this point from the one before: its bow in page units,
        // above 0 for an arc that runs counterclockwise on the page.
        bool arc = false;
        double bow = 0;
    };
    // A segment drawn as an arc: the bow of its arc row, 0 for a straight line.
    double SegmentBow(Shape& shape);
    // Section 10 as a path in page coordinates.
    std::vector<PathPoint> PagePath(Shape& shape);
    // The shape's text (the "bearing-distance" label of a line), or empty.
    QString Text(Shape& shape);
    // The unit its label gives the length in: feet, unless its user-defined
    // cells User.UnitInches and User.UnitMark name a known unit.
    LabelUnit TextUnit(Shape& shape);
    // Where the text sits: a point beside the middle of the line, on its left
    // as seen along the line, on its right when FlipY is true; and the
    // direction of the line on the page (radians). A line whose
    // User.LabelPlace is 1 has its label placed by its cells instead:
    // User.LabelPosition along the line (0 its start, 1 its end, along an
    // arc by its angle), User.LabelOffset (paper inches from the line to
    // the label's near edge), User.LabelSide (-1 the other side), the label
    // turned along the line (an arc's tangent) there; User.LabelTag above 0
    // shows the tag L1, C1 or T1 (a curve's, a tie's) instead of the label,
    // below 0 nothing.
    struct TextPlace {
        Point anchor;
        Point outward; // unit vector from the line to the anchor
        double direction = 0;
        double offset = -1; // paper inches to the near edge; below 0 the host's own gap
    };
    TextPlace TextPlacement(Shape& shape);
    // Where the label cells put it.
    TextPlace PlacedText(Shape& shape);

    // Undo. Every change to a drawing is recorded as it is made, at the
    // granularity of shapes (what a shape was when a step first changed it,
    // shapes made and deleted), and becomes a step of its drawing's undo stack.
    // BeginStep and EndStep make one step of everything between them, named
    // by the outermost; nested ones join it. EndStep(false) at the outermost
    // takes back what the step did. A change outside any makes a step of its
    // own, named by NameNextStep, which FinishStep closes (each public change
    // closes it too).
    void BeginStep(const QString& name);
    void EndStep(bool commit);
    int stepDepth() const { return stepDepth_; }
    void NameNextStep(const QString& name) { implicitName_ = name; }
    void FinishStep();
    // Undo and Redo the drawing's last step; not while a step is open.
    bool Undo(Document& drawing);
    bool Redo(Document& drawing);
    // Steps belong to their owner (a client, or the program itself, ""): what
    // is changed is recorded in the owner's open step, and another owner's
    // changes meanwhile are steps of their own. Where one of those changes
    // what an open step has changed, the open step so far goes onto the undo
    // stack first, to stay in order, and can then no longer be taken back.
    void SetStepOwner(const QString& owner);
    // Whether the owner's open step has had to go onto the stack so.
    bool stepCrossed() const { return stepCrossed_; }

signals:
    // Something a user could see has changed.
    void changed();
    void screenUpdatingChanged(bool on);

private:
    template <typename T> T& lookup(int handle, const QString& error, const char* what) const;
    int issue(Object& object);
    void touch() { emit changed(); }
    // A change to what the file of the drawing that holds shape holds.
    void edited(const Shape& shape);
    void edited(Document* document);

    Window& addWindow(int type, Document& document, Page* page);
    std::unique_ptr<Shape> makeShape(ShapeKind kind);
    Shape& addShape(Page& page, std::unique_ptr<Shape> shape);
    void addCell(Shape& shape, const QString& name, const QString& formula, bool computed = false);
    void addRow(Shape& shape, int type, const QString& x, const QString& y);
    // Names rows from `from` on after their numbers changed; rows before it keep theirs.
    void nameRows(Shape& shape, std::size_t from = 1);
    // A cell's formula and what is known about it change only here.
    void setExpr(Shape& shape, Cell& cell, formula::Expr expr);
    void setNumber(Shape& shape, Cell& cell, double value);
    void indexMentions(Shape& shape);
    void listMentioning(Shape& shape);
    // The stencil file in the stencil folder for a bare file name, its links
    // resolved, or empty when there is none.
    QString stencilPath(const QString& fileName) const;
    Document& loadStencil(const QString& path, const QString& name);
    void checkRoom(const Page& page) const;

    // Recording steps (History.cpp): before a shape changes, once a shape is
    // made, before a page's top level changes.
    // A cell of a geometry row is noted with its row alone.
    Step* recording(Document& document);
    void note(Shape& shape, const Cell* cell = nullptr);
    void noteRowInserted(Shape& shape, int row);
    void noteRowDeleted(Shape& shape, int row);
    void noteAdded(Shape& shape);
    void noteTopLevel(Page& page);
    void finishStep(bool commit);
    // Before shape (or its row, any of its rows, or page's top level) changes:
    // another owner's open step that has changed it goes onto the stack.
    void crossSteps(const Shape* shape, const GeometryRow* row = nullptr, bool anyRow = false,
                    const Page* page = nullptr);
    // Shapes off their page and back, with the cells of other shapes that
    // name theirs linked again.
    void takeOut(Page& page, const std::vector<Shape*>& shapes, bool fromTopLevel,
                 std::vector<std::unique_ptr<Shape>>& owned, std::vector<std::size_t>& places,
                 std::vector<Shape*>& outside);
    void putBack(Page& page, std::vector<std::unique_ptr<Shape>>& owned,
                 const std::vector<std::size_t>& places, bool toTopLevel,
                 const std::vector<Shape*>& outside);
    void relinkAll(Shape& shape);

    Cell* findCell(Shape& shape, QStringView name) const;
    Cell& cellNamed(Shape& shape, const QString& name) const;
    Cell& cellAt(Shape& shape, int section, int row, int column) const;
    void checkSection(const Shape& shape, int section) const;
    // Refuses a row that is not a vertex row of the section; rowZero says why
    // the component row will not do.
    void checkVertexRow(const Shape& shape, int section, int row, const QString& rowZero) const;

    formula::Expr readFormula(const QString& text) const;
    void assignFormula(Shape& shape, Cell& cell, const QString& text);

    struct CellRef {
        Shape* shape = nullptr;
        Cell* cell = nullptr;
    };
    // The cell a reference in a formula of shape names; null cell when none.
    CellRef target(Shape& shape, const formula::Node& reference) const;
    void collectReferences(Shape& shape, const formula::Node& node,
                           std::vector<CellRef>& into) const;
    // Brings cell's value up to date, and every stale value it needs first,
    // each computed once, without recursion. A cell that cannot be computed,
    // and a cell on a cycle of links, keeps its last value.
    void refresh(Shape& shape, Cell& cell);
    double evaluate(Shape& shape, Cell& cell) {
        refresh(shape, cell);
        return cell.value;
    }
    // The value expr gives as the formula of cell, from up-to-date values;
    // throws formula::EvaluationError when it cannot be computed or when it
    // depends on cell itself.
    double computeAs(Shape& shape, Cell& cell, const formula::Node& expr);
    double cachedValue(Shape& shape, const formula::Node& reference) const;
    // Whether giving cell a formula that names needs would close a cycle
    // other than one of links only.
    bool closesCycle(const Cell& cell, const formula::Node& expr,
                     const std::vector<CellRef>& needs) const;
    // The dependency graph: numbers for a shape's cells (new ones, for a copy),
    // the edges of one cell's formula, and staleness passed on to what follows.
    // Cells numbered without their links are linked by the caller, once every
    // cell they may name has its number.
    void enroll(Shape& shape, bool andLink = true);
    void link(Shape& shape, Cell& cell);
    void unlink(Cell& cell);
    void invalidate(Cell& cell);
    // A value that is known without computing it.
    void holdValue(Cell& cell, double value);

    // A value change, carried out whole or not at all.
    void changeValue(Shape& shape, Cell& cell, double value);
    void storeValue(Shape& shape, Cell& cell, double value, int depth);
    void moveLine(Shape& shape, Cell& cell, double value, int depth);
    struct Saved {
        Shape* shape = nullptr;
        Cell* cell = nullptr;
        QString formula;
        formula::Expr expr;
        double value = 0;
    };
    void save(Shape& shape, Cell& cell);
    void renumberReferences(Shape& shape, int row, int delta);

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
    QHash<quint32, CellRef> cellsById_;
    quint32 nextCell_ = 1;
    quint64 evaluations_ = 0;
    int shapeLimit_ = maxShapesPerPage;
    std::unique_ptr<Step> step_; // the step being recorded
    int stepDepth_ = 0;
    QString stepName_;
    // Whose step_ is, and the open steps of the other owners.
    QString stepOwner_;
    bool stepCrossed_ = false;
    struct OwnedStep {
        std::unique_ptr<Step> step;
        int depth = 0;
        QString name;
        bool crossed = false;
    };
    std::map<QString, OwnedStep> ownedSteps_;
    QString implicitName_;
    bool unrecorded_ = false; // replaying a step, or making a drawing: nothing is recorded
    std::vector<Saved>* journal_ = nullptr; // what the value change under way has altered
    int stores_ = 0;                        // cells it has stored a value in
};

} // namespace model
