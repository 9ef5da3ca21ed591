/*
 * Chooses layout numbers by body shape, lists a category's pieces in key order and turns id text
 * into numbers. The four layout getters share one chooser, so pieces and anchors always agree on
 * which shapes differ.
 */
#include "game/characters/configCategory.h"

#include <cstdlib>
#include <limits>
#include <sstream>

namespace capecrew {

namespace {
// Any shape other than 101 or 102, unknown ones included, falls back to the plain value.
float pickForBody(int bodyShape, float plain, float large, float tall) {
    if (bodyShape == kBodyShapeLarge) return large;
    if (bodyShape == kBodyShapeTall) return tall;
    return plain;
}
} // namespace

float configObject::offsetXForBody(int bodyShape) const {
    return pickForBody(bodyShape, offsetx, offsetx_cg, offsetx_ca);
}

float configObject::offsetYForBody(int bodyShape) const {
    return pickForBody(bodyShape, offsety, offsety_cg, offsety_ca);
}

float configCategory::anchorXForBody(int bodyShape) const {
    return pickForBody(bodyShape, x, x_cg, x_ca);
}

float configCategory::anchorYForBody(int bodyShape) const {
    return pickForBody(bodyShape, y, y_cg, y_ca);
}

std::map<int, configObject*> configCategory::getOrderedMap() const {
    // The order map is returned alone, so a piece held only in objectsById does not appear.
    if (!objectsByOrder.empty()) return objectsByOrder;
    std::map<int, configObject*> byId;
    for (const auto& [objectId, object] : objectsById)
        byId[objectId] = object.get();
    return byId;
}

std::vector<int> parseIdList(const std::string& list) {
    std::vector<int> ids;
    std::stringstream stream(list);
    std::string part;
    while (std::getline(stream, part, ',')) {
        // strtol, not atoi: an id too long for an int is skipped, not undefined.
        const long value = std::strtol(part.c_str(), nullptr, 10);
        // A part without a leading number reads as 0 and is dropped here, while "7x" still gives
        // 7.
        if (value > 0 && value <= std::numeric_limits<int>::max())
            ids.push_back(static_cast<int>(value));
    }
    return ids;
}

} // namespace capecrew
