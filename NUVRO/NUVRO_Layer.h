#pragma once
// The common base of pages, panels and message boxes: it knows the screen
// size, installs its touch listener in one of two modes, hears the back key,
// and shows one message box at a time.

#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/input/KeyCode.h"

#include <string>
#include <vector>

namespace eng {
class Event;
class Sprite;
class EventListener;
class EventListenerKeyboard;
class Touch;
} // namespace eng

class NUVRO_MessageBox;

class NUVRO_Layer : public eng::Layer {
  public:
    /// 0: touches in the order of the node tree; other values: before every node (priority -1).
    enum DispatchPriorityMode { PRIORITY_SCENE_GRAPH = 0, PRIORITY_FIXED = 1 };

    NUVRO_Layer();
    ~NUVRO_Layer() override;
    bool init() override;

    /// Installs a one-touch listener (once): began claims, moved/ended/cancelled follow.
    void enableSingleTouch(int mode = PRIORITY_SCENE_GRAPH);
    /// Installs an all-touches listener (once).
    void enableMultiTouches(int mode = PRIORITY_SCENE_GRAPH);
    /// Hears the back key (scene-graph priority) or stops hearing it.
    void setKeyBackButtonEnabled(bool enabled);
    bool isKeyBackButtonEnabled() const { return _keyBackEnabled; }

    // Touch handlers of the listeners above; pages override them.
    virtual bool onTouchBegan(eng::Touch* /*touch*/, eng::Event* /*event*/) { return false; }
    virtual void onTouchMoved(eng::Touch* /*touch*/, eng::Event* /*event*/) {}
    virtual void onTouchEnded(eng::Touch* /*touch*/, eng::Event* /*event*/) {}
    virtual void onTouchCancelled(eng::Touch* /*touch*/, eng::Event* /*event*/) {}
    virtual void onTouchesBegan(const std::vector<eng::Touch*>& /*touches*/,
                                eng::Event* /*event*/) {}
    virtual void onTouchesMoved(const std::vector<eng::Touch*>& /*touches*/,
                                eng::Event* /*event*/) {}
    virtual void onTouchesEnded(const std::vector<eng::Touch*>& /*touches*/,
                                eng::Event* /*event*/) {}
    virtual void onTouchesCancelled(const std::vector<eng::Touch*>& /*touches*/,
                                    eng::Event* /*event*/) {}
    // Key handlers (the back key is eng::KeyCode::Back).
    virtual void onKeyPressed(eng::KeyCode /*key*/, eng::Event* /*event*/) {}
    virtual void onKeyReleased(eng::KeyCode /*key*/, eng::Event* /*event*/) {}

    virtual void onEnterBackground(eng::Ref* /*sender*/) {}
    virtual void onEnterForeground(eng::Ref* /*sender*/) {}
    /// The close callback of the boxes showMessageBox opens: forgets the box, and removes this
    /// layer from its parent (without clean-up) when the box was opened with closeLayerToo.
    virtual void eventCloseMessageBox(eng::Ref* sender);
    /// A message box ran out of time; pages override.
    virtual void eventTimeoutMessageBox(eng::Ref* /*sender*/) {}

    /// Shows a message box on this layer at z-order 103 (replacing the one shown) and returns
    /// it (nullptr when it cannot be built). With seconds >= 1 it has no button and closes
    /// itself after that time, first showing timeoutText when it is not empty (then with an
    /// OK button when timeoutFlag is set); otherwise it has an OK button. closeLayerToo
    /// removes this layer along with the box. The box copies the texts.
    NUVRO_MessageBox* showMessageBox(const std::string& text, int seconds,
                                     const std::string& timeoutText, bool closeLayerToo,
                                     bool timeoutFlag, int tag);
    /// Removes the shown message box, if any.
    void removeMessageBox();

    virtual bool getClippingEnable() const { return _clippingEnable; }
    virtual void setClippingEnable(bool enable) { _clippingEnable = enable; }
    virtual eng::Rect getClippingArea() const { return _clippingArea; }
    virtual void setClippingArea(eng::Rect area) { _clippingArea = area; }
    virtual eng::Size getScreenSize() const { return _screenSize; }
    virtual void setScreenSize(eng::Size size) { _screenSize = size; }
    virtual eng::Vec2 getscreenMiddle() const { return _screenMiddle; }
    virtual void setscreenMiddle(eng::Vec2 middle) { _screenMiddle = middle; }
    virtual bool getnotPassThrough() const { return _notPassThrough; }
    virtual void setnotPassThrough(bool swallow) { _notPassThrough = swallow; }
    virtual NUVRO_MessageBox* getmbox() const;
    virtual void setmbox(NUVRO_MessageBox* box);

    eng::EventListener* getTouchListener() const { return _touchListener; }

  protected:
    /// Adds the grey veil "ui_bckgrayalpha.png" stretched over the screen, centred, at
    /// opacity; returns it, or nullptr (logged by the engine) when the picture is missing.
    eng::Sprite* addBackdrop(uint8_t opacity);
    /// Switches the back key of the parent layer, if the parent is a NUVRO_Layer.
    void setParentKeyBackEnabled(bool enabled);

  private:
    void registerListener(eng::EventListener* listener, int mode);

    eng::RefPtr<eng::EventListener> _touchListener;
    eng::RefPtr<eng::EventListenerKeyboard> _keyListener;
    bool _keyBackEnabled = false;
    bool _clippingEnable = false;
    eng::Rect _clippingArea;
    eng::Size _screenSize;
    eng::Vec2 _screenMiddle;
    bool _notPassThrough = true;
    eng::RefPtr<NUVRO_MessageBox> _mbox; // a child of the layer while shown
};
