/*
 * Turns two taps into one confirmation by stepping _state through normal, pressed1, active and
 * pressed2. The first release makes the button active and starts a timer; a second press then
 * calls _onConfirm on its release. If the timer ends first, an active button goes back to sleep.
 * The looks are scalings of one base scale, run under the inherited press tag.
 */
#include "NUVRO/NUVRO_ButtonDoubleConfirm.h"

#include "engine/actions/Actions.h"

namespace {
constexpr float kAnimSeconds = 0.1f;
constexpr float kElasticPeriod = 0.3f;
constexpr const char* kTimeupKey = "timeup";
} // namespace

NUVRO_ButtonDoubleConfirm* NUVRO_ButtonDoubleConfirm::create(const std::string& file) {
    return build<NUVRO_ButtonDoubleConfirm>([&](NUVRO_ButtonDoubleConfirm* b) {
        if (!b->initWithFiles(file, "", "")) return false;
        b->setOpacity(kSleepingOpacity);
        return true;
    });
}

void NUVRO_ButtonDoubleConfirm::scaleToFactor(float factor) {
    stopActionByTag(kPressActionTag);
    eng::Action* action = eng::EaseElasticOut::create(
        eng::ScaleTo::create(kAnimSeconds, _baseScale.x * factor, _baseScale.y * factor),
        kElasticPeriod);
    action->setTag(kPressActionTag);
    runAction(action);
}

void NUVRO_ButtonDoubleConfirm::animNormal_Pressed1() {
    // The negative value marks a base scale not taken yet. It is read once, so factors never build
    // up: from 2.0, the first tap goes to 1.9 and then 2.2, the second to 2.1.
    if (_baseScale.x < 0) _baseScale = {getScaleX(), getScaleY()};
    scaleToFactor(0.95f);
}

void NUVRO_ButtonDoubleConfirm::animPressed1_Active() {
    setOpacity(255);
    scaleToFactor(1.1f);
}

void NUVRO_ButtonDoubleConfirm::animActive_Pressed2() {
    scaleToFactor(1.05f);
}

void NUVRO_ButtonDoubleConfirm::animPressed2_Active() {
    scaleToFactor(1.1f);
}

void NUVRO_ButtonDoubleConfirm::animPressed2_Norma() {
    setOpacity(kSleepingOpacity);
    scaleToFactor(1.0f);
}

void NUVRO_ButtonDoubleConfirm::animActive_Normal() {
    setOpacity(kSleepingOpacity);
    scaleToFactor(1.0f);
}

void NUVRO_ButtonDoubleConfirm::soundtap1() {
    if (!getNoSound()) playSound(getSoundTap().empty() ? kSoundPress : getSoundTap());
}

void NUVRO_ButtonDoubleConfirm::soundtap2() {
    if (!getNoSound()) playSound(getSoundTap().empty() ? kSoundRelease : getSoundTap());
}

void NUVRO_ButtonDoubleConfirm::eventPressedInternal(eng::Touch*) {
    if (_state == STATE_NORMAL) {
        _state = STATE_PRESSED1;
        animNormal_Pressed1();
        soundtap1();
    } else if (_state == STATE_ACTIVE) {
        _state = STATE_PRESSED2;
        animActive_Pressed2();
        soundtap1();
    }
}

void NUVRO_ButtonDoubleConfirm::eventReleasedInternal(eng::Touch*) {
    if (_state == STATE_PRESSED1) {
        _state = STATE_ACTIVE;
        animPressed1_Active();
        _timeUp = false;
        unschedule(kTimeupKey);
        // The four seconds count from this release, not from the press.
        scheduleOnce([this](float) { timeup(); }, kActiveSeconds, kTimeupKey);
        soundtap2();
    } else if (_state == STATE_PRESSED2) {
        // A press begun in time still confirms if the timer ends before its release; the flag only
        // decides whether the button stays active or goes to sleep. Staying active does not
        // restart the timer.
        if (!_timeUp) {
            _state = STATE_ACTIVE;
            animPressed2_Active();
        } else {
            _state = STATE_NORMAL;
            animPressed2_Norma();
        }
        soundtap2();
        // Called last, so the callback sees the new state.
        _onConfirm(this);
    }
}

// A cancelled touch moves the state on as a release does, including the _onConfirm call, so no
// pressed state can get stuck.
void NUVRO_ButtonDoubleConfirm::eventCancelledInternal(eng::Touch* touch) {
    eventReleasedInternal(touch);
}

void NUVRO_ButtonDoubleConfirm::timeup() {
    // Set even while the second press is held down, since its release reads the flag to choose the
    // next state.
    _timeUp = true;
    if (_state != STATE_ACTIVE) return;
    _state = STATE_NORMAL;
    animActive_Normal();
}
