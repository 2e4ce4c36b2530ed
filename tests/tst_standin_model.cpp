// The stand-in host's model, driven directly: no bus, no widgets.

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
    Application app;
    Window* window = nullptr;
    Page* page = nullptr;
    Document* stencil = nullptr;
    Shape* rect = nullptr;  // Sheet.1, (1, 1) to (3, 2)
    Shape* other = nullptr; // Sheet.2, (4, 3) to (5, 5)
    Shape* line = nullptr;  // Sheet.3, a Bornelle from (0, 0) to (12, 12)

    explicit Fixture(const QString& stencilFolder = QStringLiteral(PLANDRA_STENCIL_DIR))
        : app(stencilFolder) {
        app.newDrawing();
        window = app.ActiveWindow();
        page = &app.PageOfWindow(*window);
        stencil = &app.OpenEx(stencilName, 4);
        rect = &app.DrawRectangle(*page, 1, 1, 3, 2);
        other = &app.DrawRectangle(*page, 4, 3, 5, 5);
        line = &app.Drop(*page, app.MastersItem(*stencil, QStringLiteral("Bornelle")), 0, 0);
        app.SetFormula(*line, QStringLiteral("BeginX"), QStringLiteral("0"));
        app.SetFormula(*line, QStringLiteral("BeginY"), QStringLiteral("0"));
        app.SetFormula(*line, QStringLiteral("EndX"), QStringLiteral("12"));
        app.SetFormula(*line, QStringLiteral("EndY"), QStringLiteral("12"));
    }

    Window& stencilWindow() {
        for (const auto& w : app.windows())
            if (w->type() != drawingWindowType)
                return *w;
        throw std::logic_error("no stencil window");
    }

    // Every formula of every shape, and the selection: what a refusal must
    // leave as it was.
    QStringList state() {
        QStringList lines;
        for (Shape* shape : page->allShapes()) {
            QString entry = shape->name() + u':' + shape->style1() + u'/' + shape->style2() + u':' +
                            (shape->parent() ? shape->parent()->name() : QString());
            for (const Cell& cell : shape->cells())
                entry += u' ' + cell.name + u'=' + cell.formula;
            for (const GeometryRow& row : shape->geometry())
                entry +=
                    QStringLiteral(" [%1 %2 %3]").arg(row.type).arg(row.x.formula, row.y.formula);
            lines << entry;
        }
        for (Shape* shape : window->selection())
            lines << QStringLiteral("selected ") + shape->name();
        lines << QStringLiteral("windows %1 active %2")
                     .arg(app.WindowsCount())
                     .arg(app.ActiveWindow()->handle());
        return lines;
    }
};

using Operation = std::function<void(Fixture&)>;

bool SameDouble(double a, double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

// "a+a+...": count names of the same cell.
QString Repeated(const QString& term, int count) {
    QStringList terms;
    for (int i = 0; i < count; ++i)
        terms << term;
    return terms.join(u'+');
}

// The error name an operation is refused with, or empty.
QString Refusal(const std::function<void()>& operation) {
    try {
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
    QTemporaryDir dir;
    QString stencils = dir.filePath(QStringLiteral("stencils"));
    ProbeFolder() {
        const QString outside = dir.filePath(QStringLiteral("outside"));
        QDir().mkpath(stencils);
        QDir().mkpath(outside);
        const QString shipped = QStringLiteral(PLANDRA_STENCIL_DIR "/Annotations.QSX");
        QFile::copy(shipped, stencils + QStringLiteral("/Annotations.QSX"));
        QFile::copy(shipped, outside + QStringLiteral("/Outside.QSX"));
        QFile::link(outside + QStringLiteral("/Outside.QSX"),
                    stencils + QStringLiteral("/Outside.QSX"));
        ::mkfifo(QFile::encodeName(outside + QStringLiteral("/pipe")).constData(), 0600);
        QFile::link(outside + QStringLiteral("/pipe"), stencils + QStringLiteral("/Pipe.QSX"));
        ::mkfifo(QFile::encodeName(stencils + QStringLiteral("/Fifo.QSX")).constData(), 0600);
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

std::vector<int> RowTypes(const Shape& shape) {
    std::vector<int> types;
    for (const GeometryRow& row : shape.geometry())
        types.push_back(row.type);
    return types;
}

} // namespace

Q_DECLARE_METATYPE(Operation)

class TestStandinModel : public QObject {
    Q_OBJECT

private slots:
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

void TestStandinModel::refusals_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("error");
    const auto row = [](const char* name, const QString& error, Operation op) {
        QTest::newRow(name) << op << error;
    };
    using namespace errors;
    row("unknown cell", NoSuchCell,
        [](Fixture& f) { f.app.SetFormula(*f.rect, QStringLiteral("Nope"), QStringLiteral("1")); });
    row("box has no FlipY", NoSuchCell,
        [](Fixture& f) { f.app.GetValue(*f.rect, QStringLiteral("FlipY")); });
    row("geometry cell past the rows", NoSuchCell,
        [](Fixture& f) { f.app.GetValue(*f.rect, QStringLiteral("Geometry1.X6")); });
    row("page sheet has no PinX", NoSuchCell,
        [](Fixture& f) { f.app.SetValue(f.page->sheet(), QStringLiteral("PinX"), 1); });
    row("unreadable formula", BadFormula, [](Fixture& f) {
        f.app.SetFormula(*f.rect, QStringLiteral("Width"), QStringLiteral("1+"));
    });
    row("reference to a missing shape", BadFormula, [](Fixture& f) {
        f.app.SetFormula(*f.rect, QStringLiteral("Angle"), QStringLiteral("Sheet.99!Angle"));
    });
    row("reference to a missing cell", BadFormula, [](Fixture& f) {
        f.app.SetFormula(*f.rect, QStringLiteral("Angle"), QStringLiteral("Sheet.2!Nope"));
    });
    row("division by zero", BadFormula, [](Fixture& f) {
        f.app.SetFormula(*f.rect, QStringLiteral("Width"), QStringLiteral("1/(2-2)"));
    });
    row("unknown function", BadFormula, [](Fixture& f) {
        f.app.SetFormula(*f.rect, QStringLiteral("Width"), QStringLiteral("COS(1)"));
    });
    row("formula on a computed cell", ComputedCell, [](Fixture& f) {
        f.app.SetFormula(*f.line, QStringLiteral("Width"), QStringLiteral("5"));
    });
    row("value not a number", BadValue, [](Fixture& f) {
        f.app.SetValue(*f.rect, QStringLiteral("Width"), std::numeric_limits<double>::quiet_NaN());
    });
    row("infinite vertex", BadValue, [](Fixture& f) {
        f.app.SetValueAt(*f.rect, 10, 1, 0, std::numeric_limits<double>::infinity());
    });
    row("line shorter than 0", BadValue,
        [](Fixture& f) { f.app.SetValue(*f.line, QStringLiteral("Width"), -1); });
    row("document not open", NoSuchDocument,
        [](Fixture& f) { f.app.DocumentsItem(QStringLiteral("Other.QSX")); });
    row("master not in stencil", NoSuchMaster,
        [](Fixture& f) { f.app.MastersItem(*f.stencil, QStringLiteral("bornell")); });
    row("drawing has no masters", NoSuchMaster,
        [](Fixture& f) { f.app.MastersItem(*f.page->document(), QStringLiteral("Bornelle")); });
    row("selection item of an empty selection", EmptySelection,
        [](Fixture& f) { f.app.SelectionItem(*f.window, 1); });
    row("selection item 0", BadIndex, [](Fixture& f) {
        f.app.Select(*f.window, *f.rect, 0);
        f.app.SelectionItem(*f.window, 0);
    });
    row("selection item past the end", BadIndex, [](Fixture& f) {
        f.app.Select(*f.window, *f.rect, 0);
        f.app.SelectionItem(*f.window, 2);
    });
    row("group of nothing", EmptySelection, [](Fixture& f) { f.app.Group(*f.window); });
    row("select the page sheet", BadSelection,
        [](Fixture& f) { f.app.Select(*f.window, f.page->sheet(), selectAdd); });
    row("select in a stencil window", NotOnPage,
        [](Fixture& f) { f.app.Select(f.stencilWindow(), *f.rect, selectAdd); });
    row("select a shape of another page", NotOnPage, [](Fixture& f) {
        Window* first = f.window;
        f.app.newDrawing();
        f.app.Select(*first, f.app.DrawRectangle(*f.app.ActiveWindow()->page(), 0, 0, 1, 1), 0);
    });
    row("page of a stencil window", NoPage,
        [](Fixture& f) { f.app.PageOfWindow(f.stencilWindow()); });
    row("unknown style 1", NoSuchStyle,
        [](Fixture& f) { f.app.AssignStyle1(*f.rect, QStringLiteral("Dotted")); });
    row("unknown style 2", NoSuchStyle, [](Fixture& f) { f.app.AssignStyle2(*f.rect, QString()); });
    row("insert at row 0", BadRow, [](Fixture& f) { f.app.InsertSectionRow(*f.rect, 10, 0, 139); });
    row("insert past the end", BadRow,
        [](Fixture& f) { f.app.InsertSectionRow(*f.rect, 10, 7, 139); });
    row("insert a row of unknown type", BadRowType,
        [](Fixture& f) { f.app.InsertSectionRow(*f.rect, 10, 2, 141); });
    row("insert into another section", NoSuchSection,
        [](Fixture& f) { f.app.InsertSectionRow(*f.rect, 11, 2, 139); });
    row("delete the component row", BadRow,
        [](Fixture& f) { f.app.DeleteSectionRow(*f.rect, 10, 0); });
    row("delete past the end", BadRow, [](Fixture& f) { f.app.DeleteSectionRow(*f.rect, 10, 6); });
    row("delete a negative row", BadRow,
        [](Fixture& f) { f.app.DeleteSectionRow(*f.rect, 10, -1); });
    row("cell in row 0", BadRow, [](Fixture& f) { f.app.GetValueAt(*f.rect, 10, 0, 0); });
    row("cell in column 2", BadColumn, [](Fixture& f) { f.app.SetValueAt(*f.rect, 10, 1, 2, 1); });
    row("cell of section 1", NoSuchSection, [](Fixture& f) { f.app.GetValueAt(*f.rect, 1, 1, 0); });
    row("geometry of a group", NoSuchSection, [](Fixture& f) {
        f.app.Select(*f.window, *f.rect, 0);
        Shape& group = f.app.Group(*f.window);
        f.app.DeleteSectionRow(group, 10, 1);
    });
    row("shape not on the page", NoSuchShape,
        [](Fixture& f) { f.app.ShapesItem(*f.page, QStringLiteral("Sheet.99")); });
    row("shape handle 0", NoSuchShape, [](Fixture& f) { f.app.shapeOf(0); });
    row("window handle as a shape", NoSuchShape,
        [](Fixture& f) { f.app.shapeOf(f.window->handle()); });
    row("unknown window", NoSuchWindow, [](Fixture& f) { f.app.windowOf(999999); });
    row("shape handle as a page", NoSuchPage, [](Fixture& f) { f.app.pageOf(f.rect->handle()); });
    row("unknown master", NoSuchMaster, [](Fixture& f) { f.app.masterOf(-5); });
    row("drawing scale of 0", BadValue, [](Fixture& f) { f.app.setDrawingScale(1, 0); });
    row("negative paper length", BadValue, [](Fixture& f) { f.app.setDrawingScale(-1, 1200); });
    row("drawing scale not a number", BadValue,
        [](Fixture& f) { f.app.setDrawingScale(1, std::numeric_limits<double>::quiet_NaN()); });
    row("page too large to measure", BadValue,
        [](Fixture& f) { f.app.setDrawingScale(1e-300, 1e300); });
    row("drop at infinity", BadValue, [](Fixture& f) {
        f.app.Drop(*f.page, f.app.MastersItem(*f.stencil, QStringLiteral("Bornelle")),
                   std::numeric_limits<double>::infinity(), 0);
    });
}

void TestStandinModel::refusals() {
    QFETCH(Operation, operation);
    QFETCH(QString, error);
    Fixture fixture;
    const QStringList before = fixture.state();
    try {
        operation(fixture);
        QFAIL("the operation was not refused");
    } catch (const Error& refusal) {
        QCOMPARE(refusal.name(), error);
        QVERIFY(!refusal.text().isEmpty());
    }
    // Nothing a refusal touches changes; selections made on the way may.
    QStringList after = fixture.state();
    const auto strip = [](QStringList lines) {
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const QString& l) {
                                       return l.startsWith(QLatin1String("selected ")) ||
                                              l.startsWith(QLatin1String("windows "));
                                   }),
                    lines.end());
        return lines;
    };
    if (QString(QTest::currentDataTag()) != QLatin1String("geometry of a group") &&
        QString(QTest::currentDataTag()) != QLatin1String("select a shape of another page"))
        QCOMPARE(strip(after), strip(before));
}

