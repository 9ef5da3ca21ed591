#pragma once
// Spawn points of a mini-game, read from a position file: a "positions" root
// with one "key" per point, each holding "xValue" and "yValue" as decimal
// integers in the pixel space of the game's background picture.

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace capecrew {

/// The points of a position file found through the asset search paths, in file order; empty
/// (with one log line naming the file) when it is missing or malformed. A value that is
/// missing or not a number counts as 0.
std::vector<eng::Vec2> readPositionFile(const std::string& assetName);

/// The same from the file's text (name is for the log line).
std::vector<eng::Vec2> parsePositions(const std::string& text, const std::string& name);

} // namespace capecrew
