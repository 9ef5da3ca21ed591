/*
 * Reads an atlas text line by line into page names and named rectangles. Each region belongs to
 * the page line most recently read, so the order of lines matters. The first fault ends the parse
 * with its line number, and no partial atlas is returned.
 */
#include "engine/skeleton/SkeletonAtlas.h"

#include <charconv>
#include <sstream>

namespace eng {

namespace {

// There is no quoting: a name with a blank in it splits into two fields and then fails the field
// count.
std::vector<std::string> splitBlanks(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (in >> field)
        fields.push_back(field);
    return fields;
}

// The whole field must be a number, so "12px" and "+5" are refused, as is a value too large for
// int.
bool parseInt(const std::string& text, int& value) {
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc() && end == text.data() + text.size();
}

} // namespace

std::optional<SkeletonAtlas> SkeletonAtlas::parse(const std::string& text, std::string& error) {
    SkeletonAtlas atlas;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    auto fault = [&](const std::string& what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields = splitBlanks(line);
        // Fields are never empty, so [0][0] exists. Leading blanks are gone by now, which lets a
        // comment line be indented.
        if (fields.empty() || fields[0][0] == '#') continue;
        if (fields[0] == "page") {
            if (fields.size() != 2) return fault("'page' takes one file name");
            atlas.pages.push_back(fields[1]);
        } else if (fields[0] == "region") {
            if (atlas.pages.empty()) return fault("region before any page");
            if (fields.size() != 6) return fault("'region' takes a name and x y width height");
            // After the second page line this gives index 1.
            AtlasRegion region{.name = fields[1], .page = int(atlas.pages.size()) - 1};
            if (!parseInt(fields[2], region.x) || !parseInt(fields[3], region.y) ||
                !parseInt(fields[4], region.width) || !parseInt(fields[5], region.height))
                return fault("region " + region.name + ": the rectangle must be four integers");
            if (region.x < 0 || region.y < 0 || region.width <= 0 || region.height <= 0)
                return fault("region " + region.name + ": bad rectangle");
            // emplace leaves an existing entry alone and reports false, which exposes the
            // duplicate.
            if (!atlas.regions.emplace(region.name, region).second)
                return fault("region " + region.name + " defined twice");
        } else {
            return fault("unknown word '" + fields[0] + "'");
        }
    }
    return atlas;
}

// The pointer refers into the map and lives no longer than the atlas.
const AtlasRegion* SkeletonAtlas::findRegion(const std::string& name) const {
    auto found = regions.find(name);
    return found == regions.end() ? nullptr : &found->second;
}

} // namespace eng