void TestStandinModel::numbersReadAsTheCLocaleReadsThem_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("edges") << QStringList{
        "5.",
        ".5",
        "0",
        "000.000",
        "0e7",
        "1e308",
        "1.7976931348623157e308",
        "1.8e308",
        "1e400",
        "2.2250738585072014e-308",
        "2.225073858507201e-308",
        "4.9e-324",
        "1e-400",
        "123456789012345678901234567890",
        "0.1000000000000000055511151231257827",
        "9007199254740993",
        "1.00000000000000011102230246251565404236316680908203125"};
    // Values of every size, written as the host, the add-on and others write them.
    QStringList texts;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 4000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        texts << QString::number(value, 'g', 17) << QString::number(value, 'G', 15)
              << QString::number(value, 'f', 6) << formula::numberText(value);
    }
    QTest::newRow("random") << texts;
}

// A number in a formula has the value the C locale reads, to the last bit,
// and a text the C locale cannot read as a finite number is refused.
void TestStandinModel::numbersReadAsTheCLocaleReadsThem() {
    QFETCH(QStringList, texts);
    for (const QString& text : texts) {
        bool ok = false;
        const double expected = QLocale::c().toDouble(text, &ok);
        const formula::Reading reading = formula::read(text);
        if (!ok || !std::isfinite(expected)) {
            QVERIFY2(!reading.expr, qPrintable(text));
            continue;
        }
        QVERIFY2(reading.expr, qPrintable(text + QStringLiteral(": ") + reading.error));
        QVERIFY2(SameDouble(formula::evaluate(*reading.expr, {}), expected), qPrintable(text));
    }
}

void TestStandinModel::numbersReadBackExactly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("small exponent") << "1.5E-14" << 1.5E-14;
    QTest::newRow("fifteen digits") << "-1234.56789012345" << -1234.56789012345;
    QTest::newRow("large exponent") << "1E+15" << 1E+15;
    QTest::newRow("exponent with sign") << "1.2E+15" << 1.2E+15;
    QTest::newRow("lower-case e") << "2.5e-7" << 2.5e-7;
    QTest::newRow("whole") << "120" << 120.0;
    QTest::newRow("below one") << "0.5" << 0.5;
    QTest::newRow("negative") << "-0.001" << -0.001;
    QTest::newRow("two exponent digits") << "3E-05" << 3E-05;
    QTest::newRow("smallest normal") << "2.2250738585072014E-308" << DBL_MIN;
}

void TestStandinModel::numbersReadBackExactly() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    Fixture f;
    f.app.SetFormula(*f.line, QStringLiteral("BeginX"), text);
    QVERIFY2(
        SameDouble(f.app.GetValue(*f.line, QStringLiteral("BeginX")), expected),
        qPrintable(QString::number(f.app.GetValue(*f.line, QStringLiteral("BeginX")), 'g', 17)));
    QCOMPARE(f.line->cells()[0].formula, text); // kept as written
    // And the host's own text for a value reads back as the same value.
    const formula::Reading again = formula::read(formula::numberText(expected));
    QVERIFY(again.expr);
    QVERIFY(SameDouble(formula::evaluate(*again.expr, {}), expected));
}

void TestStandinModel::pageAtItsDrawingScale_data() {
    QTest::addColumn<double>("pageScale");    // 0: not set, the default
    QTest::addColumn<double>("drawingScale"); // inches
    QTest::addColumn<double>("width");        // PageWidth and PageHeight, drawing units
    QTest::addColumn<double>("height");
    QTest::newRow("default, 1 in = 100 ft") << 0.0 << 0.0 << 13200.0 << 10200.0;
    QTest::newRow("1 in = 20 ft") << 1.0 << 240.0 << 2640.0 << 2040.0;
    QTest::newRow("1 in = 1 ft") << 1.0 << 12.0 << 132.0 << 102.0;
    QTest::newRow("full size") << 1.0 << 1.0 << 11.0 << 8.5;
    QTest::newRow("2 in = 50 ft") << 2.0 << 600.0 << 3300.0 << 2550.0;
}

void TestStandinModel::pageAtItsDrawingScale() {
    QFETCH(double, pageScale);
    QFETCH(double, drawingScale);
    QFETCH(double, width);
    QFETCH(double, height);
    Application app{QStringLiteral(PLANDRA_STENCIL_DIR)};
    app.newDrawing();
    Page& before = *app.shownPage();
    if (pageScale > 0) {
        app.setDrawingScale(pageScale, drawingScale);
    } else {
        pageScale = 1;
        drawingScale = 1200;
    }
    app.newDrawing();
    Page& page = *app.shownPage();
    QVERIFY(&page != &before);
    Shape& sheet = app.ShapesItem(page, QStringLiteral("thepage"));
    QCOMPARE(app.GetValue(sheet, QStringLiteral("PageScale")), pageScale);
    QCOMPARE(app.GetValue(sheet, QStringLiteral("DrawingScale")), drawingScale);
    QCOMPARE(app.GetValue(sheet, QStringLiteral("PageWidth")), width);
    QCOMPARE(app.GetValue(sheet, QStringLiteral("PageHeight")), height);
    // The paper is 11 x 8.5 in at every scale.
    QCOMPARE(width * app.paperPerDrawing(page), 11.0);
    QCOMPARE(height * app.paperPerDrawing(page), 8.5);
    // A drawing made before keeps the scale it was made with.
    QCOMPARE(app.GetValue(before.sheet(), QStringLiteral("PageWidth")), 13200.0);
    QCOMPARE(app.GetValue(before.sheet(), QStringLiteral("DrawingScale")), 1200.0);
    // Shapes stay in drawing units: what is written is what is read.
    Shape& box = app.DrawRectangle(page, 0, 0, 1200, 600);
    QCOMPARE(app.GetValue(box, QStringLiteral("Width")), 1200.0);
}

void TestStandinModel::refusedDrawingScaleKeepsTheLast() {
    Application app{QStringLiteral(PLANDRA_STENCIL_DIR)};
    app.setDrawingScale(1, 240);
    QVERIFY_THROWS_EXCEPTION(Error, app.setDrawingScale(0, 240));
    QVERIFY_THROWS_EXCEPTION(Error, app.setDrawingScale(1, -240));
    app.newDrawing();
    QCOMPARE(app.valueOf(app.shownPage()->sheet(), u"DrawingScale"), 240.0);
    QCOMPARE(app.valueOf(app.shownPage()->sheet(), u"PageWidth"), 2640.0);
}

void TestStandinModel::unusableScaleDrawsOneToOne_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<double>("paperPerDrawing");
    QTest::newRow("as made") << "PageScale"
                             << "1" << 1.0 / 1200;
    QTest::newRow("written scale") << "DrawingScale"
                                   << "ThePage!PageScale*48" << 1.0 / 48;
    QTest::newRow("drawing scale 0") << "DrawingScale"
                                     << "0" << 1.0;
    QTest::newRow("negative paper length") << "PageScale"
                                           << "-1" << 1.0;
}

void TestStandinModel::unusableScaleDrawsOneToOne() {
    QFETCH(QString, cell);
    QFETCH(QString, formula);
    QFETCH(double, paperPerDrawing);
    Fixture f;
    f.app.SetFormula(f.page->sheet(), cell, formula);
    QCOMPARE(f.app.paperPerDrawing(*f.page), paperPerDrawing);
}

void TestStandinModel::formulas_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<double>("expected");
    // Sheet.1 is 2 wide and 1 high, Sheet.2 1 wide and 2 high.
    QTest::newRow("precedence") << "2+3*4" << 14.0;
    QTest::newRow("parentheses") << "(2+3)*4" << 20.0;
    QTest::newRow("left to right") << "1-2-3" << -4.0;
    QTest::newRow("division") << "10/4" << 2.5;
    QTest::newRow("unary minus") << "-2*-3" << 6.0;
    QTest::newRow("nested") << "2*(3-(4-5))" << 8.0;
    QTest::newRow("spaces and equals sign") << " = 1 + 2 " << 3.0;
    QTest::newRow("True") << "True" << 1.0;
    QTest::newRow("false in lower case") << "false" << 0.0;
    QTest::newRow("TRUE plus one") << "TRUE+1" << 2.0;
    QTest::newRow("own cell") << "Width" << 2.0;
    QTest::newRow("own cells in a sum") << "Width*0.5+Height" << 2.0;
    QTest::newRow("own geometry cell") << "Geometry1.X2" << 2.0;
    QTest::newRow("other shape's cell") << "Sheet.2!Height" << 2.0;
    QTest::newRow("other shape's cell in an expression") << "Sheet.2!Height*3-Sheet.2!Width" << 5.0;
    QTest::newRow("page sheet") << "ThePage!PageWidth/2" << 6600.0;
    QTest::newRow("computed cell of a line") << "Sheet.3!Width/12" << std::sqrt(288.0) / 12;
    QTest::newRow("function") << "SQRT(16)+ATAN2(0,1)" << 4.0;
}

void TestStandinModel::formulas() {
    QFETCH(QString, formula);
    QFETCH(double, expected);
    Fixture f;
    f.app.SetFormula(*f.rect, QStringLiteral("Angle"), formula);
    QCOMPARE(f.app.GetValue(*f.rect, QStringLiteral("Angle")), expected);
}

void TestStandinModel::unreadableFormulas_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("only spaces") << "   ";
    QTest::newRow("dangling operator") << "1+";
    QTest::newRow("open parenthesis") << "(1";
    QTest::newRow("closing parenthesis") << "1)";
    QTest::newRow("two points") << "1..2";
    QTest::newRow("exponent without digits") << "1E";
    QTest::newRow("exponent sign without digits") << "1E+";
    QTest::newRow("decimal comma") << "1,5";
    QTest::newRow("two numbers") << "2 3";
    QTest::newRow("unit after number") << "12in";
    QTest::newRow("reference without cell") << "Sheet.1!";
    QTest::newRow("reference without shape") << "!Angle";
    QTest::newRow("two exclamation marks") << "a!b!c";
    QTest::newRow("unknown character") << "#";
    QTest::newRow("two names") << "Width Height";
    QTest::newRow("too many arguments") << "SQRT(1,2)";
    QTest::newRow("too few arguments") << "ATAN2(1)";
    QTest::newRow("out of range") << "1E999";
    QTest::newRow("too deep") << QString(200, u'(') + u'1' + QString(200, u')');
    QTest::newRow("too many signs") << QString(150, u'-') + u'1';
    QTest::newRow("too long") << QString(5000, u'1');
    QTest::newRow("non-ASCII letter") << QStringLiteral("\u00e9");
}

