// Any text given to the host as a formula: the reader either reads it or says
// why not, never crashes or hangs; what it reads prints as a text that reads
// back as the same expression; and a cell given the text, beside a cell that
// refers back to it, computes without looping.
#include "host/standin/model/Formula.h"
#include "host/standin/model/Model.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

namespace formula = model::formula;

[[noreturn]] void Fail(const char* what, const QString& text) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.toUtf8().constData());
    std::abort();
}

void CheckReader(const QString& text) {
    const formula::Reading reading = formula::read(text);
    if (!reading.expr) {
        if (reading.error.isEmpty())
            Fail("refused without a reason", text);
        return;
    }
    const QString printed = formula::print(*reading.expr);
    const formula::Reading again = formula::read(printed);
    if (!again.expr)
        Fail("the printed expression does not read", printed);
    if (formula::print(*again.expr) != printed)
        Fail("the printed expression reads as another", printed);

    formula::mentionsGeometry(*reading.expr);
    // Every reference as a number, and computing never loops or throws
    // anything but its own error.
    const formula::Expr replaced =
        formula::replaceReferences(reading.expr, [](const formula::Node& ref) -> formula::Expr {
            return ref.cell.size() % 2 ? formula::makeNumber(2.5) : nullptr;
        });
    for (const formula::Expr& e : {reading.expr, replaced}) {
        try {
            formula::evaluate(*e, [](const formula::Node& ref) -> double {
                if (ref.cell.startsWith(QLatin1Char('X')))
                    throw formula::EvaluationError(QStringLiteral("no such cell"));
                return -1.25;
            });
        } catch (const formula::EvaluationError&) {
        }
    }
}

// One drawing with one segment shape, kept across inputs; each input starts
// from the master's own formulas again.
struct Drawing {
    model::Application app{QStringLiteral(PLANDRA_STENCIL_DIR)};
    model::Shape* shape = nullptr;

    Drawing() {
        model::Document& drawing = app.newDrawing();
        model::Document& stencil = app.OpenEx(QStringLiteral("Annotations.QSX"), 4);
        model::Master& master = app.MastersItem(stencil, QStringLiteral("Bornelle"));
        shape = &app.Drop(*drawing.pages().front(), master, 2, 3);
    }
};

void CheckCell(const QString& text) {
    static Drawing d;
    model::Shape& s = *d.shape;
    d.app.SetFormula(s, QStringLiteral("EndX"), QStringLiteral("1"));
    d.app.SetFormula(s, QStringLiteral("EndY"), QStringLiteral("0"));
    try {
        d.app.SetFormula(s, QStringLiteral("EndX"), text);
        d.app.SetFormula(s, QStringLiteral("EndY"), QStringLiteral("EndX*2"));
    } catch (const model::Error&) {
    }
    try {
        d.app.SetFormula(s, QStringLiteral("Height"), text);
    } catch (const model::Error&) {
    }
    for (const model::Cell& cell : s.cells()) {
        try {
            d.app.GetValue(s, cell.name);
        } catch (const model::Error&) {
        }
    }
    d.app.text(s);
    d.app.pagePath(s);
    d.app.SetFormula(s, QStringLiteral("Height"), QStringLiteral("0.25"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CheckReader(text);
    CheckCell(text);
    return 0;
}
