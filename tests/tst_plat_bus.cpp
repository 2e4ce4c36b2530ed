// A plat sheet drawn into a real plandra-standin: the outline at a standard
// scale with its labels placed clear of each other and of every line, the
// tables of the lines whose labels gave way to tags, the north arrow, the
// scale bar and the title block; all of it on the paper, in the host's
// record, its DXF (read back with ezdxf) and its PDF (read with pdftotext).

#include "drawing/LabelPlacement.h"
#include "drawing/PlatSheet.h"
#include "reading/CallList.h"
#include "support/HostPage.h"
#include "support/Run.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"

#include <QCheckBox>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace app;
using namespace table;

using drawing::LabelPlacement;

namespace {

constexpr double pi = 3.14159265358979323846;

QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// A TEXT's box as the host sets it, measured in the host's type (DejaVu
// Sans, its height the TEXT's): centred on its point, turned by its angle.
LabelPlacement::Box textBox(const QJsonObject& text) {
    const QJsonArray at = text["points"].toArray()[0].toArray();
    const double height = text["height"].toDouble();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(1000);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text["text"].toString()) / 1000 * height;
    const double tall = metrics.height() / 1000 * height;
    const double turn = text["rotation"].toDouble() * pi / 180;
    const QPointF centre(at[0].toDouble(), at[1].toDouble());
    const QPointF along(std::cos(turn) * width / 2, std::sin(turn) * width / 2);
    const QPointF across(-std::sin(turn) * tall / 2, std::cos(turn) * tall / 2);
    return {centre - along - across, centre + along - across, centre + along + across,
            centre - along + across};
}

} // namespace

class PlatBusTest : public QObject {
    Q_OBJECT

private slots:
    void platSheetDrawn_data();
    void platSheetDrawn();
    void withoutTheBoxNothingChanges();
    void cleanup();

private:
    bool start() {
        standin_ = std::make_unique<Standin>();
        if (!standin_->started())
            return false;
        harness_ = std::make_unique<WindowHarness>();
        return harness_->w().startUp();
    }
    bool load(const QString& file) {
        const reading::CallReading read =
            reading::readCallList(readFile(QFINDTESTDATA(file)), QLocale());
        return !read.problem && harness_->model().putRows(1, read.rows);
    }

    std::unique_ptr<Standin> standin_;
    std::unique_ptr<WindowHarness> harness_;
};

void PlatBusTest::cleanup() {
    harness_.reset();
    standin_.reset();
}

void PlatBusTest::platSheetDrawn_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("segments");
    QTest::addColumn<bool>("curveTable");
    // No standard scale leaves the tables room on Letter: the page grows wider.
    QTest::addColumn<bool>("widened");
    // Each with the line that closes it, and the tract with its two ties.
    QTest::newRow("40-call lot with curves") << "plat/lot-with-curves.calls" << 41 << true << false;
    QTest::newRow("500-call outline") << "plat/outline-500.calls" << 501 << false << true;
    QTest::newRow("tied tract") << "plat/tied-tract.calls" << 8 << false << false;
}

