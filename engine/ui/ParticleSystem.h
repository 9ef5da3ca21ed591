#pragma once
// A particle system drawn as textured quads. It emits particles at a rate
// for a duration (or for ever), moves them in gravity or radius mode, and
// fades their size, colour and spin from start to end values over their
// life. Built-in kinds (fire, smoke, sun, flower, meteor, explosion) are
// presets of the same system; definition files are described in PARTICLES.md.

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/ParticleDef.h"

#include <string>
#include <vector>

namespace eng {

enum class ParticleKind { Fire, Smoke, Sun, Flower, Meteor, Explosion };

class ParticleSystem : public Node {
  public:
    /// Returns an autoreleased system of a definition file, or nullptr (logged) when it is
    /// unreadable.
    static ParticleSystem* create(const std::string& definitionFile);
    /// Returns an autoreleased system of a definition.
    static ParticleSystem* createWithDef(const ParticleDef& def);
    /// Returns an autoreleased system of one of the built-in kinds.
    static ParticleSystem* createBuiltIn(ParticleKind kind);
    /// The definition of a built-in kind (to adjust before createWithDef).
    static ParticleDef builtInDef(ParticleKind kind);

    ParticleSystem();
    ~ParticleSystem() override;
    bool init() override;
    bool init(const ParticleDef& def);

    // --- Running ------------------------------------------------------------------
    /// Stops emitting; living particles play out their life.
    void stopSystem();
    /// Removes every particle and starts emitting again from the beginning.
    void resetSystem();
    /// Emitting (its duration has not run out and it was not stopped).
    bool isActive() const { return _active; }
    /// True when the system is not emitting and no particle is alive.
    bool isFinished() const { return !_active && _particles.empty(); }
    std::size_t getParticleCount() const { return _particles.size(); }
    /// Removes the system from its parent once it has finished.
    void setAutoRemoveOnFinish(bool remove) { _autoRemove = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemove; }
    /// Centres of the living particles in world points (where they are drawn).
    std::vector<Vec2> getParticleWorldPositions() const;

    // --- Definition -----------------------------------------------------------------
    const ParticleDef& getDef() const { return _def; }
    /// Replaces the whole definition (living particles keep their own values).
    void setDef(const ParticleDef& def);

    void setTotalParticles(int count);
    int getTotalParticles() const { return _def.totalParticles; }
    /// Seconds of emission from now on; kParticleDurationInfinity for ever.
    void setDuration(float seconds) { _def.duration = seconds; }
    float getDuration() const { return _def.duration; }
    void setEmissionRate(float perSecond) { _def.emissionRate = perSecond; }
    /// Particles per second.
    float getEmissionRate() const { return _def.emissionRate; }
    void setLife(float seconds) { _def.life = seconds; }
    float getLife() const { return _def.life; }
    void setLifeVar(float seconds) { _def.lifeVar = seconds; }
    float getLifeVar() const { return _def.lifeVar; }

    void setEmitterMode(ParticleEmitterMode mode) { _def.mode = mode; }
    ParticleEmitterMode getEmitterMode() const { return _def.mode; }
    void setPositionType(ParticlePositionType type) { _def.positionType = type; }
    ParticlePositionType getPositionType() const { return _def.positionType; }
    void setSourcePosition(Vec2 position) { _def.sourcePosition = position; }
    void setPosVar(Vec2 spread) { _def.posVar = spread; }
    Vec2 getPosVar() const { return _def.posVar; }
    void setAngle(float degrees) { _def.angle = degrees; }
    void setAngleVar(float degrees) { _def.angleVar = degrees; }

    void setStartSize(float points) { _def.startSize = points; }
    void setStartSizeVar(float points) { _def.startSizeVar = points; }
    void setEndSize(float points) { _def.endSize = points; }
    void setEndSizeVar(float points) { _def.endSizeVar = points; }
    void setStartSpin(float degrees) { _def.startSpin = degrees; }
    void setStartSpinVar(float degrees) { _def.startSpinVar = degrees; }
    void setEndSpin(float degrees) { _def.endSpin = degrees; }
    void setEndSpinVar(float degrees) { _def.endSpinVar = degrees; }
    void setStartColor(Color4F color) { _def.startColor = color; }
    Color4F getStartColor() const { return _def.startColor; }
    void setStartColorVar(Color4F color) { _def.startColorVar = color; }
    void setEndColor(Color4F color) { _def.endColor = color; }
    Color4F getEndColor() const { return _def.endColor; }
    void setEndColorVar(Color4F color) { _def.endColorVar = color; }

    /// Gravity mode: points per second squared.
    void setGravity(Vec2 gravity) { _def.gravity = gravity; }
    Vec2 getGravity() const { return _def.gravity; }
    /// Gravity mode: points per second.
    void setSpeed(float speed) { _def.speed = speed; }
    float getSpeed() const { return _def.speed; }
    void setSpeedVar(float speed) { _def.speedVar = speed; }
    void setRadialAccel(float accel) { _def.radialAccel = accel; }
    void setRadialAccelVar(float accel) { _def.radialAccelVar = accel; }
    void setTangentialAccel(float accel) { _def.tangentialAccel = accel; }
    void setTangentialAccelVar(float accel) { _def.tangentialAccelVar = accel; }
    void setRotationIsDir(bool follows) { _def.rotationIsDir = follows; }

    /// Radius mode: points and degrees per second.
    void setStartRadius(float points) { _def.startRadius = points; }
    void setStartRadiusVar(float points) { _def.startRadiusVar = points; }
    void setEndRadius(float points) { _def.endRadius = points; }
    void setEndRadiusVar(float points) { _def.endRadiusVar = points; }
    void setRotatePerSecond(float degrees) { _def.rotatePerSecond = degrees; }
    void setRotatePerSecondVar(float degrees) { _def.rotatePerSecondVar = degrees; }

    // --- Look -------------------------------------------------------------------------
    /// Replaces the particle picture (nullptr: the engine's soft round particle).
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const { return _def.additive; }
    void setBlendFunc(const BlendFunc& blend);
    BlendFunc getBlendFunc() const;

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void onEnter() override;

  private:
    struct Particle {
        Vec2 pos;    // from the birth origin, in the emitter's units
        Vec2 origin; // the birth origin in its position type's space
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float spin = 0, deltaSpin = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 direction;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    /// Emits what dt seconds of the rate allow and runs the duration down.
    void emit(float dt);
    void emitParticle();
    void moveParticle(Particle& p, float dt) const;
    Vec2 birthOrigin() const;
    /// Where a particle's birth origin lies now, in the emitter's own space.
    Vec2 originInNodeSpace(const Particle& p) const;

    ParticleDef _def;
    RefPtr<Texture2D> _texture;
    std::vector<Particle> _particles;
    std::vector<Quad> _quads;
    bool _active = true;
    bool _autoRemove = false;
    float _elapsed = 0;
    float _emitCounter = 0;
};

} // namespace eng
