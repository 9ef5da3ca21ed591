/*
 * Turns XML text into a tree of variant values and gives typed views of it. Loading goes from a
 * name to bytes to an XML document, then one recursive conversion builds the tree from the leaves
 * up, so a failure at any depth drops the whole result and leaves its reason in the caller's error
 * string. The tree copies its text and outlives the XML document. Readers fall back to shared
 * empty objects, which lets lookups be chained. The brace parsers stand apart from the tree and
 * work on plain text.
 */
#include "engine/render/PropertyList.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace eng {

namespace {

// Deeper nesting than any sheet needs is refused rather than recursed into.
constexpr int kMaxDepth = 64;

// One shared None value, so that operator[] can return a reference even when there is no entry to
// refer to.
const PropertyList& noneValue() {
    static const PropertyList none;
    return none;
}

// Accepts the text only if strtod consumes it to the end: "12" passes, "12px" stops at the p and
// fails. out may be overwritten even when the result is false.
bool parseNumber(const std::string& text, double& out) {
    // strtod leaves end at the start of an empty text, which is also its terminator, so without
    // this check "" would pass as 0.
    if (text.empty()) return false;
    // strtod sets errno on a range error but does not reset it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // "nan" and "inf" read as numbers but are no size, place or time.
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

// The numbers of "{{a,b},{c,d}}" or "{a,b}", checking the braces' shape.
bool parseBraced(const std::string& text, int count, float* out) {
    // Punctuation and numbers are gathered separately: "{1,2}" gives the shape "{,}" and the
    // numbers 1 and 2. Both must match at the end, so "{1,}" fails for its missing number although
    // its shape is right.
    std::string expected = count == 4 ? "{{,},{,}}" : "{,}";
    std::string shape, number;
    int found = 0;
    auto takeNumber = [&]() {
        double value;
        // Testing found first keeps a surplus number, as in "{1,2,3}" with count 2, from being
        // written past the end of out.
        if (found >= count || !parseNumber(number, value)) return false;
        out[found] = static_cast<float>(value);
        if (!std::isfinite(out[found++])) return false; // 1e300 is no float

        number.clear();
        return true;
    };
    for (char ch : text) {
        if (ch == ' ' || ch == '\t') continue;
        if (ch == '{' || ch == '}' || ch == ',') {
            if (!number.empty() && !takeNumber()) return false;
            shape += ch;
        } else {
            number += ch;
        }
    }
    // A number left over here means text after the last brace, as in "{1,2}3".
    return number.empty() && found == count && shape == expected;
}

// Converts one element and, through recursion, everything below it. The outermost value has depth
// 0 and each array or dict adds 1, so depth 64 is still accepted and 65 refused. Whichever call
// fails first writes error; its callers just pass the empty result up.
std::optional<PropertyList> convert(const pugi::xml_node& node, int depth, std::string& error) {
    if (depth > kMaxDepth) {
        error = "nested too deep";
        return std::nullopt;
    }
    std::string name = node.name();
    if (name == "string") return PropertyList::makeString(node.text().get());
    if (name == "true") return PropertyList::makeBoolean(true);
    if (name == "false") return PropertyList::makeBoolean(false);
    if (name == "integer" || name == "real") {
        double value;
        if (!parseNumber(node.text().get(), value)) {
            error = "bad number \"" + std::string(node.text().get()) + "\"";
            return std::nullopt;
        }
        // Integers are read as doubles too, so a fraction is dropped rather than refused: "2.9"
        // becomes 2.
        if (name == "integer") {
            // Beyond the range of a long long the conversion is undefined.
            if (!(value >= -0x1p63 && value < 0x1p63)) {
                error = "integer \"" + std::string(node.text().get()) + "\" out of range";
                return std::nullopt;
            }
            return PropertyList::makeInteger(static_cast<long long>(value));
        }
        return PropertyList::makeReal(value);
    }
    // Dates and data keep their raw text as a String; nothing is decoded, and the tree no longer
    // tells them from a plain string.
    if (name == "date" || name == "data") return PropertyList::makeString(node.text().get());
    if (name == "array") {
        PropertyList::Array items;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // Text between the elements, such as stray characters, is not a value.
            if (child.type() != pugi::node_element) continue;
            auto item = convert(child, depth + 1, error);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        }
        return PropertyList::makeArray(std::move(items));
    }
    if (name == "dict") {
        PropertyList::Dict entries;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string(child.name()) != "key") {
                error = "a dict holds <" + std::string(child.name()) + "> where a <key> belongs";
                return std::nullopt;
            }
            // A key and its value are neighbouring elements, not parent and child, so the value is
            // the next element after the key. Two keys in a row fail in convert, which knows no
            // element named key.
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element)
                valueNode = valueNode.next_sibling();
            if (!valueNode) {
                error = "key \"" + std::string(child.text().get()) + "\" has no value";
                return std::nullopt;
            }
            auto value = convert(valueNode, depth + 1, error);
            if (!value) return std::nullopt;
            // A repeated key replaces the earlier value.
            entries[child.text().get()] = std::move(*value);
            // Moves the loop onto the value, so that its next step lands after the pair: with key
            // a, integer 1, key b, the next round starts at key b.
            child = valueNode;
        }
        return PropertyList::makeDict(std::move(entries));
    }
    error = "unknown element <" + name + ">";
    return std::nullopt;
}

} // namespace

