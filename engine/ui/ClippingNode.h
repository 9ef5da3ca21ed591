#pragma once
// Shows its children only where its stencil node draws (or, inverted, only
// where it does not). With an alpha threshold below 1, pixels of the stencil
// whose alpha is at or below the threshold do not clip in, so a picture's
// transparent surroundings are left out of the mask. Uses the GL stencil
// buffer; clipping nodes nest.

#include "engine/core/Node.h"

namespace eng {

class ClippingNode : public Node {
  public:
    /// Returns an autoreleased clipping node; with no stencil it clips nothing away.
    static ClippingNode* create(Node* stencil = nullptr);
    ClippingNode();
    ~ClippingNode() override;
    bool init() override;
    bool init(Node* stencil);

    /// The node whose drawing forms the mask (drawn in this node's space, never shown).
    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil.get(); }
    /// 0..1; 1 (the default) lets every drawn pixel of the stencil clip in.
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }
    /// Inverted: children show only outside the mask.
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               bool parentVisibleOnly = true) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

  private:
    RefPtr<Node> _stencil;
    float _alphaThreshold = 1;
    bool _inverted = false;
};

} // namespace eng
