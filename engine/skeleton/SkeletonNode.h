#pragma once
// A node that shows an animated skeleton (files described in FORMAT.md):
// loaded with its atlas at a scale, one skin at a time, animations on
// numbered tracks. The node's position is the skeleton's origin; its
// opacity and colour fade and tint the whole skeleton; hiding it hides all.
// It animates while it is on the stage and not paused.

#include "engine/core/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/TrackEntry.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Texture2D;

class SkeletonNode : public Node {
  public:
    /// Returns an autoreleased node of skeletonFile with atlasFile (asset
    /// names), drawn at scale points per skeleton unit; nullptr when either
    /// file cannot be loaded (logged with the file name).
    static SkeletonNode* create(const std::string& skeletonFile, const std::string& atlasFile,
                                float scale = 1.0f);
    SkeletonNode();
    ~SkeletonNode() override;
    bool init(const std::string& skeletonFile, const std::string& atlasFile, float scale);

    // --- Skin ------------------------------------------------------------
    /// Shows the attachments of the named skin (the "default" skin fills its
    /// gaps); false, logged, and nothing changed when there is no such skin.
    bool setSkin(const std::string& name);
    const std::string& getSkinName() const;

    // --- Animation ------------------------------------------------------------
    /// Plays the named animation on track (replacing what it played); returns
    /// the entry (valid while on its track), or nullptr, logged, for an unknown name.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    /// Queues the named animation after the track's current one, delay seconds after it completes.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    /// The entry on track, or nullptr.
    TrackEntry* getCurrent(int track) const { return _state.getCurrent(track); }
    /// Empties a track / every track; what they keyed returns to the setup pose.
    void clearTrack(int track);
    void clearTracks();
    /// Called for every completion on any track, after the entry's own listener.
    void setCompleteListener(TrackEntry::Listener listener) { _onComplete = std::move(listener); }

    // --- Reading the pose ------------------------------------------------------
    const SkeletonData& getData() const { return *_data; }
    const SkeletonPose& getPose() const { return _pose; }
    /// Points per skeleton unit given at load.
    float getSkeletonScale() const { return _scale; }
    /// The attachment the named slot shows now under the current skin, or nullptr.
    const RegionAttachment* getSlotAttachment(const std::string& slot) const;
    /// The box around every attachment shown, in the node's space (points).
    Rect getSkeletonBounds() const;

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    const RegionAttachment* attachmentFor(int slot) const;
    void applyPose();
    Texture2D* pageTexture(int page);
    /// The four corners of an attachment in skeleton space (bl, br, tl, tr).
    void corners(int slot, const RegionAttachment& attachment, Vec2 out[4]) const;

    std::shared_ptr<const SkeletonData> _data;
    SkeletonPose _pose;
    AnimationState _state;
    const SkinData* _skin = nullptr;
    const SkinData* _defaultSkin = nullptr;
    float _scale = 1;
    TrackEntry::Listener _onComplete;
    std::vector<RefPtr<Texture2D>> _pages;
    std::vector<bool> _pageTried;
};

} // namespace eng
