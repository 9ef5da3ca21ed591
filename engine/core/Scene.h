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
};

class Layer : public Node {
public:
    /// Returns an autoreleased layer the size of the window.
    static Layer* create();
    bool init() override;
};

} // namespace eng
