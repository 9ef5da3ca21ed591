#pragma once
// A touch object for pictures inside a scrolling strip: it greys while
// pressed, and can be left unregistered so that the strip feeds it touches.

#include "NUVRO/NUVRO_TouchObject.h"

class NUVRO_ScrollTouchObject : public NUVRO_TouchObject {
  public:
    /// Tag of the press tint.
    static constexpr int kPressActionTag = 12;

    static NUVRO_ScrollTouchObject* create(const std::string& file);
    static NUVRO_ScrollTouchObject* createWithSpriteFrame(eng::SpriteFrame* frame);
    static NUVRO_ScrollTouchObject* createWithTexture(eng::Texture2D* texture);
    /// Returns an autoreleased object that hears the engine only when registered, or nullptr.
    static NUVRO_ScrollTouchObject* create(const std::string& file, bool registered);
    static NUVRO_ScrollTouchObject* createWithSpriteFrameName(const std::string& name,
                                                              bool registered);

    /// Greys the picture (tint to 155, 155, 155 in 0.1 s).
    virtual void animPressed();
    /// Back to the untinted picture in 0.1 s.
    virtual void animReleased();

    virtual bool getPressEffectEnabled() const { return _pressEffect; }
    virtual void setPressEffectEnabled(bool enabled) { _pressEffect = enabled; }
    virtual bool getKidsControlEnabled() const { return _kidsControl; }
    virtual void setKidsControlEnabled(bool enabled) { _kidsControl = enabled; }

    void eventPressedInternal(eng::Touch* touch) override;
    void eventReleasedInternal(eng::Touch* touch) override;
    void eventCancelledInternal(eng::Touch* touch) override;

  private:
    void runTint(uint8_t level);

    bool _pressEffect = false;
    bool _kidsControl = false;
};