void TestStandinModel::unreadableFormulas() {
    QFETCH(QString, text);
    const formula::Reading reading = formula::read(text);
    QVERIFY(!reading.expr);
    QVERIFY(!reading.error.isEmpty());
    Fixture f;
    try {
        f.app.SetFormula(*f.rect, QStringLiteral("Width"), text);
        QFAIL("accepted");
    } catch (const Error& error) {
        QCOMPARE(error.name(), errors::BadFormula);
    }
    QCOMPARE(f.app.GetValue(*f.rect, QStringLiteral("Width")), 2.0);
}

void TestStandinModel::printedFormulasReadBackAlike_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("sum and difference") << "1-(2-3)+4";
    QTest::newRow("product and quotient") << "8/(4/2)*3";
    QTest::newRow("signs") << "--2*-(3+4)";
    QTest::newRow("references") << "Sheet.2!Width*Width+Geometry1.Y3";
    QTest::newRow("functions") << "ATAN2(Sheet.2!Height,-1)+SQRT(2*2)";
    QTest::newRow("booleans and exponents") << "true*1.5E-14+FALSE";
}

void TestStandinModel::printedFormulasReadBackAlike() {
    QFETCH(QString, text);
    const formula::Reading first = formula::read(text);
    QVERIFY(first.expr);
    const QString printed = formula::print(*first.expr);
    const formula::Reading second = formula::read(printed);
    QVERIFY2(second.expr, qPrintable(printed));
    QCOMPARE(formula::print(*second.expr), printed);
    Fixture f;
    f.app.SetFormula(*f.rect, QStringLiteral("Angle"), text);
    const double written = f.app.GetValue(*f.rect, QStringLiteral("Angle"));
    f.app.SetFormula(*f.rect, QStringLiteral("Angle"), printed);
    QVERIFY(SameDouble(f.app.GetValue(*f.rect, QStringLiteral("Angle")), written));
}

void TestStandinModel::cellsReferringToEachOther() {
    Fixture f;
    f.app.SetFormula(*f.rect, QStringLiteral("Angle"), QStringLiteral("0.3"));
    f.app.SetFormula(*f.other, QStringLiteral("Angle"), QStringLiteral("0.7"));
    // Each angle names the other's; computing either ends, with the value the
    // cycle last held.
    f.app.SetFormula(*f.rect, QStringLiteral("Angle"), QStringLiteral("Sheet.2!Angle"));
    f.app.SetFormula(*f.other, QStringLiteral("Angle"), QStringLiteral("Sheet.1!Angle"));
    QCOMPARE(f.app.GetValue(*f.rect, QStringLiteral("Angle")), 0.7);
    QCOMPARE(f.app.GetValue(*f.other, QStringLiteral("Angle")), 0.7);

    // Setting either value turns both, and both keep their formulas.
    f.app.SetValue(*f.rect, QStringLiteral("Angle"), 1.0);
    QCOMPARE(f.app.GetValue(*f.other, QStringLiteral("Angle")), 1.0);
    f.app.SetValue(*f.other, QStringLiteral("Angle"), 0.25);
    QCOMPARE(f.app.GetValue(*f.rect, QStringLiteral("Angle")), 0.25);
    QCOMPARE(f.app.GetValue(*f.other, QStringLiteral("Angle")), 0.25);
    QCOMPARE(f.rect->cells()[4].formula, QStringLiteral("Sheet.2!Angle"));
    QCOMPARE(f.other->cells()[4].formula, QStringLiteral("Sheet.1!Angle"));
}

void TestStandinModel::computingCyclesRefused_data() {
    QTest::addColumn<int>("shape"); // 0 rect, 1 other, 2 line
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("formula");
    // rect's Angle computes from other's Angle, which only names rect's.
    QTest::newRow("back through a link") << 0 << "Angle"
                                         << "Sheet.2!Angle*2+1";
    QTest::newRow("a cell naming itself") << 0 << "Width"
                                          << "Width+1";
    QTest::newRow("itself by name") << 0 << "Width"
                                    << "Sheet.1!Width";
    QTest::newRow("through its own geometry") << 0 << "Width"
                                              << "Geometry1.X2";
    QTest::newRow("a line's end naming its pin") << 2 << "BeginX"
                                                 << "PinX";
    QTest::newRow("a line's end naming its length") << 2 << "EndY"
                                                    << "Width*2";
}

void TestStandinModel::computingCyclesRefused() {
    QFETCH(int, shape);
    QFETCH(QString, cell);
    QFETCH(QString, formula);
    Fixture f;
    f.app.SetFormula(*f.rect, QStringLiteral("Angle"), QStringLiteral("0.3"));
    f.app.SetFormula(*f.other, QStringLiteral("Angle"), QStringLiteral("Sheet.1!Angle"));
    Shape* shapes[] = {f.rect, f.other, f.line};
    Shape& target = *shapes[shape];
    const double value = f.app.GetValue(target, cell);
    const QStringList before = f.state();
    try {
        f.app.SetFormula(target, cell, formula);
        QFAIL("accepted");
    } catch (const Error& error) {
        QCOMPARE(error.name(), errors::BadFormula);
    }
    QCOMPARE(f.state(), before);
    QCOMPARE(f.app.GetValue(target, cell), value);
    QCOMPARE(f.app.GetValue(*f.other, QStringLiteral("Angle")), 0.3);
}

void TestStandinModel::probes_data() {
    QTest::addColumn<Operation>("probe");
    QTest::addColumn<int>("most"); // formulas computed, at most
    // Sheet.4 to Sheet.43 after the fixture's three shapes.
    const auto rectangles = [](Fixture& f, int count) {
        for (int i = 0; i < count; ++i)
            f.app.DrawRectangle(*f.page, 1, 1, 2, 2);
    };
    const auto named = [](Fixture& f, int number) -> Shape& {
        return f.app.ShapesItem(*f.page, QStringLiteral("Sheet.%1").arg(number));
    };
    QTest::newRow("a cell naming the next shape's twice, 40 shapes deep")
        << Operation([=](Fixture& f) {
               rectangles(f, 40);
               for (int k = 42; k >= 4; --k)
                   f.app.SetFormula(named(f, k), QStringLiteral("PinX"),
                                    Repeated(QStringLiteral("Sheet.%1!PinX").arg(k + 1), 2));
               QCOMPARE(f.app.GetValue(named(f, 4), QStringLiteral("PinX")),
                        1.5 * std::ldexp(1.0, 39));
               for (Shape* shape : f.page->allShapes())
                   f.app.pageCorners(*shape);
           })
        << 400;
    QTest::newRow("three formulas of 580 names in one shape") << Operation([](Fixture& f) {
        for (const auto& names : {std::pair{"Width", "Height"}, std::pair{"Angle", "Width"},
                                  std::pair{"PinX", "Angle"}})
            QCOMPARE(Refusal([&] {
                         f.app.SetFormula(*f.rect, QString::fromLatin1(names.first),
                                          Repeated(QString::fromLatin1(names.second), 580));
                     }),
                     errors::BadFormula);
        QCOMPARE(f.app.GetValue(*f.rect, QStringLiteral("Width")), 2.0);
    }) << 10;
    QTest::newRow("as many names as the reader takes, in three formulas")
        << Operation([](Fixture& f) {
               f.app.SetFormula(*f.rect, QStringLiteral("Width"),
                                Repeated(QStringLiteral("Height"), 100));
               f.app.SetFormula(*f.rect, QStringLiteral("Angle"),
                                Repeated(QStringLiteral("Width"), 100));
               f.app.SetFormula(*f.rect, QStringLiteral("PinX"),
                                Repeated(QStringLiteral("Angle"), 100));
               QCOMPARE(f.app.GetValue(*f.rect, QStringLiteral("PinX")), 1e6);
           })
        << 10;
    QTest::newRow("long sums chained through 40 shapes") << Operation([=](Fixture& f) {
        rectangles(f, 41);
        for (int k = 43; k >= 4; --k)
            QCOMPARE(Refusal([&] {
                         f.app.SetFormula(named(f, k), QStringLiteral("PinX"),
                                          QStringLiteral("Sheet.%1!PinX+").arg(k + 1) +
                                              Repeated(QStringLiteral("1"), 2030));
                     }),
                     errors::BadFormula);
        for (int k = 43; k >= 4; --k)
            f.app.SetFormula(named(f, k), QStringLiteral("PinX"),
                             QStringLiteral("Sheet.%1!PinX+").arg(k + 1) +
                                 Repeated(QStringLiteral("1"), 98));
        QCOMPARE(f.app.GetValue(named(f, 4), QStringLiteral("PinX")), 1.5 + 40 * 98);
    }) << 100;
    QTest::newRow("a chain of 10,000 cells") << Operation([=](Fixture& f) {
        rectangles(f, 10000);
        for (int k = 10002; k >= 4; --k)
            f.app.SetFormula(named(f, k), QStringLiteral("Angle"),
                             QStringLiteral("Sheet.%1!Angle+1").arg(k + 1));
        f.app.SetValue(named(f, 10003), QStringLiteral("Angle"), 0.5);
        QCOMPARE(f.app.GetValue(named(f, 4), QStringLiteral("Angle")), 9999.5);
    }) << 30000;
    QTest::newRow("a stencil whose cells each name the one before twice")
        << Operation([](Fixture& f) {
               Document& stencil = f.app.OpenEx(QStringLiteral("Doubling.QSX"), 4);
               Shape& shape = f.app.Drop(
                   *f.page, f.app.MastersItem(stencil, QStringLiteral("Doubling")), 1, 1);
               QCOMPARE(f.app.GetValue(shape, QStringLiteral("User.C40")), std::ldexp(1.0, 40));
           })
        << 200;
    QTest::newRow("a line whose ends name its own pin") << Operation([](Fixture& f) {
        for (const QString& cell : {QStringLiteral("BeginX"), QStringLiteral("EndX")})
            QCOMPARE(Refusal([&] { f.app.SetFormula(*f.line, cell, QStringLiteral("PinX")); }),
                     errors::BadFormula);
        f.app.SetValue(*f.line, QStringLiteral("PinX"), 3);
        QCOMPARE(f.app.GetValue(*f.line, QStringLiteral("BeginX")), -3.0);
        QCOMPARE(f.app.GetValue(*f.line, QStringLiteral("EndX")), 9.0);
    }) << 20;
    QTest::newRow("lines whose ends both name the next line's pin") << Operation([=](Fixture& f) {
        Master& bornelle = f.app.MastersItem(*f.stencil, QStringLiteral("Bornelle"));
        for (int i = 0; i < 40; ++i)
            f.app.Drop(*f.page, bornelle, 1, 1);
        for (int k = 4; k < 43; ++k)
            for (const QString& end : {QStringLiteral("BeginX"), QStringLiteral("EndX")})
                f.app.SetFormula(named(f, k), end, QStringLiteral("Sheet.%1!PinX").arg(k + 1));
        const QStringList before = f.state();
        QCOMPARE(Refusal([&] { f.app.SetValue(named(f, 4), QStringLiteral("PinX"), 5); }),
                 errors::BadValue);
        QCOMPARE(f.state(), before);
    }) << 2000;
    QTest::newRow("a line's pin sent beyond the numbers") << Operation([](Fixture& f) {
        const QStringList before = f.state();
        QCOMPARE(Refusal([&] { f.app.SetValue(*f.line, QStringLiteral("PinX"), 1e308); }),
                 errors::BadValue);
        QCOMPARE(Refusal([&] { f.app.SetValue(*f.line, QStringLiteral("Width"), 1e308); }),
                 errors::BadValue);
        QCOMPARE(f.state(), before);
        f.app.SetValue(*f.line, QStringLiteral("PinX"), 0);
        QCOMPARE(f.app.GetValue(*f.line, QStringLiteral("BeginX")), -6.0);
        QCOMPARE(f.app.GetValue(*f.line, QStringLiteral("PinX")), 0.0);
        QCOMPARE(f.app.GetValue(*f.line, QStringLiteral("Width")), std::hypot(12.0, 12.0));
        QCOMPARE(f.line->cells()[0].formula, QStringLiteral("-6"));
    }) << 50;
    QTest::newRow("shapes spread beyond the numbers") << Operation([](Fixture& f) {
        f.app.SetValue(*f.rect, QStringLiteral("PinY"), DBL_MAX);
        f.app.SetValue(*f.other, QStringLiteral("PinY"), -DBL_MAX);
        f.app.Select(*f.window, *f.rect, selectAdd);
        f.app.Select(*f.window, *f.other, selectAdd);
        const QStringList before = f.state();
        QCOMPARE(Refusal([&] { f.app.Group(*f.window); }), errors::BadValue);
        QCOMPARE(Refusal([&] { f.app.DrawRectangle(*f.page, 0, DBL_MAX, 1, DBL_MAX); }),
                 errors::BadValue);
        QCOMPARE(Refusal([&] {
                     f.app.Drop(*f.page, f.app.MastersItem(*f.stencil, QStringLiteral("Bornelle")),
                                DBL_MAX, 0);
                 }),
                 errors::BadValue);
        QCOMPARE(f.state(), before);
    }) << 50;
    QTest::newRow("stencils that are not regular files in the folder") << Operation([](Fixture& f) {
        for (const QString& name :
             {QStringLiteral("Outside.QSX"), QStringLiteral("Pipe.QSX"), QStringLiteral("pipe.qsx"),
              QStringLiteral("Fifo.QSX"), QStringLiteral("fifo.qsx")})
            QCOMPARE(Refusal([&] { f.app.OpenEx(name, 4); }), errors::NoSuchDocument);
    }) << 10;
    QTest::newRow("a page beyond its shapes") << Operation([](Fixture& f) {
        f.app.setShapeLimit(4);
        f.app.DrawRectangle(*f.page, 0, 0, 1, 1);
        f.app.Select(*f.window, *f.rect, 0);
        const QStringList before = f.state();
        QCOMPARE(Refusal([&] { f.app.DrawRectangle(*f.page, 0, 0, 1, 1); }), errors::PageFull);
        QCOMPARE(Refusal([&] {
                     f.app.Drop(*f.page, f.app.MastersItem(*f.stencil, QStringLiteral("Bornelle")),
                                0, 0);
                 }),
                 errors::PageFull);
        QCOMPARE(Refusal([&] { f.app.Group(*f.window); }), errors::PageFull);
        QCOMPARE(f.state(), before);
        QCOMPARE(f.page->shapeCount(), 4);
    }) << 10;
}

