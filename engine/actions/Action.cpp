/*
 * Binds an action to its target and supplies do-nothing stepping for subclasses to override.
 */
#include "engine/actions/Action.h"

#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"

namespace eng {

void Action::startWithTarget(Node* target) {
    _target = target;
    _originalTarget = target;
}

void Action::stop() {
    // Only _target is cleared; overrides such as ActionEase::update() test it to ignore later
    // calls.
    _target = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

bool Action::stopRequested() {
    ActionManager* manager = Director::getInstance()->getActionManager();
    return manager && manager->isCurrentActionRemoved();
}

} // namespace eng
