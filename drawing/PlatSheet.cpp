#include "drawing/PlatSheet.h"

#include "drawing/HostNames.h"
#include "drawing/SegmentText.h"
#include "texts/Texts.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <optional>

namespace drawing {
namespace {

using texts::Caption;

constexpr double inchesPerMetre = 10000.0 / 254.0;
// A line of text in the tables and the title block, as the host sets it.
constexpr double row = LabelPlacement::boxInches;
// Room between a table's columns and round its frame.
constexpr double pad = 0.08;
// The widest a title block is, and the least room the outline keeps beside the tables.
constexpr double titleInches = 3.4;
constexpr double leastOutline = 1.0;

// A table worked out as columns of texts, each with its heading first.
struct Table {
    QString title;
    QVector<QStringList> columns; // heading, then a text per row
    QVector<double> widths;       // paper inches, each column's widest text and its room
    int rows() const { return columns.isEmpty() ? 0 : int(columns.front().size()) - 1; }
    double width() const {
        double w = 0;
        for (double c : widths)
            w += c;
        return std::max(w, LabelPlacement::textWidth(title) + 2 * pad);
    }
};

void measure(Table& table) {
    table.widths.clear();
    for (const QStringList& column : table.columns) {
        double w = 0;
        for (const QString& text : column)
            w = std::max(w, LabelPlacement::textWidth(text));
        table.widths.push_back(w + 2 * pad);
    }
}

// A table's part that one column of the sheet holds.
struct Chunk {
    const Table* table;
    int first;
    int count;
    double height() const { return (count + 2) * row + 2 * pad; }
};

// How the tables' rows go into columns of the sheet of the height given,
// right to left; their width, or none when a column cannot hold a table's
// title, heading and one row.
struct Stacking {
    QVector<QVector<Chunk>> columns;
    double width = 0;
    bool possible = true;
};

Stacking stack(const QVector<const Table*>& tables, double height) {
    Stacking stacking;
    const int perColumn = static_cast<int>(std::floor((height - 2 * pad) / row)) - 2;
    if (perColumn < 1) {
        stacking.possible = std::all_of(tables.begin(), tables.end(),
                                        [](const Table* t) { return t->rows() == 0; });
        return stacking;
    }
    double used = height; // of the current column: none yet
    for (const Table* table : tables) {
        int first = 0;
        while (first < table->rows()) {
            const double room = height - used;
            const int fits = static_cast<int>(std::floor((room - 2 * pad) / row)) - 2;
            if (stacking.columns.isEmpty() || fits < 1) {
                stacking.columns.push_back({});
                used = 0;
                continue;
            }
            const int count = std::min(fits, table->rows() - first);
            stacking.columns.back().push_back({table, first, count});
            used += Chunk{table, first, count}.height() + pad;
            first += count;
        }
    }
    for (const QVector<Chunk>& column : stacking.columns) {
        double w = 0;
        for (const Chunk& chunk : column)
            w = std::max(w, chunk.table->width());
        stacking.width += w + pad;
    }
    return stacking;
}

// The outline's bounds in the plan: its segments and ties, arcs with their bulges.
QRectF extentOf(const QVector<LabelPlacement::Line>& lines) {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const LabelPlacement::Line& line : lines)
        for (const QPointF& p : LabelPlacement::pathOf(line.segment)) {
            minX = std::min(minX, p.x());
            minY = std::min(minY, p.y());
            maxX = std::max(maxX, p.x());
            maxY = std::max(maxY, p.y());
        }
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

// The round length the scale bar shows, at most about two inches of paper,
// in the unit it is written in (feet, or metres for a metric scale).
double barLength(double drawingPerPaper, bool metric) {
    const double unit = metric ? inchesPerMetre : 12.0;
    const double most = 2.0 * drawingPerPaper / unit;
    const double decade = std::pow(10.0, std::floor(std::log10(most)));
    for (double step : {5.0, 4.0, 2.0, 1.0})
        if (step * decade <= most * (1 + 1e-9))
            return step * decade;
    return decade;
}

QString number(double value) {
    return QString::number(value, 'f', value == std::floor(value) ? 0 : 2);
}

} // namespace

QVector<double> PlatSheet::scales(bool metric) {
    QVector<double> list;
    if (metric) {
        for (double decade = 100; decade <= 1e6; decade *= 10)
            for (double step : {1.0, 2.0, 2.5, 5.0})
                list.push_back(step * decade);
    } else {
        for (double feet : {10.0, 20.0, 30.0, 40.0, 50.0, 60.0})
            list.push_back(feet * 12);
        for (double decade = 100; decade <= 1e5; decade *= 10)
            for (double step : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0})
                list.push_back(step * decade * 12);
    }
    return list;
}

