// 10,000 rotating, tinted sprites of one sheet, drawn every frame: our
// renderer (the node tree, sprites and the batching renderer) against SDL2's
// own renderer (SDL_Renderer on the same GLES2 driver) drawing the same
// sprites, in the same run. Timed: the CPU time of one frame's update and draw
// submission; the GPU's share (glFinish) is left out of the time. Figures are
// in README.md.

#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "host/GLWindow.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kSprites = 10000;
constexpr int kWidth = 540, kHeight = 960;
constexpr int kCell = 32;   // pixels of one frame; four frames side by side
constexpr float kSize = 24; // points of a sprite on screen

// What every sprite does, shared by both renderers so they draw the same picture.
struct SpriteSpec {
    float x, y, angle, speed;
    int frame;
    uint8_t r, g, b, a;
};

std::vector<SpriteSpec> makeSpecs() {
    eng::Random::seed(7);
    std::vector<SpriteSpec> specs(kSprites);
    for (SpriteSpec& s : specs) {
        s.x = eng::Random::unit() * kWidth;
        s.y = eng::Random::unit() * kHeight;
        s.angle = eng::Random::unit() * 360;
        s.speed = 30 + eng::Random::unit() * 90; // degrees per second
        s.frame = static_cast<int>(eng::Random::below(4));
        s.r = static_cast<uint8_t>(128 + eng::Random::below(128));
        s.g = static_cast<uint8_t>(128 + eng::Random::below(128));
        s.b = static_cast<uint8_t>(128 + eng::Random::below(128));
        s.a = static_cast<uint8_t>(160 + eng::Random::below(96));
    }
    return specs;
}

// The sheet: four soft discs of different sizes, white, straight alpha.
std::vector<uint8_t> makeSheetPixels() {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(kCell) * 4 * kCell * 4);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell * 4; ++x) {
            int frame = x / kCell;
            float cx = (x % kCell) + 0.5f - kCell / 2.0f, cy = y + 0.5f - kCell / 2.0f;
            float radius = kCell / 2.0f * (0.6f + 0.13f * frame);
            float alpha = std::clamp(radius - std::sqrt(cx * cx + cy * cy), 0.0f, 1.0f);
            uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kCell * 4 + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(alpha * 255);
        }
    return pixels;
}

// One GL window and context for our renderer, made once for the process.
struct EngineSetup {
    capecrew::GLWindow window;
    SDL_GLContext context = nullptr;
    eng::RefPtr<eng::Scene> scene;
    std::vector<eng::Sprite*> sprites; // owned by the scene
    std::vector<SpriteSpec> specs = makeSpecs();

    EngineSetup() {
        if (!window.open({.width = kWidth, .height = kHeight, .headless = true})) {
            std::fprintf(stderr, "SpriteBench: no GL window: %s\n", window.lastError().c_str());
            std::exit(1);
        }
        context = SDL_GL_GetCurrentContext();
        eng::Director* director = eng::Director::getInstance();
        director->initRenderer();
        director->setWinSize({kWidth, kHeight});
        director->setFramebufferSize(kWidth, kHeight);
        std::vector<uint8_t> pixels = makeSheetPixels();
        eng::Texture2D* sheet = director->getTextureCache()->addImage(
            eng::Image::createWithRawData(pixels.data(), kCell * 4, kCell), "bench_sheet");
        scene = eng::Scene::create();
        for (const SpriteSpec& s : specs) {
            eng::Sprite* sprite = eng::Sprite::createWithTexture(
                sheet, {static_cast<float>(s.frame * kCell), 0, kCell, kCell});
            sprite->setPosition(s.x, s.y);
            sprite->setScale(kSize / kCell);
            sprite->setRotation(s.angle);
            sprite->setColor({s.r, s.g, s.b});
            sprite->setOpacity(s.a);
            scene->addChild(sprite);
            sprites.push_back(sprite);
        }
        eng::AutoreleasePool::current().drain();
    }
    void makeCurrent() { SDL_GL_MakeCurrent(window.sdlWindow(), context); }
};

EngineSetup& engine() {
    static EngineSetup* setup = new EngineSetup(); // lives to the end of the process
    return *setup;
}

// SDL's renderer on a second hidden window of the same driver.
struct SdlSetup {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* sheet = nullptr;
    std::vector<SpriteSpec> specs = makeSpecs();
    std::string name;

    SdlSetup() {
        engine(); // SDL video is up and our context exists
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        window =
            SDL_CreateWindow("sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer) {
            std::fprintf(stderr, "SpriteBench: no SDL renderer: %s\n", SDL_GetError());
            std::exit(1);
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer, &info);
        name = info.name;
        std::vector<uint8_t> pixels = makeSheetPixels();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            pixels.data(), kCell * 4, kCell, 32, kCell * 4 * 4, SDL_PIXELFORMAT_RGBA32);
        sheet = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(sheet, SDL_ScaleModeLinear);
    }
};

SdlSetup& sdl() {
    static SdlSetup* setup = new SdlSetup(); // lives to the end of the process
    return *setup;
}

