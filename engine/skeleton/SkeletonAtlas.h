#pragma once
// The plain-text atlas of a skeleton: page pictures and named rectangles of
// them (see FORMAT.md beside this file).

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct AtlasRegion {
    std::string name;
    int page = 0;     // index into SkeletonAtlas::pages
    int x = 0, y = 0; // top-left corner in page pixels (origin top-left)
    int width = 0, height = 0;
};

class SkeletonAtlas {
  public:
    /// Parses atlas text; on a fault returns nothing and sets error (with the line number).
    static std::optional<SkeletonAtlas> parse(const std::string& text, std::string& error);

    /// The region of that name, or nullptr.
    const AtlasRegion* findRegion(const std::string& name) const;

    /// Page picture names as written in the file.
    std::vector<std::string> pages;
    std::map<std::string, AtlasRegion> regions;
};

} // namespace eng
