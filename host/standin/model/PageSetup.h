#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

// The paper of a page and its drawing scale, as a page set-up dialog offers
// them: a named paper size, portrait or landscape, and the feet of the real
// world that one inch of paper shows. Changing them rewrites the page sheet's
// cells ("PageWidth", "PageHeight", "PageScale", "DrawingScale") and nothing
// else: the shapes keep their real-world sizes and places.
namespace model {

class Application;
class Page;

struct PageSetup {
    QString paper = QStringLiteral("Letter"); // one of paperNames(), or "Custom"
    bool landscape = true;
    double feetPerInch = 100; // 1 in = 100 ft

    // The paper's size in inches, as it lies (landscape: the longer side across).
    QSizeF paperSize() const;
    bool operator==(const PageSetup& other) const;
};

// "Letter", "Legal", "Tabloid", "A4", "A3".
QStringList paperNames();
// The common drawing scales, in feet to the paper inch.
const QList<double>& commonScales();

// Reads "letter", "a4", "a3-portrait", "tabloid-landscape" and the like (any
// case; landscape when no orientation is named); false when it is none.
bool parsePaper(const QString& text, PageSetup& setup);

// What the page's sheet says now. A paper of no named size reads "Custom" with
// its size kept in customSize.
PageSetup currentSetup(Application& app, Page& page, QSizeF* customSize = nullptr);

// Rewrites the sheet for the set-up; a "Custom" paper keeps the page's paper
// size. Throws model::Error (plandra.Error.BadValue) for a scale that is not a
// positive number or gives a page that cannot be measured, and then changes nothing.
void applySetup(Application& app, Page& page, const PageSetup& setup);

} // namespace model