// The probes that once hung the host, overflowed its stack or let a number
// that is not finite into a cell: each computes a bounded number of formulas
// and refuses or computes what it should.
void TestStandinModel::probes() {
    QFETCH(Operation, probe);
    QFETCH(int, most);
    ProbeFolder folder;
    Fixture f(folder.stencils);
    const quint64 before = f.app.evaluations();
    probe(f);
    const quint64 evaluations = f.app.evaluations() - before;
    QVERIFY2(evaluations <= static_cast<quint64>(most), qPrintable(QString::number(evaluations)));
}

void TestStandinModel::valuePassesThroughReferences() {
    Fixture f;
    f.app.SetFormula(*f.other, QStringLiteral("Angle"), QStringLiteral("0.1"));
    f.app.SetFormula(*f.rect, QStringLiteral("Angle"), QStringLiteral("Sheet.2!Angle"));
    f.app.SetValue(*f.rect, QStringLiteral("Angle"), 0.5);
    // The value went on to the cell that has a formula of its own.
    QCOMPARE(f.other->cells()[4].formula, QStringLiteral("0.5"));
    QCOMPARE(f.rect->cells()[4].formula, QStringLiteral("Sheet.2!Angle"));
    QCOMPARE(f.app.GetValue(*f.rect, QStringLiteral("Angle")), 0.5);
    // A formula that computes rather than names is replaced.
    f.app.SetFormula(*f.rect, QStringLiteral("Angle"), QStringLiteral("Sheet.2!Angle*2"));
    f.app.SetValue(*f.rect, QStringLiteral("Angle"), 0.125);
    QCOMPARE(f.rect->cells()[4].formula, QStringLiteral("0.125"));
    QCOMPARE(f.app.GetValue(*f.other, QStringLiteral("Angle")), 0.5);
}

void TestStandinModel::selection() {
    Fixture f;
    f.app.Select(*f.window, *f.other, selectAdd);
    f.app.Select(*f.window, *f.rect, selectAdd);
    f.app.Select(*f.window, *f.other, selectAdd); // already there
    QCOMPARE(f.app.SelectionCount(*f.window), 2);
    QCOMPARE(&f.app.SelectionItem(*f.window, 1), f.other);
    QCOMPARE(&f.app.SelectionItem(*f.window, 2), f.rect);
    f.app.Select(*f.window, *f.line, 1); // any other flag replaces
    QCOMPARE(f.app.SelectionCount(*f.window), 1);
    QCOMPARE(&f.app.SelectionItem(*f.window, 1), f.line);
    f.app.DeselectAll(*f.window);
    QCOMPARE(f.app.SelectionCount(*f.window), 0);
}

void TestStandinModel::groupExtentAndMove() {
    Fixture f;
    f.app.Select(*f.window, *f.rect, selectAdd);
    f.app.Select(*f.window, *f.line, selectAdd);
    f.app.Select(*f.window, *f.other, selectAdd);
    Shape& group = f.app.Group(*f.window);

    QCOMPARE(f.app.SelectionCount(*f.window), 1);
    QCOMPARE(&f.app.SelectionItem(*f.window, 1), &group);
    QVERIFY(group.master() == nullptr);
    QCOMPARE(group.members(), (std::vector<Shape*>{f.rect, f.line, f.other}));
    QCOMPARE(f.page->topLevel(), std::vector<Shape*>{&group});
    for (Shape* member : group.members())
        QCOMPARE(member->parent(), &group);
    // The extent of (1, 1)-(3, 2), (0, 0)-(12, 12) and (4, 3)-(5, 5).
    QCOMPARE(f.app.GetValue(group, QStringLiteral("Width")), 12.0);
    QCOMPARE(f.app.GetValue(group, QStringLiteral("Height")), 12.0);
    QCOMPARE(f.app.GetValue(group, QStringLiteral("PinX")), 6.0);
    QCOMPARE(f.app.GetValue(group, QStringLiteral("PinY")), 6.0);

    // Moving the group's pin moves its members on the page, not their cells.
    f.app.SetFormula(*f.rect, QStringLiteral("Width"), QStringLiteral("Height*2"));
    QStringList formulas = f.state();
    f.app.SetValue(group, QStringLiteral("PinX"), 9.0);
    f.app.SetValue(group, QStringLiteral("PinY"), 5.0);
    // Only the group's own pin changed (" PinX", not "LocPinX").
    formulas.replaceInStrings(QStringLiteral(" PinX=6 "), QStringLiteral(" PinX=9 "));
    formulas.replaceInStrings(QStringLiteral(" PinY=6 "), QStringLiteral(" PinY=5 "));
    QCOMPARE(f.state(), formulas);
    const std::vector<Point> corners = f.app.pageCorners(*f.rect);
    QCOMPARE(corners[0].x, 1.0 + 3);
    QCOMPARE(corners[0].y, 1.0 - 1);
    QCOMPARE(corners[2].x, 3.0 + 3);
    const std::vector<Point> ends = f.app.pageCorners(*f.line);
    QCOMPARE(ends[1].x, 12.0 + 3);
    QCOMPARE(ends[1].y, 12.0 - 1);
    QCOMPARE(f.app.GetValue(*f.line, QStringLiteral("EndX")), 12.0);

    // Its angle turns them about its pin.
    f.app.SetValue(group, QStringLiteral("Angle"), pi / 2);
    const std::vector<Point> turned = f.app.pageCorners(*f.line);
    // (15, 11) is (6, 6) from the pin (9, 5); a quarter turn puts it at (-6, 6).
    QVERIFY(std::abs(turned[1].x - 3) < 1e-9);
    QVERIFY(std::abs(turned[1].y - 11) < 1e-9);
}

void TestStandinModel::groupingTakesMembersFromTheirGroups() {
    Fixture f;
    f.app.Select(*f.window, *f.rect, selectAdd);
    f.app.Select(*f.window, *f.other, selectAdd);
    Shape& first = f.app.Group(*f.window);
    // A shape from the page and a member of the first group.
    f.app.Select(*f.window, *f.line, 0);
    f.app.Select(*f.window, *f.other, selectAdd);
    Shape& second = f.app.Group(*f.window);

    QCOMPARE(first.members(), std::vector<Shape*>{f.rect});
    QCOMPARE(second.members(), (std::vector<Shape*>{f.line, f.other}));
    QCOMPARE(f.rect->parent(), &first);
    QCOMPARE(f.line->parent(), &second);
    QCOMPARE(f.other->parent(), &second);
    QCOMPARE(f.page->topLevel(), (std::vector<Shape*>{&first, &second}));
    QCOMPARE(f.window->selection(), std::vector<Shape*>{&second});
    // The extent of (0, 0)-(12, 12) and (4, 3)-(5, 5): the first group's frame was the page's.
    QCOMPARE(f.app.GetValue(second, QStringLiteral("Width")), 12.0);
    QCOMPARE(f.app.GetValue(second, QStringLiteral("PinX")), 6.0);
    // Selecting the shape again adds nothing: the selection knows it.
    f.app.Select(*f.window, second, selectAdd);
    QCOMPARE(f.app.SelectionCount(*f.window), 1);
}

void TestStandinModel::rectangleRebuiltAsPolygon() {
    Fixture f;
    // The far corner lies west of the first: the box is normalised.
    Shape& polygon = f.app.DrawRectangle(*f.page, 0, 0, -4, 3);
    QCOMPARE(f.app.GetValue(polygon, QStringLiteral("Width")), 4.0);
    QCOMPARE(f.app.GetValue(polygon, QStringLiteral("PinX")), -2.0);
    QCOMPARE(RowTypes(polygon), (std::vector<int>{componentRow, moveToRow, 139, 139, 139, 139}));
    QCOMPARE(polygon.geometry()[5].x.formula, QStringLiteral("Geometry1.X1"));

    for (int i = 0; i < 3; ++i)
        f.app.DeleteSectionRow(polygon, 10, 2);
    QCOMPARE(RowTypes(polygon), (std::vector<int>{componentRow, moveToRow, 139}));
    QCOMPARE(polygon.geometry()[2].x.formula, QStringLiteral("Geometry1.X1"));
    QCOMPARE(polygon.geometry()[2].y.formula, QStringLiteral("Geometry1.Y1"));

    // Corners (0, 0), (4, 0), (4, 3), written as a drawing pass does.
    const std::vector<Point> corners = {{0, 0}, {4, 0}, {4, 3}};
    for (int i = 0; i < 3; ++i) {
        if (i >= 1)
            QCOMPARE(f.app.InsertSectionRow(polygon, 10, static_cast<short>(i + 1), 139), i + 1);
        f.app.SetValueAt(polygon, 10, i + 1, 0, corners[static_cast<std::size_t>(i)].x);
        f.app.SetValueAt(polygon, 10, i + 1, 1, corners[static_cast<std::size_t>(i)].y);
    }
    QCOMPARE(RowTypes(polygon), (std::vector<int>{componentRow, moveToRow, 139, 139, 139}));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(f.app.GetValueAt(polygon, 10, i + 1, 0), corners[static_cast<std::size_t>(i)].x);
        QCOMPARE(f.app.GetValueAt(polygon, 10, i + 1, 1), corners[static_cast<std::size_t>(i)].y);
    }
    // The last row still closes the figure on row 1.
    QCOMPARE(polygon.geometry()[4].x.formula, QStringLiteral("Geometry1.X1"));
    QCOMPARE(f.app.GetValueAt(polygon, 10, 4, 0), 0.0);
    QCOMPARE(f.app.GetValueAt(polygon, 10, 4, 1), 0.0);
    const auto path = f.app.pagePath(polygon);
    QCOMPARE(path.size(), std::size_t(4));
    QVERIFY(path.front().move && !path[1].move);
    QCOMPARE(path.front().at.x, path.back().at.x);
    QCOMPARE(path.front().at.y, path.back().at.y);
    // Vertices count from the box's lower left corner, here (-4, 0).
    QCOMPARE(path[2].at.x, 0.0);
    QCOMPARE(path[2].at.y, 3.0);
}

