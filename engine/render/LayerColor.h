#pragma once
// A plain coloured rectangle, by default covering the window and positioned
// by its bottom-left corner. Its colour and opacity are the node's.

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace eng {

class LayerColor : public Node {
  public:
    /// Returns an autoreleased transparent black layer the size of the window.
    static LayerColor* create();
    /// Returns an autoreleased layer of colour (alpha becomes the opacity), the size of the window.
    static LayerColor* create(const Color4B& color);
    /// The same with a size in points.
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool init(const Color4B& color, float width, float height);

    void changeWidth(float width) { setContentSize({width, _contentSize.height}); }
    void changeHeight(float height) { setContentSize({_contentSize.width, height}); }
    void changeWidthAndHeight(float width, float height) { setContentSize({width, height}); }

    void setBlendFunc(const BlendFunc& blend) { _state.blend = blend; }
    const BlendFunc& getBlendFunc() const { return _state.blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    DrawState _state;
};

} // namespace eng
