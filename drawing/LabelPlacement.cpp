#include "drawing/LabelPlacement.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace drawing {
namespace {

constexpr int arcChords = 24;
// How many rows of tags may stand off a line, one beyond the other.
constexpr int tagLevels = 16;

QPointF rotated(const QPointF& v, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {v.x() * c - v.y() * s, v.x() * s + v.y() * c};
}

double dot(const QPointF& a, const QPointF& b) {
    return a.x() * b.x() + a.y() * b.y();
}

// Whether the points of a and of b, projected on axis, lie apart.
template <typename A, typename B> bool apart(const A& a, const B& b, const QPointF& axis) {
    double aMin = 1e300, aMax = -1e300, bMin = 1e300, bMax = -1e300;
    for (const QPointF& p : a) {
        aMin = std::min(aMin, dot(p, axis));
        aMax = std::max(aMax, dot(p, axis));
    }
    for (const QPointF& p : b) {
        bMin = std::min(bMin, dot(p, axis));
        bMax = std::max(bMax, dot(p, axis));
    }
    const double slack = 1e-9 * std::max({1.0, std::abs(aMin), std::abs(bMax)});
    return aMax <= bMin + slack || bMax <= aMin + slack;
}

QPointF normalOf(const QPointF& p, const QPointF& q) {
    return {-(q.y() - p.y()), q.x() - p.x()};
}

// The advance of a character of DejaVu Sans, in ems, as the master's labels
// and the plat's texts are set; a character not listed is taken wide.
double advance(QChar c) {
    if (c.isDigit())
        return 0.636;
    switch (c.unicode()) {
    case ' ':
    case '.':
    case ',':
        return 0.318;
    case '\'':
        return 0.275;
    case '"':
        return 0.46;
    case 0x00b0: // degree sign
        return 0.5;
    case 0x0394: // Delta
        return 0.684;
    case '=':
    case '+':
        return 0.838;
    case '-':
        return 0.361;
    case '(':
    case ')':
        return 0.39;
    case 'N':
        return 0.748;
    case 'S':
    case 'E':
    case 'T':
    case 'L':
    case 'F':
        return 0.635;
    case 'W':
        return 0.989;
    case 'M':
        return 0.863;
    case 'i':
    case 'l':
        return 0.278;
    case 'f':
    case 't':
    case 'r':
        return 0.411;
    case 'm':
        return 0.974;
    default:
        break;
    }
    if (c.isLower())
        return 0.634;
    return 0.77;
}

// A grid over the drawing that finds what lies near a box without looking at
// everything: the lines' pieces and the labels placed so far, by cell.
class Grid {
public:
    explicit Grid(double cell) : cell_(cell) {}
    template <typename Points> void add(const Points& points, int item) {
        forCells(points, [&](qint64 key) { cells_[key].push_back(item); });
    }
    template <typename Points, typename Visit> bool any(const Points& points, Visit visit) const {
        bool found = false;
        forCells(points, [&](qint64 key) {
            if (found)
                return;
            const auto it = cells_.constFind(key);
            if (it == cells_.constEnd())
                return;
            for (int item : *it)
                if (visit(item)) {
                    found = true;
                    return;
                }
        });
        return found;
    }

private:
    template <typename Points, typename Each> void forCells(const Points& points, Each each) const {
        double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
        for (const QPointF& p : points) {
            minX = std::min(minX, p.x());
            minY = std::min(minY, p.y());
            maxX = std::max(maxX, p.x());
            maxY = std::max(maxY, p.y());
        }
        const auto x0 = static_cast<qint64>(std::floor(minX / cell_));
        const auto x1 = static_cast<qint64>(std::floor(maxX / cell_));
        const auto y0 = static_cast<qint64>(std::floor(minY / cell_));
        const auto y1 = static_cast<qint64>(std::floor(maxY / cell_));
        for (qint64 x = x0; x <= x1; ++x)
            for (qint64 y = y0; y <= y1; ++y)
                // The key packs both cells' numbers; shifted unsigned, as a
                // negative number may not be.
                each(static_cast<qint64>((static_cast<quint64>(x) << 32) ^
                                         (static_cast<quint64>(y) & 0xffffffffu)));
    }
    double cell_;
    QHash<qint64, QVector<int>> cells_;
};

struct Candidate {
    double position;
    int side;
    double offset;
};

} // namespace

std::pair<QPointF, QPointF> LabelPlacement::pointAt(const traverse::OutlineSegment& segment,
                                                    double position) {
    if (segment.isArc() && segment.radius > 0) {
        const QPointF centre = segment.centre();
        const QPointF at = centre + rotated(segment.from - centre, segment.sweep * position);
        const QPointF radial = at - centre;
        const double r = std::hypot(radial.x(), radial.y());
        QPointF way(-radial.y() / r, radial.x() / r);
        if (segment.sweep < 0)
            way = -way;
        return {at, way};
    }
    const QPointF run = segment.to - segment.from;
    const double length = std::hypot(run.x(), run.y());
    const QPointF way = length > 0 ? run / length : QPointF(1, 0);
    return {segment.from + run * position, way};
}

QVector<QPointF> LabelPlacement::pathOf(const traverse::OutlineSegment& segment) {
    if (!segment.isArc())
        return {segment.from, segment.to};
    QVector<QPointF> points;
    points.reserve(arcChords + 1);
    for (int k = 0; k <= arcChords; ++k)
        points.push_back(k == arcChords ? segment.to
                                        : pointAt(segment, double(k) / arcChords).first);
    return points;
}

