/*
 * Draws a share of a sprite's quad as a triangle mesh: a rectangle, or a fan cut off at the edge
 * of the picture. Shapes are worked out in the unit square with (0, 0) at the bottom left, and
 * vertexAt turns each point into a position, texture coordinate and colour. Setters mark the mesh
 * stale, and the next draw rebuilds it once however many of them ran. The mesh stays in the space
 * of the sprite's quad, so moving the timer needs a new transform but no rebuild.
 */
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

Vec2 clamp01(Vec2 p) {
    return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
}

// Angle of a point around the centre, clockwise from straight up, in [0, 2 pi).
float clockwiseAngle(Vec2 centre, Vec2 p) {
    // Passing x before y puts zero straight up and makes angles grow clockwise: a point to the
    // right of the centre gives pi/2, one to the left gives -pi/2 and so 3 pi/2.
    float angle = std::atan2(p.x - centre.x, p.y - centre.y);
    return angle < 0 ? angle + 2 * kPi : angle;
}

// Where a ray from a point inside the unit square leaves it.
Vec2 exitPoint(Vec2 from, Vec2 direction) {
    // t is the distance, in lengths of direction, to the nearest side the ray heads for. From
    // (0.5, 0.5) along (1, 0) only the right side counts, so t is 0.5 and the exit is (1, 0.5).
    // Components within 1e-6 of zero are skipped to avoid dividing by almost nothing.
    float t = 1e9f;
    if (direction.x > 1e-6f) t = std::min(t, (1 - from.x) / direction.x);
    if (direction.x < -1e-6f) t = std::min(t, -from.x / direction.x);
    if (direction.y > 1e-6f) t = std::min(t, (1 - from.y) / direction.y);
    if (direction.y < -1e-6f) t = std::min(t, -from.y / direction.y);
    return clamp01(from + direction * t);
}

} // namespace

ProgressTimer::ProgressTimer() = default;
ProgressTimer::~ProgressTimer() = default;

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->init(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!sprite || !Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setPercentage(float percentage) {
    float clamped = std::clamp(percentage, 0.0f, 100.0f);
    // Setting the same value again keeps the built mesh.
    if (clamped == _percentage) return;
    _percentage = clamped;
    _dirty = true;
}

void ProgressTimer::setType(ProgressTimerType type) {
    _type = type;
    _dirty = true;
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    _midpoint = clamp01(midpoint);
    _dirty = true;
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    _barChangeRate = clamp01(rate);
    _dirty = true;
}

void ProgressTimer::setReverseDirection(bool reverse) {
    _reverse = reverse;
    _dirty = true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite) return;
    _sprite = sprite;
    setContentSize(sprite->getContentSize());
    _dirty = true;
}

Vertex ProgressTimer::vertexAt(Vec2 st) const {
    // Needs a sprite; draw checks for one before it calls rebuild.
    const Quad& q = _sprite->getQuad();
    auto mix = [&](const Vertex& a, const Vertex& b, float t) {
        Vertex v;
        v.position = a.position.lerp(b.position, t);
        v.u = a.u + (b.u - a.u) * t;
        v.v = a.v + (b.v - a.v) * t;
        return v;
    };
    Vertex bottom = mix(q.bl, q.br, st.x), top = mix(q.tl, q.tr, st.x);
    Vertex v = mix(bottom, top, st.y);
    // The timer's own colour and opacity (with their cascade) over the sprite's.
    Color3B tint = getDisplayedColor(), own = _sprite->getColor();
    float alpha = getDisplayedOpacity() / 255.0f * (_sprite->getOpacity() / 255.0f);
    auto channel = [&](uint8_t a, uint8_t b) {
        // Alpha is multiplied in, so vertices carry premultiplied colour: a white tint over a
        // channel of 128, at a displayed opacity of 128 on an opaque sprite, gives 128 * 0.502,
        // rounded to 64.
        return static_cast<uint8_t>(std::lround(a * b / 255.0f * alpha));
    };
    v.color = {channel(tint.r, own.r), channel(tint.g, own.g), channel(tint.b, own.b),
               static_cast<uint8_t>(std::lround(alpha * 255))};
    return v;
}

void ProgressTimer::rebuild() {
    _dirty = false;
    _vertices.clear();
    _indices.clear();
    // At zero the lists stay empty, which draw takes as nothing to show.
    if (_percentage <= 0) return;
    if (_type == ProgressTimerType::Bar)
        buildBar();
    else
        buildRadial();
}

void ProgressTimer::buildBar() {
    float alpha = _percentage / 100.0f;
    Vec2 mid = _reverse ? Vec2{1 - _midpoint.x, 1 - _midpoint.y} : _midpoint;
    // Along an axis that takes part, the shown span grows from the midpoint to the full side.
    Vec2 span{1 - _barChangeRate.x + _barChangeRate.x * alpha,
              1 - _barChangeRate.y + _barChangeRate.y * alpha};
    // The hidden part is split around the midpoint. At 25 % with rate (1, 0) the span is 0.25 wide
    // and full height: midpoint x 0 shows 0 to 0.25, 0.5 shows 0.375 to 0.625, and 1 shows 0.75 to
    // 1.
    Vec2 low{mid.x * (1 - span.x), mid.y * (1 - span.y)};
    Vec2 high{low.x + span.x, low.y + span.y};
    for (Vec2 st : {low, Vec2{high.x, low.y}, Vec2{low.x, high.y}, high})
        _vertices.push_back(vertexAt(st));
    _indices = {0, 1, 2, 2, 1, 3};
}

void ProgressTimer::buildRadial() {
    float sweep = _percentage / 100.0f * 2 * kPi;
    // Work with a clockwise sweep; the reversed one is its mirror image.
    Vec2 mid = _reverse ? Vec2{1 - _midpoint.x, _midpoint.y} : _midpoint;
    auto place = [&](Vec2 st) {
        if (_reverse) st.x = 1 - st.x;
        _vertices.push_back(vertexAt(st));
    };
    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 corner : {Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}, Vec2{0, 1}}) {
        float angle = clockwiseAngle(mid, corner);
        // A corner at angle 0 lies on the starting line, and one at or past the sweep adds nothing
        // before the exit point.
        if (angle > 0 && angle < sweep) corners.push_back({angle, corner});
    }
    std::sort(corners.begin(), corners.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    // The fan's rim must run in order of angle. At 25 % around (0.5, 0.5) it is (0.5, 1), the
    // corner (1, 1) and the exit (1, 0.5), which with the midpoint makes two triangles.
    place(mid);
    place(Vec2{mid.x, 1});
    for (const auto& corner : corners)
        place(corner.second);
    // A full turn closes exactly on its starting point instead of relying on the sine and cosine
    // of a rounded 2 pi.
    place(_percentage >= 100 ? Vec2{mid.x, 1}
                             : exitPoint(mid, Vec2{std::sin(sweep), std::cos(sweep)}));
    for (std::size_t i = 1; i + 1 < _vertices.size(); ++i)
        _indices.insert(_indices.end(),
                        {0, static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1)});
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_sprite) return;
    if (_dirty) rebuild();
    if (_indices.empty()) return;
    // Transforms a copy, because the cached vertices must stay in local space for later frames.
    std::vector<Vertex> world = _vertices;
    for (Vertex& v : world)
        v.position = nodeToWorld.apply(v.position);
    renderer.drawTriangles(_sprite->getTexture(), world.data(), world.size(), _indices.data(),
                           _indices.size(), _sprite->getDrawState());
}

} // namespace eng
