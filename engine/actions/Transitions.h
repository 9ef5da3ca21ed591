#pragma once
// The transitions the game's pages use for the director's replace:
//
//   director->replaceScene(TransitionFade::create(0.5f, next, Color3B::white()));
//   director->replaceScene(TransitionSlideInL::create(1.5f, next));

#include "engine/actions/TransitionScene.h"
#include "engine/core/Math.h"

namespace eng {

class LayerColor;

/// Fades the old scene into a colour, then the colour into the new scene.
class TransitionFade : public TransitionScene {
  public:
    /// Returns an autoreleased fade through color, or nullptr for a null scene.
    static TransitionFade* create(float seconds, Scene* scene, Color3B color = Color3B::black());

  protected:
    void showProgress(float t) override;

  private:
    bool initWithColor(float seconds, Scene* scene, Color3B color);
    RefPtr<LayerColor> _curtain;
};

/// Which way a flip turns: the value 0 is "left over" (or "up over"), 1 "right over".
enum class TransitionOrientation { LeftOver = 0, RightOver = 1, UpOver = 0, DownOver = 1 };

/// The old scene turns away edge-on about a slanted axis, the new one turns
/// in from edge-on. Drawn in 2D: a squash across the axis and a tilt that
/// follows the turn; the old scene in the first half, the new in the second.
class TransitionFlipAngular : public TransitionScene {
  public:
    /// Returns an autoreleased flip (default orientation: right over), or nullptr for a null scene.
    static TransitionFlipAngular*
    create(float seconds, Scene* scene,
           TransitionOrientation orientation = TransitionOrientation::RightOver);

  protected:
    void showProgress(float t) override;

  private:
    float _sign = 1;
};

/// The old scene spins away to nothing (two turns), then the new one spins in.
class TransitionRotoZoom : public TransitionScene {
  public:
    static TransitionRotoZoom* create(float seconds, Scene* scene);

  protected:
    void showProgress(float t) override;
};

/// The new scene slides in from one side, pushing the old one out of the other.
class TransitionSlideIn : public TransitionScene {
  public:
    /// from: the side the new scene comes from, as a unit step (-1, 0) = the left.
    static TransitionSlideIn* create(float seconds, Scene* scene, Vec2 from);

  protected:
    void showProgress(float t) override;

  private:
    Vec2 _from;
};

/// The new scene slides in from the left.
struct TransitionSlideInL {
    static TransitionSlideIn* create(float seconds, Scene* scene) {
        return TransitionSlideIn::create(seconds, scene, {-1, 0});
    }
};
/// The new scene slides in from the right.
struct TransitionSlideInR {
    static TransitionSlideIn* create(float seconds, Scene* scene) {
        return TransitionSlideIn::create(seconds, scene, {1, 0});
    }
};
/// The new scene slides in from the bottom.
struct TransitionSlideInB {
    static TransitionSlideIn* create(float seconds, Scene* scene) {
        return TransitionSlideIn::create(seconds, scene, {0, -1});
    }
};
/// The new scene slides in from the top.
struct TransitionSlideInT {
    static TransitionSlideIn* create(float seconds, Scene* scene) {
        return TransitionSlideIn::create(seconds, scene, {0, 1});
    }
};

} // namespace eng
