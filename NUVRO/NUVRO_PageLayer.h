#pragma once
// A page: one screen of the game, alone in its scene. It moves to the next
// page behind a curtain that slides up over the screen (or an engine
// transition), and keeps input off until the new page is uncovered.

#include "NUVRO/NUVRO_Layer.h"

namespace eng {
class Sprite;
}

class NUVRO_PageLayer : public NUVRO_Layer {
  public:
    enum TransitionTypes {
        TRANSITION_CURTAIN = 0,
        TRANSITION_FLIP = 2,
        TRANSITION_ROTOZOOM = 3,
        TRANSITION_SLIDE_LEFT = 6,
        TRANSITION_SLIDE_RIGHT = 7,
        TRANSITION_SLIDE_BOTTOM = 8,
        TRANSITION_SLIDE_TOP = 9,
    };
    /// Z-order of the curtain while it runs.
    static constexpr int kCurtainZOrder = 200;
    static constexpr const char* kCurtainPicture = "transizione.png";

    /// A new scene (autoreleased, not running) holding one new page of type Page at z-order 0,
    /// with its entrance as asked; nullptr when the page fails to initialise.
    template <class Page> static eng::Scene* createScene(bool animateOnEnter) {
        Page* page = eng::createAutoreleased<Page>();
        return page ? sceneWithPage(page, animateOnEnter) : nullptr;
    }
    /// A new scene holding page at z-order 0, then the page's entrance set as asked.
    static eng::Scene* sceneWithPage(NUVRO_PageLayer* page, bool animateOnEnter);

    ~NUVRO_PageLayer() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    /// Goes to the page of sceneType (with its entrance when animateOnEnter).
    void runScene(int sceneType, bool animateOnEnter, int transition);
    /// The back key and back buttons: to the hub behind the curtain.
    virtual void onBtnBackClick(eng::Ref* sender);

    virtual bool getEnablePageLayerAnimationOnEnter() const { return _animateOnEnter; }
    virtual void setEnablePageLayerAnimationOnEnter(bool enable) { _animateOnEnter = enable; }
    virtual bool getManuallyManageKeyBackAndDispatcher() const { return _manualInput; }
    virtual void setManuallyManageKeyBackAndDispatcher(bool manual) { _manualInput = manual; }
    int getNextSceneType() const { return _nextSceneType; }
    /// The curtain while it runs, else nullptr.
    eng::Sprite* getCurtain() const { return _curtain; }

    /// The curtain's scale and its three stops for a screen and picture width.
    struct CurtainGeometry {
        eng::Vec2 scale, below, centre, above;
    };
    static CurtainGeometry curtainGeometry(eng::Size screen, eng::Size picture);

  private:
    bool makeCurtain();
    void endAnimationOnExit();
    void endAnimationOnEnter();
    void enableInput();
    void stayAfterFailedSwitch();

    int _nextSceneType = 0;
    bool _animateOnEnter = false;
    bool _manualInput = false;
    eng::Sprite* _curtain = nullptr; // a child while it runs
    CurtainGeometry _geometry{};
};
