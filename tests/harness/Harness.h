#pragma once
// Plays the engine headless for tests: a real GL context on SDL's offscreen
// driver, virtual time in steps of 1/60 s, touches and keys injected at
// points in game coordinates (origin bottom-left, y up), screenshots and
// pixel reads of what was drawn.

#include "engine/core/Director.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace capecrew::test {

struct BootDef {
    eng::Size window{540, 960};
    uint32_t seed = 1;
    /// Make the GL context (false: logic-only tests, nothing drawn).
    bool graphics = true;
    /// With graphics, draw every stepped frame (false: only pixel reads and
    /// screenshots draw, for long runs that are looked at a few times).
    bool drawSteps = true;
    /// Use the generated assets as search paths.
    bool assets = true;
};

class Harness {
  public:
    /// Boots the engine: window size, seed, virtual clock, a fresh writable
    /// directory (removed again by the destructor), asset search paths.
    explicit Harness(const BootDef& def = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    static constexpr float kFrame = 1.0f / 60.0f;

    /// Runs scene (as the first scene, or replacing the running one) and steps one frame.
    void run(eng::Scene* scene);
    /// Steps n frames of 1/60 s, drawing each when graphics are on.
    void step(int frames = 1);
    /// Steps whole frames until at least seconds of virtual time have passed.
    void advance(double seconds);
    /// Steps until condition holds or maxSeconds pass; true when it held.
    bool stepUntil(const std::function<bool()>& condition, double maxSeconds);

    /// Touches, in game coordinates.
    void touchDown(eng::Vec2 point, int id = 0);
    void touchMove(eng::Vec2 point, int id = 0);
    void touchUp(eng::Vec2 point, int id = 0);
    void touchCancel(eng::Vec2 point, int id = 0);
    /// Down, three frames, up, one frame.
    void tap(eng::Vec2 point);
    /// Taps the centre of a node's bounding box in world space.
    void tapNode(const eng::Node* node);
    /// Down at from, moves over seconds, up at to.
    void drag(eng::Vec2 from, eng::Vec2 to, double seconds);
    void pressBack();
    void key(eng::KeyCode key);

    /// The running scene (after the pending switch of the last frame).
    eng::Scene* scene() const;
    /// Depth-first search of the running scene (the scene itself included).
    eng::Node* findByName(const std::string& name) const;
    eng::Node* findByTag(int tag) const;
    template <typename T> T* findByType() const {
        T* found = nullptr;
        visitAll([&](eng::Node* node) {
            if (!found) found = dynamic_cast<T*>(node);
        });
        return found;
    }
    template <typename T> std::vector<T*> findAllByType() const {
        std::vector<T*> found;
        visitAll([&](eng::Node* node) {
            if (auto* typed = dynamic_cast<T*>(node)) found.push_back(typed);
        });
        return found;
    }
    void visitAll(const std::function<void(eng::Node*)>& visitor) const;

    /// Draws the current frame and reads it back (RGBA, top row first).
    std::vector<uint8_t> readFrame(int& width, int& height);
    /// Colour of one point of the last drawn frame (game coordinates).
    eng::Color4B pixel(eng::Vec2 point);
    /// Draws and saves the frame as PNG; false on failure.
    bool screenshot(const std::string& path);

    /// The writable directory of this test (empty at boot).
    const std::string& dataDir() const { return _dataDir; }
    /// Where test screenshots go (the build's test output folder).
    static std::string outputDir();

  private:
    BootDef _def;
    std::string _dataDir;
    std::vector<uint8_t> _lastFrame;
    int _lastWidth = 0, _lastHeight = 0;
    bool _frameFresh = false;
};

} // namespace capecrew::test
