#pragma once
// The engine's sprite: a textured quad showing a rectangle of a texture (or a
// sprite frame), tinted by its colour and faded by its opacity. Anchor
// (0.5, 0.5); content size = the rectangle (untrimmed size for trimmed
// frames) in points. Sprites drawn one after another with the same texture
// and blend function go to the GPU in one draw call.

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace eng {

class Sprite : public Node {
  public:
    /// Returns an autoreleased sprite without a picture (draws nothing until given one).
    static Sprite* create();
    /// Returns an autoreleased sprite of a picture file (through the texture
    /// cache), or nullptr when the picture cannot be loaded (logged once).
    static Sprite* create(const std::string& file);
    /// The same showing rect of the picture (points, origin top-left).
    static Sprite* create(const std::string& file, const Rect& rect);
    /// Returns an autoreleased sprite of the whole texture, or nullptr for a null texture.
    static Sprite* createWithTexture(Texture2D* texture);
    /// The same showing rect of the texture (points, origin top-left), stored rotated or not.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    /// Returns an autoreleased sprite of a frame, or nullptr for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// Returns an autoreleased sprite of a frame of the sprite-frame cache, or nullptr (logged).
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // --- Picture ---------------------------------------------------------------
    /// Changes the texture keeping the texture rectangle (a null texture draws white).
    void setTexture(Texture2D* texture);
    /// Changes to a picture file's texture and shows all of it; false when it cannot be loaded.
    bool setTexture(const std::string& file);
    Texture2D* getTexture() const { return _texture.get(); }

    /// Shows rect of the texture (points, origin top-left); the content size becomes rect's size.
    void setTextureRect(const Rect& rect);
    /// As above, stored rotated or not, with the untrimmed size as content size.
    void setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    /// Shows a frame: its texture, rectangle, rotation and trimming.
    void setSpriteFrame(SpriteFrame* frame);
    /// Shows a frame of the sprite-frame cache; false (logged) when there is none of that name.
    bool setSpriteFrame(const std::string& name);
    /// Returns an autoreleased frame describing what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;
    /// True when the sprite shows exactly that frame's texture and rectangle.
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // --- Look --------------------------------------------------------------------
    /// Mirrors the picture left-right (the node's geometry stays the same).
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    /// Premultiplied by default; additive for glows.
    void setBlendFunc(const BlendFunc& blend) { _state.blend = blend; }
    const BlendFunc& getBlendFunc() const { return _state.blend; }

    /// The quad in the sprite's own space (points), with premultiplied colours.
    const Quad& getQuad() const;
    /// The draw state the sprite submits with.
    const DrawState& getDrawState() const { return _state; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    void onColorOrOpacityChanged() override;
    /// Recomputes positions and texture coordinates of the quad.
    void updateQuadGeometry();
    void updateQuadColor();

    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _frameOffset;   // trimmed centre offset, points, y up
    Size _untrimmedSize; // the content size the trimming refers to
    bool _flippedX = false, _flippedY = false;
    DrawState _state;
    Quad _quad;
};

} // namespace eng
