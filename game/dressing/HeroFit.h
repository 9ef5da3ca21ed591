#pragma once
// Keeps the lab's hero clear of the bars at the top of the room: on squat
// windows the hero's usual size would put a tall hat under the item scroller,
// so the hero is drawn a little smaller, standing where it stood.

#include "engine/core/Math.h"

namespace capecrew {

class CharacterNode;
class modelCharacterConfig;

/// The lowest and highest points a hero's pieces reach, in the hero node's units.
struct HeroReach {
    float bottom = 0;
    float top = 0;
};

/// Where the hero stands (node y, points) and its node scale.
struct HeroPlacement {
    float y = 0;
    float scale = 1;
};

/// The reach of what the hero wears now and of every piece that could be worn
/// on its head (the pieces placed above the head's anchor), for the current shapes.
HeroReach measureHeroReach(CharacterNode& hero, const modelCharacterConfig& configuration);

/// The usual placement when the top stays at or below ceiling (points);
/// otherwise a smaller scale about the feet, so that the top meets the ceiling.
HeroPlacement fitHeroUnder(HeroPlacement usual, HeroReach reach, float ceiling);

} // namespace capecrew
