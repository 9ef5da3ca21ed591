// Clipping nodes on real frames: a stencil with soft edges clips where the
// alpha threshold says, the inverted mode shows the outside, masks nest, and
// without a threshold the whole stencil rectangle clips in.

#include "engine/ui/ClippingNode.h"
#include "engine/core/Scene.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace capecrew::test {
namespace {

// 64 x 64, white, alpha rising 4 per column from 0 at the left edge: a soft edge.
eng::Texture2D* softEdgeTexture() {
    return makeTexture(64, 64, [](int x, int) {
        return eng::Color4B{255, 255, 255, static_cast<uint8_t>(x * 4)};
    });
}

constexpr eng::Vec2 kOrigin{200, 300}; // bottom-left of the stencil on screen

eng::Sprite* placed(eng::Sprite* sprite, eng::Vec2 at) {
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(at);
    return sprite;
}

// Screen point of column x of the stencil, in the middle row.
eng::Vec2 column(int x) {
    return kOrigin + eng::Vec2{x + 0.5f, 32};
}

TEST(Clipping, AnAlphaThresholdLeavesOutTheSoftEdge) {
    struct Case {
        const char* name;
        float threshold;
        bool inverted;
        std::vector<int> shown, hidden; // stencil columns
    };
    // Column x has alpha 4x / 255: columns 0..3 are at or below 0.05, 4 and up above.
    const Case cases[] = {
        {"threshold 0.05", 0.05f, false, {4, 5, 20, 63}, {0, 1, 2, 3}},
        {"inverted", 0.05f, true, {0, 1, 2, 3}, {4, 5, 20, 63}},
        {"threshold 0.5", 0.5f, false, {32, 40, 63}, {0, 3, 20, 31}},
        {"no threshold", 1.0f, false, {0, 1, 3, 40, 63}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h{BootDef{.assets = false}};
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create(kBlue));
        eng::ClippingNode* clip = eng::ClippingNode::create(
            placed(eng::Sprite::createWithTexture(softEdgeTexture()), kOrigin));
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        eng::LayerColor* content = eng::LayerColor::create(kRed, 200, 200);
        content->setPosition(kOrigin - eng::Vec2{50, 50});
        clip->addChild(content);
        scene->addChild(clip);
        h.run(scene);
        for (int x : c.shown)
            EXPECT_EQ(h.pixel(column(x)), kRed) << "column " << x;
        for (int x : c.hidden)
            EXPECT_EQ(h.pixel(column(x)), kBlue) << "column " << x;
        // The stencil itself is never drawn; outside it only the inverted mode shows content.
        EXPECT_EQ(h.pixel(kOrigin + eng::Vec2{100, 32}), c.inverted ? kRed : kBlue);
        EXPECT_EQ(h.pixel(kOrigin + eng::Vec2{200, 32}), kBlue); // beyond the content
    }
}

TEST(Clipping, NestedMasksShowOnlyTheirOverlap) {
    Harness h{BootDef{.assets = false}};
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(kBlue));
    eng::RefPtr<eng::Texture2D> white = solidTexture(kWhite, 100);
    // Outer mask: 100 x 100 at (100, 100); inner mask: 100 x 100 at (150, 150).
    eng::ClippingNode* outer =
        eng::ClippingNode::create(placed(eng::Sprite::createWithTexture(white), {100, 100}));
    eng::ClippingNode* inner =
        eng::ClippingNode::create(placed(eng::Sprite::createWithTexture(white), {150, 150}));
    eng::LayerColor* content = eng::LayerColor::create(kRed, 300, 300);
    content->setPosition(50, 50);
    inner->addChild(content);
    outer->addChild(inner);
    // A sibling after the inner clip is clipped by the outer mask only.
    eng::LayerColor* after = eng::LayerColor::create(kGreen, 20, 300);
    after->setPosition(110, 50);
    outer->addChild(after);
    scene->addChild(outer);
    // Drawing after the clipping node is not clipped at all.
    eng::LayerColor* outside = eng::LayerColor::create(kYellow, 20, 20);
    outside->setPosition(400, 400);
    scene->addChild(outside);
    h.run(scene);
    EXPECT_EQ(h.pixel({175, 175}), kRed);   // in both masks
    EXPECT_EQ(h.pixel({145, 175}), kBlue);  // only in the outer
    EXPECT_EQ(h.pixel({225, 225}), kBlue);  // only in the inner
    EXPECT_EQ(h.pixel({115, 150}), kGreen); // sibling inside the outer mask
    EXPECT_EQ(h.pixel({115, 250}), kBlue);  // sibling outside it
    EXPECT_EQ(h.pixel({410, 410}), kYellow);
    EXPECT_EQ(eng::Director::getInstance()->getRenderer()->stencilDepth(), 0);
}

TEST(Clipping, ScreenshotOfSoftHoles) {
    Harness h{BootDef{.assets = false}};
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({90, 60, 40, 255}));
    // A round hole with a soft rim, in the manner of the prison wall's holes.
    eng::RefPtr<eng::Texture2D> hole = makeTexture(120, 80, [](int x, int y) {
        float dx = (x - 60) / 60.0f, dy = (y - 40) / 40.0f;
        float d = std::sqrt(dx * dx + dy * dy);
        return eng::Color4B{0, 0, 0, static_cast<uint8_t>(std::clamp(1 - d, 0.0f, 1.0f) * 255)};
    });
    for (int i = 0; i < 3; ++i) {
        eng::Vec2 at{60.0f + i * 150, 400};
        eng::Sprite* rim = placed(eng::Sprite::createWithTexture(hole), at);
        scene->addChild(rim);
        eng::ClippingNode* clip =
            eng::ClippingNode::create(placed(eng::Sprite::createWithTexture(hole), at));
        clip->setAlphaThreshold(0.05f);
        eng::LayerColor* figure = eng::LayerColor::create(kYellow, 60, 100);
        figure->setPosition(at + eng::Vec2{30, -60.0f + i * 30});
        clip->addChild(figure);
        scene->addChild(clip);
    }
    h.run(scene);
    EXPECT_TRUE(h.screenshot(Harness::outputDir() + "widgets_clipping.png"));
}

} // namespace
} // namespace capecrew::test
