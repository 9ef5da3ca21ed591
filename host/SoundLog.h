#pragma once
// The audio engine's play log as a text file: one sound a line, tab
// separated (file, id, loop, volume, start, stop, finish; times in seconds
// of the game's clock, -1 for what has not happened).

#include <string>

namespace capecrew {

/// The log as text, with a header line.
std::string soundLogText();
/// Writes it to path (folders made); false, with one log line, on failure.
bool saveSoundLog(const std::string& path);

} // namespace capecrew
