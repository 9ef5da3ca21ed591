/*
 * Turns PNG and JPEG bytes into a plain RGBA vector and back into PNG. A file name is resolved to
 * a path, read whole and passed to initWithImageData, which checks the type, the declared size and
 * the PNG chunk lengths before SDL_image decodes anything. The _premultiplied flag says how colour
 * relates to alpha: the two alpha conversions read it to avoid running twice, and encodePng to
 * decide whether to convert first. Code that writes through getData has to keep the pixels in line
 * with that flag.
 */
#include "engine/render/Image.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

namespace eng {

namespace {

// An SDL stream that appends whatever is written to a byte vector.
struct VectorStream {
    // The stream holds only the address of out, in data1, so the vector must outlive it.
    static SDL_RWops* open(std::vector<uint8_t>& out) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &out;
        rw->size = [](SDL_RWops* ops) -> Sint64 { return static_cast<Sint64>(bytes(ops).size()); };
        rw->seek = [](SDL_RWops* ops, Sint64, int) -> Sint64 {
            return static_cast<Sint64>(bytes(ops).size());
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
            const auto* p = static_cast<const uint8_t*>(data);
            bytes(ops).insert(bytes(ops).end(), p, p + size * count);
            // SDL counts objects, not bytes: 4 objects of 8 bytes append 32 bytes and return 4,
            // and a smaller number would signal an error.
            return count;
        };
        rw->close = [](SDL_RWops* ops) -> int {
            SDL_FreeRW(ops);
            return 0;
        };
        return rw;
    }
    static std::vector<uint8_t>& bytes(SDL_RWops* ops) {
        return *static_cast<std::vector<uint8_t>*>(ops->hidden.unknown.data1);
    }
};

// Larger than any picture the game draws; SDL_image makes the whole surface
// before decoding, so a damaged header must not get as far as that.
constexpr uint32_t kMaxPictureSide = 8192;

// Reads the most significant byte first: 01 02 gives 1 * 256 + 2 = 258. At most 4 bytes fit the
// result.
uint32_t bigEndian(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value;
}

// True when every chunk of a PNG lies inside the file, up to its end chunk:
// fed a chunk longer than the file, the decoder can spin for ever.
bool pngChunksFit(const uint8_t* data, std::size_t size) {
    // Starts after the 8-byte signature. A chunk takes 12 bytes besides its data: length, type and
    // checksum, 4 each.
    for (std::size_t at = 8; at + 12 <= size;) {
        const std::size_t length = bigEndian(data + at, 4);
        // The loop condition keeps size - at - 12 from wrapping below zero.
        if (length > size - at - 12) return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return false;
}

// The markers left out, C4, C8 and CC, lie in the frame range but carry no picture size.
bool isJpegFrame(uint8_t marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// The width and height a PNG or JPEG header declares; false when it declares
// none before the picture data, or a PNG chunk overruns the file (the
// decoder would refuse such a file too, or never finish it).
bool declaredSize(const uint8_t* data, std::size_t size, uint32_t& width, uint32_t& height) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size >= 24 && std::memcmp(data, kPng, 8) == 0) {
        width = bigEndian(data + 16, 4);
        height = bigEndian(data + 20, 4);
        return pngChunksFit(data, size);
    }
    // JPEG: segments FF <marker> <length>; like the decoder, skip fill bytes
    // (FF FF) and stray bytes between segments. The frame comes before the scan.
    for (std::size_t at = 2; at + 1 < size;) {
        const uint8_t marker = data[at + 1];
        if (data[at] != 0xff || marker == 0xff) {
            ++at;
        } else if (isJpegFrame(marker)) {
            // The size ends 9 bytes into the segment: marker 2, length 2, sample precision 1,
            // height 2, width 2.
            if (at + 9 > size) return false;
            height = bigEndian(data + at + 5, 2);
            width = bigEndian(data + at + 7, 2);
            return true;
        } else if (marker == 0xda || marker == 0xd9) {
            return false; // the scan or the end, and no frame before it
        } else if (marker <= 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
            at += 2; // markers without a length
        } else {
            if (at + 4 > size) return false;
            // The length counts its own two bytes but not the marker: a segment at 2 with length
            // 16 leads to 20.
            at += 2 + bigEndian(data + at + 2, 2);
        }
    }
    return false;
}

} // namespace

Image::Image() = default;
Image::~Image() = default;

Image* Image::create() {
    return createAutoreleased<Image>();
}

Image* Image::createWithFile(const std::string& name) {
    auto* image = new Image();
    if (!image->initWithImageFile(name)) {
        delete image;
        return nullptr;
    }
    image->autorelease();
    return image;
}

Image* Image::createWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied) {
    auto* image = new Image();
    if (!image->initWithRawData(rgba, width, height, premultiplied)) {
        delete image;
        return nullptr;
    }
    image->autorelease();
    return image;
}

bool Image::initWithImageFile(const std::string& name) {
    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(name);
    if (path.empty()) {
        ENG_LOGE("image: cannot find %s", name.c_str());
        return false;
    }
    std::vector<uint8_t> data = FileUtils::readWholeFile(path);
    if (data.empty()) {
        ENG_LOGE("image: cannot read %s", path.c_str());
        return false;
    }
    return initWithImageData(data.data(), data.size(), path);
}

