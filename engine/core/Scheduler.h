#pragma once
// Per-frame updates and timers. Targets are plain pointers (usually nodes);
// a target's entries go when it is unscheduled. Scheduling and unscheduling
// from inside a callback is safe: new entries start with the next frame,
// removed ones never fire again.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Scheduler {
  public:
    using Callback = std::function<void(float)>;

    /// Calls callback every interval seconds (0 = every frame). It fires
    /// 1 + repeat times (repeat = kRepeatForever: for ever); the first call
    /// comes after delay when delay > 0, otherwise after interval. Scheduling
    /// an existing key of the target replaces its interval and keeps the rest.
    void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, void* target) const;
    /// Calls update(dt) of target every frame; lower priority numbers run first.
    void scheduleUpdate(Callback update, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);
    /// Removes every timer and the update of target.
    void unscheduleAllForTarget(void* target);
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    /// Advances every timer and update by dt seconds (scaled by the time scale).
    void update(float dt);
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    /// Runs fn once at the start of the next update (used by the engine itself).
    void performInNextFrame(std::function<void()> fn);

  private:
    struct Timer;
    struct Update;
    std::vector<std::shared_ptr<Timer>> _timers;
    std::vector<std::shared_ptr<Update>> _updates;
    std::vector<std::function<void()>> _nextFrame;
    float _timeScale = 1.0f;
    bool _updatesNeedSort = false;
};

} // namespace eng