QString PlatSheet::scaleText(double drawingPerPaper, bool metric) {
    if (metric)
        return texts::caption(Caption::PlatScaleRatio).arg(number(drawingPerPaper));
    return texts::caption(Caption::PlatScaleFeet).arg(number(drawingPerPaper / 12));
}

PlatSheet::Layout PlatSheet::layOut(const traverse::OutlinePlan& plan,
                                    const traverse::CallForm& form, const Sheet& sheet) {
    const bool metric = traverse::isMetric(form.unit);
    Layout layout;
    // The lines as the master labels them.
    for (int i = 0; i <= plan.lastSegment; ++i) {
        LabelPlacement::Line line;
        line.segment = plan.segments[i];
        line.usualSide = plan.clockwise() ? 1 : -1;
        line.labelWidth = LabelPlacement::textWidth(segmentText::label(line.segment, form));
        layout.lines.push_back(line);
    }
    for (const traverse::OutlineSegment& tie : plan.ties) {
        LabelPlacement::Line line;
        line.segment = tie;
        line.labelWidth = LabelPlacement::textWidth(segmentText::label(tie, form));
        layout.lines.push_back(line);
    }
    const int lineCount = int(layout.lines.size());
    // Tags as wide as the widest of their kind.
    const QString widestTag =
        QStringLiteral("L") + QString(QString::number(lineCount).size(), QLatin1Char('0'));
    for (LabelPlacement::Line& line : layout.lines)
        if (line.labelWidth > 0)
            line.tagWidth = LabelPlacement::textWidth(widestTag);
    // Then the marks, which the placement keeps clear too but which may be
    // left out where they have no room: the points of beginning and of
    // commencement, and the corners' numbers as the report counts them.
    QVector<std::pair<QPointF, QString>> marks;
    if (!plan.corners.isEmpty())
        marks.push_back({plan.corners.front(), texts::caption(Caption::PlatPointOfBeginning)});
    if (!plan.ties.isEmpty())
        marks.push_back({plan.ties.front().from, texts::caption(Caption::PlatPointOfCommencement)});
    int corners = plan.lastSegment + 1;
    if (!plan.closingDrawn && plan.lastSegment + 1 < plan.corners.size() &&
        QLineF(plan.corners[plan.lastSegment + 1], plan.corners.front()).length() >
            traverse::closeTolerance)
        ++corners;
    // Calls that close come back to the point of beginning: its number stands
    // there once.
    if (plan.closingDrawn && plan.closure.closes)
        --corners;
    for (int i = 0; i < corners && i < plan.corners.size(); ++i)
        marks.push_back({plan.corners[i], QString::number(i + 1)});
    QVector<LabelPlacement::Line> withMarks = layout.lines;
    for (const auto& [at, text] : marks) {
        LabelPlacement::Line mark;
        mark.segment.from = at;
        mark.segment.to = at;
        mark.tagWidth = LabelPlacement::textWidth(text);
        withMarks.push_back(mark);
    }

    const QSizeF paper = sheet.paper;
    const double m = marginInches;
    const double top = paper.height() - m;
    const double bottom = m + bandInches + pad;
    const double areaHeight = top - bottom;
    const QRectF extent = extentOf(layout.lines);

    // The tables of the lines whose labels gave way to tags.
    const auto tablesFor = [&](const QVector<LabelPlacement::Place>& places, QVector<int>& tags,
                               Table& lineTable, Table& curveTable) {
        const QString direction =
            texts::caption(form.azimuths() ? Caption::PlatAzimuth : Caption::PlatBearing);
        lineTable = {texts::caption(Caption::PlatLineTable),
                     {{texts::caption(Caption::PlatLine)},
                      {direction},
                      {texts::caption(Caption::PlatDistance)}},
                     {}};
        curveTable = {texts::caption(Caption::PlatCurveTable),
                      {{texts::caption(Caption::PlatCurve)},
                       {texts::caption(Caption::PlatRadius)},
                       {texts::caption(Caption::PlatDelta)},
                       {texts::caption(Caption::PlatArc)},
                       {texts::caption(Caption::PlatChordBearing)},
                       {texts::caption(Caption::PlatChord)}},
                      {}};
        tags = QVector<int>(lineCount, 0);
        int lines = 0, curves = 0, ties = 0;
        for (int i = 0; i < lineCount; ++i) {
            const traverse::OutlineSegment& s = layout.lines[i].segment;
            if (s.tie)
                ++ties;
            if (!places[i].tagged)
                continue;
            // A tie keeps its number among the ties, a curved one too, as the
            // host tags it.
            if (s.isArc()) {
                tags[i] = s.tie ? ties : ++curves;
                const QString prefix = s.tie ? wire::label::tieTag : wire::label::curveTag;
                const QStringList row{prefix + QString::number(tags[i]),
                                      segmentText::distance(s.radius, form),
                                      segmentText::angle(s.sweep),
                                      segmentText::distance(s.arcLength(), form),
                                      segmentText::direction(segmentText::chordAngle(s), form),
                                      segmentText::distance(s.chordLength(), form)};
                for (int c = 0; c < row.size(); ++c)
                    curveTable.columns[c] << row[c];
            } else {
                tags[i] = s.tie ? ties : ++lines;
                const QString prefix = s.tie ? wire::label::tieTag : wire::label::lineTag;
                const QStringList row{prefix + QString::number(tags[i]),
                                      segmentText::direction(segmentText::chordAngle(s), form),
                                      segmentText::distance(s.chordLength(), form)};
                for (int c = 0; c < row.size(); ++c)
                    lineTable.columns[c] << row[c];
            }
        }
        measure(lineTable);
        measure(curveTable);
    };

    struct Tried {
        Layout layout;
        // Its chunks point into the tables of the try that made it: a copy
        // keeps only its width and whether it was possible.
        Stacking stacking;
        Table lineTable, curveTable;
        int misses = 0;
    };
    std::optional<Tried> best;
    // The largest scale at which the outline and its labels fit the paper
    // beside no tables: where no scale leaves room for the tables too, the
    // sheet is made wider to hold them there.
    std::optional<Tried> wide;
    for (double k : scales(metric)) {
        if (extent.width() / k > paper.width() - 2 * m || extent.height() / k > areaHeight)
            continue;
        double reserved = 0;
        bool allTagged = false;
        for (int round = 0; round < 6; ++round) {
            const double right = paper.width() - m - reserved;
            const QRectF area(QPointF(m, bottom), QPointF(right, top));
            if (area.width() < leastOutline || extent.width() / k > area.width())
                break;
            Tried tried;
            tried.layout = layout;
            Layout& l = tried.layout;
            l.drawingPerPaper = k;
            l.shift = area.center() * k - extent.center();
            const QRectF onPlan(area.topLeft() * k - l.shift, area.bottomRight() * k - l.shift);
            QVector<LabelPlacement::Place> all = LabelPlacement::place(withMarks, k, onPlan);
            l.places = all.mid(0, lineCount);
            // A closing line with no room for its tag shows none: the title
            // block states the closure.
            QVector<bool> hidden(lineCount, false);
            for (int i = 0; i < lineCount; ++i)
                if (!l.places[i].fits && layout.lines[i].segment.closing) {
                    const QPointF at = LabelPlacement::pointAt(layout.lines[i].segment, 0.5).first;
                    l.places[i] = {0.5,  LabelPlacement::gapInches, 1, false,
                                   true, {at, at, at, at}};
                    hidden[i] = true;
                }
            tablesFor(l.places, l.tags, tried.lineTable, tried.curveTable);
            for (int i = 0; i < lineCount; ++i)
                if (hidden[i])
                    l.tags[i] = -1;
            QVector<const Table*> tables;
            if (tried.lineTable.rows() > 0)
                tables << &tried.lineTable;
            if (tried.curveTable.rows() > 0)
                tables << &tried.curveTable;
            tried.stacking = stack(tables, areaHeight);
            for (const LabelPlacement::Place& p : l.places)
                tried.misses += !p.fits;
            const bool tablesFit =
                tried.stacking.possible && tried.stacking.width <= reserved + 1e-9;
            // The marks that found room are drawn, the rest left out.
            for (int i = 0; i < marks.size(); ++i) {
                const LabelPlacement::Place& p = all[lineCount + i];
                if (!p.fits)
                    continue;
                double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
                for (const QPointF& c : p.box) {
                    x0 = std::min(x0, c.x());
                    y0 = std::min(y0, c.y());
                    x1 = std::max(x1, c.x());
                    y1 = std::max(y1, c.y());
                }
                const QRectF box(QPointF(x0, y0), QPointF(x1, y1));
                l.pieces.push_back({masterName::platLabel,
                                    QRectF(box.topLeft() + l.shift, box.size()), marks[i].second});
                // As paper: the page's point over the scale.
                Piece& piece = l.pieces.back();
                piece.box = QRectF(piece.box.topLeft() / k, piece.box.size() / k);
            }
            if (tried.misses == 0 && tablesFit) {
                tried.layout.fits = true;
                best = std::move(tried);
                break;
            }
            if (round == 0 && tried.misses == 0 && tried.stacking.possible && !wide)
                wide = tried;
            if (!best || tried.misses < best->misses)
                best = tried;
            allTagged = std::all_of(l.places.begin(), l.places.end(),
                                    [](const LabelPlacement::Place& p) { return p.tagged; });
            if (tried.misses > 0 || !tried.stacking.possible)
                break;
            reserved = tried.stacking.width;
        }
        if (best && best->layout.fits)
            break;
        // With every label a tag already, a smaller scale only makes the
        // tables no shorter and the outline's room no larger.
        if (wide && allTagged)
            break;
    }
    QSizeF sheetPaper = paper;
    if ((!best || !best->layout.fits) && wide) {
        best = std::move(wide);
        sheetPaper.setWidth(paper.width() + best->stacking.width + pad);
        best->layout.widened = true;
    }
    if (!best) {
        // Not even the outline fits at the smallest scale: it is drawn at that
        // scale all the same, and the sheet says it does not fit.
        Tried tried;
        tried.layout = layout;
        const double k = scales(metric).back();
        tried.layout.drawingPerPaper = k;
        tried.layout.shift =
            QPointF(paper.width() / 2, bottom + areaHeight / 2) * k - extent.center();
        tried.layout.places = LabelPlacement::place(layout.lines, k, QRectF());
        tablesFor(tried.layout.places, tried.layout.tags, tried.lineTable, tried.curveTable);
        best = std::move(tried);
    }

    Layout result = std::move(best->layout);
    result.paper = sheetPaper;
    const double k = result.drawingPerPaper;
    result.scale = scaleText(k, metric);
    result.lineRows = best->lineTable.rows();
    result.curveRows = best->curveTable.rows();

    // The tables beside the outline, each part in a frame with its title
    // and its columns' headings.
    // Stacked again from the tables kept, which the chunks point into.
    QVector<const Table*> kept;
    if (best->lineTable.rows() > 0)
        kept << &best->lineTable;
    if (best->curveTable.rows() > 0)
        kept << &best->curveTable;
    const Stacking stacking = stack(kept, areaHeight);
    // They read left to right, ending at the paper's right margin.
    double left = sheetPaper.width() - m - stacking.width + pad;
    for (const QVector<Chunk>& column : stacking.columns) {
        double width = 0;
        for (const Chunk& chunk : column)
            width = std::max(width, chunk.table->width());
        double y = top;
        for (const Chunk& chunk : column) {
            const double height = chunk.height();
            result.pieces.push_back(
                {masterName::tableFrame, QRectF(left, y - height, width, height), QString()});
            result.pieces.push_back({masterName::tableText,
                                     QRectF(left + pad, y - pad - row, width - 2 * pad, row),
                                     chunk.table->title});
            double x = left;
            for (qsizetype c = 0; c < chunk.table->columns.size(); ++c) {
                const QStringList& texts = chunk.table->columns[c];
                QStringList lines{texts.front()};
                lines += texts.mid(1 + chunk.first, chunk.count);
                const double w = chunk.table->widths[c];
                result.pieces.push_back({masterName::tableText,
                                         QRectF(x + pad, y - pad - row * double(1 + lines.size()),
                                                w - 2 * pad, row * double(lines.size())),
                                         lines.join(u'\n')});
                x += w;
            }
            y -= height + pad;
        }
        left += width + pad;
    }

    // The band at the foot: the north arrow, the scale bar and the title block.
    const double base = m;
    result.pieces.push_back(
        {masterName::northArrow, QRectF(m + 0.1, base + 0.15, 0.35, 0.7), QString()});
    result.pieces.push_back(
        {masterName::sheetText,
         QRectF(m + 0.2, base + 0.88, LabelPlacement::textWidth(texts::caption(Caption::PlatNorth)),
                row),
         texts::caption(Caption::PlatNorth)});
    const double bar = barLength(k, metric);
    const double barInches = bar * (metric ? inchesPerMetre : 12.0) / k;
    const double barLeft = m + 0.8;
    result.pieces.push_back(
        {masterName::scaleBar, QRectF(barLeft, base + 0.5, barInches, 0.08), QString()});
    result.pieces.push_back({masterName::sheetText,
                             QRectF(barLeft - 0.03, base + 0.58 + row, 0.3, row),
                             QStringLiteral("0")});
    const QString barEnd =
        texts::caption(metric ? Caption::PlatBarMetres : Caption::PlatBarFeet).arg(number(bar));
    const double barEndWidth = LabelPlacement::textWidth(barEnd);
    result.pieces.push_back(
        {masterName::sheetText,
         QRectF(barLeft + barInches - barEndWidth / 2, base + 0.58 + row, barEndWidth, row),
         barEnd});
    result.pieces.push_back(
        {masterName::sheetText,
         QRectF(barLeft, base + 0.45 - row, LabelPlacement::textWidth(result.scale), row),
         result.scale});

    const QStringList title{sheet.title.isEmpty() ? texts::caption(Caption::PlatTitle)
                                                  : sheet.title,
                            texts::caption(Caption::PlatArea).arg(sheet.area),
                            texts::caption(Caption::PlatClosure).arg(sheet.closure),
                            texts::caption(Caption::PlatUnit).arg(sheet.unit),
                            texts::caption(Caption::PlatScale).arg(result.scale),
                            texts::caption(Caption::PlatDate).arg(sheet.date)};
    double titleWidth = 0;
    for (const QString& line : title)
        titleWidth = std::max(titleWidth, LabelPlacement::textWidth(line));
    titleWidth =
        std::min(std::max(titleInches, titleWidth + 2 * pad), sheetPaper.width() - 2 * m - 2.9);
    const QRectF block(sheetPaper.width() - m - titleWidth, base, titleWidth, bandInches);
    result.pieces.push_back({masterName::sheetFrame, block, QString()});
    result.pieces.push_back(
        {masterName::sheetText,
         QRectF(block.left() + pad, block.bottom() - pad - row * double(title.size()),
                block.width() - 2 * pad, row * double(title.size())),
         title.join(u'\n')});
    return result;
}

} // namespace drawing
