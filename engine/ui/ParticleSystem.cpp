/*
 * Simulates a pool of particles on the CPU and draws them as one batch of quads. Each update ages
 * and moves the living, drops the expired, then lets emit add new ones while the pool has room and
 * the duration lasts. A particle takes its random start values and per-second changes at birth, so
 * later changes to those settings affect new particles only; gravity, mode and position type are
 * read from the definition on every step. Its place is kept in two parts, a birth origin in the
 * space of the position type and an offset from it, which are joined when drawing.
 */
#include "engine/ui/ParticleSystem.h"

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ParticleDefLoader.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

const char* const kDefaultTextureKey = "eng.particle.soft";
constexpr uint32_t kGlOne = 1;

// The spread scales a random factor, so a spread of 0 returns base unchanged.
float vary(float base, float spread) {
    return base + spread * Random::minusOneToOne();
}

// Every channel draws its own random number, so a spread shifts the hue as well as the brightness.
Color4F varyColor(Color4F base, Color4F spread) {
    auto part = [](float b, float s) { return std::clamp(vary(b, s), 0.0f, 1.0f); };
    return {part(base.r, spread.r), part(base.g, spread.g), part(base.b, spread.b),
            part(base.a, spread.a)};
}

uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// A soft white disc made once and kept in the texture cache: the picture of
// systems whose definition names none (or names one that is missing).
Texture2D* defaultTexture() {
    // Without a renderer (logic-only runs) there is nothing to draw with.
    TextureCache* cache = Director::getInstance()->getTextureCache();
    if (!cache || !Director::getInstance()->hasRenderer()) return nullptr;
    // Later systems share the texture made by the first one.
    if (Texture2D* texture = cache->getTextureForKey(kDefaultTextureKey)) return texture;
    constexpr int kSide = 32;
    std::vector<uint8_t> pixels(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Maps pixel centres to -1..1, symmetric about the middle: x = 0 gives -0.96875 and x
            // = 31 gives 0.96875.
            float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
            float falloff = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = &pixels[(y * kSide + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // A smoothstep curve that flattens at both the centre and the rim, so no edge shows.
            // Halfway out, falloff 0.5 gives 0.25 * 2 = 0.5, stored as 128; the corners are fully
            // transparent.
            p[3] = toByte(falloff * falloff * (3 - 2 * falloff));
        }
    RefPtr<Image> image = Image::createWithRawData(pixels.data(), kSide, kSide, false);
    return image ? cache->addImage(image, kDefaultTextureKey) : nullptr;
}

} // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& definitionFile) {
    ParticleDef def;
    if (!loadParticleDef(definitionFile, def)) return nullptr;
    // A picture beside the definition wins over one of the same name elsewhere.
    std::size_t slash = definitionFile.rfind('/');
    // For example "fx/a.plist" naming "b.png" tries "fx/b.png" first; if that does not exist, the
    // name is used as written.
    if (!def.textureFile.empty() && slash != std::string::npos) {
        std::string beside = definitionFile.substr(0, slash + 1) + def.textureFile;
        if (FileUtils::getInstance().isFileExist(beside)) def.textureFile = beside;
    }
    ParticleSystem* system = createWithDef(def);
    // setTexture replaces a failed load with the default picture, so comparing with that picture
    // tells whether the named one was found.
    if (system && !def.textureFile.empty() && system->getTexture() == defaultTexture())
        ENG_LOGE("particles: %s names the picture %s, which cannot be loaded; using soft dots",
                 definitionFile.c_str(), def.textureFile.c_str());
    return system;
}

ParticleSystem* ParticleSystem::createWithDef(const ParticleDef& def) {
    return createAutoreleased<ParticleSystem>(def);
}

ParticleSystem* ParticleSystem::createBuiltIn(ParticleKind kind) {
    return createWithDef(builtInDef(kind));
}

bool ParticleSystem::init() {
    return init(ParticleDef{});
}

bool ParticleSystem::init(const ParticleDef& def) {
    if (!Node::init()) return false;
    setDef(def);
    Texture2D* texture = nullptr;
    if (!def.textureFile.empty())
        if (TextureCache* cache = Director::getInstance()->getTextureCache())
            texture = cache->addImage(def.textureFile);
    setTexture(texture);
    scheduleUpdate();
    return true;
}

void ParticleSystem::onEnter() {
    // A cleaned-up system that is added again resumes its simulation.
    scheduleUpdate();
    Node::onEnter();
}

// With 220 particles and a life of 2.6 s the derived rate is about 84.6 per second. A life of 0
// gives rate 0 rather than a division by zero. The count is raised to at least 1 here as well,
// because setTotalParticles applies that limit only afterwards.
void ParticleSystem::setDef(const ParticleDef& def) {
    _def = def;
    // A rate left to the system keeps the pool just full with the life it
    // was defined with; changing the life later does not change it.
    if (_def.emissionRate < 0)
        _def.emissionRate =
            _def.life > 0 ? static_cast<float>(std::max(1, _def.totalParticles)) / _def.life : 0.0f;
    setTotalParticles(def.totalParticles);
}

