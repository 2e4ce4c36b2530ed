// The stand-in's drawing as a user takes it away: page set-up, the view that keeps a new outline in
// sight, and the PDF, DXF and SVG exports read back by real readers.
#include "tst_standin_file.h"

void TestStandinFile::pageSetupKeepsRealSizes_data() {
    QTest::addColumn<QString>("paper");
    QTest::addColumn<double>("feetPerInch");
    QTest::addColumn<QSizeF>("inches");
    QTest::newRow("Letter landscape, 1 in = 100 ft") << "letter" << 100.0 << QSizeF(11, 8.5);
    QTest::newRow("Legal portrait, 1 in = 20 ft") << "legal-portrait" << 20.0 << QSizeF(8.5, 14);
    QTest::newRow("Tabloid, 1 in = 1000 ft") << "tabloid" << 1000.0 << QSizeF(17, 11);
    QTest::newRow("A4 portrait, 1 in = 50 ft")
        << "A4-Portrait" << 50.0 << QSizeF(210 / 25.4, 297 / 25.4);
    QTest::newRow("A3 landscape, 1 in = 37.5 ft")
        << "a3-landscape" << 37.5 << QSizeF(420 / 25.4, 297 / 25.4);
}

void TestStandinFile::pageSetupKeepsRealSizes() {
    QFETCH(QString, paper);
    QFETCH(double, feetPerInch);
    QFETCH(QSizeF, inches);
    Drawing drawing;
    drawing.parcel(sampleParcel);
    const QJsonArray shapesBefore = drawing.record().value(QStringLiteral("shapes")).toArray();

    PageSetup setup;
    QVERIFY(parsePaper(paper, setup));
    setup.feetPerInch = feetPerInch;
    applySetup(drawing.app, *drawing.page, setup);
    QCOMPARE(currentSetup(drawing.app, *drawing.page), setup);
    Shape& sheet = drawing.page->sheet();
    QVERIFY(
        isNear(drawing.app.valueOf(sheet, u"PageWidth"), inches.width() * feetPerInch * 12, 1e-9));
    QVERIFY(isNear(drawing.app.valueOf(sheet, u"PageHeight"), inches.height() * feetPerInch * 12,
                   1e-9));
    // Every shape keeps its real-world size and place.
    QCOMPARE(drawing.record().value(QStringLiteral("shapes")).toArray(), shapesBefore);
    // The paper is drawn at its new size.
    const QSizeF size = standin::PagePainter(drawing.app).paperSizeOf(*drawing.page);
    QVERIFY(isNear(size.width(), inches.width(), 1e-9) &&
            isNear(size.height(), inches.height(), 1e-9));

    // A scale that is no number of feet is refused, and nothing changes.
    PageSetup bad = setup;
    bad.feetPerInch = -5;
    QVERIFY_THROWS_EXCEPTION(Error, applySetup(drawing.app, *drawing.page, bad));
    QCOMPARE(currentSetup(drawing.app, *drawing.page), setup);
}

void TestStandinFile::pageSetupDialogReadsScales_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("feet");
    QTest::newRow("a listed scale") << "1 in = 200 ft" << 200.0;
    QTest::newRow("a number") << "75" << 75.0;
    QTest::newRow("feet") << "12.5 ft" << 12.5;
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("words") << "large" << 0.0;
}

void TestStandinFile::pageSetupDialogReadsScales() {
    QFETCH(QString, typed);
    QFETCH(double, feet);
    standin::PageSetupDialog dialog(PageSetup{});
    QCOMPARE(dialog.scale().count(), commonScales().size());
    dialog.paper().setCurrentText(QStringLiteral("A3"));
    dialog.orientation().setCurrentIndex(0);
    dialog.scale().setCurrentText(typed);
    PageSetup setup;
    QCOMPARE(dialog.read(setup), feet > 0);
    if (feet > 0) {
        QCOMPARE(setup.feetPerInch, feet);
        QCOMPARE(setup.paper, QStringLiteral("A3"));
        QCOMPARE(setup.landscape, false);
    }
}

