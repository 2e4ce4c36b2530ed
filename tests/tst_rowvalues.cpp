// A line's texts read into its values once, where they enter the table: the
// calls, blank and complete are the values', whatever locale asks after.
#include "reading/CallReader.h"
#include "table/TraverseModel.h"
#include "traverse/TraverseMath.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using table::TraverseModel;
using traverse::Column;
using traverse::LengthUnit;
using D = texts::Direction;

namespace {

constexpr Column entryColumns[] = {Column::NorthSouth, Column::Degrees,  Column::Minutes,
                                   Column::Seconds,    Column::WestEast, Column::Distance};

QLocale localeNamed(const QString& name) {
    return name == QLatin1String("C") ? QLocale::c() : QLocale(name);
}

void enterLine(TraverseModel& model, const QStringList& cells, const QLocale& locale) {
    for (int c = 0; c < cells.size(); ++c)
        QVERIFY2(!model.enter(1, entryColumns[c], cells[c], locale).refused(),
                 qPrintable(cells[c]));
}

QJsonArray corpus(const QString& name) {
    QFile file(QStringLiteral(DEEDS_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

traverse::Length lengthOf(double value, LengthUnit unit) {
    return traverse::Length{value, unit, traverse::inchesPer(unit)};
}

} // namespace

class RowValuesTest : public QObject {
    Q_OBJECT

private slots:
    void readWhereTheyEnter_data();
    void readWhereTheyEnter();
    void namedVarasAreTheTraversesKind();
    void blankAndCompleteAreTheValues();
    void aDistanceOfNoughtAndLinksIsGiven();
    void deedRowsAgreeWithTheirTexts();
};

void RowValuesTest::readWhereTheyEnter_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<traverse::AngleParts>("angle");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("lengthUnit");
    const auto row = [](const char* name, const char* locale, LengthUnit unit, QStringList cells,
                        traverse::AngleParts angle, double value, LengthUnit lengthUnit) {
        QTest::newRow(name) << QString::fromLatin1(locale) << int(unit) << cells << angle << value
                            << int(lengthUnit);
    };
    row("a point locale", "C", LengthUnit::Foot, {"N", "12", "30", "15", "E", "250.5"},
        {12, 30, 15}, 250.5, LengthUnit::Foot);
    row("a comma locale", "de_DE", LengthUnit::Foot, {"N", "12", "30,5", "", "E", "1200,25"},
        {12, 30.5, 0}, 1200.25, LengthUnit::Foot);
    row("a distance in the traverse's unit", "de_DE", LengthUnit::Chain,
        {"S", "89", "", "", "W", "10,5"}, {89, 0, 0}, 10.5, LengthUnit::Chain);
    row("units named", "de_DE", LengthUnit::Foot, {"S", "45", "", "", "W", "3 ch 25 lk"},
        {45, 0, 0}, 3.25, LengthUnit::Chain);
    row("a unit named with a comma", "de_DE", LengthUnit::Foot, {"N", "1", "", "", "W", "2,5 rd"},
        {1, 0, 0}, 2.5, LengthUnit::Rod);
}

void RowValuesTest::readWhereTheyEnter() {
    QFETCH(QString, locale);
    QFETCH(int, unit);
    QFETCH(QStringList, cells);
    QFETCH(traverse::AngleParts, angle);
    QFETCH(double, value);
    QFETCH(int, lengthUnit);
    const QLocale typedIn = localeNamed(locale);
    TraverseModel model;
    traverse::CallForm form;
    form.unit = static_cast<LengthUnit>(unit);
    model.setForm(form);
    enterLine(model, cells, typedIn);

    const traverse::Call expected =
        traverse::Call::line(traverse::Bearing::quadrant(texts::directionOf(cells[0]), angle,
                                                         texts::directionOf(cells[4])),
                             lengthOf(value, static_cast<LengthUnit>(lengthUnit)));
    QCOMPARE(model.call(1), expected);
    // Asked in another locale, the call is still the one typed: no text is read again.
    QCOMPARE(model.calls(1, QLocale::c()), traverse::Calls{expected});
    QVERIFY(model.isComplete(1, QLocale::c()));
    // The values are the texts read in the locale they were typed in.
    const traverse::CallRow row = model.row(1);
    QCOMPARE(row.call(typedIn, form), row.call(form));
}

void RowValuesTest::namedVarasAreTheTraversesKind() {
    // A deed's varas are the traverse's kind of vara, of the length it has
    // when the call is walked: the form given after the entry decides.
    TraverseModel model;
    traverse::CallForm form;
    form.unit = LengthUnit::TexasVara;
    model.setForm(form);
    enterLine(model, {"N", "10", "", "", "E", "10 vrs 3 ft"}, QLocale::c());
    QCOMPARE(model.call(1).length.unit, LengthUnit::TexasVara);
    QCOMPARE(model.call(1).length.inches(), 10 * 100.0 / 3.0 + 36);

    form.unit = LengthUnit::Vara;
    form.varaInches = 33.5;
    model.setForm(form);
    const traverse::Length length = model.call(1).length;
    QCOMPARE(length.unit, LengthUnit::Vara);
    QCOMPARE(length.unitInches, 33.5);
    QCOMPARE(length.value, (10 * 33.5 + 36) / 33.5);
    // In feet the varas are a deed's, the Texas vara.
    model.setForm({});
    QCOMPARE(model.call(1).length.unit, LengthUnit::TexasVara);
    QCOMPARE(model.call(1).length.inches(), 10 * 100.0 / 3.0 + 36);
}

void RowValuesTest::blankAndCompleteAreTheValues() {
    const QLocale german(QLocale::German, QLocale::Germany);
    TraverseModel model;
    QVERIFY(model.isBlank(1));
    QVERIFY(!model.hasEntries());
    enterLine(model, {"N", "12", "", "", "E", "0,5"}, german);
    QVERIFY(!model.isBlank(1));
    QVERIFY(model.isComplete(1));
    QVERIFY(model.hasEntries());
    QCOMPARE(model.check().outcome, TraverseModel::Check::Outcome::Complete);
    QCOMPARE(model.check().callCount, 1);

    // A distance taken away leaves the line incomplete, its cursor at the
    // first empty cell.
    QVERIFY(!model.enter(1, Column::Distance, QString(), german).refused());
    QVERIFY(!model.isComplete(1));
    QCOMPARE(model.check().outcome, TraverseModel::Check::Outcome::Incomplete);
    QCOMPARE(model.check().column, Column::Minutes);

    // An azimuth needs no letters.
    traverse::CallForm azimuths;
    azimuths.directions = traverse::Bearing::Kind::Azimuth;
    model.setForm(azimuths);
    QVERIFY(!model.enter(2, Column::Degrees, QStringLiteral("270,5"), german).refused());
    QVERIFY(!model.enter(2, Column::Distance, QStringLiteral("10"), german).refused());
    QVERIFY(model.isComplete(2));
    QCOMPARE(model.call(2).bearing.azimuthDegrees(), 270.5);
    QCOMPARE(model.check().line, 1);

    // Every entry taken away: the line is blank again.
    for (const Column column : entryColumns)
        QVERIFY(!model.enter(1, column, QString(), german).refused());
    QVERIFY(model.isBlank(1));
}

void RowValuesTest::aDistanceOfNoughtAndLinksIsGiven() {
    // "0 ch 25 lk" is 25 links: a distance, though its first number is 0.
    TraverseModel model;
    enterLine(model, {"N", "10", "", "", "E", "0 ch 25 lk"}, QLocale::c());
    QVERIFY(model.isComplete(1));
    QCOMPARE(model.check().callCount, 1);
    QCOMPARE(model.call(1).length.unit, LengthUnit::Chain);
    QCOMPARE(model.call(1).length.value, 0.25);
    const std::array<bool, 6> missing =
        traverse::missingCells({"N", "10", "", "", "E", "0 ch 25 lk"}, QLocale::c());
    QVERIFY(!missing[5]);
    // Every part nought is none.
    QVERIFY(traverse::missingCells({"N", "10", "", "", "E", "0 ch 0 lk"}, QLocale::c())[5]);
}

void RowValuesTest::deedRowsAgreeWithTheirTexts() {
    // Every row read from the corpus of real deeds, in a point and a comma
    // locale: its values are its texts read again, its call and its entries.
    int rows = 0;
    for (const char* name : {"corpus-a.json", "corpus-b.json"})
        for (const QJsonValue& deed : corpus(QLatin1String(name)))
            for (const QLocale& locale :
                 {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
                const QString text = deed.toObject().value(QLatin1String("text")).toString();
                const reading::CallReading reading = reading::readDescription(text, locale);
                traverse::CallForm form;
                form.unit = reading.unit.value_or(LengthUnit::Foot);
                if (reading.azimuths)
                    form.directions = reading.azimuthsFromSouth
                                          ? traverse::Bearing::Kind::SouthAzimuth
                                          : traverse::Bearing::Kind::Azimuth;
                for (const traverse::CallRow& row :
                     reading::rowsInUnit(reading.rows, form, locale)) {
                    QCOMPARE(row.call(form), row.call(locale, form));
                    if (row.kind != traverse::Call::Kind::Line)
                        continue;
                    traverse::CallRow again = row;
                    again.readCells(locale);
                    QCOMPARE(again.given, row.given);
                    QCOMPARE(again.distance, row.distance);
                    ++rows;
                }
            }
    QVERIFY(rows > 100);
}

QTEST_GUILESS_MAIN(RowValuesTest)
#include "tst_rowvalues.moc"
