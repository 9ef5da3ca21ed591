/*
 * Runs a modal panel through its life on stage: onEnter places it below the screen and may start
 * the entrance, and runCloseAnimationAndRemove slides it back and removes the layer. The removal
 * leads to onExit, which restores the volumes, calls the close callback and can hand the back key
 * to the parent. _panel may be null, and the backdrop and sounds still work then.
 */
#include "NUVRO/NUVRO_PanelLayer.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Notifications.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/SettingsStore.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"

namespace {
constexpr float kBackdropSeconds = 0.25f;
constexpr float kEntranceSeconds = 1.0f;
constexpr float kCloseSeconds = 0.3f;
constexpr float kClosePeriod = 10.0f;
constexpr float kLoweredVolume = 0.05f;
constexpr float kMusicVolume = 0.15f;
constexpr float kEffectsVolume = 1.0f;
constexpr const char* kSoundIn = "in.mp3";
constexpr const char* kSoundOut = "out.mp3";
} // namespace

bool NUVRO_PanelLayer::init() {
    if (!NUVRO_Layer::init()) return false;
    enableSingleTouch(PRIORITY_SCENE_GRAPH);
    setContentSize(getScreenSize());
    setTurnDownVolume(false);
    setEnablePanelAnimationOnEnter(true);
    // Starts fully transparent, so that runAnimationOnEnter can fade it in.
    _backdrop = addBackdrop(0);
    _positionOut = {getscreenMiddle().x, -getScreenSize().height};
    _positionIn = getscreenMiddle();
    return true;
}

// Each switch is tested on its own: with only the music disabled, the effects volume still
// changes.
void NUVRO_PanelLayer::setVolumes(float music, float effects) {
    const eng::SettingsStore& settings = eng::SettingsStore::getInstance();
    NUVRO_AudioEngine* audio = NUVRO_AudioEngine::sharedInstance();
    // A switch the player turned off stays untouched.
    if (!settings.getBool("MUSIC_DISABLED", false)) audio->setBackgroundMusicVolume(music);
    if (!settings.getBool("SFX_DISABLED", false)) audio->setEffectsVolume(effects);
}

void NUVRO_PanelLayer::onEnter() {
    NUVRO_Layer::onEnter();
    if (_panel) _panel->setPosition(_positionOut);
    // With the animation off, the panel waits at _positionOut until runAnimationOnEnter is called.
    if (_animateOnEnter) runAnimationOnEnter();
    if (_turnDownVolume) setVolumes(kLoweredVolume, kLoweredVolume);
    setKeyBackButtonEnabled(true);
    setParentKeyBackEnabled(false);
    eng::NotificationCenter::getInstance().postNotification(kNotifyDisablePropagateEvent, this);
}

void NUVRO_PanelLayer::onExit() {
    // Goes back to fixed volumes, not to remembered ones.
    if (_turnDownVolume) setVolumes(kMusicVolume, kEffectsVolume);
    // Called on every exit, also when the layer leaves without runCloseAnimationAndRemove. After a
    // normal close it comes once the slide has ended.
    _onClose(this);
    if (_manageKeyBackOnExit) {
        setKeyBackButtonEnabled(false);
        setParentKeyBackEnabled(true);
    }
    NUVRO_Layer::onExit();
}

bool NUVRO_PanelLayer::onTouchBegan(eng::Touch*, eng::Event*) {
    return true;
}

void NUVRO_PanelLayer::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key == eng::KeyCode::Back) runCloseAnimationAndRemove();
}

// The fade takes 0.25 s and the closing slide 0.3 s, so the backdrop is gone before the layer is
// removed with its panel.
void NUVRO_PanelLayer::fadeBackdrop(uint8_t opacity) {
    if (!_enableBckGray || !_backdrop) return;
    _backdrop->runAction(
        eng::EaseSineInOut::create(eng::FadeTo::create(kBackdropSeconds, opacity)));
}

void NUVRO_PanelLayer::runAnimationOnEnter() {
    NUVRO_AudioEngine::sharedInstance()->playEffect(kSoundIn);
    fadeBackdrop(255);
    if (_panel)
        _panel->runAction(eng::EaseElasticOut::create(
            eng::MoveTo::create(kEntranceSeconds, _positionIn), _elasticForceIn));
}

void NUVRO_PanelLayer::runCloseAnimationAndRemove() {
    if (_closing) return;
    _closing = true;
    // The true extends the pause to the child nodes, so buttons on the panel cannot answer during
    // the slide.
    eng::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this, true);
    NUVRO_AudioEngine::sharedInstance()->playEffect(kSoundOut);
    fadeBackdrop(0);
    eng::FiniteTimeAction* remove = eng::CallFunc::create([this] { removeFromParent(); });
    // Without a panel there is no slide to wait for, so the layer runs the removal itself.
    if (!_panel) {
        runAction(remove);
        return;
    }
    // An entrance still running would move the panel against the closing slide.
    _panel->stopAllActions();
    _panel->runAction(eng::Sequence::create(
        eng::EaseElasticIn::create(eng::MoveTo::create(kCloseSeconds, _positionOut), kClosePeriod),
        remove));
}

void NUVRO_PanelLayer::onBtnCloseClick(eng::Ref*) {
    runCloseAnimationAndRemove();
}
