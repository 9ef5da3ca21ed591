/*
 * Turns single touches and keys into calls on the director's event dispatcher. Both touch
 * functions end in injectTouchInView(), so the phase is mapped to a dispatcher call in one place.
 */
#include "host/InputInjector.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"

namespace capecrew {

void injectTouchInView(TouchPhase phase, int id, eng::Vec2 viewPoint) {
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    std::vector<std::pair<int, eng::Vec2>> touches{{id, viewPoint}};
    switch (phase) {
    case TouchPhase::Began:
        dispatcher->touchesBegan(touches);
        break;
    case TouchPhase::Moved:
        dispatcher->touchesMoved(touches);
        break;
    case TouchPhase::Ended:
        dispatcher->touchesEnded(touches);
        break;
    case TouchPhase::Cancelled:
        dispatcher->touchesCancelled(touches);
        break;
    }
}

void injectTouch(TouchPhase phase, int id, eng::Vec2 point) {
    float height = eng::Director::getInstance()->getWinSize().height;
    // Flips y, as view coordinates grow downwards: in a 960 high window, y 100 becomes 860.
    injectTouchInView(phase, id, {point.x, height - point.y});
}

void injectKey(eng::KeyCode key) {
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    // Press and release go out in the same call, with no frame between them.
    dispatcher->keyPressed(key);
    dispatcher->keyReleased(key);
}

} // namespace capecrew
