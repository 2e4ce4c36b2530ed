// The stand-in's drawing file: written, read back, refused.
#include "tst_standin_file.h"

void TestStandinFile::roundTripIsExact_data() {
    QTest::addColumn<double>("feetPerInch");
    QTest::addColumn<bool>("linked");
    QTest::newRow("1 in = 100 ft") << 100.0 << false;
    QTest::newRow("1 in = 20 ft, angle linked to a start shape") << 20.0 << true;
}

void TestStandinFile::roundTripIsExact() {
    QFETCH(double, feetPerInch);
    QFETCH(bool, linked);
    Drawing drawing(feetPerInch);
    Shape& start = drawing.app.DrawRectangle(*drawing.page, 10, 10, 40, 30);
    drawing.parcel(sampleParcel);
    if (linked) {
        // The two angles name each other: a cycle that keeps its values.
        drawing.app.SetFormula(*drawing.group, QStringLiteral("Angle"),
                               start.name() + QStringLiteral("!Angle"));
        drawing.app.SetFormula(start, QStringLiteral("Angle"),
                               drawing.group->name() + QStringLiteral("!Angle"));
        drawing.app.SetValue(start, QStringLiteral("Angle"), 0.3);
    }
    const QByteArray file = drawing.file();
    const QJsonObject before = drawing.record();

    Application opened{QStringLiteral("/nonexistent")}; // no stencil needed
    Document& document = DrawingFile::read(opened, file);
    QCOMPARE(opened.shownPage(), document.pages().front().get());
    const QJsonObject after = standin::dumpJson(opened, standin::CallLog(QStringList()));
    QCOMPARE(after.value(QStringLiteral("shapes")), before.value(QStringLiteral("shapes")));
    QCOMPARE(after.value(QStringLiteral("page")), before.value(QStringLiteral("page")));
    QCOMPARE(DrawingFile::write(opened, document), file);
    // The angle link still works: turning one turns the other.
    if (linked) {
        Shape& group = opened.ShapesItem(*opened.shownPage(), drawing.group->name());
        opened.SetValue(group, QStringLiteral("Angle"), 0.5);
        QCOMPARE(opened.GetValue(opened.ShapesItem(*opened.shownPage(), start.name()),
                                 QStringLiteral("Angle")),
                 0.5);
    }
}

// A drawing of more segments than an indented file of 64 MiB holds saves and
// opens again whole.
void TestStandinFile::largeDrawingOpensAgain() {
    constexpr int segments = 16000;
    Drawing drawing;
    Master& bornelle = drawing.app.MastersItem(
        drawing.app.DocumentsItem(QStringLiteral("Annotations.QSX")), QStringLiteral("Bornelle"));
    for (int i = 0; i < segments; ++i) {
        Shape& line = drawing.app.Drop(*drawing.page, bornelle, 0, 0);
        drawing.app.SetFormula(line, QStringLiteral("EndX"), formula::numberText(i * 1.25));
    }
    const QByteArray file = drawing.file();
    const int shapes = drawing.page->shapeCount();
    std::printf("%d shapes: %lld bytes, %lld a shape\n", shapes,
                static_cast<long long>(file.size()), static_cast<long long>(file.size() / shapes));
    QVERIFY(file.size() <= DrawingFile::maxBytes);
    QVERIFY(file.size() / shapes <= DrawingFile::maxBytesPerShape);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.plandra"));
    QVERIFY(WriteAll(path, file));
    Application opened{QStringLiteral("/nonexistent")};
    Document& document = DrawingFile::readFile(opened, path);
    QCOMPARE(document.pages().front()->shapeCount(), shapes);
    QCOMPARE(DrawingFile::write(opened, document), file);
}

