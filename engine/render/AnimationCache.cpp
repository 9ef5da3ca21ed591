/*
 * Keeps animations by name and builds them from property lists. Data flows from the file to a
 * parsed list, then through the sprite-frame cache, which turns frame names into frames, and into
 * the name map. A second map records which names each file supplied, so they can be dropped
 * together. Sheets have to be loaded before the animations that name their frames.
 */
#include "engine/render/AnimationCache.h"

#include "engine/core/Log.h"
#include "engine/render/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // Null is ignored and does not clear an earlier entry of that name.
    if (animation) _animations[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    _animations.erase(name);
}

bool AnimationCache::addAnimationsWithFile(const std::string& plist) {
    auto root = PropertyList::load(plist);
    if (!root) return false; // logged by the loader
    if (!root->isDict()) {
        ENG_LOGE("animations: %s is not a dict", plist.c_str());
        return false;
    }
    // A sheet registers its own animations when its frames are added.
    if ((*root)["frames"].isDict())
        return SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist);
    // The results are not checked: a sheet that fails to load only leaves its frames out of the
    // animations built below.
    for (const PropertyList& sheet : (*root)["properties"]["spritesheets"].asArray())
        if (!sheet.asString().empty())
            SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet.asString());
    if (!(*root)["animations"].isDict()) {
        ENG_LOGE("animations: %s has no animations dict", plist.c_str());
        return false;
    }
    addAnimationsWithDictionary(*root, plist);
    return true;
}

void AnimationCache::addAnimationsWithDictionary(const PropertyList& root,
                                                 const std::string& source) {
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    // A reference into a std::map stays valid while other keys come and go, so it can be kept
    // through the loop.
    std::vector<std::string>& names = _animationsOfFile[source];
    for (const auto& [name, entry] : root["animations"].asDict()) {
        RefPtr<Animation> animation = Animation::create();
        for (const PropertyList& frameName : entry["frames"].asArray()) {
            SpriteFrame* frame = frames.getSpriteFrameByName(frameName.asString());
            if (!frame) {
                ENG_LOGW("animations: %s: \"%s\" names a missing frame \"%s\"", source.c_str(),
                         name.c_str(), frameName.asString().c_str());
                continue;
            }
            animation->addSpriteFrame(frame);
        }
        if (animation->getFrameCount() == 0) {
            ENG_LOGE("animations: %s: \"%s\" has no usable frames", source.c_str(), name.c_str());
            // Skipping before the map is touched leaves an earlier animation of the same name in
            // place.
            continue;
        }
        const float delay = static_cast<float>(entry["delay"].asReal());
        if (!std::isfinite(delay)) { // 1e100 seconds is no float: it would never end
            ENG_LOGE("animations: %s: \"%s\" has a delay beyond any float", source.c_str(),
                     name.c_str());
            continue;
        }
        // A negative delay counts as 0.
        animation->setDelayPerUnit(std::max(0.0f, delay));
        // An absent key means one pass, and 0 or less also gives 1, so -3 plays once.
        long long loops = entry.has("loops") ? entry["loops"].asInteger() : 1;
        animation->setLoops(loops > 0 ? static_cast<unsigned>(loops) : 1);
        _animations[name] = animation;
        names.push_back(name);
    }
}

void AnimationCache::removeAnimationsFromFile(const std::string& plist) {
    auto it = _animationsOfFile.find(plist);
    if (it == _animationsOfFile.end()) return;
    // A name is recorded twice when the same file was loaded twice; erasing an absent key does
    // nothing.
    for (const std::string& name : it->second)
        _animations.erase(name);
    _animationsOfFile.erase(it);
}

void AnimationCache::removeAllAnimations() {
    _animations.clear();
    _animationsOfFile.clear();
}

} // namespace eng
