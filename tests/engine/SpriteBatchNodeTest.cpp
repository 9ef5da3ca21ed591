// Sprite batches: many sprites of one texture drawn in one draw call, each
// with its own rectangle, transform, colour, opacity and visibility.

#include "engine/ui/SpriteBatchNode.h"
#include "engine/core/Assert.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace capecrew::test {
namespace {

const eng::FrameStats& lastStats() {
    return eng::Director::getInstance()->getRenderer()->lastFrameStats();
}

// 16 x 8: a red cell on the left, a blue one on the right.
eng::Texture2D* twoCells() {
    return makeTexture(16, 8, [](int x, int) { return x < 8 ? kRed : kBlue; });
}

TEST(Batch, TwoHundredSpritesInOneDrawCall) {
    Harness h{BootDef{.assets = false}};
    eng::Scene* scene = eng::Scene::create();
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::createWithTexture(twoCells(), 200);
    ASSERT_TRUE(batch);
    for (int i = 0; i < 200; ++i) {
        bool blue = i % 2;
        eng::Sprite* sprite =
            eng::Sprite::createWithTexture(batch->getTexture(), {blue ? 8.0f : 0.0f, 0, 8, 8});
        sprite->setPosition(20.0f + (i % 20) * 24, 100.0f + (i / 20) * 24);
        sprite->setScale(2);
        sprite->setRotation(static_cast<float>(i * 7 % 90));
        // Drawn on their own these would split into many calls.
        if (i % 3 == 0) sprite->setBlendFunc(eng::BlendFunc::additive());
        batch->addChild(sprite);
    }
    scene->addChild(batch);
    h.run(scene);
    EXPECT_EQ(lastStats().drawCalls, 1u);
    EXPECT_EQ(lastStats().quads, 200u);
    EXPECT_TRUE(nearRgb(h.pixel({20, 100}), kRed));                     // sprite 0
    EXPECT_TRUE(nearRgb(h.pixel({44, 100}), kBlue));                    // sprite 1
    EXPECT_TRUE(nearRgb(h.pixel({20 + 19 * 24, 100 + 9 * 24}), kBlue)); // sprite 199
    EXPECT_TRUE(h.screenshot(Harness::outputDir() + "widgets_batch.png"));
}

TEST(Batch, ChildrenKeepTheirOwnLook) {
    Harness h{BootDef{.assets = false}};
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(kBlack));
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::createWithTexture(twoCells());
    batch->setPosition(100, 100);
    auto add = [&](float x, float cellX) {
        eng::Sprite* sprite = eng::Sprite::createWithTexture(batch->getTexture(), {cellX, 0, 8, 8});
        sprite->setPosition(x, 0);
        sprite->setScale(4);
        batch->addChild(sprite);
        return sprite;
    };
    add(0, 0);
    add(50, 0)->setOpacity(128);
    add(100, 8)->setColor({0, 0, 0});
    add(150, 0)->setVisible(false);
    eng::Sprite* front = add(200, 0);
    eng::Sprite* behind = add(208, 8); // added later but drawn first
    behind->setLocalZOrder(-1);
    // A grandchild sprite moves with its parent.
    eng::Sprite* rider = eng::Sprite::createWithTexture(batch->getTexture(), {8, 0, 8, 8});
    rider->setPosition(4, 20);
    front->addChild(rider);
    scene->addChild(batch);
    h.run(scene);
    EXPECT_TRUE(nearRgb(h.pixel({100, 100}), kRed));
    EXPECT_TRUE(nearRgb(h.pixel({150, 100}), {128, 0, 0, 255}, 2)) << h.pixel({150, 100});
    EXPECT_TRUE(nearRgb(h.pixel({200, 100}), kBlack));
    EXPECT_TRUE(nearRgb(h.pixel({250, 100}), kBlack));
    EXPECT_TRUE(nearRgb(h.pixel({303, 100}), kRed)); // the front sprite covers the one behind
    EXPECT_TRUE(nearRgb(h.pixel({317, 100}), kBlue));
    // The rider sits at (4, 20) in the front sprite's 8 x 8 space, scaled by 4.
    eng::Vec2 riderAt = front->convertToWorldSpace({4, 20});
    EXPECT_TRUE(nearRgb(h.pixel(riderAt), kBlue)) << h.pixel(riderAt);
    EXPECT_EQ(lastStats().drawCalls, 2u); // the background and the batch
}

TEST(Batch, OnlySpritesOfItsTextureMayJoin) {
    Harness h{BootDef{.assets = false}};
    eng::setAssertHandler([](const char*, const char* message, const char*, int) {
        throw std::logic_error(message);
    });
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::createWithTexture(twoCells());
    EXPECT_THROW(batch->addChild(eng::Sprite::createWithTexture(solidTexture(kRed))),
                 std::logic_error);
    EXPECT_THROW(batch->addChild(eng::Node::create()), std::logic_error);
    eng::setAssertHandler(nullptr);
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    EXPECT_EQ(eng::SpriteBatchNode::create("no_confetti.png"), nullptr);
}

} // namespace
} // namespace capecrew::test
