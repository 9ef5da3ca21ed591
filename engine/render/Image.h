#pragma once
// A picture in memory: 8-bit RGBA pixels, top row first. Decodes PNG and JPEG
// (through SDL2_image), takes raw pixels, encodes PNG. Decoded pictures hold
// straight alpha; pictures read back from the GPU hold premultiplied alpha.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Image : public Ref {
  public:
    /// Returns an autoreleased empty image (0 x 0).
    static Image* create();
    /// Returns an autoreleased image decoded from an asset name or full path,
    /// or nullptr (one log line naming the file) when it cannot be read.
    static Image* createWithFile(const std::string& name);
    /// Returns an autoreleased copy of width x height RGBA pixels (top row first).
    static Image* createWithRawData(const uint8_t* rgba, int width, int height,
                                    bool premultiplied = false);

    Image();
    ~Image() override;
    bool init() { return true; }

    /// Decodes an asset name or full path (PNG or JPEG); false and one log line on failure.
    bool initWithImageFile(const std::string& name);
    /// Decodes encoded PNG/JPEG bytes; what names the source in the log line.
    bool initWithImageData(const uint8_t* data, std::size_t size, const std::string& what = "data");
    /// Copies raw RGBA pixels (top row first).
    bool initWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied = false);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    /// The pixels: RGBA, top row first, width * 4 bytes a row.
    const uint8_t* getData() const { return _pixels.data(); }
    uint8_t* getData() { return _pixels.data(); }
    std::size_t getDataLen() const { return _pixels.size(); }
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    bool isEmpty() const { return _width == 0 || _height == 0; }

    /// The pixel at (x, y), y counted from the top row; transparent black outside.
    Color4B getPixel(int x, int y) const;
    /// Multiplies colour by alpha in place (no-op when already premultiplied).
    void premultiplyAlpha();
    /// Divides colour by alpha in place (no-op when already straight).
    void unpremultiplyAlpha();
    /// Mirrors the rows (top becomes bottom).
    void flipVertically();

    /// The picture as PNG bytes, straight alpha (empty on failure).
    std::vector<uint8_t> encodePng(bool keepAlpha = true) const;
    /// Writes a PNG file (missing folders are made); false and one log line on failure.
    bool saveToFile(const std::string& path, bool keepAlpha = true) const;

  private:
    std::vector<uint8_t> _pixels;
    int _width = 0, _height = 0;
    bool _premultiplied = false;
};

} // namespace eng