void TestStandinFile::newOutlineIsSeenWhole() {
    Drawing drawing;
    standin::MainWindow window(drawing.app, 7);
    window.resize(1000, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    standin::PageView& view = window.view();
    const QRectF page(0, 0, 11 * 1200, 8.5 * 1200);
    QTRY_VERIFY(view.visibleRect().contains(page));
    const double pageZoom = view.zoomPercent();

    // 3,000 by 2,500 ft at 1 in = 100 ft: 30 by 25 in of paper on a page of 11 by 8.5 in.
    drawing.parcel(bigParcel);
    QRectF box;
    for (const Point& p : drawing.app.pageCorners(*drawing.group))
        box |= QRectF(p.x, p.y, 1e-6, 1e-6);
    QVERIFY(!page.contains(box));
    QTRY_VERIFY2(view.visibleRect().contains(box), qPrintable(window.statusText()));
    QVERIFY(view.zoomPercent() < pageZoom / 2);
    // The page itself stays as it was.
    QCOMPARE(drawing.app.valueOf(drawing.page->sheet(), u"PageWidth"), 11 * 1200.0);
    QVERIFY(window.statusText().contains(QStringLiteral("zoom ")));

    // A corner of the parcel shows inside the view.
    const QPointF corner = view.toDevicePoint(box.right(), box.bottom());
    QVERIFY(QRectF(view.viewport()->rect()).contains(corner));
}

void TestStandinFile::zoomCommands() {
    Drawing drawing;
    standin::MainWindow window(drawing.app, 7);
    window.resize(1000, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    standin::PageView& view = window.view();
    const double fitted = view.zoomPercent();
    const QRectF before = view.visibleRect();

    view.zoomIn();
    QVERIFY(std::abs(view.zoomPercent() / fitted - 1.25) < 1e-9);
    // The middle stays where it was.
    QVERIFY(QLineF(view.visibleRect().center(), before.center()).length() < 1);
    view.zoomOut();
    view.zoomOut();
    QVERIFY(std::abs(view.zoomPercent() / fitted - 0.8) < 1e-9);
    view.zoomToPage();
    QVERIFY(std::abs(view.zoomPercent() / fitted - 1) < 1e-9);

    // Ctrl and the wheel zoom about the pointer: the page point under it stays.
    const QPoint pointer(300, 200);
    const QRectF visible = view.visibleRect();
    const double perPixel = visible.width() / view.viewport()->width();
    const QPointF under(visible.left() + pointer.x() * perPixel,
                        visible.bottom() - pointer.y() * perPixel);
    QWheelEvent wheel(pointer, view.viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &wheel);
    QVERIFY(std::abs(view.zoomPercent() / fitted - 1.25) < 1e-9);
    const QPointF now = view.toDevicePoint(under.x(), under.y());
    QVERIFY2(QLineF(now, pointer).length() < 1.5,
             qPrintable(QStringLiteral("%1 %2").arg(now.x()).arg(now.y())));

    // The scroll bar pans.
    const QRectF zoomed = view.visibleRect();
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->value() + 100);
    QVERIFY(view.visibleRect().left() > zoomed.left());

    // To the drawing: a small shape fills the view.
    drawing.app.DrawRectangle(*drawing.page, 1200, 1200, 2400, 1800);
    view.zoomToDrawing();
    QVERIFY(view.zoomPercent() > 3 * fitted);
    QVERIFY(view.visibleRect().contains(QRectF(1200, 1200, 1200, 600)));
}

// Fitted to the drawing, the view shows a short line's label whole, which
// stands far beyond the line's ends.
void TestStandinFile::fitTakesInTheLabels() {
    Drawing drawing;
    standin::MainWindow window(drawing.app, 7);
    window.resize(1000, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Shape& line = drawing.app.Drop(
        *drawing.page,
        drawing.app.MastersItem(drawing.app.DocumentsItem(QStringLiteral("Annotations.QSX")),
                                QStringLiteral("Bornelle")),
        0, 0);
    for (const auto& [cell, value] : {std::pair{"BeginX", "3000"}, std::pair{"BeginY", "3000"},
                                      std::pair{"EndX", "3012"}, std::pair{"EndY", "3000"}})
        drawing.app.SetFormula(line, QString::fromLatin1(cell), QString::fromLatin1(value));
    const standin::PagePainter painter(drawing.app);
    const QRectF drawn = painter.drawnRect(*drawing.page);
    // 8 pt type, some twenty characters: over an inch of paper, 1200 units here.
    QVERIFY2(drawn.width() > 1200, qPrintable(QString::number(drawn.width())));
    standin::PageView& view = window.view();
    view.zoomToDrawing();
    QVERIFY(view.visibleRect().contains(drawn));
    QVERIFY(view.visibleRect().width() < 3 * drawn.width());
}

void TestStandinFile::printOffersAScaleThatFits_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<double>("feetPerInch");
    QTest::newRow("fit it") << int(QMessageBox::Yes) << true << 200.0;
    QTest::newRow("as it is") << int(QMessageBox::No) << true << 100.0;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << 100.0;
}

// A parcel of 1,500 by 900 ft on Letter at 1 in = 100 ft runs off the paper:
// printing it offers 1 in = 200 ft, at which it fits, labels and all.
void TestStandinFile::printOffersAScaleThatFits() {
    QFETCH(int, answer);
    QFETCH(bool, printed);
    QFETCH(double, feetPerInch);
    Drawing drawing;
    drawing.parcel({{100, 100}, {100, 1000}, {1600, 1000}, {1600, 100}});
    standin::MainWindow window(drawing.app, 7);
    QStringList asked;
    window.setAsk([&](const QString& text, QMessageBox::StandardButtons) {
        asked << text;
        return static_cast<QMessageBox::StandardButton>(answer);
    });
    QCOMPARE(window.fitBeforePrint(), printed);
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].contains(QStringLiteral("1 in = 200 ft")), qPrintable(asked[0]));
    QCOMPARE(model::currentSetup(drawing.app, *drawing.page).feetPerInch, feetPerInch);
    if (feetPerInch == 200) {
        // Fitted, it is printed without a question.
        const standin::PagePainter painter(drawing.app);
        QVERIFY(QRectF(0, 0, 11 * 2400, 8.5 * 2400).contains(painter.drawnRect(*drawing.page)));
        QVERIFY(window.fitBeforePrint());
        QCOMPARE(asked.size(), 1);
    }
}

