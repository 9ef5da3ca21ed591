/*
 * Builds buttons from pictures and turns touch events into sounds and looks. A press plays a sound
 * and shows the pressed look, and a release or cancel brings back the rest look; in switch mode
 * only the press changes the look. Both looks either swap in the second picture or, without one,
 * run a tagged animation based on the scale taken in onEnter.
 */
#include "NUVRO/NUVRO_Button.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_LabelTTF.h"
#include "NUVRO/NUVRO_ReportOnce.h"
#include "NUVRO/NUVRO_TickPicture.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace {
constexpr float kTintSeconds = 0.05f;
constexpr int kTintStep = 100;
constexpr float kPressSeconds = 0.05f;
constexpr float kReleaseSeconds = 0.1f;
constexpr float kElasticSeconds = 0.1f;
constexpr float kElasticPeriod = 0.3f;
// Factors of the rest scale: a button resting at 2.0 shrinks to 1.9 with this one and to 1.97 with
// the large one.
constexpr float kPressFactor = 0.95f;
constexpr float kLargePressFactor = 0.985f;
/// Pixels a side of the drawn tick: the size of the game's own confirming pictures.
constexpr int kDrawnTickSide = 200;
} // namespace

NUVRO_Button* NUVRO_Button::create(const std::string& file) {
    return create(file, "", "");
}

NUVRO_Button* NUVRO_Button::create(const std::string& file, const std::string& secondFile,
                                   const std::string& sound) {
    return build<NUVRO_Button>(
        [&](NUVRO_Button* b) { return b->initWithFiles(file, secondFile, sound); });
}

NUVRO_Button* NUVRO_Button::createConfirm(const std::string& file) {
    if (NUVRO_Button* button = create(file)) return button;
    eng::Texture2D* tick = drawTickPicture(kDrawnTickSide);
    // A null tick makes the initialiser fail, so the result can still be nullptr and callers have
    // to check it.
    NUVRO_Button* button =
        build<NUVRO_Button>([&](NUVRO_Button* b) { return tick && b->initWithTexture(tick); });
    if (firstReportOf(file))
        ENG_LOGW("button: picture %s cannot be loaded; a drawn tick button stands in%s",
                 file.c_str(), button ? "" : " (and it could not be made)");
    return button;
}

NUVRO_Button* NUVRO_Button::createWithSpriteFrameName(const std::string& frame) {
    return createWithSpriteFrameName(frame, "", "");
}

NUVRO_Button* NUVRO_Button::createWithSpriteFrameName(const std::string& frame,
                                                      const std::string& secondFrame,
                                                      const std::string& sound) {
    return build<NUVRO_Button>(
        [&](NUVRO_Button* b) { return b->initWithSpritesFrameName(frame, secondFrame, sound); });
}

bool NUVRO_Button::initWithFiles(const std::string& file, const std::string& secondFile,
                                 const std::string& sound) {
    if (!initWithFileName(file)) return false;
    setSoundTap(sound);
    if (secondFile.empty()) return true;
    eng::Sprite* second = eng::Sprite::create(secondFile);
    if (!second) return false;
    addSecondPicture(second);
    return true;
}

bool NUVRO_Button::initWithSpritesFrameName(const std::string& frame,
                                            const std::string& secondFrame,
                                            const std::string& sound) {
    if (!initWithFrameName(frame)) return false;
    setSoundTap(sound);
    if (secondFrame.empty()) return true;
    eng::Sprite* second = eng::Sprite::createWithSpriteFrameName(secondFrame);
    if (!second) return false;
    addSecondPicture(second);
    return true;
}

// Anchor and position at zero put the picture's origin corner on the button's, so a picture of the
// same size covers it exactly.
void NUVRO_Button::addSecondPicture(eng::Sprite* second) {
    _second = second;
    _second->setAnchorPoint({0, 0});
    _second->setPosition(eng::Vec2{0, 0});
    _second->setVisible(false);
    addChild(_second);
}

// The scale set before the button enters the stage becomes its rest scale. One set later is lost
// at the next scale or elastic release.
void NUVRO_Button::onEnter() {
    NUVRO_TouchObject::onEnter();
    _restScale = {getScaleX(), getScaleY()};
}

// --- Sounds and looks -------------------------------------------------------------

void NUVRO_Button::playSound(const std::string& file) const {
    NUVRO_AudioEngine::sharedInstance()->playEffect(file);
}

void NUVRO_Button::showPressedLook() {
    if (_second) {
        _second->setVisible(true);
        // Opacity is used rather than visibility, because an invisible node would normally hide
        // its child _second as well.
        setOpacity(0);
    } else {
        animPressed();
    }
}

void NUVRO_Button::showRestLook() {
    if (_second) {
        _second->setVisible(false);
        setOpacity(255);
    } else {
        animReleased();
    }
}

// Measures the longer side at rest scale. In a window 1000 wide the limit is 250: a 200 x 300
// button at scale 1 measures 300 and gets 0.985, while one of exactly 250 still gets 0.95.
float NUVRO_Button::pressFactor() const {
    const eng::Size size = getContentSize();
    const float side = std::max(size.width, size.height) * std::max(_restScale.x, _restScale.y);
    return side > eng::Director::getInstance()->getWinSize().width * 0.25f ? kLargePressFactor
                                                                           : kPressFactor;
}