void TestStandinModel::referencesFollowTheirRows() {
    Fixture f;
    // Inserting before row 1 moves the first vertex to row 2; the closing row follows it.
    f.app.InsertSectionRow(*f.rect, 10, 1, 138);
    QCOMPARE(f.rect->geometry()[6].x.formula, QStringLiteral("Geometry1.X2"));
    QCOMPARE(f.rect->geometry()[6].y.formula, QStringLiteral("Geometry1.Y2"));
    // Another shape's reference follows as well.
    f.app.SetFormula(*f.other, QStringLiteral("Angle"), QStringLiteral("Sheet.1!Geometry1.X3/10"));
    f.app.DeleteSectionRow(*f.rect, 10, 1);
    QCOMPARE(f.other->cells()[4].formula, QStringLiteral("Sheet.1!Geometry1.X2/10"));
    QCOMPARE(f.rect->geometry()[5].x.formula, QStringLiteral("Geometry1.X1"));
    // Deleting the row a formula names leaves that row's last value.
    f.app.DeleteSectionRow(*f.rect, 10, 1);
    QCOMPARE(f.rect->geometry()[4].x.formula, QStringLiteral("0"));
    QCOMPARE(f.other->cells()[4].formula, QStringLiteral("Sheet.1!Geometry1.X1/10"));
}

void TestStandinModel::rowFormulasWrittenLaterFollowTheirRows() {
    Fixture f;
    // Rows move before the formula is written and again after it.
    f.app.InsertSectionRow(*f.rect, 10, 2, 139);
    f.app.SetFormulaAt(*f.rect, 10, 3, 0, QStringLiteral("Geometry1.X4*2"));
    QCOMPARE(f.app.GetValueAt(*f.rect, 10, 3, 0), 4.0); // row 4 is Width*1
    f.app.InsertSectionRow(*f.rect, 10, 1, 139);
    QCOMPARE(f.rect->geometry()[4].x.formula, QStringLiteral("Geometry1.X5*2"));
    QCOMPARE(f.rect->geometry()[7].x.formula, QStringLiteral("Geometry1.X2"));
    // The row it names goes: the formula keeps that row's last value.
    f.app.DeleteSectionRow(*f.rect, 10, 5);
    QCOMPARE(f.rect->geometry()[4].x.formula, QStringLiteral("2*2"));
    QCOMPARE(f.rect->geometry()[6].x.formula, QStringLiteral("Geometry1.X2"));
    // A value written over a formula that named a row makes it a number that stays.
    f.app.SetFormulaAt(*f.rect, 10, 3, 1, QStringLiteral("Geometry1.Y4+1"));
    f.app.SetValueAt(*f.rect, 10, 3, 1, 7);
    f.app.InsertSectionRow(*f.rect, 10, 1, 139);
    QCOMPARE(f.rect->geometry()[4].y.formula, QStringLiteral("7"));
    QCOMPARE(f.rect->geometry()[5].x.formula, QStringLiteral("2*2"));
    QCOMPARE(f.rect->geometry()[7].x.formula, QStringLiteral("Geometry1.X3"));
}

void TestStandinModel::lineFollowsItsEnds() {
    Fixture f;
    Shape& line = *f.line;
    QCOMPARE(f.app.GetValue(line, QStringLiteral("PinX")), 6.0);
    QCOMPARE(f.app.GetValue(line, QStringLiteral("PinY")), 6.0);
    QCOMPARE(f.app.GetValue(line, QStringLiteral("Width")), std::sqrt(288.0));
    QCOMPARE(f.app.GetValue(line, QStringLiteral("Angle")), pi / 4);
    QCOMPARE(f.app.text(line), QStringLiteral("N 45\u00b000'00\" E 1.41'"));

    // Setting what follows from the ends moves the ends.
    f.app.SetValue(line, QStringLiteral("PinX"), 10);
    QCOMPARE(f.app.GetValue(line, QStringLiteral("BeginX")), 4.0);
    QCOMPARE(f.app.GetValue(line, QStringLiteral("EndX")), 16.0);
    f.app.SetValue(line, QStringLiteral("Angle"), pi / 2);
    QVERIFY(std::abs(f.app.GetValue(line, QStringLiteral("BeginX")) - 10) < 1e-9);
    QVERIFY(std::abs(f.app.GetValue(line, QStringLiteral("EndY")) - (6 + std::sqrt(72.0))) < 1e-9);
    QCOMPARE(f.app.text(line), QStringLiteral("N 0\u00b000'00\" E 1.41'"));

    // A dropped line is centred on the drop point.
    Shape& dropped =
        f.app.Drop(*f.page, f.app.MastersItem(*f.stencil, QStringLiteral("Bornelle")), 2, 3);
    QCOMPARE(f.app.GetValue(dropped, QStringLiteral("PinX")), 2.0);
    QCOMPARE(f.app.GetValue(dropped, QStringLiteral("PinY")), 3.0);
    QCOMPARE(dropped.name(), QStringLiteral("Sheet.4"));
    QCOMPARE(dropped.master()->name(), QStringLiteral("Bornelle"));
    Shape& box =
        f.app.Drop(*f.page, f.app.MastersItem(*f.stencil, QStringLiteral("Monument")), 2, 3);
    QCOMPARE(f.app.GetValue(box, QStringLiteral("PinX")), 2.0);
    QCOMPARE(f.app.GetValue(box, QStringLiteral("Width")), 0.25);
    QVERIFY(f.rect->master() == nullptr);
}

void TestStandinModel::labelCellsPlaceIt_data() {
    QTest::addColumn<double>("bow"); // of a segment due east, 12 in long
    QTest::addColumn<double>("position");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<QPointF>("anchor");
    QTest::addColumn<QPointF>("outward");
    QTest::addColumn<double>("direction");
    QTest::newRow("a quarter along, the usual side")
        << 0.0 << 0.25 << 1 << false << QPointF(3, 0) << QPointF(0, 1) << 0.0;
    QTest::newRow("the other side")
        << 0.0 << 0.5 << -1 << false << QPointF(6, 0) << QPointF(0, -1) << 0.0;
    QTest::newRow("flipped, the other side")
        << 0.0 << 0.5 << -1 << true << QPointF(6, 0) << QPointF(0, 1) << 0.0;
    // Half a circle counterclockwise through (6, -6): at its middle it runs east,
    // at its start south, the label beside its tangent.
    QTest::newRow("half circle, middle")
        << 6.0 << 0.5 << 1 << false << QPointF(6, -6) << QPointF(0, 1) << 0.0;
    QTest::newRow("half circle, start")
        << 6.0 << 0.0 << 1 << false << QPointF(0, 0) << QPointF(1, 0) << -pi / 2;
}

// A label whose cells say where it goes is drawn there: along its line (an
// arc's tangent), its side and offset as written.
void TestStandinModel::labelCellsPlaceIt() {
    QFETCH(double, bow);
    QFETCH(double, position);
    QFETCH(int, side);
    QFETCH(bool, flipped);
    QFETCH(QPointF, anchor);
    QFETCH(QPointF, outward);
    QFETCH(double, direction);
    Fixture f;
    Shape& line = *f.line;
    f.app.SetFormula(line, QStringLiteral("EndY"), QStringLiteral("0"));
    if (bow != 0) {
        f.app.InsertSectionRow(line, geometrySection, 2, arcToRow);
        f.app.SetFormulaAt(line, geometrySection, 2, 0, QStringLiteral("Width"));
        f.app.SetFormulaAt(line, geometrySection, 2, 1, QStringLiteral("Height*0.5"));
        f.app.SetValueAt(line, geometrySection, 2, 2, flipped ? -bow : bow);
        f.app.DeleteSectionRow(line, geometrySection, 3);
    }
    if (flipped)
        f.app.SetFormula(line, QStringLiteral("FlipY"), QStringLiteral("True"));
    // The master's own place until the cells are asked for.
    QVERIFY(f.app.textPlacement(line).offset < 0);
    f.app.SetFormula(line, QStringLiteral("User.LabelPlace"), QStringLiteral("1"));
    f.app.SetFormula(line, QStringLiteral("User.LabelPosition"), QString::number(position));
    f.app.SetFormula(line, QStringLiteral("User.LabelSide"), QString::number(side));
    f.app.SetFormula(line, QStringLiteral("User.LabelOffset"), QStringLiteral("0.2"));
    const Application::TextPlace place = f.app.textPlacement(line);
    QVERIFY(std::abs(place.anchor.x - anchor.x()) < 1e-9);
    QVERIFY(std::abs(place.anchor.y - anchor.y()) < 1e-9);
    QVERIFY(std::abs(place.outward.x - outward.x()) < 1e-9);
    QVERIFY(std::abs(place.outward.y - outward.y()) < 1e-9);
    QVERIFY(std::abs(place.direction - direction) < 1e-9);
    QCOMPARE(place.offset, 0.2);
}

// A tag in place of the label: L for a line, C for a curve, T for a tie.
void TestStandinModel::labelTagStandsInForIt() {
    Fixture f;
    Shape& line = *f.line;
    f.app.SetFormula(line, QStringLiteral("User.LabelTag"), QStringLiteral("12"));
    QCOMPARE(f.app.text(line), QStringLiteral("L12"));
    f.app.AssignStyle1(line, QStringLiteral("Tie line"));
    QCOMPARE(f.app.text(line), QStringLiteral("T12"));
    f.app.AssignStyle1(line, QStringLiteral("Normal"));
    f.app.InsertSectionRow(line, geometrySection, 2, arcToRow);
    f.app.SetFormulaAt(line, geometrySection, 2, 0, QStringLiteral("Width"));
    f.app.SetFormulaAt(line, geometrySection, 2, 1, QStringLiteral("Height*0.5"));
    f.app.SetValueAt(line, geometrySection, 2, 2, 2);
    f.app.DeleteSectionRow(line, geometrySection, 3);
    QCOMPARE(f.app.text(line), QStringLiteral("C12"));
    f.app.SetFormula(line, QStringLiteral("User.LabelTag"), QStringLiteral("-1"));
    QCOMPARE(f.app.text(line), QString());
    f.app.SetFormula(line, QStringLiteral("User.LabelTag"), QStringLiteral("0"));
    QVERIFY(f.app.text(line).startsWith(QLatin1String("R=")));
}

