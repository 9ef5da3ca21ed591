// The physics scene node on the playground scene of tools/make_test_scene.py,
// in virtual time with injected touches: loading with offset and scale, one
// sprite per loadable image, sprites following their bodies, conversions
// between view points and world units, grabbing and letting go, pinch zoom,
// clearing and removing, the same play giving the same world, and a
// screenshot of the scene after a few steps.

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/rube/RubeScene.h"
#include "game/physics/b2dRUBENode.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/harness/Harness.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace capecrew::test {
namespace {

constexpr eng::Vec2 kOffset{270, 200};
constexpr float kScale = 100; // points per world unit
constexpr float kDegreesPerRadian = 57.29578f;

class PhysicsNodeTest : public ::testing::Test {
  protected:
    explicit PhysicsNodeTest(BootDef boot = {.graphics = false, .assets = false}) : harness(boot) {
        eng::FileUtils::getInstance().addSearchPath(CAPECREW_TEST_FIXTURES "/rube");
    }
    void SetUp() override {
        eng::Scene* scene = eng::Scene::create();
        node = b2dRUBENode::create();
        ASSERT_NE(node, nullptr);
        node->loadWorld("node.json", kOffset, kScale);
        ASSERT_NE(node->getWorld(), nullptr);
        scene->addChild(node);
        harness.run(scene); // one frame: one step
    }

    // The body that the picture "<name>Image" hangs on.
    b2Body* body(const std::string& name) {
        for (const auto& info : node->getImageInfos())
            if (info->name == name + "Image") return info->body;
        return nullptr;
    }
    // A world point as the game coordinates the harness touches with.
    eng::Vec2 touchPoint(b2Vec2 world) {
        eng::Vec2 view = node->worldToScreen(world);
        return {view.x, eng::Director::getInstance()->getWinSize().height - view.y};
    }

    Harness harness;
    b2dRUBENode* node = nullptr;
};

TEST_F(PhysicsNodeTest, LoadingPlacesTheNodeAndMakesASpritePerLoadableImage) {
    EXPECT_EQ(node->getPosition(), kOffset);
    EXPECT_FLOAT_EQ(node->getScale(), kScale);
    EXPECT_EQ(node->getInitialWorldOffset(), kOffset);
    EXPECT_FLOAT_EQ(node->getInitialWorldScale(), kScale);
    EXPECT_EQ(node->getAnchorPoint(), eng::Vec2(0, 0));
    // Five images, one of a missing picture: four sprites.
    EXPECT_EQ(node->getImageInfos().size(), 4u);
    EXPECT_EQ(node->getChildrenCount(), 4u);
    EXPECT_EQ(node->getSpriteWithImageName("ghost"), nullptr);

    struct Expected {
        const char* name;
        int zOrder; // renderOrder truncated toward zero
        bool flipped;
        eng::Color3B colour;
        uint8_t opacity;
    };
    const Expected expected[] = {
        {"boxImage", 1, false, {255, 255, 255}, 255},
        {"ballImage", 2, false, {255, 120, 120}, 200}, // 2.7
        {"banner", 0, true, {255, 255, 255}, 255},     // -0.5
        {"tall", 0, false, {255, 255, 255}, 255},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        eng::Sprite* sprite = node->getSpriteWithImageName(e.name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getParent(), node);
        EXPECT_EQ(sprite->getLocalZOrder(), e.zOrder);
        EXPECT_EQ(sprite->isFlippedX(), e.flipped);
        EXPECT_EQ(sprite->getColor(), e.colour);
        EXPECT_EQ(sprite->getOpacity(), e.opacity);
    }
    // 1.5 world units tall at 100 points per unit: a 300-point picture at 0.005, 150 points.
    eng::Sprite* tall = node->getSpriteWithImageName("tall");
    EXPECT_FLOAT_EQ(tall->getContentSize().height, 300);
    EXPECT_FLOAT_EQ(tall->getScaleY(), 0.005f);
    EXPECT_NEAR(tall->getBoundingBox().size.height * node->getScale(), 150, 1e-3f);
}

TEST_F(PhysicsNodeTest, SpritesFollowTheirBodiesAndFreeImagesStay) {
    b2Body* box = body("box");
    b2Body* ball = body("ball");
    ASSERT_TRUE(box && ball);
    float startY = box->GetPosition().y;
    // Tip the ball so that its picture's offset and turn show.
    ball->SetTransform(ball->GetPosition(), 0.8f);
    harness.step(90);
    EXPECT_LT(box->GetPosition().y, startY - 0.3f); // it fell onto the ground

    eng::Sprite* boxSprite = node->getSpriteWithImageName("boxImage");
    EXPECT_NEAR(boxSprite->getPositionX(), box->GetPosition().x, 1e-5f);
    EXPECT_NEAR(boxSprite->getPositionY(), box->GetPosition().y, 1e-5f);
    EXPECT_NEAR(boxSprite->getRotation(), -box->GetAngle() * kDegreesPerRadian, 1e-3f);

    // The ball's picture sits 0.1 along the ball's own x axis, turned 0.5 more.
    eng::Sprite* ballSprite = node->getSpriteWithImageName("ballImage");
    float a = ball->GetAngle();
    b2Vec2 p = ball->GetPosition();
    EXPECT_NEAR(ballSprite->getPositionX(), p.x + std::cos(a) * 0.1f, 1e-5f);
    EXPECT_NEAR(ballSprite->getPositionY(), p.y + std::sin(a) * 0.1f, 1e-5f);
    EXPECT_NEAR(ballSprite->getRotation(), -(a + 0.5f) * kDegreesPerRadian, 1e-3f);

    eng::Sprite* banner = node->getSpriteWithImageName("banner");
    EXPECT_EQ(banner->getPosition(), eng::Vec2(-1, 4));
    EXPECT_NEAR(banner->getRotation(), -0.3f * kDegreesPerRadian, 1e-4f);
}

TEST_F(PhysicsNodeTest, EachFrameStepsOneSixtiethWhateverItsLength) {
    b2dRUBENode* other = b2dRUBENode::create();
    other->loadWorld("node.json", kOffset, kScale);
    node->loadWorld("node.json", kOffset, kScale); // both from the start
    for (int i = 0; i < 20; ++i) {
        node->update(1.0f / 60);
        other->update(i % 2 ? 0.5f : 0.001f);
    }
    auto boxOf = [](b2dRUBENode* n) -> b2Body* {
        for (const auto& info : n->getImageInfos())
            if (info->name == "boxImage") return info->body;
        return nullptr;
    };
    b2Body* a = boxOf(node);
    b2Body* b = boxOf(other);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetPosition(), b->GetPosition());
    EXPECT_LT(a->GetPosition().y, 0.95f); // 20 steps of falling from 1
}

