/*
 * Lines up buttons in a scroll view's container and sorts touches into taps, long presses and
 * scrolls. loadObjects places the buttons through layOut, which advances a shared cursor along the
 * strip. The buttons' own callbacks record the pressed one in _pressed, and the strip's touch
 * handlers drop it once the finger has travelled too far. A tap is reported only while _pressed is
 * set and _touchExit is false, so a button has to hear the release before finishTouch runs.
 */
#include "NUVRO/NUVRO_ScrollViewLayer.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "engine/input/Touch.h"

#include <algorithm>
#include <cmath>

namespace {
/// Share of the strip length a pressed finger may travel before the press becomes a scroll.
constexpr float kTapTravel = 0.02f;
/// Shortest move (points) that can count as a move across the strip.
constexpr float kCrossMoveMin = 3.0f;
/// Z-order of the buttons in the container.
constexpr int kButtonZOrder = 10;
constexpr const char* kTickSound = "pong.mp3";
} // namespace

NUVRO_ScrollViewLayer* NUVRO_ScrollViewLayer::create(eng::Rect rect,
                                                     eng::ScrollDirection direction) {
    auto* strip = new NUVRO_ScrollViewLayer();
    if (!strip->initWithRect(rect, direction)) {
        delete strip;
        return nullptr;
    }
    strip->autorelease();
    return strip;
}

bool NUVRO_ScrollViewLayer::initWithRect(eng::Rect rect, eng::ScrollDirection direction) {
    if (!ScrollView::init(rect.size, nullptr)) return false;
    _rect = rect;
    setDirection(direction);
    setDelegate(this);
    setContentSize(rect.size);
    return true;
}

// --- Loading ----------------------------------------------------------------------------

void NUVRO_ScrollViewLayer::loadObjects(const std::vector<NUVRO_ScrollTouchObject*>& buttons) {
    resetScroll();
    // The old list is the record of what to take out of the container, so this comes before
    // _images is replaced.
    cleanScroll();
    _images = buttons;
    // Laying out moves the content but is not scrolling: no tick for it.
    _loading = true;
    const bool both = getDirection() == eng::ScrollDirection::Both;
    const float length = horizontal() ? _rect.size.width : _rect.size.height;
    const float thickness = horizontal() ? _rect.size.height : _rect.size.width;
    // -1 means not set. The default is 4 % of the strip's width, in a column too (400 wide gives
    // 16), or 6.5 % of the longer side when scrolling both ways. It is stored, so later loads keep
    // it.
    if (_distanza == -1) {
        _distanza = both ? 0.065f * std::max(_rect.size.width, _rect.size.height)
                         : 0.04f * (horizontal() ? length : thickness);
    }
    const float margin = both ? 0.0f : _margin * length;
    _cursor = margin;
    bool any = false;
    for (NUVRO_ScrollTouchObject* button : _images) {
        if (!button) continue;
        any = true;
        button->setSelectorPressed(this, &NUVRO_ScrollViewLayer::buttonPressed);
        button->setSelectorHold(this, &NUVRO_ScrollViewLayer::buttonHeld, kHoldSeconds);
        button->setSelectorRelease(this, &NUVRO_ScrollViewLayer::buttonReleased);
        layOut(button, length, thickness);
        getContainer()->addChild(button, kButtonZOrder);
    }
    if (!any) {
        _loading = false;
        return; // an empty list leaves the content size as it was
    }
    // The cursor ends one gap past the last button. Two buttons of 100 with a gap of 10 and a
    // margin of 50 move it from 50 to 160 to 270, and the content becomes 270 - 10 + 50 = 310.
    const float contentLength = _cursor - _distanza + margin;
    if (horizontal()) {
        setContentSize({contentLength, thickness});
        setContentOffset({0, getContentOffset().y});
    } else {
        // A column reads from the top: the first button is laid out at the far end.
        for (NUVRO_ScrollTouchObject* button : _images) {
            // Positions are button centres, so mirroring them keeps the gaps: in a content of 310,
            // a centre at 100 moves to 210.
            if (button) button->setPositionY(contentLength - button->getPositionY());
        }
        setContentSize({thickness, contentLength});
        // The lowest offset shows the top end of the column, where the first button now is.
        setContentOffset({getContentOffset().x, minContainerOffset().y});
    }
    if (_deltaSound == -1) {
        for (NUVRO_ScrollTouchObject* button : _images) {
            if (!button) continue;
            // By default a tick needs more travel than the first button's width plus one gap.
            _deltaSound = button->getBoundingBox().size.width + _distanza;
            break;
        }
    }
    _lastSoundOffset = static_cast<int>(getContentOffset().x);
    _soundDistance = 0;
    _loading = false;
}

