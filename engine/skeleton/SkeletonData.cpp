/*
 * Builds a skeleton from JSON and an atlas, and samples its animation timelines. load reads both
 * files and shares the result between callers, parse turns the text into data, and Parser does the
 * checking, with every fault thrown as an exception that parse turns into a message. Names are
 * resolved to indices while reading, so each section must be read after the ones it refers to. The
 * sample methods do no checks of their own: they rely on the parser having refused empty timelines
 * and key times that don't increase.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace eng {

using nlohmann::json;

namespace {

// A broken file: the message says what and where; load() logs it with the file name.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets callers use it as the end of a branch without a dummy return value.
[[noreturn]] void fail(const std::string& what) {
    throw FormatError(what);
}

// A missing key and an explicit null both give the fallback, but a value of another type is an
// error, so a mistyped number doesn't pass unnoticed as the default.
float number(const json& object, const char* key, float fallback) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return fallback;
    if (!found->is_number()) fail(std::string("'") + key + "' must be a number");
    return found->get<float>();
}

std::string text(const json& object, const char* key, const std::string& fallback = {}) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return fallback;
    if (!found->is_string()) fail(std::string("'") + key + "' must be a string");
    return found->get<std::string>();
}

// An empty string counts as missing, because an empty name later means "none" for parents and
// attachments.
std::string requiredText(const json& object, const char* key, const std::string& where) {
    std::string value = text(object, key);
    if (value.empty()) fail(where + ": '" + key + "' is required");
    return value;
}

// Optional sections come back as a shared null value, which is empty and iterates zero times, so
// callers can loop over the result without asking whether it was there. It is static because a
// reference to it is returned.
const json& member(const json& object, const char* key, json::value_t type,
                   const std::string& where) {
    static const json empty;
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return empty;
    if (found->type() != type) fail(where + ": '" + key + "' has the wrong type");
    return *found;
}

// A missing colour is opaque white, and six digits get full alpha. "ff8000" becomes "ff8000ff",
// which gives 1, about 0.502, 0 and 1.
Color4F color(const json& object, const char* key, const std::string& where) {
    std::string hex = text(object, key, "ffffffff");
    if (hex.size() == 6) hex += "ff";
    bool valid = hex.size() == 8 && std::all_of(hex.begin(), hex.end(), [](char c) {
                     return std::isxdigit(static_cast<unsigned char>(c));
                 });
    if (!valid) fail(where + ": colour '" + hex + "' is not rrggbbaa");
    // The digits were checked above, so stoi can't throw here.
    auto channel = [&](int i) { return std::stoi(hex.substr(i * 2, 2), nullptr, 16) / 255.0f; };
    return {channel(0), channel(1), channel(2), channel(3)};
}

// Returns the first match or -1. The position in the list is the index that the rest of the data
// uses, so these lists must not be reordered after parsing.
template <class T> int indexByName(const std::vector<T>& items, const std::string& name) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

// Reads the shared "time" and "curve" of a key and checks the time order.
template <class K>
void readKeyTiming(const json& key, K& out, float previous, bool first, const std::string& where) {
    if (!key.is_object()) fail(where + ": a key must be an object");
    out.time = number(key, "time", 0);
    // Equal times are refused too: progress divides by the gap between neighbouring keys, and
    // keyAt searches a sorted list. The first flag is needed because previous is 0 for an empty
    // timeline, and a first key at 0 would otherwise fail.
    if (out.time < 0 || (!first && out.time <= previous))
        fail(where + ": key times must start at 0 or later and increase");
    // Only key types that have a stepped member read a curve; for others the field is ignored.
    if constexpr (requires { out.stepped; }) {
        std::string curve = text(key, "curve", "linear");
        if (curve != "linear" && curve != "stepped")
            fail(where + ": unknown curve '" + curve + "'");
        out.stepped = curve == "stepped";
    }
}

const json& keyArray(const json& timeline, const std::string& where) {
    // At least one key is required because sampling reads keys[0] without a check.
    if (!timeline.is_array() || timeline.empty()) fail(where + ": a timeline is a non-empty array");
    return timeline;
}

// Fills the given data in place. After a throw the data is half filled, and it is up to the caller
// to drop it.
class Parser {
  public:
    Parser(SkeletonData& data, const SkeletonAtlas& atlas) : _data(data), _atlas(atlas) {}

    // The order follows the references: slots name bones, skins are indexed by slot, and
    // animations name bones, slots and attachments.
    void run(const json& root) {
        if (!root.is_object()) fail("the file is not a JSON object");
        _data.name = text(member(root, "skeleton", json::value_t::object, "skeleton"), "name");
        readBones(member(root, "bones", json::value_t::array, "bones"));
        readSlots(member(root, "slots", json::value_t::array, "slots"));
        readSkins(member(root, "skins", json::value_t::object, "skins"));
        // The slots' own attachments can only be checked now, since the skins are read after the
        // slots.
        for (const SlotData& slot : _data.slots)
            requireKey(indexByName(_data.slots, slot.name), slot.attachment, "slot " + slot.name);
        readAnimations(member(root, "animations", json::value_t::object, "animations"));
    }

  private:
    // A parent must already be in the list, so its index is always lower than its child's and one
    // forward pass meets parents first. It also rules out cycles, including a bone that names
    // itself.
    void readBones(const json& bones) {
        if (bones.empty()) fail("a skeleton needs at least one bone");
        for (const json& bone : bones) {
            if (!bone.is_object()) fail("a bone must be an object");
            BoneData data{.name = requiredText(bone, "name", "bone")};
            std::string where = "bone " + data.name;
            if (indexByName(_data.bones, data.name) >= 0) fail(where + " defined twice");
            std::string parent = text(bone, "parent");
            if (!parent.empty()) {
                data.parent = indexByName(_data.bones, parent);
                if (data.parent < 0)
                    fail(where + ": parent " + parent + " is not listed before it");
            } else if (!_data.bones.empty()) {
                // The first bone is thus the one root, at index 0: it can't name a parent either,
                // as none is listed yet.
                fail(where + ": only the first bone may lack a parent");
            }
            data.x = number(bone, "x", 0);
            data.y = number(bone, "y", 0);
            data.rotation = number(bone, "rotation", 0);
            data.scaleX = number(bone, "scaleX", 1);
            data.scaleY = number(bone, "scaleY", 1);
            _data.bones.push_back(data);
        }
    }

    // File order is kept, and a slot's place in it is the index used by skins and timelines.
    void readSlots(const json& slots) {
        for (const json& slot : slots) {
            if (!slot.is_object()) fail("a slot must be an object");
            SlotData data{.name = requiredText(slot, "name", "slot")};
            std::string where = "slot " + data.name;
            if (indexByName(_data.slots, data.name) >= 0) fail(where + " defined twice");
            std::string bone = requiredText(slot, "bone", where);
            data.bone = indexByName(_data.bones, bone);
            if (data.bone < 0) fail(where + ": no bone " + bone);
            data.attachment = text(slot, "attachment");
            data.color = color(slot, "color", where);
            _data.slots.push_back(data);
        }
    }

    void readSkins(const json& skins) {
        // The JSON library keeps object members sorted by key, so skins are stored in name order,
        // not in file order.
        for (auto& [skinName, slots] : skins.items()) {
            std::string where = "skin " + skinName;
            if (!slots.is_object()) fail(where + " must be an object");
            SkinData skin{.name = skinName};
            // Every slot gets a table, even an empty one, so a valid slot index is also valid in
            // every skin.
            skin.slots.resize(_data.slots.size());
            for (auto& [slotName, attachments] : slots.items()) {
                int slot = indexByName(_data.slots, slotName);
                if (slot < 0) fail(where + ": no slot " + slotName);
                if (!attachments.is_object())
                    fail(where + ": slot " + slotName + " must be an object");
                for (auto& [key, attachment] : attachments.items())
                    skin.slots[slot][key] = readAttachment(attachment, key, where + "/" + slotName);
            }
            _data.skins.push_back(std::move(skin));
        }
    }

    // Copies what it needs out of the atlas region, so the finished data holds no pointer into the
    // atlas.
    RegionAttachment readAttachment(const json& object, const std::string& key,
                                    const std::string& where) {
        if (!object.is_object()) fail(where + "/" + key + " must be an object");
        RegionAttachment out;
        // Without a "region" the attachment's own key is the region's name.
        out.region = text(object, "region", key);
        const AtlasRegion* region = _atlas.findRegion(out.region);
        if (!region) fail(where + "/" + key + ": the atlas has no region " + out.region);
        out.page = region->page;
        out.pixels =
            Rect(float(region->x), float(region->y), float(region->width), float(region->height));
        out.x = number(object, "x", 0);
        out.y = number(object, "y", 0);
        out.rotation = number(object, "rotation", 0);
        out.scaleX = number(object, "scaleX", 1);
        out.scaleY = number(object, "scaleY", 1);
        // The size defaults to the region's pixel size; a file gives its own when the picture is
        // packed at another scale.
        out.width = number(object, "width", float(region->width));
        out.height = number(object, "height", float(region->height));
        out.color = color(object, "color", where + "/" + key);
        return out;
    }

    // An attachment key a slot or a timeline names must exist in some skin.
    void requireKey(int slot, const std::string& key, const std::string& where) {
        // An empty key means no attachment, which is allowed for slots and for timeline keys.
        if (key.empty()) return;
        for (const SkinData& skin : _data.skins)
            if (skin.find(slot, key)) return;
        fail(where + ": no skin has an attachment " + key + " for slot " + _data.slots[slot].name);
    }

    void readAnimations(const json& animations) {
        for (auto& [name, animation] : animations.items()) {
            std::string where = "animation " + name;
            if (!animation.is_object()) fail(where + " must be an object");
            AnimationData data{.name = name};
            for (auto& [boneName, timelines] :
                 member(animation, "bones", json::value_t::object, where).items())
                readBoneTimelines(data, boneName, timelines, where);
            for (auto& [slotName, timelines] :
                 member(animation, "slots", json::value_t::object, where).items())
                readSlotTimelines(data, slotName, timelines, where);
            // The timelines have to be read first, as their last key is both the default and the
            // lower limit of the duration. With the last key at 1.2, a duration of 1.5 is kept and
            // 1.0 is refused.
            float lastKey = lastKeyTime(data);
            data.duration = number(animation, "duration", lastKey);
            if (data.duration < lastKey) fail(where + ": duration is shorter than its keys");
            _data.animations.push_back(std::move(data));
        }
    }

    // All three kinds share one key type with two numbers. They differ in the field read into the
    // first number and in the default for a number left out.
    void readBoneTimelines(AnimationData& data, const std::string& boneName, const json& timelines,
                           const std::string& animation) {
        int bone = indexByName(_data.bones, boneName);
        std::string where = animation + "/" + boneName;
        if (bone < 0) fail(animation + ": no bone " + boneName);
        if (!timelines.is_object()) fail(where + " must be an object");
        for (auto& [kind, keys] : timelines.items()) {
            BoneTimeline timeline{.bone = bone};
            const char *xName = "x", *yName = "y";
            float fallback = 0;
            if (kind == "rotate") {
                timeline.property = BoneProperty::Rotate;
                // The angle is stored in the x half of the value.
                xName = "angle";
            } else if (kind == "translate") {
                timeline.property = BoneProperty::Translate;
            } else if (kind == "scale") {
                timeline.property = BoneProperty::Scale;
                // A scale key that gives only x = 2 becomes (2, 1), leaving the other axis
                // unchanged.
                fallback = 1;
            } else {
                fail(where + ": unknown bone timeline '" + kind + "'");
            }
            for (const json& key : keyArray(keys, where + "/" + kind)) {
                Key<Vec2> out;
                // The key is added only after this check, so lastTime still returns the time of
                // the key before it.
                readKeyTiming(key, out, lastTime(timeline.keys), timeline.keys.empty(),
                              where + "/" + kind);
                out.value = {number(key, xName, fallback), number(key, yName, fallback)};
                timeline.keys.push_back(out);
            }
            data.bones.push_back(std::move(timeline));
        }
    }

    // Colour and attachment keys go into separate lists because they are sampled differently:
    // colours blend, attachment names switch.
    void readSlotTimelines(AnimationData& data, const std::string& slotName, const json& timelines,
                           const std::string& animation) {
        int slot = indexByName(_data.slots, slotName);
        std::string where = animation + "/" + slotName;
        if (slot < 0) fail(animation + ": no slot " + slotName);
        if (!timelines.is_object()) fail(where + " must be an object");
        for (auto& [kind, keys] : timelines.items()) {
            std::string at = where + "/" + kind;
            if (kind == "color") {
                ColorTimeline timeline{.slot = slot};
                for (const json& key : keyArray(keys, at)) {
                    Key<Color4F> out;
                    readKeyTiming(key, out, lastTime(timeline.keys), timeline.keys.empty(), at);
                    out.value = color(key, "color", at);
                    timeline.keys.push_back(out);
                }
                data.colors.push_back(std::move(timeline));
            } else if (kind == "attachment") {
                AttachmentTimeline timeline{.slot = slot};
                for (const json& key : keyArray(keys, at)) {
                    AttachmentKey out;
                    readKeyTiming(key, out, lastTime(timeline.keys), timeline.keys.empty(), at);
                    // A key without a name stands for no attachment from that time on; a given
                    // name must exist for this slot in at least one skin.
                    out.name = text(key, "name");
                    requireKey(slot, out.name, at);
                    timeline.keys.push_back(out);
                }
                data.attachments.push_back(std::move(timeline));
            } else {
                fail(where + ": unknown slot timeline '" + kind + "'");
            }
        }
    }

    template <class K> static float lastTime(const std::vector<K>& keys) {
        return keys.empty() ? 0 : keys.back().time;
    }

    // Key times increase within a timeline, so looking at each timeline's last key is enough.
    // Without any timelines the result is 0.
    static float lastKeyTime(const AnimationData& data) {
        float last = 0;
        for (auto& timeline : data.bones)
            last = std::max(last, lastTime(timeline.keys));
        for (auto& timeline : data.colors)
            last = std::max(last, lastTime(timeline.keys));
        for (auto& timeline : data.attachments)
            last = std::max(last, lastTime(timeline.keys));
        return last;
    }

    // Both are references, so the data and the atlas must outlive the parser.
    SkeletonData& _data;
    const SkeletonAtlas& _atlas;
};

// Index of the key in force at time: the last one whose time is not after
// it, or 0 before the first key.
template <class K> std::size_t keyAt(const std::vector<K>& keys, float time) {
    // upper_bound finds the first key later than time, and the one before it is in force. With
    // keys at 0, 1 and 2, time 1 gives index 1 and time 0.5 gives index 0.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const K& key) { return t < key.time; });
    return after == keys.begin() ? 0 : static_cast<std::size_t>(after - keys.begin()) - 1;
}

// Fraction of the way from key i to key i + 1 at time (0 when holding key i).
template <class K> float progress(const std::vector<K>& keys, std::size_t i, float time) {
    // Covers the last key, a stepped key and a time before the first key. Past this line key i + 1
    // exists and lies later, so the division is sound: keys at 1 and 3 give 0.25 at time 1.5.
    if (i + 1 >= keys.size() || keys[i].stepped || time <= keys[i].time) return 0;
    return (time - keys[i].time) / (keys[i + 1].time - keys[i].time);
}

// Keeps the slash, so a file name can be appended directly: "a/b.txt" gives "a/", and a bare
// "b.txt" gives an empty string.
std::string folderOf(const std::string& name) {
    std::size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

} // namespace

// An index out of range gives nullptr, like an unknown key. The pointer refers into the skin and
// is valid only as long as the skin is.
const RegionAttachment* SkinData::find(int slot, const std::string& key) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
    auto found = slots[slot].find(key);
    return found == slots[slot].end() ? nullptr : &found->second;
}

Vec2 BoneTimeline::sample(float time) const {
    std::size_t i = keyAt(keys, time);
    float t = progress(keys, i, time);
    // A t above 0 is what guarantees that key i + 1 exists. Angles take the same path as
    // positions, with no wrapping around a full turn here.
    return t > 0 ? keys[i].value.lerp(keys[i + 1].value, t) : keys[i].value;
}

Color4F ColorTimeline::sample(float time) const {
    std::size_t i = keyAt(keys, time);
    float t = progress(keys, i, time);
    if (t <= 0) return keys[i].value;
    const Color4F &a = keys[i].value, &b = keys[i + 1].value;
    // Each channel moves linearly, alpha included: from 0.2 to 0.6 at t = 0.25 gives 0.3.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

const std::string& AttachmentTimeline::sample(float time) const {
    // Names can't be blended, so the key in force counts until the next one. The result refers
    // into the timeline.
    return keys[keyAt(keys, time)].name;
}

// On failure error is set, the half-filled data is released with its pointer, and nullptr is
// returned.
std::shared_ptr<const SkeletonData>
SkeletonData::parse(const std::string& jsonText, const SkeletonAtlas& atlas, std::string& error) {
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    try {
        Parser(*data, atlas).run(root);
    } catch (const FormatError& fault) {
        // Library exceptions are caught below as well, so neither kind leaves parse.
        error = fault.what();
        return nullptr;
    } catch (const json::exception& fault) {
        error = fault.what();
        return nullptr;
    }
    // Attachments hold page numbers, so the list must keep the atlas's order.
    data->pages = atlas.pages;
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& skeletonFile,
                                                       const std::string& atlasFile) {
    // Several nodes of one figure (the hub's walkers) share the loaded data.
    static std::map<std::string, std::weak_ptr<const SkeletonData>> loaded;
    // The line break keeps the two names apart; simply joined, "a" with "bc" and "ab" with "c"
    // would share a key.
    std::string cacheKey = skeletonFile + "\n" + atlasFile;
    // The cache holds weak pointers: the data goes when its last user drops it, and the next load
    // reads the files again. All calls share this map without a lock, so they must not overlap on
    // several threads.
    if (auto shared = loaded[cacheKey].lock()) return shared;

    FileUtils& files = FileUtils::getInstance();
    std::string atlasText = files.getStringFromFile(atlasFile);
    // An empty file is treated like an unreadable one. A failed load leaves only an empty cache
    // entry, so a later call tries again.
    if (atlasText.empty()) {
        ENG_LOGE("skeleton: cannot read atlas %s", atlasFile.c_str());
        return nullptr;
    }
    std::string error;
    std::optional<SkeletonAtlas> atlas = SkeletonAtlas::parse(atlasText, error);
    if (!atlas) {
        ENG_LOGE("skeleton: atlas %s: %s", atlasFile.c_str(), error.c_str());
        return nullptr;
    }
    std::string jsonText = files.getStringFromFile(skeletonFile);
    if (jsonText.empty()) {
        ENG_LOGE("skeleton: cannot read %s", skeletonFile.c_str());
        return nullptr;
    }
    auto parsed = parse(jsonText, *atlas, error);
    if (!parsed) {
        ENG_LOGE("skeleton: %s: %s", skeletonFile.c_str(), error.c_str());
        return nullptr;
    }
    // Casting away const is allowed because parse created the object as non-const, and nobody else
    // holds it yet.
    auto data = std::const_pointer_cast<SkeletonData>(parsed);
    // Page names are relative to the atlas file: page "b.png" of "a/b.txt" becomes "a/b.png".
    // parse by itself leaves them as written.
    for (std::string& page : data->pages)
        page = folderOf(atlasFile) + page;
    // Stored only once the pages are complete, so a shared copy never gets the folder added twice.
    loaded[cacheKey] = data;
    return data;
}

// Gives -1 for an unknown name, so the result must be tested before it is used as an index.
int SkeletonData::findBone(const std::string& boneName) const {
    return indexByName(bones, boneName);
}
int SkeletonData::findSlot(const std::string& slotName) const {
    return indexByName(slots, slotName);
}

// Points into the skins list, so the caller must keep the skeleton data alive while using it.
const SkinData* SkeletonData::findSkin(const std::string& skinName) const {
    int index = indexByName(skins, skinName);
    return index < 0 ? nullptr : &skins[index];
}

// Track entries keep the address of the animation they play, so whoever plays this one must hold
// on to the skeleton data.
const AnimationData* SkeletonData::findAnimation(const std::string& animationName) const {
    int index = indexByName(animations, animationName);
    return index < 0 ? nullptr : &animations[index];
}

} // namespace eng
