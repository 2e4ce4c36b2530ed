// The stand-in host's model, driven directly: stencils opened and read, and undo.
#include "tst_standin_model.h"

void TestStandinModel::openEx_data() {
    // An empty error means the name must open; otherwise it is the name of the refusal expected.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("error");
    QTest::newRow("bare name") << stencilName << QString();
    // Found although the case differs, and the document must then carry the name as stencilName
    // spells it, not as it was asked for.
    QTest::newRow("other case") << "annotations.qsx" << QString();
    // A name with a path in it is refused as a name, whether or not the path leads to a stencil.
    // Only a plain name gets as far as NoSuchDocument, as in the last row.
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
    // Kept from before the call, so that the last check can tell whether opening a stencil took
    // the active window away from the drawing.
    Window* drawing = app.ActiveWindow();
    try {
        Document& opened = app.OpenEx(fileName, 4);
        // Reached only if nothing was thrown, so a row that expects a refusal fails here.
        QVERIFY2(error.isEmpty(), "not refused");
        QCOMPARE(opened.name(), stencilName);
        QCOMPARE(opened.kind(), Document::Kind::Stencil);
        QCOMPARE(&app.DocumentsItem(stencilName), &opened);
        QCOMPARE(app.MastersItem(opened, QStringLiteral("Bornelle")).name(),
                 QStringLiteral("Bornelle"));
        // Opened once: a second call gives the same document.
        QCOMPARE(&app.OpenEx(stencilName, 4), &opened);
        // One window for the drawing and one for the stencil; the second OpenEx must not add a
        // third.
        QCOMPARE(app.WindowsCount(), 2);
    } catch (const Error& refusal) {
        // In a row that should open, error is empty and any refusal fails this comparison. The
        // counts after it check that a refused stencil leaves neither a window nor a document
        // behind.
        QCOMPARE(refusal.name(), error);
        QCOMPARE(app.WindowsCount(), 1);
        QCOMPARE(app.documents().size(), std::size_t(1));
    }
    // The stencil docks; the drawing window stays active.
    QCOMPARE(app.ActiveWindow(), drawing);
}

void TestStandinModel::stencilReaderRefuses_data() {
    QTest::addColumn<QByteArray>("text");
    // Carries a format and version that are in order, so the rows built on it are refused for what
    // follows it.
    const QByteArray head = R"j({"format":"plandra-stencil","version":1,"masters":)j";
    QTest::newRow("not JSON") << QByteArray("Bornelle");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a list") << QByteArray("[]");
    QTest::newRow("no format") << QByteArray(R"j({"version":1,"masters":[]})j");
    // This row and the next two carry a good master, so only the format, the version or the extra
    // key can be the reason.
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
    // A name of nothing but a space counts as no name.
    QTest::newRow("blank name") << head + R"j([{"name":" ","kind":"box"}]})j";
    QTest::newRow("name not a text") << head + R"j([{"name":3,"kind":"box"}]})j";
    QTest::newRow("unknown kind") << head + R"j([{"name":"a","kind":"circle"}]})j";
    QTest::newRow("unknown text kind") << head + R"j([{"name":"a","kind":"box","text":"area"}]})j";
    QTest::newRow("unknown master key")
        << head + R"j([{"name":"a","kind":"box","colour":"red"}]})j";
    // Names that differ only in case are the same name, even for masters of different kinds.
    QTest::newRow("two masters of one name")
        << head + R"j([{"name":"a","kind":"box"},{"name":"A","kind":"line"}]})j";
    QTest::newRow("cells not an object") << head + R"j([{"name":"a","kind":"box","cells":[]}]})j";
    QTest::newRow("bad cell name") << head + R"j([{"name":"a","kind":"box","cells":{"1x":"1"}}]})j";
    // The formula is readable; it is the place that is wrong, as geometry has a list of its own
    // beside the cells.
    QTest::newRow("geometry cell name")
        << head + R"j([{"name":"a","kind":"box","cells":{"Geometry1.X1":"1"}}]})j";
    // The number 1, not the text "1": a formula has to be given as text even when it is only a
    // number.
    QTest::newRow("formula not a text")
        << head + R"j([{"name":"a","kind":"box","cells":{"Width":1}}]})j";
    QTest::newRow("unreadable formula")
        << head + R"j([{"name":"a","kind":"box","cells":{"Width":"1+"}}]})j";
    // The cell name and the formula are both readable, so the refusal is about a line master
    // giving a PinX.
    QTest::newRow("line with its own PinX")
        << head + R"j([{"name":"a","kind":"line","cells":{"PinX":"1"}}]})j";
    QTest::newRow("geometry not a list")
        << head + R"j([{"name":"a","kind":"box","geometry":{}}]})j";
    // The model does have arc rows, see arcToRow, but a stencil cannot ask for one by the name
    // ArcTo.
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
        // A refusal needs a text that says what is wrong, as well as the name that tests compare.
        QVERIFY(!error.text().isEmpty());
    }
}

