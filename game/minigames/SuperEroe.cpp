/*
 * Builds a hero out of two layers, a child sprite with the picture and an optional particle glow
 * behind it, and recolours that glow. Both create overloads end in initWithHero, which makes the
 * sprite and lets setUp arrange the layers. Later colour changes all pass through setGlowColors,
 * which does nothing for a hero without a glow.
 */
#include "game/minigames/SuperEroe.h"

#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ParticleSystem.h"

#include <cmath>

namespace capecrew {

int SuperEroe::startR = 0;
int SuperEroe::startG = 170;
int SuperEroe::startB = 255;
int SuperEroe::endR = 255;
int SuperEroe::endG = 85;
int SuperEroe::endB = 0;

namespace {
constexpr float kGlowSpeed = 20.0f;
constexpr float kGlowScale = 4.0f;
constexpr float kEnergyAlpha = 0.1f;
} // namespace

SuperEroe* SuperEroe::create(eng::Texture2D* texture, const std::string& particleImage,
                             bool touchable) {
    return build<SuperEroe>(
        [&](SuperEroe* hero) { return hero->initWithHero(texture, particleImage, touchable); });
}

SuperEroe* SuperEroe::create(eng::Texture2D* texture, bool touchable) {
    return create(texture, "", touchable);
}

SuperEroe::~SuperEroe() {
    // The glow may have been moved elsewhere by a game: it goes with the hero.
    if (_emitterEnergy && _emitterEnergy->getParent()) _emitterEnergy->removeFromParent();
}

bool SuperEroe::initWithHero(eng::Texture2D* texture, const std::string& particleImage,
                             bool touchable) {
    if (!texture || !initWithTexture(texture)) return false;
    // The same texture is used twice: the node takes its size from it, the child sprite draws it.
    _sprSuperEroe = eng::Sprite::createWithTexture(texture);
    if (!_sprSuperEroe) return false;
    setDisableDispatcher(!touchable);
    _particleImage = particleImage;
    setUp();
    return true;
}

void SuperEroe::setUp() {
    // The node keeps the picture's size for hit tests and layout but draws nothing itself.
    setOpacity(0);
    setScale(1);
    const eng::Rect box = getBoundingBox();
    // The bounding box is in the parent's units; dividing by the scale turns it back into the
    // node's own units, which its children use.
    const eng::Vec2 centre{0.5f * box.size.width / getScale(), 0.5f * box.size.height / getScale()};
    _sprSuperEroe->setAnchorPoint({0.5f, 0.5f});
    _sprSuperEroe->setPosition(centre);
    addChild(_sprSuperEroe, 1);
    if (_particleImage.empty()) return;
    _emitterEnergy = eng::ParticleSystem::createBuiltIn(eng::ParticleKind::Sun);
    if (!_emitterEnergy) return;
    if (eng::Texture2D* glow =
            eng::Director::getInstance()->getTextureCache()->addImage(_particleImage))
        _emitterEnergy->setTexture(glow);
    _emitterEnergy->setPosition(centre);
    _emitterEnergy->setScale(kGlowScale * _sprSuperEroe->getScale());
    _emitterEnergy->setSpeed(kGlowSpeed);
    setGlowColors(_colors.normalStart, _colors.normalEnd);
    // Z-order 0 keeps the glow behind the picture, which was added at 1.
    addChild(_emitterEnergy, 0);
}

void SuperEroe::setGlowColors(eng::Color4F start, eng::Color4F end) {
    if (!_emitterEnergy) return;
    _emitterEnergy->setStartColor(start);
    _emitterEnergy->setEndColor(end);
}

void SuperEroe::showSuperEnergyEffect(bool super) {
    if (super)
        setGlowColors(_colors.superStart, _colors.superEnd);
    else
        setGlowColors(_colors.normalStart, _colors.normalEnd);
}

// At energy 50 green is |85 * 0.5 - 170| / 255 = 0.5, and at 100 it is 85 / 255. The formula
// blends correctly only for a channel that falls or that starts at 0, as these three do; keep to
// that when changing the ends.
eng::Color4F SuperEroe::energyColor(float energy) {
    auto channel = [energy](int start, int end) {
        const float span = std::fabs(static_cast<float>(end - start));
        return std::fabs(span * energy / 100.0f - static_cast<float>(start)) / 255.0f;
    };
    return {channel(startR, endR), channel(startG, endG), channel(startB, endB), kEnergyAlpha};
}

// Start and end get the same colour, so a particle keeps its hue for its whole life.
void SuperEroe::changeEnergy(float energy) {
    const eng::Color4F colour = energyColor(energy);
    setGlowColors(colour, colour);
}

} // namespace capecrew
