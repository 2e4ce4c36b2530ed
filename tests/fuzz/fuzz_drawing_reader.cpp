// Any bytes as a drawing file: the reader opens a drawing or refuses the file
// with plandra.Error.BadDrawingFile, never anything else, and a refused file
// changes nothing. A drawing it opens computes every cell and path of its
// shapes without crashing or looping, and saves as a file that opens again and
// saves the same: what the host writes, it reads back.
#include "host/standin/model/DrawingFile.h"
#include "host/standin/model/Error.h"
#include "host/standin/model/Model.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.toUtf8().constData());
    std::abort();
}

// Opens data in app; null when it is refused, as it must be refused.
model::Document* Open(model::Application& app, const QByteArray& data) {
    const std::size_t documents = app.documents().size();
    const int windows = app.WindowsCount();
    try {
        return &model::DrawingFile::read(app, data);
    } catch (const model::Error& e) {
        if (e.name() != model::errors::BadDrawingFile)
            Fail("refused with another error", e.name() + QStringLiteral(": ") + e.text());
        if (app.documents().size() != documents || app.WindowsCount() != windows)
            Fail("a refused file left something behind", e.text());
        return nullptr;
    }
}

void Compute(model::Application& app, model::Document& drawing) {
    for (const auto& page : drawing.pages()) {
        for (model::Shape* shape : page->allShapes()) {
            for (const model::Cell& cell : shape->cells()) {
                try {
                    app.GetValue(*shape, cell.name);
                } catch (const model::Error&) {
                }
            }
            app.text(*shape);
            app.pagePath(*shape);
            app.pageCorners(*shape);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    model::Application app{QString()};
    model::Document* drawing = Open(app, bytes);
    if (!drawing)
        return 0;
    const QByteArray saved = model::DrawingFile::write(app, *drawing);
    Compute(app, *drawing);

    model::Application again{QString()};
    model::Document* reopened = Open(again, saved);
    if (!reopened)
        Fail("a saved drawing does not open again", QString::fromUtf8(saved.left(2000)));
    const QByteArray resaved = model::DrawingFile::write(again, *reopened);
    if (resaved != saved)
        Fail("a saved drawing saves differently once opened again",
             QString::fromUtf8(saved.left(2000)) + QStringLiteral("\n---\n") +
                 QString::fromUtf8(resaved.left(2000)));
    return 0;
}
