// The libraries of the field load when first used, not at start: the window
// and everything before a coordinate system, a GIS file or a scan is asked
// for runs without them; and a module is loaded only from a folder and a file
// no one else may write.
#include "app/GisWriter.h"
#include "app/scan/ScanEngine.h"
#include "traverse/geo/CoordinateSystem.h"
#include "traverse/geo/ModuleLibrary.h"
#include "traverse/geo/TractOverlaps.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using traverse::ModuleLibrary;

namespace {

// Whether a shared library whose file name starts so is mapped into this process.
bool mapped(const QString& start) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = maps.readAll();
    return text.contains(QByteArray("/" + start.toUtf8()));
}

const QStringList heavy = {QStringLiteral("libgdal"), QStringLiteral("libproj"),
                           QStringLiteral("libgeos"), QStringLiteral("libtesseract"),
                           QStringLiteral("libpoppler")};

} // namespace

class ModulesTest : public QObject {
    Q_OBJECT
private slots:
    void loadedOnFirstUse();
    void trust_data();
    void trust();
};

void ModulesTest::loadedOnFirstUse() {
    // Nothing of the field is loaded by starting the program.
    for (const QString& library : heavy)
        QVERIFY2(!mapped(library), qPrintable(library + " is loaded before it is used"));
    QCOMPARE(ModuleLibrary::distrust(ModuleLibrary::folder(), true), QString());

    // A coordinate system loads the geo module, and PROJ and GEOS with it.
    traverse::CoordinateSystem::Found found =
        traverse::CoordinateSystem::find(QStringLiteral("EPSG:2229"));
    QVERIFY(found.system);
    QCOMPARE(found.system->code(), QStringLiteral("EPSG:2229"));
    QVERIFY(mapped(QStringLiteral("liblotwright-geo.so")));
    QVERIFY(mapped(QStringLiteral("libproj")));
    QVERIFY(!mapped(QStringLiteral("libgdal")));
    const traverse::TractMeeting meeting = traverse::measureTracts(
        {{QStringLiteral("A"), false, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
         {QStringLiteral("B"), false, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}}},
        0, 0.01);
    QCOMPARE(meeting.overlaps.size(), 1);
    QCOMPARE(meeting.overlaps.front().area, 25.0);

    // A GIS file loads GDAL.
    QTemporaryDir dir;
    app::GisWriter writer;
    QString problem;
    QVERIFY2(writer.open(dir.filePath(QStringLiteral("parcel.gpkg")),
                         app::GisWriter::Format::GeoPackage, app::GisWriter::Layers::All,
                         &*found.system, 0.01, &problem),
             qPrintable(problem));
    QVERIFY2(writer.close(&problem), qPrintable(problem));
    QVERIFY(mapped(QStringLiteral("liblotwright-gis.so")));
    QVERIFY(mapped(QStringLiteral("libgdal")));
    QVERIFY(!mapped(QStringLiteral("libtesseract")));

    // A scan loads the recognizer and Poppler, even one that is refused.
    const scan::ScanRead read =
        scan::ScanEngine().readBytes(QByteArray("%PDF-1.4 no pages"), QStringLiteral("a.pdf"));
    QVERIFY(!read.refusal.isEmpty());
    QVERIFY(mapped(QStringLiteral("liblotwright-scan.so")));
    QVERIFY(mapped(QStringLiteral("libtesseract")));
    QVERIFY(mapped(QStringLiteral("libpoppler")));
}

void ModulesTest::trust_data() {
    QTest::addColumn<QString>("kind"); // file, folder, link, none
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("asFolder");
    QTest::addColumn<bool>("otherOwner");
    QTest::addColumn<bool>("trusted");
    QTest::newRow("file") << "file" << 0755 << false << false << true;
    QTest::newRow("file read-only") << "file" << 0444 << false << false << true;
    QTest::newRow("file others may write") << "file" << 0757 << false << false << false;
    QTest::newRow("file the group may write") << "file" << 0775 << false << false << false;
    QTest::newRow("file of another user") << "file" << 0755 << false << true << false;
    QTest::newRow("a link to a file") << "link" << 0755 << false << false << false;
    QTest::newRow("missing") << "none" << 0 << false << false << false;
    QTest::newRow("folder") << "folder" << 0755 << true << false << true;
    QTest::newRow("folder others may write") << "folder" << 01777 << true << false << false;
    QTest::newRow("folder of another user") << "folder" << 0755 << true << true << false;
    QTest::newRow("a file as the folder") << "file" << 0755 << true << false << false;
    QTest::newRow("a folder as the file") << "folder" << 0755 << false << false << false;
}

void ModulesTest::trust() {
    QFETCH(QString, kind);
    QFETCH(int, mode);
    QFETCH(bool, asFolder);
    QFETCH(bool, otherOwner);
    QFETCH(bool, trusted);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liblotwright-x.so"));
    const QByteArray bytes = QFile::encodeName(path);
    if (kind == QLatin1String("file") || kind == QLatin1String("link")) {
        QFile file(kind == QLatin1String("link") ? path + QStringLiteral(".real") : path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(::chmod(QFile::encodeName(file.fileName()).constData(), static_cast<mode_t>(mode)),
                 0);
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(file.fileName(), path));
    } else if (kind == QLatin1String("folder")) {
        QCOMPARE(::mkdir(bytes.constData(), 0700), 0);
        QCOMPARE(::chmod(bytes.constData(), static_cast<mode_t>(mode)), 0);
    }
    if (otherOwner && ::chown(bytes.constData(), 65534, 65534) != 0)
        QSKIP("only the superuser gives a file to another user");
    QCOMPARE(ModuleLibrary::distrust(path, asFolder).isEmpty(), trusted);
}

QTEST_GUILESS_MAIN(ModulesTest)
#include "tst_modules.moc"
