/*
 * Switches between pages in two halves that meet behind the curtain. runScene turns input off and
 * raises the curtain over the old page, endAnimationOnExit replaces the scene, and the new page's
 * onEnter starts with its own curtain at the same central position and slides it off the top.
 * Engine transitions skip both curtains. The event dispatcher is shared by all pages, so each path
 * that turns it off must lead to enableInput, or to the page itself when it manages input
 * manually.
 */
#include "NUVRO/NUVRO_PageLayer.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_GameManager.h"
#include "NUVRO/NUVRO_Notifications.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Transitions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"

namespace {

constexpr float kCurtainSeconds = 1.0f;
constexpr float kCurtainEaseRate = 2.0f;

eng::EventDispatcher& dispatcher() {
    return *eng::Director::getInstance()->getEventDispatcher();
}

// Wraps the next scene for replaceScene. A number without a case here, such as 1, 4 or 5, gets a
// very short flip, so an unknown value still changes the page.
eng::Scene* wrapInTransition(int transition, eng::Scene* scene) {
    switch (transition) {
    case NUVRO_PageLayer::TRANSITION_FLIP:
        return eng::TransitionFlipAngular::create(0.5f, scene,
                                                  eng::TransitionOrientation::LeftOver);
    case NUVRO_PageLayer::TRANSITION_ROTOZOOM:
        return eng::TransitionRotoZoom::create(0.5f, scene);
    case NUVRO_PageLayer::TRANSITION_SLIDE_LEFT:
        return eng::TransitionSlideInL::create(1.5f, scene);
    case NUVRO_PageLayer::TRANSITION_SLIDE_RIGHT:
        return eng::TransitionSlideInR::create(1.5f, scene);
    case NUVRO_PageLayer::TRANSITION_SLIDE_BOTTOM:
        return eng::TransitionSlideInB::create(1.5f, scene);
    case NUVRO_PageLayer::TRANSITION_SLIDE_TOP:
        return eng::TransitionSlideInT::create(1.5f, scene);
    default:
        return eng::TransitionFlipAngular::create(0.1f, scene);
    }
}

} // namespace

eng::Scene* NUVRO_PageLayer::sceneWithPage(NUVRO_PageLayer* page, bool animateOnEnter) {
    eng::Scene* scene = eng::Scene::create();
    if (!scene || !page) return nullptr;
    scene->addChild(page, 0);
    // Comes after the page's init, which sets the entrance to true and would overwrite the choice,
    // and before the scene runs, because onEnter reads it.
    page->setEnablePageLayerAnimationOnEnter(animateOnEnter);
    return scene;
}

NUVRO_PageLayer::~NUVRO_PageLayer() {
    // The observers added in init capture this page, so they must not outlive it.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
}

bool NUVRO_PageLayer::init() {
    if (!NUVRO_Layer::init()) return false;
    setEnablePageLayerAnimationOnEnter(true);
    // Back stays off until enableInput, when the page is uncovered.
    setKeyBackButtonEnabled(false);
    eng::NotificationCenter& center = eng::NotificationCenter::getInstance();
    center.addObserver(this, kNotifyEnterBackground,
                       [this](eng::Ref* marker) { onEnterBackground(marker); });
    center.addObserver(this, kNotifyEnterForeground,
                       [this](eng::Ref* marker) { onEnterForeground(marker); });
    return true;
}

NUVRO_PageLayer::CurtainGeometry NUVRO_PageLayer::curtainGeometry(eng::Size screen,
                                                                  eng::Size picture) {
    // Both scales use the picture's width, as the curtain was drawn 480 wide for 480 x 716 screens.
    const float width = picture.width > 0 ? picture.width : 480.0f;
    // For a 960 x 1432 screen and a 480 x 800 picture both scales are 2 and the curtain is 1600
    // high. Its centre stops at y = -800, 716 and 2232: just under the screen, in the middle, just
    // above it. A picture of width 0 counts as 480 wide, which avoids a division by zero.
    CurtainGeometry g;
    g.scale = {screen.width / 480.0f * (480.0f / width), screen.height / 716.0f * (480.0f / width)};
    const float height = picture.height * g.scale.y;
    g.below = {screen.width * 0.5f, -0.5f * height};
    g.centre = {screen.width * 0.5f, screen.height * 0.5f};
    g.above = {screen.width * 0.5f, screen.height + 0.5f * height};
    return g;
}

bool NUVRO_PageLayer::makeCurtain() {
    // A curtain left from an earlier run is still a child, so it is taken off before its pointer
    // is overwritten. The new one is not yet a child: the caller adds and positions it. On failure
    // _curtain is nullptr.
    if (_curtain) _curtain->removeFromParent();
    _curtain = eng::Sprite::create(kCurtainPicture);
    if (!_curtain) return false;
    _geometry = curtainGeometry(getScreenSize(), _curtain->getContentSize());
    _curtain->setScaleX(_geometry.scale.x);
    _curtain->setScaleY(_geometry.scale.y);
    _curtain->setAnchorPoint({0.5f, 0.5f});
    return true;
}