constexpr float kFrame = 1.0f / 60.0f;

// Our engine: rotate every sprite, then draw the scene through the batching renderer.
void BM_EngineSprites(benchmark::State& state) {
    EngineSetup& e = engine();
    e.makeCurrent();
    eng::Director* director = eng::Director::getInstance();
    eng::Renderer* renderer = director->getRenderer();
    using Clock = std::chrono::steady_clock;
    double buildSeconds = 0, sendSeconds = 0; // the two halves of a frame
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        for (std::size_t i = 0; i < e.sprites.size(); ++i)
            e.sprites[i]->setRotation(e.sprites[i]->getRotation() + e.specs[i].speed * kFrame);
        int x, y, width, height;
        director->letterbox(x, y, width, height);
        renderer->beginFrame(director->getWinSize(), x, y, width, height);
        e.scene->visit(*renderer, eng::AffineTransform::identity());
        Clock::time_point built = Clock::now();
        renderer->endFrame();
        Clock::time_point sent = Clock::now();
        buildSeconds += std::chrono::duration<double>(built - start).count();
        sendSeconds += std::chrono::duration<double>(sent - built).count();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    state.counters["draw_calls"] = renderer->lastFrameStats().drawCalls;
    state.counters["quads"] = renderer->lastFrameStats().quads;
    // Update + quads into the batch, and the hand-over to GL, per frame in ms.
    state.counters["update_visit_ms"] = buildSeconds * 1000 / state.iterations();
    state.counters["gl_submit_ms"] = sendSeconds * 1000 / state.iterations();
}
BENCHMARK(BM_EngineSprites)->Unit(benchmark::kMillisecond)->MinTime(2);

// SDL's usual way: one SDL_RenderCopyEx per sprite, the tint set on the texture before each.
void BM_SdlRenderCopyEx(benchmark::State& state) {
    SdlSetup& s = sdl();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
        SDL_RenderClear(s.renderer);
        for (SpriteSpec& sprite : s.specs) {
            sprite.angle += sprite.speed * kFrame;
            SDL_SetTextureColorMod(s.sheet, sprite.r, sprite.g, sprite.b);
            SDL_SetTextureAlphaMod(s.sheet, sprite.a);
            SDL_Rect source{sprite.frame * kCell, 0, kCell, kCell};
            // SDL's y runs down: flip the position so both draw the same picture.
            SDL_FRect target{sprite.x - kSize / 2, kHeight - sprite.y - kSize / 2, kSize, kSize};
            SDL_RenderCopyExF(s.renderer, s.sheet, &source, &target, sprite.angle, nullptr,
                              SDL_FLIP_NONE);
        }
        SDL_RenderFlush(s.renderer);
        state.PauseTiming();
        glFinish(); // SDL's context is the current one now
        state.ResumeTiming();
    }
    state.SetLabel(s.name);
}
BENCHMARK(BM_SdlRenderCopyEx)->Unit(benchmark::kMillisecond)->MinTime(2);

// SDL at its most batched: every sprite's rotated corners in one SDL_RenderGeometry call.
void BM_SdlRenderGeometry(benchmark::State& state) {
    SdlSetup& s = sdl();
    std::vector<SDL_Vertex> vertices(kSprites * 4);
    std::vector<int> indices(kSprites * 6);
    for (int i = 0; i < kSprites; ++i) {
        const int v = i * 4, order[6] = {0, 1, 2, 2, 1, 3};
        for (int k = 0; k < 6; ++k)
            indices[i * 6 + k] = v + order[k];
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
        SDL_RenderClear(s.renderer);
        for (int i = 0; i < kSprites; ++i) {
            SpriteSpec& sprite = s.specs[i];
            sprite.angle += sprite.speed * kFrame;
            float radians = sprite.angle * 3.14159265f / 180.0f;
            float c = std::cos(radians) * kSize / 2, sn = std::sin(radians) * kSize / 2;
            float cx = sprite.x, cy = kHeight - sprite.y;
            const float corners[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}; // y down
            float u0 = sprite.frame * 0.25f, u1 = u0 + 0.25f;
            const float uv[4][2] = {{u0, 1}, {u1, 1}, {u0, 0}, {u1, 0}};
            SDL_Color color{sprite.r, sprite.g, sprite.b, sprite.a};
            for (int k = 0; k < 4; ++k) {
                float px = corners[k][0], py = corners[k][1];
                SDL_Vertex& out = vertices[i * 4 + k];
                out.position = {cx + px * c - py * sn, cy + px * sn + py * c};
                out.color = color;
                out.tex_coord = {uv[k][0], uv[k][1]};
            }
        }
        SDL_RenderGeometry(s.renderer, s.sheet, vertices.data(), kSprites * 4, indices.data(),
                           kSprites * 6);
        SDL_RenderFlush(s.renderer);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.SetLabel(s.name);
}
BENCHMARK(BM_SdlRenderGeometry)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

BENCHMARK_MAIN();
