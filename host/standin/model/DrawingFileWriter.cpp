// Writing drawing files.
#include "host/standin/model/DrawingFile.h"

#include "host/standin/model/DrawingFileFormat.h"
#include "host/standin/model/Model.h"

#include <QByteArray>
#include <QLocale>
#include <cmath>
#include <cstring>

namespace model {
namespace {

QString kindNameOf(ShapeKind kind) {
    switch (kind) {
    case ShapeKind::Box:
        return QStringLiteral("box");
    case ShapeKind::Line:
        return QStringLiteral("line");
    case ShapeKind::Group:
        return QStringLiteral("group");
    case ShapeKind::PageSheet:
        break;
    }
    return QStringLiteral("sheet");
}

// JSON text written straight into its bytes, compact, each value after a
// comma where one came before it: a drawing of thousands of shapes built as
// JSON objects first and then written took several times as long.
class JsonText {
public:
    QByteArray bytes;

    void open(char bracket) {
        separate();
        bytes.append(bracket);
        first_ = true;
    }
    void close(char bracket) {
        bytes.append(bracket);
        first_ = false;
    }
    void key(const char* name) {
        separate();
        bytes.append('"').append(name).append("\":");
        first_ = true;
    }
    void string(const QString& text) {
        separate();
        bytes.append('"');
        const char16_t* at = reinterpret_cast<const char16_t*>(text.utf16());
        const char16_t* end = at + text.size();
        if (std::all_of(at, end, [](char16_t c) { return c < 0x80; })) {
            for (; at != end; ++at)
                escaped(static_cast<char>(*at));
        } else {
            for (const char c : text.toUtf8())
                escaped(c);
        }
        bytes.append('"');
    }
    void ascii(const char* text) {
        separate();
        bytes.append('"').append(text).append('"');
    }
    // JSON has no infinities; such a value is computed again when read.
    void number(double value) {
        separate();
        if (std::isfinite(value))
            bytes.append(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
        else
            bytes.append("null");
    }
    void integer(qint64 value) {
        separate();
        bytes.append(QByteArray::number(value));
    }

private:
    void separate() {
        if (!first_)
            bytes.append(',');
        first_ = false;
    }
    void escaped(char c) {
        switch (c) {
        case '"':
            bytes.append("\\\"");
            return;
        case '\\':
            bytes.append("\\\\");
            return;
        case '\n':
            bytes.append("\\n");
            return;
        case '\t':
            bytes.append("\\t");
            return;
        case '\r':
            bytes.append("\\r");
            return;
        default:
            break;
        }
        if (static_cast<unsigned char>(c) < 0x20) {
            static const char hex[] = "0123456789abcdef";
            bytes.append("\\u00").append(hex[(c >> 4) & 0xf]).append(hex[c & 0xf]);
            return;
        }
        bytes.append(c);
    }

    bool first_ = true;
};

} // namespace

// How a drawing file is written.
struct DrawingFile::Writing {
    // A cell keeps the value it has where its formula is a link, a formula
    // of one other cell, which alone can be on a cycle of references, and
    // where its formula cannot be computed now (it names a cell that is not
    // there, or divides by zero); every other cell's value follows from its
    // formula when the drawing is opened, and is not written.
    static bool keepsValue(Application& app, Shape& shape, Cell& cell) {
        if (cell.expr && cell.expr->kind == formula::Node::Kind::Reference)
            return true;
        app.cells_.evaluate(shape, cell);
        return cell.held;
    }

    // Whether a cell has anything of its own beside base, the master's cell
    // it came from: a formula of its own, or a value it keeps.
    static bool ownCell(Application& app, Shape& shape, Cell& cell, const Cell* base) {
        return !base || base->formula != cell.formula || keepsValue(app, shape, cell);
    }

    // A cell's entries: its formula, unless it is base's, and its value
    // where it keeps one.
    static void cellEntries(JsonText& out, Application& app, Shape& shape, Cell& cell,
                            const Cell* base) {
        if (!base || base->formula != cell.formula) {
            out.key("formula");
            out.string(cell.formula);
        }
        if (keepsValue(app, shape, cell)) {
            out.key("value");
            out.number(app.cells_.evaluate(shape, cell));
        }
    }

