#pragma once
// Actions that take no time: they act once, in the first step they get (or
// when a sequence reaches them), and are then done.

#include "engine/actions/Action.h"
#include "engine/core/Math.h"

#include <functional>

namespace eng {

class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return _done; }
    void step(float dt) override;
    /// Acts once when t reaches 1; earlier calls (a sequence rewinding) do nothing.
    void update(float t) override;
    ActionInstant* clone() const override = 0;
    bool init() { return true; }

  protected:
    /// What the action does, once per start.
    virtual void perform() = 0;

  private:
    bool _done = false;
    bool _performed = false;
};

/// Makes the target visible.
class Show : public ActionInstant {
  public:
    static Show* create();
    Show* clone() const override;
    FiniteTimeAction* reverse() const override;

  protected:
    void perform() override;
};

/// Makes the target invisible (it then takes no touches either).
class Hide : public ActionInstant {
  public:
    static Hide* create();
    Hide* clone() const override;
    FiniteTimeAction* reverse() const override;

  protected:
    void perform() override;
};

/// Flips the target's visibility.
class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;

  protected:
    void perform() override;
};

/// Puts the target at a position (points, in its parent's space).
class Place : public ActionInstant {
  public:
    static Place* create(Vec2 position);
    bool init(Vec2 position);
    Place* clone() const override;

  protected:
    void perform() override;

  private:
    Vec2 _position;
};

/// Mirrors a sprite target horizontally (or restores it); other nodes are left alone.
class FlipX : public ActionInstant {
  public:
    static FlipX* create(bool flipped);
    bool init(bool flipped);
    FlipX* clone() const override;
    FlipX* reverse() const override;

  protected:
    void perform() override;

  private:
    bool _flipped = false;
};

/// Mirrors a sprite target vertically (or restores it); other nodes are left alone.
class FlipY : public ActionInstant {
  public:
    static FlipY* create(bool flipped);
    bool init(bool flipped);
    FlipY* clone() const override;
    FlipY* reverse() const override;

  protected:
    void perform() override;

  private:
    bool _flipped = false;
};

/// Removes the target from its parent; with cleanup its actions (this one
/// included: nothing after it in a sequence runs), timers and listeners stop.
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    RemoveSelf* clone() const override;

  protected:
    void perform() override;

  private:
    bool _cleanup = true;
};

/// Calls a function once. Tied to the node's actions: a call whose action
/// is stopped (or whose node is cleaned up) before it is reached never fires.
class CallFunc : public ActionInstant {
  public:
    /// Returns an autoreleased call of fn.
    static CallFunc* create(std::function<void()> fn);
    /// Calls a member function without arguments of target (not retained).
    template <class T> static CallFunc* create(T* target, void (T::*method)()) {
        return create([target, method] { (target->*method)(); });
    }
    bool init(std::function<void()> fn);
    CallFunc* clone() const override;

  protected:
    void perform() override;

  private:
    std::function<void()> _fn;
};

/// Calls a function with the action's target once (see CallFunc).
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    /// Calls a member function of target taking the node (the sender).
    template <class T, class Arg> static CallFuncN* create(T* target, void (T::*method)(Arg*)) {
        return create([target, method](Node* node) { (target->*method)(static_cast<Arg*>(node)); });
    }
    bool init(std::function<void(Node*)> fn);
    CallFuncN* clone() const override;

  protected:
    void perform() override;

  private:
    std::function<void(Node*)> _fn;
};

} // namespace eng
