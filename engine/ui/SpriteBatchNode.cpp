/*
 * Draws a tree of sprites that share one texture with a single drawQuads call. On each visit,
 * collect walks the visible descendants, moves their quads into world space and appends them to
 * _quads in drawing order. The descendants' own visit and draw are not called from here, so
 * drawing done in their overrides does not appear. Every addChild overload checks the new child
 * first.
 */
#include "engine/ui/SpriteBatchNode.h"

#include "engine/core/Assert.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace eng {

SpriteBatchNode::SpriteBatchNode() = default;
SpriteBatchNode::~SpriteBatchNode() = default;

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, std::size_t capacity) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    // A missing cache is handled like a picture that fails to load: an error is logged and null
    // returned.
    Texture2D* texture = cache ? cache->addImage(file) : nullptr;
    if (!texture) {
        ENG_LOGE("sprite batch: picture %s cannot be loaded", file.c_str());
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, std::size_t capacity) {
    auto* batch = new SpriteBatchNode();
    if (!batch->initWithTexture(texture, capacity)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, std::size_t capacity) {
    if (!texture || !Node::init()) return false;
    _texture = texture;
    // The capacity is a starting reserve, not a limit; the list grows when more quads are
    // collected.
    _quads.reserve(capacity);
    return true;
}

void SpriteBatchNode::checkChild(Node* child) const {
    // Covers direct children. Sprites placed beneath them do not pass through here, yet are drawn
    // with the batch's texture, so they must use it as well.
    auto* sprite = dynamic_cast<Sprite*>(child);
    ENG_ASSERT(sprite, "a sprite batch holds only sprites");
    ENG_ASSERT(sprite->getTexture() == _texture.get(),
               "a sprite batch holds only sprites of its own texture");
}

void SpriteBatchNode::addChild(Node* child) {
    checkChild(child);
    Node::addChild(child);
}

void SpriteBatchNode::addChild(Node* child, int localZOrder) {
    checkChild(child);
    Node::addChild(child, localZOrder);
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    checkChild(child);
    Node::addChild(child, localZOrder, tag);
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, const std::string& name) {
    checkChild(child);
    Node::addChild(child, localZOrder, name);
}

void SpriteBatchNode::collect(const Node* node, const AffineTransform& toWorld) {
    // Drawing order as in a normal visit: children with a negative z-order,
    // the node itself, then the other children.
    const auto& children = node->getChildren();
    auto collectChild = [&](const Node* child) {
        // Skipping a hidden child skips everything beneath it.
        if (child->isVisible()) collect(child, toWorld * child->getNodeToParentTransform());
    };
    std::size_t i = 0;
    // Relies on the children being sorted by z-order, as the scan stops at the first one that is
    // not negative. With orders -1, 0 and 2, the first is drawn before the node and the others
    // after it.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectChild(children[i]);
    // The batch has no quad of its own, and a descendant that is not a sprite passes on just its
    // transform.
    auto* sprite = node == this ? nullptr : dynamic_cast<const Sprite*>(node);
    if (sprite && sprite->getTextureRect().size.width > 0 &&
        sprite->getTextureRect().size.height > 0) {
        // A copy, so the sprite's own quad stays in local space.
        Quad quad = sprite->getQuad();
        for (Vertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr})
            v->position = toWorld.apply(v->position);
        _quads.push_back(quad);
    }
    for (; i < children.size(); ++i)
        collectChild(children[i]);
}

void SpriteBatchNode::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool) {
    if (!isVisible()) return;
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    // The list is refilled on each visit, so moved, hidden or removed sprites need no tracking.
    _quads.clear();
    collect(this, toWorld);
    if (!_quads.empty()) renderer.drawQuads(_texture.get(), _quads.data(), _quads.size(), _state);
}

} // namespace eng
