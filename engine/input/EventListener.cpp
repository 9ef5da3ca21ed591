/*
 * Creates the listeners on the heap and hands them out autoreleased, so the caller owns no
 * reference and should register or retain a listener before the pool releases it.
 */
#include "engine/input/EventListener.h"

namespace eng {

namespace {
template <class T> T* autoreleased(T* listener) {
    listener->autorelease();
    return listener;
}
} // namespace

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return autoreleased(new EventListenerTouchOneByOne());
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return autoreleased(new EventListenerTouchAllAtOnce());
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return autoreleased(new EventListenerKeyboard());
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    // Built by hand because the name has no setter; the callback may be empty, and dispatch then
    // skips it.
    auto* listener = new EventListenerCustom();
    listener->_eventName = eventName;
    listener->onEvent = std::move(callback);
    return autoreleased(listener);
}

} // namespace eng
