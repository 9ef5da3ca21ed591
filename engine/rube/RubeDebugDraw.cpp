/*
 * Draws the fixtures of a Box2D world as flat coloured triangles. The walk over bodies picks a
 * colour for each, turns its fixtures into world-space outlines or lines, and passes those to a
 * batch that maps the corners to target points. The batch sends itself when its indices run out,
 * and the walk must send the remainder at the end.
 */
#include "engine/rube/RubeDebugDraw.h"

#include "engine/render/Renderer.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <vector>

namespace eng {

namespace {

constexpr int kCircleSegments = 20;
constexpr float kLineWidthPoints = 2.0f;

// Collects triangles in target points and sends them in as few calls as
// 16-bit indices allow.
class ShapeBatch {
  public:
    // Lines are widened in world units before the transform, so the width is divided by the
    // transform's scale, taken as the root of its area factor. At 32 points per unit the
    // determinant is 1024, the scale 32 and the half width 1 / 32 unit. A collapsed transform
    // gives 0 instead of a division by zero.
    ShapeBatch(Renderer& renderer, const AffineTransform& worldToTarget)
        : _renderer(renderer), _toTarget(worldToTarget) {
        float scale = std::sqrt(std::fabs(worldToTarget.determinant()));
        _halfLine = scale > 0 ? kLineWidthPoints * 0.5f / scale : 0;
    }

    // Covers convex outlines only, as every triangle starts at the first corner. Twenty corners
    // give 18 triangles; fewer than three give none.
    void fan(const std::vector<b2Vec2>& outline, Color4B color) {
        for (std::size_t i = 1; i + 1 < outline.size(); ++i)
            triangle(outline[0], outline[i], outline[i + 1], color);
    }

    void line(b2Vec2 from, b2Vec2 to, Color4B color) {
        b2Vec2 along = to - from;
        // Normalize returns 0 for points that practically coincide; such a line has no direction
        // to widen across.
        if (along.Normalize() == 0) return;
        // The direction turned by a quarter and cut to half the width, so the two triangles form a
        // rectangle centred on the line.
        b2Vec2 side(-along.y * _halfLine, along.x * _halfLine);
        triangle(from - side, to - side, to + side, color);
        triangle(from - side, to + side, from + side, color);
    }

    // Empties the buffers afterwards, so that triangle can call it midway and numbering restarts
    // at 0.
    void send() {
        if (_indices.empty()) return;
        _renderer.drawTriangles(nullptr, _vertices.data(), _vertices.size(), _indices.data(),
                                _indices.size());
        _vertices.clear();
        _indices.clear();
    }

  private:
    void triangle(b2Vec2 a, b2Vec2 b, b2Vec2 c, Color4B color) {
        // Checked before a triangle begins, so its three corners stay in one batch. A full batch
        // has 65535 vertices, and its highest index, 65534, still fits 16 bits.
        if (_vertices.size() + 3 > 0xffff) send();
        for (b2Vec2 corner : {a, b, c}) {
            _indices.push_back(static_cast<uint16_t>(_vertices.size()));
            _vertices.push_back({_toTarget.apply(Vec2{corner.x, corner.y}), color});
        }
    }

    Renderer& _renderer;
    AffineTransform _toTarget;
    float _halfLine = 0;
    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
};

// Premultiplied: the renderer blends with (1, 1 - alpha).
Color4B colourOf(const b2Body& body) {
    Color4B colour = body.GetType() == b2_staticBody      ? Color4B{150, 150, 150, 255}
                     : body.GetType() == b2_kinematicBody ? Color4B{90, 140, 230, 255}
                                                          : Color4B{240, 150, 50, 255};
    uint8_t alpha = body.IsAwake() && body.IsEnabled() ? 150 : 80;
    // The product is computed as int, so it does not overflow: channel 150 at alpha 150 gives
    // 22500 / 255 = 88.
    auto scaled = [alpha](uint8_t channel) { return static_cast<uint8_t>(channel * alpha / 255); };
    return {scaled(colour.r), scaled(colour.g), scaled(colour.b), alpha};
}

void addFixture(ShapeBatch& batch, const b2Fixture& fixture, const b2Transform& xf,
                Color4B colour) {
    const b2Shape* shape = fixture.GetShape();
    switch (shape->GetType()) {
    case b2Shape::e_circle: {
        auto* circle = static_cast<const b2CircleShape*>(shape);
        b2Vec2 centre = b2Mul(xf, circle->m_p);
        std::vector<b2Vec2> outline;
        for (int i = 0; i < kCircleSegments; ++i) {
            float turn = 2 * b2_pi * static_cast<float>(i) / kCircleSegments;
            // The corners ignore the body's rotation, which makes no visible difference on a
            // circle.
            outline.push_back(centre + circle->m_radius * b2Vec2(std::cos(turn), std::sin(turn)));
        }
        batch.fan(outline, colour);
        // A spoke shows the turn.
        batch.line(centre, b2Mul(xf, circle->m_p + b2Vec2(circle->m_radius, 0)), colour);
        break;
    }
    case b2Shape::e_polygon: {
        auto* polygon = static_cast<const b2PolygonShape*>(shape);
        std::vector<b2Vec2> outline;
        // Box2D keeps polygons convex and in body coordinates, so after the transform they suit
        // fan.
        for (int32 i = 0; i < polygon->m_count; ++i)
            outline.push_back(b2Mul(xf, polygon->m_vertices[i]));
        batch.fan(outline, colour);
        break;
    }
    case b2Shape::e_edge: {
        auto* edge = static_cast<const b2EdgeShape*>(shape);
        batch.line(b2Mul(xf, edge->m_vertex1), b2Mul(xf, edge->m_vertex2), colour);
        break;
    }
    case b2Shape::e_chain: {
        auto* chain = static_cast<const b2ChainShape*>(shape);
        // A closed chain needs no extra segment, because Box2D stores its first vertex again at
        // the end.
        for (int32 i = 1; i < chain->m_count; ++i)
            batch.line(b2Mul(xf, chain->m_vertices[i - 1]), b2Mul(xf, chain->m_vertices[i]),
                       colour);
        break;
    }
    default:
        break;
    }
}

} // namespace

void drawWorldShapes(const b2World& world, Renderer& renderer,
                     const AffineTransform& worldToTarget) {
    ShapeBatch batch(renderer, worldToTarget);
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        Color4B colour = colourOf(*body);
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture;
             fixture = fixture->GetNext()) {
            addFixture(batch, *fixture, body->GetTransform(), colour);
        }
    }
    // Without this the triangles gathered since the last full batch would not be drawn.
    batch.send();
}

} // namespace eng