void ParticleSystem::setTotalParticles(int count) {
    _def.totalParticles = std::max(1, count);
    // Shrinking cuts from the back of the list, where the most recently born particles are.
    if (_particles.size() > static_cast<std::size_t>(_def.totalParticles))
        _particles.resize(static_cast<std::size_t>(_def.totalParticles));
    _particles.reserve(static_cast<std::size_t>(_def.totalParticles));
}

// --- Running ------------------------------------------------------------------------

void ParticleSystem::stopSystem() {
    _active = false;
    // Drops the emission time saved up so far.
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    // Running time must go back to 0 too, or a system whose duration has run out would stop again
    // after its next emission.
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

void ParticleSystem::update(float dt) {
    // Age and move the living first, so that particles born in this frame
    // show where they are born and live their whole life from the next one.
    for (Particle& p : _particles) {
        p.timeToLive -= dt;
        if (p.timeToLive > 0) moveParticle(p, dt);
    }
    // Keep the order of the living: overlapping soft particles must not swap places.
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return p.timeToLive <= 0; }),
                     _particles.end());

    if (_active) emit(dt);

    // Must stay the last step: removal may release the last reference to this object, so no member
    // may be touched afterwards.
    if (_autoRemove && isFinished() && getParent()) removeFromParentAndCleanup(true);
}

void ParticleSystem::emit(float dt) {
    auto room = [this] {
        return _particles.size() < static_cast<std::size_t>(_def.totalParticles);
    };
    float rate = getEmissionRate();
    // Time is not saved up while the pool is full; otherwise a long wait would end in a burst as
    // soon as places became free.
    if (rate > 0 && room()) {
        float interval = 1.0f / rate;
        _emitCounter += dt;
        // Whatever is left below one interval carries over to the next frame: at rate 10 a dt of
        // 0.25 emits 2 and keeps 0.05. The interval is subtracted even when emitParticle adds
        // nothing, which is what ends the loop in that case.
        while (room() && _emitCounter >= interval) {
            emitParticle();
            _emitCounter -= interval;
        }
    }
    // Counted after emitting, so a duration shorter than one frame, even 0, still gets one frame
    // of emission. A negative duration never stops.
    _elapsed += dt;
    if (_def.duration >= 0 && _elapsed >= _def.duration) stopSystem();
}

// Free records the world position, Relative the position in the parent, and Grouped a constant
// zero in the emitter itself. originInNodeSpace is the inverse, and its cases must match these.
Vec2 ParticleSystem::birthOrigin() const {
    switch (_def.positionType) {
    case ParticlePositionType::Free:
        return convertToWorldSpace({0, 0});
    case ParticlePositionType::Relative:
        return getNodeToParentTransform().apply(Vec2{0, 0});
    case ParticlePositionType::Grouped:
        break;
    }
    return {0, 0};
}

// Uses the transform of this moment, which is what leaves a trail: with an unrotated, unscaled
// emitter, an origin at world (100, 0) lies at (-30, 0) once the emitter has moved from there to
// (130, 0).
Vec2 ParticleSystem::originInNodeSpace(const Particle& p) const {
    switch (_def.positionType) {
    case ParticlePositionType::Free:
        return convertToNodeSpace(p.origin);
    case ParticlePositionType::Relative:
        return getParentToNodeTransform().apply(p.origin);
    case ParticlePositionType::Grouped:
        break;
    }
    return p.origin;
}

void ParticleSystem::emitParticle() {
    Particle p;
    p.timeToLive = std::max(0.0f, vary(_def.life, _def.lifeVar));
    // The changes below are divided by life, so a particle without any is not born.
    if (p.timeToLive <= 0) return;
    float life = p.timeToLive;
    p.pos = {vary(_def.sourcePosition.x, _def.posVar.x),
             vary(_def.sourcePosition.y, _def.posVar.y)};
    p.origin = birthOrigin();

    p.color = varyColor(_def.startColor, _def.startColorVar);
    Color4F end = varyColor(_def.endColor, _def.endColorVar);
    // Change per second: alpha going from 1 to 0 over 2 s gives -0.5.
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life,
                    (end.b - p.color.b) / life, (end.a - p.color.a) / life};

    p.size = std::max(0.0f, vary(_def.startSize, _def.startSizeVar));
    // When the end size is the sentinel, deltaSize keeps its 0 and the particle stays at its own
    // varied start size.
    if (_def.endSize != kParticleSameAsStart)
        p.deltaSize = (std::max(0.0f, vary(_def.endSize, _def.endSizeVar)) - p.size) / life;
    p.spin = vary(_def.startSpin, _def.startSpinVar);
    p.deltaSpin = (vary(_def.endSpin, _def.endSpinVar) - p.spin) / life;

    float angle = degreesToRadians(vary(_def.angle, _def.angleVar));
    if (_def.mode == ParticleEmitterMode::Gravity) {
        float speed = vary(_def.speed, _def.speedVar);
        p.direction = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAccel = vary(_def.radialAccel, _def.radialAccelVar);
        p.tangentialAccel = vary(_def.tangentialAccel, _def.tangentialAccelVar);
        // Direction angles run counter-clockwise and spin clockwise, hence the sign: flying
        // straight up, 90 degrees, gives a spin of -90.
        if (_def.rotationIsDir) p.spin = -radiansToDegrees(p.direction.angle());
    } else {
        p.radius = vary(_def.startRadius, _def.startRadiusVar);
        // Uses the particle's own varied radius, not the definition's, so the change is exactly 0.
        float endRadius = _def.endRadius == kParticleSameAsStart
                              ? p.radius
                              : vary(_def.endRadius, _def.endRadiusVar);
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = angle;
        // Despite its name the field holds radians per second, ready to be added to p.angle: 90
        // degrees is stored as about 1.571.
        p.degreesPerSecond = degreesToRadians(vary(_def.rotatePerSecond, _def.rotatePerSecondVar));
        // Replaces the position set above, so the source position and its spread have no effect in
        // radius mode.
        p.pos = Vec2{std::cos(angle), std::sin(angle)} * p.radius;
    }
    _particles.push_back(p);
}