void TestStandinModel::stencilLoadRefuses_data() {
    QTest::addColumn<QByteArray>("text");
    // In these rows the JSON is well formed and the formulas can be parsed. What fails is a name
    // that leads nowhere, a reference out of the master, or a value that cannot be computed, so
    // they are tried by opening the stencil and not with readStencil alone.
    const QByteArray head = R"j({"format":"plandra-stencil","version":1,"masters":)j";
    QTest::newRow("formula naming a missing cell")
        << head + R"j([{"name":"a","kind":"box","cells":{"Width":"Nope*2"}}]})j";
    // Refused although a drawing may well have a Sheet.1: a master's formula can name only cells
    // of its own.
    QTest::newRow("formula naming another shape")
        << head + R"j([{"name":"a","kind":"box","cells":{"Width":"Sheet.1!Width"}}]})j";
    QTest::newRow("division by zero")
        << head + R"j([{"name":"a","kind":"box","cells":{"Width":"1/0"}}]})j";
    QTest::newRow("unknown style") << head + R"j([{"name":"a","kind":"box","style1":"Dotted"}]})j";
    // The master has a single geometry row, so there is no fifth one to name.
    QTest::newRow("row naming a missing row")
        << head +
               R"j([{"name":"a","kind":"box","geometry":[{"type":"MoveTo","x":"Geometry1.X5","y":"0"}]}]})j";
}

