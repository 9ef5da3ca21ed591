#pragma once
// The director runs the frame loop: input (injected by the host), scheduler
// (timers, actions, updates), scene switch, drawing, autorelease-pool drain.
// It owns the scheduler, the action manager, the event dispatcher, the
// renderer, the texture cache and the clock.

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

class Director {
  public:
    static Director* getInstance();

    /// The window size in points (fixed for the run).
    Size getWinSize() const { return _winSize; }
    Size getVisibleSize() const { return _winSize; }
    Vec2 getVisibleOrigin() const { return {}; }
    /// Set by the host before the first scene runs.
    void setWinSize(Size size) { _winSize = size; }
    /// The drawable's size in pixels (may differ from the points when the host scales).
    void setFramebufferSize(int width, int height);
    /// The part of the framebuffer the scene is drawn into (pixels, origin
    /// bottom-left): the window's points scaled to fit, centred, bars around.
    void letterbox(int& x, int& y, int& width, int& height) const;
    /// Converts a framebuffer pixel (origin top-left) to a point in view
    /// coordinates (origin top-left, y down), through the letterbox.
    Vec2 convertFramebufferToView(float px, float py) const;

    Scene* getRunningScene() const { return _runningScene.get(); }
    /// Runs the first scene.
    void runWithScene(Scene* scene);
    /// Replaces the running scene at the start of the next frame. A transition
    /// scene (isTransition) drives the enter/exit callbacks of its two scenes:
    /// the director calls onExit of the outgoing scene only when the next one
    /// is not a transition, and onEnter of the next only when the running one
    /// is not a transition.
    void replaceScene(Scene* scene);
    Scene* getNextScene() const { return _nextScene.get(); }

    /// Frame interval in seconds (1/60 by default).
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    /// Stops the frame loop (background): mainLoop then does nothing.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    /// Asks the host to end the program after this frame.
    void end() { _ended = true; }
    bool isEnded() const { return _ended; }

    /// Runs one frame of dt seconds. With draw false nothing is rendered.
    void mainLoop(float dt, bool draw = true);
    /// Draws the running scene into the current framebuffer.
    void drawScene();
    unsigned getTotalFrames() const { return _totalFrames; }
    /// Length of the last frame passed to mainLoop.
    float getDeltaTime() const { return _deltaTime; }

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    Renderer* getRenderer() const { return _renderer.get(); }
    TextureCache* getTextureCache() const { return _textureCache.get(); }
    Clock& getClock() { return _clock; }

    /// Drops the scenes and every cache (host shutdown and between tests).
    /// Services registered with addServiceUpdate stay.
    void reset();

    /// Registers an engine service ticked every frame after the scheduler
    /// (the audio engine's finish callbacks, for example); survives reset().
    void addServiceUpdate(std::function<void(float)> update);

    /// Called when the GL context exists; creates the renderer.
    void initRenderer();
    bool hasRenderer() const { return _renderer != nullptr; }

  private:
    Director();
    ~Director();
    void setNextScene();

    Size _winSize{540, 960};
    int _framebufferWidth = 540, _framebufferHeight = 960;
    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    double _animationInterval = 1.0 / 60.0;
    bool _animating = true;
    /// A scene left this frame: its pictures are dropped once it is gone.
    bool _sceneLeft = false;
    bool _ended = false;
    unsigned _totalFrames = 0;
    float _deltaTime = 0;
    Clock _clock;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<TextureCache> _textureCache;
    std::vector<std::function<void(float)>> _serviceUpdates;
};

} // namespace eng
