#pragma once
// One image of a scene: a picture the editor placed on a body (or freely in
// the world), with its size, turn, mirror, tint and drawing order.

#include "engine/rube/RubeProperties.h"

#include <box2d/b2_math.h>
#include <nlohmann/json_fwd.hpp>

#include <string>

class b2Body;

namespace eng {

struct RubeImage {
    std::string name;
    /// The picture's asset name, resolved against the scene file's folder.
    std::string file;
    /// Index of the body in the scene's body list, -1 for a free image.
    int bodyIndex = -1;
    /// The built body it hangs on (nullptr for a free image or before the world is built).
    b2Body* body = nullptr;
    /// Centre in the body's local coordinates (world coordinates for a free image).
    b2Vec2 center{0, 0};
    /// Turn relative to the body, radians, counter-clockwise.
    float angle = 0;
    /// Height of the picture in world units.
    float scale = 1;
    /// Multiplies the picture's natural width / height ratio.
    float aspectScale = 1;
    /// Mirrored left-right.
    bool flip = false;
    /// 0 (clear) to 1 (opaque).
    float opacity = 1;
    /// Drawn in ascending order.
    float renderOrder = 0;
    /// Red, green, blue, alpha, 0 to 255.
    RubeColor colorTint{255, 255, 255, 255};
    /// 1 smooth (linear) sampling, 0 nearest.
    int filter = 1;
    RubeProperties customProperties;
};

/// Reads one image object: bodyCount bounds its body index, sceneName (the
/// scene's asset name) is the folder its file is found from. Throws RubeFormatError.
RubeImage readImage(const nlohmann::json& image, int bodyCount, const std::string& sceneName,
                    const std::string& where);

} // namespace eng