// A segment is written as what it has that its master has not: its end
// points, well under half a kilobyte, however many there are.
void TestStandinFile::segmentsTakeLittleRoom() {
    std::vector<QPointF> many;
    for (int i = 0; i < 400; ++i) {
        const double a = 2 * M_PI * i / 400;
        many.emplace_back(1234.5678 * std::cos(a) + 4321.123, 987.654321 * std::sin(a) - 77.7);
    }
    Drawing drawing;
    drawing.parcel(many);
    const QByteArray file = drawing.file();
    const qsizetype perSegment = file.size() / static_cast<qsizetype>(many.size());
    QVERIFY2(perSegment <= 500, qPrintable(QString::number(perSegment)));
    Application opened{QStringLiteral("/nonexistent")};
    DrawingFile::read(opened, file);
    QCOMPARE(
        standin::dumpJson(opened, standin::CallLog(QStringList())).value(QStringLiteral("shapes")),
        drawing.record().value(QStringLiteral("shapes")));
}

// A file of the first version, which wrote every cell of every shape with its
// value, opens as the drawing it was saved from: the parcel, and two angles
// linked to each other whose values only the file holds.
void TestStandinFile::firstVersionFileOpens() {
    QFile saved(QStringLiteral(PARCEL_VERSION_1));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray first = saved.readAll();
    QVERIFY(first.contains("\"version\":1}"));

    Drawing drawing;
    Shape& start = drawing.app.DrawRectangle(*drawing.page, 10, 10, 40, 30);
    drawing.parcel(sampleParcel);
    drawing.app.SetFormula(*drawing.group, QStringLiteral("Angle"),
                           start.name() + QStringLiteral("!Angle"));
    drawing.app.SetFormula(start, QStringLiteral("Angle"),
                           drawing.group->name() + QStringLiteral("!Angle"));
    drawing.app.SetValue(start, QStringLiteral("Angle"), 0.3);
    const QJsonObject before = drawing.record();

    Application opened{QStringLiteral("/nonexistent")};
    Document& document = DrawingFile::read(opened, first);
    const QJsonObject after = standin::dumpJson(opened, standin::CallLog(QStringList()));
    // The file keeps the masters it was saved with; the segment master has
    // gained User.Quadrant and the label cells since, which its shapes
    // therefore do not have.
    QJsonArray expected;
    for (const QJsonValue& value : before.value(QStringLiteral("shapes")).toArray()) {
        QJsonObject shape = value.toObject();
        QJsonObject cells = shape.value(QStringLiteral("cells")).toObject();
        for (const char* gained : {"User.Quadrant", "User.LabelPlace", "User.LabelPosition",
                                   "User.LabelOffset", "User.LabelSide", "User.LabelTag"})
            cells.remove(QString::fromLatin1(gained));
        shape.insert(QStringLiteral("cells"), cells);
        expected.append(shape);
    }
    QCOMPARE(after.value(QStringLiteral("shapes")).toArray(), expected);
    QCOMPARE(after.value(QStringLiteral("page")), before.value(QStringLiteral("page")));
    // Saved again, it is written as this version writes it, and reads the same.
    const QByteArray again = DrawingFile::write(opened, document);
    Application reopened{QStringLiteral("/nonexistent")};
    DrawingFile::read(reopened, again);
    QCOMPARE(standin::dumpJson(reopened, standin::CallLog(QStringList()))
                 .value(QStringLiteral("shapes")),
             after.value(QStringLiteral("shapes")));
    QVERIFY(again.size() < first.size() / 2);
}

// A cell whose formula cannot be computed keeps the value it had, through a
// save and an opening: here the shape its formula names has been deleted.
void TestStandinFile::heldValuesKept() {
    Drawing drawing;
    Shape& named = drawing.app.DrawRectangle(*drawing.page, 0, 0, 3, 1);
    Shape& naming = drawing.app.DrawRectangle(*drawing.page, 5, 5, 6, 6);
    drawing.app.SetFormula(naming, QStringLiteral("Width"),
                           named.name() + QStringLiteral("!Width*2"));
    QCOMPARE(drawing.app.GetValue(naming, QStringLiteral("Width")), 6.0);
    drawing.app.DeselectAll(*drawing.window);
    drawing.app.Select(*drawing.window, named, selectAdd);
    drawing.app.deleteSelected(*drawing.window);
    QCOMPARE(drawing.app.GetValue(naming, QStringLiteral("Width")), 6.0);
    const QByteArray file = drawing.file();

    Application opened{QStringLiteral("/nonexistent")};
    Document& document = DrawingFile::read(opened, file);
    Shape& again = opened.ShapesItem(*opened.shownPage(), naming.name());
    QCOMPARE(opened.GetValue(again, QStringLiteral("Width")), 6.0);
    QCOMPARE(
        standin::dumpJson(opened, standin::CallLog(QStringList())).value(QStringLiteral("shapes")),
        drawing.record().value(QStringLiteral("shapes")));
    QCOMPARE(DrawingFile::write(opened, document), file);
}

