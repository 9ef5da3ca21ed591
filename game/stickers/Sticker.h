#pragma once
// A sticker: a picture the player peels off a strip and sticks on a scene,
// and the way the gallery shows its heroes. It knows its silhouette, its
// sound, whether it moves when animated and whether it sits on its place.
// A sticker draws no shadow of its own.

#include "NUVRO/NUVRO_TouchObjectShadow.h"
#include "engine/core/RefPtr.h"

#include <string>

namespace eng {
class Texture2D;
}

namespace capecrew {

class Sticker : public NUVRO_TouchObjectShadow {
  public:
    /// Returns an autoreleased sticker of a picture file (its filename, scale 1), or nullptr.
    static Sticker* create(const std::string& fileName);
    /// Returns an autoreleased sticker of a texture (filename left empty), or nullptr.
    static Sticker* create(eng::Texture2D* texture);

    Sticker();

    /// Lifting and putting down show no shadow: both do nothing.
    void ShowShadow() {}
    void HideShadow() {}
    /// True when the sticker lies closer to its FinalPosition than 9 % of the window height.
    bool HitFinalPosition() const;
    /// Euclidean distance between two points.
    static float DistanceBetweenTwoPoints(eng::Vec2 a, eng::Vec2 b);
    /// End of an animation: the sticker is no longer animating.
    void endAnim() { setAnimating(false); }
    /// Mirrors the sticker and its sprite children horizontally (true) or restores them.
    void setFlipStickers(bool flip);

    eng::Sprite* getShadow() const override { return _shadow; }
    void setShadow(eng::Sprite* shadow) override { _shadow = shadow; }
    virtual bool getAnimating() const { return _animating; }
    virtual void setAnimating(bool animating) { _animating = animating; }
    virtual std::string getShapeName() const { return _shapeName; }
    virtual void setShapeName(std::string name) { _shapeName = std::move(name); }
    virtual std::string getSoundName() const { return _soundName; }
    virtual void setSoundName(std::string name) { _soundName = std::move(name); }
    virtual eng::Vec2 getOldPosition() const { return _oldPosition; }
    virtual void setOldPosition(eng::Vec2 position) { _oldPosition = position; }
    virtual bool getIsFinalPosition() const { return _isFinalPosition; }
    virtual void setIsFinalPosition(bool reached) { _isFinalPosition = reached; }
    virtual float getOldScale() const { return _oldScale; }
    virtual void setOldScale(float scale) { _oldScale = scale; }
    virtual bool getHasAnimation() const { return _hasAnimation; }
    virtual void setHasAnimation(bool has) { _hasAnimation = has; }

    /// Fraction of the window height within which a sticker counts as on its place.
    static constexpr float kHitFraction = 0.09f;
    /// Fixed priority of a sticker's touch listener.
    static constexpr int kTouchPriority = 3;

  private:
    bool _animating = false;
    std::string _shapeName;
    std::string _soundName;
    eng::Vec2 _oldPosition{0, 0};
    bool _isFinalPosition = false;
    float _oldScale = 0;
    bool _hasAnimation = false;
    eng::RefPtr<eng::Sprite> _shadow;
};

} // namespace capecrew
