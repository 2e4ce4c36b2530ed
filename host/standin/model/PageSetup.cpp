#include "host/standin/model/PageSetup.h"

#include "host/standin/model/Model.h"

#include <cmath>

namespace model {
namespace {

struct Paper {
    const char* name;
    double width; // inches, portrait
    double height;
};

constexpr double mm = 1 / 25.4;
const Paper papers[] = {
    {"Letter", 8.5, 11},        {"Legal", 8.5, 14},         {"Tabloid", 11, 17},
    {"A4", 210 * mm, 297 * mm}, {"A3", 297 * mm, 420 * mm},
};

const Paper* findPaper(QStringView name) {
    for (const Paper& paper : papers)
        if (name.compare(QLatin1String(paper.name), Qt::CaseInsensitive) == 0)
            return &paper;
    return nullptr;
}

} // namespace

QSizeF PageSetup::paperSize() const {
    const Paper* found = findPaper(paper);
    if (!found)
        return {};
    const double shorter = found->width, longer = found->height;
    return landscape ? QSizeF(longer, shorter) : QSizeF(shorter, longer);
}

bool PageSetup::operator==(const PageSetup& other) const {
    return paper == other.paper && landscape == other.landscape && feetPerInch == other.feetPerInch;
}

QStringList paperNames() {
    QStringList names;
    for (const Paper& paper : papers)
        names << QLatin1String(paper.name);
    return names;
}

const QList<double>& commonScales() {
    static const QList<double> scales = {10, 20, 30, 40, 50, 60, 100, 200, 500, 1000};
    return scales;
}

bool parsePaper(const QString& text, PageSetup& setup) {
    QString name = text;
    bool landscape = true;
    for (const auto& [suffix, isLandscape] : {std::pair{QStringLiteral("-portrait"), false},
                                              std::pair{QStringLiteral("-landscape"), true}})
        if (name.endsWith(suffix, Qt::CaseInsensitive)) {
            name.chop(suffix.size());
            landscape = isLandscape;
        }
    const Paper* paper = findPaper(name);
    if (!paper)
        return false;
    setup.paper = QLatin1String(paper->name);
    setup.landscape = landscape;
    return true;
}

PageSetup currentSetup(Application& app, Page& page, QSizeF* customSize) {
    PageSetup setup;
    Shape& sheet = page.sheet();
    const double paperPerDrawing = app.paperPerDrawing(page);
    setup.feetPerInch = 1 / paperPerDrawing / 12;
    const QSizeF size(app.valueOf(sheet, wire::cell::pageWidth) * paperPerDrawing,
                      app.valueOf(sheet, wire::cell::pageHeight) * paperPerDrawing);
    setup.paper = QStringLiteral("Custom");
    setup.landscape = size.width() > size.height();
    for (const Paper& paper : papers)
        for (bool landscape : {false, true}) {
            const QSizeF named =
                landscape ? QSizeF(paper.height, paper.width) : QSizeF(paper.width, paper.height);
            if (std::abs(named.width() - size.width()) < 0.01 &&
                std::abs(named.height() - size.height()) < 0.01) {
                setup.paper = QLatin1String(paper.name);
                setup.landscape = landscape;
            }
        }
    if (customSize)
        *customSize = size;
    return setup;
}

void applySetup(Application& app, Page& page, const PageSetup& setup) {
    QSizeF custom;
    currentSetup(app, page, &custom);
    QSizeF paper = setup.paperSize();
    if (paper.isEmpty())
        paper = custom;
    const double drawingPerPaper = setup.feetPerInch * 12;
    const double width = paper.width() * drawingPerPaper;
    const double height = paper.height() * drawingPerPaper;
    if (!(setup.feetPerInch > 0) || !std::isfinite(width) || !std::isfinite(height) ||
        !(width > 0) || !(height > 0))
        refuse(errors::BadValue,
               QStringLiteral("A drawing scale is a number of feet greater than 0 that gives a "
                              "page that can be measured."));
    Shape& sheet = page.sheet();
    app.SetValue(sheet, wire::cell::pageScale, 1);
    app.SetValue(sheet, wire::cell::drawingScale, drawingPerPaper);
    app.SetValue(sheet, wire::cell::pageWidth, width);
    app.SetValue(sheet, wire::cell::pageHeight, height);
}

} // namespace model
