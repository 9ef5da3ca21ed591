#pragma once
// Everything that defines a particle system, with the defaults of a
// definition file that leaves a key out (see PARTICLES.md beside this file
// for the file keys and units).

#include "engine/core/Math.h"

#include <cstdint>
#include <string>

namespace eng {

enum class ParticleEmitterMode { Gravity = 0, Radius = 1 };

/// Where living particles stay when the emitter moves.
enum class ParticlePositionType {
    /// In the world: moving the emitter leaves a trail.
    Free = 0,
    /// In the emitter's parent: the plume follows the parent.
    Relative = 1,
    /// In the emitter itself: everything moves, scales and turns with it.
    Grouped = 2,
};

/// Marks a duration that never ends, and an end size or radius equal to the start.
constexpr float kParticleDurationInfinity = -1;
constexpr float kParticleSameAsStart = -1;

struct ParticleDef {
    int totalParticles = 100;
    /// Seconds of emission; kParticleDurationInfinity for ever.
    float duration = kParticleDurationInfinity;
    /// Particles per second; negative: totalParticles / life.
    float emissionRate = -1;
    float life = 1, lifeVar = 0;

    ParticleEmitterMode mode = ParticleEmitterMode::Gravity;
    ParticlePositionType positionType = ParticlePositionType::Free;
    /// Birth place relative to the emitter's origin, and its spread per axis (points).
    Vec2 sourcePosition, posVar;
    /// Degrees counter-clockwise from +x.
    float angle = 90, angleVar = 0;

    /// Edge length in points.
    float startSize = 16, startSizeVar = 0;
    float endSize = kParticleSameAsStart, endSizeVar = 0;
    /// Degrees, clockwise positive.
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;
    /// Straight (not premultiplied) components 0..1.
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    bool rotationIsDir = false;

    // Radius mode.
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = 0, endRadiusVar = 0;
    /// Degrees per second, counter-clockwise positive.
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    /// Glowing particles (colours add up); otherwise normal alpha blending.
    bool additive = false;
    /// Other GL blend factors, used as written when customBlend is set.
    bool customBlend = false;
    uint32_t blendSource = 1, blendDestination = 0x0303;
    /// Picture asset name; empty: the engine's soft round particle.
    std::string textureFile;
};

} // namespace eng
