#pragma once

// What the tests of the stand-in's drawing as a user takes it away share: the drawing file and its
// round trip, page set-up, the view that keeps a new outline in sight, and the
// PDF, DXF and SVG exports read back by real readers (ezdxf, pdftotext,
// pdftoppm, rsvg-convert; installed by scripts/install-deps). Runs on the
// offscreen platform.

#include "host/standin/model/DrawingFile.h"
#include "host/standin/model/Model.h"
#include "host/standin/model/PageSetup.h"
#include "host/standin/service/CallLog.h"
#include "host/standin/service/Dump.h"
#include "host/standin/view/DxfExport.h"
#include "host/standin/view/MainWindow.h"
#include "host/standin/view/PagePainter.h"
#include "host/standin/view/PageSetupDialog.h"
#include "host/standin/view/PageView.h"
#include "support/Run.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineF>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace model;

namespace {

const QString python = QStringLiteral("/usr/bin/python3");

// One drawing with the stencil open, and a parcel drawn into it as Lotwright
// draws one: the polygon through the corners, a "Bornelle" line per segment,
// the group of them all, placed in the middle of the page.
struct Drawing {
    Application app{QStringLiteral(PLANDRA_STENCIL_DIR)};
    Window* window = nullptr;
    Page* page = nullptr;
    Shape* polygon = nullptr;
    std::vector<Shape*> segments;
    Shape* group = nullptr;

    explicit Drawing(double feetPerInch = 100) {
        app.setDrawingScale(1, feetPerInch * 12);
        app.newDrawing();
        app.OpenEx(QStringLiteral("Annotations.QSX"), 4);
        window = app.shownDrawingWindow();
        page = window->page();
    }

    // Corners in feet, walked in order and closed back to the first.
    void parcel(const std::vector<QPointF>& feet) {
        std::vector<QPointF> corners;
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (const QPointF& p : feet) {
            corners.push_back(p * 12);
            minX = std::min(minX, p.x() * 12);
            minY = std::min(minY, p.y() * 12);
            maxX = std::max(maxX, p.x() * 12);
            maxY = std::max(maxY, p.y() * 12);
        }
        polygon = &app.DrawRectangle(*page, minX, minY, maxX, maxY);
        const int rows = static_cast<int>(corners.size()) + 1;
        while (static_cast<int>(polygon->geometry().size()) - 1 < rows)
            app.InsertSectionRow(*polygon, geometrySection, 2, lineToRow);
        for (int row = 1; row <= rows; ++row) {
            const QPointF& p = corners[static_cast<std::size_t>(row - 1) % corners.size()];
            app.SetFormulaAt(*polygon, geometrySection, row, 0, formula::numberText(p.x() - minX));
            app.SetFormulaAt(*polygon, geometrySection, row, 1, formula::numberText(p.y() - minY));
        }
        Document& stencil = app.DocumentsItem(QStringLiteral("Annotations.QSX"));
        Master& bornelle = app.MastersItem(stencil, QStringLiteral("Bornelle"));
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const QPointF& a = corners[i];
            const QPointF& b = corners[(i + 1) % corners.size()];
            Shape& line = app.Drop(*page, bornelle, 0, 0);
            app.SetFormula(line, QStringLiteral("BeginX"), formula::numberText(a.x()));
            app.SetFormula(line, QStringLiteral("BeginY"), formula::numberText(a.y()));
            app.SetFormula(line, QStringLiteral("EndX"), formula::numberText(b.x()));
            app.SetFormula(line, QStringLiteral("EndY"), formula::numberText(b.y()));
            segments.push_back(&line);
        }
        app.DeselectAll(*window);
        app.Select(*window, *polygon, selectAdd);
        app.AssignStyle2(*polygon, QStringLiteral("None"));
        for (Shape* line : segments)
            app.Select(*window, *line, selectAdd);
        group = &app.Group(*window);
        app.SetFormula(*group, QStringLiteral("LockWidth"), QStringLiteral("1"));
        app.SetFormula(*group, QStringLiteral("LockHeight"), QStringLiteral("1"));
        // Placed as Lotwright places it: its middle on the page's middle.
        const double width = app.GetValue(page->sheet(), QStringLiteral("PageWidth"));
        const double height = app.GetValue(page->sheet(), QStringLiteral("PageHeight"));
        app.SetValue(*group, QStringLiteral("PinX"), width / 2);
        app.SetValue(*group, QStringLiteral("PinY"), height / 2);
    }

    // The host's record of the drawing: its shapes and its page.
    QJsonObject record() {
        const QJsonObject dump = standin::dumpJson(app, standin::CallLog(QStringList()));
        return {{QStringLiteral("shapes"), dump.value(QStringLiteral("shapes"))},
                {QStringLiteral("page"), dump.value(QStringLiteral("page"))}};
    }

    QByteArray file() { return DrawingFile::write(app, *page->document()); }
};

const std::vector<QPointF> sampleParcel = {{0, 0}, {250.5, 54.3}, {310.2, -210}, {20, -260}};
const std::vector<QPointF> bigParcel = {{0, 0}, {3000, 0}, {3000, 2500}, {0, 2500}};

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QString Compact(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s+")));
    return text;
}

inline bool isNear(double a, double b, double tolerance) {
    return std::abs(a - b) <= tolerance;
}

} // namespace

class TestStandinFile : public QObject {
    Q_OBJECT

private slots:
    void roundTripIsExact_data();
    void roundTripIsExact();
    void largeDrawingOpensAgain();
    void segmentsTakeLittleRoom();
    void firstVersionFileOpens();
    void heldValuesKept();
    void openedFormulasFollowTheirCells();
    void openedFormulasAreComputedOnce();
    void openedDrawingTakesNewShapes();
    void refusedFilesChangeNothing_data();
    void refusedFilesChangeNothing();
    void pageSetupKeepsRealSizes_data();
    void pageSetupKeepsRealSizes();
    void pageSetupDialogReadsScales_data();
    void pageSetupDialogReadsScales();
    void newOutlineIsSeenWhole();
    void zoomCommands();
    void fitTakesInTheLabels();
    void printOffersAScaleThatFits_data();
    void printOffersAScaleThatFits();
    void titleAndUnsavedChanges();
    void openRefusesWhatIsNoFile();
    void failedWriteSaysWhy();
    void dxfReadByEzdxf_data();
    void dxfReadByEzdxf();
    void pdfAtScaleWithText();
    void svgLabelsRenderedAsText();
};
