#pragma once
// One animation playing (or queued) on a numbered track of a skeleton node.
// Valid while it is on its track; completion listeners receive it.

#include "engine/skeleton/SkeletonData.h"

#include <functional>
#include <string>

namespace eng {

class TrackEntry {
  public:
    using Listener = std::function<void(TrackEntry& entry)>;

    int getTrackIndex() const { return _track; }
    const std::string& getAnimationName() const { return _animation->name; }
    const AnimationData& getAnimation() const { return *_animation; }
    bool getLoop() const { return _loop; }
    /// Seconds played since the entry started (all loops; negative while a queued entry waits).
    double getTrackTime() const { return _time; }
    /// The animation's length in seconds.
    float getDuration() const { return _animation->duration; }
    /// True once a non-looping entry has reached its end.
    bool isComplete() const { return _completeReported; }
    /// Called when a non-looping animation ends, and at each loop end of a looping one.
    void setCompleteListener(Listener listener) { _onComplete = std::move(listener); }
    const Listener& getCompleteListener() const { return _onComplete; }

  private:
    friend class AnimationState;
    const AnimationData* _animation = nullptr;
    int _track = 0;
    bool _loop = false;
    double _time = 0;
    float _delay = 0;
    bool _fresh = true; // not advanced yet: its first step counts from when it was set
    double _setAt = 0;  // clock time at which it was set
    long _loopsReported = 0;
    bool _completeReported = false;
    Listener _onComplete;
};

} // namespace eng
