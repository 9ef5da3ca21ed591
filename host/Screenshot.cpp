/*
 * Copies the letterboxed picture out of the GL framebuffer, turns it upright and stores it as a
 * PNG. saveScreenshot joins the two halves: readGamePicture fills in the size and the pixels, and
 * savePng takes both. The read needs the GL context to be current on the calling thread, with the
 * wanted frame still in the framebuffer.
 */
#include "host/Screenshot.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

namespace capecrew {

std::vector<uint8_t> readGamePicture(int& width, int& height) {
    int x, y;
    eng::Director::getInstance()->letterbox(x, y, width, height);
    std::vector<uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    // Rows are packed without padding, as the width * 4 arithmetic below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    // GL returns the bottom row first, so row r is taken from height - 1 - r: with a height of 3,
    // row 0 comes from row 2.
    std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int r = 0; r < height; ++r)
        std::memcpy(&topDown[r * row], &bottomUp[(height - 1 - r) * row], row);
    return topDown;
}

bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    std::error_code ignored;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    // SDL only borrows these pixels, so rgba must stay alive until the surface is freed. ABGR8888
    // means the byte order R, G, B, A on little-endian machines.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    // The window has no meaningful alpha: store the picture opaque.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(surface);
    if (!opaque) return false;
    bool ok = IMG_SavePNG(opaque, path.c_str()) == 0;
    SDL_FreeSurface(opaque);
    return ok;
}

bool saveScreenshot(const std::string& path) {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels = readGamePicture(width, height);
    if (width <= 0 || height <= 0 || !savePng(path, pixels, width, height)) {
        ENG_LOGE("screenshot: cannot write %s", path.c_str());
        return false;
    }
    ENG_LOGI("screenshot: %s (%dx%d)", path.c_str(), width, height);
    return true;
}

} // namespace capecrew