// Formulas of an opened drawing follow the cells they name, across shapes and
// within a line, as they did before it was saved.
void TestStandinFile::openedFormulasFollowTheirCells() {
    Drawing drawing;
    drawing.parcel(sampleParcel);
    Shape& first = *drawing.segments.front();
    Shape& second = *drawing.segments[1];
    drawing.app.SetFormula(second, QStringLiteral("BeginX"),
                           first.name() + QStringLiteral("!EndX"));
    Application opened{QStringLiteral(PLANDRA_STENCIL_DIR)};
    DrawingFile::read(opened, drawing.file());
    Page& page = *opened.shownPage();
    Shape& a = opened.ShapesItem(page, first.name());
    Shape& b = opened.ShapesItem(page, second.name());

    QCOMPARE(opened.GetValue(b, QStringLiteral("BeginX")),
             opened.GetValue(a, QStringLiteral("EndX")));
    opened.SetFormula(a, QStringLiteral("EndX"), QStringLiteral("1234"));
    QCOMPARE(opened.GetValue(b, QStringLiteral("BeginX")), 1234.0);
    // A line's middle follows its ends.
    const double endX = opened.GetValue(b, QStringLiteral("EndX"));
    QCOMPARE(opened.GetValue(b, QStringLiteral("PinX")), (1234.0 + endX) / 2);
}

// An opened drawing computes each cell once per change, as a drawn one does: a
// chain of boxes whose widths each name the one before twice costs a read of
// each, not two to the power of their number.
void TestStandinFile::openedFormulasAreComputedOnce() {
    Drawing drawing;
    constexpr int boxes = 40;
    std::vector<Shape*> chain;
    for (int i = 0; i < boxes; ++i)
        chain.push_back(&drawing.app.DrawRectangle(*drawing.page, 0, 0, 1, 1));
    for (int i = boxes - 1; i >= 1; --i) {
        const QString previous = chain[static_cast<std::size_t>(i - 1)]->name();
        drawing.app.SetFormula(*chain[static_cast<std::size_t>(i)], QStringLiteral("Width"),
                               previous + QStringLiteral("!Width+") + previous +
                                   QStringLiteral("!Width"));
    }
    Application opened{QStringLiteral(PLANDRA_STENCIL_DIR)};
    DrawingFile::read(opened, drawing.file());
    Page& page = *opened.shownPage();
    Shape& first = opened.ShapesItem(page, chain.front()->name());
    Shape& last = opened.ShapesItem(page, chain.back()->name());

    QCOMPARE(opened.GetValue(last, QStringLiteral("Width")), std::ldexp(1.0, boxes - 1));
    opened.SetFormula(first, QStringLiteral("Width"), QStringLiteral("2"));
    const quint64 before = opened.evaluations();
    QCOMPARE(opened.GetValue(last, QStringLiteral("Width")), std::ldexp(1.0, boxes));
    QVERIFY2(opened.evaluations() - before <= 4 * boxes,
             qPrintable(QString::number(opened.evaluations() - before)));
}

void TestStandinFile::openedDrawingTakesNewShapes() {
    Drawing drawing;
    drawing.parcel(sampleParcel);
    Application opened{QStringLiteral(PLANDRA_STENCIL_DIR)};
    DrawingFile::read(opened, drawing.file());
    Page& page = *opened.shownPage();
    // A new shape gets the name the next one would have had before saving.
    Shape& box = opened.DrawRectangle(page, 0, 0, 10, 10);
    Shape& same = drawing.app.DrawRectangle(*drawing.page, 0, 0, 10, 10);
    QCOMPARE(box.name(), same.name());
    // Lotwright finds the stencil and drops from it into the opened drawing.
    Document& stencil = opened.OpenEx(QStringLiteral("Annotations.QSX"), 4);
    Shape& line =
        opened.Drop(page, opened.MastersItem(stencil, QStringLiteral("Bornelle")), 100, 100);
    QCOMPARE(opened.text(line).isEmpty(), false);
    // The opened shapes' master is the drawing's own copy, and drops as well.
    Shape& segment = opened.ShapesItem(page, drawing.segments.front()->name());
    QVERIFY(segment.master());
    Shape& again = opened.Drop(page, *segment.master(), 50, 50);
    QCOMPARE(opened.text(again), opened.text(line));
}

