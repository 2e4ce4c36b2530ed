/*
 * Builds a drawing in a new application for a test to work on, and gives the tests small helpers
 * for asking what happened to it. Fixture opens the stencil and makes three shapes in its
 * constructor; a test then goes on through app with the pointers kept beside it. Refusal runs an
 * operation and turns a thrown Error into its name, and state() puts the drawing into lines of
 * text, so the two together show that a refused call changed nothing. ProbeFolder fills a
 * temporary folder whose path Fixture's constructor can take. The test class declares the slots,
 * which are defined elsewhere.
 */
#pragma once

// What the tests of the stand-in host's model share: the model driven
// directly, no bus, no widgets; a drawing to work on, and helpers.

#include "host/standin/model/DrawingFile.h"
#include "host/standin/model/Label.h"
#include "host/standin/model/Model.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <sys/stat.h>

using namespace model;

namespace {

constexpr double pi = 3.14159265358979323846;
const QString stencilName = QStringLiteral("Annotations.QSX");

// An application with one drawing, the stencil open, two rectangles and a
// "Bornelle" line on the page.
struct Fixture {
    // The pointers below come from references app hands out and are not deleted here, so they are
    // good only as long as this Fixture lives.
    Application app;
    Window* window = nullptr;
    Page* page = nullptr;
    Document* stencil = nullptr;
    Shape* rect = nullptr;  // Sheet.1, (1, 1) to (3, 2)
    Shape* other = nullptr; // Sheet.2, (4, 3) to (5, 5)
    Shape* line = nullptr;  // Sheet.3, a Bornelle from (0, 0) to (12, 12)

    explicit Fixture(const QString& stencilFolder = QStringLiteral(PLANDRA_STENCIL_DIR))
        : app(stencilFolder) {
        // The drawing has to come first: window and page are taken from the active window it
        // makes, before the stencil adds a second window.
        app.newDrawing();
        window = app.ActiveWindow();
        page = &app.PageOfWindow(*window);
        stencil = &app.OpenEx(stencilName, 4);
        // The order of these three calls gives the names Sheet.1, Sheet.2 and Sheet.3, which tests
        // write into formulas. Sheet.1 has its PinX halfway between 1 and 3, so a formula
        // Sheet.1!PinX*2 comes to 4.
        rect = &app.DrawRectangle(*page, 1, 1, 3, 2);
        other = &app.DrawRectangle(*page, 4, 3, 5, 5);
        line = &app.Drop(*page, app.MastersItem(*stencil, QStringLiteral("Bornelle")), 0, 0);
        // With all four ends set, the line runs from (0, 0) to (12, 12) whatever length and
        // direction the master gave it on the drop.
        app.SetFormula(*line, QStringLiteral("BeginX"), QStringLiteral("0"));
        app.SetFormula(*line, QStringLiteral("BeginY"), QStringLiteral("0"));
        app.SetFormula(*line, QStringLiteral("EndX"), QStringLiteral("12"));
        app.SetFormula(*line, QStringLiteral("EndY"), QStringLiteral("12"));
    }

    Window& stencilWindow() {
        for (const auto& w : app.windows())
            if (w->type() != drawingWindowType)
                return *w;
        // Not an Error, so Refusal lets it through and a missing window is not taken for a refusal
        // by the model.
        throw std::logic_error("no stencil window");
    }

