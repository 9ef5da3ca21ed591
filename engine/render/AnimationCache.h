#pragma once
// Frame animations by name, loaded from animation property lists (see
// FORMATS.md) or registered by hand. One cache for the process; emptied by
// Director::reset.

#include "engine/core/RefPtr.h"
#include "engine/render/Animation.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

class PropertyList;

class AnimationCache {
  public:
    static AnimationCache& getInstance();

    /// Adds (or replaces) an animation under name.
    void addAnimation(Animation* animation, const std::string& name);
    /// The animation of that name, or nullptr.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);

    /// Loads the animations of a plist: an animation list (whose sheets are
    /// loaded into the sprite-frame cache first) or a sheet carrying its own
    /// animations. False and one log line when the file cannot be read.
    bool addAnimationsWithFile(const std::string& plist);
    /// Registers the "animations" dict of a parsed plist; frames come from the
    /// sprite-frame cache (missing frames are logged and left out). source
    /// names the file in log lines and in removeAnimationsFromFile.
    void addAnimationsWithDictionary(const PropertyList& root, const std::string& source);
    /// Removes the animations a plist added.
    void removeAnimationsFromFile(const std::string& plist);
    void removeAllAnimations();
    std::size_t animationCount() const { return _animations.size(); }

  private:
    AnimationCache() = default;

    std::map<std::string, RefPtr<Animation>> _animations;
    std::map<std::string, std::vector<std::string>> _animationsOfFile;
};

} // namespace eng
