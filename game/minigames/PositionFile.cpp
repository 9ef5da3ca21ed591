/*
 * Turns a position file into a list of points: readPositionFile finds and loads the text, and
 * parsePositions reads it, so both report trouble by a log line and an empty list.
 */
#include "game/minigames/PositionFile.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

#include <pugixml.hpp>

namespace capecrew {

std::vector<eng::Vec2> parsePositions(const std::string& text, const std::string& name) {
    std::vector<eng::Vec2> points;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        // Half a file would put holes in the wrong places: no positions at all.
        ENG_LOGE("position file %s is malformed (%s at byte %td); no spawn positions", name.c_str(),
                 parsed.description(), parsed.offset);
        return points;
    }
    // A well-formed file without matching "key" elements gives an empty list and no log line.
    for (const pugi::xpath_node& selected : document.select_nodes("positions/key")) {
        const pugi::xml_node key = selected.node();
        // Values are read as integers and then widened, and a bad one becomes 0 rather than
        // dropping the point, so later points keep their index.
        points.push_back({static_cast<float>(key.child("xValue").text().as_int(0)),
                          static_cast<float>(key.child("yValue").text().as_int(0))});
    }
    return points;
}

std::vector<eng::Vec2> readPositionFile(const std::string& assetName) {
    const eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(assetName);
    // An unresolved path and an empty file both end as empty text and share one error branch.
    const std::string text = path.empty() ? std::string() : files.getStringFromFile(path);
    if (text.empty()) {
        ENG_LOGE("position file %s is missing or empty; no spawn positions", assetName.c_str());
        return {};
    }
    return parsePositions(text, assetName);
}

} // namespace capecrew
