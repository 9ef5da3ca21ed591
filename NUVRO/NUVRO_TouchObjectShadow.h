#pragma once
// A touch object that casts a soft drop shadow while it is lifted (a piece
// being dragged, a sticker picked up).

#include "NUVRO/NUVRO_TouchObject.h"

class NUVRO_TouchObjectShadow : public NUVRO_TouchObject {
  public:
    /// Returns an autoreleased object of a picture file at scale 1, or nullptr.
    static NUVRO_TouchObjectShadow* create(const std::string& file);
    /// Returns an autoreleased object of a frame of the sprite-frame cache at scale 1, or nullptr.
    static NUVRO_TouchObjectShadow* createWithSpriteFrameName(const std::string& name);

    NUVRO_TouchObjectShadow();

    /// Fades the shadow in (making it the first time).
    void showShadow();
    /// Fades the shadow out, if it is shown.
    void hideShadow();

    virtual eng::Sprite* getShadow() const { return _shadow; }
    virtual void setShadow(eng::Sprite* shadow) { _shadow = shadow; }
    bool isShadowShown() const { return _shadowShown; }
    eng::Vec2 getShadowOffset() const { return _shadowOffset; }

  private:
    /// The shadow's picture: the object's file, or its own frame when the name is not a file.
    eng::Sprite* makeShadowSprite() const;

    eng::Vec2 _shadowOffset;
    bool _shadowShown = false;
    eng::Size _windowSize;
    eng::Sprite* _shadow = nullptr; // a child of the object once made
};