void TestStandinFile::titleAndUnsavedChanges() {
    Drawing drawing;
    standin::MainWindow window(drawing.app, 7);
    QStringList asked;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    window.setAsk([&](const QString& text, QMessageBox::StandardButtons) {
        asked << text;
        return answer;
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.modified());
    QCOMPARE(window.windowTitle(), QStringLiteral("Drawing1[*] \u2013 Plandra stand-in"));

    drawing.parcel(sampleParcel);
    QTRY_VERIFY(window.isWindowModified());
    // Closing with unsaved changes asks; Cancel keeps the window.
    QVERIFY(!window.close());
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].contains(QStringLiteral("Drawing1")));
    QVERIFY(window.isVisible());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("parcel.plandra"));
    QVERIFY(window.saveTo(path));
    QVERIFY(!window.isWindowModified());
    QCOMPARE(window.filePath(), path);
    QCOMPARE(window.windowTitle(), QStringLiteral("parcel.plandra[*] \u2013 Plandra stand-in"));
    // Everywhere the drawing is named, it goes by its file's name.
    QVERIFY2(window.statusText().startsWith(QStringLiteral("parcel.plandra \u2013 ")),
             qPrintable(window.statusText()));
    QVERIFY(window.pageSvg().contains(QStringLiteral("<title>parcel.plandra - ")));
    const QString pdf = folder.filePath(QStringLiteral("parcel.pdf"));
    QVERIFY(window.exportPdfTo(pdf));
    const Run info = runProgram(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(QString::fromUtf8(info.out).contains(QStringLiteral("parcel.plandra - ")),
             info.out.constData());
    QMenu* windows = nullptr;
    for (QMenu* menu : window.findChildren<QMenu*>())
        if (menu->title() == QLatin1String("&Window"))
            windows = menu;
    QVERIFY(windows);
    emit windows->aboutToShow();
    QStringList entries;
    for (QAction* action : windows->actions())
        entries << action->text();
    QVERIFY2(entries.contains(QStringLiteral("parcel.plandra (drawing window)")),
             qPrintable(entries.join(QStringLiteral(", "))));
    // A selection is no change of the drawing.
    drawing.app.Select(*drawing.window, *drawing.polygon, 0);
    QVERIFY(!window.modified());

    // Opened again in a fresh host, it is the same drawing.
    Application fresh{QStringLiteral(PLANDRA_STENCIL_DIR)};
    standin::MainWindow other(fresh, 8);
    QVERIFY(other.openFile(path));
    QCOMPARE(
        standin::dumpJson(fresh, standin::CallLog(QStringList())).value(QStringLiteral("shapes")),
        drawing.record().value(QStringLiteral("shapes")));
    QVERIFY(!other.modified());
    QCOMPARE(other.filePath(), path);

    // Undone back to where the file was written, the drawing is as its file
    // again; redone, it is not.
    drawing.app.SetValue(*drawing.group, QStringLiteral("PinX"), 100);
    QTRY_VERIFY(window.isWindowModified());
    window.undo();
    QTRY_VERIFY(!window.isWindowModified());
    QVERIFY(!window.modified());
    window.redo();
    QTRY_VERIFY(window.isWindowModified());

    // Discard gives unsaved changes up; a drawing without any closes unasked.
    drawing.app.SetValue(*drawing.group, QStringLiteral("PinX"), 100);
    QTRY_VERIFY(window.isWindowModified());
    answer = QMessageBox::Discard;
    QVERIFY(window.close());
    QCOMPARE(asked.size(), 2);
    QVERIFY(other.close());
    QCOMPARE(asked.size(), 2);
}

