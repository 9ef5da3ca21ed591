#pragma once
// XML property lists (the sheet and animation files of FORMATS.md) read into
// a small tree of values: strings, numbers, booleans, arrays and dicts.
// Asking a value for the wrong kind gives an empty answer, never a crash.

#include "engine/core/Math.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class PropertyList {
  public:
    enum class Type { None, String, Integer, Real, Boolean, Array, Dict };
    using Array = std::vector<PropertyList>;
    using Dict = std::map<std::string, PropertyList>;

    PropertyList() = default;
    static PropertyList makeString(std::string text);
    static PropertyList makeInteger(long long value);
    static PropertyList makeReal(double value);
    static PropertyList makeBoolean(bool value);
    static PropertyList makeArray(Array items);
    static PropertyList makeDict(Dict entries);

    /// Parses plist XML; nothing (and the reason in error) when it is not a valid plist.
    static std::optional<PropertyList> parse(const std::string& xml, std::string& error);
    /// Reads and parses an asset name or full path; nothing and one log line naming the file on
    /// failure.
    static std::optional<PropertyList> load(const std::string& name);

    Type type() const;
    bool isNone() const { return type() == Type::None; }
    bool isDict() const { return type() == Type::Dict; }
    bool isArray() const { return type() == Type::Array; }
    bool isString() const { return type() == Type::String; }

    /// The text of a string ("" for other kinds).
    const std::string& asString() const;
    /// An integer, a real (truncated) or a boolean as a number; 0 otherwise.
    long long asInteger() const;
    /// A real or an integer; 0 otherwise.
    double asReal() const;
    /// A boolean, or a number other than 0; false otherwise.
    bool asBool() const;
    /// The items of an array (empty for other kinds).
    const Array& asArray() const;
    /// The entries of a dict (empty for other kinds).
    const Dict& asDict() const;
    /// The value of key in a dict; a None value when missing or not a dict.
    const PropertyList& operator[](const std::string& key) const;
    bool has(const std::string& key) const;

    /// Reads "{{x,y},{w,h}}"; false when the text is not four numbers in that shape.
    static bool parseRect(const std::string& text, Rect& rect);
    /// Reads "{x,y}"; false when the text is not two numbers in that shape.
    static bool parsePoint(const std::string& text, Vec2& point);
    /// Reads "{w,h}"; false when the text is not two numbers in that shape.
    static bool parseSize(const std::string& text, Size& size);

  private:
    std::variant<std::monostate, std::string, long long, double, bool, Array, Dict> _value;
};

} // namespace eng
