#pragma once
// Saves what the director last drew (the letterboxed game picture, without
// the bars) as a PNG file.

#include <cstdint>
#include <string>
#include <vector>

namespace capecrew {

/// Reads the game picture from the current framebuffer: RGBA, top row first.
std::vector<uint8_t> readGamePicture(int& width, int& height);
/// Writes RGBA pixels (top row first) as PNG, making missing folders; false on failure.
bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);
/// readGamePicture + savePng; logs and returns false on failure.
bool saveScreenshot(const std::string& path);

} // namespace capecrew
