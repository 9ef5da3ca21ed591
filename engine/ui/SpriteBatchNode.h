#pragma once
// Draws many sprites of one texture (each showing its own rectangle of it)
// in a single draw call. Its children must be sprites of that texture; they
// keep their own transforms, colour, opacity, visibility and z-order, and may
// have sprite children of their own.

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <string>
#include <vector>

namespace eng {

class Sprite;

class SpriteBatchNode : public Node {
  public:
    /// Returns an autoreleased batch of a picture file, or nullptr (logged) when it cannot be
    /// loaded.
    static SpriteBatchNode* create(const std::string& file, std::size_t capacity = 32);
    /// Returns an autoreleased batch of a texture, or nullptr for a null texture.
    static SpriteBatchNode* createWithTexture(Texture2D* texture, std::size_t capacity = 32);
    SpriteBatchNode();
    ~SpriteBatchNode() override;
    bool initWithTexture(Texture2D* texture, std::size_t capacity);

    Texture2D* getTexture() const { return _texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { _state.blend = blend; }

    /// Children must be sprites of the batch's texture (asserted).
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               bool parentVisibleOnly = true) override;

  private:
    void checkChild(Node* child) const;
    void collect(const Node* node, const AffineTransform& toWorld);

    RefPtr<Texture2D> _texture;
    DrawState _state;
    std::vector<Quad> _quads;
};

} // namespace eng
