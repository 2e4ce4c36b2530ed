#pragma once

#include "host/standin/model/Cell.h"
#include "host/standin/model/Error.h"
#include "host/standin/model/Formula.h"
#include "host/standin/model/Label.h"
#include "host/standin/model/Plane.h"
#include "host/standin/model/Stencil.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

class QUndoStack;

// The objects of the drawing program's model: documents (drawings with pages,
// stencils with masters), windows with their selections, shapes with cells
// and geometry. They hold what they are; the parts of the model (Documents,
// CellGraph, ShapeGeometry, History, Selection, Placement, LabelText) change
// them.
//
// Every object that callers hold carries a handle, a positive number unique in
// the application; 0 names nothing. A handle, once given, names its object for
// good: a shape that is deleted is kept by the step of its drawing's undo stack
// that deleted it, its handle refused until undo brings it back.
namespace model {

class Documents;
class CellGraph;
class ShapeGeometry;
class History;
class Selection;
class Placement;
class LabelText;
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
const std::vector<Style>& allStyles();
const Style* findStyle(QStringView name);

class Object {
public:
    virtual ~Object() = default;
    int handle() const { return handle_; }

private:
    friend class Documents;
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
    friend class Documents;
    friend class CellGraph;
    friend class ShapeGeometry;
    friend class History;
    friend class Selection;
    friend class Placement;
    friend class LabelText;
    friend class DrawingFile; // reads and writes drawings whole
    friend class Step;        // keeps what it undoes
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
    friend class Documents;
    friend class CellGraph;
    friend class ShapeGeometry;
    friend class History;
    friend class Selection;
    friend class DrawingFile; // reads and writes drawings whole
    friend class Step;        // keeps what it undoes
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
    friend class Documents;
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
    friend class Documents;
    friend class History;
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
    friend class Documents;
    friend class Selection;
    int type_ = drawingWindowType;
    Document* document_ = nullptr;
    Page* page_ = nullptr;
    std::vector<Shape*> selection_;
    QSet<const Shape*> selected_; // the same shapes, to look them up
};

} // namespace model
