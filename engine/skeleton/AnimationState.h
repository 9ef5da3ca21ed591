#pragma once
// The tracks of a skeleton node: which animation plays on each numbered
// track, how far it has got, and which entries completed. Tracks are applied
// lowest number first, so a higher track wins where two key the same property.

#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/TrackEntry.h"

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace eng {

class AnimationState {
  public:
    using EntryPtr = std::shared_ptr<TrackEntry>;

    /// Plays animation on track (replacing it and its queue); now is the clock
    /// time, so that the first step counts only the time since this call.
    TrackEntry* setAnimation(int track, const AnimationData& animation, bool loop, double now);
    /// Queues animation to start delay seconds after the track's last entry completes.
    TrackEntry* addAnimation(int track, const AnimationData& animation, bool loop, float delay,
                             double now);
    /// The entry playing on track (or waiting on it), or nullptr.
    TrackEntry* getCurrent(int track) const;
    void clearTrack(int track);
    void clearTracks();

    /// Moves every track on by dt seconds (clock time now) and appends the
    /// entries that completed during this step, in track order.
    void update(float dt, double now, std::vector<EntryPtr>& completed);
    /// Writes the tracks' poses onto pose (which the caller reset to the setup pose).
    void apply(SkeletonPose& pose) const;

  private:
    struct Track {
        EntryPtr current;
        EntryPtr previous; // held on screen while a queued current waits for its delay
        std::deque<EntryPtr> queue;
    };
    static EntryPtr makeEntry(int track, const AnimationData& animation, bool loop, double now);
    static void advance(TrackEntry& entry, float dt, double now, std::vector<EntryPtr>& completed,
                        const EntryPtr& self);
    static void startQueued(Track& track, double overshoot);

    std::map<int, Track> _tracks;
};

} // namespace eng
