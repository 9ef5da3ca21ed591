// The built-in kinds of particle system: each is only a definition for the
// one particle system. Positions are relative to the emitter, which callers
// place themselves; emission keeps the pool just full unless said otherwise.

#include "engine/ui/ParticleSystem.h"

namespace eng {
namespace {

ParticleDef fire() {
    ParticleDef d;
    d.totalParticles = 220;
    d.life = 2.6f;
    d.lifeVar = 0.3f;
    d.angle = 90;
    d.angleVar = 12;
    d.speed = 55;
    d.speedVar = 18;
    d.posVar = {36, 16};
    d.startSize = 50;
    d.startSizeVar = 12;
    d.endSize = kParticleSameAsStart;
    d.startColor = {0.78f, 0.28f, 0.1f, 1};
    d.startColorVar = {0.05f, 0.05f, 0, 0};
    d.endColor = {0, 0, 0, 1};
    d.additive = true;
    return d;
}

ParticleDef smoke() {
    ParticleDef d;
    d.totalParticles = 180;
    d.life = 4;
    d.lifeVar = 1;
    d.angle = 90;
    d.angleVar = 9;
    d.speed = 30;
    d.speedVar = 8;
    d.gravity = {0, 12};
    d.posVar = {18, 0};
    d.startSize = 44;
    d.startSizeVar = 10;
    d.endSize = 110;
    d.startColor = {0.78f, 0.78f, 0.8f, 0.35f};
    d.startColorVar = {0.04f, 0.04f, 0.04f, 0.1f};
    d.endColor = {0.55f, 0.55f, 0.58f, 0};
    return d;
}

ParticleDef sun() {
    ParticleDef d;
    d.totalParticles = 320;
    d.life = 1;
    d.lifeVar = 0.4f;
    d.angle = 90;
    d.angleVar = 360;
    d.speed = 20;
    d.speedVar = 6;
    d.startSize = 32;
    d.startSizeVar = 10;
    d.endSize = kParticleSameAsStart;
    d.startColor = {0.8f, 0.3f, 0.1f, 1};
    d.endColor = {0, 0, 0, 1};
    d.additive = true;
    return d;
}

ParticleDef flower() {
    ParticleDef d;
    d.totalParticles = 240;
    d.life = 3.5f;
    d.lifeVar = 1;
    d.angle = 90;
    d.angleVar = 360;
    d.speed = 75;
    d.speedVar = 12;
    d.radialAccel = -55;
    d.tangentialAccel = 16;
    d.startSize = 28;
    d.startSizeVar = 10;
    d.endSize = kParticleSameAsStart;
    d.startColor = {0.55f, 0.5f, 0.5f, 1};
    d.startColorVar = {0.45f, 0.45f, 0.45f, 0.4f};
    d.endColor = {0, 0, 0, 1};
    d.additive = true;
    return d;
}

ParticleDef meteor() {
    ParticleDef d;
    d.totalParticles = 150;
    d.life = 2;
    d.lifeVar = 0.8f;
    d.gravity = {-180, 180};
    d.angle = 90;
    d.angleVar = 360;
    d.speed = 16;
    d.speedVar = 5;
    d.startSize = 56;
    d.startSizeVar = 10;
    d.endSize = kParticleSameAsStart;
    d.startColor = {0.25f, 0.4f, 0.75f, 1};
    d.startColorVar = {0, 0, 0.2f, 0.1f};
    d.endColor = {0, 0, 0, 1};
    d.additive = true;
    return d;
}

ParticleDef explosion() {
    ParticleDef d;
    d.totalParticles = 600;
    d.duration = 0.1f;
    d.emissionRate = 600 / 0.1f;
    d.life = 4;
    d.lifeVar = 1.5f;
    d.angle = 90;
    d.angleVar = 360;
    d.speed = 75;
    d.speedVar = 35;
    d.startSize = 14;
    d.startSizeVar = 8;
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
