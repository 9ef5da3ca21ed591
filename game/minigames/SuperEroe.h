#pragma once
// The player's hero in a mini-game: a sprite of the hero's rendered picture
// (the node itself draws nothing; its child shows the picture) with an
// optional glow of particles whose colour follows the hero's energy.

#include "NUVRO/NUVRO_TouchObject.h"
#include "engine/core/RefPtr.h"
#include "engine/ui/ParticleSystem.h"

#include <string>

namespace eng {
class Sprite;
class Texture2D;
} // namespace eng

namespace capecrew {

class SuperEroe : public NUVRO_TouchObject {
  public:
    /// The four colours of the glow.
    struct EnergyColor {
        eng::Color4F normalStart{1, 1, 1, 1};
        eng::Color4F normalEnd{0, 0.9f, 0.8f, 0.1f};
        eng::Color4F superStart{0.2f, 0.5f, 1, 0.8f};
        eng::Color4F superEnd{1, 0, 0, 1};
    };
    /// The ends of the energy blend on 0..255: empty (start) and full (end).
    static int startR, startG, startB, endR, endG, endB;

    /// Returns an autoreleased hero of a texture with a glow of particleImage ("" for none),
    /// hearing touches when touchable; nullptr for a null texture.
    static SuperEroe* create(eng::Texture2D* texture, const std::string& particleImage,
                             bool touchable);
    /// The same without a glow.
    static SuperEroe* create(eng::Texture2D* texture, bool touchable);
    ~SuperEroe() override;

    /// The glow in its super colours (true) or its normal ones.
    void showSuperEnergyEffect(bool super);
    /// The glow in the colour of an energy value (0..100).
    void changeEnergy(float energy);
    /// The colour of an energy value: the blend from the start to the end colour, alpha 0.1.
    static eng::Color4F energyColor(float energy);

    const EnergyColor& getEnergyColors() const { return _colors; }
    const std::string& getParticleImage() const { return _particleImage; }
    virtual eng::Sprite* getSprSuperEroe() const { return _sprSuperEroe; }
    virtual void setSprSuperEroe(eng::Sprite* sprite) { _sprSuperEroe = sprite; }
    virtual eng::Sprite* getSprEnergia() const { return _sprEnergia; }
    virtual void setSprEnergia(eng::Sprite* sprite) { _sprEnergia = sprite; }
    virtual eng::ParticleSystem* getEmitterEnergy() const { return _emitterEnergy; }
    virtual void setEmitterEnergy(eng::ParticleSystem* emitter) { _emitterEnergy = emitter; }

  private:
    bool initWithHero(eng::Texture2D* texture, const std::string& particleImage, bool touchable);
    void setUp();
    void setGlowColors(eng::Color4F start, eng::Color4F end);

    EnergyColor _colors;
    std::string _particleImage;
    eng::Sprite* _sprSuperEroe = nullptr;            // a child
    eng::Sprite* _sprEnergia = nullptr;              // not owned
    eng::RefPtr<eng::ParticleSystem> _emitterEnergy; // held, so a game may move it elsewhere
};

} // namespace capecrew