// File > Open of a pipe does not wait for a writer: it is no drawing.
void TestStandinFile::openRefusesWhatIsNoFile() {
    Drawing drawing;
    standin::MainWindow window(drawing.app, 7);
    QStringList told;
    window.setAsk([&](const QString& text, QMessageBox::StandardButtons) {
        told << text;
        return QMessageBox::Ok;
    });
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pipe.plandra"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QVERIFY(!window.openFile(path));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains(QStringLiteral("not a regular file")), qPrintable(told[0]));
    QCOMPARE(drawing.app.shownPage(), drawing.page);
}

// A file that cannot be written whole, as on a full disk, is told with the
// system's reason; here the process may write no file of more than 100 bytes.
void TestStandinFile::failedWriteSaysWhy() {
    Drawing drawing;
    drawing.parcel(sampleParcel);
    standin::MainWindow window(drawing.app, 7);
    QStringList told;
    window.setAsk([&](const QString& text, QMessageBox::StandardButtons) {
        told << text;
        return QMessageBox::Ok;
    });
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("parcel.plandra"));
    rlimit before = {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 100;
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = window.saveTo(path);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, ignored);
    QVERIFY(!saved);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(told[0]));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(window.filePath(), QString());
}

void TestStandinFile::dxfReadByEzdxf_data() {
    QTest::addColumn<double>("feetPerInch");
    QTest::addColumn<bool>("big");
    QTest::addColumn<int>("unitMark"); // the segments' User.UnitMark, -1 for the master's
    QTest::addColumn<double>("unitInches");
    QTest::addColumn<int>("insunits");
    QTest::addColumn<QString>("labelEnd");
    QTest::newRow("sample parcel, 1 in = 100 ft") << 100.0 << false << -1 << 12.0 << 2 << "'";
    QTest::newRow("3,000 by 2,500 ft, 1 in = 500 ft") << 500.0 << true << -1 << 12.0 << 2 << "'";
    // An outline of a traverse in chains stays a drawing in feet; its labels
    // give chains. One in metres is written in metres.
    QTest::newRow("in chains") << 100.0 << false << 2 << 12.0 << 2 << " ch";
    QTest::newRow("in metres") << 100.0 << false << 7 << 1 / 0.0254 << 6 << " m";
}

