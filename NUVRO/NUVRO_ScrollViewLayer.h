#pragma once
// A scrolling row (or column) of buttons inside a fixed rectangle of the
// screen. It sizes and lines up the buttons it is given, scrolls them under
// the finger, tells a tap from a scroll, reports taps and long presses to
// its owner, and ticks while it scrolls.
//
//   strip = NUVRO_ScrollViewLayer::create(rect, eng::ScrollDirection::Horizontal);
//   strip->setPosition(rect.origin);
//   strip->setSelectorRelease(this, &MyPage::onChoose);   // a tap: the button
//   strip->loadObjects(buttons);

#include "NUVRO/NUVRO_ScrollTouchObject.h"
#include "NUVRO/NUVRO_Selector.h"
#include "engine/ui/ScrollView.h"

#include <vector>

class NUVRO_ScrollViewLayer : public eng::ScrollView, public eng::ScrollViewDelegate {
  public:
    /// Seconds a button must be held before the hold callback fires.
    static constexpr float kHoldSeconds = 1.3f;
    /// Returns an autoreleased strip of rect's size scrolling in direction;
    /// the caller places it at rect's origin.
    static NUVRO_ScrollViewLayer* create(eng::Rect rect, eng::ScrollDirection direction);
    bool initWithRect(eng::Rect rect, eng::ScrollDirection direction);

    /// Replaces the buttons: sized to the strip, lined up, scrolled to the start.
    void loadObjects(const std::vector<NUVRO_ScrollTouchObject*>& buttons);
    /// Acts as if the button at index of the loaded list were tapped.
    void selectObject(int index);
    /// Forgets the pressed button and restarts the layout cursor.
    void resetScroll();
    /// Removes every loaded button.
    void cleanScroll();

    // The owner's callbacks, each called with the button concerned.
    void setSelectorPress(NUVRO_Selector selector) { _onPress = std::move(selector); }
    void setSelectorHold(NUVRO_Selector selector) { _onHold = std::move(selector); }
    void setSelectorRelease(NUVRO_Selector selector) { _onRelease = std::move(selector); }
    /// When set, a move across the scroll direction ends the touch's effect on the strip.
    void setSelectorDragout(NUVRO_Selector selector) { _onDragout = std::move(selector); }
    template <class T, class U> void setSelectorPress(T* target, void (U::*method)(eng::Ref*)) {
        setSelectorPress(NUVRO_Selector(target, method));
    }
    template <class T, class U> void setSelectorHold(T* target, void (U::*method)(eng::Ref*)) {
        setSelectorHold(NUVRO_Selector(target, method));
    }
    template <class T, class U> void setSelectorRelease(T* target, void (U::*method)(eng::Ref*)) {
        setSelectorRelease(NUVRO_Selector(target, method));
    }
    template <class T, class U> void setSelectorDragout(T* target, void (U::*method)(eng::Ref*)) {
        setSelectorDragout(NUVRO_Selector(target, method));
    }
    /// With a non-zero priority the strip hears touches through a new
    /// swallowing listener of that fixed priority.
    void setPrioScroll(int priority);

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    /// The scroll tick.
    void scrollViewDidScroll(eng::ScrollView* view) override;

    /// The rectangle the strip was made for.
    eng::Rect getStripRect() const { return _rect; }
    virtual int getNumeroOggetti() const { return _numeroOggetti; }
    virtual void setNumeroOggetti(int count) { _numeroOggetti = count; }
    virtual int getCurrentObject() const { return _currentObject; }
    virtual void setCurrentObject(int id) { _currentObject = id; }
    virtual bool getTouchExit() const { return _touchExit; }
    virtual void setTouchExit(bool exit) { _touchExit = exit; }
    virtual std::vector<NUVRO_ScrollTouchObject*> getImages() const { return _images; }
    virtual void setImages(const std::vector<NUVRO_ScrollTouchObject*>& images) {
        _images = images;
    }
    virtual float getDeltaSound() const { return _deltaSound; }
    virtual void setDeltaSound(float distance) { _deltaSound = distance; }
    virtual float getPercBordo() const { return _percBordo; }
    virtual void setPercBordo(float fraction) { _percBordo = fraction; }
    virtual float getPercObjMaxHeight() const { return _percObjMaxHeight; }
    virtual void setPercObjMaxHeight(float fraction) { _percObjMaxHeight = fraction; }
    virtual float getDistanza() const { return _distanza; }
    virtual void setDistanza(float gap) { _distanza = gap; }
    virtual float getMargin() const { return _margin; }
    virtual void setMargin(float fraction) { _margin = fraction; }
    virtual bool getEnableSound() const { return _enableSound; }
    virtual void setEnableSound(bool enabled) { _enableSound = enabled; }
    virtual bool getStopScrollWhenDifferentDirection() const { return _stopOnCross; }
    virtual void setStopScrollWhenDifferentDirection(bool stop) { _stopOnCross = stop; }
    virtual bool getEnableMultitouch() const { return _multitouch; }
    virtual void setEnableMultitouch(bool enabled) { _multitouch = enabled; }
    /// A long press fired during the current touch.
    bool getHoldActive() const { return _holdActive; }
    /// The button under a press that may still become a tap, or nullptr.
    NUVRO_ScrollTouchObject* getPressedButton() const { return _pressed; }

  private:
    void buttonPressed(eng::Ref* sender);
    void buttonHeld(eng::Ref* sender);
    void buttonReleased(eng::Ref* sender);
    void layOut(NUVRO_ScrollTouchObject* button, float length, float thickness);
    void dropPress();
    void finishTouch();
    bool hearsTouch(const eng::Touch* touch) const;
    bool horizontal() const { return getDirection() != eng::ScrollDirection::Vertical; }
    /// The move crosses the scroll direction (60 to 120 degrees off it).
    bool crossesDirection(eng::Vec2 move) const;

    eng::Rect _rect;
    std::vector<NUVRO_ScrollTouchObject*> _images; // children of the container
    NUVRO_ScrollTouchObject* _pressed = nullptr;   // one of _images while set
    int _currentObject = -1;
    bool _touchExit = true;
    bool _holdActive = false;
    eng::Vec2 _touchStart, _touchPrevious, _touchCurrent;
    float _cursor = 0;
    eng::Size _lastButtonSize;
    float _distanza = -1;
    float _margin = 0.1f;
    float _percBordo = -1;
    float _percObjMaxHeight = 0;
    int _numeroOggetti = 0;
    float _deltaSound = -1;
    bool _enableSound = false;
    bool _multitouch = false;
    bool _stopOnCross = false;
    NUVRO_Selector _onPress, _onHold, _onRelease, _onDragout;
    int _lastSoundOffset = 0;
    int _soundDistance = 0;
    bool _loading = false;
};
