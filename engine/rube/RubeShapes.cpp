/*
 * Turns the shape object of a scene fixture into a checked description and, in a second step, into
 * a Box2D shape. readShape picks the kind and hands over to that kind's reader, which leaves
 * through fail on bad geometry. makeShape then builds from the description without checking it
 * again, so it must be given only what readShape returned. Closed chains and loops share one path,
 * closedOutline, and every reader of line segments uses the same distance test.
 */
#include "engine/rube/RubeShapes.h"

#include "engine/rube/RubeRead.h"

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_common.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace eng {

using nlohmann::json;
using rube::fail;

namespace {

using Kind = RubeShapeDesc::Kind;

// Box2D refuses chain segments this short or shorter; we refuse them for every edge.
bool tooClose(b2Vec2 a, b2Vec2 b) {
    // Both sides are squared, which saves a square root and leaves the comparison unchanged.
    return b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop;
}

// Checks consecutive pairs only; the pair from last back to first is left to closedOutline, since
// an open chain has no such segment.
void requireSegments(const std::vector<b2Vec2>& points, const std::string& where) {
    for (std::size_t i = 1; i < points.size(); ++i)
        if (tooClose(points[i - 1], points[i])) fail(where, "two neighbouring vertices coincide");
}

// Twice the signed area of triangle o, a, b: positive for a left turn, zero for points on one
// line. The coordinates are widened to double before subtracting, so nearly equal floats don't
// lose digits.
double cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Area of the convex hull of points (monotone chain), in double precision.
double hullArea(std::vector<b2Vec2> points) {
    // Sorting by x, then y, is what lets the two passes below walk the lower and the upper side.
    // The points must not be empty, because the second pass starts from size() - 1.
    std::sort(points.begin(), points.end(),
              [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<b2Vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Drops the last kept point while it makes a right turn or lies on the line, so only true
        // corners stay.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // Walks back from the last point but one. lower = k + 1 keeps this pass from removing points
    // of the finished lower side.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    double area = 0;
    // Sums a fan of triangles around hull[0]. The hull ends with its first point repeated, and
    // that last triangle adds zero. For (0,0), (1,0), (0,1) the sum is 0.5.
    for (std::size_t i = 1; i + 1 < k; ++i)
        area += cross(hull[0], hull[i], hull[i + 1]) * 0.5;
    return area;
}

// A polygon Box2D can build: after merging vertices closer than a slop
// (Box2D merges at half of it), a hull of real area remains.
void requireSolidPolygon(const std::vector<b2Vec2>& corners, const std::string& where) {
    // Each corner is compared with every kept one, not just its neighbour. The list serves only
    // this test; the description keeps the corners as read.
    std::vector<b2Vec2> distinct;
    for (b2Vec2 corner : corners)
        if (std::none_of(distinct.begin(), distinct.end(),
                         [&](b2Vec2 kept) { return tooClose(kept, corner); }))
            distinct.push_back(corner);
    constexpr double kMinArea = 1e-4; // square world units; far above Box2D's own limit
    // The size test comes first, so hullArea never sees an empty list. Corners all on one line
    // pass the size test but give area 0 and fail here.
    if (distinct.size() < 3 || hullArea(distinct) < kMinArea) fail(where, "a polygon has no area");
}

RubeShapeDesc readCircle(const json& circle, const std::string& where) {
    RubeShapeDesc shape{.kind = Kind::Circle};
    shape.center = rube::readVec2(circle, "center", {0, 0}, where);
    shape.radius = rube::readFloat(circle, "radius", 0, where, rube::kMaxLength);
    if (shape.radius < 0) fail(where, "a circle has a negative radius");
    return shape;
}

// A corner count outside the range drops the shape without an error, while bad geometry within the
// range fails the whole read.
std::optional<RubeShapeDesc> readPolygon(const json& polygon, const std::string& where) {
    std::vector<b2Vec2> corners = rube::readVec2Array(polygon, "vertices", where);
    if (corners.size() < 2 || corners.size() > b2_maxPolygonVertices) return std::nullopt;
    // Two corners enclose nothing, so they become an edge. oneSided stays false, which makes it
    // collide on both faces.
    if (corners.size() == 2) {
        requireSegments(corners, where);
        return RubeShapeDesc{.kind = Kind::Edge, .vertices = corners};
    }
    requireSolidPolygon(corners, where);
    return RubeShapeDesc{.kind = Kind::Polygon, .vertices = corners};
}

// Missing ends both default to (0,0), so an edge without vertices is refused as coinciding.
RubeShapeDesc readEdge(const json& edge, const std::string& where) {
    RubeShapeDesc shape{.kind = Kind::Edge};
    shape.vertices = {rube::readVec2(edge, "vertex1", {0, 0}, where),
                      rube::readVec2(edge, "vertex2", {0, 0}, where)};
    requireSegments(shape.vertices, where);
    shape.ghostBefore = rube::readVec2(edge, "vertex0", {0, 0}, where);
    shape.ghostAfter = rube::readVec2(edge, "vertex3", {0, 0}, where);
    // Only an edge with both neighbours is one-sided; otherwise it collides on both faces.
    shape.oneSided = rube::readBool(edge, "hasVertex0", false, where) &&
                     rube::readBool(edge, "hasVertex3", false, where);
    return shape;
}

// A closed outline: the repeated first vertex is dropped; three corners at least.
RubeShapeDesc closedOutline(std::vector<b2Vec2> vertices, const std::string& where) {
    // Drops one closing repeat at most; if the new last vertex still touches the first, the check
    // further down refuses the outline.
    if (vertices.size() >= 2 && tooClose(vertices.front(), vertices.back())) vertices.pop_back();
    if (vertices.size() < 3) fail(where, "a closed chain needs three vertices");
    requireSegments(vertices, where);
    if (tooClose(vertices.back(), vertices.front()))
        fail(where, "two neighbouring vertices coincide");
    return RubeShapeDesc{.kind = Kind::Loop, .vertices = std::move(vertices)};
}

RubeShapeDesc readChain(const json& chain, const std::string& where) {
    std::vector<b2Vec2> vertices = rube::readVec2Array(chain, "vertices", where);
    if (vertices.size() < 2) fail(where, "a chain needs two vertices");
    // Four are needed because the repeat is dropped and three corners must remain. Three vertices
    // A, B, A therefore stay an open chain that runs out and back.
    bool closed = vertices.size() >= 4 && tooClose(vertices.front(), vertices.back());
    if (closed) return closedOutline(std::move(vertices), where);
    requireSegments(vertices, where);
    // Open chains are one-sided in Box2D 2.4: without ghosts from the file,
    // extend the end segments straight on.
    b2Vec2 first = vertices[0], second = vertices[1];
    // These are copies, so they stay valid when the vertices are moved into the shape at the end.
    b2Vec2 last = vertices.back(), beforeLast = vertices[vertices.size() - 2];
    RubeShapeDesc shape{.kind = Kind::Chain, .oneSided = true};
    // With first (0,0) and second (1,0) the made-up ghost is (-1,0), so the chain seems to run
    // straight on past its end and no corner arises there.
    shape.ghostBefore = rube::readBool(chain, "hasPrevVertex", false, where)
                            ? rube::readVec2(chain, "prevVertex", {0, 0}, where)
                            : first + (first - second);
    shape.ghostAfter = rube::readBool(chain, "hasNextVertex", false, where)
                           ? rube::readVec2(chain, "nextVertex", {0, 0}, where)
                           : last + (last - beforeLast);
    // Computed ghosts lie one whole segment away and pass; this catches ghosts given by the file.
    if (tooClose(shape.ghostBefore, first) || tooClose(shape.ghostAfter, last))
        fail(where, "a chain's ghost vertex coincides with its end");
    shape.vertices = std::move(vertices);
    return shape;
}

} // namespace

std::optional<RubeShapeDesc> readShape(const json& fixture, const std::string& where) {
    // Exactly one shape object; the first kind found wins if a file holds more.
    static const char* const kKinds[] = {"circle", "polygon", "chain", "edge", "loop"};
    for (const char* kind : kKinds) {
        auto found = fixture.find(kind);
        // An explicit null counts as absent, so the search goes on to the next kind.
        if (found == fixture.end() || found->is_null()) continue;
        std::string here = where + " " + kind;
        rube::requireObject(*found, here);
        std::string name = kind;
        if (name == "circle") return readCircle(*found, here);
        if (name == "polygon") return readPolygon(*found, here);
        if (name == "chain") return readChain(*found, here);
        if (name == "edge") return readEdge(*found, here);
        return closedOutline(rube::readVec2Array(*found, "vertices", here), here);
    }
    fail(where, "a fixture without a shape");
}

// Indexes and passes on the vertices unchecked: an edge must have two, a loop three. The caller
// owns the result.
std::unique_ptr<b2Shape> makeShape(const RubeShapeDesc& desc) {
    const std::vector<b2Vec2>& v = desc.vertices;
    const auto count = static_cast<int32>(v.size());
    switch (desc.kind) {
    case Kind::Circle: {
        auto circle = std::make_unique<b2CircleShape>();
        circle->m_p = desc.center;
        circle->m_radius = desc.radius;
        return circle;
    }
    case Kind::Polygon: {
        auto polygon = std::make_unique<b2PolygonShape>();
        // Set works out the convex hull itself, so the corners may come in any order.
        polygon->Set(v.data(), count);
        return polygon;
    }
    case Kind::Edge: {
        auto edge = std::make_unique<b2EdgeShape>();
        if (desc.oneSided)
            edge->SetOneSided(desc.ghostBefore, v[0], v[1], desc.ghostAfter);
        else
            edge->SetTwoSided(v[0], v[1]);
        return edge;
    }
    case Kind::Chain: {
        auto chain = std::make_unique<b2ChainShape>();
        chain->CreateChain(v.data(), count, desc.ghostBefore, desc.ghostAfter);
        return chain;
    }
    case Kind::Loop: {
        auto loop = std::make_unique<b2ChainShape>();
        loop->CreateLoop(v.data(), count);
        return loop;
    }
    }
    // Reached by no listed kind; it only gives the function a value on every path.
    return nullptr;
}

} // namespace eng