// A sheet's text: set by a client, kept by undo and the drawing file with
// its master's layer; a segment, which shows its line's label, takes none.
void TestStandinModel::shapeKeepsItsOwnText() {
    Fixture f;
    Shape& text =
        f.app.Drop(*f.page, f.app.MastersItem(*f.stencil, QStringLiteral("Table text")), 2, 3);
    QCOMPARE(text.layer(), QStringLiteral("TABLE"));
    QCOMPARE(f.app.text(text), QString());
    f.app.SetText(text, QStringLiteral("LINE TABLE\nL1"));
    QCOMPARE(f.app.text(text), QStringLiteral("LINE TABLE\nL1"));
    QCOMPARE(Refusal([&] { f.app.SetText(*f.line, QStringLiteral("N 1 E")); }), errors::BadValue);
    const QByteArray file = DrawingFile::write(f.app, *f.page->document());
    Application opened{QStringLiteral(PLANDRA_STENCIL_DIR)};
    Document& document = DrawingFile::read(opened, file);
    QCOMPARE(DrawingFile::write(opened, document), file);
    Shape& read = opened.ShapesItem(*document.pages().front(), text.name());
    QCOMPARE(opened.text(read), QStringLiteral("LINE TABLE\nL1"));
    QCOMPARE(read.layer(), QStringLiteral("TABLE"));
    f.app.SetText(text, QStringLiteral("changed"));
    QVERIFY(f.app.undo(*f.page->document()));
    QCOMPARE(f.app.text(text), QStringLiteral("LINE TABLE\nL1"));
}

void TestStandinModel::labelSideFollowsFlipY() {
    Fixture f;
    Shape& line = *f.line;
    f.app.SetFormula(line, QStringLiteral("EndY"), QStringLiteral("0")); // due east, y = 0
    const Application::TextPlace left = f.app.textPlacement(line);
    QVERIFY(left.anchor.y > 0); // left of an eastward line is north
    f.app.SetFormula(line, QStringLiteral("FlipY"), QStringLiteral("True"));
    const Application::TextPlace right = f.app.textPlacement(line);
    QVERIFY(right.anchor.y < 0);
    QCOMPARE(right.anchor.x, left.anchor.x);
    // The text itself does not change with the side.
    QCOMPARE(f.app.text(line), QStringLiteral("N 90\u00b000'00\" E 1.00'"));
}

// A segment dropped on the fixture's page from the page's origin to (x, y), in inches.
static Shape& segmentTo(Fixture& f, double x, double y) {
    Shape& line =
        f.app.Drop(*f.page, f.app.MastersItem(*f.stencil, QStringLiteral("Bornelle")), 0, 0);
    f.app.SetFormula(line, QStringLiteral("BeginX"), QStringLiteral("0"));
    f.app.SetFormula(line, QStringLiteral("BeginY"), QStringLiteral("0"));
    f.app.SetFormula(line, QStringLiteral("EndX"), QString::number(x));
    f.app.SetFormula(line, QStringLiteral("EndY"), QString::number(y));
    return line;
}

void TestStandinModel::labelInItsUnit_data() {
    QTest::addColumn<QString>("unitInches");
    QTest::addColumn<QString>("unitMark");
    QTest::addColumn<QString>("text");
    // A dropped segment of 7,920 in, 10 chains: as its user-defined cells name its unit.
    QTest::newRow("the master's: feet") << "12"
                                        << "0"
                                        << "N 90\u00b000'00\" E 660.00'";
    QTest::newRow("chains") << "792"
                            << "2"
                            << "N 90\u00b000'00\" E 10.00 ch";
    QTest::newRow("links") << "7.92"
                           << "3"
                           << "N 90\u00b000'00\" E 1000.00 lk";
    QTest::newRow("rods") << "198"
                          << "4"
                          << "N 90\u00b000'00\" E 40.00 rd";
    QTest::newRow("Texas varas") << "33.3333333333333"
                                 << "6"
                                 << "N 90\u00b000'00\" E 237.60 vrs";
    QTest::newRow("metres") << "39.3700787401575"
                            << "7"
                            << "N 90\u00b000'00\" E 201.17 m";
    // A mark the label cannot name, or no size, leaves it in feet.
    QTest::newRow("unknown mark") << "792"
                                  << "8"
                                  << "N 90\u00b000'00\" E 660.00'";
    QTest::newRow("no size") << "0"
                             << "2"
                             << "N 90\u00b000'00\" E 660.00'";
}

void TestStandinModel::labelInItsUnit() {
    QFETCH(QString, unitInches);
    QFETCH(QString, unitMark);
    QFETCH(QString, text);
    Fixture f;
    Shape& line = segmentTo(f, 7920, 0);
    f.app.SetFormula(line, QStringLiteral("User.UnitInches"), unitInches);
    f.app.SetFormula(line, QStringLiteral("User.UnitMark"), unitMark);
    QCOMPARE(f.app.text(line), text);
    // The closing line gives its length in the same unit.
    f.app.AssignStyle1(line, QStringLiteral("Closing line"));
    QCOMPARE(f.app.text(line), QStringLiteral("closure ") + text.section(QLatin1Char(' '), 3));
}

void TestStandinModel::labelInItsDirections_data() {
    QTest::addColumn<double>("endX");
    QTest::addColumn<double>("endY");
    QTest::addColumn<QString>("directions"); // the segment's User.Directions
    QTest::addColumn<QString>("text");
    const double foot = 12;
    QTest::newRow("bearings") << -foot << foot << "0"
                              << "N 45\u00b000'00\" W 1.41'";
    QTest::newRow("azimuth, north-west") << -foot << foot << "1"
                                         << "Az 315\u00b000'00\" 1.41'";
    QTest::newRow("azimuth, due north") << 0.0 << foot << "1"
                                        << "Az 0\u00b000'00\" 1.00'";
    QTest::newRow("azimuth, due east") << foot << 0.0 << "1"
                                       << "Az 90\u00b000'00\" 1.00'";
    QTest::newRow("azimuth from south, north-west") << -foot << foot << "2"
                                                    << "Az(S) 135\u00b000'00\" 1.41'";
    QTest::newRow("azimuth from south, due north") << 0.0 << foot << "2"
                                                   << "Az(S) 180\u00b000'00\" 1.00'";
    QTest::newRow("azimuth from south, south-west") << -foot << -foot << "2"
                                                    << "Az(S) 45\u00b000'00\" 1.41'";
    // Directions the label cannot give leave it in bearings.
    QTest::newRow("unknown directions") << -foot << foot << "3"
                                        << "N 45\u00b000'00\" W 1.41'";
}

// A segment gives its direction as its User.Directions cell says: a bearing,
// or an azimuth from north or from south, measured as the page shows it.
void TestStandinModel::labelInItsDirections() {
    QFETCH(double, endX);
    QFETCH(double, endY);
    QFETCH(QString, directions);
    QFETCH(QString, text);
    Fixture f;
    Shape& line = segmentTo(f, endX, endY);
    f.app.SetFormula(line, QStringLiteral("User.Directions"), directions);
    QCOMPARE(f.app.text(line), text);
}

// A segment's line to its end turned into an arc to it: its bow in column 2,
// its label the arc's, its path an arc on the side the bow says, mirrored
// with the shape, and the drawing file keeps it.
void TestStandinModel::segmentInArcForm() {
    Fixture f;
    Shape& line = *f.line;
    f.app.SetFormula(line, QStringLiteral("EndY"), QStringLiteral("0")); // due east, 12 in long
    QCOMPARE(f.app.InsertSectionRow(line, geometrySection, 2, arcToRow), 2);
    f.app.SetFormulaAt(line, geometrySection, 2, 0, QStringLiteral("Width"));
    f.app.SetFormulaAt(line, geometrySection, 2, 1, QStringLiteral("Height*0.5"));
    // Half a circle of 6 in, counterclockwise: its middle 6 in off the chord.
    f.app.SetValueAt(line, geometrySection, 2, 2, 6);
    f.app.DeleteSectionRow(line, geometrySection, 3);
    QCOMPARE(f.app.GetValueAt(line, geometrySection, 2, 2), 6.0);
    QCOMPARE(f.app.text(line), QStringLiteral("R=0.50' L=1.57' \u0394=180\u00b000'00\""));
    // In a unit of its own, the radius and the length are in it.
    f.app.SetFormula(line, QStringLiteral("User.UnitInches"), QStringLiteral("3"));
    f.app.SetFormula(line, QStringLiteral("User.UnitMark"), QStringLiteral("7"));
    QCOMPARE(f.app.text(line), QStringLiteral("R=2.00 m L=6.28 m \u0394=180\u00b000'00\""));
    f.app.SetFormula(line, QStringLiteral("User.UnitMark"), QStringLiteral("0"));
    f.app.SetFormula(line, QStringLiteral("User.UnitInches"), QStringLiteral("12"));

    const auto bowOnPage = [&] {
        const std::vector<Application::PathPoint> path = f.app.pagePath(line);
        return path.back().arc ? path.back().bow : 0.0;
    };
    QCOMPARE(bowOnPage(), 6.0);
    const ArcCircle arc = arcThrough({0, 0}, {12, 0}, 6);
    QVERIFY(std::fabs(arc.radius - 6) < 1e-12 && std::fabs(arc.centre.x - 6) < 1e-12 &&
            std::fabs(arc.centre.y) < 1e-12 && std::fabs(arc.sweep - pi) < 1e-12);
    // The label stands on the side a line's would, left of an eastward chord
    // (north), the arc bulging away from it.
    const double northOfChord = f.app.textPlacement(line).anchor.y;
    QVERIFY(northOfChord > 0 && northOfChord < 6);
    // Flipped, the arc is mirrored to the north and the label to the south.
    f.app.SetFormula(line, QStringLiteral("FlipY"), QStringLiteral("True"));
    QCOMPARE(bowOnPage(), -6.0);
    QCOMPARE(f.app.textPlacement(line).anchor.y, -northOfChord);
    // An arc bulging to the label's side puts the label beyond its middle.
    f.app.SetValueAt(line, geometrySection, 2, 2, -6);
    QCOMPARE(bowOnPage(), 6.0);
    QVERIFY(f.app.textPlacement(line).anchor.y < -6);
    const QByteArray file = DrawingFile::write(f.app, *f.page->document());
    Application opened{QStringLiteral(PLANDRA_STENCIL_DIR)};
    Document& document = DrawingFile::read(opened, file);
    QCOMPARE(DrawingFile::write(opened, document), file);
    Shape& again = opened.ShapesItem(*document.pages().front(), line.name());
    QCOMPARE(again.geometry()[2].type, arcToRow);
    QCOMPARE(opened.GetValueAt(again, geometrySection, 2, 2), -6.0);
    // A line row has no third column.
    QVERIFY_THROWS_EXCEPTION(model::Error, f.app.GetValueAt(*f.rect, geometrySection, 2, 2));
}

void TestStandinModel::bearingTexts_data() {
    QTest::addColumn<double>("angle");
    QTest::addColumn<QString>("bearing");
    QTest::addColumn<int>("quadrant"); // as User.Quadrant gives it
    QTest::newRow("east") << 0.0 << "N 90\u00b000'00\" E" << 0;
    QTest::newRow("north-east") << pi / 4 << "N 45\u00b000'00\" E" << 0;
    QTest::newRow("north") << pi / 2 << "N 0\u00b000'00\" E" << 0;
    QTest::newRow("north-west") << 3 * pi / 4 << "N 45\u00b000'00\" W" << 0;
    QTest::newRow("west") << pi << "N 90\u00b000'00\" W" << 0;
    QTest::newRow("south-west") << -3 * pi / 4 << "S 45\u00b000'00\" W" << 0;
    QTest::newRow("south") << -pi / 2 << "S 0\u00b000'00\" E" << 0;
    QTest::newRow("south-east") << -pi / 4 << "S 45\u00b000'00\" E" << 0;
    const double fromNorth = (30 + 15 / 60.0 + 30 / 3600.0) * pi / 180;
    QTest::newRow("minutes and seconds") << pi / 2 - fromNorth << "N 30\u00b015'30\" E" << 0;
    QTest::newRow("seconds round up to a degree")
        << pi / 2 - (10 - 0.4 / 3600) * pi / 180 << "N 10\u00b000'00\" E" << 0;
    // On an axis the letter the direction leaves open is the one written.
    QTest::newRow("west, written S 90 W") << pi << "S 90\u00b000'00\" W" << 3;
    QTest::newRow("west, written N 90 W") << pi << "N 90\u00b000'00\" W" << 4;
    QTest::newRow("east, written S 90 E") << 0.0 << "S 90\u00b000'00\" E" << 2;
    QTest::newRow("north, written N 0 W") << pi / 2 << "N 0\u00b000'00\" W" << 4;
    QTest::newRow("south, written S 0 W") << -pi / 2 << "S 0\u00b000'00\" W" << 3;
    // A quadrant the line does not run along, or off an axis, changes nothing.
    QTest::newRow("west, a quadrant to the east") << pi << "N 90\u00b000'00\" W" << 2;
    QTest::newRow("south-west, written NE") << -3 * pi / 4 << "S 45\u00b000'00\" W" << 1;
    QTest::newRow("east, no quadrant") << 0.0 << "N 90\u00b000'00\" E" << 7;
}