void TestStandinFile::dxfReadByEzdxf() {
    QFETCH(double, feetPerInch);
    QFETCH(bool, big);
    QFETCH(int, unitMark);
    QFETCH(double, unitInches);
    QFETCH(int, insunits);
    QFETCH(QString, labelEnd);
    Drawing drawing(feetPerInch);
    drawing.parcel(big ? bigParcel : sampleParcel);
    if (unitMark >= 0)
        for (Shape* segment : drawing.segments) {
            drawing.app.SetFormula(*segment, QStringLiteral("User.UnitInches"),
                                   unitMark == 2 ? QStringLiteral("792")
                                                 : formula::numberText(unitInches));
            drawing.app.SetFormula(*segment, QStringLiteral("User.UnitMark"),
                                   QString::number(unitMark));
        }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("parcel.dxf"));
    QVERIFY(WriteAll(path, standin::pageDxf(drawing.app, *drawing.page)));

    const Run run = runProgram(python, {QFINDTESTDATA("dxf_read.py"), path});
    QVERIFY2(run.finished && run.exitCode == 0,
             qPrintable(QStringLiteral("ezdxf (python3-ezdxf, see scripts/install-deps): ") +
                        QString::fromUtf8(run.err)));
    const QJsonObject read = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(read.value(QStringLiteral("version")).toString(), QStringLiteral("AC1015"));
    QCOMPARE(read.value(QStringLiteral("insunits")).toInt(), insunits); // 2 feet, 6 metres
    QCOMPARE(read.value(QStringLiteral("errors")).toInt(), 0);
    for (const char* layer : {"BOUNDARY", "CLOSURE", "PARCEL", "LABELS"})
        QVERIFY(
            read.value(QStringLiteral("layers")).toArray().contains(QString::fromLatin1(layer)));

    std::vector<QJsonObject> lines, polylines, texts;
    for (const QJsonValue& value : read.value(QStringLiteral("entities")).toArray()) {
        const QJsonObject entity = value.toObject();
        const QString type = entity.value(QStringLiteral("type")).toString();
        (type == QLatin1String("LINE")         ? lines
         : type == QLatin1String("LWPOLYLINE") ? polylines
                                               : texts)
            .push_back(entity);
    }
    const auto point = [](const QJsonValue& value) {
        const QJsonArray p = value.toArray();
        return QPointF(p[0].toDouble(), p[1].toDouble());
    };
    // The page's inches in the file's unit.
    const auto feet = [unitInches](const Point& p) {
        return QPointF(p.x / unitInches, p.y / unitInches);
    };
    const auto same = [](QPointF a, QPointF b) { return QLineF(a, b).length() < 0.001; };

    // Each segment a LINE between the corners the model has, in feet.
    QCOMPARE(lines.size(), drawing.segments.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<Point> ends = drawing.app.pageCorners(*drawing.segments[i]);
        const QJsonArray points = lines[i].value(QStringLiteral("points")).toArray();
        QCOMPARE(lines[i].value(QStringLiteral("layer")).toString(), QStringLiteral("BOUNDARY"));
        QVERIFY(same(point(points[0]), feet(ends[0])));
        QVERIFY(same(point(points[1]), feet(ends[1])));
    }
    // The polygon a closed LWPOLYLINE through the same corners.
    QCOMPARE(polylines.size(), std::size_t(1));
    QCOMPARE(polylines[0].value(QStringLiteral("layer")).toString(), QStringLiteral("PARCEL"));
    QVERIFY(polylines[0].value(QStringLiteral("closed")).toBool());
    const QJsonArray vertices = polylines[0].value(QStringLiteral("points")).toArray();
    QCOMPARE(vertices.size(), qsizetype(drawing.segments.size()));
    for (qsizetype i = 0; i < vertices.size(); ++i)
        QVERIFY(same(point(vertices[i]), feet(drawing.app.pageCorners(
                                             *drawing.segments[static_cast<std::size_t>(i)])[0])));
    // A TEXT per label, its words as the host shows them, beside its line and along it.
    QCOMPARE(texts.size(), drawing.segments.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Shape& line = *drawing.segments[i];
        QCOMPARE(texts[i].value(QStringLiteral("layer")).toString(), QStringLiteral("LABELS"));
        QCOMPARE(texts[i].value(QStringLiteral("text")).toString(), drawing.app.text(line));
        QVERIFY2(drawing.app.text(line).endsWith(labelEnd), qPrintable(drawing.app.text(line)));
        const std::vector<Point> ends = drawing.app.pageCorners(line);
        const QLineF along(feet(ends[0]), feet(ends[1]));
        const QPointF at = point(texts[i].value(QStringLiteral("points")).toArray()[0]);
        // Within a quarter inch of paper of the line's middle.
        QVERIFY(QLineF(at, along.center()).length() < 0.25 * feetPerInch * 12 / unitInches);
        double turn = std::remainder(
            texts[i].value(QStringLiteral("rotation")).toDouble() - (-along.angle()), 180.0);
        QVERIFY2(std::abs(turn) < 1e-6, qPrintable(QString::number(turn)));
        QVERIFY(isNear(texts[i].value(QStringLiteral("height")).toDouble(),
                       8.0 / 72 * feetPerInch * 12 / unitInches, 1e-9));
    }
}

