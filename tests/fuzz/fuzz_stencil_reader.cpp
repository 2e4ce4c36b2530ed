// Any bytes as a stencil file: the reader gives masters or refuses the file with
// plandra.Error.BadStencil, never anything else; every formula of a master it
// accepts reads; and the host opens such a file or refuses it, and drops each
// master and computes every cell of the shape without crashing or looping.
#include "host/standin/model/Error.h"
#include "host/standin/model/Formula.h"
#include "host/standin/model/Model.h"
#include "host/standin/model/Stencil.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.toUtf8().constData());
    std::abort();
}

void CheckReads(const QString& text, const QString& where) {
    if (!model::formula::read(text).expr)
        Fail("an accepted stencil holds a formula that does not read", where + ": " + text);
}

void OpenAndDrop(const QByteArray& data) {
    static QTemporaryDir folder;
    const QString name = QStringLiteral("Fuzz.QSX");
    QFile file(QDir(folder.path()).filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        Fail("cannot write the stencil", file.fileName());
    file.close();

    model::Application app(folder.path());
    model::Document& drawing = app.newDrawing();
    model::Document* stencil = nullptr;
    try {
        stencil = &app.OpenEx(name, 4);
    } catch (const model::Error&) {
        // Opening computes the masters' cells too, which a text that reads may
        // still fail (a square root of a negative number): a refusal, not a crash.
        return;
    }
    for (const auto& master : stencil->masters()) {
        model::Shape& shape = app.Drop(*drawing.pages().front(), *master, 1, 1);
        for (const model::Cell& cell : shape.cells()) {
            try {
                app.GetValue(shape, cell.name);
            } catch (const model::Error&) {
            }
        }
        app.text(shape);
        app.pagePath(shape);
        app.pageCorners(shape);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    model::StencilDef def;
    try {
        def = model::readStencil(bytes);
    } catch (const model::Error& e) {
        if (e.name() != model::errors::BadStencil)
            Fail("refused with another error", e.name());
        return 0;
    }
    for (const model::MasterDef& master : def.masters) {
        for (const auto& [cell, text] : master.cells)
            CheckReads(text, master.name + QLatin1Char('.') + cell);
        for (const model::MasterRowDef& row : master.geometry) {
            CheckReads(row.x, master.name + QStringLiteral(".x"));
            CheckReads(row.y, master.name + QStringLiteral(".y"));
        }
    }
    OpenAndDrop(bytes);
    return 0;
}
