#include "NUVRO/NUVRO_TickPicture.h"

#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct Point {
    float x, y;
};

/// Signed distance from p to a square of half side `half` centred on c with corners
/// rounded by radius (negative inside).
float roundedSquareDistance(Point p, Point c, float half, float radius) {
    const float qx = std::abs(p.x - c.x) - (half - radius);
    const float qy = std::abs(p.y - c.y) - (half - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

/// Distance from p to the segment a-b.
float segmentDistance(Point p, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

/// How much of a pixel a shape covers, from its signed distance at the pixel's centre.
float coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

float mix(float from, float to, float amount) {
    return from + (to - from) * amount;
}

} // namespace

eng::Texture2D* drawTickPicture(int side) {
    if (side < 8 || side > 2048) return nullptr;
    const float s = static_cast<float>(side);
    const Point centre{0.5f * s, 0.5f * s};
    const float half = 0.47f * s, radius = 0.22f * s, rim = 0.045f * s;
    // The tick, in rows from the top: down to the bottom of the V, then up to the right.
    const Point tickStart{0.27f * s, 0.52f * s}, tickBottom{0.43f * s, 0.68f * s},
        tickEnd{0.74f * s, 0.33f * s};
    const float tickHalfWidth = 0.055f * s;
    constexpr float kFill[3] = {88, 186, 72}, kRim[3] = {46, 122, 40}, kTick[3] = {255, 255, 255};

    std::vector<uint8_t> pixels(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Point p{x + 0.5f, y + 0.5f};
            const float body = roundedSquareDistance(p, centre, half, radius);
            const float alpha = coverage(body);
            const float inner = coverage(body + rim); // inside the rim
            const float tick = coverage(std::min(segmentDistance(p, tickStart, tickBottom),
                                                 segmentDistance(p, tickBottom, tickEnd)) -
                                        tickHalfWidth);
            uint8_t* out = &pixels[(static_cast<std::size_t>(y) * side + x) * 4];
            for (int c = 0; c < 3; ++c) {
                const float colour = mix(mix(kRim[c], kFill[c], inner), kTick[c], tick);
                out[c] = static_cast<uint8_t>(std::lround(colour * alpha)); // premultiplied
            }
            out[3] = static_cast<uint8_t>(std::lround(255 * alpha));
        }
    }
    return eng::Texture2D::createWithData(pixels.data(), side, side, true);
}