bool Image::initWithImageData(const uint8_t* data, std::size_t size, const std::string& what) {
    // A null stream skips the checks and ends in the failed-decode branch, which logs it.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // Only PNG and JPEG: the decoders of other formats SDL_image knows
    // (XCF, for one) believe sizes in damaged files and ask for gigabytes.
    if (rw && !IMG_isPNG(rw) && !IMG_isJPG(rw)) {
        SDL_RWclose(rw);
        ENG_LOGE("image: cannot decode %s (neither PNG nor JPEG)", what.c_str());
        return false;
    }
    uint32_t width = 0, height = 0;
    if (rw && !declaredSize(data, size, width, height)) {
        SDL_RWclose(rw);
        ENG_LOGE("image: cannot decode %s (a damaged header, or no picture size in it)",
                 what.c_str());
        return false;
    }
    // A side of 8192 still passes, so an RGBA surface stays within 8192 * 8192 * 4 bytes, 256 MiB.
    if (rw && (width > kMaxPictureSide || height > kMaxPictureSide)) {
        SDL_RWclose(rw);
        ENG_LOGE("image: cannot decode %s (it claims %ux%u pixels, more than %u a side)",
                 what.c_str(), width, height, kMaxPictureSide);
        return false;
    }
    // The 1 hands the stream to SDL_image, which closes it on success and failure alike; the
    // earlier exits close it themselves.
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) {
        ENG_LOGE("image: cannot decode %s (%s)", what.c_str(), IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        ENG_LOGE("image: cannot convert %s (%s)", what.c_str(), SDL_GetError());
        return false;
    }
    // The object is first changed here, so a failed decode leaves its earlier picture intact.
    _width = rgba->w;
    _height = rgba->h;
    _premultiplied = false;
    _pixels.resize(static_cast<std::size_t>(_width) * _height * 4);
    SDL_LockSurface(rgba);
    std::size_t row = static_cast<std::size_t>(_width) * 4;
    // Surface rows may be padded to a longer pitch, while _pixels has no padding, so rows are
    // copied one at a time.
    for (int y = 0; y < _height; ++y)
        std::memcpy(&_pixels[y * row], static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied) {
    if (width < 0 || height < 0) return false;
    _width = width;
    _height = height;
    _premultiplied = premultiplied;
    _pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    if (rgba) std::memcpy(_pixels.data(), rgba, _pixels.size());
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    const uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::premultiplyAlpha() {
    if (_premultiplied) return;
    for (std::size_t i = 0; i < _pixels.size(); i += 4) {
        unsigned a = _pixels[i + 3];
        // Adding 127 rounds to nearest: 201 at alpha 128 is (25728 + 127) / 255 = 101, where plain
        // division gives 100.
        for (int c = 0; c < 3; ++c)
            _pixels[i + c] = static_cast<uint8_t>((_pixels[i + c] * a + 127) / 255);
    }
    _premultiplied = true;
}

void Image::unpremultiplyAlpha() {
    if (!_premultiplied) return;
    for (std::size_t i = 0; i < _pixels.size(); i += 4) {
        unsigned a = _pixels[i + 3];
        // At alpha 0 the colour is lost and the division would fail; at 255 both forms are equal.
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c) {
            // Reverses the rounding of premultiplyAlpha: 101 at alpha 128 is (25755 + 64) / 128 =
            // 201. A colour above its alpha can pass 255, such as 200 at alpha 100 giving 510,
            // hence the clamp.
            unsigned v = (_pixels[i + c] * 255u + a / 2) / a;
            _pixels[i + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
    _premultiplied = false;
}

void Image::flipVertically() {
    std::size_t row = static_cast<std::size_t>(_width) * 4;
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < _height / 2; ++y) {
        uint8_t* a = &_pixels[y * row];
        uint8_t* b = &_pixels[(_height - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

std::vector<uint8_t> Image::encodePng(bool keepAlpha) const {
    std::vector<uint8_t> out;
    if (isEmpty()) return out;
    // PNG holds straight alpha.
    std::vector<uint8_t> straight = _pixels;
    if (_premultiplied) {
        Image copy;
        copy.initWithRawData(_pixels.data(), _width, _height, true);
        copy.unpremultiplyAlpha();
        straight.assign(copy.getData(), copy.getData() + copy.getDataLen());
    }
    // The surface borrows the memory of straight without copying, so straight has to outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), _width, _height, 32,
                                                              _width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return out;
    SDL_Surface* toSave = surface;
    // RGB24 drops alpha without blending, so transparent pixels show their straight colour.
    if (!keepAlpha) toSave = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    if (toSave) {
        SDL_RWops* rw = VectorStream::open(out);
        // The 1 closes the stream. A failed save may have written part of the picture, so those
        // bytes are dropped.
        if (!rw || IMG_SavePNG_RW(toSave, rw, 1) != 0) out.clear();
    }
    if (toSave && toSave != surface) SDL_FreeSurface(toSave);
    SDL_FreeSurface(surface);
    return out;
}

bool Image::saveToFile(const std::string& path, bool keepAlpha) const {
    std::vector<uint8_t> png = encodePng(keepAlpha);
    // A folder that cannot be made shows up as a failed write below, which is logged there.
    std::error_code ignored;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    if (png.empty() || !FileUtils::writeFileAtomically(path, png.data(), png.size())) {
        ENG_LOGE("image: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace eng
