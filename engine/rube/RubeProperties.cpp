/*
 * Reads a list of custom properties from JSON into name and value pairs, keeping file order and
 * repeated names. RubeProperties::read walks the array and readValue picks the variant's type from
 * the key an entry carries. A bad entry throws, so no half-read list is ever returned.
 */
#include "engine/rube/RubeProperties.h"

#include "engine/rube/RubeRead.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace eng {

using nlohmann::json;

namespace {

// Exactly four whole numbers are needed: [255, 0, 0] is refused for lacking alpha, and 256 for its
// range.
RubeColor readColor(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 4) rube::fail(where, "a colour is [r, g, b, a]");
    RubeColor color{};
    for (std::size_t i = 0; i < 4; ++i)
        color[i] = static_cast<int>(rube::decodeInt(value[i], 0, 255, where));
    return color;
}

// The one value of an entry, from whichever value key it carries.
RubeProperties::Value readValue(const json& entry, const std::string& where) {
    constexpr int64_t kIntMin = std::numeric_limits<int>::min();
    constexpr int64_t kIntMax = std::numeric_limits<int>::max();
    // The keys are tried in this order, so an entry with both "int" and "float" becomes an int.
    // The bounds make the narrowing cast lossless.
    if (entry.contains("int"))
        return static_cast<int>(rube::decodeInt(entry["int"], kIntMin, kIntMax, where));
    if (entry.contains("float"))
        return rube::decodeFloat(entry["float"], where, rube::kMaxQuantity);
    if (entry.contains("string")) return rube::readString(entry, "string", where);
    if (entry.contains("bool")) return rube::readBool(entry, "bool", false, where);
    if (entry.contains("vec2")) return rube::decodeVec2(entry["vec2"], where, rube::kMaxQuantity);
    if (entry.contains("color")) return readColor(entry["color"], where);
    rube::fail(where, "a property without an int, float, string, bool, vec2 or color value");
}

} // namespace

RubeProperties RubeProperties::read(const json& list, const std::string& where) {
    RubeProperties properties;
    // A null list counts as an empty one, so callers need only check that the key exists.
    if (list.is_null()) return properties;
    if (!list.is_array()) rube::fail(where, "'customProperties' must be an array");
    for (const json& entry : list) {
        rube::requireObject(entry, where + " custom property");
        std::string name = rube::readString(entry, "name", where);
        std::string here = where + " custom property '" + name + "'";
        properties._entries.emplace_back(name, readValue(entry, here));
    }
    return properties;
}

} // namespace eng