    // Every formula of every shape, and the selection: what a refusal must
    // leave as it was.
    QStringList state() {
        // Holds formulas, not values: a value that changes under an unchanged formula does not
        // show here.
        QStringList lines;
        for (Shape* shape : page->allShapes()) {
            QString entry = shape->name() + u':' + shape->style1() + u'/' + shape->style2() + u':' +
                            (shape->parent() ? shape->parent()->name() : QString());
            for (const Cell& cell : shape->cells())
                entry += u' ' + cell.name + u'=' + cell.formula;
            // The two formulas go in with one arg call, which fills both places at once, so a
            // percent sign with a digit in the first formula is not taken for a place to fill.
            for (const GeometryRow& row : shape->geometry())
                entry +=
                    QStringLiteral(" [%1 %2 %3]").arg(row.type).arg(row.x.formula, row.y.formula);
            lines << entry;
        }
        // Kept in the order the window gives, so the same shapes selected in another order count
        // as a change.
        for (Shape* shape : window->selection())
            lines << QStringLiteral("selected ") + shape->name();
        lines << QStringLiteral("windows %1 active %2")
                     .arg(app.WindowsCount())
                     .arg(app.ActiveWindow()->handle());
        return lines;
    }
};

using Operation = std::function<void(Fixture&)>;

inline bool SameDouble(double a, double b) {
    // The comparison alone takes 0.0 and -0.0 for equal; the sign tells them apart. NaN is unequal
    // to itself, so two NaNs give false.
    return a == b && std::signbit(a) == std::signbit(b);
}

// "a+a+...": count names of the same cell.
inline QString Repeated(const QString& term, int count) {
    // Repeated("PinX", 3) gives PinX+PinX+PinX; a count of zero or less gives an empty text.
    QStringList terms;
    for (int i = 0; i < count; ++i)
        terms << term;
    return terms.join(u'+');
}

// The error name an operation is refused with, or empty.
inline QString Refusal(const std::function<void()>& operation) {
    try {
        // Anything thrown that is not an Error passes on to the caller, so it cannot be mistaken
        // for an operation that went through.
        operation();
    } catch (const Error& error) {
        return error.name();
    }
    return QString();
}

// A stencil folder with the shipped stencil, a stencil whose 40 cells each
// name the one before twice, a link to a stencil outside the folder and a
// link to a pipe.
struct ProbeFolder {
    // Must stay above stencils, which is initialised from it; members are initialised in the order
    // they are declared. The folder and what is in it are removed with this object.
    QTemporaryDir dir;
    QString stencils = dir.filePath(QStringLiteral("stencils"));
    ProbeFolder() {
        const QString outside = dir.filePath(QStringLiteral("outside"));
        QDir().mkpath(stencils);
        QDir().mkpath(outside);
        const QString shipped = QStringLiteral(PLANDRA_STENCIL_DIR "/Annotations.QSX");
        QFile::copy(shipped, stencils + QStringLiteral("/Annotations.QSX"));
        QFile::copy(shipped, outside + QStringLiteral("/Outside.QSX"));
        // The link leads to a complete copy of the shipped stencil, so nothing in the content
        // itself is a reason to refuse it.
        QFile::link(outside + QStringLiteral("/Outside.QSX"),
                    stencils + QStringLiteral("/Outside.QSX"));
        ::mkfifo(QFile::encodeName(outside + QStringLiteral("/pipe")).constData(), 0600);
        // Opening a pipe to read blocks until something opens it to write, and nothing here does.
        // One pipe is reached through this link, the other lies in the folder itself.
        QFile::link(outside + QStringLiteral("/pipe"), stencils + QStringLiteral("/Pipe.QSX"));
        ::mkfifo(QFile::encodeName(stencils + QStringLiteral("/Fifo.QSX")).constData(), 0600);
        // C0 is 1 and each later cell doubles the one before: C3 is 8, C40 is 2 to the 40th.
        // Following every name afresh would read C0 that many times, about 1.1 million million,
        // while computing each cell once takes 40 additions.
        QString cells = QStringLiteral("\"User.C0\": \"1\"");
        for (int i = 1; i <= 40; ++i)
            cells += QStringLiteral(", \"User.C%1\": \"User.C%2+User.C%2\"").arg(i).arg(i - 1);
        QFile doubling(stencils + QStringLiteral("/Doubling.QSX"));
        doubling.open(QIODevice::WriteOnly);
        doubling.write(QStringLiteral("{\"format\": \"plandra-stencil\", \"version\": 1, "
                                      "\"masters\": [{\"name\": \"Doubling\", \"kind\": "
                                      "\"box\", \"cells\": {%1}}]}")
                           .arg(cells)
                           .toUtf8());
    }
};

inline std::vector<int> RowTypes(const Shape& shape) {
    std::vector<int> types;
    for (const GeometryRow& row : shape.geometry())
        types.push_back(row.type);
    return types;
}

} // namespace

// Lets QTest keep an Operation in a data column. It has to stand outside any namespace, as the
// macro specialises a Qt template.
Q_DECLARE_METATYPE(Operation)

class TestStandinModel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order they are declared, and calls the one ending in _data
    // first to fill the rows for its namesake.
    void refusals_data();
    void refusals();
    void numbersReadAsTheCLocaleReadsThem_data();
    void numbersReadAsTheCLocaleReadsThem();
    void numbersReadBackExactly_data();
    void numbersReadBackExactly();
    void formulas_data();
    void formulas();
    void unreadableFormulas_data();
    void unreadableFormulas();
    void printedFormulasReadBackAlike_data();
    void printedFormulasReadBackAlike();
    void cellsReferringToEachOther();
    void probes_data();
    void probes();
    void computingCyclesRefused_data();
    void computingCyclesRefused();
    void valuePassesThroughReferences();
    void selection();
    void pageAtItsDrawingScale_data();
    void pageAtItsDrawingScale();
    void refusedDrawingScaleKeepsTheLast();
    void unusableScaleDrawsOneToOne_data();
    void unusableScaleDrawsOneToOne();
    void groupExtentAndMove();
    void groupingTakesMembersFromTheirGroups();
    void rectangleRebuiltAsPolygon();
    void referencesFollowTheirRows();
    void rowFormulasWrittenLaterFollowTheirRows();
    void lineFollowsItsEnds();
    void labelSideFollowsFlipY();
    void labelCellsPlaceIt_data();
    void labelCellsPlaceIt();
    void labelTagStandsInForIt();
    void shapeKeepsItsOwnText();
    void labelInItsUnit_data();
    void labelInItsUnit();
    void labelInItsDirections_data();
    void labelInItsDirections();
    void segmentInArcForm();
    void bearingTexts_data();
    void bearingTexts();
    void openEx_data();
    void openEx();
    void stencilReaderRefuses_data();
    void stencilReaderRefuses();
    void stencilLoadRefuses_data();
    void stencilLoadRefuses();
    void everyPrefixIsReadOrRefused();
    void undoRoundTrips_data();
    void undoRoundTrips();
    void everyStepUndoneInTurn();
    void deletedShapesNamedCellsKeepTheirValues();
    void abandonedStepLeavesNothing();
    void refusedChangeMakesNoStep();
};