void TestStandinModel::bearingTexts() {
    QFETCH(double, angle);
    QFETCH(QString, bearing);
    QFETCH(int, quadrant);
    QCOMPARE(bearingText(angle, quadrant), bearing);
    QCOMPARE(distanceText(1200), QStringLiteral("100.00'"));
}

void TestStandinModel::openEx_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("error");
    QTest::newRow("bare name") << stencilName << QString();
    QTest::newRow("other case") << "annotations.qsx" << QString();
    QTest::newRow("parent folder") << "../stencils/Annotations.QSX" << errors::BadFileName;
    QTest::newRow("sub-folder") << "stencils/Annotations.QSX" << errors::BadFileName;
    QTest::newRow("absolute") << "/etc/passwd" << errors::BadFileName;
    QTest::newRow("backslash") << "..\\Annotations.QSX" << errors::BadFileName;
    QTest::newRow("two points") << ".." << errors::BadFileName;
    QTest::newRow("empty") << "" << errors::BadFileName;
    QTest::newRow("not there") << "Missing.QSX" << errors::NoSuchDocument;
}

void TestStandinModel::openEx() {
    QFETCH(QString, fileName);
    QFETCH(QString, error);
    Application app{QStringLiteral(PLANDRA_STENCIL_DIR)};
    app.newDrawing();
    Window* drawing = app.ActiveWindow();
    try {
        Document& opened = app.OpenEx(fileName, 4);
        QVERIFY2(error.isEmpty(), "not refused");
        QCOMPARE(opened.name(), stencilName);
        QCOMPARE(opened.kind(), Document::Kind::Stencil);
        QCOMPARE(&app.DocumentsItem(stencilName), &opened);
        QCOMPARE(app.MastersItem(opened, QStringLiteral("Bornelle")).name(),
                 QStringLiteral("Bornelle"));
        // Opened once: a second call gives the same document.
        QCOMPARE(&app.OpenEx(stencilName, 4), &opened);
        QCOMPARE(app.WindowsCount(), 2);
    } catch (const Error& refusal) {
        QCOMPARE(refusal.name(), error);
        QCOMPARE(app.WindowsCount(), 1);
        QCOMPARE(app.documents().size(), std::size_t(1));
    }
    // The stencil docks; the drawing window stays active.
    QCOMPARE(app.ActiveWindow(), drawing);
}

