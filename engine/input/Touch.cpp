/*
 * Keeps a finger's current, previous and starting positions in view coordinates and converts them
 * to points only when asked, by subtracting y from the window height. The same subtraction undoes
 * itself: with a height of 320, a view y of 20 becomes 300 and back.
 */
#include "engine/input/Touch.h"

#include "engine/core/Director.h"

namespace eng {

Touch* Touch::create(int id, Vec2 locationInView) {
    auto* touch = new Touch();
    touch->_id = id;
    touch->_point = touch->_previousPoint = touch->_startPoint = locationInView;
    touch->autorelease();
    return touch;
}

Vec2 Touch::getLocation() const {
    return viewToPoints(_point);
}
Vec2 Touch::getPreviousLocation() const {
    return viewToPoints(_previousPoint);
}
Vec2 Touch::getStartLocation() const {
    return viewToPoints(_startPoint);
}

void Touch::moveTo(Vec2 locationInView) {
    _previousPoint = _point;
    _point = locationInView;
}

// The view's y axis points down from the top edge of the window.
Vec2 viewToPoints(Vec2 inView) {
    return {inView.x, Director::getInstance()->getWinSize().height - inView.y};
}

Vec2 pointsToView(Vec2 points) {
    return {points.x, Director::getInstance()->getWinSize().height - points.y};
}

} // namespace eng