void TestStandinModel::stencilLoadRefuses() {
    QFETCH(QByteArray, text);
    QTemporaryDir folder;
    // The file takes the shipped stencil's name in a folder of its own, and the Application below
    // is given that folder.
    QFile file(folder.filePath(stencilName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Puts the buffered text on disk before OpenEx reads the file by its path.
    file.close();
    Application app(folder.path());
    try {
        app.OpenEx(stencilName, 4);
        QFAIL("opened");
    } catch (const Error& error) {
        QCOMPARE(error.name(), errors::BadStencil);
    }
    // No drawing was made here, so both counts must be zero: a document or window set up before
    // the refusal has to be gone again.
    QVERIFY(app.documents().empty());
    QCOMPARE(app.WindowsCount(), 0);
}

void TestStandinModel::everyPrefixIsReadOrRefused() {
    // Cut anywhere, a stencil file or a formula is read or refused; the host
    // never falls over.
    QFile file(QStringLiteral(PLANDRA_STENCIL_DIR "/Annotations.QSX"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stencil = file.readAll();
    // Not compared with exactly one, since a prefix that lacks only white space after the last
    // brace reads as well.
    int read = 0;
    // Runs from the empty text up to and including the full size, so the uncut file is the last
    // one tried.
    for (qsizetype n = 0; n <= stencil.size(); ++n) {
        try {
            readStencil(stencil.left(n));
            ++read;
        } catch (const Error& error) {
            // An Error of another name fails the test here, and an exception of another type is
            // not caught at all.
            QCOMPARE(error.name(), errors::BadStencil);
        }
    }
    QVERIFY(read >= 1); // the whole file at least
    // Mixes a leading equals sign, signs, a cell of another shape, a number with an exponent, a
    // function of two arguments and a truth value, so that cuts fall inside each of them, such as
    // after 2.5E or after the comma.
    const QString formula = QStringLiteral("=-(Sheet.2!Width*2.5E-3+ATAN2(Geometry1.Y1, -1))/TRUE");
    for (qsizetype n = 0; n <= formula.size(); ++n) {
        const formula::Reading reading = formula::read(formula.left(n));
        // read reports a bad formula in its result and does not throw. Having neither an
        // expression nor an error would leave the caller with nothing to go by.
        QVERIFY(reading.expr || !reading.error.isEmpty());
    }
    // Without this check the loop would also pass if read refused everything.
    QVERIFY(formula::read(formula).expr);
}

namespace {

// The drawing as its file holds it (every shape, cell formula and value,
// geometry row, group and the next shape's name) and every shape's handle:
// what undo must bring back exactly.
QString Record(Fixture& f) {
    // Unlike Fixture::state(), this holds values too, so a cell left with a stale value after undo
    // makes the records differ.
    QString record = QString::fromUtf8(DrawingFile::write(f.app, *f.page->document()));
    // With the handles in the record, a shape that undo brought back under a new handle would not
    // pass for the old one.
    for (Shape* shape : f.page->allShapes())
        record += QStringLiteral("\n%1 %2").arg(shape->handle()).arg(shape->name());
    return record;
}

// For shapes the Fixture keeps no pointer to, such as a group made while preparing. A name the
// page does not have is refused with NoSuchShape.
Shape& Made(Fixture& f, const QString& name) {
    return f.app.ShapesItem(*f.page, name);
}

// A traverse of n lines drawn as an Apply draws it: the polygon, the lines,
// their group placed, and the start shape (f.rect) turning with the group.
void DrawOutline(Fixture& f, int n) {
    Master& line = f.app.MastersItem(*f.stencil, QStringLiteral("Bornelle"));
    Shape& polygon = f.app.DrawRectangle(*f.page, 0, 0, 10, 10);
    // Each new row goes in behind the one before and is filled at the same index. For n = 3,
    // indexes 5, 6 and 7 get the formulas 6, 7 and 8 in cell 0, so no two rows are alike and a
    // mix-up in their order shows in the record.
    for (int row = 6; row < 6 + n; ++row) {
        f.app.InsertSectionRow(polygon, geometrySection, row - 1, lineToRow);
        f.app.SetFormulaAt(polygon, geometrySection, row - 1, 0, QString::number(row));
    }
    // The selection is what Group works on. It is emptied, takes the polygon, and then each line
    // with selectAdd, which makes n + 1 members in the end.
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
    // The group's name depends on how many shapes came before it. In a new Fixture with n = 12 the
    // polygon is Sheet.4, the lines are Sheet.5 to Sheet.16 and the group is Sheet.17. The
    // reference ties an older shape to one made in the same step, so undo has to take back both.
    f.app.SetFormula(*f.rect, QStringLiteral("Angle"), group.name() + QStringLiteral("!Angle"));
    f.app.SetValue(*f.rect, QStringLiteral("PinY"), 7);
}

} // namespace

// Each change, one step: undo brings the drawing back to its record before,
// redo to its record after, and again.
void TestStandinModel::undoRoundTrips_data() {
    // prepare runs before the step is opened and is part of the record to come back to; change
    // runs inside the step.
    QTest::addColumn<Operation>("prepare");
    QTest::addColumn<Operation>("change");
    const Operation nothing = [](Fixture&) {};
    // Makes f.other depend on f.rect, so that a change to f.rect reaches a second shape that the
    // change does not address.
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
    // PinX of f.rect goes from 2 to 9, and that of f.other with it from 4 to 18, though its
    // formula stays the same.
    QTest::newRow("move a shape others follow")
        << names
        << Operation([](Fixture& f) { f.app.SetValue(*f.rect, QStringLiteral("PinX"), 9); });
    QTest::newRow("turn a line") << nothing << Operation([](Fixture& f) {
        f.app.SetValue(*f.line, QStringLiteral("Angle"), 1);
    });
    QTest::newRow("rows inserted and deleted") << nothing << Operation([](Fixture& f) {
        // The index in the delete counts the row just inserted: with one more row at 2, the row
        // deleted at 4 is the one that was at 3 before.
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
               // f.other names rows of f.rect by number, so adding and removing rows here concerns
               // its formulas too. The delete at 4 takes the row that stood at 3 before the insert
               // at 1.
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
        // f.rect and f.line are already members of Sheet.4. Grouping them again without f.other
        // changes their parent, which undo has to set back to the first group.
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
        // Names a member and not the group, so deleting the group also takes away a shape that a
        // cell outside it refers to.
        f.app.SetFormula(*f.other, QStringLiteral("PinY"), QStringLiteral("Sheet.3!EndY"));
    }) << Operation([](Fixture& f) {
        // The Fixture's three shapes take the first three numbers, so the group made in prepare is
        // Sheet.4.
        f.app.Select(*f.window, Made(f, QStringLiteral("Sheet.4")), 0);
        f.app.deleteSelected(*f.window);
    });
    QTest::newRow("delete a member of a group") << Operation([](Fixture& f) {
        f.app.Select(*f.window, *f.rect, 0);
        f.app.Select(*f.window, *f.line, selectAdd);
        f.app.Group(*f.window);
    }) << Operation([](Fixture& f) {
        // Only the line is selected here, not its group, so f.rect is not among the shapes asked
        // to go.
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
    // Counted after prepare and not taken as zero, since the Fixture and prepare change the
    // drawing through the same application and may have put steps on the stack.
    const int steps = stack.count();
    const QString before = Record(f);
    // Everything between beginStep and endStep becomes one entry on the stack. DrawOutline makes
    // dozens of calls, and the count still has to rise by one.
    f.app.beginStep(QStringLiteral("Change"));
    change(f);
    f.app.endStep(true);
    const QString after = Record(f);
    // If the change did nothing, the comparisons below would hold without undo having done
    // anything.
    QVERIFY(after != before);
    QCOMPARE(stack.count(), steps + 1);
    QCOMPARE(stack.undoText(), QStringLiteral("Change"));
    // The second round undoes what a redo put there, not what the change itself made, so it finds
    // state that redo failed to renew.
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
    // After the undo no number is missing among the names, so the newest number equals the count
    // of shapes. For a dropped line, the undone shape was Sheet.4 and the next rectangle is
    // Sheet.4 again, with four shapes on the page.
    QCOMPARE(next.name(), QStringLiteral("Sheet.%1").arg(f.page->shapeCount()));
    QCOMPARE(stack.count(), steps + 1); // the undone step gave way to the new one
}

// Commands one after another, each its own step, undone one by one to the
// start and redone to the end: each step lands on the record it was made on.
void TestStandinModel::everyStepUndoneInTurn() {
    Fixture f;
    // Ties f.other to a row of f.rect, so the commands that shift rows concern a second shape as
    // well.
    f.app.SetFormula(*f.other, QStringLiteral("PinX"), QStringLiteral("Sheet.1!Geometry1.X2"));
    // Each command works on what the ones before it left, so their order matters. The line row put
    // in at 2 moves to 3 when a row goes in at 1, and the arc row goes in behind it at 4. The
    // first delete at 3 takes the line row, which brings the arc row down to 3; there its cell 2
    // is set to 0.25, and the second delete at 3 takes it away.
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
            // f.rect already has an Angle that names the group from DrawOutline when it becomes a
            // member of another group here. The last command deletes whatever selection this
            // leaves.
            g.app.Select(*g.window, *g.other, 0);
            g.app.Select(*g.window, *g.rect, selectAdd);
            g.app.Group(*g.window);
        },
        [](Fixture& g) { g.app.SetValue(*g.other, QStringLiteral("PinY"), 2); },
        [](Fixture& g) { g.app.deleteSelected(*g.window); },
    };
    const QUndoStack& stack = f.page->document()->undoStack();
    // The index and not the count: undo moves the index down, while undone steps stay counted
    // until something new is pushed.
    const int start = stack.index();
    // records[0] is the drawing before any command and records[i] the drawing after i of them, so
    // the 13 commands make 14 records.
    std::vector<QString> records{Record(f)};
    for (const Operation& command : commands) {
        f.app.beginStep(QStringLiteral("Command"));
        command(f);
        f.app.endStep(true);
        records.push_back(Record(f));
    }
    // Undoing step i must land on records[i - 1]; the loop stops at 1 because nothing in the list
    // comes before records[0].
    for (std::size_t i = records.size() - 1; i > 0; --i) {
        QVERIFY(f.app.undo(*f.page->document()));
        QCOMPARE(Record(f), records[i - 1]);
    }
    // As many undos as commands lead back to the start, so no command left two steps or none. What
    // the Fixture did lies below this index and is not touched.
    QCOMPARE(stack.index(), start);
    for (std::size_t i = 1; i < records.size(); ++i) {
        QVERIFY(f.app.redo(*f.page->document()));
        QCOMPARE(Record(f), records[i]);
    }
    // With nothing left to redo the call returns false.
    QVERIFY(!f.app.redo(*f.page->document()));
}

void TestStandinModel::deletedShapesNamedCellsKeepTheirValues() {
    Fixture f;
    f.app.SetFormula(*f.other, QStringLiteral("PinX"), QStringLiteral("Sheet.1!PinX*2"));
    // Taken while the shape is still on the page, to ask for it by handle after the delete and
    // again after the undo.
    const int handle = f.rect->handle();
    f.app.Select(*f.window, *f.rect, 0);
    f.app.deleteSelected(*f.window);
    // A deleted shape must not stay selected, or later commands on the selection would still work
    // on it.
    QCOMPARE(f.window->selection().size(), std::size_t(0));
    QCOMPARE(Refusal([&] { f.app.shapeOf(handle); }), errors::NoSuchShape);
    QCOMPARE(Refusal([&] { f.app.ShapesItem(*f.page, QStringLiteral("Sheet.1")); }),
             errors::NoSuchShape);
    // The cell that named it keeps its formula and its last value...
    QCOMPARE(f.app.GetValue(*f.other, QStringLiteral("PinX")), 4.0);
    // Relies on PinX being the first cell of a shape.
    QCOMPARE(f.other->cells()[0].formula, QStringLiteral("Sheet.1!PinX*2"));
    // ...and a formula naming the deleted shape is refused as one naming no shape.
    QCOMPARE(Refusal([&] {
                 f.app.SetFormula(*f.other, QStringLiteral("PinY"), QStringLiteral("Sheet.1!PinY"));
             }),
             errors::BadFormula);
    // The delete left nothing selected. None of the refused calls may leave a step on the stack,
    // or the undo below would take back that one and not the delete.
    QCOMPARE(Refusal([&] { f.app.deleteSelected(*f.window); }), errors::EmptySelection);
    // Undone, the shape is back under its handle and the cell follows it again.
    QVERIFY(f.app.undo(*f.page->document()));
    // The address is compared too: undo brings back the shape at the place f.rect points to, so
    // pointers taken before the delete can be used again, as the next line does.
    QCOMPARE(&f.app.shapeOf(handle), f.rect);
    f.app.SetValue(*f.rect, QStringLiteral("PinX"), 5);
    // 5 * 2: the kept formula computes again from the shape that came back, where it had stood
    // still at 4.
    QCOMPARE(f.app.GetValue(*f.other, QStringLiteral("PinX")), 10.0);
}

void TestStandinModel::abandonedStepLeavesNothing() {
    Fixture f;
    QUndoStack& stack = f.page->document()->undoStack();
    const int steps = stack.count();
    const QString before = Record(f);
    f.app.beginStep(QStringLiteral("Outer"));
    // A step begun inside another one joins it, and each begin needs its own endStep.
    f.app.beginStep(QStringLiteral("Inner, joining it"));
    DrawOutline(f, 5);
    f.app.endStep(true);
    QCOMPARE(stack.count(), steps); // the outer one decides
    // Takes back everything since the outer beginStep, including what the inner step had accepted
    // with true.
    f.app.endStep(false);
    QCOMPARE(Record(f), before);
    // An undone step would still be counted, so an equal count also means that nothing is left
    // over for redo.
    QCOMPARE(stack.count(), steps);
}

void TestStandinModel::refusedChangeMakesNoStep() {
    Fixture f;
    QUndoStack& stack = f.page->document()->undoStack();
    const int steps = stack.count();
    // A change made without beginStep is a step of its own, hence the count one higher on the next
    // line.
    f.app.SetFormula(*f.other, QStringLiteral("Width"), QStringLiteral("Sheet.3!Width"));
    QCOMPARE(stack.count(), steps + 1);
    // The width is refused for being below zero. The call stands outside any step, so no endStep
    // follows that could clear up after it.
    QCOMPARE(Refusal([&] { f.app.SetValue(*f.other, QStringLiteral("Width"), -1); }),
             errors::BadValue);
    // The count is read only after this call, so that a step the refused change had left open
    // would be counted as well.
    f.app.closeLooseStep();
    QCOMPARE(stack.count(), steps + 1);
}
