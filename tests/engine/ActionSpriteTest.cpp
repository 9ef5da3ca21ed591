// Actions that drive sprites and progress timers: frame animations, flips and
// progress to / from-to.

#include "engine/actions/Actions.h"
#include "engine/core/Scene.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/ProgressTimer.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <vector>

using namespace eng;
using capecrew::test::BootDef;
using capecrew::test::Harness;

namespace {

// Each test gets its own small texture cut into four frames, plus a running scene to put sprites
// on. A frame's index in the vector serves as its name in the checks, so 3 means the rightmost
// square.
class ActionSprite : public ::testing::Test {
  protected:
    ActionSprite() : harness(BootDef{.assets = false}) {
        // Four bytes for each of the 8 x 2 pixels, 64 in total.
        std::vector<uint8_t> pixels(4 * 8 * 2, 255);
        texture = Texture2D::createWithData(pixels.data(), 8, 2, true);
        // Cuts 2 x 2 squares side by side at x = 0, 2, 4 and 6. The pixels are identical, so only
        // the rectangle tells one frame from another.
        for (int i = 0; i < 4; ++i)
            frames.emplace_back(SpriteFrame::createWithTexture(texture, Rect(2.0f * i, 0, 2, 2)));
        scene = Scene::create();
        harness.run(scene);
    }
    Sprite* addSprite() {
        Sprite* sprite = Sprite::createWithSpriteFrame(frames[0]);
        scene->addChild(sprite);
        return sprite;
    }
    // Returns 4, the size of the vector, when no frame matches. No check expects that value, so an
    // unknown frame cannot pass for a real one.
    std::size_t shownFrame(Sprite* sprite) const {
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (sprite->isFrameDisplayed(frames[i].get())) return i;
        return frames.size();
    }
    // Declared first, so it is built before the texture and frames and destroyed after them.
    Harness harness;
    RefPtr<Texture2D> texture;
    std::vector<RefPtr<SpriteFrame>> frames;
    Scene* scene = nullptr;
};

TEST_F(ActionSprite, AnimateShowsEachFrameForItsDelayAndLoops) {
    ASSERT_TRUE(texture);
    Sprite* sprite = addSprite();
    // Three frames of 0.1 s played twice make 0.6 s, or 36 steps at 60 fps: six rounds of 3 + 3 in
    // the loop below.
    Animation* animation =
        Animation::createWithSpriteFrames({frames[1], frames[2], frames[3]}, 0.1f, 2);
    Animate* animate = Animate::create(animation);
    ASSERT_NE(animate, nullptr);
    EXPECT_NEAR(animate->getDuration(), 0.6f, 1e-6);
    sprite->runAction(animate);
    std::vector<std::size_t> seen;
    for (int i = 0; i < 6; ++i) {
        harness.step(3); // into the middle of each 0.1 s frame
        seen.push_back(shownFrame(sprite));
        harness.step(3);
    }
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(shownFrame(sprite), 3u) << "the last frame stays";
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionSprite, AnimateCanRestoreTheOriginalFrame) {
    Sprite* sprite = addSprite();
    Animation* animation = Animation::createWithSpriteFrames({frames[2], frames[3]}, 0.05f, 1);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    // A 0.05 s frame lasts 3 steps. After 4 steps index 3 is up; after 6 the 0.1 s are over and
    // the sprite is back on index 0, the frame addSprite gave it.
    harness.step(4);
    EXPECT_EQ(shownFrame(sprite), 3u);
    harness.step(2);
    EXPECT_EQ(shownFrame(sprite), 0u);
}

TEST_F(ActionSprite, AnimateOfNothingIsNull) {
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);
}

TEST_F(ActionSprite, FlipsMirrorSpritesAndLeaveOtherNodesAlone) {
    Sprite* sprite = addSprite();
    Node* plain = Node::create();
    scene->addChild(plain);
    sprite->runAction(Sequence::create(FlipX::create(true), FlipY::create(true)));
    // A plain node has nothing to flip; the step below only has to get through with this action
    // running.
    plain->runAction(FlipX::create(true));
    harness.step();
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    sprite->runAction(FlipX::create(true)->reverse());
    harness.step();
    EXPECT_FALSE(sprite->isFlippedX());
}

TEST_F(ActionSprite, ProgressActionsDriveTheTimer) {
    ProgressTimer* bar = ProgressTimer::create(addSprite());
    ASSERT_NE(bar, nullptr);
    scene->addChild(bar);
    bar->setPercentage(20);
    bar->runAction(ProgressTo::create(1.0f, 70));
    // Half of the way from 20 to 70 is 25, so the bar should read 45.
    harness.step(30);
    EXPECT_NEAR(bar->getPercentage(), 45, 1e-3);
    harness.step(30);
    EXPECT_EQ(bar->getPercentage(), 70);

    // From-to starts where it is told, whatever the bar shows; the call after it runs on time.
    bool over = false;
    bar->runAction(Sequence::create(ProgressFromTo::create(0.5f, 100, 0),
                                    CallFunc::create([&] { over = true; })));
    // One of 30 steps takes off 100 / 30, leaving about 96.67. Starting from the 70 on show would
    // give about 67.67 instead.
    harness.step();
    EXPECT_NEAR(bar->getPercentage(), 100 - 100 / 30.0, 1e-2);
    harness.step(29);
    EXPECT_EQ(bar->getPercentage(), 0);
    EXPECT_TRUE(over);
}

TEST_F(ActionSprite, ProgressOnAPlainNodeDoesNothing) {
    Node* plain = Node::create();
    scene->addChild(plain);
    // The action cannot change this node but still has to run out its 0.1 s, 6 steps, and be
    // removed.
    plain->runAction(ProgressTo::create(0.1f, 50));
    harness.step(10);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

} // namespace
