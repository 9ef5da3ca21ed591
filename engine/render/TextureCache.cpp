/*
 * Keeps loaded textures by name and remembers the names that failed, so that neither is read from
 * disk again. A lookup goes through the textures first, then the failures, and only then to the
 * file; removing a key or clearing the cache forgets the failure too, which allows another try.
 */
#include "engine/render/TextureCache.h"

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

#include <vector>

namespace eng {

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    if (Texture2D* known = getTextureForKey(name)) return known;
    if (_failed.count(name)) return nullptr; // reported the first time already
    // Image logs the one line that names the file.
    RefPtr<Image> image = Image::createWithFile(name);
    Texture2D* texture = image ? Texture2D::createWithImage(image) : nullptr;
    if (!texture) {
        _failed[name] = true;
        return nullptr;
    }
    // The map's reference keeps the autoreleased texture alive; callers who need it beyond its
    // removal from the cache must hold their own.
    _textures[name] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) return nullptr;
    _textures[key] = texture;
    _failed.erase(key);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    _textures.erase(key);
    _failed.erase(key); // the file may have appeared since
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the map's own reference. Remembered failures are left as they are.
        if (it->second->getReferenceCount() == 1)
            it = _textures.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    _textures.clear();
    _failed.clear();
}

} // namespace eng
