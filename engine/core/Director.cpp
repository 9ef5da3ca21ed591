/*
 * Drives each frame in a fixed order: clock, actions, timers, services, pending scene switch,
 * drawing, autorelease drain. replaceScene() merely stores its request in _nextScene;
 * setNextScene() carries it out and decides which enter and exit callbacks the director calls
 * itself and which it leaves to a transition. Unused textures are purged after the drain of a
 * frame in which a scene left. reset() drops the scenes and caches but leaves the clock, the
 * renderer and the registered services alone.
 */
#include "engine/core/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace eng {

Director* Director::getInstance() {
    static Director* director = new Director(); // lives for the whole process
    return director;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()), _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()),
      _textureCache(std::make_unique<TextureCache>()) {}

Director::~Director() = default;

void Director::setFramebufferSize(int width, int height) {
    _framebufferWidth = width;
    _framebufferHeight = height;
}

void Director::initRenderer() {
    if (!_renderer) _renderer = std::make_unique<Renderer>();
}

void Director::runWithScene(Scene* scene) {
    // Only the very first scene is entered at once; with a scene already running, the switch waits
    // for mainLoop().
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    _nextScene = scene;
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    _nextScene = scene;
}

void Director::setNextScene() {
    // Taken out of _nextScene before the callbacks below run, so a replaceScene() made inside
    // onEnter() is kept for a later switch instead of being wiped.
    RefPtr<Scene> next = std::move(_nextScene);
    _nextScene = nullptr;
    if (!next) return;
    RefPtr<Scene> running = _runningScene;
    if (running && running->isTransition() && next.get() != running->getIncomingScene()) {
        // Another scene while a transition plays: the transition ends at once,
        // its new scene takes over, and then leaves like any running scene.
        RefPtr<Scene> incoming = running->getIncomingScene();
        running->completeNow();
        running->onExit();
        running->cleanup();
        _sceneLeft = true;
        running = incoming;
        _runningScene = incoming;
    }
    bool runningIsTransition = running && running->isTransition();
    bool nextIsTransition = next->isTransition();
    // Plain to plain: the old scene exits, then the new one enters. Plain to transition: the old
    // scene gets no exit call here and only the transition enters. Transition to its incoming
    // scene: the transition exits and the incoming scene gets no enter call.
    if (running && !nextIsTransition) {
        if (!runningIsTransition) running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
        _sceneLeft = true;
    }
    _runningScene = next;
    if (!runningIsTransition) {
        next->onEnter();
        if (!nextIsTransition) next->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop(float dt, bool draw) {
    // While stopped, neither virtual time nor the frame count moves, but autoreleased objects are
    // still let go.
    if (!_animating) {
        AutoreleasePool::current().drain();
        return;
    }
    _deltaTime = dt;
    _clock.advance(dt);
    _actionManager->update(dt);
    _scheduler->update(dt);
    for (auto& service : _serviceUpdates)
        service(dt);
    if (_nextScene) setNextScene();
    if (draw && _renderer) drawScene();
    // Has to come before the texture purge, because objects waiting in the pool may still hold
    // textures that would then count as used.
    AutoreleasePool::current().drain();
    if (_sceneLeft) {
        // The page that left has let go of its pictures: without this the
        // cache keeps every picture of every page and costume ever shown.
        _sceneLeft = false;
        _textureCache->removeUnusedTextures();
    }
    ++_totalFrames;
}

void Director::letterbox(int& x, int& y, int& width, int& height) const {
    // The smaller ratio makes the whole window fit. A 540x960 window in a 1080x2400 framebuffer
    // gets min(2, 2.5) = 2, so 1080x1920 at x 0, y 240.
    float scale =
        std::min(_framebufferWidth / _winSize.width, _framebufferHeight / _winSize.height);
    width = static_cast<int>(_winSize.width * scale + 0.5f);
    height = static_cast<int>(_winSize.height * scale + 0.5f);
    x = (_framebufferWidth - width) / 2;
    y = (_framebufferHeight - height) / 2;
}

Vec2 Director::convertFramebufferToView(float px, float py) const {
    int x, y, width, height;
    letterbox(x, y, width, height);
    float scale = width / _winSize.width;
    // The bars are symmetric, so the top bar has the height of the bottom one.
    return {(px - x) / scale, (py - y) / scale};
}

void Director::drawScene() {
    if (!_renderer) return;
    int x, y, width, height;
    letterbox(x, y, width, height);
    _renderer->beginFrame(_winSize, x, y, width, height);
    if (_runningScene) _runningScene->visit(*_renderer, AffineTransform::identity());
    _renderer->endFrame();
}

void Director::addServiceUpdate(std::function<void(float)> update) {
    _serviceUpdates.push_back(std::move(update));
}

void Director::reset() {
    _nextScene = nullptr;
    if (_runningScene) {
        RefPtr<Scene> running = std::move(_runningScene);
        _runningScene = nullptr;
        running->onExit();
        running->cleanup();
    }
    AutoreleasePool::current().drain();
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    // Replacing the scheduler discards its timers in one go; a pointer taken from getScheduler()
    // earlier is dangling after this.
    _scheduler = std::make_unique<Scheduler>();
    AnimationCache::getInstance().removeAllAnimations();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    _textureCache->removeAllTextures();
    _sceneLeft = false;
    AutoreleasePool::current().drain();
    _animating = true;
    _ended = false;
    _totalFrames = 0;
}

} // namespace eng
