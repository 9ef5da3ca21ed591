#pragma once
// Shows a child what to do when it does nothing: after a quiet wait a hand
// fades in and mimes the gesture (a tap, a drag of a picture between two
// points, ...), fades out, and the cycle starts again. A touch hides the hint
// at once and the waiting starts over when the finger is lifted.
//
//   auto* hints = NUVRO_HintManager::create(NUVRO_HintManager::HINT_MOVE_TAP, from, to, nullptr);
//   page->addChild(hints, 91);              // full-screen, points in screen coordinates
//   hints->setCurrentHint(NUVRO_HintManager::HINT_DRAG_121, a, b, piece);

#include "NUVRO/NUVRO_Selector.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

#include <array>

namespace eng {
class ActionInterval;
class Event;
class EventListenerTouchOneByOne;
class ParticleSystem;
class Sprite;
class SpriteFrame;
class Touch;
} // namespace eng

class NUVRO_TouchObject;

class NUVRO_HintManager : public eng::Node {
  public:
    enum hintType {
        HINT_NONE = 0,
        HINT_CLICK = 1,
        HINT_CLICK_DOWN = 2,
        HINT_CLICK_UP = 3,
        HINT_SCRATCH = 4,
        HINT_CLICK_DO = 5,
        HINT_CLICK_DOWN_DO = 6,
        HINT_CLICK_UP_DO = 7,
        HINT_SCRATCH_DO = 8,
        HINT_MOVE = 9,
        HINT_MOVE_TAP = 10,
        HINT_TAP_MOVE = 11,
        HINT_MOVE_AND_BACK = 12,
        HINT_MOVE_121 = 13,
        HINT_MOVE_SCRATCH = 14,
        HINT_DRAG = 15,
        HINT_DROP = 16,
        HINT_DRAG_DROP = 17,
        HINT_DRAG_AND_BACK = 18,
        HINT_DRAG_121 = 19,
        HINT_DRAG_SCRATCH = 20,
        HINT_CIRCULAR_MOVE = 21,
        HINT_CIRCULAR_REV_MOVE = 22,
        HINT_POINTING = 23,
        HINT_OK = 24,
        HINT_KO = 25,
        HINT_ATTENZIONE = 26,
        HINT_BALOON_EMPTY = 27,
        HINT_BALOON_PARK = 28,
        HINT_BALOON_BATHROOM = 29,
        HINT_BALOON_BEDROOM = 30,
    };
    /// Action tags: the wait runs on the manager, a playing hint on its sprite.
    static constexpr int kTagWait = 1;
    static constexpr int kTagHint = 2;
    /// Where parked parts wait, off the screen.
    static constexpr eng::Vec2 kParked{-100, -100};
    static constexpr const char* kHandSheet = "HintManager_SheetAnimations.plist";
    static constexpr const char* kBalloonSheet = "Baloons_SheetAnimations.plist";

    /// A new manager showing type from origin to destination (screen points) with an
    /// optional picture carried by the hand; autoreleased, or nullptr.
    static NUVRO_HintManager* create(int type, eng::Vec2 origin, eng::Vec2 destination,
                                     eng::Sprite* dragObject);
    /// The same, with the long and the short wait in seconds.
    static NUVRO_HintManager* create(int type, eng::Vec2 origin, eng::Vec2 destination,
                                     eng::Sprite* dragObject, float timeForHint,
                                     float timeForHintShort);
    NUVRO_HintManager();
    ~NUVRO_HintManager() override;
    bool init() override;
    void onEnter() override;
    void update(float dt) override {}

    /// Changes the hint; the next one follows after the short wait. Clears the pressed callback.
    void setCurrentHint(int type, eng::Vec2 origin, eng::Vec2 destination, eng::Sprite* dragObject);
    /// The wait (seconds) between hints once one has been shown; restarts the waiting.
    void setTimeForHint(float seconds);
    /// The wait (seconds) before the first hint; restarts the waiting with it.
    void setTimeForHintShort(float seconds);
    float getTimeForHint() const { return _timeForHint; }
    float getTimeForHintShort() const { return _timeForHintShort; }
    /// Seconds of each move of the hand between the two points.
    void setDurationMoveto(float seconds);
    void setDurationMoveToSmall(float seconds);
    void setDurationMoveBy(float seconds);
    float getDurationMoveto() const { return _durationMoveTo; }
    /// Hand height in percent of the window height (applied at the next wait).
    void setScalePercPointer(float percent) { _scalePercPointer = percent; }
    /// Carried picture's width in percent of the hand's width.
    void setScalePercDragObject(float percent) { _scalePercDragObject = percent; }
    /// Balloon width in percent of the window width.
    void setScalePercBaloon(float percent) { _scalePercBaloon = percent; }
    /// Called with the manager as sender when the child touches the visible hand.
    void setSelectorPressed(NUVRO_Selector callback) { _pressed = std::move(callback); }
    template <class T, class U> void setSelectorPressed(T* target, void (U::*method)(eng::Ref*)) {
        setSelectorPressed(NUVRO_Selector(target, method));
    }

    /// Suspends the hints: everything hidden, no waiting until enableHints.
    void disableHints();
    /// Resumes the hints and starts the waiting.
    void enableHints();
    /// Stops a running wait.
    void stopWait();
    /// Starts the wait again from its beginning.
    void resetWait();
    /// Stops the wait and removes the manager from its parent.
    void stopAndRemove();
    /// Lets the particle trail flow again (when the trail is enabled).
    void startEmitter();
    /// Ends the trail at once and hides it.
    void stopEmitter();

