#pragma once

class QCommandLineParser;

// Many deeds at once: "--batch IN.csv --out OUT.gpkg" reads every description
// of the CSV file (columns id and text, and if wanted pob as northing,easting,
// crs and unit) with the reader a paste uses, on every core, and writes one
// layer of the parcels with a status for each row: drawn, or refused with the
// reason and the phrase at fault, and then no geometry. A refused deed never
// stops the rest. Progress goes to standard error; at the end it prints
// "batch deeds=N seconds=S per_second=R".
namespace app {

void addBatchOptions(QCommandLineParser& parser);

// 0 when the batch ran (whatever its deeds' statuses), 1 with a message on
// standard error when its files cannot be read or written; -1 without --batch
// or --out.
int runBatch(const QCommandLineParser& parser);

} // namespace app
