/*
 * Plays an animated skeleton as a node: loaded data stays fixed, while the node keeps its own
 * pose, tracks, skin and page textures. Each update advances the tracks and rebuilds the pose, and
 * drawing then turns the posed slots into textured quads. Changing a track also rebuilds the pose
 * at once, so bounds and slot queries match without waiting for a frame. Skins take no part in the
 * pose, which holds attachment keys that are looked up in the skin when needed. Init must succeed
 * before anything else is called, since the other methods use the data unchecked.
 */
#include "engine/skeleton/SkeletonNode.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace eng {

namespace {

double clockNow() {
    return Director::getInstance()->getClock().now();
}

// Clamps first, then adds a half so the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and
// 1.0 gives 255.5, cut to 255.
uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

SkeletonNode* SkeletonNode::create(const std::string& skeletonFile, const std::string& atlasFile,
                                   float scale) {
    return createAutoreleased<SkeletonNode>(skeletonFile, atlasFile, scale);
}

SkeletonNode::SkeletonNode() = default;
SkeletonNode::~SkeletonNode() = default;

bool SkeletonNode::init(const std::string& skeletonFile, const std::string& atlasFile,
                        float scale) {
    if (!Node::init()) return false;
    _data = SkeletonData::load(skeletonFile, atlasFile);
    if (!_data) return false;
    _scale = scale;
    // Both skin pointers point into _data, which keeps them valid for the node's life. Either may
    // be null when the file has no default skin.
    _defaultSkin = _data->findSkin("default");
    _skin = _defaultSkin;
    _pages.resize(_data->pages.size());
    _pageTried.assign(_data->pages.size(), false);
    // The pose must be sized for this skeleton before applyPose writes to it.
    _pose.reset(*_data);
    applyPose();
    scheduleUpdate();
    return true;
}

bool SkeletonNode::setSkin(const std::string& name) {
    const SkinData* skin = _data->findSkin(name);
    if (!skin) {
        ENG_LOGW("skeleton %s: no skin %s", _data->name.c_str(), name.c_str());
        return false;
    }
    // No pose rebuild is needed: attachmentFor reads _skin on every call.
    _skin = skin;
    return true;
}

const std::string& SkeletonNode::getSkinName() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return _skin ? _skin->name : none;
}

TrackEntry* SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    const AnimationData* animation = _data->findAnimation(name);
    if (!animation) {
        ENG_LOGW("skeleton %s: no animation %s", _data->name.c_str(), name.c_str());
        return nullptr;
    }
    TrackEntry* entry = _state.setAnimation(track, *animation, loop, clockNow());
    applyPose();
    return entry;
}

TrackEntry* SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const AnimationData* animation = _data->findAnimation(name);
    if (!animation) {
        ENG_LOGW("skeleton %s: no animation %s", _data->name.c_str(), name.c_str());
        return nullptr;
    }
    TrackEntry* entry = _state.addAnimation(track, *animation, loop, delay, clockNow());
    applyPose();
    return entry;
}

void SkeletonNode::clearTrack(int track) {
    _state.clearTrack(track);
    applyPose();
}

void SkeletonNode::clearTracks() {
    _state.clearTracks();
    applyPose();
}

// The order matters. Starting from the setup pose makes anything no longer keyed fall back to it,
// the tracks then write over that, and world transforms come last because they derive from the
// finished local values.
void SkeletonNode::applyPose() {
    _pose.setToSetupPose();
    _state.apply(_pose);
    _pose.updateWorldTransforms();
}

void SkeletonNode::update(float dt) {
    // Completions are gathered here and reported only after the pose is rebuilt, so listeners see
    // the new pose and may change tracks without disturbing the loop.
    std::vector<AnimationState::EntryPtr> completed;
    _state.update(dt, clockNow(), completed);
    applyPose();
    if (completed.empty()) return;
    RefPtr<SkeletonNode> keepAlive(this); // a listener may remove the node from the scene
    for (const auto& entry : completed) {
        // Calls go through copies, so a listener can replace or clear itself while it is running.
        TrackEntry::Listener own = entry->getCompleteListener();
        if (own) own(*entry);
        TrackEntry::Listener all = _onComplete;
        if (all) all(*entry);
    }
}

// An empty key means the slot shows nothing, and the default skin is not consulted. Otherwise the
// current skin wins and the default skin fills in keys it lacks.
const RegionAttachment* SkeletonNode::attachmentFor(int slot) const {
    const std::string& key = _pose.slots()[slot].attachment;
    if (key.empty()) return nullptr;
    const RegionAttachment* found = _skin ? _skin->find(slot, key) : nullptr;
    if (!found && _defaultSkin) found = _defaultSkin->find(slot, key);
    return found;
}

const RegionAttachment* SkeletonNode::getSlotAttachment(const std::string& slot) const {
    int index = _data->findSlot(slot);
    return index < 0 ? nullptr : attachmentFor(index);
}

