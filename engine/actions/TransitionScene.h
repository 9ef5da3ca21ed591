#pragma once
// A scene that plays the switch from the running scene to a new one. Handed
// to Director::replaceScene, it shows both scenes for its duration and then
// replaces itself by the new scene. The two scenes get their callbacks in
// this order: old onExitTransitionDidStart and new onEnter when the
// transition starts; old onExit and new onEnterTransitionDidFinish when it
// ends (then the old scene is cleaned up). Touches and keys are off while it
// plays; at the end the event dispatcher is put back as the transition
// found it, before the new scene's onEnterTransitionDidFinish, so that a page
// that turns input on (or keeps it off) there has the last word.

#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"

namespace eng {

class TransitionScene : public Scene {
  public:
    /// Returns an autoreleased plain switch after seconds (no effect), or nullptr for a null scene.
    static TransitionScene* create(float seconds, Scene* scene);
    /// Takes the running scene as the outgoing one; false (logged) for a null scene.
    bool initWithDuration(float seconds, Scene* scene);
    bool isTransition() const override { return true; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               bool parentVisibleOnly = true) override;

    Scene* getInScene() const { return _inScene.get(); }
    Scene* getIncomingScene() const override { return _inScene.get(); }
    void completeNow() override;
    Scene* getOutScene() const { return _outScene.get(); }
    float getDuration() const { return _duration; }
    /// Ends the transition now (normally called by its own timeline).
    void finish();

  protected:
    /// Shows the transition at progress t (0..1); called at the start, every frame and at 1.
    virtual void showProgress(float t);
    /// Anchors a scene at its centre (so it turns and scales about it), keeping it in place.
    static void centreAnchor(Scene* scene);
    /// Puts a scene back as a scene should be: at the origin, unscaled, unturned, visible.
    static void restore(Scene* scene);

    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    float _duration = 0;
    bool _inSceneOnTop = true;

  private:
    bool _finished = false;
    bool _dispatcherWasEnabled = true;
};

} // namespace eng
