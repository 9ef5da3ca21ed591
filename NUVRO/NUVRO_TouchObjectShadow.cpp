/*
 * Gives a touch object a drop shadow that is a child sprite of its own. The first showShadow makes
 * the sprite and keeps it, so later calls to showShadow and hideShadow only fade it. The shown
 * flag follows the last request, not the progress of the fade.
 */
#include "NUVRO/NUVRO_TouchObjectShadow.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"

namespace {
constexpr float kShadowSeconds = 0.1f;
constexpr uint8_t kShadowOpacity = 60;
constexpr eng::Color3B kShadowTint{20, 20, 20};
} // namespace

NUVRO_TouchObjectShadow* NUVRO_TouchObjectShadow::create(const std::string& file) {
    return build<NUVRO_TouchObjectShadow>([&](NUVRO_TouchObjectShadow* o) {
        if (!o->initWithFileName(file)) return false;
        o->setScale(1);
        return true;
    });
}

NUVRO_TouchObjectShadow*
NUVRO_TouchObjectShadow::createWithSpriteFrameName(const std::string& name) {
    return build<NUVRO_TouchObjectShadow>([&](NUVRO_TouchObjectShadow* o) {
        if (!o->initWithFrameName(name)) return false;
        o->setScale(1);
        return true;
    });
}

NUVRO_TouchObjectShadow::NUVRO_TouchObjectShadow()
    : _windowSize(eng::Director::getInstance()->getWinSize()) {}

eng::Sprite* NUVRO_TouchObjectShadow::makeShadowSprite() const {
    // A frame name that is no file (a piece of a sheet) casts the shadow of its own frame.
    if (!getFromSpriteFrame() || eng::FileUtils::getInstance().isFileExist(getfilename())) {
        // A picture that fails to load falls through to the sprite frame below.
        if (eng::Sprite* sprite = eng::Sprite::create(getfilename())) return sprite;
    }
    return eng::Sprite::createWithSpriteFrame(getSpriteFrame());
}

void NUVRO_TouchObjectShadow::showShadow() {
    // Set before the sprite exists, so the flag is true even when none can be made; the next call
    // then tries again.
    _shadowShown = true;
    if (_shadow) {
        _shadow->runAction(
            eng::EaseInOut::create(eng::FadeTo::create(kShadowSeconds, kShadowOpacity), 2.0f));
        return;
    }
    _shadow = makeShadowSprite();
    if (!_shadow) return;
    const float h = getContentSize().height;
    // Two percent of the height, to the right and down: a height of 200 gives (4, -4).
    _shadowOffset = {0.02f * h, -0.02f * h};
    _shadow->setAnchorPoint({0, 0});
    _shadow->setPosition(_shadowOffset);
    // Starts fully transparent so that the fade below has a range to climb, from 0 to 60.
    _shadow->setOpacity(0);
    addChild(_shadow, -1);
    _shadow->runAction(eng::Spawn::create(eng::TintTo::create(kShadowSeconds, kShadowTint),
                                          eng::FadeTo::create(kShadowSeconds, kShadowOpacity)));
}

void NUVRO_TouchObjectShadow::hideShadow() {
    if (!_shadowShown) return;
    // The sprite stays attached at opacity 1, ready for the next showShadow.
    if (_shadow)
        _shadow->runAction(eng::EaseInOut::create(eng::FadeTo::create(kShadowSeconds, 1), 2.0f));
    _shadowShown = false;
}
