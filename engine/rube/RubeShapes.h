#pragma once
// The shape of a fixture as a scene file gives it, checked so that building
// it can never trip one of Box2D's own assertions (degenerate polygons,
// vertices closer than Box2D welds, closed chains of fewer than three
// corners), and turned into a Box2D shape.

#include <box2d/b2_math.h>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class b2Shape;

namespace eng {

struct RubeShapeDesc {
    enum class Kind { Circle, Polygon, Edge, Chain, Loop };
    Kind kind = Kind::Circle;
    b2Vec2 center{0, 0}; // circle
    float radius = 0;    // circle
    /// Polygon corners, edge ends (two), chain or loop vertices (a loop without its repeat).
    std::vector<b2Vec2> vertices;
    /// Ghost vertices: before the first and after the last vertex of an open
    /// chain, or before and after a one-sided edge.
    bool oneSided = false;
    b2Vec2 ghostBefore{0, 0}, ghostAfter{0, 0};
};

/// Reads the one shape of a fixture object; nullopt for a polygon the format
/// drops (fewer than 2 or more than 8 vertices). Throws RubeFormatError.
std::optional<RubeShapeDesc> readShape(const nlohmann::json& fixture, const std::string& where);

/// Builds the Box2D shape of a description readShape returned.
std::unique_ptr<b2Shape> makeShape(const RubeShapeDesc& shape);

} // namespace eng