    static bool ownRow(Application& app, Shape& shape, GeometryRow& row, const GeometryRow& base) {
        return ownCell(app, shape, row.x, &base.x) || ownCell(app, shape, row.y, &base.y) ||
               (row.type == arcToRow && ownCell(app, shape, row.a, &base.a));
    }

    // A geometry row, whole or (base given) as what differs from base's.
    static void writeRow(JsonText& out, Application& app, Shape& shape, GeometryRow& row,
                         const GeometryRow* base) {
        out.open('{');
        if (!base) {
            out.key("type");
            out.integer(row.type);
        }
        const auto put = [&](const char* key, Cell& cell, const Cell* baseCell) {
            if (base && !ownCell(app, shape, cell, baseCell))
                return;
            out.key(key);
            out.open('{');
            cellEntries(out, app, shape, cell, baseCell);
            out.close('}');
        };
        put("x", row.x, base ? &base->x : nullptr);
        put("y", row.y, base ? &base->y : nullptr);
        if (row.type == arcToRow)
            put("a", row.a, base ? &base->a : nullptr);
        out.close('}');
    }

    static const char* textName(TextKind text) {
        return text == TextKind::BearingDistance ? "bearing-distance"
               : text == TextKind::Own           ? "own"
                                                 : "none";
    }

    // An own text's text and the master's layer, written only where there is
    // one, so that files without them stay as they were.
    static void ownEntries(JsonText& out, const Shape& shape, const Shape* base) {
        if (!shape.ownText_.isEmpty() && (!base || shape.ownText_ != base->ownText_)) {
            out.key("caption");
            out.string(shape.ownText_);
        }
        if (!shape.layer_.isEmpty() && (!base || shape.layer_ != base->layer_)) {
            out.key("layer");
            out.string(shape.layer_);
        }
    }

    // What a shape and a master's shape have alike, whole, as entries of an
    // object being written.
    static void writeFigure(JsonText& out, Application& app, Shape& shape) {
        out.key("kind");
        out.string(kindNameOf(shape.kind_));
        out.key("style1");
        out.string(shape.style1_);
        out.key("style2");
        out.string(shape.style2_);
        out.key("text");
        out.ascii(textName(shape.text_));
        ownEntries(out, shape, nullptr);
        out.key("cells");
        out.open('[');
        for (Cell& cell : shape.cells_) {
            out.open('{');
            out.key("name");
            out.string(cell.name);
            cellEntries(out, app, shape, cell, nullptr);
            out.close('}');
        }
        out.close(']');
        writeRows(out, app, shape);
    }

    static void writeRows(JsonText& out, Application& app, Shape& shape) {
        out.key("geometry");
        out.open('[');
        for (std::size_t row = 1; row < shape.geometry_.size(); ++row)
            writeRow(out, app, shape, shape.geometry_[row], nullptr);
        out.close(']');
    }

    // A shape dropped from a master, as what it has that the master's shape
    // does not: the cells whose formula or kept value is its own ("changed",
    // with the cells it has beyond the master's), and its geometry where
    // it has the master's rows ("rows", each what differs) or else whole.
    // Most of a segment is its master's: its file is its end points.
    static void writeDropped(JsonText& out, Application& app, Shape& shape, const Shape& base) {
        const std::size_t common = base.cells_.size();
        bool sameCells = shape.cells_.size() >= common && shape.kind_ == base.kind_;
        for (std::size_t i = 0; sameCells && i < common; ++i)
            sameCells = shape.cells_[i].name == base.cells_[i].name;
        if (!sameCells) {
            writeFigure(out, app, shape);
            return;
        }
        if (shape.style1_ != base.style1_) {
            out.key("style1");
            out.string(shape.style1_);
        }
        if (shape.style2_ != base.style2_) {
            out.key("style2");
            out.string(shape.style2_);
        }
        if (shape.text_ != base.text_) {
            out.key("text");
            out.ascii(textName(shape.text_));
        }
        ownEntries(out, shape, &base);
        bool anyCell = false;
        for (std::size_t i = 0; i < shape.cells_.size() && !anyCell; ++i)
            anyCell = ownCell(app, shape, shape.cells_[i], i < common ? &base.cells_[i] : nullptr);
        if (anyCell) {
            out.key("changed");
            out.open('[');
            for (std::size_t i = 0; i < shape.cells_.size(); ++i) {
                Cell& cell = shape.cells_[i];
                const Cell* baseCell = i < common ? &base.cells_[i] : nullptr;
                if (!ownCell(app, shape, cell, baseCell))
                    continue;
                out.open('{');
                out.key("name");
                out.string(cell.name);
                cellEntries(out, app, shape, cell, baseCell);
                out.close('}');
            }
            out.close(']');
        }
        bool sameRows = shape.geometry_.size() == base.geometry_.size();
        for (std::size_t row = 1; sameRows && row < shape.geometry_.size(); ++row)
            sameRows = shape.geometry_[row].type == base.geometry_[row].type;
        if (!sameRows) {
            writeRows(out, app, shape);
            return;
        }
        bool anyRow = false;
        for (std::size_t row = 1; row < shape.geometry_.size() && !anyRow; ++row)
            anyRow = ownRow(app, shape, shape.geometry_[row], base.geometry_[row]);
        if (!anyRow)
            return;
        out.key("rows");
        out.open('[');
        for (std::size_t row = 1; row < shape.geometry_.size(); ++row)
            writeRow(out, app, shape, shape.geometry_[row], &base.geometry_[row]);
        out.close(']');
    }

