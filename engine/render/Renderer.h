#pragma once
// The batching GLES2 renderer. Nodes submit textured quads (or triangles) in
// drawing order; consecutive submissions with the same texture, blend and
// program state are merged into one draw call. Textures hold premultiplied
// alpha; a vertex colour is (tint x opacity) premultiplied as well.

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace eng {

class Texture2D;
class RenderTexture;

/// One vertex: position in target points, colour (premultiplied), texture coordinates.
struct Vertex {
    Vec2 position;
    Color4B color;
    float u = 0, v = 0;
};

/// Four vertices in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex bl, br, tl, tr;
};

/// GL blend factors (GL_ONE, GL_ONE_MINUS_SRC_ALPHA, ...).
struct BlendFunc {
    uint32_t src, dst;
    bool operator==(const BlendFunc&) const = default;
    static BlendFunc premultiplied(); // ONE, ONE_MINUS_SRC_ALPHA: the default
    static BlendFunc additive();      // SRC_ALPHA, ONE
    static BlendFunc disabled();      // ONE, ZERO
};

/// Draw state beyond the texture: blending and the alpha test used by stencils.
struct DrawState {
    BlendFunc blend = BlendFunc::premultiplied();
    /// Fragments with alpha at or below this are discarded (negative: no test).
    float alphaThreshold = -1;
    bool operator==(const DrawState&) const = default;
};

struct FrameStats {
    unsigned drawCalls = 0;
    unsigned quads = 0;
    unsigned triangles = 0;
};

class Renderer {
  public:
    Renderer();
    ~Renderer();

    /// Starts drawing to the window: the points rectangle (0,0)-(size) maps to
    /// the viewport (pixels, origin bottom-left; the host letterboxes with it).
    void beginFrame(Size targetSizeInPoints, int viewportX, int viewportY, int viewportWidth,
                    int viewportHeight);
    /// Sends everything queued to GL.
    void endFrame();

    /// Queues quads with a texture (nullptr draws plain colour).
    void drawQuads(Texture2D* texture, const Quad* quads, std::size_t count,
                   const DrawState& state = {});
    /// Queues indexed triangles (progress timers, skeleton meshes).
    void drawTriangles(Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                       const uint16_t* indices, std::size_t indexCount,
                       const DrawState& state = {});
    /// Sends queued geometry to GL now (before raw GL state changes).
    void flush();

    /// Clips everything drawn until popScissor to rect (target points),
    /// intersected with the enclosing scissor.
    void pushScissor(const Rect& rectInTargetPoints);
    void popScissor();

    /// Redirects drawing into a render texture until popRenderTarget.
    void pushRenderTarget(RenderTexture* target);
    void popRenderTarget();
    /// Size in points of what is being drawn into now.
    Size currentTargetSize() const;

    // --- Stencil masks (clipping nodes) -----------------------------------------
    // beginStencilMask(t) = what is drawn next marks the mask instead of showing
    // (inside the enclosing masks only); endStencilMask(inv) = from now on
    // drawing shows only inside the mask (inv: only outside it); popStencilMask
    // = the mask is gone. Masks nest up to 8 deep per target.

    /// Starts marking a mask; fragments with alpha at or below alphaThreshold
    /// do not mark (negative: every fragment drawn marks).
    void beginStencilMask(float alphaThreshold);
    /// Stops marking and clips what follows to the mask (or, inverted, to outside it).
    void endStencilMask(bool inverted = false);
    /// Drops the innermost mask.
    void popStencilMask();
    /// Number of masks in force on the current target.
    int stencilDepth() const;

    /// Counters of the frame in progress / the last frame ended.
    const FrameStats& currentStats() const { return _current; }
    const FrameStats& lastFrameStats() const { return _last; }

    /// Reads pixels of the current target (after a flush): x, y in pixels from
    /// the bottom-left of its drawing area; RGBA, top row first.
    std::vector<uint8_t> readPixels(int x, int y, int width, int height);

  private:
    struct Impl;
    Impl* _impl;
    FrameStats _current, _last;
};

} // namespace eng
