#pragma once
// The developer's shortcut to a page: after the launch, the game manager is
// set as the page's caller would set it and the page replaces the splash.

#include <string>

namespace capecrew {

/// Opens page ("lab") for family member 1 to 4; false with error for an
/// unknown page or one that cannot be built.
bool openStartPage(const std::string& page, int member, std::string& error);
/// The pages openStartPage knows, for messages.
std::string startPageNames();

} // namespace capecrew
