// Animation lists: every animation registered has frames, a delay of zero
// or more and at least one loop; a refused list logs a line naming the file.

#include "engine/core/Director.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Image.h"
#include "engine/render/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

#include <cmath>
#include <vector>

namespace {

// Frames an animation list may name, as a loaded sheet would have left them.
void addKnownFrames() {
    static eng::RefPtr<eng::Texture2D> texture;
    if (!texture) {
        std::vector<uint8_t> pixels(8 * 8 * 4, 0xff);
        texture = eng::Texture2D::createWithData(pixels.data(), 8, 8, false);
    }
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    for (const char* name : {"a.png", "b.png", "finger_up.png", "finger_down.png"})
        frames.addSpriteFrame(eng::SpriteFrame::createWithTexture(texture.get(), {0, 0, 8, 8}),
                              name);
}

} // namespace

CAPECREW_FUZZ_TARGET(animations) {
    using namespace capecrew::fuzz;
    setUp();
    addKnownFrames();
    resetLog();
    writeScratch("fuzz_animations.plist", data, size);
    eng::AnimationCache& animations = eng::AnimationCache::getInstance();
    bool loaded = animations.addAnimationsWithFile("fuzz_animations.plist");
    if (!loaded)
        check(errorLinesNaming("fuzz_animations.plist") >= 1,
              "a refused animation list logged no line naming it");
    std::string error;
    auto root =
        eng::PropertyList::parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (loaded) check(root.has_value(), "animations loaded from a document that does not parse");
    if (root) {
        for (const auto& [name, entry] : (*root)["animations"].asDict()) {
            eng::Animation* animation = animations.getAnimation(name);
            if (!animation) continue; // left out with a log line
            check(animation->getFrameCount() > 0, "an animation without frames");
            check(std::isfinite(animation->getDelayPerUnit()) && animation->getDelayPerUnit() >= 0,
                  "an animation with a bad delay");
            check(animation->getLoops() >= 1, "an animation that never plays");
        }
    }
    animations.removeAnimationsFromFile("fuzz_animations.plist");
    endRun();
    return 0;
}
