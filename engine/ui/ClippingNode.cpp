/*
 * Draws a stencil node into a mask, then the node's own content through that mask. The stencil is
 * not a child, so enter, exit and cleanup are passed on to it by hand, and visit wraps the normal
 * traversal between beginning, ending and popping the renderer's mask.
 */
#include "engine/ui/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace eng {

ClippingNode::ClippingNode() = default;
ClippingNode::~ClippingNode() = default;

ClippingNode* ClippingNode::create(Node* stencil) {
    return createAutoreleased<ClippingNode>(stencil);
}

bool ClippingNode::init() {
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (_stencil == stencil) return;
    // The stencil lives outside the child list but shares the node's life on stage.
    if (_stencil && isRunning()) _stencil->onExit();
    // The old stencil has to leave the stage before this, as the assignment may drop the last
    // reference to it.
    _stencil = stencil;
    if (_stencil && isRunning()) _stencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onExit() {
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil) _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                         bool parentVisibleOnly) {
    if (!isVisible()) return;
    // Having no stencil at all clips nothing, inverted or not; a hidden stencil counts as an empty
    // mask.
    if (!_stencil || !_stencil->isVisible()) {
        // No mask: an inverted node shows everything, a plain one nothing.
        if (_inverted || !_stencil) Node::visit(renderer, parentToWorld, parentVisibleOnly);
        return;
    }
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    // No alpha is at or below -1, so a threshold of 1 or more lets every drawn pixel into the
    // mask.
    renderer.beginStencilMask(_alphaThreshold >= 1 ? -1.0f : _alphaThreshold);
    _stencil->visit(renderer, toWorld);
    renderer.endStencilMask(_inverted);
    Node::visit(renderer, parentToWorld, parentVisibleOnly);
    renderer.popStencilMask();
}

} // namespace eng