void ParticleSystem::moveParticle(Particle& p, float dt) const {
    if (_def.mode == ParticleEmitterMode::Gravity) {
        // Points from the birth origin to the particle, so a negative radial acceleration pulls it
        // back. The tangential vector is the same one turned 90 degrees counter-clockwise: (1, 0)
        // becomes (0, 1).
        Vec2 radial = p.pos.normalized();
        Vec2 tangential{-radial.y, radial.x};
        Vec2 accel = _def.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        // Velocity changes before position and the new velocity is used at once: speed 10 with
        // acceleration -10 and dt 0.1 becomes 9 and moves the particle 0.9.
        p.direction += accel * dt;
        p.pos += p.direction * dt;
        if (_def.rotationIsDir) p.spin = -radiansToDegrees(p.direction.angle());
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
    }
    // Channels are not clamped here, as rounding may carry them slightly past their end value;
    // draw clamps them.
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    if (!_def.rotationIsDir) p.spin += p.deltaSpin * dt;
}

// Adds origin and offset in node space just as draw does, so both agree on where a particle is.
std::vector<Vec2> ParticleSystem::getParticleWorldPositions() const {
    std::vector<Vec2> positions;
    positions.reserve(_particles.size());
    AffineTransform toWorld = getNodeToWorldTransform();
    for (const Particle& p : _particles)
        positions.push_back(toWorld.apply(originInNodeSpace(p) + p.pos));
    return positions;
}

// --- Look ---------------------------------------------------------------------------

void ParticleSystem::setTexture(Texture2D* texture) {
    // The result can still be null when there is no renderer or texture cache.
    _texture = texture ? texture : defaultTexture();
}

// A custom blend takes precedence in getBlendFunc, so it must be cleared for this choice to show.
void ParticleSystem::setBlendAdditive(bool additive) {
    _def.additive = additive;
    _def.customBlend = false;
}

void ParticleSystem::setBlendFunc(const BlendFunc& blend) {
    _def.customBlend = true;
    _def.blendSource = blend.src;
    _def.blendDestination = blend.dst;
}

BlendFunc ParticleSystem::getBlendFunc() const {
    if (_def.customBlend) return {_def.blendSource, _def.blendDestination};
    // Colours are premultiplied, so adding them up is ONE, ONE.
    return _def.additive ? BlendFunc{kGlOne, kGlOne} : BlendFunc::premultiplied();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_particles.empty()) return;
    // The buffer is a member so that its memory is reused from frame to frame.
    _quads.resize(_particles.size());
    float opacity = getDisplayedOpacity() / 255.0f;
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        const Particle& p = _particles[i];
        Vec2 centre = originInNodeSpace(p) + p.pos;
        float half = p.size * 0.5f;
        // Spin is clockwise positive, like node rotation.
        float radians = -degreesToRadians(p.spin);
        // Half-edge vectors of the turned square; the corners are the centre plus or minus both.
        // Size 16 and spin 0 give ax = (8, 0) and ay = (0, 8).
        Vec2 ax = Vec2{std::cos(radians), std::sin(radians)} * half;
        Vec2 ay{-ax.y, ax.x};
        // Alpha carries the node's opacity and is multiplied into the colour, as premultiplied
        // blending needs: red 0.8 at alpha 0.5 and full opacity is stored as 102 with alpha 128.
        float a = std::clamp(p.color.a, 0.0f, 1.0f) * opacity;
        Color4B color{toByte(p.color.r * a), toByte(p.color.g * a), toByte(p.color.b * a),
                      toByte(a)};
        auto corner = [&](Vec2 local, float u, float v) {
            return Vertex{nodeToWorld.apply(local), color, u, v};
        };
        Quad& q = _quads[i];
        // Texture v runs downwards while y runs upwards, so the bottom corners take v = 1.
        q.bl = corner(centre - ax - ay, 0, 1);
        q.br = corner(centre + ax - ay, 1, 1);
        q.tl = corner(centre - ax + ay, 0, 0);
        q.tr = corner(centre + ax + ay, 1, 0);
    }
    DrawState state;
    state.blend = getBlendFunc();
    renderer.drawQuads(_texture.get(), _quads.data(), _quads.size(), state);
}

} // namespace eng
