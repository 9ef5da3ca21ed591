/*
 * Turns the joints of a scene file into Box2D joints in two steps that meet only in RubeJointDesc.
 * readJoint checks the JSON and fills a description without needing a world, throwing at the first
 * value it refuses; createJoint later picks the two bodies by index and builds the joint from that
 * description. Both steps switch on desc.type, so a new kind needs a name in the type table, a
 * case that reads its values and a case that makes it. Creation has to wait until the bodies have
 * their final masses.
 */
#include "engine/rube/RubeJoints.h"

#include "engine/rube/RubeRead.h"

#include <box2d/b2_distance_joint.h>
#include <box2d/b2_friction_joint.h>
#include <box2d/b2_motor_joint.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_wheel_joint.h>
#include <box2d/b2_world.h>
#include <nlohmann/json.hpp>

#include <map>

namespace eng {

using nlohmann::json;
using rube::fail;
using Type = RubeJointDesc::Type;

namespace {

// Farther than any two bodies of a scene can be apart (world units).
constexpr float kSpringReach = 10 * rube::kMaxLength;

// The table is built once and matched by exact, case-sensitive spelling. A missing type reads as
// an empty string, which is not in the table, so it is refused like an unknown one.
Type readType(const json& joint, const std::string& where) {
    static const std::map<std::string, Type> kTypes = {
        {"revolute", Type::Revolute}, {"prismatic", Type::Prismatic}, {"distance", Type::Distance},
        {"wheel", Type::Wheel},       {"weld", Type::Weld},           {"friction", Type::Friction},
        {"motor", Type::Motor},       {"rope", Type::Rope},           {"mouse", Type::Mouse}};
    std::string name = rube::readString(joint, "type", where);
    auto found = kTypes.find(name);
    if (found == kTypes.end()) fail(where, "unknown joint type '" + name + "'");
    return found->second;
}

float nonNegative(const json& joint, const char* key, const std::string& where) {
    float value = rube::readFloat(joint, key, 0, where);
    if (value < 0) fail(where, std::string("'") + key + "' must not be negative");
    return value;
}

// A missing axis falls back to (0, 0) and is refused, so whatever is returned has length 1: (3, 4)
// has length 5 and becomes (0.6, 0.8).
b2Vec2 unitAxis(const json& joint, const std::string& where) {
    // Older files call body A's axis "localAxis1".
    const char* key = joint.contains("localAxisA") ? "localAxisA" : "localAxis1";
    b2Vec2 axis = rube::readVec2(joint, key, {0, 0}, where);
    // Has to come before Normalize, which leaves a vector of almost no length unchanged instead of
    // making it a unit vector.
    if (axis.Length() < 1e-3f) fail(where, "a joint axis of no length");
    axis.Normalize();
    return axis;
}

// Shared by revolute and prismatic joints; the strongest motor effort is left to the caller
// because its key differs (a torque or a force).
void readLimitsAndMotor(const json& joint, RubeJointDesc& desc, const std::string& where) {
    desc.enableLimit = rube::readBool(joint, "enableLimit", false, where);
    desc.lower = rube::readFloat(joint, "lowerLimit", 0, where);
    desc.upper = rube::readFloat(joint, "upperLimit", 0, where);
    // Checked even when the limit is disabled. Equal limits pass, and so does leaving both out,
    // which gives 0 and 0.
    if (desc.lower > desc.upper) fail(where, "the lower limit is above the upper");
    desc.enableMotor = rube::readBool(joint, "enableMotor", false, where);
    desc.motorSpeed = rube::readFloat(joint, "motorSpeed", 0, where);
}

// Springs far stiffer than a 60 Hz step can show would give Box2D stiffness
// beyond any float (it asserts on that): frequency and ratio are bounded.
void readSpring(const json& joint, const char* frequencyKey, const char* ratioKey,
                RubeJointDesc& desc, const std::string& where) {
    // Handed to readFloat as its limit, so 1500 is refused there and the test below only has to
    // catch negative values.
    constexpr float kMaxSpring = 1000;
    desc.frequency = rube::readFloat(joint, frequencyKey, 0, where, kMaxSpring);
    desc.dampingRatio = rube::readFloat(joint, ratioKey, 0, where, kMaxSpring);
    if (desc.frequency < 0 || desc.dampingRatio < 0)
        fail(where, "a spring's frequency and damping must not be negative");
}

// Needs desc.type to be set already. Only the keys of that kind are read: fields of other kinds
// keep their defaults, and keys that do not belong to the kind are ignored without an error.
void readKindValues(const json& joint, RubeJointDesc& desc, const std::string& where) {
    switch (desc.type) {
    case Type::Revolute:
        desc.refAngle = rube::readFloat(joint, "refAngle", 0, where);
        readLimitsAndMotor(joint, desc, where);
        desc.maxMotorTorque = nonNegative(joint, "maxMotorTorque", where);
        break;
    case Type::Prismatic:
        desc.axis = unitAxis(joint, where);
        desc.refAngle = rube::readFloat(joint, "refAngle", 0, where);
        readLimitsAndMotor(joint, desc, where);
        desc.maxMotorForce = nonNegative(joint, "maxMotorForce", where);
        break;
    case Type::Distance:
        desc.length = rube::readFloat(joint, "length", 0, where, rube::kMaxLength);
        if (desc.length < 0) fail(where, "'length' must not be negative");
        readSpring(joint, "frequency", "dampingRatio", desc, where);
        break;
    case Type::Wheel:
        desc.axis = unitAxis(joint, where);
        desc.enableMotor = rube::readBool(joint, "enableMotor", false, where);
        desc.motorSpeed = rube::readFloat(joint, "motorSpeed", 0, where);
        desc.maxMotorTorque = nonNegative(joint, "maxMotorTorque", where);
        // Wheel joints spell their spring keys differently from the other kinds, which is why
        // readSpring takes the key names as arguments.
        readSpring(joint, "springFrequency", "springDampingRatio", desc, where);
        break;
    case Type::Weld:
        desc.refAngle = rube::readFloat(joint, "refAngle", 0, where);
        readSpring(joint, "frequency", "dampingRatio", desc, where);
        break;
    case Type::Friction:
        desc.maxForce = nonNegative(joint, "maxForce", where);
        desc.maxTorque = nonNegative(joint, "maxTorque", where);
        break;
    case Type::Motor:
        desc.linearOffset = rube::readVec2(joint, "linearOffset", {0, 0}, where);
        // A motor joint has no reference angle of its own, so the field carries its angular offset
        // until makeJoint copies it there.
        desc.refAngle = rube::readFloat(joint, "refAngle", 0, where);
        desc.maxForce = nonNegative(joint, "maxForce", where);
        desc.maxTorque = nonNegative(joint, "maxTorque", where);
        desc.correctionFactor = rube::readFloat(joint, "correctionFactor", 0, where);
        if (desc.correctionFactor < 0 || desc.correctionFactor > 1)
            fail(where, "'correctionFactor' must lie between 0 and 1");
        break;
    case Type::Rope:
        desc.maxLength = rube::readFloat(joint, "maxLength", 0, where, rube::kMaxLength);
        if (desc.maxLength < 0) fail(where, "'maxLength' must not be negative");
        break;
    case Type::Mouse:
        desc.target = rube::readVec2(joint, "target", {0, 0}, where);
        desc.maxForce = nonNegative(joint, "maxForce", where);
        readSpring(joint, "frequency", "dampingRatio", desc, where);
        break;
    }
}

// With 3 bodies, 0 to 2 pass and 3 is refused. A missing key gives 0 without a range check, so the
// result names a body only if bodyCount is at least 1.
int readBodyIndex(const json& joint, const char* key, int bodyCount, const std::string& where) {
    return static_cast<int>(rube::readInt(joint, key, 0, 0, bodyCount - 1, where));
}

template <class Def> void setCommon(Def& def, const RubeJointDesc& desc, b2Body* a, b2Body* b) {
    def.bodyA = a;
    def.bodyB = b;
    def.collideConnected = desc.collideConnected;
    // Motor and mouse definitions have no local anchors, so this block is dropped at compile time
    // for them; makeJoint deals with the mouse joint's anchor itself.
    if constexpr (requires { def.localAnchorA; }) {
        def.localAnchorA = desc.anchorA;
        def.localAnchorB = desc.anchorB;
    }
}

// Covers two kinds with one Box2D joint, told apart by the range between minLength and maxLength:
// a rope has a range and no spring, a springy distance joint has a range and a spring, and a rigid
// one has no range at all.
b2Joint* makeDistance(b2World& world, const RubeJointDesc& desc, b2Body* a, b2Body* b) {
    b2DistanceJointDef def;
    setCommon(def, desc, a, b);
    if (desc.type == Type::Rope) {
        // A rope holds its bodies no farther apart than its length, and lets them come closer.
        def.length = def.maxLength = desc.maxLength;
        def.minLength = 0;
        // Without stiffness nothing pulls towards the rest length, so a rope of 5 acts only once
        // its anchors are 5 units apart.
        def.stiffness = def.damping = 0;
    } else if (desc.frequency > 0) {
        // The rest length the spring pulls back to; the stops on either side are set apart from it
        // so that it can both shorten and stretch.
        def.length = desc.length;
        def.minLength = 0;
        // A spring without end stops; the upper stop stays finite, since Box2D
        // multiplies its distance by the joint's mass, which may be 0.
        def.maxLength = kSpringReach;
        // Reads the masses of both bodies. For two bodies of mass 2 the effective mass is 2 * 2 /
        // (2 + 2) = 1, and 1 Hz gives a stiffness of (2 * pi)^2, about 39.5.
        b2LinearStiffness(def.stiffness, def.damping, desc.frequency, desc.dampingRatio, a, b);
    } else {
        // Equal stops make Box2D hold the distance exactly. A frequency of 0 leads here, and the
        // damping ratio then has no effect.
        def.length = def.minLength = def.maxLength = desc.length; // rigid
    }
    return world.CreateJoint(&def);
}

// Each definition can be a local variable because Box2D copies what it needs while creating the
// joint. The world owns the result, so callers must not delete it.
b2Joint* makeJoint(b2World& world, const RubeJointDesc& desc, b2Body* a, b2Body* b) {
    switch (desc.type) {
    case Type::Revolute: {
        b2RevoluteJointDef def;
        setCommon(def, desc, a, b);
        def.referenceAngle = desc.refAngle;
        def.enableLimit = desc.enableLimit;
        // For a revolute joint the shared limits are angles in radians; the prismatic case below
        // uses the same two fields as distances along the axis.
        def.lowerAngle = desc.lower;
        def.upperAngle = desc.upper;
        def.enableMotor = desc.enableMotor;
        def.motorSpeed = desc.motorSpeed;
        def.maxMotorTorque = desc.maxMotorTorque;
        return world.CreateJoint(&def);
    }
    case Type::Prismatic: {
        b2PrismaticJointDef def;
        setCommon(def, desc, a, b);
        def.localAxisA = desc.axis;
        def.referenceAngle = desc.refAngle;
        def.enableLimit = desc.enableLimit;
        def.lowerTranslation = desc.lower;
        def.upperTranslation = desc.upper;
        def.enableMotor = desc.enableMotor;
        def.motorSpeed = desc.motorSpeed;
        def.maxMotorForce = desc.maxMotorForce;
        return world.CreateJoint(&def);
    }
    case Type::Distance:
    case Type::Rope:
        return makeDistance(world, desc, a, b);
    case Type::Wheel: {
        b2WheelJointDef def;
        setCommon(def, desc, a, b);
        def.localAxisA = desc.axis;
        def.enableMotor = desc.enableMotor;
        def.motorSpeed = desc.motorSpeed;
        def.maxMotorTorque = desc.maxMotorTorque;
        // A frequency of 0 gives a stiffness and damping of 0, which leaves the wheel free to
        // slide along its axis.
        b2LinearStiffness(def.stiffness, def.damping, desc.frequency, desc.dampingRatio, a, b);
        return world.CreateJoint(&def);
    }
    case Type::Weld: {
        b2WeldJointDef def;
        setCommon(def, desc, a, b);
        def.referenceAngle = desc.refAngle;
        // The angular variant works from the bodies' rotational inertia instead of their mass.
        // With a frequency of 0 the stiffness is 0, which Box2D takes as a rigid weld, not a loose
        // one.
        b2AngularStiffness(def.stiffness, def.damping, desc.frequency, desc.dampingRatio, a, b);
        return world.CreateJoint(&def);
    }
    case Type::Friction: {
        b2FrictionJointDef def;
        setCommon(def, desc, a, b);
        def.maxForce = desc.maxForce;
        def.maxTorque = desc.maxTorque;
        return world.CreateJoint(&def);
    }
    case Type::Motor: {
        b2MotorJointDef def;
        setCommon(def, desc, a, b);
        def.linearOffset = desc.linearOffset;
        def.angularOffset = desc.refAngle;
        def.maxForce = desc.maxForce;
        def.maxTorque = desc.maxTorque;
        def.correctionFactor = desc.correctionFactor;
        return world.CreateJoint(&def);
    }
    case Type::Mouse: {
        b2MouseJointDef def;
        setCommon(def, desc, a, b);
        // Made at the grabbed point of body B, then pulled towards the target.
        def.target = desc.anchorB;
        def.maxForce = desc.maxForce;
        b2LinearStiffness(def.stiffness, def.damping, desc.frequency, desc.dampingRatio, a, b);
        // The cast is valid because the definition's type decides which class CreateJoint makes.
        // SetTarget must come after creation: Box2D fixes the grabbed point on body B from the
        // definition's target, so giving it desc.target there would move the grip.
        auto* mouse = static_cast<b2MouseJoint*>(world.CreateJoint(&def));
        mouse->SetTarget(desc.target);
        return mouse;
    }
    }
    // Reached only if type holds a value outside the enumeration, since every kind returns from
    // its own case.
    return nullptr;
}

} // namespace

// The type comes first because readKindValues switches on it, and the name comes next so that
// later errors can quote it.
RubeJointDesc readJoint(const json& joint, int bodyCount, const std::string& where) {
    rube::requireObject(joint, where);
    RubeJointDesc desc;
    desc.type = readType(joint, where);
    desc.name = rube::readString(joint, "name", where);
    // Gives messages such as "joint 3 'hinge' 'bodyA': an integer is out of range"; an unnamed
    // joint is told apart by its position alone.
    std::string here = desc.name.empty() ? where : where + " '" + desc.name + "'";
    // Without bodies the allowed index range would be 0 to -1, so this is refused before any index
    // is read.
    if (bodyCount == 0) fail(here, "a joint in a scene without bodies");
    desc.bodyA = readBodyIndex(joint, "bodyA", bodyCount, here);
    desc.bodyB = readBodyIndex(joint, "bodyB", bodyCount, here);
    // Also catches a joint that names neither body, since both indices then read as 0.
    if (desc.bodyA == desc.bodyB) fail(here, "a joint joins a body to itself");
    desc.collideConnected = rube::readBool(joint, "collideConnected", false, here);
    desc.anchorA = rube::readVec2(joint, "anchorA", {0, 0}, here);
    desc.anchorB = rube::readVec2(joint, "anchorB", {0, 0}, here);
    readKindValues(joint, desc, here);
    auto properties = joint.find("customProperties");
    if (properties != joint.end()) desc.properties = RubeProperties::read(*properties, here);
    return desc;
}

// bodies must be in the order of the scene's body list, because the description holds positions in
// it. An index past its end throws std::out_of_range.
b2Joint* createJoint(b2World& world, const RubeJointDesc& desc,
                     const std::vector<b2Body*>& bodies) {
    return makeJoint(world, desc, bodies.at(desc.bodyA), bodies.at(desc.bodyB));
}

} // namespace eng
