/*
 * Wraps a texture in a GL framebuffer and routes the renderer's drawing into it. Setup builds the
 * texture, the framebuffer and an optional stencil buffer, then a child sprite that shows the
 * result. Drawing is a bracket: begin pushes this object on the renderer's target stack, nodes are
 * visited, and end pops it, with _drawing guarding the order. Clearing and reading back use the
 * same stack, so the previous target comes back afterwards.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Assert.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

namespace eng {

namespace {

Renderer* renderer() {
    return Director::getInstance()->getRenderer();
}

} // namespace

RenderTexture::RenderTexture() = default;

// Needs the GL context to be current. Names still 0 are skipped, so create can delete an object
// whose init stopped at any step.
RenderTexture::~RenderTexture() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_stencilBuffer) glDeleteRenderbuffers(1, &_stencilBuffer);
}

RenderTexture* RenderTexture::create(int widthInPixels, int heightInPixels) {
    auto* target = new RenderTexture();
    if (!target->init(widthInPixels, heightInPixels)) {
        delete target;
        return nullptr;
    }
    target->autorelease();
    return target;
}

// Needs a renderer from the start, because the clear at the end already draws through it.
bool RenderTexture::init(int widthInPixels, int heightInPixels) {
    if (!renderer()) {
        ENG_LOGE("render texture: no renderer (no GL context)");
        return false;
    }
    // No pixel data is passed in, so the contents count as undefined until the final clear.
    _texture = Texture2D::createWithData(nullptr, widthInPixels, heightInPixels, true);
    if (!_texture) {
        ENG_LOGE("render texture: cannot make a %dx%d texture", widthInPixels, heightInPixels);
        return false;
    }
    _texture->setFlippedVertically(true); // GL fills framebuffers bottom row first

    // The framebuffer in use need not be 0, so its name is kept and bound again before either
    // outcome returns.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(),
                           0);
    glGenRenderbuffers(1, &_stencilBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _stencilBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, widthInPixels, heightInPixels);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              _stencilBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Some drivers take no stencil-only attachment: go on without masks.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        // With the name back at 0 the destructor does not delete this buffer a second time.
        glDeleteRenderbuffers(1, &_stencilBuffer);
        _stencilBuffer = 0;
    }
    // Checked again because the first failure may have come from the colour texture, which
    // dropping the stencil does not cure.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        ENG_LOGE("render texture: GL cannot draw into a %dx%d texture", widthInPixels,
                 heightInPixels);
        return false;
    }

    setContentSize(_texture->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    _sprite = Sprite::createWithTexture(_texture);
    // Puts the sprite's bottom-left corner on this node's own, so that the picture covers the
    // node's content area.
    _sprite->setAnchorPoint({0, 0});
    addChild(_sprite);
    clear(0, 0, 0, 0);
    return true;
}

// Targets stack, so another render texture may be begun inside this one, but the same one may not
// be begun twice.
void RenderTexture::begin() {
    Renderer* r = renderer();
    ENG_ASSERT(r != nullptr, "render texture used without a renderer");
    ENG_ASSERT(!_drawing, "render texture begun twice");
    r->pushRenderTarget(this);
    _drawing = true;
}

// Clears directly in GL after begin, which has just applied a target without scissor or masks, so
// the whole texture is covered. The colour is multiplied by its alpha: (1, 0.5, 0, 0.5) is cleared
// as (0.5, 0.25, 0, 0.5).
void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    // Our pictures hold premultiplied alpha.
    glClearColor(r * a, g * a, b * a, a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Starting from the identity leaves out the transforms of the node's parents. A null node is
// ignored.
void RenderTexture::drawNode(Node* node) {
    ENG_ASSERT(_drawing, "drawNode outside begin/end");
    if (node) node->visit(*renderer(), AffineTransform::identity());
}

// The pop sends waiting geometry first, then returns to the target below. It removes the top
// target whichever that is, so nested textures must end in reverse order of their begin.
void RenderTexture::end() {
    ENG_ASSERT(_drawing, "end without begin");
    renderer()->popRenderTarget();
    _drawing = false;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

// Works inside or outside begin and end. Outside, the target is pushed just for the read; inside,
// it must be the innermost one, since pixels come from the top of the stack.
Image* RenderTexture::readImage() {
    Renderer* r = renderer();
    if (!r) return nullptr;
    int width = _texture->getPixelsWide(), height = _texture->getPixelsHigh();
    if (!_drawing) r->pushRenderTarget(this);
    std::vector<uint8_t> pixels = r->readPixels(0, 0, width, height);
    if (!_drawing) r->popRenderTarget();
    return Image::createWithRawData(pixels.data(), width, height, true);
}

} // namespace eng