void NUVRO_ScrollViewLayer::layOut(NUVRO_ScrollTouchObject* button, float length, float thickness) {
    // Measured unscaled, from the button's own corner, children included.
    button->setScale(1);
    button->setAnchorPoint({0, 0});
    button->setPosition(0, 0);
    const eng::Rect box = button->getCascadeBoundingBox();
    const bool horizontalStrip = horizontal();
    if (_percBordo == -1) _percBordo = 0.3f;
    const float across = horizontalStrip ? box.size.height : box.size.width;
    const float along = horizontalStrip ? box.size.width : box.size.height;
    // Leaves _percBordo of the thickness free: a strip 100 thick with 0.3 gives a button 140
    // across the scale 70 / 140 = 0.5. An empty box keeps scale 1 and avoids a division by zero.
    float scale = across > 0 ? thickness * (1 - _percBordo) / across : 1.0f;
    if (!horizontalStrip && _percObjMaxHeight > 0 && along * scale > _percObjMaxHeight * thickness)
        scale = _percObjMaxHeight * thickness / along;
    // Caps each button at an equal share of the strip, gaps not counted: for 4 objects on 600
    // points the cap is 150, so a button of 200 shrinks by a further 0.75.
    if (_numeroOggetti > 0 && along * scale > length / _numeroOggetti)
        scale *= (length / _numeroOggetti) / (along * scale);
    button->setScale(scale);

    const eng::Size content = button->getContentSize();
    if (content.width > 0 && content.height > 0) {
        // Anchors the button at the middle of its measured box, so children that stick out are
        // centred too: content 100 wide with a box from 0 to 120 gives 0.6.
        button->setAnchorPoint({(box.getMidX()) / content.width, (box.getMidY()) / content.height});
    }
    const float w = box.size.width * scale;
    const float h = box.size.height * scale;
    const float extent = horizontalStrip ? w : h;
    if (horizontalStrip)
        button->setPosition(_cursor + extent / 2, thickness / 2);
    else
        button->setPosition(thickness / 2, _cursor + extent / 2);
    _cursor += extent + _distanza;
    _lastButtonSize = {w, h};
    if (horizontalStrip) setContentSize({_cursor, thickness});
}

// Runs the press and release callbacks directly, past the _touchExit test, and leaves _pressed on
// this button. An index out of range or an empty entry does nothing.
void NUVRO_ScrollViewLayer::selectObject(int index) {
    if (index < 0 || index >= static_cast<int>(_images.size()) || !_images[index]) return;
    NUVRO_ScrollTouchObject* button = _images[index];
    buttonPressed(button);
    _onRelease(button);
}

void NUVRO_ScrollViewLayer::resetScroll() {
    _pressed = nullptr;
    _cursor = 0;
}

void NUVRO_ScrollViewLayer::cleanScroll() {
    for (NUVRO_ScrollTouchObject* button : _images) {
        if (button && button->getParent()) button->removeFromParentAndCleanup(true);
    }
    _images.clear();
    _pressed = nullptr;
}

void NUVRO_ScrollViewLayer::setPrioScroll(int priority) {
    if (priority != 0) replaceTouchListener(createTouchListener(true), priority);
}

// --- Touches ------------------------------------------------------------------------------

bool NUVRO_ScrollViewLayer::hearsTouch(const eng::Touch* touch) const {
    return _multitouch || touch->getId() == 0;
}

bool NUVRO_ScrollViewLayer::crossesDirection(eng::Vec2 move) const {
    if (move.length() < kCrossMoveMin) return false;
    // The absolute value folds downward moves onto upward ones. A move of (1, 5) lies at about 79
    // degrees and crosses a row; (5, 1), at about 11, crosses a column.
    const float degrees = std::fabs(eng::radiansToDegrees(std::atan2(move.y, move.x)));
    if (horizontal()) return degrees > 60 && degrees < 120;
    return degrees < 30 || degrees > 150;
}

