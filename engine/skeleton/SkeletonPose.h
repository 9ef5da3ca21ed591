#pragma once
// The changing state of one skeleton: every bone's local values and world
// transform, every slot's colour and attachment key. Reset to the setup pose,
// then animations write the properties they key, then the world transforms
// are recomputed.

#include "engine/core/Math.h"
#include "engine/skeleton/SkeletonData.h"

#include <string>
#include <vector>

namespace eng {

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    /// Bone space to skeleton space (skeleton units, before the node's scale).
    AffineTransform world;
};

struct SlotPose {
    Color4F color;
    std::string attachment; // empty: nothing shown
};

class SkeletonPose {
  public:
    /// Sizes the pose for data and puts it in the setup pose.
    void reset(const SkeletonData& data);
    /// Every bone and slot back to the values of the skeleton file.
    void setToSetupPose();
    /// Writes the properties animation keys, as they are at time (seconds).
    void apply(const AnimationData& animation, float time);
    /// Recomputes the world transforms from the local values (parents first).
    void updateWorldTransforms();

    const std::vector<BonePose>& bones() const { return _bones; }
    const std::vector<SlotPose>& slots() const { return _slots; }

  private:
    const SkeletonData* _data = nullptr;
    std::vector<BonePose> _bones;
    std::vector<SlotPose> _slots;
};

} // namespace eng
