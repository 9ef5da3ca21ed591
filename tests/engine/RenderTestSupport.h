#pragma once
// Small helpers shared by the drawing tests: pictures made from a few
// coloured pixels, captured log lines, and a scene holding the node under test.

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace eng {
inline std::ostream& operator<<(std::ostream& out, const Color4B& c) {
    return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
} // namespace eng

namespace capecrew::test {

constexpr eng::Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kClear{0, 0, 0, 0};

/// An autoreleased image whose pixel (x, y) (y from the top row) is colourAt(x, y).
inline eng::Image* makeImage(int width, int height,
                             const std::function<eng::Color4B(int, int)>& colourAt) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            eng::Color4B c = colourAt(x, y);
            uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return eng::Image::createWithRawData(pixels.data(), width, height);
}

/// An autoreleased texture of makeImage, sampled nearest-pixel so reads are exact.
inline eng::Texture2D* makeTexture(int width, int height,
                                   const std::function<eng::Color4B(int, int)>& colourAt) {
    eng::Texture2D* texture = eng::Texture2D::createWithImage(makeImage(width, height, colourAt));
    if (texture) texture->setAliasTexParameters();
    return texture;
}

inline eng::Texture2D* solidTexture(eng::Color4B colour, int size = 4) {
    return makeTexture(size, size, [colour](int, int) { return colour; });
}

/// Collects log lines for the life of the object.
class LogCapture {
  public:
    LogCapture() {
        eng::setLogSink([this](eng::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { eng::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    /// Number of lines that contain text.
    int count(const std::string& text) const {
        int n = 0;
        for (const std::string& line : lines)
            n += line.find(text) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

/// True when two colours differ by at most tolerance on every channel.
inline bool near(eng::Color4B a, eng::Color4B b, int tolerance = 1) {
    auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

} // namespace capecrew::test

namespace capecrew::test {

/// True when the colour channels match within tolerance (window pixels carry no useful alpha).
inline bool nearRgb(eng::Color4B a, eng::Color4B b, int tolerance = 1) {
    return near({a.r, a.g, a.b, 0}, {b.r, b.g, b.b, 0}, tolerance);
}

} // namespace capecrew::test
