/*
 * Turns a property list into a ParticleDef. Reader wraps the top-level dict and gives typed
 * lookups, each with a fallback, so a sparse or partly unreadable dict still yields a complete
 * definition. loadParticleDef copies the keys one by one into a local definition, bringing sizes,
 * counts and sentinels into the ranges the particle system tests for, and readBlend then settles
 * the blend mode. The caller's definition is assigned at the very end, so a false return leaves it
 * as it was.
 */
#include "engine/ui/ParticleDefLoader.h"

#include "engine/core/Log.h"
#include "engine/render/PropertyList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace eng {
namespace {

constexpr uint32_t kGlOne = 1, kGlSrcAlpha = 0x0302, kGlOneMinusSrcAlpha = 0x0303;
// More particles than any effect needs: a damaged count cannot exhaust memory.
constexpr float kMaxParticles = 100000;
// Blend factors are GL enums, all below this.
constexpr float kMaxGlEnum = 0xffff;

// Holds a reference to the dict, not a copy, so the PropertyList must outlive the reader.
class Reader {
  public:
    explicit Reader(const PropertyList& dict) : _dict(dict) {}

    // A value that is not a finite number (nan, inf, 1e300) counts as absent.
    float number(const char* key, float fallback) const {
        float value = anyNumber(key, fallback);
        return std::isfinite(value) ? value : fallback;
    }

    // Text counts as a number when it starts with one: "12px" gives 12, while "abc" leaves end at
    // the start of the text and gives the fallback.
    float anyNumber(const char* key, float fallback) const {
        const PropertyList& value = _dict[key];
        switch (value.type()) {
        case PropertyList::Type::Integer:
        case PropertyList::Type::Real:
            return static_cast<float>(value.asReal());
        case PropertyList::Type::Boolean:
            return value.asBool() ? 1.0f : 0.0f;
        case PropertyList::Type::String: {
            const std::string& text = value.asString();
            char* end = nullptr;
            float parsed = std::strtof(text.c_str(), &end);
            return end != text.c_str() ? parsed : fallback;
        }
        default:
            return fallback;
        }
    }

    // The minimum also applies to the fallback. With a minimum of 0, a stored -5 becomes 0.
    float atLeast(const char* key, float fallback, float minimum) const {
        return std::max(minimum, number(key, fallback));
    }

    bool flag(const char* key, bool fallback) const {
        return _dict.has(key) ? _dict[key].asBool() : fallback;
    }

    // Joins the prefix and the channel name, so "startColor" reads "startColorRed" and so on. Each
    // channel falls back on its own, and the clamp applies to variances too: a negative one
    // becomes 0.
    Color4F color(const char* prefix, Color4F fallback) const {
        std::string base = prefix;
        auto part = [&](const char* name, float value) {
            return std::clamp(number((base + name).c_str(), value), 0.0f, 1.0f);
        };
        return {part("Red", fallback.r), part("Green", fallback.g), part("Blue", fallback.b),
                part("Alpha", fallback.a)};
    }

    Vec2 pair(const char* xKey, const char* yKey, Vec2 fallback) const {
        return {number(xKey, fallback.x), number(yKey, fallback.y)};
    }

    std::string text(const char* key) const { return _dict[key].asString(); }

  private:
    const PropertyList& _dict;
};

// Sorts the factor pair into normal, additive or custom. Source factors ONE and SRC_ALPHA count as
// the same here, because the system draws premultiplied colours and picks its own factors for the
// first two modes. For example 0x0302 with 1 becomes additive, while 0x0303 with 1 is kept as a
// custom pair.
void readBlend(const Reader& in, ParticleDef& def) {
    // Clamped while still a float, since converting a negative float to an unsigned integer is
    // undefined.
    auto source = static_cast<uint32_t>(
        std::clamp(in.number("blendFuncSource", kGlSrcAlpha), 0.0f, kMaxGlEnum));
    auto destination = static_cast<uint32_t>(
        std::clamp(in.number("blendFuncDestination", kGlOneMinusSrcAlpha), 0.0f, kMaxGlEnum));
    bool sourceIsAlpha = source == kGlSrcAlpha || source == kGlOne;
    def.additive = false;
    def.customBlend = false;
    if (sourceIsAlpha && destination == kGlOneMinusSrcAlpha) {
        // Normal blending: the default.
    } else if (sourceIsAlpha && destination == kGlOne) {
        def.additive = true;
    } else {
        def.customBlend = true;
        def.blendSource = source;
        def.blendDestination = destination;
    }
    // This flag can only switch glowing on; when it is false or absent, the result from the
    // factors stands.
    if (in.flag("blendAdditive", false)) {
        def.additive = true;
        def.customBlend = false;
    }
}

} // namespace