    // Touch handlers of the manager's own listener.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event) {}
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);

    virtual int getCurrentHint() const { return _currentHint; }
    virtual eng::Vec2 getOrigine() const { return _origine; }
    virtual void setOrigine(eng::Vec2 point) { _origine = point; }
    virtual eng::Vec2 getDestinazione() const { return _destinazione; }
    virtual void setDestinazione(eng::Vec2 point) { _destinazione = point; }
    virtual eng::Sprite* getDragObject() const { return _dragObject.get(); }
    virtual void setDragObject(eng::Sprite* sprite);
    virtual float getDurationBaloon() const { return _durationBaloon; }
    virtual void setDurationBaloon(float seconds) { _durationBaloon = seconds; }
    virtual bool getIsEnabled() const { return _isEnabled; }
    virtual void setIsEnabled(bool enabled) { _isEnabled = enabled; }
    virtual bool getemitterEnabled() const { return _emitterEnabled; }
    virtual void setemitterEnabled(bool enabled) { _emitterEnabled = enabled; }
    virtual bool getSoundEnabled() const { return _soundEnabled; }
    virtual void setSoundEnabled(bool enabled) { _soundEnabled = enabled; }
    virtual float getAnglePointer() const { return _anglePointer; }
    virtual void setAnglePointer(float degrees) { _anglePointer = degrees; }
    virtual float getAngleDragObject() const { return _angleDragObject; }
    virtual void setAngleDragObject(float degrees) { _angleDragObject = degrees; }
    virtual eng::Vec2 getAnchorDragObject() const { return _anchorDragObject; }
    virtual void setAnchorDragObject(eng::Vec2 anchor) { _anchorDragObject = anchor; }
    virtual bool getDisableDispatcher() const { return _disableDispatcher; }
    virtual void setDisableDispatcher(bool disable) { _disableDispatcher = disable; }
    virtual bool getNotPassThrough() const { return _notPassThrough; }
    virtual void setNotPassThrough(bool swallow);
    virtual bool getStopHintOnTouch() const { return _stopHintOnTouch; }
    virtual void setStopHintOnTouch(bool stop) { _stopHintOnTouch = stop; }

    // What tests and pages may look at.
    eng::Sprite* getHand() const;
    eng::Sprite* getIcon(int index) const;
    eng::Sprite* getBaloon() const;
    eng::ParticleSystem* getEmitter() const { return _emitter; }
    /// The hand, icon or balloon playing the hint now, or nullptr.
    eng::Sprite* getAnimatedSprite() const;
    bool isWaiting() const;
    bool isStopped() const { return _stopped; }

  private:
    // The cycle.
    void startWait();
    void onWaitOver();
    void showCurrentHint();
    void resetVisuals();
    void parkSprite(eng::Sprite* sprite);
    /// A part of the hint: a picture that hears no touch itself, but can tell whether a
    /// point lies on its painted pixels.
    NUVRO_TouchObject* makePart(eng::SpriteFrame* frame);
    void applyPointerScale(eng::Sprite* sprite);
    void restartEmitter();
    void stopEmission();
    void dropDragObject();

    // The gestures.
    eng::ActionInterval* gestureFor(int type, NUVRO_TouchObject*& sprite, float& fade);
    eng::ActionInterval* moveTo(eng::Vec2 point) const;
    eng::ActionInterval* pause() const;
    eng::ActionInterval* click(bool withObject);
    eng::ActionInterval* press(bool withObject);
    eng::ActionInterval* release(bool withObject);
    eng::ActionInterval* scratch(bool withObject);
    eng::ActionInterval* wobble() const;
    eng::ActionInterval* circle(bool reverse) const;
    eng::ActionInterval* balloon(const char* theme);
    eng::ActionInterval* animation(const char* name, const char* sheet) const;
    eng::ActionInterval* sound(const char* file, float delay);
    void attachDragObject();
    void hideDragObject();

    int _currentHint = HINT_NONE;
    eng::Vec2 _origine = kParked;
    eng::Vec2 _destinazione = kParked;
    eng::RefPtr<eng::Sprite> _dragObject;
    float _timeForHint = 15;
    float _timeForHintShort = 2;
    bool _firstWait = true;
    bool _stopped = false;
    float _durationMoveTo = 1.5f;
    float _durationMoveToSmall = 1.0f;
    float _durationMoveBy = 1.0f;
    float _handFade = 1.0f;
    float _baloonFade = 0.1f;
    float _wobbleStep = 1.0f;
    float _pauseAfterMove = 0.1f;
    float _scalePercPointer = 15;
    float _scalePercDragObject = 120;
    float _scalePercBaloon = 50;
    float _durationBaloon = 3;
    bool _isEnabled = true;
    bool _emitterEnabled = true;
    bool _soundEnabled = true;
    float _anglePointer = 0;
    float _angleDragObject = 0;
    eng::Vec2 _anchorDragObject{0.5f, 0.5f};
    bool _disableDispatcher = false;
    bool _notPassThrough = false;
    bool _stopHintOnTouch = true;
    NUVRO_Selector _pressed;

    // Children of the manager.
    NUVRO_TouchObject* _hand = nullptr;
    std::array<NUVRO_TouchObject*, 5> _icons{};
    NUVRO_TouchObject* _baloon = nullptr;
    eng::ParticleSystem* _emitter = nullptr; // a child of the hand
    NUVRO_TouchObject* _animatedSprite = nullptr;
    eng::RefPtr<eng::EventListenerTouchOneByOne> _listener;
};
