/*
 * Draws one untextured quad in the node's displayed colour, with its corners already moved to
 * world space. When no size is given, the window size is read as the layer is made and stored as
 * the content size, so the layer keeps it until a setter changes it.
 */
#include "engine/render/LayerColor.h"

#include "engine/core/Director.h"

namespace eng {

LayerColor* LayerColor::create() {
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size window = Director::getInstance()->getWinSize();
    return create(color, window.width, window.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->init(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::init() {
    Size window = Director::getInstance()->getWinSize();
    return init({0, 0, 0, 0}, window.width, window.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    setContentSize({width, height});
    // The node's colour has no alpha, so alpha travels separately as the opacity.
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_contentSize.width <= 0 || _contentSize.height <= 0) return;
    unsigned a = _displayedOpacity;
    // Colour is premultiplied by the opacity in unsigned arithmetic, as the products exceed a
    // byte: 200 at opacity 128 is 25600 / 255 = 100.
    Color4B c{static_cast<uint8_t>(_displayedColor.r * a / 255),
              static_cast<uint8_t>(_displayedColor.g * a / 255),
              static_cast<uint8_t>(_displayedColor.b * a / 255), static_cast<uint8_t>(a)};
    float w = _contentSize.width, h = _contentSize.height;
    Quad quad;
    quad.bl = {nodeToWorld.apply({0, 0}), c, 0, 0};
    quad.br = {nodeToWorld.apply({w, 0}), c, 0, 0};
    quad.tl = {nodeToWorld.apply({0, h}), c, 0, 0};
    quad.tr = {nodeToWorld.apply({w, h}), c, 0, 0};
    renderer.drawQuads(nullptr, &quad, 1, _state);
}

} // namespace eng
