#pragma once
// A developer's view of a Box2D world: every fixture drawn as a flat,
// half-clear shape (polygons and circles filled, edges and chains as lines),
// coloured by its body's kind: static grey, kinematic blue, dynamic orange,
// asleep or disabled bodies paler.

#include "engine/core/Math.h"

class b2World;

namespace eng {

class Renderer;

/// Queues the world's fixtures; worldToTarget maps world units to the target's points.
void drawWorldShapes(const b2World& world, Renderer& renderer,
                     const AffineTransform& worldToTarget);

} // namespace eng
