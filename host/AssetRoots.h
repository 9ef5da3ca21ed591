#pragma once
// Where the generated assets are and how the game finds them by name.

#include <string>

namespace capecrew {

/// The asset folder to use: the override if given, else the build's, else
/// the installed one; "" when none exists.
std::string findAssetRoot(const std::string& overrideDir);
/// Makes every asset group folder of root a search path of the engine.
void useAssetRoot(const std::string& root);

} // namespace capecrew
