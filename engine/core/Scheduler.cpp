/*
 * Drives per-frame updates and keyed timers from a single update(dt) call. Each pass runs the
 * queued functions, then the updates in priority order, then the timers, and finally erases what
 * was removed. The other methods only add entries or set flags on them, so they can be called from
 * inside a callback. The removed, paused and fresh flags are checked just before an entry is
 * called, which lets one callback stop another later in the same pass.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Node.h"

#include <algorithm>

namespace eng {

struct Scheduler::Timer {
    Callback callback;
    void* target;
    std::string key;
    float interval;
    unsigned repeat; // extra calls after the first (kRepeatForever: no end)
    float delay;
    float elapsed = 0;
    // Calls made so far; while it is zero, a positive delay is used in place of the interval.
    unsigned fired = 0;
    bool paused;
    bool removed = false;
    bool fresh = true; // added during this update: starts with the next one
};

struct Scheduler::Update {
    Callback callback;
    void* target;
    int priority;
    bool paused;
    bool removed = false;
    bool fresh = true;
};

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    for (auto& timer : _timers) {
        // Removed entries linger until the end of update(), so they are passed over here and their
        // key can be scheduled anew at once.
        if (!timer->removed && timer->target == target && timer->key == key) {
            timer->interval = interval; // rescheduling a live key changes its interval only
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->paused = paused;
    _timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto& timer : _timers)
        if (timer->target == target && timer->key == key) timer->removed = true;
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return std::any_of(_timers.begin(), _timers.end(), [&](const std::shared_ptr<Timer>& t) {
        return !t->removed && t->target == target && t->key == key;
    });
}

// A target has at most one live update. Scheduling it again swaps the callback and priority but
// keeps the entry's current paused state, ignoring the argument.
void Scheduler::scheduleUpdate(Callback update, void* target, int priority, bool paused) {
    for (auto& entry : _updates) {
        if (!entry->removed && entry->target == target) {
            entry->priority = priority;
            entry->callback = std::move(update);
            _updatesNeedSort = true;
            return;
        }
    }
    auto entry = std::make_shared<Update>();
    entry->callback = std::move(update);
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;
    _updates.push_back(std::move(entry));
    _updatesNeedSort = true;
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& entry : _updates)
        if (entry->target == target) entry->removed = true;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& timer : _timers)
        if (timer->target == target) timer->removed = true;
    unscheduleUpdate(target);
}

void Scheduler::pauseTarget(void* target) {
    for (auto& timer : _timers)
        if (timer->target == target) timer->paused = true;
    for (auto& entry : _updates)
        if (entry->target == target) entry->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    for (auto& timer : _timers)
        if (timer->target == target) timer->paused = false;
    for (auto& entry : _updates)
        if (entry->target == target) entry->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
    // The first live entry answers for the whole target, timers before the update; a target with
    // no entries counts as not paused.
    for (auto& timer : _timers)
        if (!timer->removed && timer->target == target) return timer->paused;
    for (auto& entry : _updates)
        if (!entry->removed && entry->target == target) return entry->paused;
    return false;
}

void Scheduler::performInNextFrame(std::function<void()> fn) {
    _nextFrame.push_back(std::move(fn));
}

void Scheduler::update(float dt) {
    // Scaling here affects updates and timers alike. At scale 0 every-frame callbacks still run,
    // with a dt of 0.
    dt *= _timeScale;

    std::vector<std::function<void()>> pending;
    // Swapped out first, so a function that queues another one defers it to the next update
    // instead of growing the list being walked.
    pending.swap(_nextFrame);
    for (auto& fn : pending)
        fn();

    // Cleared after the queued functions, so entries they add run in this pass. Entries added by
    // later callbacks stay fresh, which matters for a timer scheduled by an update: it is already
    // in the timer copy below but must wait.
    for (auto& entry : _updates)
        entry->fresh = false;
    for (auto& timer : _timers)
        timer->fresh = false;

    if (_updatesNeedSort) {
        std::stable_sort(_updates.begin(), _updates.end(),
                         [](const std::shared_ptr<Update>& a, const std::shared_ptr<Update>& b) {
                             return a->priority < b->priority;
                         });
        _updatesNeedSort = false;
    }
    // Copies keep entries alive and iteration stable while callbacks change the lists.
    std::vector<std::shared_ptr<Update>> updates = _updates;
    for (auto& entry : updates)
        if (!entry->removed && !entry->paused && !entry->fresh) entry->callback(dt);

    std::vector<std::shared_ptr<Timer>> timers = _timers;
    for (auto& timer : timers) {
        if (timer->removed || timer->paused || timer->fresh) continue;
        timer->elapsed += dt;
        // A long frame may owe several calls; each gets the interval as its dt.
        while (!timer->removed && !timer->paused) {
            // With delay 1, interval 0.5 and repeat 2, the calls fall at 1.0, 1.5 and 2.0 seconds.
            float due = timer->fired == 0 && timer->delay > 0 ? timer->delay : timer->interval;
            // A tiny tolerance keeps float sums of 1/60 from missing the frame.
            if (timer->elapsed + 1e-5f < due) break;
            // Every-frame timers and first calls after a delay get the time that passed.
            float callDt =
                (timer->fired == 0 && timer->delay > 0) || due <= 0 ? timer->elapsed : due;
            // The remainder carries over so the rhythm doesn't drift: 0.35 elapsed at interval 0.1
            // gives three calls and leaves about 0.05.
            timer->elapsed = due > 0 ? std::max(0.0f, timer->elapsed - due) : 0;
            bool last = timer->repeat != kRepeatForever && timer->fired >= timer->repeat;
            ++timer->fired;
            // Flagged before the callback runs, so a last call that schedules the same key again
            // gets a new timer.
            if (last) timer->removed = true;
            timer->callback(due > 0 ? due : callDt);
            if (due <= 0) break; // every-frame timers fire once a frame
        }
    }

    _timers.erase(std::remove_if(_timers.begin(), _timers.end(),
                                 [](const std::shared_ptr<Timer>& t) { return t->removed; }),
                  _timers.end());
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(),
                                  [](const std::shared_ptr<Update>& u) { return u->removed; }),
                   _updates.end());
}

} // namespace eng
