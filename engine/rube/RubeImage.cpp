/*
 * Reads one image object of a scene into a checked RubeImage. The picture's name is resolved
 * against the scene's folder by text alone, without touching the disk, and values out of range
 * throw. The body is kept as an index; its pointer stays null here, since no body needs to exist
 * yet.
 */
#include "engine/rube/RubeImage.h"

#include "engine/rube/RubeRead.h"

#include <nlohmann/json.hpp>

namespace eng {

using nlohmann::json;
using rube::fail;

namespace {

// The picture's name relative to the scene file's folder, with "." and ".."
// parts folded away; a name that climbs out of the folder the scene's own
// name starts from (an asset root) or is absolute is refused.
std::string resolveFile(const std::string& sceneName, const std::string& file,
                        const std::string& where) {
    // An image without a file is allowed and keeps its empty name.
    if (file.empty()) return file;
    // Backslashes and colons are refused as well as a leading slash, so drive names and other
    // separators cannot slip past the splitting below, which knows only '/'.
    if (file.front() == '/' || file.find('\\') != std::string::npos ||
        file.find(':') != std::string::npos)
        fail(where, "image file '" + file + "' is not a relative name");
    bool absoluteScene = !sceneName.empty() && sceneName.front() == '/';
    std::size_t slash = sceneName.rfind('/');
    // Scene "levels/one/a.json" with file "../pics/b.png" joins to "levels/one/../pics/b.png"; the
    // ".." removes "one", which leaves "levels/pics/b.png".
    std::string joined = (slash == std::string::npos ? "" : sceneName.substr(0, slash + 1)) + file;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        std::string part = joined.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part != "..") {
            parts.push_back(part);
            continue;
        }
        // With that scene, "../../../b.png" uses up "one" and "levels", and the third ".." finds
        // nothing left to remove.
        if (parts.empty()) fail(where, "image file '" + file + "' leaves the assets");
        parts.pop_back();
    }
    // Splitting dropped the leading slash of an absolute scene name, so it is put back.
    std::string resolved = absoluteScene ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i)
        resolved += (i ? "/" : "") + parts[i];
    return resolved;
}

RubeColor readTint(const json& image, const std::string& where) {
    auto found = image.find("colorTint");
    // A missing or null tint means opaque white.
    if (found == image.end() || found->is_null()) return {255, 255, 255, 255};
    if (!found->is_array() || found->size() != 4) fail(where, "'colorTint' is [r, g, b, a]");
    RubeColor tint{};
    for (std::size_t i = 0; i < 4; ++i)
        tint[i] = static_cast<int>(rube::decodeInt((*found)[i], 0, 255, where + " 'colorTint'"));
    return tint;
}

} // namespace

RubeImage readImage(const json& image, int bodyCount, const std::string& sceneName,
                    const std::string& where) {
    rube::requireObject(image, where);
    RubeImage out;
    out.name = rube::readString(image, "name", where);
    std::string here = out.name.empty() ? where : where + " '" + out.name + "'";
    out.file = resolveFile(sceneName, rube::readString(image, "file", here), here);
    // The upper bound is the last valid body index. In a scene without bodies it is -1, so only a
    // free image is accepted.
    out.bodyIndex = static_cast<int>(rube::readInt(image, "body", -1, -1, bodyCount - 1, here));
    out.center = rube::readVec2(image, "center", {0, 0}, here);
    out.angle = rube::readFloat(image, "angle", 0, here);
    out.scale = rube::readFloat(image, "scale", 1, here, rube::kMaxLength);
    out.aspectScale = rube::readFloat(image, "aspectScale", 1, here);
    // Mirroring is expressed by flip, so a negative size is refused along with zero.
    if (out.scale <= 0 || out.aspectScale <= 0) fail(here, "an image of no size");
    out.flip = rube::readBool(image, "flip", false, here);
    out.opacity = rube::readFloat(image, "opacity", 1, here);
    if (out.opacity < 0 || out.opacity > 1) fail(here, "'opacity' must lie between 0 and 1");
    // Drawing orders become node z-orders: keep them well inside an int.
    out.renderOrder = rube::readFloat(image, "renderOrder", 0, here, 1e6f);
    out.colorTint = readTint(image, here);
    out.filter = static_cast<int>(rube::readInt(image, "filter", 1, 0, 1, here));
    auto properties = image.find("customProperties");
    if (properties != image.end()) out.customProperties = RubeProperties::read(*properties, here);
    return out;
}

} // namespace eng