    static QByteArray writeJson(Application& app, const Document& drawing) {
        JsonText out;
        out.open('{');
        out.key("format");
        out.string(detail::drawingFormatName);
        out.key("version");
        out.integer(version);
        // The masters the shapes come from, in the order they are first met.
        std::vector<Master*> masters;
        QHash<const Master*, int> masterIndex;
        for (const auto& page : drawing.pages_)
            for (const auto& shape : page->shapes_)
                if (Master* m = shape->master_; m && !masterIndex.contains(m)) {
                    masterIndex.insert(m, static_cast<int>(masters.size()));
                    masters.push_back(m);
                }
        out.key("masters");
        out.open('[');
        for (Master* m : masters) {
            out.open('{');
            out.key("name");
            out.string(m->name_);
            out.key("shape");
            out.open('{');
            writeFigure(out, app, *m->shape_);
            out.close('}');
            out.close('}');
        }
        out.close(']');
        out.key("pages");
        out.open('[');
        for (const auto& page : drawing.pages_) {
            out.open('{');
            out.key("name");
            out.string(page->name_);
            out.key("sheet");
            out.open('[');
            for (Cell& cell : page->sheet_->cells_) {
                out.open('{');
                out.key("name");
                out.string(cell.name);
                out.key("formula");
                out.string(cell.formula);
                out.key("value");
                out.number(app.cells_.evaluate(*page->sheet_, cell));
                out.close('}');
            }
            out.close(']');
            out.key("nextSheet");
            out.integer(page->nextSheet_);
            out.key("shapes");
            out.open('[');
            for (const auto& owned : page->shapes_) {
                Shape& shape = *owned;
                out.open('{');
                out.key("name");
                out.string(shape.name_);
                if (const Master* m = shape.master_) {
                    out.key("master");
                    out.integer(masterIndex.value(m));
                    writeDropped(out, app, shape, *m->shape_);
                } else {
                    writeFigure(out, app, shape);
                }
                if (!shape.members_.empty()) {
                    out.key("members");
                    out.open('[');
                    for (const Shape* member : shape.members_)
                        out.string(member->name_);
                    out.close(']');
                }
                out.close('}');
            }
            out.close(']');
            out.key("top");
            out.open('[');
            for (const Shape* shape : page->topLevel_)
                out.string(shape->name_);
            out.close(']');
            out.close('}');
        }
        out.close(']');
        out.close('}');
        return std::move(out.bytes);
    }
};

// Compact: a full page written indented would be larger than a drawing file
// is read.
QByteArray DrawingFile::write(Application& app, const Document& drawing) {
    return Writing::writeJson(app, drawing);
}

std::function<QByteArray()> DrawingFile::writer(Application& app, const Document& drawing) {
    // The text is written now, from the drawing as it is: written straight
    // into its bytes, it takes less than the JSON objects did to be gathered.
    return [text = Writing::writeJson(app, drawing)] { return text; };
}

} // namespace model
