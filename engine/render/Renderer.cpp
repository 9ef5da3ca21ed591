/*
 * Collects quads and triangles into one vertex and index batch and sends it to GL when the
 * texture, the draw state, the target, a scissor or a mask changes, or when the batch is full. A
 * stack of targets holds each surface's size, viewport, scissors and stencil levels, and its top
 * decides where drawing goes. Since GL state applies at the moment of the draw call, functions
 * that change it flush first, then update the top target, then apply it. Pushes and pops must
 * balance within a frame.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

// For colours already multiplied by their alpha: half-transparent red (0.5, 0, 0, 0.5) over white
// gives (1, 0.5, 0.5).
BlendFunc BlendFunc::premultiplied() {
    return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
}
// Adds the source, scaled by its alpha, to what is there, so it can only brighten.
BlendFunc BlendFunc::additive() {
    return {GL_SRC_ALPHA, GL_ONE};
}
// Replaces what is there; flush recognises this pair and switches blending off.
BlendFunc BlendFunc::disabled() {
    return {GL_ONE, GL_ZERO};
}

namespace {

// Both programs use these slots, so flush can set up the vertex layout without asking which
// program is active.
constexpr GLuint kPositionAttribute = 0, kColorAttribute = 1, kTexCoordAttribute = 2;
// Room for 16383 whole quads, or 65532 vertices.
constexpr std::size_t kMaxVertices = 65535; // 16-bit indices
// Each nested mask owns one bit of an 8-bit stencil buffer.
constexpr int kMaxStencilLevels = 8;
// drawQuads copies quads as a plain run of vertices, which padding would break.
static_assert(sizeof(Quad) == 4 * sizeof(Vertex), "a quad must be four packed vertices");

// The projection holds a scale in xy and an offset in zw, which is all a flat scene needs to get
// from points to clip space.
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec4 u_projection;
varying lowp vec4 v_color;
varying highp vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Built twice, with and without ALPHA_TEST. The comparison includes equality, so a threshold of 0
// still discards fully transparent pixels.
const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying lowp vec4 v_color;
varying highp vec2 v_texCoord;
void main() {
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
#ifdef ALPHA_TEST
    if (color.a <= u_alphaThreshold) discard;
#endif
    gl_FragColor = color;
}
)";

// The prefix is placed before the source so that its define is seen by the whole shader. A failure
// is logged and the shader is still returned; linking with it then fails and is logged as well.
GLuint compileShader(GLenum type, const char* prefix, const char* source) {
    GLuint shader = glCreateShader(type);
    const char* parts[] = {prefix, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        ENG_LOGE("renderer: shader does not compile: %s", info);
    }
    return shader;
}

// One shader program and where its uniforms are.
struct Program {
    GLuint id = 0;
    // GL ignores a uniform set at location -1, so a missing uniform does no harm.
    GLint projection = -1, texture = -1, alphaThreshold = -1;
};

// The alpha test (discard) only where a draw asks for it: discarding costs
// fill rate on tiled mobile GPUs.
Program linkProgram(bool alphaTest) {
    GLuint vs = compileShader(GL_VERTEX_SHADER, "", kVertexShader);
    GLuint fs =
        compileShader(GL_FRAGMENT_SHADER, alphaTest ? "#define ALPHA_TEST\n" : "", kFragmentShader);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute locations take effect at the next link, so they must be bound before it.
    glBindAttribLocation(program, kPositionAttribute, "a_position");
    glBindAttribLocation(program, kColorAttribute, "a_color");
    glBindAttribLocation(program, kTexCoordAttribute, "a_texCoord");
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        ENG_LOGE("renderer: shader program does not link: %s", info);
    }
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    Program linked;
    linked.id = program;
    linked.projection = glGetUniformLocation(program, "u_projection");
    linked.texture = glGetUniformLocation(program, "u_texture");
    linked.alphaThreshold = glGetUniformLocation(program, "u_alphaThreshold");
    return linked;
}

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Rectangles that do not meet give size 0, not a negative size, which glScissor would reject. For
// x from 0 to 100 and from 80 to 200 the result starts at 80 and is 20 wide.
PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A level's position in its target's list is also the number of its stencil bit.
struct StencilLevel {
    bool inverted = false;
};

// Where drawing goes: the window (framebuffer 0 or whatever was bound at the
// start of the frame) or a render texture, with its own scissors and masks.
struct Target {
    GLuint framebuffer = 0;
    // Drawing coordinates run from 0 to points, and the viewport is the pixel area they are
    // stretched over.
    Size points;
    PixelRect viewport;
    // Each entry is already cut to the one below it, so the last alone is the area in force.
    std::vector<PixelRect> scissors;
    std::vector<StencilLevel> stencil;
    // True between beginStencilMask and endStencilMask, while draws write the mask instead of
    // colour.
    bool markingMask = false;
};

} // namespace

// Holds the GL objects, the waiting batch and the target stack. The apply functions copy the top
// target's state to GL but do not flush, so callers must do that before they change the state.
struct Renderer::Impl {
    Program plain, alphaTested;
    GLuint vertexBuffer = 0, indexBuffer = 0, whiteTexture = 0;

    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    RefPtr<Texture2D> batchTexture; // keeps the batch's texture alive until it is sent
    // Kept beside batchTexture because untextured draws have a GL name but no Texture2D.
    GLuint batchTextureName = 0;
    DrawState batchState;
    float maskThreshold = -1;

    // Not empty once the constructor has run: beginFrame refills it at once and popRenderTarget
    // refuses to remove the last entry. target() relies on this.
    std::vector<Target> targets;

    Target& target() { return targets.back(); }
    const Target& target() const { return targets.back(); }

    // Multiplying by white leaves the vertex colour as it is, so untextured shapes can use the
    // same shaders. The filter must be set, because GL's default one expects mipmaps that this
    // texture lacks.
    void makeWhiteTexture() {
        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTexture);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }

    // Rounds the edges rather than the width, so rectangles that touch in points also touch in
    // pixels. At scale 1.5, x from 1 to 3 becomes 2 to 5, and a neighbour from 3 to 4 becomes 5 to
    // 6.
    PixelRect toPixels(const Rect& r) const {
        const Target& t = target();
        float sx = t.points.width > 0 ? t.viewport.width / t.points.width : 1;
        float sy = t.points.height > 0 ? t.viewport.height / t.points.height : 1;
        int x0 = t.viewport.x + static_cast<int>(std::lround(r.getMinX() * sx));
        int y0 = t.viewport.y + static_cast<int>(std::lround(r.getMinY() * sy));
        int x1 = t.viewport.x + static_cast<int>(std::lround(r.getMaxX() * sx));
        int y1 = t.viewport.y + static_cast<int>(std::lround(r.getMaxY() * sy));
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

    void applyScissor() const {
        const Target& t = target();
        if (t.scissors.empty()) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        const PixelRect& r = t.scissors.back();
        glEnable(GL_SCISSOR_TEST);
        glScissor(r.x, r.y, r.width, r.height);
    }

    // Bits of the levels in force and the values they must hold: a level's
    // bit is 1 inside its mask; an inverted level draws where it is 0.
    static void stencilCondition(const std::vector<StencilLevel>& levels, std::size_t count,
                                 GLuint& ref, GLuint& mask) {
        // A normal level 0 with an inverted level 1 gives mask 3 and ref 1: draw where bit 0 is
        // set and bit 1 is clear.
        ref = 0;
        mask = 0;
        for (std::size_t i = 0; i < count; ++i) {
            mask |= 1u << i;
            if (!levels[i].inverted) ref |= 1u << i;
        }
    }

    void applyStencil() const {
        const Target& t = target();
        if (t.stencil.empty() && !t.markingMask) {
            glDisable(GL_STENCIL_TEST);
            // Clears obey the write mask too, so it is opened again when no mask is in force.
            glStencilMask(0xFF);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            return;
        }
        glEnable(GL_STENCIL_TEST);
        GLuint ref, mask;
        stencilCondition(t.stencil, t.stencil.size(), ref, mask);
        if (t.markingMask) {
            // Mark this level's bit wherever the enclosing masks let drawing through.
            GLuint bit = 1u << t.stencil.size();
            // The new bit is in the reference but not in the compare mask, so the test looks only
            // at the enclosing levels while GL_REPLACE can write the bit. Inside one normal mask,
            // mask is 1 and ref | bit is 3: a pixel holding 1 passes and becomes 3.
            glStencilFunc(GL_EQUAL, static_cast<GLint>(ref | bit), mask);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glStencilMask(bit);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        } else {
            glStencilFunc(GL_EQUAL, static_cast<GLint>(ref), mask);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            // Ordinary drawing tests the masks but must not alter them.
            glStencilMask(0);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        }
    }

    void applyTarget() const {
        const Target& t = target();
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glViewport(t.viewport.x, t.viewport.y, t.viewport.width, t.viewport.height);
        applyScissor();
        applyStencil();
    }

    // While a mask is marked, its threshold replaces the draw's own, so that transparent parts of
    // a picture can be kept out of the mask. The changed state also takes part in the batch
    // comparison.
    DrawState effectiveState(const DrawState& state) const {
        if (!target().markingMask) return state;
        DrawState marking = state;
        marking.alphaThreshold = maskThreshold;
        return marking;
    }
};

// Needs a current GL context. The base target, one point per pixel of the current viewport, makes
// drawing possible before the first beginFrame.
Renderer::Renderer() : _impl(new Impl) {
    _impl->plain = linkProgram(false);
    _impl->alphaTested = linkProgram(true);
    glGenBuffers(1, &_impl->vertexBuffer);
    glGenBuffers(1, &_impl->indexBuffer);
    _impl->makeWhiteTexture();
    // Space for 1024 quads, at 4 vertices and 6 indices each, before the vectors must grow.
    _impl->vertices.reserve(4096);
    _impl->indices.reserve(6144);
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    Target base;
    base.points = {static_cast<float>(viewport[2]), static_cast<float>(viewport[3])};
    base.viewport = {viewport[0], viewport[1], viewport[2], viewport[3]};
    _impl->targets.push_back(base);
}

// The GL names live in _impl, so it goes last, and the GL context must still be current.
Renderer::~Renderer() {
    glDeleteProgram(_impl->plain.id);
    glDeleteProgram(_impl->alphaTested.id);
    glDeleteBuffers(1, &_impl->vertexBuffer);
    glDeleteBuffers(1, &_impl->indexBuffer);
    glDeleteTextures(1, &_impl->whiteTexture);
    delete _impl;
}

void Renderer::beginFrame(Size targetSizeInPoints, int viewportX, int viewportY, int viewportWidth,
                          int viewportHeight) {
    // Anything still waiting belongs to the old target and must be sent before that is replaced.
    // It also comes before the counters are reset, so it is not counted in the new frame.
    flush();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    Target window;
    window.framebuffer = static_cast<GLuint>(bound);
    window.points = targetSizeInPoints;
    window.viewport = {viewportX, viewportY, viewportWidth, viewportHeight};
    _impl->targets.clear();
    _impl->targets.push_back(window);
    _current = {};
    // Clear the whole drawable (the bars around the letterbox included).
    glDisable(GL_SCISSOR_TEST);
    // glClear is limited by the colour and stencil write masks, so both are opened first.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    _impl->applyTarget();
}

// The flush comes before the counters are copied, so the final batch is included in _last. The
// checks then catch an unbalanced push on the window target.
void Renderer::endFrame() {
    flush();
    ENG_ASSERT(_impl->targets.size() == 1, "a render target was pushed and not popped");
    ENG_ASSERT(_impl->target().scissors.empty(), "a scissor was pushed and not popped");
    ENG_ASSERT(_impl->target().stencil.empty(), "a stencil mask was begun and not popped");
    _last = _current;
}

// Adds quads to the batch, splitting a long run over several batches when the 16-bit indices run
// out. A null texture means the plain vertex colour.
void Renderer::drawQuads(Texture2D* texture, const Quad* quads, std::size_t count,
                         const DrawState& state) {
    if (count == 0) return;
    DrawState effective = _impl->effectiveState(state);
    GLuint name = texture ? texture->getName() : _impl->whiteTexture;
    Impl& d = *_impl;
    while (count > 0) {
        // One draw call has one texture and one state, so a difference in either ends the batch.
        // An empty batch has nothing to compare.
        if (!d.indices.empty() && (name != d.batchTextureName || !(effective == d.batchState)))
            flush();
        // Counts whole quads only: with 65000 vertices waiting, 535 are free, which is room for
        // 133.
        std::size_t room = (kMaxVertices - d.vertices.size()) / 4;
        if (room == 0) {
            flush();
            room = kMaxVertices / 4;
        }
        // Recorded at the start of a batch only; later quads got here because they match.
        if (d.indices.empty()) {
            d.batchTexture = texture;
            d.batchTextureName = name;
            d.batchState = effective;
        }
        std::size_t n = std::min(room, count);
        auto base = static_cast<uint16_t>(d.vertices.size());
        // Relies on bl being the first vertex of a Quad.
        const Vertex* first = &quads[0].bl;
        d.vertices.insert(d.vertices.end(), first, first + n * 4);
        std::size_t at = d.indices.size();
        d.indices.resize(at + n * 6);
        uint16_t* out = d.indices.data() + at;
        for (std::size_t i = 0; i < n; ++i) {
            // With base 8, the second quad starts at 12 and gets the indices 12, 13, 14, 14, 13,
            // 15.
            auto v = static_cast<uint16_t>(base + i * 4);
            // bl, br, tl and tl, br, tr
            out[0] = v;
            out[1] = static_cast<uint16_t>(v + 1);
            out[2] = static_cast<uint16_t>(v + 2);
            out[3] = static_cast<uint16_t>(v + 2);
            out[4] = static_cast<uint16_t>(v + 1);
            out[5] = static_cast<uint16_t>(v + 3);
            out += 6;
        }
        _current.quads += static_cast<unsigned>(n);
        quads += n;
        count -= n;
    }
}

// A mesh is not split as quads are, since its indices may refer to any of its vertices. It must
// therefore fit into one batch, and the batch is sent early if the mesh would not fit behind what
// is waiting.
void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                             const uint16_t* indices, std::size_t indexCount,
                             const DrawState& state) {
    if (vertexCount == 0 || indexCount == 0) return;
    ENG_ASSERT(vertexCount <= kMaxVertices, "too many vertices in one drawTriangles call");
    DrawState effective = _impl->effectiveState(state);
    GLuint name = texture ? texture->getName() : _impl->whiteTexture;
    Impl& d = *_impl;
    if (!d.indices.empty() && (name != d.batchTextureName || !(effective == d.batchState))) flush();
    if (d.vertices.size() + vertexCount > kMaxVertices) flush();
    if (d.indices.empty()) {
        d.batchTexture = texture;
        d.batchTextureName = name;
        d.batchState = effective;
    }
    auto base = static_cast<uint16_t>(d.vertices.size());
    d.vertices.insert(d.vertices.end(), vertices, vertices + vertexCount);
    // The caller's indices count from its own first vertex, so they are shifted: with 100 vertices
    // waiting, index 2 becomes 102.
    for (std::size_t i = 0; i < indexCount; ++i) {
        ENG_ASSERT(indices[i] < vertexCount, "drawTriangles index out of range");
        d.indices.push_back(static_cast<uint16_t>(base + indices[i]));
    }
    _current.triangles += static_cast<unsigned>(indexCount / 3);
}

// Sends the batch as one draw call, using the framebuffer, scissor and stencil state already
// applied. With nothing waiting it returns without touching GL or the counters.
void Renderer::flush() {
    Impl& d = *_impl;
    if (d.indices.empty()) return;
    const Target& t = d.target();
    // A negative threshold means no alpha test.
    const Program& program = d.batchState.alphaThreshold >= 0 ? d.alphaTested : d.plain;
    glUseProgram(program.id);
    // Maps 0 to the target's size onto -1 to 1. With a width of 480, x = 120 becomes 120 * 2 / 480
    // - 1 = -0.5. A size of 0 falls back to scale 1 to avoid dividing by it.
    float sx = t.points.width > 0 ? 2.0f / t.points.width : 1;
    float sy = t.points.height > 0 ? 2.0f / t.points.height : 1;
    glUniform4f(program.projection, sx, sy, -1, -1);
    glUniform1i(program.texture, 0);
    if (program.alphaThreshold >= 0)
        glUniform1f(program.alphaThreshold, d.batchState.alphaThreshold);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.batchTextureName);
    if (d.batchState.blend == BlendFunc::disabled()) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(d.batchState.blend.src, d.batchState.blend.dst);
    }
    glBindBuffer(GL_ARRAY_BUFFER, d.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(Vertex)),
                 d.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(d.indices.size() * sizeof(uint16_t)), d.indices.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(kPositionAttribute);
    glEnableVertexAttribArray(kColorAttribute);
    glEnableVertexAttribArray(kTexCoordAttribute);
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.
    glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indices.size()), GL_UNSIGNED_SHORT,
                   nullptr);
    ++_current.drawCalls;
    d.vertices.clear();
    d.indices.clear();
    // Lets go of the texture now that GL has the draw. The old name may stay, since it is compared
    // only while indices are waiting.
    d.batchTexture = nullptr;
}

// Waiting geometry was queued under the old scissor, so it is sent first. The new area is cut to
// the enclosing one: an inner scissor can narrow the area but not widen it.
void Renderer::pushScissor(const Rect& rectInTargetPoints) {
    flush();
    Target& t = _impl->target();
    PixelRect r = _impl->toPixels(rectInTargetPoints);
    if (!t.scissors.empty()) r = intersect(r, t.scissors.back());
    t.scissors.push_back(r);
    _impl->applyScissor();
}

void Renderer::popScissor() {
    flush();
    Target& t = _impl->target();
    ENG_ASSERT(!t.scissors.empty(), "popScissor without pushScissor");
    t.scissors.pop_back();
    _impl->applyScissor();
}

// The flush must come before the push, because it takes its projection from the top target. The
// new target starts without scissors or masks, and those of the target below wait untouched for
// the pop.
void Renderer::pushRenderTarget(RenderTexture* renderTexture) {
    ENG_ASSERT(renderTexture && renderTexture->getTexture(), "pushRenderTarget of a null target");
    flush();
    Texture2D* texture = renderTexture->getTexture();
    Target t;
    t.framebuffer = renderTexture->getFramebuffer();
    t.points = texture->getContentSize();
    t.viewport = {0, 0, texture->getPixelsWide(), texture->getPixelsHigh()};
    _impl->targets.push_back(t);
    _impl->applyTarget();
}

// Flushes while the target is still on top, then applies the whole state of the one below.
void Renderer::popRenderTarget() {
    ENG_ASSERT(_impl->targets.size() > 1, "popRenderTarget without pushRenderTarget");
    flush();
    _impl->targets.pop_back();
    _impl->applyTarget();
}

Size Renderer::currentTargetSize() const {
    return _impl->target().points;
}

// Starts marking a mask: draws up to endStencilMask set this level's stencil bit instead of
// showing. Levels already in force still limit where it can be set.
void Renderer::beginStencilMask(float alphaThreshold) {
    flush();
    Target& t = _impl->target();
    ENG_ASSERT(!t.markingMask, "beginStencilMask while marking a mask");
    ENG_ASSERT(static_cast<int>(t.stencil.size()) < kMaxStencilLevels,
               "stencil masks nest too deep");
    // Start this level from an empty mask (the clear obeys the scissor, so
    // clear the level's bit over the whole target).
    GLuint bit = 1u << t.stencil.size();
    glDisable(GL_SCISSOR_TEST);
    glStencilMask(bit);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    _impl->applyScissor();
    // Set before applyStencil, which reads it to choose between marking and testing.
    t.markingMask = true;
    _impl->maskThreshold = alphaThreshold;
    _impl->applyStencil();
}

// Sends the last mask shapes while GL is still marking, then turns the marked bit into a level.
// The push gives the level the same index as that bit. Inverted draws outside the shapes.
void Renderer::endStencilMask(bool inverted) {
    flush();
    Target& t = _impl->target();
    ENG_ASSERT(t.markingMask, "endStencilMask without beginStencilMask");
    t.markingMask = false;
    t.stencil.push_back({inverted});
    _impl->applyStencil();
}

// Leaves the level's bit in the buffer: it is no longer tested, and beginStencilMask clears it
// before the next use.
void Renderer::popStencilMask() {
    flush();
    Target& t = _impl->target();
    ENG_ASSERT(!t.stencil.empty() && !t.markingMask, "popStencilMask without a mask");
    t.stencil.pop_back();
    _impl->applyStencil();
}

// A mask still being marked is not counted until endStencilMask adds it.
int Renderer::stencilDepth() const {
    return static_cast<int>(_impl->target().stencil.size());
}

// Reads from the top target after sending what is waiting. x and y count pixels from the
// viewport's bottom-left corner, although the result starts with the top row. A width or height of
// 0 or less gives an empty vector.
std::vector<uint8_t> Renderer::readPixels(int x, int y, int width, int height) {
    flush();
    std::vector<uint8_t> pixels(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height) *
                                4);
    if (pixels.empty()) return pixels;
    const Target& t = _impl->target();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(t.viewport.x + x, t.viewport.y + y, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    // GL reads bottom row first: swap rows so the top row comes first.
    std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    // Stops at the middle: with 5 rows, 0 and 4 are swapped, then 1 and 3, and row 2 stays.
    for (int r = 0; r < height / 2; ++r) {
        uint8_t* a = &pixels[r * row];
        uint8_t* b = &pixels[(height - 1 - r) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return pixels;
}

} // namespace eng