PropertyList PropertyList::makeString(std::string text) {
    PropertyList p;
    p._value = std::move(text);
    return p;
}

PropertyList PropertyList::makeInteger(long long value) {
    PropertyList p;
    p._value = value;
    return p;
}

PropertyList PropertyList::makeReal(double value) {
    PropertyList p;
    p._value = value;
    return p;
}

// The parameter's type alone picks the variant's alternative, here and in the other make
// functions, so true is stored as a Boolean and not as the integer 1.
PropertyList PropertyList::makeBoolean(bool value) {
    PropertyList p;
    p._value = value;
    return p;
}

PropertyList PropertyList::makeArray(Array items) {
    PropertyList p;
    p._value = std::move(items);
    return p;
}

PropertyList PropertyList::makeDict(Dict entries) {
    PropertyList p;
    p._value = std::move(entries);
    return p;
}

// error is written only on failure. The XML document is local and is dropped on return.
std::optional<PropertyList> PropertyList::parse(const std::string& xml, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        error = std::string("XML error: ") + result.description() + " at byte " +
                std::to_string(result.offset);
        return std::nullopt;
    }
    pugi::xml_node plist = doc.child("plist");
    if (!plist) {
        error = "no <plist> element";
        return std::nullopt;
    }
    // Only the first element inside plist is converted; later siblings are ignored.
    pugi::xml_node top = plist.first_child();
    while (top && top.type() != pugi::node_element)
        top = top.next_sibling();
    if (!top) {
        error = "an empty <plist>";
        return std::nullopt;
    }
    return convert(top, 0, error);
}

std::optional<PropertyList> PropertyList::load(const std::string& name) {
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        ENG_LOGE("property list: cannot find %s", name.c_str());
        return std::nullopt;
    }
    std::vector<uint8_t> bytes = FileUtils::readWholeFile(path);
    // No bytes at all counts as a failed read, so an empty document does not get as far as the
    // parser.
    if (bytes.empty()) {
        ENG_LOGE("property list: cannot read %s", path.c_str());
        return std::nullopt;
    }
    std::string error;
    auto parsed = parse(std::string(bytes.begin(), bytes.end()), error);
    if (!parsed) ENG_LOGE("property list: %s: %s", path.c_str(), error.c_str());
    return parsed;
}

// The variant's index is used as the enum value, so Type must list its kinds in the same order as
// the alternatives of _value: a long long has index 2, which is Type::Integer. Change both
// together.
PropertyList::Type PropertyList::type() const {
    return static_cast<Type>(_value.index());
}

// The reference points into this value, or to a static empty string, so a string's text must not
// be used after the value is changed or destroyed.
const std::string& PropertyList::asString() const {
    static const std::string empty;
    const auto* text = std::get_if<std::string>(&_value);
    return text ? *text : empty;
}

long long PropertyList::asInteger() const {
    if (const auto* i = std::get_if<long long>(&_value)) return *i;
    if (const auto* r = std::get_if<double>(&_value)) {
        // A real beyond the range of a long long gives the nearest end of it.
        if (*r >= 0x1p63) return std::numeric_limits<long long>::max();
        if (*r < -0x1p63) return std::numeric_limits<long long>::min();
        return static_cast<long long>(*r);
    }
    if (const auto* b = std::get_if<bool>(&_value)) return *b ? 1 : 0;
    return 0;
}

// Unlike asInteger, this gives 0 for a boolean, which is why asBool looks for a bool before it
// calls here.
double PropertyList::asReal() const {
    if (const auto* r = std::get_if<double>(&_value)) return *r;
    if (const auto* i = std::get_if<long long>(&_value)) return static_cast<double>(*i);
    return 0;
}

// Text is not interpreted: the string "true" is neither a boolean nor a number and gives false.
bool PropertyList::asBool() const {
    if (const auto* b = std::get_if<bool>(&_value)) return *b;
    return asReal() != 0;
}

const PropertyList::Array& PropertyList::asArray() const {
    static const Array empty;
    const auto* items = std::get_if<Array>(&_value);
    return items ? *items : empty;
}

const PropertyList::Dict& PropertyList::asDict() const {
    static const Dict empty;
    const auto* entries = std::get_if<Dict>(&_value);
    return entries ? *entries : empty;
}

// Looks up without inserting. A miss returns a None value that can be indexed again, so a chain of
// two keys is valid even when the first is missing.
const PropertyList& PropertyList::operator[](const std::string& key) const {
    const Dict& entries = asDict();
    auto it = entries.find(key);
    return it == entries.end() ? noneValue() : it->second;
}

bool PropertyList::has(const std::string& key) const {
    return asDict().count(key) != 0;
}

// The numbers go into a local array first, so rect keeps its old value when the text is refused,
// even if some numbers had been read. Points and sizes work the same way.
bool PropertyList::parseRect(const std::string& text, Rect& rect) {
    float v[4];
    if (!parseBraced(text, 4, v)) return false;
    rect = {v[0], v[1], v[2], v[3]};
    return true;
}

bool PropertyList::parsePoint(const std::string& text, Vec2& point) {
    float v[2];
    if (!parseBraced(text, 2, v)) return false;
    point = {v[0], v[1]};
    return true;
}

bool PropertyList::parseSize(const std::string& text, Size& size) {
    float v[2];
    if (!parseBraced(text, 2, v)) return false;
    size = {v[0], v[1]};
    return true;
}

} // namespace eng
