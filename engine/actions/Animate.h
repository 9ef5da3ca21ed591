#pragma once
// Plays a frame animation on a sprite: each frame for the animation's delay
// per unit, the animation's loops times (an endless animation plays one pass
// here; wrap the action in RepeatForever). On other nodes it only waits.

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace eng {

class Animation;
class Sprite;
class SpriteFrame;

class Animate : public ActionInterval {
  public:
    /// Returns an autoreleased animate of animation, or nullptr when it is null or has no frames.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    Animation* getAnimation() const { return _animation.get(); }

  private:
    RefPtr<Animation> _animation;
    unsigned _passes = 1;
    Sprite* _sprite = nullptr;          // the target when it is a sprite
    RefPtr<SpriteFrame> _originalFrame; // shown again at the end when the animation asks
    long _shownIndex = -1;
};

} // namespace eng