// The tag lets a new press animation replace the running one, and tells eventPressedInternal that
// one is still running.
void NUVRO_Button::runPressAction(eng::Action* action) {
    action->setTag(kPressActionTag);
    runAction(action);
}

void NUVRO_Button::animPressed() {
    stopActionByTag(kPressActionTag);
    _percScale = pressFactor();
    // Derived from the rest scale, not the current one, so interrupted animations do not add up to
    // an ever smaller button.
    const eng::Vec2 pressed = _restScale * _percScale;
    switch (_effect) {
    case PRESS_EFFECT_TINT:
        // The tint is a relative change, so animReleased has to add the same step back.
        runPressAction(eng::TintBy::create(kTintSeconds, -kTintStep, -kTintStep, -kTintStep));
        break;
    case PRESS_EFFECT_SCALE:
        runPressAction(eng::ScaleTo::create(kPressSeconds, pressed.x, pressed.y));
        break;
    case PRESS_EFFECT_ELASTIC:
        runPressAction(eng::EaseElasticOut::create(
            eng::ScaleTo::create(kElasticSeconds, pressed.x, pressed.y), kElasticPeriod));
        break;
    // setEffect takes any int; a value outside the three effects gives no animation.
    default:
        break;
    }
}

void NUVRO_Button::animReleased() {
    // After a quick tap the press animation may still be running; stopping it keeps two actions
    // from driving the scale at once.
    stopActionByTag(kPressActionTag);
    switch (_effect) {
    case PRESS_EFFECT_TINT:
        runPressAction(eng::TintBy::create(kTintSeconds, kTintStep, kTintStep, kTintStep));
        break;
    case PRESS_EFFECT_SCALE:
        runPressAction(eng::ScaleTo::create(kReleaseSeconds, _restScale.x, _restScale.y));
        break;
    case PRESS_EFFECT_ELASTIC:
        runPressAction(eng::EaseElasticOut::create(
            eng::ScaleTo::create(kElasticSeconds, _restScale.x, _restScale.y), kElasticPeriod));
        break;
    default:
        break;
    }
}

// --- Press and release ------------------------------------------------------------

void NUVRO_Button::eventPressedInternal(eng::Touch*) {
    // A press while the last animation still runs changes nothing and stays silent.
    if (getActionByTag(kPressActionTag)) return;
    // A custom tap sound replaces the standard pair: it plays here, and the release then stays
    // silent.
    if (!_noSound) playSound(_soundTap.empty() ? kSoundPress : _soundTap);
    if (!_switchModality) {
        showPressedLook();
        return;
    }
    if (_radioButtons.empty()) {
        // A switch without a group flips on each press. _switchState still holds the old value
        // here, so true means it is being turned off.
        if (_switchState)
            showRestLook();
        else
            showPressedLook();
        _switchState = !_switchState;
        return;
    }
    // In a group, only a member that is on reacts: it turns off and the members that are off turn
    // on. With A off and B and C on, pressing B leaves B off and A and C on; pressing A instead
    // changes nothing.
    if (!_switchState) return;
    showRestLook();
    _switchState = false;
    for (NUVRO_Button* other : _radioButtons) {
        if (other == this || other->_switchState) continue;
        // The others are changed directly rather than through a press event, so they make no
        // sound.
        other->showPressedLook();
        other->_switchState = true;
    }
}

void NUVRO_Button::eventReleasedInternal(eng::Touch*) {
    if (!_noSound && _soundTap.empty()) playSound(kSoundRelease);
    if (!_switchModality) showRestLook();
}

// Restores the look as a release does, but without the release sound.
void NUVRO_Button::eventCancelledInternal(eng::Touch*) {
    if (!_switchModality) showRestLook();
}

void NUVRO_Button::setSwitchState(bool on) {
    // Besides saving work, this keeps a relative tint from being applied twice for the same state.
    if (on == _switchState) return;
    // Outside switch mode only the flag changes. In either mode the radio group is left alone and
    // no sound is played.
    if (_switchModality) {
        if (on)
            showPressedLook();
        else
            showRestLook();
    }
    _switchState = on;
}

// --- Text -------------------------------------------------------------------------

void NUVRO_Button::setText(const std::string& text) {
    // Later calls change only the string; font size and position remain those of the first call,
    // so setFontDimension has to come before it.
    if (_label) {
        _label->setString(text);
        return;
    }
    // With no font dimension set, a button 100 high gets text of size 40.
    const float size =
        _fontDimension > 0 ? static_cast<float>(_fontDimension) : getContentSize().height * 0.4f;
    _label = NUVRO_LabelTTF::create(text, standardFont(), size, false);
    if (!_label) return;
    const eng::Size box = getContentSize();
    _label->setPosition(eng::Vec2{box.width * 0.5f, box.height * 0.5f + _label->getVOffset()});
    _label->setColor(_labelColor);
    addChild(_label, 1);
}

// The colour is also stored, so it can be chosen before setText creates the label.
void NUVRO_Button::setLabelColor(eng::Color3B color) {
    _labelColor = color;
    if (_label) _label->setColor(color);
}