void PlatBusTest::platSheetDrawn() {
    QFETCH(QString, file);
    QFETCH(int, segments);
    QFETCH(bool, curveTable);
    QFETCH(bool, widened);
    QVERIFY(start());
    WindowHarness& h = *harness_;
    QVERIFY(load(file));
    h.w().platSheetBox()->setChecked(true);
    QVERIFY(h.w().platNameField()->isEnabled());
    h.w().platNameField()->setText(QStringLiteral("Lot 7, Quenmark Addition"));
    QVERIFY(h.apply());
    if (widened) {
        QVERIFY(h.shown(texts::Msg::PlatWidened));
        h.messages.clear();
    }
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));

    const HostPage page(standin_->dump());
    const QJsonObject sheet = page.dump["page"].toObject();
    const auto pageCell = [&](const QString& cell) {
        return sheet["cells"].toObject()[cell].toObject()["value"].toDouble();
    };
    // A standard scale, the paper as it was.
    const double k = pageCell(QStringLiteral("DrawingScale"));
    QCOMPARE(pageCell(QStringLiteral("PageScale")), 1.0);
    QVERIFY2(drawing::PlatSheet::scales(false).contains(k), qPrintable(QString::number(k)));
    const QString scale = drawing::PlatSheet::scaleText(k, false);
    if (widened)
        QVERIFY(pageCell(QStringLiteral("PageWidth")) / k > 11.0);
    else
        QCOMPARE(pageCell(QStringLiteral("PageWidth")) / k, 11.0);
    QCOMPARE(pageCell(QStringLiteral("PageHeight")) / k, 8.5);

    // Every segment's label placed by its cells; a tag where it had no room,
    // and each tag a row of a table.
    const QList<QJsonObject> lines = page.withMaster(texts::shapeName());
    QCOMPARE(lines.size(), segments);
    QStringList tags;
    int labelled = 0; // a closing line too short to read shows none
    const QRegularExpression tag(QStringLiteral("^[LCT][0-9]+$"));
    for (const QJsonObject& line : lines) {
        QCOMPARE(HostPage::formula(line, QStringLiteral("User.LabelPlace")), QStringLiteral("1"));
        if (tag.match(line["text"].toString()).hasMatch())
            tags << line["text"].toString();
        labelled += !line["text"].toString().isEmpty();
    }
    QString tables;
    for (const QJsonObject& text : page.withMaster(QStringLiteral("Table text")))
        tables += text["text"].toString() + u'\n';
    for (const QString& t : tags)
        QVERIFY2(tables.contains(QRegularExpression(QStringLiteral("(^|\\n)%1\\n").arg(t))),
                 qPrintable(t));
    QCOMPARE(tables.contains(QStringLiteral("CURVE TABLE")), curveTable);
    if (segments == 500)
        QVERIFY(tags.size() > 400);

    // The sheet: north arrow, scale bar, its text, the title block; all of
    // it, and the outline, on the paper, in the parcel's group.
    QCOMPARE(page.withMaster(QStringLiteral("North arrow")).size(), 1);
    QCOMPARE(page.withMaster(QStringLiteral("Scale bar")).size(), 1);
    QString sheetTexts;
    for (const QJsonObject& text : page.withMaster(QStringLiteral("Sheet text")))
        sheetTexts += text["text"].toString() + u'\n';
    QVERIFY2(sheetTexts.contains(scale + u'\n'), qPrintable(sheetTexts));
    QVERIFY(sheetTexts.contains(QStringLiteral("Area: ")));
    QVERIFY(sheetTexts.contains(QStringLiteral("Lot 7, Quenmark Addition\nArea: ")));
    const QString group = page.groups().first();
    for (const QString& master : {QStringLiteral("North arrow"), QStringLiteral("Sheet text")})
        QCOMPARE(page.withMaster(master).first()["parent"].toString(), group);
    const double width = pageCell(QStringLiteral("PageWidth"));
    const double height = pageCell(QStringLiteral("PageHeight"));
    for (const QJsonObject& shape : page.shapes) {
        const QJsonArray box = shape["box"].toArray();
        if (box.size() != 4)
            continue;
        QVERIFY2(box[0].toDouble() >= 0 && box[1].toDouble() >= 0 && box[2].toDouble() <= width &&
                     box[3].toDouble() <= height,
                 qPrintable(shape["name"].toString()));
    }

    // The DXF: labels on LABELS, pairwise apart, none across a line; the
    // tables on TABLE, the furniture on SHEET.
    QTemporaryDir temporary;
    // PLAT_OUT keeps the files for a person to look at.
    const QString kept = qEnvironmentVariable("PLAT_OUT");
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
    const auto path = [&](const QString& suffix) {
        return kept.isEmpty() ? temporary.filePath(QStringLiteral("plat") + suffix)
                              : kept + u'/' + name + suffix;
    };
    const QString dxf = path(QStringLiteral(".dxf"));
    const Run exported = runProgram(Standin::program(), {QStringLiteral("--export-dxf"), dxf});
    QVERIFY2(exported.exitCode == 0, exported.err.constData());
    const Run read =
        runProgram(QStringLiteral("/usr/bin/python3"), {QFINDTESTDATA("dxf_read.py"), dxf});
    QVERIFY2(read.exitCode == 0, read.err.constData());
    const QJsonObject drawing = QJsonDocument::fromJson(read.out).object();
    QCOMPARE(drawing["errors"].toInt(), 0);
    const QJsonArray layers = drawing["layers"].toArray();
    for (const char* layer : {"LABELS", "TABLE", "SHEET"})
        QVERIFY(layers.contains(QString::fromLatin1(layer)));
    QList<LabelPlacement::Box> labels;
    QList<std::pair<QPointF, QPointF>> pieces;
    QStringList onLayer[3];
    for (const QJsonValue& v : drawing["entities"].toArray()) {
        const QJsonObject e = v.toObject();
        const QString type = e["type"].toString();
        const QString layer = e["layer"].toString();
        if (type == QLatin1String("TEXT") && layer == QLatin1String("LABELS"))
            labels << textBox(e);
        if (type == QLatin1String("LINE")) {
            const QJsonArray p = e["points"].toArray();
            pieces.push_back({QPointF(p[0][0].toDouble(), p[0][1].toDouble()),
                              QPointF(p[1][0].toDouble(), p[1][1].toDouble())});
        }
        if (type == QLatin1String("MTEXT"))
            onLayer[layer == QLatin1String("TABLE")   ? 0
                    : layer == QLatin1String("SHEET") ? 1
                                                      : 2]
                << e["text"].toString();
    }
    QCOMPARE(labels.size(), labelled);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        for (qsizetype j = 0; j < i; ++j)
            QVERIFY2(!LabelPlacement::overlap(labels[i], labels[j]),
                     qPrintable(QStringLiteral("labels %1 and %2 meet").arg(j).arg(i)));
        for (const auto& [a, b] : pieces)
            QVERIFY2(!LabelPlacement::crosses(labels[i], a, b),
                     qPrintable(QStringLiteral("label %1 crosses a line").arg(i)));
    }
    QCOMPARE(onLayer[0].isEmpty(), tags.isEmpty());
    QVERIFY(onLayer[1].join(u'\n').contains(scale));

    // The PDF: the sheet whole, its scale, area and tables' rows as text.
    const QString pdf = path(QStringLiteral(".pdf"));
    QCOMPARE(runProgram(Standin::program(), {QStringLiteral("--export-pdf"), pdf}).exitCode, 0);
    const Run text = runProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QCOMPARE(text.exitCode, 0);
    const QString words = QString::fromUtf8(text.out);
    QVERIFY2(words.contains(scale), qPrintable(words.left(2000)));
    QVERIFY(words.contains(QStringLiteral("Area: ")));
    QVERIFY(words.contains(QStringLiteral("Lot 7, Quenmark Addition")));
    if (!tags.isEmpty()) {
        QVERIFY(words.contains(QStringLiteral("LINE TABLE")) ||
                words.contains(QStringLiteral("CURVE TABLE")));
        QVERIFY(words.contains(tags.first()));
    }
}

