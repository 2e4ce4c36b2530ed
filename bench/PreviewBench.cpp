// What the plot beside the table costs after an accepted entry: the entry
// taken, the walk and the figures of the whole table, and the plot painted,
// in Lotwright's own window on the offscreen platform, no host needed. Beside
// it the floor: a bare widget of the same size painting the same corners as
// one antialiased line, the least any plot of that outline costs, measured in
// the same run. Prints figures as min/median/max; it judges nothing.
//
//   preview_bench [--sizes 100,1000] [--runs 30] [--window WIDTHxHEIGHT]
//
// The window opens at the size it first opens with, or at --window's.
#include "Floor.h"

#include "app/MainWindow.h"
#include "app/OutlinePlot.h"
#include "platform/Platform.h"
#include "support/Parcel.h"
#include "table/EditBar.h"
#include "table/TraverseEditor.h"
#include "table/TraverseModel.h"
#include "table/TraverseTable.h"

#include <QApplication>
#include <QMap>
#include <QPainter>
#include <cstdio>
#include <memory>

using namespace app;
using namespace table;

namespace {

using traverse::Column;

using bench::Spread;
QString Ms(const Spread& s) {
    return QStringLiteral("%1/%2/%3 ms")
        .arg(s.min / 1e6, 0, 'f', 3)
        .arg(s.median / 1e6, 0, 'f', 3)
        .arg(s.max / 1e6, 0, 'f', 3);
}

// The floor: the outline's corners as one line on the plot's ground.
class BareLine : public QWidget {
public:
    QVector<QPointF> points;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Base));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Text), 2));
        painter.drawPolyline(points.constData(), static_cast<int>(points.size()));
    }
};

// Lotwright's window holding a parcel of some lines, and the floor beside it.
struct Setup {
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<BareLine> floor;
    int lines = 0;
    int entries = 0;

    Setup(int n, const QSize& size) : lines(n) {
        window = std::make_unique<MainWindow>(platform::createDesktopPlatform(), [](int) {});
        if (size.isValid())
            window->resize(size);
        TraverseModel& model = window->model();
        model.setLineCount(n + 1);
        // Filled quietly, then shown once: the figures of every entry on the
        // way are not what is measured.
        model.blockSignals(true);
        const QList<QStringList> rows = parcel(n);
        const QLocale locale;
        for (int line = 1; line <= n; ++line)
            for (int c = 0; c < 6; ++c)
                model.enter(line, static_cast<Column>(c + 1), rows[line - 1][c], locale);
        model.blockSignals(false);
        model.setText(1, Column::Distance, model.text(1, Column::Distance));
        window->show();
        window->table()->setCurrentCell(n / 2, Column::Distance);
        QApplication::processEvents();

        floor = std::make_unique<BareLine>();
        floor->resize(window->plot()->size());
        for (int i = 0; i <= n; ++i)
            floor->points << window->plot()->placeOf(i);
        floor->show();
        QApplication::processEvents();
    }

    // One accepted entry, a distance that changes the outline each time, and
    // the plot painted: nanoseconds of the whole and of the entry alone.
    std::pair<double, double> entry() {
        const QString distance = ++entries % 2 ? QStringLiteral("100.5") : QStringLiteral("100");
        window->table()->setCurrentCell(lines / 2, Column::Distance);
        window->editBar()->setText(distance);
        const std::int64_t start = bench::now();
        window->editor().takeEntry();
        const std::int64_t taken = bench::now();
        window->plot()->repaint();
        const std::int64_t painted = bench::now();
        QApplication::processEvents();
        return {static_cast<double>(painted - start), static_cast<double>(taken - start)};
    }

    double floorPaint() {
        const std::int64_t start = bench::now();
        floor->repaint();
        const std::int64_t painted = bench::now();
        QApplication::processEvents();
        return static_cast<double>(painted - start);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QList<int> sizes{100, 1000};
    int runs = 30;
    QSize windowSize;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--sizes")) {
            sizes.clear();
            for (const QString& s : args[i + 1].split(QLatin1Char(','), Qt::SkipEmptyParts))
                sizes << s.toInt();
        } else if (args[i] == QLatin1String("--runs")) {
            runs = qMax(1, args[i + 1].toInt());
        } else if (args[i] == QLatin1String("--window")) {
            const QStringList wh = args[i + 1].split(QLatin1Char('x'));
            if (wh.size() == 2)
                windowSize = QSize(wh[0].toInt(), wh[1].toInt());
        }
    }

    QMap<int, std::shared_ptr<Setup>> setups;
    for (int n : sizes)
        setups[n] = std::make_shared<Setup>(n, windowSize);
    const qreal scale = setups.first()->window->plot()->devicePixelRatioF();
    const QSize plotSize = setups.first()->window->plot()->size();
    QMap<int, QVector<double>> redraw, taken, paint, floor, ratio;
    // Three warm-up rounds, then the sizes interleaved in each round.
    for (int round = -3; round < runs; ++round) {
        for (int n : sizes) {
            Setup& s = *setups[n];
            const auto [whole, entry] = s.entry();
            const double bare = s.floorPaint();
            if (round < 0)
                continue;
            redraw[n] << whole;
            taken[n] << entry;
            paint[n] << whole - entry;
            floor[n] << bare;
            ratio[n] << whole / bare;
        }
    }
    std::printf("Lotwright plot benchmark: %d accepted entries per size after 3 warm-up "
                "rounds, the sizes interleaved, the plot %dx%d at scale %.0f; figures are "
                "min/median/max\n",
                runs, plotSize.width(), plotSize.height(), scale);
    for (int n : sizes) {
        const Spread r = bench::spreadOf(ratio[n]);
        std::printf("preview lines=%-5d redraw=%s entry_and_figures=%s paint=%s floor=%s "
                    "ratio_min=%.2f ratio_max=%.2f ratio=%.2f\n",
                    n, qPrintable(Ms(bench::spreadOf(redraw[n]))),
                    qPrintable(Ms(bench::spreadOf(taken[n]))),
                    qPrintable(Ms(bench::spreadOf(paint[n]))),
                    qPrintable(Ms(bench::spreadOf(floor[n]))), r.min, r.max, r.median);
    }
    std::printf("redraw is an accepted entry until the plot is painted: the entry taken, the "
                "walk and the figures of the whole table, the read-outs and the plot. floor is "
                "a bare widget of the plot's size painting the same corners as one antialiased "
                "line; ratio is the redraw against it, entry by entry (the median, ratio_min "
                "and ratio_max its spread)\n");
    return 0;
}
