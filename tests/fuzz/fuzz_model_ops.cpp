// Any bytes as a sequence of operations on the host's model: make rectangles
// and lines, set formulas and values across shapes, select and group, insert
// and delete geometry rows, and read everything the view and the record read.
// Every operation is carried out or refused with model::Error, nothing else;
// a refused formula or value leaves every formula as it was; no value read is
// ever anything but a finite number. A hang (the per-input time limit) or a
// stack overflow is a finding like any crash.
//
// The bytes, one operation after another (each byte taken modulo its range):
//   0 rectangle    x1 y1 x2 y2
//   1 drop         master (Bornelle, Monument) x y
//   2 formula      shape cell <formula>
//   3 value        shape cell kind [8 bytes of a double when kind is 0]
//   4 read value   shape cell
//   5 select       shape (added to the selection)
//   6 group
//   7 insert row   shape row type (LineTo, MoveTo)
//   8 delete row   shape row
//   9 read all
// A shape is a number into the page sheet followed by the page's shapes in
// the order they were made, so 1 is Sheet.1 while no group has been made.
//   <formula>: 0 number n | 1 own cell | 2 shape cell (as Sheet.N!cell) |
//              3 count op <formula> repeated count*8 times |
//              4 <formula> op <formula> | 5 length raw text | 6 depth <formula> in parentheses
#include "host/standin/model/Error.h"
#include "host/standin/model/Model.h"

#include <QString>
#include <QStringList>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// FUZZ_TRACE=1 prints each operation, to read what a finding did.
void Trace(const QString& what) {
    static const bool on = qEnvironmentVariableIsSet("FUZZ_TRACE");
    if (on)
        std::fprintf(stderr, "%s\n", what.left(300).toUtf8().constData());
}

