#pragma once
// A button that acts only on a second press within 4 seconds of the first:
// the first tap wakes it (it grows and turns opaque), the second confirms.
// Used for "back" buttons that would abandon a game in progress.

#include "NUVRO/NUVRO_Button.h"

class NUVRO_ButtonDoubleConfirm : public NUVRO_Button {
  public:
    enum State { STATE_NORMAL = 0, STATE_PRESSED1 = 1, STATE_ACTIVE = 2, STATE_PRESSED2 = 3 };
    /// Seconds the button stays awake after the first tap.
    static constexpr float kActiveSeconds = 4.0f;
    /// Opacity of the sleeping button.
    static constexpr uint8_t kSleepingOpacity = 100;

    /// Returns an autoreleased button of a picture file, asleep, or nullptr.
    static NUVRO_ButtonDoubleConfirm* create(const std::string& file);

    void eventPressedInternal(eng::Touch* touch) override;
    void eventReleasedInternal(eng::Touch* touch) override;
    void eventCancelledInternal(eng::Touch* touch) override;

    // The looks of each change of state.
    virtual void animNormal_Pressed1();
    virtual void animPressed1_Active();
    virtual void animActive_Pressed2();
    virtual void animPressed2_Active();
    virtual void animPressed2_Norma();
    virtual void animActive_Normal();
    /// The press and release sounds.
    virtual void soundtap1();
    virtual void soundtap2();
    /// The callback of a confirmed press, called with the button.
    virtual void setSelectorDoubleConfirm(NUVRO_Selector selector) {
        _onConfirm = std::move(selector);
    }
    template <class T, class U>
    void setSelectorDoubleConfirm(T* target, void (U::*method)(eng::Ref*)) {
        setSelectorDoubleConfirm(NUVRO_Selector(target, method));
    }

    int getState() const { return _state; }
    bool getTimeUp() const { return _timeUp; }

  private:
    void scaleToFactor(float factor);
    void timeup();

    int _state = STATE_NORMAL;
    eng::Vec2 _baseScale{-1, -1};
    bool _timeUp = false;
    NUVRO_Selector _onConfirm;
};
