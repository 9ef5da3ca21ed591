// Property lists (sheets, animation lists, particle definitions): a valid
// document gives a tree whose every value answers every question; a broken
// one gives nothing and a reason.

#include "engine/render/PropertyList.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

#include <cmath>

namespace {

using capecrew::fuzz::check;
using eng::PropertyList;

// Visits the tree depth first. The root is depth 0, so a value 80 levels below it passes and one
// at 81 fails.
void walk(const PropertyList& value, int depth) {
    check(depth <= 80, "the tree is deeper than the reader allows");
    switch (value.type()) {
    case PropertyList::Type::Real:
    case PropertyList::Type::Integer:
        // Integers are read through asReal as well, so both kinds of number take the same test.
        check(std::isfinite(value.asReal()), "a number is not finite");
        break;
    case PropertyList::Type::String: {
        eng::Rect rect;
        eng::Vec2 point;
        eng::Size size;
        // A string does not say what it describes, so all three parsers try it. Refusing is fine;
        // only a parser that accepts must deliver finite numbers.
        if (PropertyList::parseRect(value.asString(), rect))
            check(std::isfinite(rect.origin.x) && std::isfinite(rect.origin.y) &&
                      std::isfinite(rect.size.width) && std::isfinite(rect.size.height),
                  "a rectangle is not finite");
        if (PropertyList::parsePoint(value.asString(), point))
            check(std::isfinite(point.x) && std::isfinite(point.y), "a point is not finite");
        if (PropertyList::parseSize(value.asString(), size))
            check(std::isfinite(size.width) && std::isfinite(size.height), "a size is not finite");
        break;
    }
    case PropertyList::Type::Array:
        for (const PropertyList& item : value.asArray())
            walk(item, depth + 1);
        break;
    case PropertyList::Type::Dict:
        for (const auto& [key, item] : value.asDict()) {
            check(value.has(key) && &value[key] == &item, "a dict does not find its own key");
            walk(item, depth + 1);
        }
        break;
    default:
        break;
    }
    // Asking for the wrong kind is always answered.
    (void)value.asInteger();
    (void)value.asBool();
    (void)value["frames"].asDict();
}

} // namespace

CAPECREW_FUZZ_TARGET(plist) {
    using namespace capecrew::fuzz;
    setUp();
    std::string error;
    auto parsed =
        PropertyList::parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!parsed) {
        // The return below is still needed after this check, because an installed handler lets the
        // run continue and there is no tree to walk.
        check(!error.empty(), "a refused document gives no reason");
        return 0;
    }
    walk(*parsed, 0);
    return 0;
}