bool loadParticleDef(const std::string& file, ParticleDef& def) {
    std::optional<PropertyList> root = PropertyList::load(file);
    if (!root) return false; // the reader logged why
    if (!root->isDict()) {
        ENG_LOGE("particles: %s is not a particle definition (no top-level dict)", file.c_str());
        return false;
    }
    Reader in(*root);
    ParticleDef d;
    // Limits are applied before the cast, because a float beyond the int range has no defined
    // conversion: 0 becomes 1 and 1e9 becomes 100000.
    d.totalParticles =
        static_cast<int>(std::min(in.atLeast("maxParticles", 100, 1), kMaxParticles));
    d.duration = in.number("duration", kParticleDurationInfinity);
    if (d.duration < 0) d.duration = kParticleDurationInfinity;
    d.life = in.atLeast("particleLifespan", 1, 0);
    d.lifeVar = in.number("particleLifespanVariance", 0);
    // An absent key must stay negative, as that makes setDef derive a rate from the count and
    // life. A stored negative rate becomes 0 instead, which emits nothing.
    d.emissionRate = root->has("emissionRate") ? in.atLeast("emissionRate", 0, 0) : -1;
    d.mode = in.number("emitterType", 0) >= 1 ? ParticleEmitterMode::Radius
                                              : ParticleEmitterMode::Gravity;
    // The clamp keeps the cast within the three enumerators; fractions are cut off, so 1.7 gives
    // 1, Relative.
    int positionType = static_cast<int>(std::clamp(in.number("positionType", 0), 0.0f, 2.0f));
    d.positionType = static_cast<ParticlePositionType>(positionType);
    d.sourcePosition = in.pair("sourcePositionx", "sourcePositiony", {});
    d.posVar = in.pair("sourcePositionVariancex", "sourcePositionVariancey", {});
    d.angle = in.number("angle", 90);
    d.angleVar = in.number("angleVariance", 0);

    d.startSize = in.atLeast("startParticleSize", 16, 0);
    d.startSizeVar = in.number("startParticleSizeVariance", 0);
    d.endSize = in.number("finishParticleSize", kParticleSameAsStart);
    // The system compares with the sentinel by equality, so every negative size is brought to
    // exactly that value.
    if (d.endSize < 0) d.endSize = kParticleSameAsStart;
    d.endSizeVar = in.number("finishParticleSizeVariance", 0);
    d.startSpin = in.number("rotationStart", 0);
    d.startSpinVar = in.number("rotationStartVariance", 0);
    d.endSpin = in.number("rotationEnd", 0);
    d.endSpinVar = in.number("rotationEndVariance", 0);
    d.startColor = in.color("startColor", {1, 1, 1, 1});
    d.startColorVar = in.color("startColorVariance", {0, 0, 0, 0});
    d.endColor = in.color("finishColor", {1, 1, 1, 0});
    d.endColorVar = in.color("finishColorVariance", {0, 0, 0, 0});

    d.gravity = in.pair("gravityx", "gravityy", {});
    d.speed = in.number("speed", 0);
    d.speedVar = in.number("speedVariance", 0);
    d.radialAccel = in.number("radialAcceleration", 0);
    d.radialAccelVar = in.number("radialAccelVariance", 0);
    d.tangentialAccel = in.number("tangentialAcceleration", 0);
    d.tangentialAccelVar = in.number("tangentialAccelVariance", 0);
    d.rotationIsDir = in.flag("rotationIsDir", false);

    // The particle starts at maxRadius and ends at minRadius, so usual values draw it inwards;
    // nothing here requires the first to be the larger.
    d.startRadius = in.number("maxRadius", 0);
    d.startRadiusVar = in.number("maxRadiusVariance", 0);
    d.endRadius = in.number("minRadius", 0);
    if (d.endRadius < 0) d.endRadius = kParticleSameAsStart;
    d.endRadiusVar = in.number("minRadiusVariance", 0);
    d.rotatePerSecond = in.number("rotatePerSecond", 0);
    d.rotatePerSecondVar = in.number("rotatePerSecondVariance", 0);

    readBlend(in, d);
    d.textureFile = in.text("textureFileName");
    def = d;
    return true;
}

} // namespace eng
