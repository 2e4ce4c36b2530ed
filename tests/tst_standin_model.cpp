// The stand-in host's model, driven directly (no bus, no widgets): refusals,
// numbers and formulas, the cell graph, selection and the drawing scale.
#include "tst_standin_model.h"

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

QTEST_GUILESS_MAIN(TestStandinModel)