LabelPlacement::Box LabelPlacement::boxAt(const Line& line, double position, int side,
                                          double offset, double width, double drawingPerPaper) {
    const auto [at, way] = pointAt(line.segment, position);
    const QPointF left(-way.y(), way.x());
    const QPointF outward = left * double(side * line.usualSide);
    const double k = drawingPerPaper;
    const QPointF centre = at + outward * ((offset + boxInches / 2) * k);
    const QPointF along = way * (width / 2 * k);
    const QPointF across = outward * (boxInches / 2 * k);
    return {centre - along - across, centre + along - across, centre + along + across,
            centre - along + across};
}

bool LabelPlacement::overlap(const Box& a, const Box& b) {
    for (int i = 0; i < 2; ++i) {
        if (apart(a, b, normalOf(a[i], a[i + 1])) || apart(a, b, normalOf(b[i], b[i + 1])))
            return false;
    }
    return true;
}

bool LabelPlacement::crosses(const Box& box, const QPointF& p, const QPointF& q) {
    const std::array<QPointF, 2> piece{p, q};
    return !apart(box, piece, normalOf(box[0], box[1])) &&
           !apart(box, piece, normalOf(box[1], box[2])) &&
           !(p != q && apart(box, piece, normalOf(p, q)));
}

bool LabelPlacement::inside(const Box& box, const QRectF& area) {
    return std::all_of(box.begin(), box.end(), [&](const QPointF& p) {
        return p.x() >= area.left() && p.x() <= area.right() && p.y() >= area.top() &&
               p.y() <= area.bottom();
    });
}

double LabelPlacement::textWidth(const QString& text) {
    double ems = 0;
    for (QChar c : text)
        ems += advance(c);
    // Type set at whole pixels may come out a little wider than at its size.
    return ems * textInches * 1.04;
}

QVector<LabelPlacement::Place> LabelPlacement::place(const QVector<Line>& lines,
                                                     double drawingPerPaper, const QRectF& area) {
    const double k = drawingPerPaper;
    Grid grid(0.5 * k);
    // Every piece of every line, as a pair of points.
    QVector<std::array<QPointF, 2>> pieces;
    for (const Line& line : lines) {
        const QVector<QPointF> path = pathOf(line.segment);
        for (qsizetype i = 0; i + 1 < path.size(); ++i) {
            grid.add(std::array<QPointF, 2>{path[i], path[i + 1]}, int(pieces.size()));
            pieces.push_back({path[i], path[i + 1]});
        }
    }
    // Labels placed so far are numbered after the pieces in the same grid.
    QVector<Box> placed;
    const int firstLabel = int(pieces.size());
    const auto clear = [&](const Box& box) {
        if (!inside(box, area))
            return false;
        return !grid.any(box, [&](int item) {
            if (item < firstLabel)
                return crosses(box, pieces[item][0], pieces[item][1]);
            return overlap(box, placed[item - firstLabel]);
        });
    };
    const auto keep = [&](const Box& box) {
        grid.add(box, firstLabel + int(placed.size()));
        placed.push_back(box);
    };

    QVector<Place> places(lines.size());
    // First every label that has room beside its line: its length along
    // the line, and clear of the rest.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const double paperLength =
            (line.segment.isArc() ? line.segment.arcLength() : line.segment.chordLength()) / k;
        Place& place = places[i];
        // A line that shows no label (a closing line too short to read) needs no room.
        if (line.labelWidth <= 0 && line.tagWidth <= 0) {
            const QPointF at = pointAt(line.segment, 0.5).first;
            place = Place{0.5, gapInches, 1, false, true, {at, at, at, at}};
            continue;
        }
        place.tagged = true;
        if (line.labelWidth <= 0 || line.labelWidth > paperLength)
            continue;
        // Positions that keep the label within its line's length.
        const double half = line.labelWidth / 2 / paperLength;
        for (double want : {0.5, 0.42, 0.58, 0.34, 0.66, 0.25, 0.75}) {
            const double position = std::clamp(want, half, 1 - half);
            for (int side : {1, -1}) {
                const Box box = boxAt(line, position, side, gapInches, line.labelWidth, k);
                if (clear(box)) {
                    place = Place{position, gapInches, side, false, true, box};
                    break;
                }
            }
            if (place.fits)
                break;
        }
        if (place.fits)
            keep(place.box);
    }
    // Then the tags of the rest, further off their lines where they must.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Place& place = places[i];
        if (place.fits)
            continue;
        const Line& line = lines[i];
        place.box = boxAt(line, 0.5, 1, gapInches, line.tagWidth, k);
        for (int level = 0; level < tagLevels && !place.fits; ++level) {
            const double offset = gapInches + level * boxInches * 1.1;
            for (double position : {0.5, 0.3, 0.7, 0.15, 0.85, 0.0, 1.0}) {
                for (int side : {1, -1}) {
                    const Box box = boxAt(line, position, side, offset, line.tagWidth, k);
                    if (clear(box)) {
                        place = Place{position, offset, side, true, true, box};
                        break;
                    }
                }
                if (place.fits)
                    break;
            }
        }
        if (place.fits)
            keep(place.box);
    }
    return places;
}

bool LabelPlacement::allFit(const QVector<Place>& places) {
    return std::all_of(places.begin(), places.end(), [](const Place& p) { return p.fits; });
}

} // namespace drawing
