#pragma once
// Textures by name: loading a picture twice gives the same texture. Owned by
// the director.

#include "engine/core/RefPtr.h"

#include <map>
#include <string>

namespace eng {

class Image;
class Texture2D;

class TextureCache {
  public:
    TextureCache();
    ~TextureCache();
    /// The texture of an asset name or full path, loading it on first use;
    /// nullptr (logged once per name) when it cannot be read.
    Texture2D* addImage(const std::string& name);
    /// Makes a texture of image under key (replacing an older one).
    Texture2D* addImage(Image* image, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    /// Drops textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t textureCount() const { return _textures.size(); }

  private:
    std::map<std::string, RefPtr<Texture2D>> _textures;
    std::map<std::string, bool> _failed; // names already reported missing
};

} // namespace eng
