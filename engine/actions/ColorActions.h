#pragma once
// Opacity, tint and blink actions. Values are clamped to 0..255, so an ease
// that overshoots (elastic, back) never wraps a colour round.

#include "engine/actions/ActionInterval.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace eng {

/// Fades the node's own opacity from its start value to opacity.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float seconds, uint8_t opacity);
    bool init(float seconds, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

  protected:
    uint8_t _end = 255;
    uint8_t _start = 255;
};

/// Fades to full opacity (255).
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float seconds);
    bool init(float seconds) { return FadeTo::init(seconds, 255); }
    FadeIn* clone() const override;
    FiniteTimeAction* reverse() const override;
};

/// Fades to transparent (0); the node stays visible and touchable.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float seconds);
    bool init(float seconds) { return FadeTo::init(seconds, 0); }
    FadeOut* clone() const override;
    FiniteTimeAction* reverse() const override;
};

/// Tints the node's own colour from its start colour to color.
class TintTo : public ActionInterval {
  public:
    static TintTo* create(float seconds, Color3B color);
    static TintTo* create(float seconds, uint8_t r, uint8_t g, uint8_t b) {
        return create(seconds, Color3B{r, g, b});
    }
    bool init(float seconds, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

  private:
    Color3B _start, _end;
};

/// Adds signed amounts to each channel of the start colour (clamped to 0..255).
class TintBy : public ActionInterval {
  public:
    static TintBy* create(float seconds, int dr, int dg, int db);
    bool init(float seconds, int dr, int dg, int db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

  private:
    int _dr = 0, _dg = 0, _db = 0;
    Color3B _start;
};

/// Turns the node's visibility off and on times times; restores it at the end.
class Blink : public ActionInterval {
  public:
    static Blink* create(float seconds, unsigned times);
    bool init(float seconds, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Blink* clone() const override;

  private:
    unsigned _times = 1;
    bool _originalVisible = true;
};

/// A channel value between two ends, rounded and clamped to 0..255.
uint8_t lerpChannel(float from, float to, float t);

} // namespace eng
