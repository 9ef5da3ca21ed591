#pragma once
// What a scroll view tells its delegate. The delegate is not owned: a view
// that is its own delegate (the usual case) must not keep itself alive.

namespace eng {

class ScrollView;

class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    /// The content offset changed (by a drag, deceleration, bounce or a call).
    virtual void scrollViewDidScroll(ScrollView* view) {}
    /// The zoom scale changed.
    virtual void scrollViewDidZoom(ScrollView* view) {}
};

} // namespace eng
