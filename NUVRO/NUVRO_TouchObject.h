#pragma once
// A sprite that handles its own touches: it follows one finger at a time,
// decides whether a touch hits it (optionally ignoring fully transparent
// pixels) and reports press, hold, release and cancel to its callbacks.
// Every touchable picture of the game is one.

#include "NUVRO/NUVRO_Selector.h"
#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"

#include <string>

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace eng

class NUVRO_TouchObject : public eng::Sprite {
  public:
    /// Tag of the hold timer's action.
    static constexpr int kHoldActionTag = 1034;
    /// Seconds a press must last before the hold callback fires, unless told otherwise.
    static constexpr float kDefaultHoldDelay = 1.3f;

    /// Returns an autoreleased object of a picture file, or nullptr when it cannot be loaded.
    static NUVRO_TouchObject* create(const std::string& file);
    /// Returns an autoreleased object of a sprite frame, or nullptr for a null frame.
    static NUVRO_TouchObject* createWithSpriteFrame(eng::SpriteFrame* frame);
    /// Returns an autoreleased object of a texture, or nullptr for a null texture.
    static NUVRO_TouchObject* createWithTexture(eng::Texture2D* texture);

    NUVRO_TouchObject();
    ~NUVRO_TouchObject() override;
    /// Picture from a file (recorded in filename); false when it cannot be loaded.
    bool initWithFileName(const std::string& file);
    /// Picture from a frame (FromSpriteFrame); false for a null frame.
    bool initWithFrame(eng::SpriteFrame* frame);
    /// Picture from a frame of the sprite-frame cache (recorded in filename).
    bool initWithFrameName(const std::string& name);

    void onEnter() override;
    void onExit() override;

    /// Hit test of a point in world coordinates against the content rectangle; also sets
    /// IsLastTouchOnAlphaChannel when the transparent-pixel test is on.
    bool containsTouchLocation(eng::Vec2 worldPoint);
    /// Stops hearing the engine (DisableDispatcher) for this object and its children.
    void removeFromDispatcher();
    /// Hears the engine again, with scene-graph priority.
    void addToDispatcher();
    /// Stores the priority and moves the registered listener (fixed priorities only).
    void updatePriorityTouch(int priority);

    // Hooks for subclasses, called after the matching callback.
    virtual void eventPressedInternal(eng::Touch* /*touch*/) {}
    virtual void eventReleasedInternal(eng::Touch* /*touch*/) {}
    virtual void eventCancelledInternal(eng::Touch* /*touch*/) {}

    // The listener's handlers.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);

    /// Callbacks, each called with this object as sender.
    virtual void setSelectorPressed(NUVRO_Selector selector) { _onPressed = std::move(selector); }
    /// The hold callback fires once when a press lasts delay seconds.
    virtual void setSelectorHold(NUVRO_Selector selector, float delay);
    virtual void setSelectorHold(NUVRO_Selector selector) {
        setSelectorHold(std::move(selector), kDefaultHoldDelay);
    }
    virtual void setSelectorRelease(NUVRO_Selector selector) { _onRelease = std::move(selector); }
    virtual void setSelectorCancelled(NUVRO_Selector selector) {
        _onCancelled = std::move(selector);
    }
    // The same with a target and a member function.
    template <class T, class U> void setSelectorPressed(T* target, void (U::*method)(eng::Ref*)) {
        setSelectorPressed(NUVRO_Selector(target, method));
    }
    template <class T, class U>
    void setSelectorHold(T* target, void (U::*method)(eng::Ref*), float delay = kDefaultHoldDelay) {
        setSelectorHold(NUVRO_Selector(target, method), delay);
    }
    template <class T, class U> void setSelectorRelease(T* target, void (U::*method)(eng::Ref*)) {
        setSelectorRelease(NUVRO_Selector(target, method));
    }
    template <class T, class U> void setSelectorCancelled(T* target, void (U::*method)(eng::Ref*)) {
        setSelectorCancelled(NUVRO_Selector(target, method));
    }

