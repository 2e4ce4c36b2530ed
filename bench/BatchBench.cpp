// lotwright --batch over many deeds, against the floor of the same deeds read
// by the reader alone on every core in one process (no placing, no GIS file,
// no start-up), interleaved round by round. Prints min/median/max of each and
// the batch's deeds a second; judges nothing.
//
//   batch_bench [--deeds 20000] [--runs 5] [--crs EPSG:2229]
#include "Floor.h"
#include "reading/CallReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// A lot with a tie and a curve, one that is refused, and a square in chains:
// the forms a county's records mix.
const char* const deedTexts[] = {
    "Commencing at the southwest corner of Section 12; thence North 0 degrees 15 minutes East "
    "1148.90 feet to the point of beginning; thence North 89 degrees 54 minutes 10 seconds East "
    "a distance of 212.50 feet; thence South 0 degrees 15 minutes 30 seconds West 250.00 feet; "
    "thence South 89 degrees 54 minutes 10 seconds West 212.50 feet; thence North 0 degrees 15 "
    "minutes 30 seconds East 250.00 feet to the point of beginning, containing 1.220 acres, "
    "more or less.",
    "Beginning at an iron pin; thence North 45 degrees 30 minutes East 120.50 feet; thence "
    "along the arc of a curve to the right having a radius of 50.00 feet a distance of 78.54 "
    "feet; thence South 44 degrees 30 minutes East 100.00 feet; thence South 45 degrees 30 "
    "minutes West 170.50 feet; thence North 44 degrees 30 minutes West 150.00 feet to the point "
    "of beginning.",
    "Beginning at a stone; thence up said creek to the mouth of the branch; thence North 100 "
    "poles to the beginning.",
    "Beginning at a stake; thence North 10 chains; thence East 10 chains; thence South 10 "
    "chains; thence West 10 chains to the beginning.",
};

QString csvField(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    int deeds = 20000;
    int runs = 5;
    QString crs = QStringLiteral("EPSG:2229");
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--deeds"))
            deeds = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--runs"))
            runs = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--crs"))
            crs = args[i + 1];
    }
    QTemporaryDir folder;
    const QString table = folder.filePath(QStringLiteral("deeds.csv"));
    QStringList texts;
    {
        QFile file(table);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write("id,text,pob,crs\n");
        for (int i = 0; i < deeds; ++i) {
            const QString text = QString::fromUtf8(deedTexts[i % std::size(deedTexts)]);
            texts << text;
            file.write(QStringLiteral("%1,%2,\"%3,%4\",%5\n")
                           .arg(i)
                           .arg(csvField(text))
                           .arg(1800000 + (i / 100) * 1000)
                           .arg(6400000 + (i % 100) * 1000)
                           .arg(crs)
                           .toUtf8());
        }
    }
    const QString out = folder.filePath(QStringLiteral("deeds.gpkg"));
    QVector<double> batch;
    QVector<double> floor;
    for (int run = 0; run < runs; ++run) {
        std::int64_t start = bench::now();
        QProcess process;
        process.start(QStringLiteral(LOTWRIGHT_PATH),
                      {QStringLiteral("--batch"), table, QStringLiteral("--out"), out});
        process.waitForFinished(600000);
        if (process.exitCode() != 0) {
            std::fprintf(stderr, "batch failed: %s\n", process.readAllStandardError().constData());
            return 1;
        }
        batch << static_cast<double>(bench::now() - start) / 1e6;

        // The floor: the reader alone, on every core.
        start = bench::now();
        std::atomic<int> next{0};
        std::atomic<int> read{0};
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
            workers.emplace_back([&] {
                for (int i = next++; i < texts.size(); i = next++)
                    if (!reading::readCalls(texts[i], QLocale::c(), reading::Leniency::Description)
                             .rows.isEmpty())
                        ++read;
            });
        for (std::thread& worker : workers)
            worker.join();
        floor << static_cast<double>(bench::now() - start) / 1e6;
    }
    const bench::Spread b = bench::spreadOf(batch);
    const bench::Spread f = bench::spreadOf(floor);
    std::printf(
        "batch deeds=%d runs=%d ms=%.1f/%.1f/%.1f per_second=%.0f reader_floor_ms=%.1f/%.1f/"
        "%.1f ratio=%.2f\n",
        deeds, runs, b.min, b.median, b.max, deeds / (b.median / 1000), f.min, f.median, f.max,
        b.median / f.median);
    return 0;
}
