#pragma once
// Sprite frames by name, filled from sprite-sheet property lists (see
// FORMATS.md). Loading a sheet also registers the animations it carries in
// the animation cache. One cache for the process; emptied by Director::reset.

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

class PropertyList;

class SpriteFrameCache {
  public:
    static SpriteFrameCache& getInstance();

    /// Adds the frames of a sheet plist (its picture named in the plist, or
    /// the plist's name with ".png"). False, one log line and nothing added
    /// when the plist or its picture cannot be read. A loaded sheet is not read again.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// The same with the picture given by name.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    /// The same with the picture given as a texture.
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    /// True when the sheet's frames are in the cache.
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    /// Adds (or replaces) one frame under name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame of that name, or nullptr.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    /// Removes the frames a sheet plist added.
    void removeSpriteFramesFromFile(const std::string& plist);
    /// Removes frames nobody else holds.
    void removeUnusedSpriteFrames();
    /// Removes every frame and forgets every loaded sheet.
    void removeSpriteFrames();
    std::size_t frameCount() const { return _frames.size(); }

  private:
    SpriteFrameCache() = default;
    bool addFramesFromDict(const PropertyList& root, const std::string& plist, Texture2D* texture);

    std::map<std::string, RefPtr<SpriteFrame>> _frames;
    std::map<std::string, std::vector<std::string>> _framesOfSheet; // plist -> frame names
};

} // namespace eng
