/*
 * Keeps one playing entry per numbered track, moves it on with the clock and writes the resulting
 * poses. update advances the current entries, collects completions and starts queued successors;
 * apply only reads that state, so it belongs after update in a frame. An entry with negative time
 * is still waiting out its delay, and meanwhile the track's previous entry supplies the pose.
 * Completions go into a list instead of being called back, so the tracks can't change while update
 * walks them.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Frame steps are floats; a key or an end this close counts as reached.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

// The entry stores the animation's address, not a copy, so the animation must outlive it.
AnimationState::EntryPtr AnimationState::makeEntry(int track, const AnimationData& animation,
                                                   bool loop, double now) {
    auto entry = std::make_shared<TrackEntry>();
    entry->_animation = &animation;
    entry->_track = track;
    entry->_loop = loop;
    entry->_setAt = now;
    return entry;
}

TrackEntry* AnimationState::setAnimation(int track, const AnimationData& animation, bool loop,
                                         double now) {
    Track& slot = _tracks[track];
    slot.current = makeEntry(track, animation, loop, now);
    // Without this, a new entry could fall back on the pose of an animation that was replaced.
    slot.previous = nullptr;
    slot.queue.clear();
    return slot.current.get();
}

// The returned pointer is owned by the track; a negative delay counts as zero.
TrackEntry* AnimationState::addAnimation(int track, const AnimationData& animation, bool loop,
                                         float delay, double now) {
    Track& slot = _tracks[track];
    EntryPtr entry = makeEntry(track, animation, loop, now);
    entry->_delay = std::max(0.0f, delay);
    if (!slot.current) {
        // An empty track starts the entry after its delay.
        entry->_time = -entry->_delay;
        slot.current = entry;
    } else {
        slot.queue.push_back(entry);
    }
    return entry.get();
}

TrackEntry* AnimationState::getCurrent(int track) const {
    auto found = _tracks.find(track);
    return found == _tracks.end() ? nullptr : found->second.current.get();
}

void AnimationState::clearTrack(int track) {
    _tracks.erase(track);
}

void AnimationState::clearTracks() {
    _tracks.clear();
}

void AnimationState::advance(TrackEntry& entry, float dt, double now,
                             std::vector<EntryPtr>& completed, const EntryPtr& self) {
    double step = dt;
    if (entry._fresh) {
        // Set during this frame (by an action or a callback): no time has passed for it yet.
        step = std::clamp(now - entry._setAt, 0.0, double(dt));
        entry._fresh = false;
    }
    entry._time += step;
    if (entry._time < 0) return;
    double duration = entry.getDuration();
    if (entry._loop) {
        // A looping animation without length completes once per update; this also keeps the
        // division below from dividing by zero.
        if (duration <= 0) {
            completed.push_back(self);
            return;
        }
        // Counts finished passes: at time 2.5 and duration 1 that is 2. A long step that crosses
        // several ends reports each pass separately.
        long loops = static_cast<long>(std::floor(entry._time / duration + kTimeEpsilon));
        for (; entry._loopsReported < loops; ++entry._loopsReported)
            completed.push_back(self);
    } else if (!entry._completeReported && entry._time >= duration - kTimeEpsilon) {
        entry._completeReported = true;
        completed.push_back(self);
    }
}

// The queue must not be empty. An overshoot of 0.03 with a delay of 0.1 starts the entry at -0.07.
void AnimationState::startQueued(Track& track, double overshoot) {
    EntryPtr next = track.queue.front();
    track.queue.pop_front();
    next->_time = overshoot - next->_delay;
    // Its time is already set from the overshoot, so its next step has to count in full.
    next->_fresh = false;
    track.previous = track.current;
    track.current = next;
}

void AnimationState::update(float dt, double now, std::vector<EntryPtr>& completed) {
    for (auto& [number, track] : _tracks) {
        EntryPtr entry = track.current;
        if (!entry) continue;
        std::size_t before = completed.size();
        advance(*entry, dt, now, completed, entry);
        // Once the current entry really plays, the held one is no longer needed.
        if (entry->_time >= 0 && track.previous && track.current == entry) track.previous = nullptr;
        if (completed.size() > before && !track.queue.empty()) {
            // The time past the end of the completed pass belongs to the next entry.
            double duration = entry->getDuration();
            // For a loop of duration 1 at time 3.2, three passes are reported and 0.2 carries
            // over. The clamp below covers ends reached slightly early through the epsilon.
            double end = entry->_loop ? duration * entry->_loopsReported : duration;
            startQueued(track, std::max(0.0, entry->_time - end));
        }
    }
}

void AnimationState::apply(SkeletonPose& pose) const {
    for (const auto& [number, track] : _tracks) {
        const TrackEntry* entry = track.current.get();
        // The previous entry is no longer advanced, so its pose stands still during the delay.
        if (entry && entry->getTrackTime() < 0) entry = track.previous.get();
        if (!entry || entry->getTrackTime() < 0) continue;
        double duration = entry->getDuration();
        double time = entry->getTrackTime();
        // A loop wraps, so time 5 with duration 2 samples at 1; a single run stays on its last
        // pose.
        if (entry->getLoop())
            time = duration > 0 ? std::fmod(time, duration) : 0;
        else
            time = std::min(time, duration);
        pose.apply(entry->getAnimation(), static_cast<float>(time));
    }
}

} // namespace eng