bool NUVRO_ScrollViewLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (!hearsTouch(touch)) return false;
    if (!containsWorldPoint(touch->getLocation())) {
        // A button scrolled out of the view still hears touches beside the strip.
        _touchExit = true;
        _pressed = nullptr;
        return false;
    }
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    _touchExit = false;
    _holdActive = false;
    _touchStart = _touchPrevious = _touchCurrent = touch->getLocation();
    // Set only if the button heard this touch before the strip did.
    if (_pressed) _currentObject = _pressed->getIdObject();
    return true;
}

void NUVRO_ScrollViewLayer::onTouchMoved(eng::Touch* touch, eng::Event* event) {
    if (_touchExit || _holdActive || !hearsTouch(touch)) return;
    _touchCurrent = touch->getLocation();
    if ((_onDragout || _stopOnCross) && crossesDirection(_touchCurrent - _touchPrevious)) {
        _touchExit = true;
        // Holds a reference so that the sender outlives the callback, even if that removes it from
        // the stage.
        eng::RefPtr<eng::Ref> sender = _pressed ? static_cast<eng::Ref*>(_pressed) : this;
        _onDragout(sender);
        return;
    }
    const float length = horizontal() ? _rect.size.width : _rect.size.height;
    const eng::Vec2 travel = _touchCurrent - _touchStart;
    const float alongAxis = horizontal() ? std::fabs(travel.x) : std::fabs(travel.y);
    // Measured from the start of the touch, so small moves add up: on a strip 600 long the press
    // is dropped beyond 12 points.
    if (_pressed && alongAxis > kTapTravel * length) {
        // A scroll, not a tap. The view catches this move up on the next one.
        dropPress();
        return;
    }
    ScrollView::onTouchMoved(touch, event);
    _touchPrevious = _touchCurrent;
}

void NUVRO_ScrollViewLayer::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    ScrollView::onTouchEnded(touch, event);
    finishTouch();
}

void NUVRO_ScrollViewLayer::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
    ScrollView::onTouchCancelled(touch, event);
    if (!horizontal()) setContentOffset(getContentOffset());
    finishTouch();
}

// Setting _touchExit also silences a hold callback that comes late. _holdActive keeps its value
// until the next touch begins.
void NUVRO_ScrollViewLayer::finishTouch() {
    _pressed = nullptr;
    _touchExit = true;
    _currentObject = -1;
}

// Unlike finishTouch it leaves _touchExit alone, so the same finger goes on scrolling.
void NUVRO_ScrollViewLayer::dropPress() {
    _pressed = nullptr;
    _currentObject = -1;
}

void NUVRO_ScrollViewLayer::buttonPressed(eng::Ref* sender) {
    _pressed = dynamic_cast<NUVRO_ScrollTouchObject*>(sender);
    _onPress(sender);
}

void NUVRO_ScrollViewLayer::buttonHeld(eng::Ref* sender) {
    if (_touchExit || !_pressed) return;
    const bool both = getDirection() == eng::ScrollDirection::Both;
    // The finger may have strayed by half the button's width, 40 points for a button 80 wide, or
    // by 3 points when scrolling both ways.
    const float reach = both ? 3.0f : _pressed->getBoundingBox().size.width * 0.5f;
    if (_touchCurrent.distance(_touchStart) <= reach) {
        // Stops further moves from scrolling. _pressed stays set, so a release after the hold is
        // still passed on.
        _holdActive = true;
        _onHold(_pressed);
    } else {
        dropPress();
    }
}

void NUVRO_ScrollViewLayer::buttonReleased(eng::Ref* sender) {
    if (!_touchExit && _pressed) _onRelease(_pressed);
}

// --- Tick -------------------------------------------------------------------------------------

void NUVRO_ScrollViewLayer::scrollViewDidScroll(eng::ScrollView*) {
    if (!horizontal() || _loading) return;
    const int offset = static_cast<int>(getContentOffset().x);
    // Sums travel in both directions: with a limit of 110, 60 points forth and 60 back make 120
    // and tick. The sum then restarts at 0, dropping the surplus of 10.
    _soundDistance += std::abs(offset - _lastSoundOffset);
    _lastSoundOffset = offset;
    if (_soundDistance > _deltaSound && _enableSound) {
        NUVRO_AudioEngine::sharedInstance()->playEffect(kTickSound);
        _soundDistance = 0;
    }
}
