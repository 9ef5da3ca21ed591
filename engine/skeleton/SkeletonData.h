#pragma once
// A loaded skeleton: bones, slots, skins and animations as read from a
// skeleton file and its atlas (FORMAT.md beside this file). Immutable once
// loaded and shared by every node showing the same files.

#include "engine/core/Math.h"
#include "engine/skeleton/SkeletonAtlas.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct BoneData {
    std::string name;
    int parent = -1; // index of a bone listed earlier, -1 for the root
    float x = 0, y = 0;
    float rotation = 0; // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment; // setup attachment key, empty for none
    Color4F color;
};

/// A picture placed in its bone's space, centred on (x, y).
struct RegionAttachment {
    std::string region;
    int page = 0;
    Rect pixels; // the region's rectangle in its page, origin top-left
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float width = 0, height = 0;
    Color4F color;
};

/// Attachments of one skin: per slot index, attachment key -> attachment.
struct SkinData {
    std::string name;
    std::vector<std::map<std::string, RegionAttachment>> slots;
    /// The attachment for (slot, key), or nullptr.
    const RegionAttachment* find(int slot, const std::string& key) const;
};

/// One key of a bone or colour timeline. Rotation uses x only.
template <class Value> struct Key {
    float time = 0;
    Value value{};
    bool stepped = false; // hold this value until the next key
};

struct AttachmentKey {
    float time = 0;
    std::string name; // empty: the slot shows nothing
};

enum class BoneProperty { Rotate, Translate, Scale };

struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    std::vector<Key<Vec2>> keys;
    /// The keyed value at time (holds the first/last key outside their range).
    Vec2 sample(float time) const;
};

struct ColorTimeline {
    int slot = 0;
    std::vector<Key<Color4F>> keys;
    Color4F sample(float time) const;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
    /// The attachment key in force at time.
    const std::string& sample(float time) const;
};

struct AnimationData {
    std::string name;
    float duration = 0; // seconds
    std::vector<BoneTimeline> bones;
    std::vector<ColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
};

class SkeletonData {
  public:
    /// Loads a skeleton file and its atlas (asset names); nullptr after one
    /// log line naming the file when either cannot be read or breaks the format.
    /// The same pair of files loaded again gives the same shared data.
    static std::shared_ptr<const SkeletonData> load(const std::string& skeletonFile,
                                                    const std::string& atlasFile);
    /// Builds from file contents; on a fault returns nullptr and sets error.
    static std::shared_ptr<const SkeletonData>
    parse(const std::string& json, const SkeletonAtlas& atlas, std::string& error);

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const SkinData* findSkin(const std::string& name) const;
    const AnimationData* findAnimation(const std::string& name) const;

    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots; // in drawing order
    std::vector<SkinData> skins;
    std::vector<AnimationData> animations;
    /// Page picture names, as asset names (the atlas's folder prefixed).
    std::vector<std::string> pages;
};

} // namespace eng
