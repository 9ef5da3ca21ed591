#pragma once
// The custom properties the editor lets an author attach to the world, a
// body, a fixture, a joint or an image: named values of six types. Each
// getter looks only at values of its own type and answers the first of that
// name.

#include <box2d/b2_math.h>
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

/// Red, green, blue, alpha, each 0 to 255.
using RubeColor = std::array<int, 4>;

class RubeProperties {
  public:
    using Value = std::variant<int, float, std::string, bool, b2Vec2, RubeColor>;

    /// Reads a "customProperties" array (throws RubeFormatError naming where).
    static RubeProperties read(const nlohmann::json& list, const std::string& where);

    bool empty() const { return _entries.empty(); }
    std::size_t size() const { return _entries.size(); }
    /// Every entry in file order.
    const std::vector<std::pair<std::string, Value>>& entries() const { return _entries; }

    bool hasInt(const std::string& name) const { return find<int>(name) != nullptr; }
    bool hasFloat(const std::string& name) const { return find<float>(name) != nullptr; }
    bool hasString(const std::string& name) const { return find<std::string>(name) != nullptr; }
    bool hasBool(const std::string& name) const { return find<bool>(name) != nullptr; }
    bool hasVec2(const std::string& name) const { return find<b2Vec2>(name) != nullptr; }
    bool hasColor(const std::string& name) const { return find<RubeColor>(name) != nullptr; }

    /// The value of that name and type, or fallback when there is none.
    int getInt(const std::string& name, int fallback = 0) const { return get(name, fallback); }
    float getFloat(const std::string& name, float fallback = 0) const {
        return get(name, fallback);
    }
    std::string getString(const std::string& name, const std::string& fallback = {}) const {
        return get(name, fallback);
    }
    bool getBool(const std::string& name, bool fallback = false) const {
        return get(name, fallback);
    }
    b2Vec2 getVec2(const std::string& name, b2Vec2 fallback = {0, 0}) const {
        return get(name, fallback);
    }
    RubeColor getColor(const std::string& name, RubeColor fallback = {0, 0, 0, 0}) const {
        return get(name, fallback);
    }

    /// The entry of that name holding a T, or nullptr.
    template <class T> const T* find(const std::string& name) const {
        for (const auto& [entryName, value] : _entries)
            if (entryName == name && std::holds_alternative<T>(value)) return &std::get<T>(value);
        return nullptr;
    }

  private:
    template <class T> T get(const std::string& name, const T& fallback) const {
        const T* found = find<T>(name);
        return found ? *found : fallback;
    }

    std::vector<std::pair<std::string, Value>> _entries;
};

} // namespace eng