void SkeletonNode::corners(int slot, const RegionAttachment& attachment, Vec2 out[4]) const {
    float radians = degreesToRadians(attachment.rotation);
    float cosine = std::cos(radians), sine = std::sin(radians);
    float sx = attachment.scaleX, sy = attachment.scaleY;
    // Scales, then rotates, then moves to (x, y). With rotation 90 and scaleX 2, the picture's x
    // axis becomes (0, 2) in bone space.
    AffineTransform local{cosine * sx, sine * sx,    -sine * sy,
                          cosine * sy, attachment.x, attachment.y};
    AffineTransform toSkeleton = _pose.bones()[_data->slots[slot].bone].world * local;
    float hw = attachment.width * 0.5f, hh = attachment.height * 0.5f;
    out[0] = toSkeleton.apply(Vec2{-hw, -hh});
    out[1] = toSkeleton.apply(Vec2{hw, -hh});
    out[2] = toSkeleton.apply(Vec2{-hw, hh});
    out[3] = toSkeleton.apply(Vec2{hw, hh});
}

Rect SkeletonNode::getSkeletonBounds() const {
    // Set by the first corner, so the box does not stretch to include the origin. With nothing
    // shown the result is an empty box at zero.
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int slot = 0; slot < static_cast<int>(_data->slots.size()); ++slot) {
        const RegionAttachment* attachment = attachmentFor(slot);
        if (!attachment) continue;
        Vec2 points[4];
        corners(slot, *attachment, points);
        for (Vec2 point : points) {
            point *= _scale;
            if (!any) {
                minX = maxX = point.x;
                minY = maxY = point.y;
                any = true;
            }
            minX = std::min(minX, point.x);
            maxX = std::max(maxX, point.x);
            minY = std::min(minY, point.y);
            maxY = std::max(maxY, point.y);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Texture2D* SkeletonNode::pageTexture(int page) {
    // Loaded on first draw: logic-only runs never need a GL context.
    if (!_pageTried[page]) {
        // Marked before loading, so a page that fails is not requested again on every frame.
        _pageTried[page] = true;
        _pages[page] = Director::getInstance()->getTextureCache()->addImage(_data->pages[page]);
    }
    return _pages[page].get();
}

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    float opacity = getDisplayedOpacity() / 255.0f;
    if (opacity <= 0) return;
    Color3B tint = getDisplayedColor();
    AffineTransform toTarget = nodeToWorld * AffineTransform::scaling(_scale, _scale);
    std::vector<Quad> batch;
    Texture2D* batchTexture = nullptr;
    auto flush = [&] {
        if (!batch.empty()) renderer.drawQuads(batchTexture, batch.data(), batch.size());
        batch.clear();
    };
    for (int slot = 0; slot < static_cast<int>(_data->slots.size()); ++slot) {
        const RegionAttachment* attachment = attachmentFor(slot);
        if (!attachment) continue;
        Texture2D* texture = pageTexture(attachment->page);
        if (!texture) continue;
        // Slots must keep their drawing order, so quads are batched only while neighbours share a
        // page. The flush has to precede the assignment below, as it draws with the old texture.
        // Pages A, A, B, A make three batches.
        if (texture != batchTexture) flush();
        batchTexture = texture;

        const Color4F& slotColor = _pose.slots()[slot].color;
        const Color4F& own = attachment->color;
        // Colour channels are multiplied by alpha as well (premultiplied). White at opacity 0.5
        // with slot alpha 0.5 gives alpha 0.25, so all four bytes are 64.
        float alpha = opacity * slotColor.a * own.a;
        Color4B color{toByte(tint.r / 255.0f * slotColor.r * own.r * alpha),
                      toByte(tint.g / 255.0f * slotColor.g * own.g * alpha),
                      toByte(tint.b / 255.0f * slotColor.b * own.b * alpha), toByte(alpha)};
        if (color.a == 0) continue;

        Vec2 points[4];
        corners(slot, *attachment, points);
        float width = float(texture->getPixelsWide()), height = float(texture->getPixelsHigh());
        const Rect& pixels = attachment->pixels;
        float u0 = pixels.getMinX() / width, u1 = pixels.getMaxX() / width;
        // Page pixels count down from the top, so the smaller v belongs to the upper corners. A
        // region from y 64 to 96 on a 256-high page gets vTop 0.25 and vBottom 0.375.
        float vTop = pixels.getMinY() / height, vBottom = pixels.getMaxY() / height;
        batch.push_back(Quad{{toTarget.apply(points[0]), color, u0, vBottom},
                             {toTarget.apply(points[1]), color, u1, vBottom},
                             {toTarget.apply(points[2]), color, u0, vTop},
                             {toTarget.apply(points[3]), color, u1, vTop}});
    }
    // The last batch has no texture change after it to send it.
    flush();
}

} // namespace eng