void TestStandinFile::refusedFilesChangeNothing_data() {
    Drawing drawing;
    drawing.parcel(sampleParcel);
    const QByteArray good = drawing.file();
    const QJsonObject root = QJsonDocument::fromJson(good).object();
    const auto edited = [&](const std::function<void(QJsonObject&)>& edit) {
        QJsonObject copy = root;
        edit(copy);
        return QJsonDocument(copy).toJson();
    };
    // Changes one shape of the first page.
    const auto shapeEdited = [&](int index, const std::function<void(QJsonObject&)>& edit) {
        return edited([&](QJsonObject& r) {
            QJsonArray pages = r.value(QStringLiteral("pages")).toArray();
            QJsonObject page = pages[0].toObject();
            QJsonArray shapes = page.value(QStringLiteral("shapes")).toArray();
            QJsonObject shape = shapes[index].toObject();
            edit(shape);
            shapes[index] = shape;
            page.insert(QStringLiteral("shapes"), shapes);
            pages[0] = page;
            r.insert(QStringLiteral("pages"), pages);
        });
    };
    const int groupIndex = static_cast<int>(drawing.page->shapeCount()) - 1;

    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("says");
    QTest::newRow("not JSON") << good.left(good.size() / 2) << "not JSON";
    QTest::newRow("another format")
        << edited([](QJsonObject& r) { r.insert(QStringLiteral("format"), "plandra-stencil"); })
        << "not a drawing file";
    QTest::newRow("a later version") << edited([](QJsonObject& r) {
        r.insert(QStringLiteral("version"), DrawingFile::version + 1);
    }) << "later version";
    QTest::newRow("no version") << edited([](QJsonObject& r) {
        r.remove(QStringLiteral("version"));
    }) << "no version";
    QTest::newRow("an unknown entry")
        << edited([](QJsonObject& r) { r.insert(QStringLiteral("layers"), QJsonArray()); })
        << "unknown entry";
    QTest::newRow("a formula that cannot be read") << shapeEdited(0, [](QJsonObject& shape) {
        QJsonArray cells = shape.value(QStringLiteral("cells")).toArray();
        QJsonObject cell = cells[0].toObject();
        cell.insert(QStringLiteral("formula"), "1+*2");
        cells[0] = cell;
        shape.insert(QStringLiteral("cells"), cells);
    }) << "cannot be read";
    // The polygon is written whole, a segment as what differs from its master.
    QTest::newRow("a missing cell") << shapeEdited(0, [](QJsonObject& shape) {
        QJsonArray cells = shape.value(QStringLiteral("cells")).toArray();
        cells.removeFirst();
        shape.insert(QStringLiteral("cells"), cells);
    }) << "has no cell";
    QTest::newRow("a segment's cell changed twice") << shapeEdited(1, [](QJsonObject& shape) {
        QJsonArray changed = shape.value(QStringLiteral("changed")).toArray();
        changed.append(changed[0]);
        shape.insert(QStringLiteral("changed"), changed);
    }) << "two cells";
    QTest::newRow("a segment's formula that cannot be read")
        << shapeEdited(1,
                       [](QJsonObject& shape) {
                           QJsonArray changed = shape.value(QStringLiteral("changed")).toArray();
                           QJsonObject cell = changed[0].toObject();
                           cell.insert(QStringLiteral("formula"), "2*/3");
                           changed[0] = cell;
                           shape.insert(QStringLiteral("changed"), changed);
                       })
        << "cannot be read";
    QTest::newRow("a segment with rows its master has not")
        << shapeEdited(1,
                       [](QJsonObject& shape) {
                           shape.insert(QStringLiteral("rows"), QJsonArray{QJsonObject()});
                       })
        << "as many rows";
    QTest::newRow("changes without a master") << shapeEdited(0, [](QJsonObject& shape) {
        shape.insert(QStringLiteral("changed"), QJsonArray());
    }) << "master";
    QTest::newRow("an unknown kind") << shapeEdited(0, [](QJsonObject& shape) {
        shape.insert(QStringLiteral("kind"), "ellipse");
    }) << "ellipse";
    QTest::newRow("an unknown style") << shapeEdited(0, [](QJsonObject& shape) {
        shape.insert(QStringLiteral("style1"), "Sparkle");
    }) << "Sparkle";
    QTest::newRow("a geometry row of another type") << shapeEdited(0, [](QJsonObject& shape) {
        QJsonArray rows = shape.value(QStringLiteral("geometry")).toArray();
        QJsonObject row = rows[0].toObject();
        row.insert(QStringLiteral("type"), 137);
        rows[0] = row;
        shape.insert(QStringLiteral("geometry"), rows);
    }) << "type";
    QTest::newRow("a member of two groups") << shapeEdited(groupIndex, [](QJsonObject& shape) {
        QJsonArray members = shape.value(QStringLiteral("members")).toArray();
        members.append(members[0]);
        shape.insert(QStringLiteral("members"), members);
    }) << "more than one group";
    QTest::newRow("a group in itself") << shapeEdited(groupIndex, [&](QJsonObject& shape) {
        QJsonArray members = shape.value(QStringLiteral("members")).toArray();
        members.append(drawing.group->name());
        shape.insert(QStringLiteral("members"), members);
    }) << "group";
    QTest::newRow("a member also on top") << edited([&](QJsonObject& r) {
        QJsonArray pages = r.value(QStringLiteral("pages")).toArray();
        QJsonObject page = pages[0].toObject();
        QJsonArray top = page.value(QStringLiteral("top")).toArray();
        top.append(drawing.polygon->name());
        page.insert(QStringLiteral("top"), top);
        pages[0] = page;
        r.insert(QStringLiteral("pages"), pages);
    }) << "top";
    QTest::newRow("a shape name taken twice") << shapeEdited(1, [&](QJsonObject& shape) {
        shape.insert(QStringLiteral("name"), drawing.polygon->name());
    }) << "two shapes";
    QTest::newRow("a master not in the file")
        << shapeEdited(1, [](QJsonObject& shape) { shape.insert(QStringLiteral("master"), 7); })
        << "master";
}

