#pragma once
// A modal full-screen layer: a dimmed backdrop and one panel node that drops
// in from below with an elastic bounce and leaves the same way. It takes
// every touch and the back key while it is up. Derived classes make the
// panel node and store it with setPanel before the layer enters the stage.

#include "NUVRO/NUVRO_Layer.h"
#include "NUVRO/NUVRO_Selector.h"

class NUVRO_PanelLayer : public NUVRO_Layer {
  public:
    bool init() override;
    void onEnter() override;
    void onExit() override;
    /// Claims every touch: nothing below the panel is touched while it is up.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    /// The back key closes the panel.
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    /// The entrance: "in.mp3", the backdrop fades in, the panel bounces to PositionPanelIn.
    virtual void runAnimationOnEnter();
    /// Ignores input from now on, slides the panel out and removes the layer.
    virtual void runCloseAnimationAndRemove();
    /// The release callback of a panel's close buttons: runCloseAnimationAndRemove.
    virtual void onBtnCloseClick(eng::Ref* sender);

    /// Called with the layer when it leaves the stage (after its close animation).
    void setClosePanelSelector(NUVRO_Selector selector) { _onClose = std::move(selector); }
    template <class T, class U>
    void setClosePanelSelector(T* target, void (U::*method)(eng::Ref*)) {
        setClosePanelSelector(NUVRO_Selector(target, method));
    }

    eng::Node* getPanelNode() const { return _panel; }
    /// The node that moves in and out (a child of this layer, not owned here).
    void setPanel(eng::Node* panel) { _panel = panel; }
    eng::Sprite* getBackdrop() const { return _backdrop; }
    bool isClosing() const { return _closing; }

    virtual eng::Vec2 getPositionPanelIn() const { return _positionIn; }
    virtual void setPositionPanelIn(eng::Vec2 position) { _positionIn = position; }
    virtual eng::Vec2 getPositionPanelOut() const { return _positionOut; }
    virtual void setPositionPanelOut(eng::Vec2 position) { _positionOut = position; }
    virtual float getElasticForceIn() const { return _elasticForceIn; }
    virtual void setElasticForceIn(float period) { _elasticForceIn = period; }
    virtual bool getEnablePanelAnimationOnEnter() const { return _animateOnEnter; }
    virtual void setEnablePanelAnimationOnEnter(bool enable) { _animateOnEnter = enable; }
    virtual bool getTurnDownVolume() const { return _turnDownVolume; }
    virtual void setTurnDownVolume(bool turnDown) { _turnDownVolume = turnDown; }
    virtual bool getEnableBckGray() const { return _enableBckGray; }
    virtual void setEnableBckGray(bool enable) { _enableBckGray = enable; }
    virtual bool getEnabledManageKeyBackOnExit() const { return _manageKeyBackOnExit; }
    virtual void setEnabledManageKeyBackOnExit(bool manage) { _manageKeyBackOnExit = manage; }

  private:
    void fadeBackdrop(uint8_t opacity);
    /// Music and effects volumes while the panel is up (lowered) or after (restored).
    static void setVolumes(float music, float effects);

    NUVRO_Selector _onClose;
    eng::Node* _panel = nullptr;      // a child of the layer, made by the derived class
    eng::Sprite* _backdrop = nullptr; // a child of the layer
    eng::Vec2 _positionIn, _positionOut;
    float _elasticForceIn = 0.4f;
    bool _animateOnEnter = true;
    bool _turnDownVolume = false;
    bool _enableBckGray = true;
    bool _manageKeyBackOnExit = true;
    bool _closing = false;
};