TEST_F(PhysicsNodeTest, ScreenAndWorldConvertBothWays) {
    const float height = eng::Director::getInstance()->getWinSize().height;
    b2Vec2 origin = node->screenToWorld({kOffset.x, height - kOffset.y});
    EXPECT_FLOAT_EQ(origin.x, 0);
    EXPECT_FLOAT_EQ(origin.y, 0);
    eng::Vec2 view = node->worldToScreen({1, 2});
    EXPECT_FLOAT_EQ(view.x, 370);
    EXPECT_FLOAT_EQ(view.y, height - 400);
    node->setPosition(40, -60);
    node->setScale(25);
    for (eng::Vec2 p :
         {eng::Vec2{0, 0}, eng::Vec2{13, 700}, eng::Vec2{540, 960}, eng::Vec2{-20, 5}}) {
        eng::Vec2 back = node->worldToScreen(node->screenToWorld(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

TEST_F(PhysicsNodeTest, AFingerDragsADynamicBodyAndLetsGo) {
    b2Body* box = body("box");
    harness.step(60); // settle on the ground
    harness.touchDown(touchPoint(box->GetPosition()));
    b2MouseJoint* joint = node->getMouseJoint();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->GetBodyA(), node->getMouseJointGroundBody());
    EXPECT_EQ(joint->GetBodyB(), box);
    EXPECT_FALSE(joint->GetCollideConnected());
    EXPECT_FLOAT_EQ(joint->GetMaxForce(), 2500 * box->GetMass());
    float stiffness = 0, damping = 0;
    b2LinearStiffness(stiffness, damping, 5.0f, 0.7f, joint->GetBodyA(), box);
    EXPECT_FLOAT_EQ(joint->GetStiffness(), stiffness);
    EXPECT_FLOAT_EQ(joint->GetDamping(), damping);

    b2Vec2 start = box->GetPosition();
    b2Vec2 goal(1.5f, 2.0f);
    for (int i = 1; i <= 30; ++i) {
        b2Vec2 along = start + (float(i) / 30) * (goal - start);
        harness.touchMove(touchPoint(along));
        harness.step();
    }
    harness.step(60);
    EXPECT_NEAR(box->GetPosition().x, goal.x, 0.1f);
    EXPECT_NEAR(box->GetPosition().y, goal.y, 0.1f);

    harness.touchUp(touchPoint(goal));
    EXPECT_EQ(node->getMouseJoint(), nullptr);
    EXPECT_EQ(node->getWorld()->GetJointCount(), 0);
    harness.step(60);
    EXPECT_LT(box->GetPosition().y, 1.0f); // let go: it fell
}

TEST_F(PhysicsNodeTest, StaticKinematicAndEmptyPlacesGrabNothing) {
    const b2Vec2 places[] = {
        {0, -0.5f}, {-1.8f, 2.5f}, {2, 3}, {-2.5f, 1.2f}}; // ground, shelf, lift, air
    for (b2Vec2 place : places) {
        SCOPED_TRACE(place.x);
        harness.touchDown(touchPoint(place));
        EXPECT_EQ(node->getMouseJoint(), nullptr);
        EXPECT_EQ(node->getTouchedFixture(nullptr), nullptr);
        harness.touchUp(touchPoint(place));
    }
}

TEST_F(PhysicsNodeTest, ASecondFingerNeitherGrabsNorLetsGoOfTheFirst) {
    b2Body* box = body("box");
    b2Body* ball = body("ball");
    harness.touchDown(touchPoint(box->GetPosition()), 0);
    ASSERT_NE(node->getMouseJoint(), nullptr);
    harness.touchDown(touchPoint(ball->GetPosition()), 1);
    EXPECT_EQ(node->getMouseJoint()->GetBodyB(), box);
    EXPECT_EQ(node->getWorld()->GetJointCount(), 1);
    // The second finger moving alone does not steer the box.
    b2Vec2 target = node->getMouseJoint()->GetTarget();
    harness.touchMove(touchPoint({-2, 3}), 1);
    EXPECT_EQ(node->getMouseJoint()->GetTarget(), target);
    harness.touchUp(touchPoint({-2, 3}), 1);
    EXPECT_NE(node->getMouseJoint(), nullptr);
    harness.touchCancel(touchPoint(box->GetPosition()), 0);
    EXPECT_EQ(node->getMouseJoint(), nullptr);
}

// Two fingers moving in one event, in view coordinates.
void moveBoth(eng::Vec2 first, eng::Vec2 second) {
    eng::Director::getInstance()->getEventDispatcher()->touchesMoved({{0, first}, {1, second}});
}
void downBoth(eng::Vec2 first, eng::Vec2 second) {
    eng::Director::getInstance()->getEventDispatcher()->touchesBegan({{0, first}, {1, second}});
}

TEST_F(PhysicsNodeTest, PinchZoomScalesAboutTheFingersAndFollowsThem) {
    // Fingers in empty sky, 100 points apart, spread to 200 while their
    // midpoint moves from (200, 100) to (210, 120).
    downBoth({150, 100}, {250, 100});
    EXPECT_EQ(node->getMouseJoint(), nullptr);
    const eng::Vec2 middle{210, 120}, shift{10, 20};
    b2Vec2 underMiddle = node->screenToWorld(middle);
    moveBoth({110, 120}, {310, 120});
    EXPECT_FLOAT_EQ(node->getScale(), 2 * kScale);
    // The world point under the midpoint stays with it, and moves as the fingers moved.
    eng::Vec2 landed = node->worldToScreen(underMiddle);
    EXPECT_NEAR(landed.x, middle.x + shift.x, 1e-3f);
    EXPECT_NEAR(landed.y, middle.y + shift.y, 1e-3f);
    // Without spreading, the world slides with the fingers.
    moveBoth({130, 160}, {330, 160});
    EXPECT_FLOAT_EQ(node->getScale(), 2 * kScale);
    landed = node->worldToScreen(underMiddle);
    EXPECT_NEAR(landed.x, middle.x + shift.x + 20, 1e-3f);
    EXPECT_NEAR(landed.y, middle.y + shift.y + 40, 1e-3f);
}

TEST_F(PhysicsNodeTest, PinchingFingersTooCloseMovesButKeepsTheScale) {
    struct Case {
        eng::Vec2 from0, from1, to0, to1;
    };
    // Previous distance of 10 points (the limit), then fingers ending on one point.
    const Case cases[] = {{{100, 100}, {110, 100}, {130, 80}, {160, 80}},
                          {{100, 100}, {200, 100}, {170, 90}, {170, 90}}};
    for (const Case& c : cases) {
        node->setPosition(kOffset);
        node->setScale(kScale);
        downBoth(c.from0, c.from1);
        moveBoth(c.to0, c.to1);
        eng::Vec2 shift = (c.to0 + c.to1) * 0.5f - (c.from0 + c.from1) * 0.5f;
        EXPECT_FLOAT_EQ(node->getScale(), kScale);
        EXPECT_NEAR(node->getPositionX(), kOffset.x + shift.x, 1e-3f);
        EXPECT_NEAR(node->getPositionY(), kOffset.y - shift.y, 1e-3f); // view y runs down
        eng::Director::getInstance()->getEventDispatcher()->touchesEnded({{0, c.to0}, {1, c.to1}});
    }
}

class FixedNode : public b2dRUBENode {
  public:
    static FixedNode* create() { return eng::createAutoreleased<FixedNode>(); }
    bool allowPinchZoom() override { return false; }
    std::string getFilename() override { return "node.json"; }
};

TEST_F(PhysicsNodeTest, ANodeThatRefusesPinchingStaysPut) {
    FixedNode* fixed = FixedNode::create();
    fixed->loadWorld(kOffset, kScale); // its own file name
    ASSERT_NE(fixed->getWorld(), nullptr);
    harness.scene()->addChild(fixed, 5);
    node->removeFromParent();
    downBoth({150, 100}, {250, 100});
    moveBoth({110, 120}, {310, 120});
    EXPECT_EQ(fixed->getPosition(), kOffset);
    EXPECT_FLOAT_EQ(fixed->getScale(), kScale);
}

TEST_F(PhysicsNodeTest, ClearingAndRemovingTakeSpritesAlong) {
    b2Body* box = body("box");
    harness.touchDown(touchPoint(box->GetPosition()));
    ASSERT_NE(node->getMouseJoint(), nullptr);
    // Removing the held body lets go of it and drops its picture.
    node->removeBodyFromWorld(box);
    EXPECT_EQ(node->getMouseJoint(), nullptr);
    EXPECT_EQ(node->getSpriteWithImageName("boxImage"), nullptr);
    EXPECT_EQ(node->getChildrenCount(), 3u);
    harness.touchUp({0, 0});
    harness.step(5);

    for (const auto& info : node->getImageInfos())
        if (info->name == "banner") {
            node->removeImageFromWorld(info.get());
            break;
        }
    EXPECT_EQ(node->getSpriteWithImageName("banner"), nullptr);
    EXPECT_EQ(node->getImageInfos().size(), 2u);

    // Without the grab's ground body nothing can be grabbed any more.
    node->removeBodyFromWorld(node->getMouseJointGroundBody());
    EXPECT_EQ(node->getMouseJointGroundBody(), nullptr);
    harness.touchDown(touchPoint(body("ball")->GetPosition()));
    EXPECT_EQ(node->getMouseJoint(), nullptr);
    harness.touchUp({0, 0});

    node->clear();
    EXPECT_EQ(node->getWorld(), nullptr);
    EXPECT_EQ(node->getMouseJointGroundBody(), nullptr);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_TRUE(node->getImageInfos().empty());
    harness.step(3);                       // nothing to step
    harness.touchDown(touchPoint({0, 1})); // nothing to grab
    EXPECT_EQ(node->getMouseJoint(), nullptr);

    // Loading again starts from nothing: no doubled sprites.
    node->loadWorld("node.json", {10, 20}, 50);
    node->loadWorld("node.json", kOffset, kScale);
    EXPECT_EQ(node->getChildrenCount(), 4u);
    EXPECT_EQ(node->getWorld()->GetBodyCount(), 6); // five of the scene and the grab's ground
}

TEST_F(PhysicsNodeTest, AMissingOrDamagedSceneLeavesAnEmptyNode) {
    for (const char* file : {"nothere.json", "bad/truncated.json"}) {
        SCOPED_TRACE(file);
        LogCapture log;
        node->loadWorld(file, {5, 6}, 7);
        EXPECT_EQ(log.count(file), 1);
        EXPECT_EQ(node->getWorld(), nullptr);
        EXPECT_EQ(node->getChildrenCount(), 0u);
        EXPECT_EQ(node->getPosition(), eng::Vec2(5, 6));
        EXPECT_FLOAT_EQ(node->getScale(), 7);
        harness.touchDown({100, 100});
        harness.step(2);
        harness.touchUp({100, 100});
        EXPECT_EQ(node->getMouseJoint(), nullptr);
    }
}

// Found by fuzzing: joints at odds with each other on immovable bodies can
// make Box2D's solver diverge; the node then stops the world with one line
// instead of moving its pictures to NaN.
TEST_F(PhysicsNodeTest, AWorldThatDivergesStopsWithOneLine) {
    LogCapture log;
    node->loadWorld("diverging.json", kOffset, kScale);
    ASSERT_NE(node->getWorld(), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return node->isStalled(); }, 5.0));
    EXPECT_EQ(log.count("diverging.json"), 1);
    harness.step(30);
    EXPECT_EQ(log.count("diverging.json"), 1);
    for (const auto& info : node->getImageInfos()) {
        EXPECT_TRUE(std::isfinite(info->sprite->getPositionX())) << info->name;
        EXPECT_TRUE(std::isfinite(info->sprite->getPositionY())) << info->name;
    }
    node->loadWorld("node.json", kOffset, kScale); // a new load runs again
    EXPECT_FALSE(node->isStalled());
}

TEST_F(PhysicsNodeTest, NamesAndSuggestedPlacement) {
    EXPECT_EQ(b2dBasicRUBENode::create()->getFilename(), "");
    EXPECT_EQ(node->getFilename(), "images.json");
    EXPECT_TRUE(node->allowPinchZoom());
    EXPECT_FLOAT_EQ(node->getMaxTorque(), 2500);
    node->setMaxTorque(10);
    EXPECT_FLOAT_EQ(node->getMaxTorque(), 10);
    EXPECT_FLOAT_EQ(node->initialWorldOffset().x, 540 * 475.0f / 1024);
    EXPECT_NEAR(node->initialWorldOffset().y, 960 * 397.0f / 768, 1e-3f);
    EXPECT_FLOAT_EQ(node->initialWorldScale(), 960);
    b2Body* box = body("box");
    EXPECT_EQ(node->getAnySpriteOnBody(box), node->getSpriteWithImageName("boxImage"));
    EXPECT_EQ(node->getAnySpriteOnBody(nullptr), node->getSpriteWithImageName("banner"));
}

// The same scene and the same touches give the same world, frame for frame.
std::vector<float> playOnce() {
    Harness harness({.graphics = false, .assets = false});
    eng::FileUtils::getInstance().addSearchPath(CAPECREW_TEST_FIXTURES "/rube");
    eng::Scene* scene = eng::Scene::create();
    b2dRUBENode* node = b2dRUBENode::create();
    node->loadWorld("node.json", kOffset, kScale);
    scene->addChild(node);
    harness.run(scene);
    // The box, dragged up and to the right by one finger over half a second.
    harness.touchDown({270, 300});
    EXPECT_NE(node->getMouseJoint(), nullptr);
    for (int i = 1; i <= 30; ++i) {
        harness.step();
        harness.touchMove(eng::Vec2{270, 300} + eng::Vec2{60, 220} * (i / 30.0f));
    }
    harness.touchUp({330, 520});
    harness.step(40);
    std::vector<float> state;
    for (b2Body* b = node->getWorld()->GetBodyList(); b; b = b->GetNext())
        state.insert(state.end(), {b->GetPosition().x, b->GetPosition().y, b->GetAngle()});
    return state;
}

TEST(PhysicsNodeDeterminism, TheSamePlayGivesTheSameWorld) {
    std::vector<float> first = playOnce();
    std::vector<float> second = playOnce();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

class PhysicsNodePicture : public PhysicsNodeTest {
  protected:
    PhysicsNodePicture() : PhysicsNodeTest({.graphics = true, .assets = false}) {}
};

TEST_F(PhysicsNodePicture, TheSceneAfterAFewSteps) {
    node->setDebugDrawEnabled(true);
    harness.step(45);
    std::string path = Harness::outputDir() + "physics_node.png";
    ASSERT_TRUE(harness.screenshot(path));
    // The box's picture (light brown inside its dark border) where its body is.
    b2Body* box = body("box");
    eng::Color4B inside = harness.pixel(touchPoint(box->GetPosition() + b2Vec2(0.1f, 0.05f)));
    EXPECT_TRUE(near(inside, {200, 140, 70, 255}, 8)) << inside;
    // The tall green picture on the shelf, 150 points high, centred 0.8 above it.
    eng::Vec2 tallCentre = touchPoint({-1.8f, 3.3f});
    EXPECT_TRUE(near(harness.pixel(tallCentre), {40, 170, 70, 255}, 8));
    EXPECT_TRUE(near(harness.pixel(tallCentre + eng::Vec2(0, 70)), {40, 170, 70, 255}, 8));
    EXPECT_FALSE(near(harness.pixel(tallCentre + eng::Vec2(0, 80)), {40, 170, 70, 255}, 8));
}

} // namespace
} // namespace capecrew::test