void TestStandinFile::refusedFilesChangeNothing() {
    QFETCH(QByteArray, file);
    QFETCH(QString, says);
    Drawing drawing;
    const std::size_t documents = drawing.app.documents().size();
    const int windows = drawing.app.WindowsCount();
    Window* active = drawing.app.ActiveWindow();
    const QJsonObject before = standin::dumpJson(drawing.app, standin::CallLog(QStringList()));
    try {
        DrawingFile::read(drawing.app, file);
        QFAIL("the file was opened");
    } catch (const Error& error) {
        QCOMPARE(error.name(), errors::BadDrawingFile);
        QVERIFY2(error.text().contains(says, Qt::CaseInsensitive), qPrintable(error.text()));
    }
    QCOMPARE(drawing.app.documents().size(), documents);
    QCOMPARE(drawing.app.WindowsCount(), windows);
    QCOMPARE(drawing.app.ActiveWindow(), active);
    QCOMPARE(standin::dumpJson(drawing.app, standin::CallLog(QStringList())), before);

    // The window says why and shows what it showed.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("broken.plandra"));
    QVERIFY(WriteAll(path, file));
    standin::MainWindow window(drawing.app, 7);
    QStringList told;
    window.setAsk([&](const QString& text, QMessageBox::StandardButtons) {
        told << text;
        return QMessageBox::Ok;
    });
    QVERIFY(!window.openFile(path));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains(QStringLiteral("broken.plandra")), qPrintable(told[0]));
    QCOMPARE(drawing.app.ActiveWindow(), active);
    QCOMPARE(window.filePath(), QString());
}

QTEST_MAIN(TestStandinFile)
