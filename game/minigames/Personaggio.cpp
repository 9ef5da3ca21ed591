/*
 * Builds a touchable character from a body picture and a hidden state picture, and filters its
 * touches by the mask it is shown through. Both create overloads end in initWithFile, and the file
 * names are stored only once that has succeeded. Placing the character through its own setPosition
 * also resets its start position.
 */
#include "game/minigames/Personaggio.h"

#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ClippingNode.h"

namespace capecrew {

Personaggio* Personaggio::create(const std::string& imageFile, const std::string& animationFile) {
    return create(imageFile, animationFile, true);
}

Personaggio* Personaggio::create(const std::string& imageFile, const std::string& animationFile,
                                 bool events) {
    Personaggio* character = build<Personaggio>(
        [&](Personaggio* p) { return p->initWithFile(imageFile, animationFile); });
    if (!character) return nullptr;
    character->_imageFile = imageFile;
    character->_animationFile = animationFile;
    if (!events) character->setDisableDispatcher(true);
    return character;
}

bool Personaggio::initWithFile(const std::string& imageFile, const std::string& animationFile) {
    if (!initWithFileName(imageFile)) return false;
    // A missing state picture leaves the character without one; it still plays.
    _spriteAnimation = eng::Sprite::create(animationFile);
    if (_spriteAnimation) {
        // Transparent rather than absent, so a game only has to fade it in to show a state.
        _spriteAnimation->setOpacity(0);
        _spriteAnimation->setTag(kAnimationTag);
        addChild(_spriteAnimation);
    }
    _puntiEsperienza = _puntiEnergia = _countUscite = _maxUscite = _numRiga = _resistenza = 0;
    _locked = _clicked = false;
    return true;
}

bool Personaggio::isInsideMask(eng::Vec2 worldPoint) const {
    const auto* clip = dynamic_cast<const eng::ClippingNode*>(getParent());
    const eng::Node* mask = clip ? clip->getStencil() : nullptr;
    if (!mask) return true;
    // The stencil's box is in the clipping node's space, so the world point is converted there
    // first. Only the box counts, not the picture's transparent pixels.
    return mask->getBoundingBox().containsPoint(clip->convertToNodeSpace(worldPoint));
}

// Refusing here keeps the base class from seeing the touch at all.
bool Personaggio::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (!isInsideMask(touch->getLocation())) return false;
    return NUVRO_TouchObject::onTouchBegan(touch, event);
}

void Personaggio::setPosition(const eng::Vec2& point) {
    eng::Sprite::setPosition(point);
    _startPosition = point;
}

} // namespace capecrew
