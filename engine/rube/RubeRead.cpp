/*
 * Decodes single JSON values into checked C++ ones and throws RubeFormatError for whatever does
 * not fit. The read functions look a key up through findKey and pass what they find to a decode
 * function or a type check, while decode functions work on a value already in hand, such as an
 * array element. Error places grow on the way down, each level adding its key.
 */
#include "engine/rube/RubeRead.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cctype>
#include <cmath>

namespace eng::rube {

using nlohmann::json;

namespace {

// A null value counts as missing. The pointer leads into object and lasts only as long as that
// JSON does.
const json* findKey(const json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

std::string quoted(const char* key) {
    return std::string("'") + key + "'";
}

// The strict test matters because std::stoul would also accept a sign, leading spaces or "0x" and
// stop quietly at the first bad character.
bool isHexFloat(const std::string& text) {
    if (text.size() != 8) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// NaN has to be caught first, since it compares false with any limit. Comparing as a double keeps
// a huge number from being narrowed to a float before it is refused.
float checkedFloat(double value, const std::string& where, float limit) {
    if (!std::isfinite(value)) fail(where, "a number is not finite");
    if (std::fabs(value) > limit) fail(where, "a number is beyond the scene's bounds");
    return static_cast<float>(value);
}

} // namespace

// Never returns, which lets callers use the value just checked and end a function on this call. An
// empty where leaves out the colon.
void fail(const std::string& where, const std::string& what) {
    throw RubeFormatError(where.empty() ? what : where + ": " + what);
}

float decodeFloat(const json& value, const std::string& where, float limit) {
    if (value.is_number()) return checkedFloat(value.get<double>(), where, limit);
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (!isHexFloat(text)) fail(where, "'" + text + "' is neither a number nor 8 hex digits");
        // "3F800000" becomes the bits 0x3F800000, which are 1.0. Bits can also spell infinity, as
        // "7F800000" does, so the result goes through the same check as a plain number.
        auto bits = static_cast<uint32_t>(std::stoul(text, nullptr, 16));
        return checkedFloat(std::bit_cast<float>(bits), where, limit);
    }
    fail(where, "a float must be a number or 8 hex digits");
}

float readFloat(const json& object, const char* key, float fallback, const std::string& where,
                float limit) {
    const json* value = findKey(object, key);
    return value ? decodeFloat(*value, where + " " + quoted(key), limit) : fallback;
}

b2Vec2 decodeVec2(const json& value, const std::string& where, float limit) {
    if (value.is_number()) return {0, 0};
    if (!value.is_object()) fail(where, "a vector must be {\"x\", \"y\"} or 0");
    // A missing part reads as 0, so {"x": 2} is (2, 0).
    return {readFloat(value, "x", 0, where, limit), readFloat(value, "y", 0, where, limit)};
}

b2Vec2 readVec2(const json& object, const char* key, b2Vec2 fallback, const std::string& where,
                float limit) {
    const json* value = findKey(object, key);
    return value ? decodeVec2(*value, where + " " + quoted(key), limit) : fallback;
}

std::vector<b2Vec2> readVec2Array(const json& object, const char* key, const std::string& where) {
    const json* value = findKey(object, key);
    if (!value) return {};
    std::string here = where + " " + quoted(key);
    if (!value->is_object()) fail(here, "vertices must be {\"x\": [...], \"y\": [...]}");
    const json& xs = readArray(*value, "x", here);
    const json& ys = readArray(*value, "y", here);
    // A missing list reads as empty, so leaving out only one of the two is refused here unless the
    // other is empty as well.
    if (xs.size() != ys.size()) fail(here, "x and y lists differ in length");
    std::vector<b2Vec2> points;
    points.reserve(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        points.push_back(
            {decodeFloat(xs[i], here, kMaxLength), decodeFloat(ys[i], here, kMaxLength)});
    return points;
}

// The parser stores non-negative integers as unsigned and negative ones as signed, hence two
// paths. A number written with a fraction, even 3.0, is refused.
int64_t decodeInt(const json& value, int64_t min, int64_t max, const std::string& where) {
    if (value.is_number_unsigned()) {
        auto unsignedValue = value.get<uint64_t>();
        // The order of the tests matters: a max of -1 cast to unsigned would become the largest
        // value and let everything through, and the cast to signed is lossless only once the value
        // is known not to exceed max.
        if (max < 0 || unsignedValue > static_cast<uint64_t>(max) ||
            static_cast<int64_t>(unsignedValue) < min)
            fail(where, "an integer is out of range");
        return static_cast<int64_t>(unsignedValue);
    }
    if (!value.is_number_integer()) fail(where, "must be an integer");
    auto signedValue = value.get<int64_t>();
    if (signedValue < min || signedValue > max) fail(where, "an integer is out of range");
    return signedValue;
}

// The fallback is returned as it is, without a check against min and max.
int64_t readInt(const json& object, const char* key, int64_t fallback, int64_t min, int64_t max,
                const std::string& where) {
    const json* value = findKey(object, key);
    return value ? decodeInt(*value, min, max, where + " " + quoted(key)) : fallback;
}

bool readBool(const json& object, const char* key, bool fallback, const std::string& where) {
    const json* value = findKey(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) fail(where, quoted(key) + " must be true or false");
    return value->get<bool>();
}

std::string readString(const json& object, const char* key, const std::string& where) {
    const json* value = findKey(object, key);
    if (!value) return {};
    if (!value->is_string()) fail(where, quoted(key) + " must be a string");
    return value->get<std::string>();
}

const json& readArray(const json& object, const char* key, const std::string& where) {
    // Static, so that the reference returned for a missing key stays valid after the call.
    static const json empty = json::array();
    const json* value = findKey(object, key);
    if (!value) return empty;
    if (!value->is_array()) fail(where, quoted(key) + " must be an array");
    return *value;
}

void requireObject(const json& value, const std::string& where) {
    if (!value.is_object()) fail(where, "must be an object");
}

} // namespace eng::rube
