/*
 * Loads sprite sheets from property lists and keeps their frames by name for the whole program.
 * Each way of loading a sheet first checks whether it is already registered, then finds the
 * picture and passes the parsed list to addFramesFromDict. That step checks every entry in pixels,
 * converts it to points and stores it. A second map records which names came from which sheet,
 * which serves both the loaded check and removal by sheet.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/PropertyList.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// Keeps the slash, so "ui/menu.plist" gives "ui/" and a name without a folder gives an empty
// string that can be prepended as is.
std::string folderOf(const std::string& name) {
    std::size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

// The picture a sheet names, or the sheet's own name with ".png".
std::string pictureOfSheet(const PropertyList& root, const std::string& plist) {
    std::string named = root["metadata"]["textureFileName"].asString();
    if (!named.empty()) return named;
    std::string base = plist;
    // "ui/menu.plist" becomes "ui/menu" and then "menu.png". The folder is dropped because
    // loadSheetPicture puts the sheet's folder back in front.
    if (base.size() > 6 && base.compare(base.size() - 6, 6, ".plist") == 0)
        base.resize(base.size() - 6);
    std::size_t slash = base.find_last_of('/');
    return (slash == std::string::npos ? base : base.substr(slash + 1)) + ".png";
}

// A picture name from a sheet, looked up beside the sheet first.
Texture2D* loadSheetPicture(const std::string& picture, const std::string& plist) {
    TextureCache& textures = *Director::getInstance()->getTextureCache();
    // The name comes from the sheet's data, so it is checked before any cache lookup or path is
    // built from it.
    if (!FileUtils::isSafeRelativeName(picture)) {
        ENG_LOGE("sprite sheet %s: refuses the picture name \"%s\"", plist.c_str(),
                 picture.c_str());
        return nullptr;
    }
    // A texture already cached under the bare name wins over a file beside the sheet. After that
    // the sheet's folder is tried, and last the name alone.
    if (Texture2D* known = textures.getTextureForKey(picture)) return known;
    std::string beside = folderOf(plist) + picture;
    if (beside != picture && FileUtils::getInstance().isFileExist(beside))
        return textures.addImage(beside);
    return textures.addImage(picture);
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // Loading the same sheet twice succeeds without reading the list again or replacing its
    // frames.
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    auto root = PropertyList::load(plist);
    if (!root) return false; // logged by the loader
    if (!(*root)["frames"].isDict()) {
        ENG_LOGE("sprite sheet %s: no frames dict", plist.c_str());
        return false;
    }
    Texture2D* texture = loadSheetPicture(pictureOfSheet(*root, plist), plist);
    if (!texture) {
        ENG_LOGE("sprite sheet %s: cannot load its picture", plist.c_str());
        return false;
    }
    return addFramesFromDict(*root, plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    // Checked before the picture is loaded, so a repeated call does not touch the texture cache.
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(textureFile);
    if (!texture) {
        ENG_LOGE("sprite sheet %s: cannot load its picture %s", plist.c_str(), textureFile.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    if (!texture) return false;
    auto root = PropertyList::load(plist);
    return root && addFramesFromDict(*root, plist, texture);
}

bool SpriteFrameCache::addFramesFromDict(const PropertyList& root, const std::string& plist,
                                         Texture2D* texture) {
    const PropertyList& frames = root["frames"];
    if (!frames.isDict()) {
        ENG_LOGE("sprite sheet %s: no frames dict", plist.c_str());
        return false;
    }
    // Sheet coordinates are in pixels while frames are kept in points. At content scale 2 a 128x64
    // entry at (32, 0) becomes 64x32 at (16, 0).
    float toPoints = 1.0f / texture->getContentScale();
    Size sheet = texture->getContentSizeInPixels();
    // Creating this entry is what marks the sheet as loaded, so it happens only after the frames
    // dict is known to exist. Entries skipped below do not undo it.
    std::vector<std::string>& names = _framesOfSheet[plist];
    for (const auto& [name, entry] : frames.asDict()) {
        Rect rect;
        if (!PropertyList::parseRect(entry["frame"].asString(), rect)) {
            ENG_LOGE("sprite sheet %s: frame \"%s\" has no readable rectangle", plist.c_str(),
                     name.c_str());
            continue;
        }
        bool rotated = entry["rotated"].asBool();
        // A rotated frame occupies height x width pixels of the sheet.
        float across = rotated ? rect.size.height : rect.size.width;
        float down = rotated ? rect.size.width : rect.size.height;
        // Bounds are tested in pixels with the stored extent. A rotated 60x40 frame at x = 80 fits
        // a 128 pixel wide sheet, as 80 + 40 = 120, though 80 + 60 would not. A bad entry is
        // logged and skipped, and the rest still load.
        if (rect.origin.x < 0 || rect.origin.y < 0 || rect.size.width <= 0 ||
            rect.size.height <= 0 || rect.origin.x + across > sheet.width ||
            rect.origin.y + down > sheet.height) {
            ENG_LOGE("sprite sheet %s: frame \"%s\" lies outside the %gx%g picture", plist.c_str(),
                     name.c_str(), sheet.width, sheet.height);
            continue;
        }
        Vec2 offset;
        if (entry.has("offset") && !PropertyList::parsePoint(entry["offset"].asString(), offset))
            ENG_LOGW("sprite sheet %s: frame \"%s\" has an unreadable offset", plist.c_str(),
                     name.c_str());
        Size original = rect.size;
        if (entry.has("sourceSize") &&
            !PropertyList::parseSize(entry["sourceSize"].asString(), original)) {
            ENG_LOGW("sprite sheet %s: frame \"%s\" has an unreadable source size", plist.c_str(),
                     name.c_str());
            // Falls back to the untrimmed case, whatever the failed parse left in original.
            original = rect.size;
        }
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(texture, {rect.origin * toPoints, rect.size * toPoints},
                                           rotated, offset * toPoints, original * toPoints);
        // A frame of the same name from an earlier sheet is replaced.
        _frames[name] = frame;
        names.push_back(name);
    }
    // Runs after the loop, when this sheet's frames can already be found by name.
    if (root["animations"].isDict())
        AnimationCache::getInstance().addAnimationsWithDictionary(root, plist);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return _framesOfSheet.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // Null frames are kept out because removeUnusedSpriteFrames dereferences each stored frame
    // unchecked.
    if (frame) _frames[name] = frame;
}

// The cache keeps its own reference, so a caller that needs the frame beyond its removal from the
// cache must retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    _frames.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = _framesOfSheet.find(plist);
    if (it == _framesOfSheet.end()) return;
    for (const std::string& name : it->second)
        _frames.erase(name);
    // Forgetting the sheet lets a later addSpriteFramesWithFile read it again. The iterator stays
    // valid until here because the loop erases only from the other map.
    _framesOfSheet.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = _frames.begin(); it != _frames.end();) {
        // A count of 1 means the cache holds the last reference. Sprites copy a frame's values, so
        // showing a frame does not keep it here.
        if (it->second->getReferenceCount() == 1)
            it = _frames.erase(it);
        else
            ++it;
    }
}

// Both maps are cleared together, so no sheet still counts as loaded once its frames are gone.
void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _framesOfSheet.clear();
}

} // namespace eng
