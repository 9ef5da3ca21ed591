#pragma once
// Reading the values of a scene file: floats (plain numbers or eight hex
// digits holding the bits of a 32-bit float), vectors (or the bare 0 the
// editor writes for a zero vector), parallel vertex arrays, bounded
// integers, booleans and strings. A key that is missing reads as its
// default; a value of the wrong type, out of range, not finite or beyond the
// bounds below throws RubeFormatError naming what and where.

#include <box2d/b2_math.h>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

/// What is wrong with a scene file, and where in it.
struct RubeFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace rube {

/// Largest distance from the origin, in world units, of anything placed in a
/// scene: far beyond any playfield, small enough that areas and inertias
/// computed from it stay finite.
constexpr float kMaxLength = 1.0e5f;
/// Largest magnitude of any other float (forces, speeds, densities, angles).
constexpr float kMaxQuantity = 1.0e10f;

[[noreturn]] void fail(const std::string& where, const std::string& what);

/// The float a JSON value holds (number or eight hex digits), within +-limit.
float decodeFloat(const nlohmann::json& value, const std::string& where, float limit);
/// The float at key (fallback when missing), within +-limit.
float readFloat(const nlohmann::json& object, const char* key, float fallback,
                const std::string& where, float limit = kMaxQuantity);
/// The vector at key: {"x", "y"} or any bare number for (0, 0); each part within +-limit.
b2Vec2 readVec2(const nlohmann::json& object, const char* key, b2Vec2 fallback,
                const std::string& where, float limit = kMaxLength);
/// A vector given as a JSON value (the same forms as readVec2).
b2Vec2 decodeVec2(const nlohmann::json& value, const std::string& where, float limit);
/// The vertex list at key: {"x": [...], "y": [...]} of equal lengths (empty when missing).
std::vector<b2Vec2> readVec2Array(const nlohmann::json& object, const char* key,
                                  const std::string& where);
/// The integer at key (fallback when missing), which must lie in [min, max].
int64_t readInt(const nlohmann::json& object, const char* key, int64_t fallback, int64_t min,
                int64_t max, const std::string& where);
/// An integer given as a JSON value, in [min, max].
int64_t decodeInt(const nlohmann::json& value, int64_t min, int64_t max, const std::string& where);
bool readBool(const nlohmann::json& object, const char* key, bool fallback,
              const std::string& where);
std::string readString(const nlohmann::json& object, const char* key, const std::string& where);
/// The array at key; an empty array when missing.
const nlohmann::json& readArray(const nlohmann::json& object, const char* key,
                                const std::string& where);
/// Throws unless value is a JSON object.
void requireObject(const nlohmann::json& value, const std::string& where);

} // namespace rube
} // namespace eng
