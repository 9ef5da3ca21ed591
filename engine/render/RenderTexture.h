#pragma once
// An offscreen picture to draw nodes into: begin (with a clear colour), draw
// nodes, end, then read it back as an image or show it as a sprite. A node
// drawn into it keeps its own position and scale, measured from the target's
// bottom-left corner. As a node it shows its picture like a sprite would.

#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <cstdint>

namespace eng {

class Renderer;

class RenderTexture : public Node {
  public:
    /// Returns an autoreleased render texture of width x height pixels (RGBA
    /// with a stencil buffer), or nullptr (logged) when GL cannot make one.
    static RenderTexture* create(int widthInPixels, int heightInPixels);

    RenderTexture();
    ~RenderTexture() override;
    bool init(int widthInPixels, int heightInPixels);

    /// Starts drawing into the texture, keeping what it holds.
    void begin();
    /// Starts drawing into the texture after clearing it to the colour (0..1, straight alpha).
    void beginWithClear(float r, float g, float b, float a);
    /// Draws a node (and its children) into the texture; only between begin and end.
    void drawNode(Node* node);
    /// Stops drawing into the texture; everything drawn is on the GPU when it returns.
    void end();
    /// Clears the whole texture to the colour outside begin/end.
    void clear(float r, float g, float b, float a);

    /// Returns an autoreleased image of the pixels (RGBA, top row first,
    /// premultiplied alpha), or nullptr when no renderer exists.
    Image* readImage();

    Texture2D* getTexture() const { return _texture.get(); }
    /// The sprite the render texture shows itself with (its texture is ours).
    Sprite* getSprite() const { return _sprite.get(); }
    /// GL framebuffer name, for the renderer.
    uint32_t getFramebuffer() const { return _framebuffer; }

  private:
    RefPtr<Texture2D> _texture;
    RefPtr<Sprite> _sprite;
    uint32_t _framebuffer = 0;
    uint32_t _stencilBuffer = 0;
    bool _drawing = false;
};

} // namespace eng