[[noreturn]] void Fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.toUtf8().constData());
    std::abort();
}

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    int next() { return at_ < size_ ? data_[at_++] : 0; }
    double raw() {
        uint8_t bytes[8] = {};
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(next());
        double value = 0;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

const char* const cellNames[] = {
    "PinX",         "PinY",         "Width",        "Height",       "Angle",        "LocPinX",
    "LocPinY",      "BeginX",       "BeginY",       "EndX",         "EndY",         "FlipY",
    "LockWidth",    "Geometry1.X1", "Geometry1.Y1", "Geometry1.X2", "Geometry1.Y2", "Geometry1.X3",
    "Geometry1.Y5", "PageScale",    "DrawingScale", "PageWidth",    "NoSuchCell",
};
constexpr int cellCount = sizeof cellNames / sizeof cellNames[0];
const char operators[] = {'+', '-', '*', '/'};
constexpr int longest = 6000;

QString CellName(Bytes& in) {
    return QString::fromLatin1(cellNames[in.next() % cellCount]);
}

QString formulaOf(Bytes& in, int depth) {
    if (depth > 4)
        return QString::number(in.next());
    switch (in.next() % 7) {
    case 0:
        return QString::number(in.next() / 4.0);
    case 1:
        return CellName(in);
    case 2: {
        const int shape = in.next();
        return (shape == 0 ? QStringLiteral("ThePage") : QStringLiteral("Sheet.%1").arg(shape)) +
               u'!' + CellName(in);
    }
    case 3: {
        const int count = in.next() * 8;
        const QChar op = QLatin1Char(operators[in.next() % 4]);
        const QString term = formulaOf(in, depth + 1);
        // Longer than the host reads is long enough.
        QString text = term;
        for (int i = 1; i < count && text.size() <= longest; ++i)
            text += op + term;
        return text;
    }
    case 4: {
        const QString left = formulaOf(in, depth + 1);
        const QChar op = QLatin1Char(operators[in.next() % 4]);
        return (left + op + formulaOf(in, depth + 1)).left(longest);
    }
    case 5: {
        const int length = in.next() % 65;
        QString text;
        for (int i = 0; i < length; ++i)
            text += QLatin1Char(static_cast<char>(in.next() & 0x7f));
        return text;
    }
    default: {
        const int nesting = in.next();
        return (QString(nesting, u'(') + formulaOf(in, depth + 1) + QString(nesting, u')'))
            .left(longest);
    }
    }
}

double Value(Bytes& in) {
    static const double values[] = {
        0, 1, -1, 3, 0.5, 1e308, -1e308, 1e-308, DBL_MAX, -0.0, 1e154, -1e154, 1200, 12.5, 1e15,
    };
    const int kind = in.next() % (sizeof values / sizeof values[0] + 1);
    return kind == 0 ? in.raw() : values[kind - 1];
}

struct Run {
    model::Application app{QStringLiteral(PLANDRA_STENCIL_DIR)};
    model::Page* page = nullptr;
    model::Window* window = nullptr;
    model::Document* stencil = nullptr;

    Run() {
        app.setShapeLimit(200);
        app.newDrawing();
        window = app.ActiveWindow();
        page = window->page();
    }

    model::Shape& shape(Bytes& in) {
        const std::vector<model::Shape*> shapes = page->allShapes();
        const int index = in.next() % static_cast<int>(shapes.size() + 1);
        return index == 0 ? page->sheet() : *shapes[static_cast<std::size_t>(index - 1)];
    }

    // Every formula on the page: what a refused change must leave as it was.
    QStringList formulas() const {
        QStringList all;
        for (const model::Shape* s : page->allShapes()) {
            for (const model::Cell& cell : s->cells())
                all << cell.formula;
            for (const model::GeometryRow& row : s->geometry())
                all << row.x.formula << row.y.formula;
        }
        for (const model::Cell& cell : page->sheet().cells())
            all << cell.formula;
        return all;
    }

    void finite(double value, const QString& where) {
        if (!std::isfinite(value))
            Fail("a value that is not finite", where);
    }

    void readAll() {
        std::vector<model::Shape*> shapes = page->allShapes();
        shapes.push_back(&page->sheet());
        for (model::Shape* s : shapes) {
            for (const model::Cell& cell : s->cells())
                finite(app.valueOf(*s, cell.name), s->name() + u'!' + cell.name);
            for (std::size_t row = 1; row < s->geometry().size(); ++row) {
                finite(app.valueOf(*s, s->geometry()[row].x.name), s->name());
                finite(app.valueOf(*s, s->geometry()[row].y.name), s->name());
            }
            app.pageCorners(*s);
            app.pagePath(*s);
            app.text(*s);
        }
    }

    void step(Bytes& in) {
        switch (in.next() % 10) {
        case 0:
            Trace(QStringLiteral("DrawRectangle"));
            app.DrawRectangle(*page, in.next() % 16, in.next() % 16, in.next() % 16,
                              in.next() % 16);
            break;
        case 1: {
            if (!stencil)
                stencil = &app.OpenEx(QStringLiteral("Annotations.QSX"), 4);
            const model::Master& master = *stencil->masters()[in.next() % 2];
            Trace(QStringLiteral("Drop ") + master.name());
            const int x = in.next() % 16;
            app.Drop(*page, const_cast<model::Master&>(master), x, in.next() % 16);
            break;
        }
        case 2: {
            model::Shape& s = shape(in);
            const QString cell = CellName(in);
            const QString text = formulaOf(in, 0);
            const QStringList before = formulas();
            Trace(QStringLiteral("SetFormula %1!%2 %3").arg(s.name(), cell, text));
            try {
                app.SetFormula(s, cell, text);
            } catch (const model::Error&) {
                if (formulas() != before)
                    Fail("a refused formula changed formulas", text.left(200));
                throw;
            }
            break;
        }
        case 3: {
            model::Shape& s = shape(in);
            const QString cell = CellName(in);
            const double value = Value(in);
            const QStringList before = formulas();
            Trace(QStringLiteral("SetValue %1!%2 %3").arg(s.name(), cell).arg(value));
            try {
                app.SetValue(s, cell, value);
            } catch (const model::Error&) {
                if (formulas() != before)
                    Fail("a refused value changed formulas", QString::number(value));
                throw;
            }
            break;
        }
        case 4: {
            model::Shape& s = shape(in);
            const QString cell = CellName(in);
            finite(app.GetValue(s, cell), cell);
            break;
        }
        case 5: {
            model::Shape& s = shape(in);
            Trace(QStringLiteral("Select ") + s.name());
            app.Select(*window, s, model::selectAdd);
            break;
        }
        case 6:
            Trace(QStringLiteral("Group"));
            app.Group(*window);
            break;
        case 7: {
            model::Shape& s = shape(in);
            const int row = in.next() % 8;
            Trace(QStringLiteral("InsertSectionRow %1 %2").arg(s.name()).arg(row));
            app.InsertSectionRow(s, model::geometrySection, row,
                                 in.next() % 2 ? model::moveToRow : model::lineToRow);
            break;
        }
        case 8: {
            model::Shape& s = shape(in);
            const int row = in.next() % 8;
            Trace(QStringLiteral("DeleteSectionRow %1 %2").arg(s.name()).arg(row));
            app.DeleteSectionRow(s, model::geometrySection, row);
            break;
        }
        default:
            readAll();
            break;
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096)
        return 0;
    Run run;
    Bytes in(data, size);
    while (!in.done()) {
        try {
            run.step(in);
        } catch (const model::Error& error) {
            // A refusal: the sequence goes on.
            Trace(QStringLiteral("  refused: ") + error.text());
        }
    }
    run.readAll();
    return 0;
}
