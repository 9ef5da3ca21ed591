// The built-in kinds of particle system: each is only a definition for the
// one particle system. Positions are relative to the emitter, which callers
// place themselves; emission keeps the pool just full unless said otherwise.

#include "engine/ui/ParticleSystem.h"

namespace eng {
namespace {

/// What every built-in kind sets: how many particles, how long they live, how
/// widely they fan out from straight up, how fast they fly and how big they start.
struct Spray {
    int count;
    float life, lifeVar;
    float angleVar;
    float speed, speedVar;
    float size, sizeVar;
};

// count, life and its spread, angle spread, speed and its spread, size and its spread
constexpr Spray kFireSpray{220, 2.6f, 0.3f, 12, 55, 18, 50, 12};
constexpr Spray kSmokeSpray{180, 4, 1, 9, 30, 8, 44, 10};
constexpr Spray kSunSpray{320, 1, 0.4f, 360, 20, 6, 32, 10};
constexpr Spray kFlowerSpray{240, 3.5f, 1, 360, 75, 12, 28, 10};
constexpr Spray kMeteorSpray{150, 2, 0.8f, 360, 16, 5, 56, 10};
constexpr Spray kExplosionSpray{600, 4, 1.5f, 360, 75, 35, 14, 8};

ParticleDef sprayed(const Spray& spray) {
    ParticleDef d;
    d.totalParticles = spray.count;
    d.life = spray.life;
    d.lifeVar = spray.lifeVar;
    d.angle = 90;
    d.angleVar = spray.angleVar;
    d.speed = spray.speed;
    d.speedVar = spray.speedVar;
    d.startSize = spray.size;
    d.startSizeVar = spray.sizeVar;
    return d;
}

/// Glowing particles that keep their size and fade from colour to black.
ParticleDef glowing(const Spray& spray, Color4F colour, Color4F colourVar = {0, 0, 0, 0}) {
    ParticleDef d = sprayed(spray);
    d.endSize = kParticleSameAsStart;
    d.startColor = colour;
    d.startColorVar = colourVar;
    d.endColor = {0, 0, 0, 1};
    d.additive = true;
    return d;
}

ParticleDef fire() {
    ParticleDef d = glowing(kFireSpray, {0.78f, 0.28f, 0.1f, 1}, {0.05f, 0.05f, 0, 0});
    d.posVar = {36, 16};
    return d;
}

ParticleDef smoke() {
    ParticleDef d = sprayed(kSmokeSpray);
    d.gravity = {0, 12};
    d.posVar = {18, 0};
    d.endSize = 110;
    d.startColor = {0.78f, 0.78f, 0.8f, 0.35f};
    d.startColorVar = {0.04f, 0.04f, 0.04f, 0.1f};
    d.endColor = {0.55f, 0.55f, 0.58f, 0};
    return d;
}

ParticleDef sun() {
    return glowing(kSunSpray, {0.8f, 0.3f, 0.1f, 1});
}

ParticleDef flower() {
    ParticleDef d = glowing(kFlowerSpray, {0.55f, 0.5f, 0.5f, 1}, {0.45f, 0.45f, 0.45f, 0.4f});
    d.radialAccel = -55;
    d.tangentialAccel = 16;
    return d;
}

ParticleDef meteor() {
    ParticleDef d = glowing(kMeteorSpray, {0.25f, 0.4f, 0.75f, 1}, {0, 0, 0.2f, 0.1f});
    d.gravity = {-180, 180};
    return d;
}

ParticleDef explosion() {
    ParticleDef d = sprayed(kExplosionSpray);
    d.duration = 0.1f;
    d.emissionRate = 600 / 0.1f;
    d.endSize = kParticleSameAsStart;
    d.startColor = {0.75f, 0.15f, 0.2f, 1};
    d.startColorVar = {0.45f, 0.45f, 0.45f, 0};
    d.endColor = {0.5f, 0.5f, 0.5f, 0};
    d.endColorVar = {0.45f, 0.45f, 0.45f, 0};
    return d;
}

} // namespace

ParticleDef ParticleSystem::builtInDef(ParticleKind kind) {
    switch (kind) {
    case ParticleKind::Fire:
        return fire();
    case ParticleKind::Smoke:
        return smoke();
    case ParticleKind::Sun:
        return sun();
    case ParticleKind::Flower:
        return flower();
    case ParticleKind::Meteor:
        return meteor();
    case ParticleKind::Explosion:
        return explosion();
    }
    return {};
}

} // namespace eng