    virtual int getIdObject() const { return _idObject; }
    virtual void setIdObject(int id) { _idObject = id; }
    virtual int getPriorityTouch() const { return _priorityTouch; }
    virtual void setPriorityTouch(int priority) { _priorityTouch = priority; }
    virtual bool getEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    virtual bool getDiscardTouchOnAlphaChannel() const { return _discardOnAlpha; }
    virtual void setDiscardTouchOnAlphaChannel(bool discard) { _discardOnAlpha = discard; }
    virtual bool getNotPassThrough() const { return _notPassThrough; }
    virtual void setNotPassThrough(bool block);
    virtual bool getDisableDispatcher() const { return _disableDispatcher; }
    virtual void setDisableDispatcher(bool disable) { _disableDispatcher = disable; }
    virtual bool getDisableCheckTouchInside() const { return _disableCheckInside; }
    virtual void setDisableCheckTouchInside(bool disable) { _disableCheckInside = disable; }
    virtual bool getNoStopAction() const { return _noStopAction; }
    virtual void setNoStopAction(bool flag) { _noStopAction = flag; }
    virtual const std::string& getfilename() const { return _filename; }
    virtual void setfilename(const std::string& name) { _filename = name; }
    virtual bool getFromSpriteFrame() const { return _fromSpriteFrame; }
    virtual void setFromSpriteFrame(bool fromFrame) { _fromSpriteFrame = fromFrame; }
    virtual bool getLocked() const { return _locked; }
    virtual void setLocked(bool locked) { _locked = locked; }
    virtual eng::Action* getTouchObjAction() const { return _touchObjAction; }
    /// Retains the new action and releases the old one.
    virtual void setTouchObjAction(eng::Action* action) { _touchObjAction = action; }
    virtual bool getIsPressed() const { return _isPressed; }
    virtual void setIsPressed(bool pressed) { _isPressed = pressed; }
    virtual bool getIsLastTouchOnAlphaChannel() const { return _lastTouchOnAlpha; }
    virtual eng::Vec2 getInitialPosition() const { return _initialPosition; }
    virtual void setInitialPosition(eng::Vec2 position) { _initialPosition = position; }
    virtual eng::Vec2 getFinalPosition() const { return _finalPosition; }
    virtual void setFinalPosition(eng::Vec2 position) { _finalPosition = position; }
    virtual int getCurrTouchId() const { return _currTouchId; }
    virtual void setCurrTouchId(int id) { _currTouchId = id; }

    /// The listener the object hears touches through.
    eng::EventListenerTouchOneByOne* getTouchListener() const { return _listener; }
    /// False once a message box or panel opened during the press in progress.
    bool getPropagate() const { return _propagate; }

    /// Colour of the object's own picture at a point of its content rectangle (points from
    /// its bottom-left), read back through a 1 x 1 target; (1, 1, 1, 1) when nothing can be read.
    eng::Color4B pixelAt(eng::Vec2 localPoint) const;

  protected:
    /// Allocates T, runs init (a callable taking T*), and returns it autoreleased or nullptr.
    template <class T, class Init> static T* build(Init&& init) {
        T* object = new T();
        if (!init(object)) {
            delete object;
            return nullptr;
        }
        object->autorelease();
        return object;
    }

  private:
    void registerListener(bool sceneGraph);
    void startHoldTimer();
    void fireHold();
    /// The end of a followed touch: release or cancel, then back to idle.
    void finishTouch(eng::Touch* touch, bool cancelled);

    int _idObject = -1;
    int _priorityTouch = 0;
    bool _enabled = true;
    bool _discardOnAlpha = false;
    bool _notPassThrough = true;
    bool _disableDispatcher = false;
    bool _disableCheckInside = false;
    bool _noStopAction = false;
    std::string _filename;
    bool _fromSpriteFrame = false;
    bool _locked = false;
    eng::RefPtr<eng::Action> _touchObjAction;
    bool _isPressed = false;
    bool _lastTouchOnAlpha = false;
    eng::Vec2 _initialPosition;
    eng::Vec2 _finalPosition;
    int _currTouchId = -1;
    float _holdDelay = kDefaultHoldDelay;
    bool _propagate = true;
    NUVRO_Selector _onPressed, _onHold, _onRelease, _onCancelled;
    eng::RefPtr<eng::EventListenerTouchOneByOne> _listener;
};
