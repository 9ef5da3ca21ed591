#pragma once
// The joints of a scene file: every kind the editor writes, read and
// checked (bodies that exist and differ, limits in order, non-negative
// forces, usable axes) and then made in a world whose bodies already have
// their fixtures, since springs are tuned from the bodies' masses.

#include "engine/rube/RubeProperties.h"

#include <box2d/b2_math.h>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

class b2Body;
class b2Joint;
class b2World;

namespace eng {

struct RubeJointDesc {
    enum class Type { Revolute, Prismatic, Distance, Wheel, Weld, Friction, Motor, Rope, Mouse };
    Type type = Type::Revolute;
    std::string name;
    int bodyA = 0, bodyB = 0; // indices into the scene's bodies
    bool collideConnected = false;
    b2Vec2 anchorA{0, 0}, anchorB{0, 0}; // each in its body's frame (mouse: anchorB in the world)
    b2Vec2 axis{1, 0};                   // prismatic and wheel, unit length, in body A's frame
    float refAngle = 0;                  // radians (motor joints: the angular offset)
    bool enableLimit = false;
    float lower = 0, upper = 0; // radians or world units
    bool enableMotor = false;
    float motorSpeed = 0, maxMotorTorque = 0, maxMotorForce = 0;
    float length = 0;                      // distance
    float frequency = 0, dampingRatio = 0; // springs, in hertz and a ratio
    float maxForce = 0, maxTorque = 0;     // friction, motor, mouse
    b2Vec2 linearOffset{0, 0};             // motor
    float correctionFactor = 0;            // motor, 0..1
    float maxLength = 0;                   // rope
    b2Vec2 target{0, 0};                   // mouse, world point
    RubeProperties properties;
};

/// Reads one joint object; bodyCount bounds its body indices. Throws RubeFormatError.
RubeJointDesc readJoint(const nlohmann::json& joint, int bodyCount, const std::string& where);

/// Makes the joint in world between bodies[bodyA] and bodies[bodyB].
b2Joint* createJoint(b2World& world, const RubeJointDesc& desc, const std::vector<b2Body*>& bodies);

} // namespace eng