// The box is remembered for the next start; without it, an Apply writes no
// label cell and leaves the page's scale alone.
void PlatBusTest::withoutTheBoxNothingChanges() {
    QVERIFY(start());
    harness_->w().platSheetBox()->setChecked(true);
    harness_.reset();
    harness_ = std::make_unique<WindowHarness>();
    QVERIFY(harness_->w().startUp());
    QVERIFY(harness_->w().platSheetBox()->isChecked());
    harness_->w().platSheetBox()->setChecked(false);
    harness_.reset();
    harness_ = std::make_unique<WindowHarness>();
    QVERIFY(harness_->w().startUp());
    WindowHarness& h = *harness_;
    QVERIFY(!h.w().platSheetBox()->isChecked());
    QVERIFY(load(QStringLiteral("plat/tied-tract.calls")));
    QVERIFY(h.apply());
    const HostPage page(standin_->dump());
    QCOMPARE(page.dump["page"]
                 .toObject()["cells"]
                 .toObject()["DrawingScale"]
                 .toObject()["value"]
                 .toDouble(),
             1200.0);
    for (const QJsonObject& line : page.withMaster(texts::shapeName()))
        QCOMPARE(HostPage::formula(line, QStringLiteral("User.LabelPlace")), QStringLiteral("0"));
    QVERIFY(page.withMaster(QStringLiteral("North arrow")).isEmpty());
    QVERIFY(page.withMaster(QStringLiteral("Table text")).isEmpty());
}

QTEST_MAIN(PlatBusTest)
#include "tst_plat_bus.moc"
