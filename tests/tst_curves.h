#pragma once

// What the sources of tst_curves share: the class and its helpers.

#include "reading/CallList.h"
#include "reading/CurveText.h"
#include "texts/Texts.h"
#include "traverse/Curve.h"
#include "traverse/OutlinePlan.h"

#include <QtTest>
#include <cmath>

using namespace traverse;
using namespace reading;

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double degree = pi / 180;
const double inchesPerFoot = inchesPer(LengthUnit::Foot);
constexpr double squareFeetPerAcre = 43560;

using texts::Direction;

inline Bearing bearing(Direction ns, double deg, double min, double sec, Direction we) {
    return Bearing::quadrant(ns, {deg, min, sec}, we);
}

inline Length feet(double value) {
    return Length{value, LengthUnit::Foot};
}

// A curve as a deed gives it, built up one datum at a time.
struct Given {
    CurveGiven curve;
    Given(CurveSide side) { curve.side = side; }
    Given& radius(double r) {
        curve.radius = feet(r);
        return *this;
    }
    Given& delta(double deg, double min = 0, double sec = 0) {
        curve.delta = AngleParts{deg, min, sec};
        return *this;
    }
    Given& arc(double l) {
        curve.arc = feet(l);
        return *this;
    }
    Given& chord(double c) {
        curve.chord = feet(c);
        return *this;
    }
    Given& tangentLength(double t) {
        curve.tangentLength = feet(t);
        return *this;
    }
    Given& chordBearing(const Bearing& b) {
        curve.chordBearing = b;
        return *this;
    }
    Given& radial(const Bearing& b) {
        curve.radialBearing = b;
        return *this;
    }
    Given& tangent() {
        curve.tangent = true;
        return *this;
    }
    Given& major() {
        curve.major = true;
        return *this;
    }
    // Its lengths' numbers in a unit its words name.
    Given& named(LengthUnit unit) {
        for (std::optional<Length>* l :
             {&curve.radius, &curve.arc, &curve.chord, &curve.tangentLength})
            if (*l)
                **l = Length{(*l)->value, unit};
        curve.radiusNamed = curve.radius.has_value();
        curve.arcNamed = curve.arc.has_value();
        curve.chordNamed = curve.chord.has_value();
        curve.tangentLengthNamed = curve.tangentLength.has_value();
        return *this;
    }
    operator CurveGiven() const { return curve; }
};

// A direction as an angle in degrees from 0 to 360.
inline double degreesOf(double direction) {
    double d = std::fmod(direction / degree, 360);
    return d < 0 ? d + 360 : d;
}

inline Call line(const Bearing& b, double length) {
    return Call::line(b, feet(length));
}

// The area enclosed by the calls, the arcs flattened into many short chords
// about centres found from the deed's own data by rotating the radius, apart
// from the solver: each curve here gives its radius, its chord and its chord
// bearing, and some their arc. The radius and the arc, where given, fix the
// curve's angle, the chord being the rounded figure worked out of them.
// Square feet, positive.
struct FlatCall {
    bool curve = false;
    Bearing bearing; // a line's, or a curve's chord's
    double length = 0;
    double radius = 0;
    CurveSide side = CurveSide::Right;
    double arc = 0; // none: the chord fixes the angle
};
inline double flattenedArea(const QVector<FlatCall>& calls) {
    QVector<QPointF> points{QPointF(0, 0)};
    for (const FlatCall& c : calls) {
        const QPointF from = points.last();
        const double theta = c.bearing.directionAngle();
        if (!c.curve) {
            points.push_back(from + QPointF(std::cos(theta), std::sin(theta)) * c.length);
            continue;
        }
        const double delta =
            c.arc > 0 ? c.arc / c.radius : 2 * std::asin(c.length / (2 * c.radius));
        const double s = c.side == CurveSide::Left ? 1 : -1;
        // From the start the centre lies off the chord by the half-angle's
        // complement, on the side the curve turns to.
        const double toCentre = theta + s * (pi / 2 - delta / 2);
        const QPointF centre = from + QPointF(std::cos(toCentre), std::sin(toCentre)) * c.radius;
        const QPointF r0 = from - centre;
        constexpr int steps = 20000;
        for (int k = 1; k <= steps; ++k) {
            const double a = s * delta * k / steps;
            points.push_back(centre + QPointF(r0.x() * std::cos(a) - r0.y() * std::sin(a),
                                              r0.x() * std::sin(a) + r0.y() * std::cos(a)));
        }
    }
    double twice = 0;
    for (int i = 0; i + 1 < points.size(); ++i)
        twice += points[i].x() * points[i + 1].y() - points[i + 1].x() * points[i].y();
    twice += points.last().x() * points[0].y() - points[0].x() * points.last().y();
    return std::fabs(twice) / 2;
}

inline double planSquareFeet(const OutlinePlan& plan) {
    return std::fabs(plan.signedArea) / (inchesPerFoot * inchesPerFoot);
}

} // namespace

class TestCurves : public QObject {
    Q_OBJECT

private slots:
    void solve_data();
    void solve();
    void refuse_data();
    void refuse();
    void compoundAndReverse();
    void segmentArea_data();
    void segmentArea();
    void publishedLots_data();
    void publishedLots();
    void unreadableCurveDrawsNothing();
    void disagreementNamesTheCall();
    void quickEntry_data();
    void quickEntry();
    void quickEntryRefused_data();
    void quickEntryRefused();
    void callListKeepsCurves();
    void curveTextInLocale_data();
    void curveTextInLocale();
    void deedPhrases_data();
    void deedPhrases();
    void chordAsTheCall_data();
    void chordAsTheCall();
    void deedPhrasesRefused_data();
    void deedPhraseInACommaLocale_data();
    void deedPhraseInACommaLocale();
    void deedPhrasesRefused();
    void descriptionWithCurves();
    void curveLedTo_data();
    void curveLedTo();
    void tieAlongACurve();
};

Q_DECLARE_METATYPE(CurveGiven)
Q_DECLARE_METATYPE(QVector<CurveDisagreement::What>)
Q_DECLARE_METATYPE(QVector<FlatCall>)
Q_DECLARE_METATYPE(Calls)
