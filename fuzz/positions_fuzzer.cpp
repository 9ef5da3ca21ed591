// A mini-game's spawn positions: any file is read without a crash; a
// malformed one gives no positions and one line naming it; every position
// read is a whole number of pixels; the file read through the asset paths
// gives the same points as its text.

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "game/minigames/PositionFile.h"

#include <cmath>
#include <pugixml.hpp>

CAPECREW_FUZZ_TARGET(positions) {
    using namespace capecrew::fuzz;
    setUp();
    clearScratch();
    resetLog();
    const char* name = "PositionsMartello_9.xml";
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<eng::Vec2> points = capecrew::parsePositions(text, name);
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) {
        check(points.empty(), "a malformed position file gave positions");
        check(errorLinesNaming(name) == 1, "a malformed position file was not named in one line");
    } else {
        check(errorLines() == 0, "a well-formed position file was complained about");
    }
    for (const eng::Vec2& point : points)
        check(std::isfinite(point.x) && std::isfinite(point.y) && point.x == std::round(point.x) &&
                  point.y == std::round(point.y),
              "a position is not a whole number of pixels");

    writeScratch(name, data, size);
    resetLog();
    const std::vector<eng::Vec2> read = capecrew::readPositionFile(name);
    if (size == 0) {
        check(read.empty() && errorLinesNaming(name) == 1, "an empty position file was not named");
    } else {
        check(read.size() == points.size(), "the file and its text give different positions");
        for (std::size_t i = 0; i < read.size() && i < points.size(); ++i)
            check(read[i].x == points[i].x && read[i].y == points[i].y,
                  "the file and its text give different positions");
    }
    clearScratch();
    return 0;
}
