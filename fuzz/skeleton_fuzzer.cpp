// Skeleton files with their atlas. The input is the atlas text, a NUL byte,
// then the skeleton JSON (without a NUL the whole input is the JSON, read
// against a small built-in atlas). A skeleton that loads has a tree of bones
// listed parents first, slots and timelines that point at real bones and
// slots, increasing key times, and poses at any time of any animation.

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

#include <algorithm>

namespace {

using capecrew::fuzz::check;

constexpr const char* kBuiltInAtlas = "page figure.png\n"
                                      "region body 0 0 16 32\n"
                                      "region head 16 0 16 16\n"
                                      "region hand 16 16 8 8\n";

template <class Keys> void checkKeyTimes(const Keys& keys, float duration) {
    check(!keys.empty(), "an empty timeline");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        check(keys[i].time >= 0 && keys[i].time <= duration, "a key outside its animation");
        if (i > 0) check(keys[i].time > keys[i - 1].time, "key times do not increase");
    }
}

void checkStructure(const eng::SkeletonData& data) {
    const int bones = static_cast<int>(data.bones.size());
    const int slots = static_cast<int>(data.slots.size());
    check(bones >= 1 && data.bones[0].parent == -1, "the first bone is not the root");
    for (int i = 1; i < bones; ++i)
        check(data.bones[i].parent >= 0 && data.bones[i].parent < i,
              "a bone's parent is not listed before it");
    for (const eng::SlotData& slot : data.slots)
        check(slot.bone >= 0 && slot.bone < bones, "a slot hangs on no bone");
    for (const eng::SkinData& skin : data.skins) {
        check(static_cast<int>(skin.slots.size()) == slots, "a skin does not cover every slot");
        for (const auto& attachments : skin.slots)
            for (const auto& [key, attachment] : attachments)
                check(attachment.page >= 0 && attachment.page < static_cast<int>(data.pages.size()),
                      "an attachment on no page");
    }
    for (const eng::AnimationData& animation : data.animations) {
        for (const auto& timeline : animation.bones) {
            check(timeline.bone >= 0 && timeline.bone < bones, "a timeline of no bone");
            checkKeyTimes(timeline.keys, animation.duration);
        }
        for (const auto& timeline : animation.colors) {
            check(timeline.slot >= 0 && timeline.slot < slots, "a colour timeline of no slot");
            checkKeyTimes(timeline.keys, animation.duration);
        }
        for (const auto& timeline : animation.attachments) {
            check(timeline.slot >= 0 && timeline.slot < slots, "an attachment timeline of no slot");
            checkKeyTimes(timeline.keys, animation.duration);
        }
    }
}

void pose(const eng::SkeletonData& data) {
    eng::SkeletonPose pose;
    pose.reset(data);
    pose.updateWorldTransforms();
    for (const eng::AnimationData& animation : data.animations) {
        for (float share : {0.0f, 0.3f, 0.5f, 1.0f, 1.5f}) {
            pose.setToSetupPose();
            pose.apply(animation, animation.duration * share);
            pose.updateWorldTransforms();
        }
    }
}

} // namespace

CAPECREW_FUZZ_TARGET(skeleton) {
    using namespace capecrew::fuzz;
    setUp();
    const char* begin = reinterpret_cast<const char*>(data);
    const char* end = begin + size;
    const char* nul = std::find(begin, end, '\0');
    std::string atlasText = nul == end ? kBuiltInAtlas : std::string(begin, nul);
    std::string json = nul == end ? std::string(begin, end) : std::string(nul + 1, end);

    std::string error;
    auto atlas = eng::SkeletonAtlas::parse(atlasText, error);
    if (!atlas) return 0; // the atlas target covers refused atlases
    auto skeleton = eng::SkeletonData::parse(json, *atlas, error);
    if (!skeleton) {
        check(!error.empty(), "a refused skeleton gives no reason");
        return 0;
    }
    checkStructure(*skeleton);
    pose(*skeleton);
    return 0;
}
