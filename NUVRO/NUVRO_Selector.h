#pragma once
// A callback of the toolkit: a target object and one of its member functions
// that takes the sender. Every touch object, button, menu, panel and box
// keeps its callbacks in this one shape. The target is not retained: the
// owner (usually the page the widget sits on) outlives its widgets.
//
//   button->setSelectorRelease(this, &MyPage::onPlay);   // void onPlay(eng::Ref*)
//   box->setYesButtonPressedSelector([](eng::Ref*) { ... });

#include "engine/core/Ref.h"

#include <functional>
#include <type_traits>
#include <utility>

class NUVRO_Selector {
  public:
    NUVRO_Selector() = default;
    /// Any callable taking the sender (a lambda, a std::function).
    template <class F>
    requires(std::is_invocable_v<F&, eng::Ref*> &&
             !std::is_same_v<std::remove_cvref_t<F>, NUVRO_Selector>) NUVRO_Selector(F&& call)
        : _call(std::forward<F>(call)) {} // NOLINT: implicit on purpose
    /// A member function of target (a class derived from the method's class); a null target
    /// or method gives an unset selector.
    template <class T, class U>
    requires std::is_base_of_v<U, T> NUVRO_Selector(T* target, void (U::*method)(eng::Ref*)) {
        if (target && method)
            _call = [target, method](eng::Ref* sender) {
                (static_cast<U*>(target)->*method)(sender);
            };
    }

    /// Calls the function with sender; an unset selector does nothing. The call runs on a
    /// copy, so a callback may replace or clear the selector that called it.
    void operator()(eng::Ref* sender) const {
        if (!_call) return;
        std::function<void(eng::Ref*)> call = _call;
        call(sender);
    }
    /// True when a function is set.
    explicit operator bool() const { return static_cast<bool>(_call); }

  private:
    std::function<void(eng::Ref*)> _call;
};