void NUVRO_PageLayer::runScene(int sceneType, bool animateOnEnter, int transition) {
    // Kept in a field because endAnimationOnExit runs later, as an action, and takes no arguments.
    _nextSceneType = sceneType;
    setKeyBackButtonEnabled(false);
    // Stops touches on the old page during the switch, so that a second tap cannot start another
    // one.
    dispatcher().setEnabled(false);
    // From here the flag of the old page carries the choice for the next page; endAnimationOnExit
    // passes it on to getScene.
    setEnablePageLayerAnimationOnEnter(animateOnEnter);
    if (transition == TRANSITION_CURTAIN) {
        NUVRO_AudioEngine::sharedInstance()->playEffect("vela.mp3");
        if (!makeCurtain()) {
            // Without the curtain picture the switch still happens, at once.
            endAnimationOnExit();
            return;
        }
        addChild(_curtain, kCurtainZOrder);
        _curtain->setPosition(_geometry.below);
        _curtain->runAction(eng::Sequence::create(
            eng::MoveTo::create(0.01f, _geometry.below),
            eng::EaseInOut::create(eng::MoveTo::create(kCurtainSeconds, _geometry.centre),
                                   kCurtainEaseRate),
            eng::CallFunc::create(this, &NUVRO_PageLayer::endAnimationOnExit)));
        return;
    }
    // An engine transition already shows the new page, so its curtain entrance is turned off with
    // false. Input then returns in onEnterTransitionDidFinish.
    NUVRO_GameManager* manager = NUVRO_GameManager::current();
    eng::Scene* next = manager ? manager->getScene(sceneType, false) : nullptr;
    if (next)
        eng::Director::getInstance()->replaceScene(wrapInTransition(transition, next));
    else
        stayAfterFailedSwitch();
}

void NUVRO_PageLayer::endAnimationOnExit() {
    // Reached when the curtain covers the screen, or directly when its picture is missing. The
    // scene is made only now, so the time it takes to build is spent behind the curtain.
    NUVRO_GameManager* manager = NUVRO_GameManager::current();
    eng::Scene* next =
        manager ? manager->getScene(_nextSceneType, getEnablePageLayerAnimationOnEnter()) : nullptr;
    if (next)
        eng::Director::getInstance()->replaceScene(next);
    else
        stayAfterFailedSwitch();
}

void NUVRO_PageLayer::stayAfterFailedSwitch() {
    // The next page could not be made: this page stays, uncovered and taking
    // touches again, instead of freezing behind the curtain.
    ENG_LOGW("page for scene type %d could not be opened; staying on this page", _nextSceneType);
    if (_curtain) {
        _curtain->removeFromParent();
        _curtain = nullptr;
    }
    enableInput();
}

void NUVRO_PageLayer::onEnter() {
    NUVRO_Layer::onEnter();
    // Input stays off while the page is covered or in transition. With an entrance,
    // endAnimationOnEnter turns it on again; without one, onEnterTransitionDidFinish does.
    dispatcher().setEnabled(false);
    if (!getEnablePageLayerAnimationOnEnter()) return;
    if (!makeCurtain()) {
        endAnimationOnEnter();
        return;
    }
    addChild(_curtain, kCurtainZOrder);
    // Starts where the old page's curtain stopped, so the two look like one curtain passing
    // upwards.
    _curtain->setPosition(_geometry.centre);
    _curtain->runAction(eng::Sequence::create(
        eng::EaseInOut::create(eng::MoveTo::create(kCurtainSeconds, _geometry.above),
                               kCurtainEaseRate),
        eng::CallFunc::create(this, &NUVRO_PageLayer::endAnimationOnEnter)));
}

void NUVRO_PageLayer::enableInput() {
    dispatcher().setEnabled(true);
    setKeyBackButtonEnabled(true);
}

void NUVRO_PageLayer::endAnimationOnEnter() {
    // A page that manages input manually must call for both the dispatcher and the back key
    // itself.
    if (!getManuallyManageKeyBackAndDispatcher()) enableInput();
    if (_curtain) {
        _curtain->removeFromParent();
        _curtain = nullptr;
    }
}

void NUVRO_PageLayer::onEnterTransitionDidFinish() {
    NUVRO_Layer::onEnterTransitionDidFinish();
    // The entrance test keeps input off while the curtain still moves, since this call does not
    // wait for it.
    if (!getManuallyManageKeyBackAndDispatcher() && !getEnablePageLayerAnimationOnEnter())
        enableInput();
}

void NUVRO_PageLayer::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key == eng::KeyCode::Back) onBtnBackClick(nullptr);
}

void NUVRO_PageLayer::onBtnBackClick(eng::Ref*) {
    NUVRO_GameManager* manager = NUVRO_GameManager::current();
    // Without a manager the 0 is only a filler: endAnimationOnExit then finds no scene either, and
    // the page stays.
    runScene(manager ? manager->getMainScene() : 0, true, TRANSITION_CURTAIN);
}
