// The stand-in host's model, driven directly: groups, geometry rows, lines
// and their labels.
#include "tst_standin_model.h"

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
