/*
 * Uploads RGBA pixels as a GL texture with premultiplied alpha, clamped edges and linear sampling.
 * The two factories create an object, run one of the init methods and return it autoreleased, or
 * delete it when the init fails; the image path ends in the raw-data path, where the upload
 * happens. The GL name is the shared state: it stays 0 without a GL context, and the update and
 * filter methods then return at once. Each method that uploads or sets a filter leaves this
 * texture bound.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <vector>

namespace eng {

Texture2D::Texture2D() = default;

Texture2D::~Texture2D() {
    if (_name) glDeleteTextures(1, &_name);
}

Texture2D* Texture2D::createWithImage(Image* image) {
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithData(const uint8_t* rgba, int width, int height,
                                     bool premultiplied) {
    auto* texture = new Texture2D();
    if (!texture->initWithData(rgba, width, height, premultiplied)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->isEmpty()) return false;
    return initWithData(image->getData(), image->getWidth(), image->getHeight(),
                        image->hasPremultipliedAlpha());
}

bool Texture2D::initWithData(const uint8_t* rgba, int width, int height, bool premultiplied) {
    if (width <= 0 || height <= 0) return false;
    // Stays 0 without a GL context, which switches the size limit off for logic-only runs.
    GLint maxSize = 0;
    if (SDL_GL_GetCurrentContext()) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize > 0 && (width > maxSize || height > maxSize)) {
        ENG_LOGE("texture: %dx%d is larger than the GPU allows (%d)", width, height, maxSize);
        return false;
    }
    // Declared outside the block because rgba may point into it until glTexImage2D has read the
    // pixels.
    std::vector<uint8_t> premultipliedCopy;
    if (rgba && !premultiplied) {
        Image copy;
        copy.initWithRawData(rgba, width, height, false);
        copy.premultiplyAlpha();
        premultipliedCopy.assign(copy.getData(), copy.getData() + copy.getDataLen());
        rgba = premultipliedCopy.data();
    }
    _width = width;
    _height = height;
    // Logic-only runs (tests without graphics) have no GL context: the
    // texture keeps its size so that sprites lay out, and draws nothing.
    if (!SDL_GL_GetCurrentContext()) return true;
    // A second init keeps the existing name, so whoever stored that name sees the new picture.
    if (!_name) glGenTextures(1, &_name);
    if (!_name) {
        ENG_LOGE("texture: GL gave no texture name for a %dx%d picture", width, height);
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, _name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // No mipmaps: clamping is what GLES2 requires for any size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Required, not cosmetic: GL's default minifying filter expects mipmaps, and a texture without
    // them would count as incomplete and sample as black.
    setAntiAliasTexParameters();
    return true;
}

// Does not convert or check the pixels: the caller supplies width x height x 4 bytes, already
// premultiplied. Without an uploaded texture the call does nothing.
void Texture2D::updateWithData(const uint8_t* premultipliedRgba) {
    if (!_name || !premultipliedRgba) return;
    glBindTexture(GL_TEXTURE_2D, _name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE,
                    premultipliedRgba);
}

void Texture2D::setAliasTexParameters() {
    if (!_name) return;
    glBindTexture(GL_TEXTURE_2D, _name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void Texture2D::setAntiAliasTexParameters() {
    if (!_name) return;
    glBindTexture(GL_TEXTURE_2D, _name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

} // namespace eng
