#pragma once
// A scene is the root of what the director shows; a layer is a node that
// covers the window. Both take the window size as their content size.

#include "engine/core/Node.h"

namespace eng {

class Scene : public Node {
  public:
    /// Returns an autoreleased scene the size of the window.
    static Scene* create();
    bool init() override;
    /// Transitions answer true; the director treats them as a pair of scenes.
    virtual bool isTransition() const { return false; }
    /// A transition's new scene (nullptr for a plain scene).
    virtual Scene* getIncomingScene() const { return nullptr; }
    /// A transition replaced before its end completes at once, in place: its
    /// new scene is then entered and shown as the transition would leave it.
    virtual void completeNow() {}
};

class Layer : public Node {
  public:
    /// Returns an autoreleased layer the size of the window.
    static Layer* create();
    bool init() override;
};

} // namespace eng
