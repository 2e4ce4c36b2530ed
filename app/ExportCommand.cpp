#include "app/ExportCommand.h"

#include "app/CommandLine.h"
#include "app/DeedReading.h"
#include "app/GisWriter.h"
#include "app/ParcelPlacing.h"
#include "reading/CallList.h"
#include "reading/CallReader.h"
#include "reading/GeoreferenceText.h"
#include "reading/PointOfBeginning.h"
#include "table/CallListFile.h"
#include "texts/Texts.h"
#include "traverse/Georeference.h"
#include "traverse/geo/CoordinateSystem.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <cstring>

using texts::ReportText;

namespace app {
namespace {

const QString exportOption = QStringLiteral("export");
const QString systemOption = QStringLiteral("crs");
const QString lonLatOption = QStringLiteral("pob-lonlat");
const QString commencementOption = QStringLiteral("at-commencement");
const QString rotateOption = QStringLiteral("rotate");
const QString basisOption = QStringLiteral("basis");
const QString factorOption = QStringLiteral("factor");
const QString elevationOption = QStringLiteral("elevation");
const QString toleranceOption = QStringLiteral("tolerance");
using commandLine::adjustOption;
using commandLine::fail;
using commandLine::startOption;

} // namespace

void addExportOptions(QCommandLineParser& parser) {
    parser.addOption(
        {exportOption, texts::report(ReportText::OptionExport), QStringLiteral("OUT")});
    parser.addOption(
        {systemOption, texts::report(ReportText::OptionCrs), QStringLiteral("EPSG:N|NAME")});
    parser.addOption({lonLatOption, texts::report(ReportText::OptionPointOfBeginningLonLat),
                      QStringLiteral("LON,LAT")});
    parser.addOption({commencementOption, texts::report(ReportText::OptionAtCommencement)});
    parser.addOption(
        {rotateOption, texts::report(ReportText::OptionRotate), QStringLiteral("DEGREES")});
    parser.addOption(
        {basisOption, texts::report(ReportText::OptionBasis), QStringLiteral("DEED=GRID")});
    parser.addOption(
        {factorOption, texts::report(ReportText::OptionFactor), QStringLiteral("F|point")});
    parser.addOption(
        {toleranceOption, texts::report(ReportText::OptionTolerance), QStringLiteral("D")});
    parser.addOption(
        {elevationOption, texts::report(ReportText::OptionElevation), QStringLiteral("H")});
}

bool asksForExport(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        for (const char* option :
             {"--export", "--batch", "--out", "--crs", "--pob-lonlat", "--at-commencement",
              "--rotate", "--basis", "--factor", "--tolerance", "--elevation"}) {
            const std::size_t length = std::strlen(option);
            if (std::strncmp(argv[i], option, length) == 0 &&
                (argv[i][length] == '\0' || argv[i][length] == '='))
                return true;
        }
    return false;
}

bool readPlacingOptions(const QCommandLineParser& parser, traverse::Georeference& g,
                        QString* message) {
    if (parser.isSet(systemOption))
        g.crs = parser.value(systemOption).simplified();
    if (parser.isSet(lonLatOption)) {
        if (parser.isSet(startOption)) {
            *message = texts::report(ReportText::TwoPoints);
            return false;
        }
        g.lonLat = reading::readLonLat(parser.value(lonLatOption));
        if (!g.lonLat) {
            *message = texts::report(ReportText::BadLonLat).arg(parser.value(lonLatOption));
            return false;
        }
    } else if (parser.isSet(startOption)) {
        g.lonLat.reset();
    }
    if (parser.isSet(commencementOption))
        g.anchor = traverse::Georeference::Anchor::Commencement;
    if (parser.isSet(rotateOption)) {
        bool ok = false;
        const double degrees = parser.value(rotateOption).toDouble(&ok);
        if (!ok || !(std::fabs(degrees) <= 360)) {
            *message = texts::report(ReportText::BadRotation).arg(parser.value(rotateOption));
            return false;
        }
        g.rotation = degrees;
    }
    if (parser.isSet(basisOption)) {
        // A line's bearing in the deed and on the grid: every bearing turns
        // by what that line's does.
        const QString value = parser.value(basisOption);
        const QStringList sides = value.split(QLatin1Char('='));
        const auto azimuth = [](const QString& bearing) -> std::optional<double> {
            const reading::LineReading line =
                reading::readCallLine(bearing.trimmed() + QStringLiteral(" 1"), QLocale::c());
            if (line.kind != reading::LineReading::Kind::Call ||
                line.row.kind != traverse::Call::Kind::Line)
                return std::nullopt;
            return line.row.call().bearing.azimuthDegrees();
        };
        const std::optional<double> deed = sides.size() == 2 ? azimuth(sides[0]) : std::nullopt;
        const std::optional<double> grid = sides.size() == 2 ? azimuth(sides[1]) : std::nullopt;
        if (!deed || !grid || parser.isSet(rotateOption)) {
            *message = texts::report(ReportText::BadBasis).arg(value);
            return false;
        }
        double turn = *grid - *deed;
        while (turn > 180)
            turn -= 360;
        while (turn <= -180)
            turn += 360;
        g.rotation = turn;
    }
    if (parser.isSet(factorOption)) {
        const QString value = parser.value(factorOption);
        bool ok = false;
        const double factor = value.toDouble(&ok);
        if (value == QLatin1String("point")) {
            g.factorAtPoint = true;
            g.combinedFactor.reset();
        } else if (ok && factor > 0.5 && factor < 2) {
            // A factor far from 1 is a typing slip, not a projection's.
            g.combinedFactor = factor;
            g.factorAtPoint = false;
        } else {
            *message = texts::report(ReportText::BadFactor).arg(value);
            return false;
        }
    }
    if (parser.isSet(elevationOption)) {
        const QString value = parser.value(elevationOption);
        bool ok = false;
        const double height = value.toDouble(&ok);
        if (!ok || !std::isfinite(height) || std::fabs(height) > traverse::maxElevation) {
            *message = texts::report(ReportText::BadElevation).arg(value);
            return false;
        }
        g.elevation = height;
    }
    return true;
}

// The coordinate system a georeference names, or the message why none.
std::optional<traverse::CoordinateSystem>
systemFor(const traverse::Georeference& g, const traverse::CallForm& form, QString* message) {
    if (g.crs.isEmpty()) {
        if (!g.lonLat)
            return std::nullopt;
        // On the ground about the point, in the traverse's kind of unit.
        const double unitMetres = form.unit == traverse::LengthUnit::Metre ? 1
                                  : form.unit == traverse::LengthUnit::UsSurveyFoot
                                      ? 1200.0 / 3937.0
                                      : 0.3048;
        return traverse::CoordinateSystem::localAt(*g.lonLat, unitMetres);
    }
    traverse::CoordinateSystem::Found found = traverse::CoordinateSystem::find(g.crs);
    using Problem = traverse::CoordinateSystem::Found::Problem;
    switch (found.problem) {
    case Problem::None:
        break;
    case Problem::Unknown:
        *message = texts::report(ReportText::UnknownSystem).arg(g.crs);
        break;
    case Problem::Ambiguous:
        *message = texts::report(ReportText::AmbiguousSystem).arg(g.crs, found.names);
        break;
    case Problem::NotProjected:
        *message = texts::report(ReportText::NotProjected).arg(g.crs);
        break;
    }
    return std::move(found.system);
}

QString placingProblem(traverse::GridPlacement::Problem problem) {
    using Problem = traverse::GridPlacement::Problem;
    switch (problem) {
    case Problem::None:
        break;
    case Problem::OutsideSystem:
    case Problem::NoPoint:
        return texts::report(ReportText::OutsideCoordinateSystem);
    case Problem::NoFactor:
        return texts::report(ReportText::NoFactorAtPoint);
    }
    return {};
}

bool readTolerance(const QCommandLineParser& parser, double* tolerance, QString* message) {
    if (!parser.isSet(toleranceOption))
        return true;
    bool ok = false;
    *tolerance = parser.value(toleranceOption).toDouble(&ok);
    if (!ok || !(*tolerance > 0) || !std::isfinite(*tolerance)) {
        *message = texts::report(ReportText::BadTolerance).arg(parser.value(toleranceOption));
        return false;
    }
    return true;
}

std::optional<QString> exportOutlines(const QString& path, const QVector<OutlineDeed>& outlines,
                                      const PlacingSettings& settings, const QString& source,
                                      double chordTolerance, QStringList* notes) {
    const std::optional<GisWriter::Format> format = GisWriter::formatOf(path);
    if (!format)
        return texts::report(ReportText::BadFormat).arg(QDir::toNativeSeparators(path));
    if (outlines.isEmpty())
        return texts::message(texts::Msg::CallMissing);
    QString message;
    const std::optional<traverse::CoordinateSystem> system =
        systemFor(settings.georeference, outlines.front().deed.form, &message);
    if (!message.isEmpty())
        return message;
    const PlacedTracts placed =
        placeTracts(outlines, settings, system ? &*system : nullptr, source);
    if (!placed.refusal.isEmpty())
        return placed.refusal;
    if (placed.problem != traverse::GridPlacement::Problem::None)
        return placingProblem(placed.problem);
    GisWriter writer;
    writer.setLocalUnitMetres(outlines.front().deed.form.unitInches() * 0.0254);
    QString problem;
    bool written = writer.open(path, *format, GisWriter::Layers::All, system ? &*system : nullptr,
                               chordTolerance, &problem);
    for (const PlacedParcel& parcel : placed.parcels)
        written = written && writer.write(parcel.parcel, &problem);
    if (!written || !writer.close(&problem))
        return texts::report(ReportText::WriteFailed).arg(QDir::toNativeSeparators(path), problem);
    if (notes)
        *notes = placed.notes;
    return std::nullopt;
}

std::optional<QString> exportParcel(const QString& path, const DeedReading& deed,
                                    const PlacingSettings& settings, const QString& name,
                                    const QString& source, double chordTolerance) {
    return exportOutlines(path, {OutlineDeed{name, false, deed, QString()}}, settings, source,
                          chordTolerance, nullptr);
}

int runExport(const QCommandLineParser& parser) {
    if (!parser.isSet(exportOption)) {
        // The export's own options mean nothing to the window: said, not passed over.
        const bool batch = parser.isSet(QStringLiteral("batch"));
        for (const QString& option : {lonLatOption, commencementOption, rotateOption, basisOption,
                                      factorOption, elevationOption})
            if (parser.isSet(option))
                return fail(texts::report(ReportText::OptionWithoutExport).arg(option));
        for (const QString& option : {systemOption, toleranceOption})
            if (parser.isSet(option) && !batch)
                return fail(texts::report(ReportText::OptionWithoutExport).arg(option));
        return -1;
    }
    const QString out = parser.value(exportOption);
    const std::optional<GisWriter::Format> format = GisWriter::formatOf(out);
    if (!format)
        return fail(texts::report(ReportText::BadFormat).arg(QDir::toNativeSeparators(out)));
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return fail(texts::report(ReportText::ExportNeedsOneFile));
    const QString path = files.front();
    const QString name = QDir::toNativeSeparators(path);

    // Read as the window opens a list: a pipe or an endless file is refused.
    const table::CallListFile::Read file = table::CallListFile::read(path);
    if (!file.refusal.isEmpty())
        return fail(file.refusal);
    // A call list or a description may hold several outlines.
    const QString first = file.text.section(QLatin1Char('\n'), 0, 0).trimmed();
    QVector<OutlineDeed> outlines;
    if (reading::isCallListHeading(first))
        outlines = readCallListOutlines(file.text);
    else
        outlines = readDescriptionOutlines(file.text, traverse::tableUnit);
    if (outlines.size() == 1)
        outlines.front().name = QFileInfo(path).completeBaseName();
    const DeedReading& deed = outlines.front().deed;
    if (deed.problem)
        return fail(texts::message(texts::Msg::OpenRefused)
                        .arg(name, QString::number(deed.problem->line),
                             QStringLiteral("\"%1\"").arg(deed.problem->text),
                             texts::message(deed.problem->reason)));

    PlacingSettings settings;
    settings.georeference = reading::georeferenceIn(file.text);
    if (const std::optional<traverse::Point> start = reading::pointOfBeginningIn(file.text))
        settings.start = *start;
    QString message;
    if (!readPlacingOptions(parser, settings.georeference, &message))
        return fail(message);
    if (parser.isSet(startOption)) {
        const std::optional<traverse::Point> start =
            reading::readPointOfBeginning(parser.value(startOption));
        if (!start)
            return fail(
                texts::report(ReportText::BadPointOfBeginning).arg(parser.value(startOption)));
        settings.start = *start;
    }
    if (parser.isSet(adjustOption)) {
        const QString rule = parser.value(adjustOption);
        if (rule == QLatin1String("compass"))
            settings.rule = traverse::AdjustmentRule::Compass;
        else if (rule == QLatin1String("transit"))
            settings.rule = traverse::AdjustmentRule::Transit;
        else
            return fail(texts::report(ReportText::BadAdjust).arg(rule));
    }
    double tolerance = 0.01;
    if (!readTolerance(parser, &tolerance, &message))
        return fail(message);

    QStringList notes;
    if (const std::optional<QString> problem =
            exportOutlines(out, outlines, settings, file.text, tolerance, &notes))
        return fail(*problem);
    // How the tracts meet, for the one who exports them to read.
    for (const QString& note : notes)
        std::printf("%s\n", qPrintable(note));
    std::fflush(stdout);
    return 0;
}

} // namespace app
