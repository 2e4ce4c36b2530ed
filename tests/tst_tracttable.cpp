// A description of several outlines in the table: each tract and exception
// under a heading line of its name, its calls numbered from its heading, its
// ties above its own boundary; kept so in the call list and opened back the
// same, while a list of one outline is written and read as it always was.
#include "app/OutlinePlot.h"
#include "app/ReportWindow.h"
#include "reading/CallList.h"
#include "support/WindowHarness.h"
#include "table/CallCommands.h"
#include "table/TableHistory.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace app;
using namespace table;
using traverse::Column;

namespace {

// A square of side feet from its point of beginning, walked north first, in words.
QString square(double side) {
    const QString s = QString::number(side, 'f', 2);
    return QStringLiteral("thence North 0 degrees East %1 feet; thence South 90 degrees East %1 "
                          "feet; thence South 0 degrees West %1 feet; thence North 90 degrees "
                          "West %1 feet to the point of beginning.")
        .arg(s);
}

const QString twoTractsLessAPart =
    QStringLiteral("Tract 1: Beginning at an iron pin; ") + square(100) +
    QStringLiteral("\nTract 2: Beginning at a stone; ") + square(60) +
    QStringLiteral("\nLESS AND EXCEPT: Beginning at said stone; ") + square(10);

const QString parcelsFromAMonument =
    QStringLiteral("Parcel A: Commencing at the southwest corner of Section 12; thence North 0 "
                   "degrees East 100.00 feet to the point of beginning; ") +
    square(100) +
    QStringLiteral("\nParcel B: Commencing at the southwest corner of Section 12; thence South 90 "
                   "degrees East 90.00 feet to the point of beginning; ") +
    square(40);

} // namespace

class TractTableTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pastedUnderHeadings_data();
    void pastedUnderHeadings();
    void keptInTheCallList_data();
    void keptInTheCallList();
    void tiesStayInTheirOutline();
    void reportOfTheCursorsOutline();

private:
    WindowHarness& h() { return *harness_; }
    CallCommands& calls() { return h().w().editor().calls(); }
    // Each line with entries as the Line column names it, a heading by its name after '#'.
    QStringList labels() {
        QStringList out;
        for (int line = 1; line <= h().model().lineCount(); ++line) {
            if (h().model().isHeading(line))
                out << QLatin1Char('#') + h().model().row(line).heading->name +
                           (h().model().row(line).heading->exception ? QStringLiteral(" (x)")
                                                                     : QString());
            else if (!h().model().isBlank(line, QLocale()))
                out << h().model().lineName(line).trimmed();
        }
        return out;
    }

    std::unique_ptr<WindowHarness> harness_;
    QTemporaryDir folder_;
};

void TractTableTest::init() {
    QFile::remove(CallCommands::lastCallListPath());
    harness_ = std::make_unique<WindowHarness>();
    h().w().show();
}

void TractTableTest::cleanup() {
    harness_.reset();
}

void TractTableTest::pastedUnderHeadings_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("outlines"); // name: first line-last line

    QTest::newRow("two tracts, the second less a part")
        << twoTractsLessAPart
        << QStringList{"#Tract 1",         "1", "2", "3", "4", "#Tract 2", "1", "2", "3", "4",
                       "#Exception 1 (x)", "1", "2", "3", "4"}
        << QStringList{"Tract 1:2-5", "Tract 2:7-10", "Exception 1:12-15"};
    QTest::newRow("parcels tied to one monument")
        << parcelsFromAMonument
        << QStringList{"#Parcel A", "T1", "1", "2", "3", "4", "#Parcel B", "T1", "1", "2", "3", "4"}
        << QStringList{"Parcel A:2-6", "Parcel B:8-12"};
    // One outline is pasted as it always was: no heading.
    QTest::newRow("one outline") << QStringLiteral("Beginning at an iron pin; ") + square(100)
                                 << QStringList{"1", "2", "3", "4"} << QStringList{};
}

void TractTableTest::pastedUnderHeadings() {
    QFETCH(QString, text);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, outlines);

    h().table()->setCurrentCell(1, Column::NorthSouth);
    QCOMPARE(calls().paste(text), CallCommands::Paste::Pasted);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(this->labels(), labels);
    const TraverseModel::Check check = h().model().check(QLocale());
    QCOMPARE(check.outcome, TraverseModel::Check::Outcome::Complete);
    QStringList got;
    for (const TraverseModel::Outline& o : h().model().outlines(check.callCount))
        got << QStringLiteral("%1:%2-%3").arg(o.name).arg(o.first).arg(o.last);
    QCOMPARE(got, outlines);
    // A heading takes no entry: its name stays.
    if (!outlines.isEmpty()) {
        h().enter(1, Column::NorthSouth, QStringLiteral("N"));
        QCOMPARE(this->labels(), labels);
    }
    // Taken back whole, as one step.
    h().w().editor().calls().history().undoAction()->trigger();
    QCOMPARE(this->labels(), QStringList());
}

