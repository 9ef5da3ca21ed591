#pragma once
// The bodies of a scene file with their fixtures, read and checked before
// anything is built: Box2D asserts (and stops the program) on a dynamic
// body whose fixtures leave it no rotational inertia, so such a body is
// refused here instead, as is any value Box2D would refuse.

#include "engine/rube/RubeProperties.h"
#include "engine/rube/RubeShapes.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace eng {

struct RubeFixtureDesc {
    std::string name, path;
    b2FixtureDef def; // everything but the shape
    RubeShapeDesc shape;
    RubeProperties properties;
};

struct RubeBodyDesc {
    std::string name, path;
    b2BodyDef def;
    bool hasMassData = false; // the file overrides the mass the fixtures give
    b2MassData massData{};
    std::vector<RubeFixtureDesc> fixtures;
    RubeProperties properties;
};

/// Reads and checks one body object. Throws RubeFormatError.
RubeBodyDesc readBody(const nlohmann::json& body, const std::string& where);

/// Makes the body and its fixtures in world; fixtures receives them in file order.
b2Body* createBody(b2World& world, const RubeBodyDesc& desc, std::vector<b2Fixture*>& fixtures);

} // namespace eng
