/*
 * Visual effects for switching scenes, each written as a function from progress to the state of
 * the two scenes. Creation runs the shared setup, which fixes the incoming and outgoing scene, and
 * then applies the effect's own settings. The fade, flip and zoom show the old scene in the first
 * half and the new one from t = 0.5 on, while the slide moves both together. No state is carried
 * from one frame to the next, and the base class undoes the changes at the end.
 */
#include "engine/actions/Transitions.h"

#include "engine/actions/EaseFunctions.h"
#include "engine/render/LayerColor.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// create() of a transition subclass: construct, init, configure, autorelease.
template <class T, class Configure>
T* makeTransition(float seconds, Scene* scene, Configure configure) {
    auto* transition = new T();
    if (!transition->initWithDuration(seconds, scene)) {
        delete transition;
        return nullptr;
    }
    // Must follow a successful init, because configure may use _inScene and _outScene, which are
    // set there.
    configure(*transition);
    transition->autorelease();
    return transition;
}

// Scale that stays drawable (a zero scale cannot be inverted for hit tests).
constexpr float kSmallestScale = 0.001f;

} // namespace

// --- Fade through a colour ------------------------------------------------------

TransitionFade* TransitionFade::create(float seconds, Scene* scene, Color3B color) {
    auto* transition = new TransitionFade();
    if (!transition->initWithColor(seconds, scene, color)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionFade::initWithColor(float seconds, Scene* scene, Color3B color) {
    if (!initWithDuration(seconds, scene)) return false;
    Size size = getContentSize();
    // Starts fully transparent and is a child of the transition, so it is drawn after both scenes
    // and covers them.
    _curtain = LayerColor::create(Color4B(color, 0), size.width, size.height);
    if (_curtain) addChild(_curtain.get());
    return true;
}

void TransitionFade::showProgress(float t) {
    bool firstHalf = t < 0.5f;
    _outScene->setVisible(firstHalf);
    _inScene->setVisible(!firstHalf);
    // At t = 0.25 cover is 0.5 and the opacity 128. At t = 0.5 it is 1, so the scenes swap behind
    // a fully opaque curtain.
    float cover = firstHalf ? 2 * t : 2 - 2 * t; // 0 → 1 → 0
    if (_curtain)
        _curtain->setOpacity(
            static_cast<uint8_t>(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255)));
}

// --- Angular flip ---------------------------------------------------------------

TransitionFlipAngular* TransitionFlipAngular::create(float seconds, Scene* scene,
                                                     TransitionOrientation orientation) {
    return makeTransition<TransitionFlipAngular>(seconds, scene, [&](TransitionFlipAngular& flip) {
        flip._sign = orientation == TransitionOrientation::RightOver ? 1.0f : -1.0f;
        // Both scenes need a centred anchor, or the squash and tilt would work about their corner.
        centreAnchor(flip._inScene.get());
        centreAnchor(flip._outScene.get());
    });
}

void TransitionFlipAngular::showProgress(float t) {
    bool firstHalf = t < 0.5f;
    Scene* shown = firstHalf ? _outScene.get() : _inScene.get();
    Scene* hidden = firstHalf ? _inScene.get() : _outScene.get();
    hidden->setVisible(false);
    shown->setVisible(true);
    // Turn angle: 0 → 90° away for the old scene, 90° → 0 for the new one.
    float eased = easing::sineInOut(firstHalf ? 2 * t : 2 - 2 * t, 0);
    float turn = eased * 90;
    // A turn of 45 squashes the width to about 0.707 and tilts the scene by 11.25 degrees. At 90
    // the cosine is about zero, so the lower limit takes over.
    float squash = std::max(std::cos(degreesToRadians(turn)), kSmallestScale);
    shown->setScale(squash, 1);
    // The axis is slanted: the picture tilts with the turn, the other way for the new scene.
    shown->setRotation((firstHalf ? _sign : -_sign) * turn / 4);
}

// --- Rotate and zoom --------------------------------------------------------------

TransitionRotoZoom* TransitionRotoZoom::create(float seconds, Scene* scene) {
    return makeTransition<TransitionRotoZoom>(seconds, scene, [](TransitionRotoZoom& zoom) {
        centreAnchor(zoom._inScene.get());
        centreAnchor(zoom._outScene.get());
    });
}

void TransitionRotoZoom::showProgress(float t) {
    bool firstHalf = t < 0.5f;
    Scene* shown = firstHalf ? _outScene.get() : _inScene.get();
    Scene* hidden = firstHalf ? _inScene.get() : _outScene.get();
    hidden->setVisible(false);
    shown->setVisible(true);
    // At t = 0.25 away is 0.5: the old scene is at half size after one full turn. The new scene
    // runs the same path backwards, from 720 degrees and the smallest scale to upright and full
    // size.
    float away = firstHalf ? 2 * t : 2 - 2 * t; // 0 = full size, 1 = gone
    shown->setScale(std::max(1 - away, kSmallestScale));
    shown->setRotation(720 * away);
}

// --- Slide in ---------------------------------------------------------------------

TransitionSlideIn* TransitionSlideIn::create(float seconds, Scene* scene, Vec2 from) {
    return makeTransition<TransitionSlideIn>(
        seconds, scene, [from](TransitionSlideIn& slide) { slide._from = from; });
}

void TransitionSlideIn::showProgress(float t) {
    Size size = getContentSize();
    Vec2 span{_from.x * size.width, _from.y * size.height};
    float travelled = easing::rateOut(t, 2); // quick start, gentle arrival
    // Both scenes stay exactly one span apart, so no gap opens between them. From the left at
    // width 800, a travelled value of 0.25 puts the new scene at x = -600 and the old one at 200.
    _inScene->setPosition(span * (1 - travelled));
    _outScene->setPosition(span * -travelled);
}

} // namespace eng