void TestStandinFile::pdfAtScaleWithText() {
    Drawing drawing;
    drawing.parcel(sampleParcel);
    // A box of 2 by 1 in of paper with its lower left corner 1 in from the
    // paper's left and bottom edges.
    Shape& box = drawing.app.DrawRectangle(*drawing.page, 1200, 1200, 3600, 2400);
    drawing.app.AssignStyle1(box, QStringLiteral("Thick"));
    drawing.app.AssignStyle2(box, QStringLiteral("None"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("parcel.pdf"));
    QVERIFY(WriteAll(path, standin::PagePainter(drawing.app).pdf(*drawing.page)));

    // Letter, landscape: 11 x 8.5 in.
    const Run info = runProgram(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.finished && info.exitCode == 0,
             qPrintable(QStringLiteral("pdfinfo (poppler-utils): ") + QString::fromUtf8(info.err)));
    QVERIFY2(QString::fromUtf8(info.out).contains(
                 QRegularExpression(QStringLiteral("Page size: +792 x 612 pts"))),
             info.out.constData());

    // The labels are text: pdftotext finds each one.
    const Run text = runProgram(QStringLiteral("pdftotext"),
                                {QStringLiteral("-raw"), path, QStringLiteral("-")});
    QVERIFY2(text.finished && text.exitCode == 0, text.err.constData());
    const QString words = Compact(QString::fromUtf8(text.out));
    for (Shape* line : drawing.segments)
        QVERIFY2(words.contains(Compact(drawing.app.text(*line))),
                 qPrintable(drawing.app.text(*line) + QStringLiteral(" not in ") + words));

    // At the drawing scale: on a picture of 100 dots to the inch the box's
    // edges are 1 and 3 in from the left, 1 and 2 in from the bottom.
    const QString picture = folder.filePath(QStringLiteral("page"));
    const Run render =
        runProgram(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), path, picture});
    QVERIFY2(render.finished && render.exitCode == 0, render.err.constData());
    const QImage image(picture + QStringLiteral(".png"));
    QCOMPARE(image.size(), QSize(1100, 850));
    const auto darkNear = [&](int x, int y) {
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (qGray(image.pixel(x + dx, y + dy)) < 128)
                    return true;
        return false;
    };
    const int bottom = 850 - 100, top = 850 - 200;
    QVERIFY(darkNear(100, (bottom + top) / 2));
    QVERIFY(darkNear(300, (bottom + top) / 2));
    QVERIFY(darkNear(200, bottom));
    QVERIFY(darkNear(200, top));
    QVERIFY(!darkNear(200, (bottom + top) / 2));
    QVERIFY(!darkNear(106, (bottom + top) / 2));
}

