#pragma once
// Feeds touches and keys to the director's event dispatcher from points in
// game coordinates (origin bottom-left, y up): what scripts and tests speak.

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace capecrew {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// Sends one touch (id, point in game coordinates) in the given phase.
void injectTouch(TouchPhase phase, int id, eng::Vec2 point);
/// Sends one touch given in view coordinates (origin top-left, y down).
void injectTouchInView(TouchPhase phase, int id, eng::Vec2 viewPoint);
/// Presses and releases a key.
void injectKey(eng::KeyCode key);

} // namespace capecrew