void TractTableTest::keptInTheCallList_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("headingLines"); // the list's lines that head outlines

    QTest::newRow("two tracts, the second less a part")
        << twoTractsLessAPart
        << QStringList{"tract: Tract 1", "tract: Tract 2", "exception: Exception 1"};
    QTest::newRow("parcels tied to one monument")
        << parcelsFromAMonument << QStringList{"tract: Parcel A", "tract: Parcel B"};
    QTest::newRow("one outline") << QStringLiteral("Beginning at an iron pin; ") + square(100)
                                 << QStringList{};
}

void TractTableTest::keptInTheCallList() {
    QFETCH(QString, text);
    QFETCH(QStringList, headingLines);

    h().table()->setCurrentCell(1, Column::NorthSouth);
    QCOMPARE(calls().paste(text), CallCommands::Paste::Pasted);
    const QStringList before = labels();
    const TraverseModel::State state = h().model().state();
    const QString path = folder_.filePath(QStringLiteral("tracts.calls"));
    QVERIFY(calls().saveFile(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    QStringList heads;
    for (const QString& line : saved.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("tract: ")) ||
            line.startsWith(QLatin1String("exception: ")))
            heads << line;
    QCOMPARE(heads, headingLines);
    // A list of one outline is the first version's, as it always was.
    if (headingLines.isEmpty())
        QVERIFY(saved.startsWith(reading::callListHeading() + QLatin1Char('\n')));

    calls().newTable();
    QCOMPARE(labels(), QStringList());
    QVERIFY(calls().openFile(path));
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(labels(), before);
    QCOMPARE(h().model().state().rows, state.rows);
    QCOMPARE(h().model().description(), text);
}

void TractTableTest::tiesStayInTheirOutline() {
    h().table()->setCurrentCell(1, Column::NorthSouth);
    QCOMPARE(calls().paste(parcelsFromAMonument), CallCommands::Paste::Pasted);
    // Parcel B's first boundary call made a tie: Parcel A keeps its own lines.
    h().table()->setCurrentCell(9, Column::NorthSouth);
    calls().toggleTie();
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(labels(), (QStringList{"#Parcel A", "T1", "1", "2", "3", "4", "#Parcel B", "T1", "T2",
                                    "1", "2", "3"}));
    // And back: only Parcel B's lines below it become boundary calls.
    calls().toggleTie();
    h().table()->setCurrentCell(8, Column::NorthSouth);
    calls().toggleTie();
    QCOMPARE(labels(), (QStringList{"#Parcel A", "T1", "1", "2", "3", "4", "#Parcel B", "1", "2",
                                    "3", "4", "5"}));
}

// The report is of the outline the cursor is in, the plot's; an export
// writes each outline as a feature of its own.
void TractTableTest::reportOfTheCursorsOutline() {
    h().table()->setCurrentCell(1, Column::NorthSouth);
    QCOMPARE(calls().paste(parcelsFromAMonument), CallCommands::Paste::Pasted);
    h().table()->setCurrentCell(3, Column::NorthSouth);
    h().w().showReport();
    ReportWindow* report = h().w().reportWindow();
    QVERIFY(report);
    const auto sides = [&] {
        QList<double> lengths;
        for (const traverse::Call& call : report->input().calls)
            lengths << call.length.in(traverse::LengthUnit::Foot);
        return lengths;
    };
    QCOMPARE(sides(), (QList<double>{100, 100, 100, 100}));
    QCOMPARE(h().w().plot()->outline().corners.size(), 5);
    h().table()->setCurrentCell(10, Column::NorthSouth);
    QCOMPARE(sides(), (QList<double>{40, 40, 40, 40}));
    QCOMPARE(h().w().plot()->outline().corners.value(2).y(), 40.0);

    const QString path = folder_.filePath(QStringLiteral("parcels.gpkg"));
    QVERIFY(report->exportGis(path));
    QCOMPARE(h().messages, QStringList());
    QVERIFY(QFileInfo(path).size() > 0);
}

QTEST_MAIN(TractTableTest)
#include "tst_tracttable.moc"
