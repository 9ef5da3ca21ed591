/*
 * Holds a skeleton's pose and turns animation keys into bone transforms and slot looks. The pose
 * is bound to its data by reset, which has to come before apply. From then on apply writes keyed
 * values over the local ones, and updateWorldTransforms combines each bone with its parent. Local
 * changes do not reach the world transforms until that last call.
 */
#include "engine/skeleton/SkeletonPose.h"

namespace eng {

void SkeletonPose::reset(const SkeletonData& data) {
    // Only the address is kept, so data must stay alive for as long as the pose uses it.
    _data = &data;
    _bones.assign(data.bones.size(), {});
    _slots.assign(data.slots.size(), {});
    setToSetupPose();
}

void SkeletonPose::setToSetupPose() {
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        const BoneData& setup = _data->bones[i];
        _bones[i].x = setup.x;
        _bones[i].y = setup.y;
        _bones[i].rotation = setup.rotation;
        _bones[i].scaleX = setup.scaleX;
        _bones[i].scaleY = setup.scaleY;
    }
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        _slots[i].color = _data->slots[i].color;
        _slots[i].attachment = _data->slots[i].attachment;
    }
}

void SkeletonPose::apply(const AnimationData& animation, float time) {
    // Bone keys are offsets from the setup pose, so one animation fits any setup.
    for (const BoneTimeline& timeline : animation.bones) {
        // Starting from the setup value, not the current one, keeps repeated calls from adding up:
        // a setup rotation of 30 with a key of 15 gives 45 every time. Properties without a
        // timeline keep what they had.
        const BoneData& setup = _data->bones[timeline.bone];
        BonePose& bone = _bones[timeline.bone];
        Vec2 value = timeline.sample(time);
        switch (timeline.property) {
        case BoneProperty::Rotate:
            bone.rotation = setup.rotation + value.x;
            break;
        case BoneProperty::Translate:
            bone.x = setup.x + value.x;
            bone.y = setup.y + value.y;
            break;
        case BoneProperty::Scale:
            bone.scaleX = setup.scaleX * value.x;
            bone.scaleY = setup.scaleY * value.y;
            break;
        }
    }
    for (const ColorTimeline& timeline : animation.colors)
        _slots[timeline.slot].color = timeline.sample(time);
    for (const AttachmentTimeline& timeline : animation.attachments)
        _slots[timeline.slot].attachment = timeline.sample(time);
}

void SkeletonPose::updateWorldTransforms() {
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        BonePose& bone = _bones[i];
        float radians = degreesToRadians(bone.rotation);
        float cosine = std::cos(radians), sine = std::sin(radians);
        // translate · rotate (counter-clockwise) · scale
        AffineTransform local{cosine * bone.scaleX,
                              sine * bone.scaleX,
                              -sine * bone.scaleY,
                              cosine * bone.scaleY,
                              bone.x,
                              bone.y};
        // A negative parent marks a root. Any other parent must have a lower index than i, or the
        // product would use its transform from an earlier update.
        int parent = _data->bones[i].parent;
        bone.world = parent < 0 ? local : _bones[parent].world * local;
    }
}

} // namespace eng
