/*
 * Plays the handover between two scenes as a scene of its own. Entering it starts a timeline that
 * reports progress to showProgress(), then calls finish(), which puts both scenes back in their
 * normal state and asks the director for the new one. Leaving it passes the remaining callbacks on
 * to the two scenes. The _finished flag ties these steps together: it tells a completed switch
 * from one cut short and makes ending twice harmless.
 */
#include "engine/actions/TransitionScene.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"

namespace eng {
namespace {

// The timeline of a transition: hands its progress to the scene every frame.
class TransitionTimeline : public ActionInterval {
  public:
    bool init(float seconds, std::function<void(float)> show) {
        _show = std::move(show);
        return initWithDuration(seconds);
    }
    void update(float t) override {
        if (_target) _show(t);
    }
    TransitionTimeline* clone() const override {
        return createAutoreleased<TransitionTimeline>(_duration, _show);
    }

  private:
    std::function<void(float)> _show;
};

} // namespace

TransitionScene* TransitionScene::create(float seconds, Scene* scene) {
    auto* transition = new TransitionScene();
    if (!transition->initWithDuration(seconds, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionScene::initWithDuration(float seconds, Scene* scene) {
    if (!scene) {
        ENG_LOGE("transition: no scene to switch to");
        return false;
    }
    if (!Scene::init()) return false;
    _duration = seconds > 0 ? seconds : 0;
    _inScene = scene;
    // The outgoing scene is taken at creation, not when the transition starts, so create the
    // transition while the scene it should leave is running.
    _outScene = Director::getInstance()->getRunningScene();
    // Made while another transition plays: what it leaves is that one's new scene.
    if (_outScene && _outScene->isTransition()) _outScene = _outScene->getIncomingScene();
    if (!_outScene || _outScene.get() == scene)
        _outScene = Scene::create(); // nothing to leave: an empty scene
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    _dispatcherWasEnabled = dispatcher->isEnabled();
    dispatcher->setEnabled(false);
    _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
    // Sets the opening state at once, so the new scene is not drawn in its final place before the
    // timeline's first step.
    showProgress(0);
    // The lambdas hold a plain this pointer, so these actions must not outlive the transition.
    runAction(Sequence::create(
        createAutoreleased<TransitionTimeline>(_duration, [this](float t) { showProgress(t); }),
        CallFunc::create([this] { finish(); })));
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setEnabled(_dispatcherWasEnabled);
    _outScene->onExit();
    if (_finished) {
        _inScene->onEnterTransitionDidFinish();
    } else {
        _inScene->onExit(); // cut short (director reset): the new scene leaves without taking over
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    _outScene->cleanup();
    // Cut short (the director reset mid-way): the new scene never took over.
    if (!_finished) _inScene->cleanup();
}

void TransitionScene::finish() {
    if (_finished) return;
    completeNow();
    // Comes after completeNow(), so that _finished is already set when onExit() and cleanup()
    // choose their branch.
    Director::getInstance()->replaceScene(_inScene.get());
}

void TransitionScene::completeNow() {
    // After an outside call to completeNow(), finish() returns early and does not replace the
    // scene, so that caller has to do the switch.
    if (_finished) return;
    _finished = true;
    showProgress(1);
    // Effects leave scales, angles, offsets and hidden flags behind, so both scenes are reset
    // after the last showProgress().
    restore(_inScene.get());
    restore(_outScene.get());
}

void TransitionScene::showProgress(float) {}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                            bool parentVisibleOnly) {
    // The scene visited second is drawn over the first.
    Scene* first = _inSceneOnTop ? _outScene.get() : _inScene.get();
    Scene* second = _inSceneOnTop ? _inScene.get() : _outScene.get();
    first->visit(renderer, parentToWorld);
    second->visit(renderer, parentToWorld);
    Scene::visit(renderer, parentToWorld, parentVisibleOnly); // overlays of the effect
}

void TransitionScene::centreAnchor(Scene* scene) {
    Size size = scene->getContentSize();
    scene->setAnchorPoint({0.5f, 0.5f});
    // With the anchor at the middle, the position must move by half the size: an 800 by 600 scene
    // goes to (400, 300) and still covers the same area.
    scene->setPosition(size.width / 2, size.height / 2);
}

void TransitionScene::restore(Scene* scene) {
    scene->setAnchorPoint({0, 0});
    scene->setPosition(0, 0);
    scene->setScale(1);
    scene->setRotation(0);
    scene->setVisible(true);
}

} // namespace eng
