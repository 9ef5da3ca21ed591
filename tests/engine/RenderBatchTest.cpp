// The renderer merges runs of quads with the same texture and state into one
// draw call, splits runs too long for 16-bit indices, and clips with scissor
// rectangles and stencil masks. Checked by counting draw calls and reading
// the pixels of real frames.

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <cstring>

namespace capecrew::test {
namespace {

const eng::FrameStats& lastStats() {
    return eng::Director::getInstance()->getRenderer()->lastFrameStats();
}

eng::Sprite* addSprite(eng::Node* parent, eng::Texture2D* texture, eng::Vec2 at) {
    eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}

TEST(RenderBatch, DrawCallsFollowRunsOfTextureAndBlend) {
    // a/b: two textures drawn normally; A: texture a drawn additively.
    struct Case {
        const char* pattern;
        unsigned drawCalls;
    };
    const Case cases[] = {{"", 0},     {"a", 1},     {"aaaa", 1}, {"aabb", 2},
                          {"abab", 4}, {"aaAaa", 3}, {"aAAa", 3}, {"abba", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        Harness h;
        eng::RefPtr<eng::Texture2D> a = solidTexture(kRed), b = solidTexture(kBlue);
        eng::Scene* scene = eng::Scene::create();
        float x = 20;
        for (const char* p = c.pattern; *p; ++p, x += 10) {
            eng::Sprite* sprite = addSprite(scene, *p == 'b' ? b.get() : a.get(), {x, 100});
            if (*p == 'A') sprite->setBlendFunc(eng::BlendFunc::additive());
        }
        h.run(scene);
        EXPECT_EQ(lastStats().drawCalls, c.drawCalls);
        EXPECT_EQ(lastStats().quads, std::strlen(c.pattern));
    }
}

TEST(RenderBatch, LongRunsSplitAtTheIndexLimitAndStillDrawTheLastQuad) {
    struct Case {
        int sprites;
        unsigned drawCalls;
    };
    for (Case c : {Case{10000, 1}, Case{20000, 2}}) {
        SCOPED_TRACE(c.sprites);
        Harness h;
        eng::RefPtr<eng::Texture2D> white = solidTexture(kWhite);
        eng::Scene* scene = eng::Scene::create();
        for (int i = 0; i < c.sprites - 1; ++i)
            addSprite(scene, white, {10.0f + (i % 40) * 5, 10.0f + (i / 40) % 40 * 5})
                ->setColor({0, 0, 255});
        // The very last quad sits alone, green: a wrapped index would lose or misplace it.
        addSprite(scene, white, {400, 800})->setColor({0, 255, 0});
        h.run(scene);
        EXPECT_EQ(lastStats().drawCalls, c.drawCalls);
        EXPECT_EQ(lastStats().quads, static_cast<unsigned>(c.sprites));
        EXPECT_TRUE(nearRgb(h.pixel({400, 800}), kGreen)) << h.pixel({400, 800});
        EXPECT_TRUE(nearRgb(h.pixel({10, 10}), kBlue)) << h.pixel({10, 10});
    }
}

// Clips its children to a rectangle of the target.
class ScissorNode : public eng::Node {
  public:
    static ScissorNode* create(eng::Rect rect) {
        auto* node = eng::createAutoreleased<ScissorNode>();
        node->_rect = rect;
        return node;
    }
    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld,
               bool parentVisibleOnly) override {
        renderer.pushScissor(_rect);
        eng::Node::visit(renderer, parentToWorld, parentVisibleOnly);
        renderer.popScissor();
    }

  private:
    eng::Rect _rect;
};

TEST(RenderBatch, ScissorsClipAndNestAsIntersections) {
    Harness h;
    eng::Scene* scene = eng::Scene::create();
    ScissorNode* outer = ScissorNode::create({100, 100, 200, 200});
    outer->addChild(eng::LayerColor::create({255, 0, 0, 255}));
    ScissorNode* inner = ScissorNode::create({250, 250, 200, 200}); // overlaps outer's corner
    inner->addChild(eng::LayerColor::create({0, 0, 255, 255}));
    outer->addChild(inner);
    scene->addChild(outer);
    // Drawn after the clipped nodes: the scissor must be gone by then.
    eng::LayerColor* after = eng::LayerColor::create({0, 255, 0, 255}, 20, 20);
    after->setPosition(500, 900);
    scene->addChild(after);
    h.run(scene);

    struct Probe {
        eng::Vec2 at;
        eng::Color4B expected;
    };
    const Probe probes[] = {{{150, 150}, kRed},   {{99, 150}, kBlack},  {{301, 150}, kBlack},
                            {{150, 301}, kBlack}, {{275, 275}, kBlue},  {{240, 275}, kRed},
                            {{320, 320}, kBlack}, {{510, 910}, kGreen}, {{50, 50}, kBlack}};
    for (const Probe& p : probes)
        EXPECT_TRUE(nearRgb(h.pixel(p.at), p.expected))
            << "at " << p.at.x << "," << p.at.y << ": " << h.pixel(p.at);
    EXPECT_EQ(lastStats().drawCalls, 3u); // a scissor change ends a batch
}

// Shows its children only where its mask sprite marks the stencil.
class MaskNode : public eng::Node {
  public:
    static MaskNode* create(eng::Sprite* mask, float threshold, bool inverted) {
        auto* node = eng::createAutoreleased<MaskNode>();
        node->_mask = mask;
        node->_threshold = threshold;
        node->_inverted = inverted;
        return node;
    }
    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld,
               bool parentVisibleOnly) override {
        renderer.beginStencilMask(_threshold);
        _mask->visit(renderer, parentToWorld * getNodeToParentTransform());
        renderer.endStencilMask(_inverted);
        eng::Node::visit(renderer, parentToWorld, parentVisibleOnly);
        renderer.popStencilMask();
    }

  private:
    eng::RefPtr<eng::Sprite> _mask;
    float _threshold = -1;
    bool _inverted = false;
};

TEST(RenderBatch, StencilMasksClipByAlphaThreshold) {
    // The mask: an 8 x 8 picture, opaque on the left, alpha 64 on the right,
    // shown 20 times larger around (200, 200).
    struct Case {
        const char* name;
        float threshold;
        bool inverted;
        eng::Color4B opaqueHalf, faintHalf, outside;
    };
    const Case cases[] = {
        {"threshold 0.5", 0.5f, false, kRed, kBlack, kBlack},
        {"no threshold", -1, false, kRed, kRed, kBlack},
        {"inverted", 0.5f, true, kBlack, kRed, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        eng::Texture2D* maskPicture = makeTexture(8, 8, [](int x, int) {
            return x < 4 ? kWhite : eng::Color4B{255, 255, 255, 64};
        });
        eng::Sprite* mask = eng::Sprite::createWithTexture(maskPicture);
        mask->setPosition(200, 200);
        mask->setScale(20);
        MaskNode* clip = MaskNode::create(mask, c.threshold, c.inverted);
        clip->addChild(eng::LayerColor::create({255, 0, 0, 255}));
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(clip);
        h.run(scene);
        EXPECT_TRUE(nearRgb(h.pixel({140, 200}), c.opaqueHalf)) << h.pixel({140, 200});
        EXPECT_TRUE(nearRgb(h.pixel({260, 200}), c.faintHalf)) << h.pixel({260, 200});
        EXPECT_TRUE(nearRgb(h.pixel({400, 400}), c.outside)) << h.pixel({400, 400});
        EXPECT_EQ(eng::Director::getInstance()->getRenderer()->stencilDepth(), 0);
    }
}

} // namespace
} // namespace capecrew::test