void TestStandinFile::svgLabelsRenderedAsText() {
    Drawing drawing(1); // 1 in = 1 ft
    Document& stencil = drawing.app.DocumentsItem(QStringLiteral("Annotations.QSX"));
    Shape& line = drawing.app.Drop(
        *drawing.page, drawing.app.MastersItem(stencil, QStringLiteral("Bornelle")), 0, 0);
    // North-east, 30 degrees above east, 4 in long from (3, 2) on paper.
    const double angle = 30 * 3.14159265358979323846 / 180;
    const QPointF begin(3 * 12, 2 * 12);
    const QPointF end = begin + QPointF(std::cos(angle), std::sin(angle)) * 48;
    drawing.app.SetFormula(line, QStringLiteral("BeginX"), formula::numberText(begin.x()));
    drawing.app.SetFormula(line, QStringLiteral("BeginY"), formula::numberText(begin.y()));
    drawing.app.SetFormula(line, QStringLiteral("EndX"), formula::numberText(end.x()));
    drawing.app.SetFormula(line, QStringLiteral("EndY"), formula::numberText(end.y()));
    const QString svg = standin::PagePainter(drawing.app).svg(*drawing.page);
    QVERIFY(svg.contains(QStringLiteral("<text")));
    QVERIFY(svg.contains(QStringLiteral("N 60")));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.svg"));
    const QString png = folder.filePath(QStringLiteral("page.png"));
    QVERIFY(WriteAll(path, svg.toUtf8()));
    const Run render =
        runProgram(QStringLiteral("rsvg-convert"), {path, QStringLiteral("-o"), png});
    QVERIFY2(render.finished && render.exitCode == 0,
             qPrintable(QStringLiteral("rsvg-convert (librsvg2-bin): ") +
                        QString::fromUtf8(render.err)));
    const QImage image(png);
    QCOMPARE(image.size(), QSize(1056, 816));

    // 96 pixels to the paper inch, y down. The label lies along the line on
    // its left (north-west) side: dark along a parallel just off the line,
    // nothing on the same parallel on the other side.
    const auto pixel = [](QPointF inches) {
        return QPointF(inches.x() * 96, (8.5 - inches.y()) * 96);
    };
    const QPointF middle = (begin + end) / 2 / 12;
    const QPointF dir(std::cos(angle), std::sin(angle));
    const QPointF left(-dir.y(), dir.x());
    const auto darkAround = [&](QPointF inches) {
        const QPointF p = pixel(inches);
        int dark = 0;
        for (int dx = -4; dx <= 4; ++dx)
            for (int dy = -4; dy <= 4; ++dy)
                dark += qGray(image.pixel(int(p.x()) + dx, int(p.y()) + dy)) < 160;
        return dark;
    };
    // A label turned any other way would cross the parallel further out.
    int along = 0, otherSide = 0, further = 0;
    for (int i = -4; i <= 4; ++i) {
        const QPointF step = dir * (i * 0.1);
        along += darkAround(middle + left * 0.09 + step) > 0;
        otherSide += darkAround(middle - left * 0.09 + step) > 0;
        further += darkAround(middle + left * 0.3 + step) > 0;
    }
    QVERIFY2(along >= 7, qPrintable(QString::number(along)));
    QCOMPARE(otherSide, 0);
    QCOMPARE(further, 0);
}