void TestStandinModel::stencilReaderRefuses_data() {
    QTest::addColumn<QByteArray>("text");
    const QByteArray head = R"j({"format":"plandra-stencil","version":1,"masters":)j";
    QTest::newRow("not JSON") << QByteArray("Bornelle");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a list") << QByteArray("[]");
    QTest::newRow("no format") << QByteArray(R"j({"version":1,"masters":[]})j");
    QTest::newRow("other format") << QByteArray(
        R"j({"format":"x","version":1,"masters":[{"name":"a","kind":"box"}]})j");
    QTest::newRow("other version") << QByteArray(
        R"j({"format":"plandra-stencil","version":2,"masters":[{"name":"a","kind":"box"}]})j");
    QTest::newRow("unknown key") << QByteArray(
        R"j({"format":"plandra-stencil","version":1,"extra":0,"masters":[{"name":"a","kind":"box"}]})j");
    QTest::newRow("no masters") << head + "[]}";
    QTest::newRow("masters not a list") << head + "{}}";
    QTest::newRow("master not an object") << head + "[1]}";
    QTest::newRow("master without name") << head + R"j([{"kind":"box"}]})j";
    QTest::newRow("blank name") << head + R"j([{"name":" ","kind":"box"}]})j";
    QTest::newRow("name not a text") << head + R"j([{"name":3,"kind":"box"}]})j";
    QTest::newRow("unknown kind") << head + R"j([{"name":"a","kind":"circle"}]})j";
    QTest::newRow("unknown text kind") << head + R"j([{"name":"a","kind":"box","text":"area"}]})j";
    QTest::newRow("unknown master key")
        << head + R"j([{"name":"a","kind":"box","colour":"red"}]})j";
    QTest::newRow("two masters of one name")
        << head + R"j([{"name":"a","kind":"box"},{"name":"A","kind":"line"}]})j";
    QTest::newRow("cells not an object") << head + R"j([{"name":"a","kind":"box","cells":[]}]})j";
    QTest::newRow("bad cell name") << head + R"j([{"name":"a","kind":"box","cells":{"1x":"1"}}]})j";
    QTest::newRow("geometry cell name")
        << head + R"j([{"name":"a","kind":"box","cells":{"Geometry1.X1":"1"}}]})j";
    QTest::newRow("formula not a text")
        << head + R"j([{"name":"a","kind":"box","cells":{"Width":1}}]})j";
    QTest::newRow("unreadable formula")
        << head + R"j([{"name":"a","kind":"box","cells":{"Width":"1+"}}]})j";
    QTest::newRow("line with its own PinX")
        << head + R"j([{"name":"a","kind":"line","cells":{"PinX":"1"}}]})j";
    QTest::newRow("geometry not a list")
        << head + R"j([{"name":"a","kind":"box","geometry":{}}]})j";
    QTest::newRow("unknown row type")
        << head + R"j([{"name":"a","kind":"box","geometry":[{"type":"ArcTo","x":"0","y":"0"}]}]})j";
    QTest::newRow("row without y")
        << head + R"j([{"name":"a","kind":"box","geometry":[{"type":"LineTo","x":"0"}]}]})j";
    QTest::newRow("unreadable row formula")
        << head +
               R"j([{"name":"a","kind":"box","geometry":[{"type":"LineTo","x":"(","y":"0"}]}]})j";
}

void TestStandinModel::stencilReaderRefuses() {
    QFETCH(QByteArray, text);
    try {
        readStencil(text);
        QFAIL("read");
    } catch (const Error& error) {
        QCOMPARE(error.name(), errors::BadStencil);
        QVERIFY(!error.text().isEmpty());
    }
}

void TestStandinModel::stencilLoadRefuses_data() {
    QTest::addColumn<QByteArray>("text");
    const QByteArray head = R"j({"format":"plandra-stencil","version":1,"masters":)j";
    QTest::newRow("formula naming a missing cell")
        << head + R"j([{"name":"a","kind":"box","cells":{"Width":"Nope*2"}}]})j";
    QTest::newRow("formula naming another shape")
        << head + R"j([{"name":"a","kind":"box","cells":{"Width":"Sheet.1!Width"}}]})j";
    QTest::newRow("division by zero")
        << head + R"j([{"name":"a","kind":"box","cells":{"Width":"1/0"}}]})j";
    QTest::newRow("unknown style") << head + R"j([{"name":"a","kind":"box","style1":"Dotted"}]})j";
    QTest::newRow("row naming a missing row")
        << head +
               R"j([{"name":"a","kind":"box","geometry":[{"type":"MoveTo","x":"Geometry1.X5","y":"0"}]}]})j";
}

void TestStandinModel::stencilLoadRefuses() {
    QFETCH(QByteArray, text);
    QTemporaryDir folder;
    QFile file(folder.filePath(stencilName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    Application app(folder.path());
    try {
        app.OpenEx(stencilName, 4);
        QFAIL("opened");
    } catch (const Error& error) {
        QCOMPARE(error.name(), errors::BadStencil);
    }
    QVERIFY(app.documents().empty());
    QCOMPARE(app.WindowsCount(), 0);
}

void TestStandinModel::everyPrefixIsReadOrRefused() {
    // Cut anywhere, a stencil file or a formula is read or refused; the host
    // never falls over.
    QFile file(QStringLiteral(PLANDRA_STENCIL_DIR "/Annotations.QSX"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stencil = file.readAll();
    int read = 0;
    for (qsizetype n = 0; n <= stencil.size(); ++n) {
        try {
            readStencil(stencil.left(n));
            ++read;
        } catch (const Error& error) {
            QCOMPARE(error.name(), errors::BadStencil);
        }
    }
    QVERIFY(read >= 1); // the whole file at least
    const QString formula = QStringLiteral("=-(Sheet.2!Width*2.5E-3+ATAN2(Geometry1.Y1, -1))/TRUE");
    for (qsizetype n = 0; n <= formula.size(); ++n) {
        const formula::Reading reading = formula::read(formula.left(n));
        QVERIFY(reading.expr || !reading.error.isEmpty());
    }
    QVERIFY(formula::read(formula).expr);
}

namespace {

// The drawing as its file holds it (every shape, cell formula and value,
// geometry row, group and the next shape's name) and every shape's handle:
// what undo must bring back exactly.
QString Record(Fixture& f) {
    QString record = QString::fromUtf8(DrawingFile::write(f.app, *f.page->document()));
    for (Shape* shape : f.page->allShapes())
        record += QStringLiteral("\n%1 %2").arg(shape->handle()).arg(shape->name());
    return record;
}

Shape& Made(Fixture& f, const QString& name) {
    return f.app.ShapesItem(*f.page, name);
}

// A traverse of n lines drawn as an Apply draws it: the polygon, the lines,
// their group placed, and the start shape (f.rect) turning with the group.
void DrawOutline(Fixture& f, int n) {
    Master& line = f.app.MastersItem(*f.stencil, QStringLiteral("Bornelle"));
    Shape& polygon = f.app.DrawRectangle(*f.page, 0, 0, 10, 10);
    for (int row = 6; row < 6 + n; ++row) {
        f.app.InsertSectionRow(polygon, geometrySection, row - 1, lineToRow);
        f.app.SetFormulaAt(polygon, geometrySection, row - 1, 0, QString::number(row));
    }
    f.app.DeselectAll(*f.window);
    f.app.Select(*f.window, polygon, 0);
    for (int i = 0; i < n; ++i) {
        Shape& segment = f.app.Drop(*f.page, line, i, 0);
        f.app.SetFormula(segment, QStringLiteral("EndX"), QString::number(i + 1));
        f.app.AssignStyle1(segment, QStringLiteral("Thick"));
        f.app.Select(*f.window, segment, selectAdd);
    }
    Shape& group = f.app.Group(*f.window);
    f.app.SetValue(group, QStringLiteral("PinX"), 50);
    f.app.SetFormula(*f.rect, QStringLiteral("Angle"), group.name() + QStringLiteral("!Angle"));
    f.app.SetValue(*f.rect, QStringLiteral("PinY"), 7);
}

} // namespace

// Each change, one step: undo brings the drawing back to its record before,
// redo to its record after, and again.
void TestStandinModel::undoRoundTrips_data() {
    QTest::addColumn<Operation>("prepare");
    QTest::addColumn<Operation>("change");
    const Operation nothing = [](Fixture&) {};
    const Operation names = [](Fixture& f) {
        f.app.SetFormula(*f.other, QStringLiteral("PinX"), QStringLiteral("Sheet.1!PinX*2"));
        f.app.SetFormula(*f.other, QStringLiteral("Angle"), QStringLiteral("Sheet.1!Angle"));
    };
    QTest::newRow("make a rectangle")
        << nothing << Operation([](Fixture& f) { f.app.DrawRectangle(*f.page, 0, 0, 2, 3); });
    QTest::newRow("drop a line") << nothing << Operation([](Fixture& f) {
        f.app.Drop(*f.page, f.app.MastersItem(*f.stencil, QStringLiteral("Bornelle")), 3, 4);
    });
    QTest::newRow("set a formula naming another shape") << nothing << Operation([](Fixture& f) {
        f.app.SetFormula(*f.other, QStringLiteral("PinX"), QStringLiteral("Sheet.1!PinX*2"));
    });
    QTest::newRow("set a value a link passes on")
        << names
        << Operation([](Fixture& f) { f.app.SetValue(*f.other, QStringLiteral("Angle"), 0.5); });
    QTest::newRow("move a shape others follow")
        << names
        << Operation([](Fixture& f) { f.app.SetValue(*f.rect, QStringLiteral("PinX"), 9); });
    QTest::newRow("turn a line") << nothing << Operation([](Fixture& f) {
        f.app.SetValue(*f.line, QStringLiteral("Angle"), 1);
    });
    QTest::newRow("rows inserted and deleted") << nothing << Operation([](Fixture& f) {
        f.app.InsertSectionRow(*f.rect, geometrySection, 2, lineToRow);
        f.app.SetFormulaAt(*f.rect, geometrySection, 2, 0, QStringLiteral("Width*0.5"));
        f.app.DeleteSectionRow(*f.rect, geometrySection, 4);
    });
    QTest::newRow("rows others name, one inserted before them, one deleted")
        << Operation([](Fixture& f) {
               f.app.SetFormula(*f.other, QStringLiteral("PinX"),
                                QStringLiteral("Sheet.1!Geometry1.X3"));
               f.app.SetFormula(*f.other, QStringLiteral("PinY"),
                                QStringLiteral("Sheet.1!Geometry1.Y4+1"));
           })
        << Operation([](Fixture& f) {
               f.app.InsertSectionRow(*f.rect, geometrySection, 1, moveToRow);
               f.app.DeleteSectionRow(*f.rect, geometrySection, 4);
               f.app.SetValue(*f.rect, QStringLiteral("Width"), 7);
           });
    QTest::newRow("a moved shape's rows") << nothing << Operation([](Fixture& f) {
        f.app.SetValue(*f.rect, QStringLiteral("PinX"), 4);
        f.app.SetFormulaAt(*f.rect, geometrySection, 2, 0, QStringLiteral("Width*0.25"));
        f.app.InsertSectionRow(*f.rect, geometrySection, 3, lineToRow);
    });
    QTest::newRow("styles") << nothing << Operation([](Fixture& f) {
        f.app.AssignStyle1(*f.rect, QStringLiteral("Thick"));
        f.app.AssignStyle2(*f.rect, QStringLiteral("None"));
    });
    QTest::newRow("group") << nothing << Operation([](Fixture& f) {
        f.app.Select(*f.window, *f.rect, 0);
        f.app.Select(*f.window, *f.line, selectAdd);
        f.app.Group(*f.window);
    });
    QTest::newRow("group members of a group anew") << Operation([](Fixture& f) {
        f.app.Select(*f.window, *f.rect, 0);
        f.app.Select(*f.window, *f.other, selectAdd);
        f.app.Select(*f.window, *f.line, selectAdd);
        f.app.Group(*f.window);
    }) << Operation([](Fixture& f) {
        f.app.Select(*f.window, *f.rect, 0);
        f.app.Select(*f.window, *f.line, selectAdd);
        f.app.SetValue(f.app.Group(*f.window), QStringLiteral("Angle"), 0.25);
    });
    QTest::newRow("delete a shape others name") << names << Operation([](Fixture& f) {
        f.app.Select(*f.window, *f.rect, 0);
        f.app.deleteSelected(*f.window);
    });
    QTest::newRow("delete a group with its members") << Operation([](Fixture& f) {
        f.app.Select(*f.window, *f.rect, 0);
        f.app.Select(*f.window, *f.line, selectAdd);
        f.app.Group(*f.window);
        f.app.SetFormula(*f.other, QStringLiteral("PinY"), QStringLiteral("Sheet.3!EndY"));
    }) << Operation([](Fixture& f) {
        f.app.Select(*f.window, Made(f, QStringLiteral("Sheet.4")), 0);
        f.app.deleteSelected(*f.window);
    });
    QTest::newRow("delete a member of a group") << Operation([](Fixture& f) {
        f.app.Select(*f.window, *f.rect, 0);
        f.app.Select(*f.window, *f.line, selectAdd);
        f.app.Group(*f.window);
    }) << Operation([](Fixture& f) {
        f.app.Select(*f.window, *f.line, 0);
        f.app.deleteSelected(*f.window);
    });
    QTest::newRow("a whole Apply") << names << Operation([](Fixture& f) { DrawOutline(f, 12); });
}

void TestStandinModel::undoRoundTrips() {
    QFETCH(Operation, prepare);
    QFETCH(Operation, change);
    Fixture f;
    prepare(f);
    QUndoStack& stack = f.page->document()->undoStack();
    const int steps = stack.count();
    const QString before = Record(f);
    f.app.beginStep(QStringLiteral("Change"));
    change(f);
    f.app.endStep(true);
    const QString after = Record(f);
    QVERIFY(after != before);
    QCOMPARE(stack.count(), steps + 1);
    QCOMPARE(stack.undoText(), QStringLiteral("Change"));
    for (int round = 0; round < 2; ++round) {
        QVERIFY(f.app.undo(*f.page->document()));
        QCOMPARE(Record(f), before);
        QVERIFY(f.app.redo(*f.page->document()));
        QCOMPARE(Record(f), after);
    }
    // Undone, the drawing goes on as if the step had never been: the next
    // shape takes the name the undone step's first one had.
    QVERIFY(f.app.undo(*f.page->document()));
    Shape& next = f.app.DrawRectangle(*f.page, 0, 0, 1, 1);
    QCOMPARE(next.name(), QStringLiteral("Sheet.%1").arg(f.page->shapeCount()));
    QCOMPARE(stack.count(), steps + 1); // the undone step gave way to the new one
}

// Commands one after another, each its own step, undone one by one to the
// start and redone to the end: each step lands on the record it was made on.
void TestStandinModel::everyStepUndoneInTurn() {
    Fixture f;
    f.app.SetFormula(*f.other, QStringLiteral("PinX"), QStringLiteral("Sheet.1!Geometry1.X2"));
    const std::vector<Operation> commands = {
        [](Fixture& g) { g.app.InsertSectionRow(*g.rect, geometrySection, 2, lineToRow); },
        [](Fixture& g) {
            g.app.SetFormulaAt(*g.rect, geometrySection, 2, 1, QStringLiteral("Height*0.5"));
        },
        [](Fixture& g) { g.app.InsertSectionRow(*g.rect, geometrySection, 1, moveToRow); },
        [](Fixture& g) { g.app.InsertSectionRow(*g.rect, geometrySection, 4, arcToRow); },
        [](Fixture& g) {
            g.app.SetFormulaAt(*g.rect, geometrySection, 4, 2, QStringLiteral("Width*0.1"));
        },
        [](Fixture& g) { g.app.DeleteSectionRow(*g.rect, geometrySection, 3); },
        [](Fixture& g) { g.app.SetValueAt(*g.rect, geometrySection, 3, 2, 0.25); },
        [](Fixture& g) { g.app.DeleteSectionRow(*g.rect, geometrySection, 3); },
        [](Fixture& g) { g.app.SetValue(*g.rect, QStringLiteral("Angle"), 0.5); },
        [](Fixture& g) { DrawOutline(g, 3); },
        [](Fixture& g) {
            g.app.Select(*g.window, *g.other, 0);
            g.app.Select(*g.window, *g.rect, selectAdd);
            g.app.Group(*g.window);
        },
        [](Fixture& g) { g.app.SetValue(*g.other, QStringLiteral("PinY"), 2); },
        [](Fixture& g) { g.app.deleteSelected(*g.window); },
    };
    const QUndoStack& stack = f.page->document()->undoStack();
    const int start = stack.index();
    std::vector<QString> records{Record(f)};
    for (const Operation& command : commands) {
        f.app.beginStep(QStringLiteral("Command"));
        command(f);
        f.app.endStep(true);
        records.push_back(Record(f));
    }
    for (std::size_t i = records.size() - 1; i > 0; --i) {
        QVERIFY(f.app.undo(*f.page->document()));
        QCOMPARE(Record(f), records[i - 1]);
    }
    QCOMPARE(stack.index(), start);
    for (std::size_t i = 1; i < records.size(); ++i) {
        QVERIFY(f.app.redo(*f.page->document()));
        QCOMPARE(Record(f), records[i]);
    }
    QVERIFY(!f.app.redo(*f.page->document()));
}

void TestStandinModel::deletedShapesNamedCellsKeepTheirValues() {
    Fixture f;
    f.app.SetFormula(*f.other, QStringLiteral("PinX"), QStringLiteral("Sheet.1!PinX*2"));
    const int handle = f.rect->handle();
    f.app.Select(*f.window, *f.rect, 0);
    f.app.deleteSelected(*f.window);
    QCOMPARE(f.window->selection().size(), std::size_t(0));
    QCOMPARE(Refusal([&] { f.app.shapeOf(handle); }), errors::NoSuchShape);
    QCOMPARE(Refusal([&] { f.app.ShapesItem(*f.page, QStringLiteral("Sheet.1")); }),
             errors::NoSuchShape);
    // The cell that named it keeps its formula and its last value...
    QCOMPARE(f.app.GetValue(*f.other, QStringLiteral("PinX")), 4.0);
    QCOMPARE(f.other->cells()[0].formula, QStringLiteral("Sheet.1!PinX*2"));
    // ...and a formula naming the deleted shape is refused as one naming no shape.
    QCOMPARE(Refusal([&] {
                 f.app.SetFormula(*f.other, QStringLiteral("PinY"), QStringLiteral("Sheet.1!PinY"));
             }),
             errors::BadFormula);
    QCOMPARE(Refusal([&] { f.app.deleteSelected(*f.window); }), errors::EmptySelection);
    // Undone, the shape is back under its handle and the cell follows it again.
    QVERIFY(f.app.undo(*f.page->document()));
    QCOMPARE(&f.app.shapeOf(handle), f.rect);
    f.app.SetValue(*f.rect, QStringLiteral("PinX"), 5);
    QCOMPARE(f.app.GetValue(*f.other, QStringLiteral("PinX")), 10.0);
}

void TestStandinModel::abandonedStepLeavesNothing() {
    Fixture f;
    QUndoStack& stack = f.page->document()->undoStack();
    const int steps = stack.count();
    const QString before = Record(f);
    f.app.beginStep(QStringLiteral("Outer"));
    f.app.beginStep(QStringLiteral("Inner, joining it"));
    DrawOutline(f, 5);
    f.app.endStep(true);
    QCOMPARE(stack.count(), steps); // the outer one decides
    f.app.endStep(false);
    QCOMPARE(Record(f), before);
    QCOMPARE(stack.count(), steps);
}

void TestStandinModel::refusedChangeMakesNoStep() {
    Fixture f;
    QUndoStack& stack = f.page->document()->undoStack();
    const int steps = stack.count();
    f.app.SetFormula(*f.other, QStringLiteral("Width"), QStringLiteral("Sheet.3!Width"));
    QCOMPARE(stack.count(), steps + 1);
    QCOMPARE(Refusal([&] { f.app.SetValue(*f.other, QStringLiteral("Width"), -1); }),
             errors::BadValue);
    f.app.closeLooseStep();
    QCOMPARE(stack.count(), steps + 1);
}

QTEST_GUILESS_MAIN(TestStandinModel)
#include "tst_standin_model.moc"
