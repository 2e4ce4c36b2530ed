/*
 * Turns a table of deeds into one GIS layer. The rows are read first and the layer's coordinate
 * system is settled; then worker threads take row numbers from a shared counter, and each stores
 * its result in the slot of its row. The slots are written out after the workers have been joined,
 * so the order of the output does not depend on which thread finished first. A deed that cannot be
 * read or placed becomes a parcel that carries the reason, while bad options, an unusable layer
 * system or a failing file end the whole run.
 */
#include "app/BatchCommand.h"

#include "app/CommandLine.h"
#include "app/DeedReading.h"
#include "app/ExportCommand.h"
#include "app/GisKernel.h"
#include "app/GisWriter.h"
#include "app/ParcelPlacing.h"
#include "reading/PointOfBeginning.h"
#include "texts/Texts.h"
#include "traverse/geo/CoordinateSystem.h"
#include "traverse/geo/ModuleLibrary.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

using texts::ReportText;

namespace app {
namespace {

const QString batchOption = QStringLiteral("batch");
const QString outOption = QStringLiteral("out");
using commandLine::fail;

// One deed as typed. An empty pob, crs or unit means that the row gives none, and work() then
// falls back on the layer's system and the table's unit.
struct Row {
    QString id;
    QString text;
    QString pob;
    QString crs;
    QString unit;
};

// The rows of the CSV file, read by GDAL's CSV reader in the gis module
// (quoted texts over several lines and all); false when it is no CSV file
// with id and text.
bool readRows(const QString& path, std::vector<Row>* rows, QString* problem) {
    GisKernel* kernel = GisKernel::get();
    if (!kernel) {
        *problem = traverse::ModuleLibrary::failure("gis");
        return false;
    }
    const QStringList columns = {QStringLiteral("id"), QStringLiteral("text"),
                                 QStringLiteral("pob"), QStringLiteral("crs"),
                                 QStringLiteral("unit")};
    // Runs parallel to columns: entries 0 and 1 tell whether id and text were found.
    QVector<bool> present;
    QVector<QStringList> read;
    if (!kernel->readCsv(path, columns, &present, &read, problem)) {
        // The reader's own explanation wins; the general one fills in where it left none.
        if (problem->isEmpty())
            *problem = texts::report(ReportText::BatchNotCsv);
        return false;
    }
    // The other three columns may be missing. The loop below still indexes all five, so it relies
    // on the reader giving an entry for an absent column too.
    if (!present[0] || !present[1]) {
        *problem = texts::report(ReportText::BatchColumns);
        return false;
    }
    for (const QStringList& row : read)
        rows->push_back({row[0], row[1], row[2].trimmed(), row[3].trimmed(), row[4].trimmed()});
    return true;
}

// A refused deed: its one feature, without a geometry.
QVector<GisParcel> refused(const Row& row, const QString& reason, const QString& phrase) {
    GisParcel parcel;
    parcel.id = row.id;
    parcel.name = row.id;
    parcel.source = row.text;
    parcel.status = QStringLiteral("refused");
    parcel.reason = reason;
    parcel.phrase = phrase;
    return {parcel};
}

// Each worker's own coordinate systems, by the name a row gives: PROJ's
// objects are not shared between threads.
class Systems {
public:
    // Gives null and a message where the system cannot be made. Failures are kept like successes,
    // so a bad name repeated over many rows is tried once per worker. The pointer stays good while
    // further systems are added, because a std::map does not move its entries; work() needs that
    // when it holds the row's system and asks for the layer's.
    const traverse::CoordinateSystem* named(const QString& crs, QString* message) {
        auto found = systems_.find(crs);
        if (found == systems_.end()) {
            traverse::Georeference g;
            g.crs = crs;
            QString why;
            // Braced initialisers are evaluated from left to right, so why is already filled when
            // it is copied into the entry.
            found = systems_.emplace(crs, Entry{systemFor(g, {}, &why), why}).first;
        }
        *message = found->second.message;
        return found->second.system ? &*found->second.system : nullptr;
    }

private:
    struct Entry {
        std::optional<traverse::CoordinateSystem> system;
        QString message;
    };
    std::map<QString, Entry> systems_;
};

// Moves every point of an outline from one system to another.
bool moveTo(traverse::PlacedOutline& outline, const traverse::CoordinateSystem& from,
            const traverse::CoordinateSystem& to) {
    // Changes the points in place, so after a false the outline is partly moved and must be thrown
    // away, as work() does. The middle point is converted for arcs alone.
    const auto move = [&](traverse::Point& p) {
        const std::optional<traverse::Point> moved = from.toSystem(p, to);
        if (moved)
            p = *moved;
        return moved.has_value();
    };
    for (QVector<traverse::PlacedPiece>* pieces : {&outline.boundary, &outline.ties})
        for (traverse::PlacedPiece& piece : *pieces)
            if (!move(piece.from) || !move(piece.to) || (piece.arc && !move(piece.middle)))
                return false;
    for (traverse::Point& corner : outline.corners)
        if (!move(corner))
            return false;
    return true;
}

// One deed, read and placed: in the layer's system where it has one. A
// description of several outlines gives a parcel for each, the row's id on
// every one.
QVector<GisParcel> work(const Row& row, const QString& layerCrs, Systems& systems) {
    traverse::LengthUnit unit = traverse::tableUnit;
    if (!row.unit.isEmpty()) {
        // The unit is tried as a key first and then as a name.
        const std::optional<traverse::LengthUnit> named = traverse::lengthUnitKeyed(row.unit)
                                                              ? traverse::lengthUnitKeyed(row.unit)
                                                              : traverse::lengthUnitNamed(row.unit);
        if (!named)
            return refused(row, texts::report(ReportText::BatchUnknownUnit).arg(row.unit),
                           row.unit);
        unit = *named;
    }
    QVector<OutlineDeed> outlines = readDescriptionOutlines(row.text, unit);
    if (outlines.isEmpty())
        return refused(row, texts::message(texts::Msg::CallMissing), QString());
    const DeedReading& deed = outlines.front().deed;
    if (deed.problem)
        return refused(row, texts::message(deed.problem->reason), deed.problem->text);
    if (outlines.size() == 1)
        outlines.front().name = row.id;

    PlacingSettings settings;
    // The row's own system goes before the layer's. If this is empty, layerCrs is empty too.
    const QString crs = row.crs.isEmpty() ? layerCrs : row.crs;
    settings.georeference.crs = crs;
    if (!row.pob.isEmpty()) {
        const std::optional<traverse::Point> start = reading::readPointOfBeginning(row.pob);
        if (!start)
            return refused(row, texts::report(ReportText::BadPointOfBeginning).arg(row.pob),
                           row.pob);
        settings.start = *start;
    } else if (!crs.isEmpty()) {
        // A parcel at the system's origin would lie where no deed puts it.
        return refused(row, texts::report(ReportText::BatchNoPoint), QString());
    }
    QString message;
    const traverse::CoordinateSystem* system =
        crs.isEmpty() ? nullptr : systems.named(crs, &message);
    // The message is tested and not the pointer, since a null system is normal where no crs is
    // given.
    if (!message.isEmpty())
        return refused(row, message, crs);
    PlacedTracts placed = placeTracts(outlines, settings, system, row.text);
    if (!placed.refusal.isEmpty())
        return refused(row, placed.refusal, QString());
    if (placed.problem != traverse::GridPlacement::Problem::None)
        return refused(row, placingProblem(placed.problem), row.pob);
    QVector<GisParcel> parcels;
    for (PlacedParcel& p : placed.parcels) {
        p.parcel.id = row.id;
        // Names are compared as text, so another spelling of the same system is converted as well.
        // Where they differ the row named its own crs, so system was looked up above.
        if (p.parcel.outline && crs != layerCrs) {
            const traverse::CoordinateSystem* layer = systems.named(layerCrs, &message);
            // One outline that cannot be moved refuses the whole row; the parcels already gathered
            // for it are dropped.
            if (!layer || !moveTo(*p.parcel.outline, *system, *layer))
                return refused(row, texts::report(ReportText::OutsideCoordinateSystem), crs);
        }
        parcels << p.parcel;
    }
    return parcels;
}

} // namespace

// Must run before the command line is parsed. The crs option that runBatch also reads is not added
// here.
void addBatchOptions(QCommandLineParser& parser) {
    parser.addOption({batchOption, texts::report(ReportText::OptionBatch), QStringLiteral("IN")});
    parser.addOption({outOption, texts::report(ReportText::OptionOut), QStringLiteral("OUT")});
}

int runBatch(const QCommandLineParser& parser) {
    // Neither option means that no batch was asked for; one without the other is an error.
    if (!parser.isSet(batchOption) && !parser.isSet(outOption))
        return -1;
    if (!parser.isSet(batchOption) || !parser.isSet(outOption))
        return fail(texts::report(ReportText::BatchNeedsOut));
    QElapsedTimer clock;
    clock.start();
    const QString in = parser.value(batchOption);
    const QString out = parser.value(outOption);
    // Settled from the output's name before any deed is read, so a wrong name costs no work.
    const std::optional<GisWriter::Format> format = GisWriter::formatOf(out);
    if (!format)
        return fail(texts::report(ReportText::BadFormat).arg(QDir::toNativeSeparators(out)));
    // Only a regular file is read: a pipe or a device could keep the batch waiting.
    if (!QFileInfo(in).isFile())
        return fail(
            texts::message(texts::Msg::OpenFailed)
                .arg(QDir::toNativeSeparators(in), texts::message(texts::Msg::NotRegularFile)));
    double tolerance = 0.01;
    QString message;
    if (!readTolerance(parser, &tolerance, &message))
        return fail(message);

    std::vector<Row> rows;
    if (!readRows(in, &rows, &message))
        return fail(
            texts::message(texts::Msg::OpenFailed).arg(QDir::toNativeSeparators(in), message));

    // The layer's system: the one the command line names, else the first a row names.
    QString layerCrs = parser.value(QStringLiteral("crs")).simplified();
    // With rows naming nothing, A and B in that order, the layer gets A, and work() moves the
    // parcels of B into it.
    if (layerCrs.isEmpty())
        for (const Row& row : rows)
            if (!row.crs.isEmpty()) {
                layerCrs = row.crs;
                break;
            }
    std::optional<traverse::CoordinateSystem> layerSystem;
    if (!layerCrs.isEmpty()) {
        traverse::Georeference g;
        g.crs = layerCrs;
        // Tried here so that an unusable name ends the run before the workers start. This object
        // serves the writer; the workers make their own.
        layerSystem = systemFor(g, {}, &message);
        if (!layerSystem)
            return fail(message);
    }

    // Every core reads deeds; the file is written in the rows' order after.
    std::vector<QVector<GisParcel>> parcels(rows.size());
    std::atomic<std::size_t> next{0};
    // Guarded by mutex while the workers run.
    std::size_t done = 0;
    std::mutex mutex;
    std::condition_variable progressed;
    // hardware_concurrency may return 0 where the count is unknown.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    // Eight cores and three rows give three threads; no rows give one, which ends at once.
    for (unsigned i = 0; i < std::min<std::size_t>(cores, std::max<std::size_t>(1, rows.size()));
         ++i)
        workers.emplace_back([&] {
            Systems systems;
            // The atomic increment hands each row to one worker. Every worker also draws one
            // number past the end, so three rows and two workers leave next at 5.
            for (std::size_t row = next++; row < rows.size(); row = next++) {
                // Needs no lock: the vector already has its full size, and no two workers share a
                // slot.
                parcels[row] = work(rows[row], layerCrs, systems);
                const std::lock_guard<std::mutex> lock(mutex);
                ++done;
                progressed.notify_one();
            }
        });
    {
        // A line at most every second, and the last one after.
        std::unique_lock<std::mutex> lock(mutex);
        QElapsedTimer sinceTold;
        sinceTold.start();
        while (done < rows.size()) {
            // Gives up the mutex while waiting. The timeout lets the clock be checked even when
            // long deeds finish nothing for a while.
            progressed.wait_for(lock, std::chrono::milliseconds(250));
            if (done < rows.size() && sinceTold.elapsed() >= 1000) {
                sinceTold.restart();
                std::fprintf(
                    stderr, "%s\n",
                    qPrintable(
                        texts::report(ReportText::BatchProgress).arg(done).arg(rows.size())));
            }
        }
    }
    // After the joins no thread touches done or parcels, so both are read below without the lock.
    for (std::thread& worker : workers)
        worker.join();
    std::fprintf(stderr, "%s\n",
                 qPrintable(texts::report(ReportText::BatchProgress).arg(done).arg(rows.size())));

    GisWriter writer;
    QString problem;
    if (!writer.open(out, *format, GisWriter::Layers::ParcelsOnly,
                     layerSystem ? &*layerSystem : nullptr, tolerance, &problem))
        return fail(
            texts::report(ReportText::WriteFailed).arg(QDir::toNativeSeparators(out), problem));
    for (const QVector<GisParcel>& deed : parcels)
        for (const GisParcel& parcel : deed)
            if (!writer.write(parcel, &problem))
                return fail(texts::report(ReportText::WriteFailed)
                                .arg(QDir::toNativeSeparators(out), problem));
    // Closing can still fail, so success is reported only after it.
    if (!writer.close(&problem))
        return fail(
            texts::report(ReportText::WriteFailed).arg(QDir::toNativeSeparators(out), problem));

    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    // Counts rows, refused ones included, not parcels: 500 rows in 2.5 seconds give
    // per_second=200.0. The time covers reading, placing and writing.
    std::printf("batch deeds=%zu seconds=%.3f per_second=%.1f\n", rows.size(), seconds,
                seconds > 0 ? static_cast<double>(rows.size()) / seconds : 0.0);
    std::fflush(stdout);
    return 0;
}

} // namespace app
