/*
 * Reads body objects from JSON into checked descriptions, then builds Box2D bodies from them.
 * Reading goes from the body's definition to its mass data and then its fixtures, and throws at
 * the first value that does not fit, so nothing has been made in the world by then. The inertia
 * checks replay the sums Box2D will do while fixtures are attached, which ties them to the order
 * in which createBody works: body, fixtures in order, then the mass override.
 */
#include "engine/rube/RubeBodies.h"

#include "engine/rube/RubeRead.h"

#include <box2d/b2_shape.h>
#include <box2d/b2_world.h>
#include <nlohmann/json.hpp>

#include <cfloat>
#include <limits>

namespace eng {

using nlohmann::json;
using rube::fail;

namespace {

float nonNegative(const json& object, const char* key, float fallback, const std::string& where) {
    float value = rube::readFloat(object, key, fallback, where);
    if (value < 0) fail(where, std::string("'") + key + "' must not be negative");
    return value;
}

// Sets dropped when readShape yields no shape; the caller then discards the description. The
// custom properties are read even so, and an error in them still refuses the scene.
RubeFixtureDesc readFixture(const json& fixture, const std::string& where, bool& dropped) {
    rube::requireObject(fixture, where);
    RubeFixtureDesc desc;
    desc.name = rube::readString(fixture, "name", where);
    // Error texts carry the name once it is known, for example "body 3 fixture 0 'wheel'" when
    // where is "body 3 fixture 0".
    std::string here = desc.name.empty() ? where : where + " '" + desc.name + "'";
    desc.path = rube::readString(fixture, "path", here);
    desc.def.density = nonNegative(fixture, "density", 0, here);
    desc.def.friction = nonNegative(fixture, "friction", 0, here);
    desc.def.restitution = nonNegative(fixture, "restitution", 0, here);
    desc.def.isSensor = rube::readBool(fixture, "sensor", false, here);
    // The ranges are those of Box2D's 16-bit fields, so the casts cannot cut a value. The
    // fallbacks match Box2D's own defaults: category 1, collide with everything, no group.
    desc.def.filter.categoryBits =
        static_cast<uint16>(rube::readInt(fixture, "filter-categoryBits", 1, 0, 0xffff, here));
    desc.def.filter.maskBits =
        static_cast<uint16>(rube::readInt(fixture, "filter-maskBits", 0xffff, 0, 0xffff, here));
    desc.def.filter.groupIndex =
        static_cast<int16>(rube::readInt(fixture, "filter-groupIndex", 0, -32768, 32767, here));
    std::optional<RubeShapeDesc> shape = readShape(fixture, here);
    dropped = !shape;
    if (shape) desc.shape = std::move(*shape);
    auto properties = fixture.find("customProperties");
    if (properties != fixture.end()) desc.properties = RubeProperties::read(*properties, here);
    return desc;
}

// Box2D subtracts m·|c|² from the inertia about the origin and asserts that
// something positive is left, in float arithmetic. Computed here in double,
// with a margin that covers the rounding of Box2D's float sums.
bool keepsInertia(double mass, double centerX, double centerY, double inertia, std::size_t terms) {
    if (inertia <= 0) return true; // Box2D then treats the body as not rotating
    // Moves the inertia from the body's origin to its centre of mass. Mass 2 at (3, 0) with
    // inertia 20 leaves 20 - 2 * 9 = 2, which passes; with inertia 18 nothing is left and the body
    // is refused.
    double centred = inertia - mass * (centerX * centerX + centerY * centerY);
    // Scales with the inertia and the number of summed fixtures, as rounding errors do. One
    // fixture of mass 1 at x = 1000 with inertia 1000000.5 leaves 0.5, but the margin is about
    // 2.4, so it is refused.
    double margin = (16.0 + 4.0 * static_cast<double>(terms)) * FLT_EPSILON * inertia;
    return centred > margin;
}

// Box2D recomputes the mass after every fixture with density: each of those
// intermediate bodies must keep its inertia too.
void requireInertiaAsBuilt(const RubeBodyDesc& desc, const std::string& where) {
    // Running totals over the fixtures so far; the moments are mass times centre, so dividing them
    // by the mass gives the common centre.
    double mass = 0, momentX = 0, momentY = 0, inertia = 0;
    std::size_t terms = 0;
    for (const RubeFixtureDesc& fixture : desc.fixtures) {
        // Box2D skips fixtures without density when it sums the mass, so they must not count here
        // either.
        if (fixture.def.density == 0) continue;
        b2MassData part;
        makeShape(fixture.shape)->ComputeMass(&part, fixture.def.density);
        constexpr float kLeast = 1e-20f;
        // Also catches a mass of exactly 0, which would make the divisions below meaningless. An
        // inertia of 0 is let through, since keepsInertia accepts it.
        if (part.mass < kLeast || (part.I > 0 && part.I < kLeast))
            fail(where, "a fixture too small to weigh anything");
        mass += part.mass;
        momentX += double(part.mass) * part.center.x;
        momentY += double(part.mass) * part.center.y;
        inertia += part.I;
        ++terms;
        // Must stay inside the loop: a later fixture could bring the total back into range, but
        // Box2D would already have asserted on the body as it stood before.
        if (!keepsInertia(mass, momentX / mass, momentY / mass, inertia, terms))
            fail(where, "its fixtures lie too far from the body for their size");
    }
}

void readMassData(const json& body, RubeBodyDesc& desc, const std::string& where) {
    // One of the three keys is enough to override the mass; the others then read as zero.
    desc.hasMassData = body.contains("massData-mass") || body.contains("massData-center") ||
                       body.contains("massData-I");
    if (!desc.hasMassData) return;
    desc.massData.mass = nonNegative(body, "massData-mass", 0, where);
    desc.massData.center = rube::readVec2(body, "massData-center", {0, 0}, where);
    desc.massData.I = nonNegative(body, "massData-I", 0, where);
    constexpr float kLeast = 1e-20f;
    const b2MassData& m = desc.massData;
    if ((m.mass > 0 && m.mass < kLeast) || (m.I > 0 && m.I < kLeast))
        fail(where, "mass data too small to weigh anything");
    // Box2D ignores mass data on bodies that are not dynamic and leaves the inertia unused under
    // fixed rotation, so there is nothing to check.
    if (desc.def.type != b2_dynamicBody || desc.def.fixedRotation) return;
    // Box2D takes a mass of 0 as 1.
    double mass = m.mass > 0 ? m.mass : 1.0;
    if (!keepsInertia(mass, m.center.x, m.center.y, m.I, 1))
        fail(where, "mass data with less inertia than its centre needs");
}

} // namespace

// A fixture without a usable shape is left out, while error texts go on counting by position in
// the file. A missing "awake" gives a sleeping body, unlike Box2D's own default.
RubeBodyDesc readBody(const json& body, const std::string& where) {
    rube::requireObject(body, where);
    RubeBodyDesc desc;
    desc.name = rube::readString(body, "name", where);
    std::string here = desc.name.empty() ? where : where + " '" + desc.name + "'";
    desc.path = rube::readString(body, "path", here);
    b2BodyDef& def = desc.def;
    def.type = static_cast<b2BodyType>(rube::readInt(body, "type", 0, 0, 2, here));
    def.position = rube::readVec2(body, "position", {0, 0}, here);
    def.angle = rube::readFloat(body, "angle", 0, here);
    def.linearVelocity = rube::readVec2(body, "linearVelocity", {0, 0}, here, rube::kMaxQuantity);
    def.angularVelocity = rube::readFloat(body, "angularVelocity", 0, here);
    def.linearDamping = nonNegative(body, "linearDamping", 0, here);
    def.angularDamping = nonNegative(body, "angularDamping", 0, here);
    def.gravityScale = rube::readFloat(body, "gravityScale", 1, here);
    def.bullet = rube::readBool(body, "bullet", false, here);
    def.fixedRotation = rube::readBool(body, "fixedRotation", false, here);
    def.awake = rube::readBool(body, "awake", false, here);
    def.allowSleep = rube::readBool(body, "allowSleep", true, here);
    def.enabled = rube::readBool(body, "active", true, here);
    // Needs def.type and def.fixedRotation filled in already, because they decide whether the
    // inertia is checked.
    readMassData(body, desc, here);

    const json& fixtures = rube::readArray(body, "fixture", here);
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        bool dropped = false;
        RubeFixtureDesc fixture =
            readFixture(fixtures[i], here + " fixture " + std::to_string(i), dropped);
        if (!dropped) desc.fixtures.push_back(std::move(fixture));
    }
    // Needed even when the file gives mass data: createBody attaches the fixtures first, and Box2D
    // computes their mass before the override replaces it.
    if (def.type == b2_dynamicBody && !def.fixedRotation) requireInertiaAsBuilt(desc, here);
    auto properties = body.find("customProperties");
    if (properties != body.end()) desc.properties = RubeProperties::read(*properties, here);
    return desc;
}

// Expects a description that passed readBody, and must not run during a world step, when Box2D
// refuses new bodies. New fixtures are appended, so entries already in the vector stay.
b2Body* createBody(b2World& world, const RubeBodyDesc& desc, std::vector<b2Fixture*>& fixtures) {
    b2Body* body = world.CreateBody(&desc.def);
    for (const RubeFixtureDesc& fixture : desc.fixtures) {
        std::unique_ptr<b2Shape> shape = makeShape(fixture.shape);
        b2FixtureDef def = fixture.def;
        def.shape = shape.get(); // Box2D copies the shape
        fixtures.push_back(body->CreateFixture(&def));
    }
    // Has to follow the fixtures, since attaching one with density recomputes the mass and would
    // wipe out the override.
    if (desc.hasMassData) body->SetMassData(&desc.massData);
    // Box2D 2.4 leaves a dynamic body without density massless, and so
    // immovable: joints pulling on it can drive the solver to infinity. The
    // scenes expect the older rule, a mass of 1 that does not turn.
    if (body->GetType() == b2_dynamicBody && body->GetMass() <= 0) {
        b2MassData unit{.mass = 1, .center = {0, 0}, .I = 0};
        body->SetMassData(&unit);
    }
    return body;
}

} // namespace eng
