/*
 * Moves a node along a cubic curve through a list of points. Creation copies the point list into
 * the action and update() hands the progress to positionAt(), which picks a segment, blends its
 * four neighbouring points and returns a position that is set on the target. Progress is split by
 * segment count and not by length, so the node moves faster over long segments. The Catmull-Rom
 * variant only fixes the tension at 0 and shares the rest.
 */
#include "engine/actions/SplineActions.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

// --- PointArray -----------------------------------------------------------------

PointArray* PointArray::create(std::size_t capacity) {
    return createAutoreleased<PointArray>(capacity);
}

bool PointArray::init(std::size_t capacity) {
    _points.reserve(capacity);
    return true;
}

void PointArray::addControlPoint(Vec2 point) {
    _points.push_back(point);
}

void PointArray::insertControlPoint(Vec2 point, std::size_t index) {
    // An index past the end becomes an append, because inserting beyond end() is undefined.
    index = std::min(index, _points.size());
    _points.insert(_points.begin() + static_cast<std::ptrdiff_t>(index), point);
}

void PointArray::replaceControlPoint(Vec2 point, std::size_t index) {
    if (index < _points.size()) _points[index] = point;
}

void PointArray::removeControlPointAtIndex(std::size_t index) {
    if (index < _points.size()) _points.erase(_points.begin() + static_cast<std::ptrdiff_t>(index));
}

Vec2 PointArray::getControlPointAtIndex(long index) const {
    if (_points.empty()) return {};
    long last = static_cast<long>(_points.size()) - 1;
    return _points[static_cast<std::size_t>(std::clamp(index, 0L, last))];
}

// --- CardinalSplineTo -------------------------------------------------------------

CardinalSplineTo* CardinalSplineTo::create(float seconds, const PointArray* points, float tension) {
    if (!points || points->count() == 0) return nullptr;
    return createAutoreleased<CardinalSplineTo>(seconds, points->getControlPoints(), tension);
}

bool CardinalSplineTo::init(float seconds, const std::vector<Vec2>& points, float tension) {
    _points = points;
    _tension = tension;
    return initWithDuration(seconds);
}

Vec2 CardinalSplineTo::positionAt(float t) const {
    long count = static_cast<long>(_points.size());
    if (count == 1) return _points[0];
    // Indexes outside the list repeat the end point, which gives the first and last segments the
    // outer neighbour their tangents need.
    auto at = [&](long i) {
        return _points[static_cast<std::size_t>(std::clamp(i, 0L, count - 1))];
    };
    long segments = count - 1;
    float scaled = t * static_cast<float>(segments);
    // Four points make 3 segments: t = 0.5 gives scaled = 1.5, so segment 1 and u = 0.5, halfway
    // between points 1 and 2. The upper clamp keeps t = 1 in the last segment instead of starting
    // one that does not exist.
    long segment = std::clamp(static_cast<long>(std::floor(scaled)), 0L, segments - 1);
    float u = scaled - static_cast<float>(segment);
    if (t >= 1) u = 1; // exactly on the last point
    Vec2 p0 = at(segment - 1), p1 = at(segment), p2 = at(segment + 1), p3 = at(segment + 2);
    // Hermite curve from p1 to p2 with tangents scaled by (1 - tension) / 2.
    float s = (1 - _tension) / 2;
    Vec2 m1 = (p2 - p0) * s, m2 = (p3 - p1) * s;
    float u2 = u * u, u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    // Returning the point itself avoids rounding in the weights, so the move ends exactly on its
    // last point.
    if (u == 1) return p2;
    return p1 * h00 + m1 * h10 + p2 * h01 + m2 * h11;
}

void CardinalSplineTo::update(float t) {
    if (_target) _target->setPosition(positionAt(t));
}

CardinalSplineTo* CardinalSplineTo::clone() const {
    return createAutoreleased<CardinalSplineTo>(_duration, _points, _tension);
}

CatmullRomTo* CatmullRomTo::create(float seconds, const PointArray* points) {
    if (!points || points->count() == 0) return nullptr;
    return createAutoreleased<CatmullRomTo>(seconds, points->getControlPoints());
}

CatmullRomTo* CatmullRomTo::clone() const {
    return createAutoreleased<CatmullRomTo>(_duration, _points);
}

} // namespace eng
