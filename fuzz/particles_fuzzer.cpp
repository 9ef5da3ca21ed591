// Particle definitions: a definition that loads keeps its promises (at least
// one particle, lives and sizes of zero or more, colours between 0 and 1, a
// known emitter and position type); a refused one logs a line naming the file.

#include "engine/ui/ParticleDefLoader.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

#include <cmath>

namespace {

bool unitRange(float value) {
    return value >= 0 && value <= 1; // false for NaN too
}

bool unitColor(const eng::Color4F& c) {
    return unitRange(c.r) && unitRange(c.g) && unitRange(c.b) && unitRange(c.a);
}

} // namespace

CAPECREW_FUZZ_TARGET(particles) {
    using namespace capecrew::fuzz;
    setUp();
    resetLog();
    writeScratch("fuzz_particles.plist", data, size);
    eng::ParticleDef def;
    if (!eng::loadParticleDef("fuzz_particles.plist", def)) {
        check(errorLinesNaming("fuzz_particles.plist") >= 1,
              "a refused definition logged no line naming it");
        return 0;
    }
    check(def.totalParticles >= 1, "a definition without particles");
    check(def.life >= 0 && std::isfinite(def.life), "a particle life below zero");
    check(def.startSize >= 0 && std::isfinite(def.startSize), "a start size below zero");
    check(def.emissionRate >= 0 || def.emissionRate == -1, "a negative emission rate");
    check(def.duration >= 0 || def.duration == eng::kParticleDurationInfinity,
          "a negative duration");
    check(unitColor(def.startColor) && unitColor(def.startColorVar) && unitColor(def.endColor) &&
              unitColor(def.endColorVar),
          "a colour outside 0..1");
    int position = static_cast<int>(def.positionType);
    check(position >= 0 && position <= 2, "an unknown position type");
    check(def.mode == eng::ParticleEmitterMode::Gravity ||
              def.mode == eng::ParticleEmitterMode::Radius,
          "an unknown emitter mode");
    return 0;
}
