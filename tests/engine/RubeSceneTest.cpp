// The RUBE scene loader on the scene made by tools/make_test_scene.py: world
// settings, bodies, fixtures of every shape, joints of every kind, images
// and custom properties, read the same whether the file writes its floats
// as numbers or as hex digits; defaults for what the editor leaves out; and
// the lookups by name and by property.

#include "engine/rube/RubeScene.h"
#include "engine/core/FileUtils.h"
#include "tests/harness/Harness.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace capecrew::test {
namespace {

// Loads scenes and compares what Box2D and the scene object report with values known beforehand.
// The parameterised tests run once for the plain file and once for the hex one, with the same
// expectations for both; their fixture loads the file before the test body, and its helpers fetch
// objects by name. The remaining tests read files or short JSON strings themselves and cover
// defaults, number forms and the simulation of loaded worlds. The caller owns the world a load
// returns, while the scene holds plain pointers into it, so the world has to stay alive while
// those pointers are used.
constexpr float kEps = 1e-6f;

// The default tolerance is absolute, so it tightens as values grow. Neighbouring floats between 16
// and 32 lie about 1.9e-6 apart, which means that an expected 22 has to match exactly.
void expectVec(b2Vec2 actual, float x, float y, float eps = kEps) {
    EXPECT_NEAR(actual.x, x, eps);
    EXPECT_NEAR(actual.y, y, eps);
}

class RubeSceneTest : public ::testing::TestWithParam<const char*> {
  protected:
    // The constructor runs before SetUp, so the search path is in place when the scene file is
    // opened.
    RubeSceneTest() : harness({.graphics = false, .assets = false}) {
        eng::FileUtils::getInstance().addSearchPath(CAPECREW_TEST_FIXTURES "/rube");
    }
    // A fatal failure in SetUp makes googletest skip the test body, which is why the tests use the
    // world without checking it again.
    void SetUp() override {
        world = scene.readFromFile(GetParam());
        ASSERT_NE(world, nullptr);
    }
    // A fatal assertion needs a function returning void, so a missing name is reported with EXPECT
    // and the null is still returned.
    b2Body* body(const char* name) {
        b2Body* found = scene.getBodyByName(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    b2Fixture* fixture(const char* name) {
        b2Fixture* found = scene.getFixtureByName(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The caller names both the class and Box2D's type tag, and the two must agree, because
    // static_cast checks nothing itself. A missing joint is compared as e_unknownJoint, so it
    // fails the type check as well without being dereferenced.
    template <class J> J* joint(const char* name, b2JointType type) {
        b2Joint* found = scene.getJointByName(name);
        EXPECT_NE(found, nullptr) << name;
        EXPECT_EQ(found ? found->GetType() : e_unknownJoint, type) << name;
        return static_cast<J*>(found);
    }

    Harness harness;
    eng::RubeScene scene;
    // Declared last and therefore destroyed first, while the scene and the harness still exist.
    std::unique_ptr<b2World> world;
};

TEST_P(RubeSceneTest, WorldSettingsAndProperties) {
    expectVec(world->GetGravity(), 0, -10);
    EXPECT_TRUE(world->GetAllowSleeping());
    EXPECT_TRUE(world->GetAutoClearForces());
    EXPECT_TRUE(world->GetWarmStarting());
    EXPECT_TRUE(world->GetContinuousPhysics());
    EXPECT_FALSE(world->GetSubStepping());
    // Box2D takes the iteration counts and the time step as arguments of Step and does not keep
    // them in the world, so the scene has to hand them out separately.
    const eng::RubeWorldSettings& settings = scene.getWorldSettings();
    EXPECT_EQ(settings.velocityIterations, 8);
    EXPECT_EQ(settings.positionIterations, 3);
    EXPECT_FLOAT_EQ(settings.stepsPerSecond, 60);
    EXPECT_EQ(settings.collisionBitplanes, (std::vector<std::string>{"ground", "crate", "", ""}));

    const eng::RubeProperties& properties = scene.getWorldProperties();
    // The seven are level, wind, title, night, spawn, origin and sky.
    EXPECT_EQ(properties.size(), 7u);
    EXPECT_EQ(properties.getInt("level"), 3);
    EXPECT_FLOAT_EQ(properties.getFloat("wind"), 0.5f);
    EXPECT_EQ(properties.getString("title"), "harbour");
    EXPECT_TRUE(properties.getBool("night"));
    expectVec(properties.getVec2("spawn"), 1, 2);
    EXPECT_TRUE(properties.hasVec2("origin")); // written as the bare 0
    // The fallback differs from the stored value, so a result of (0, 0) shows that the property
    // was read and not replaced by the default.
    expectVec(properties.getVec2("origin", {5, 5}), 0, 0);
    EXPECT_EQ(properties.getColor("sky"), (eng::RubeColor{10, 20, 30, 255}));
    // Each getter sees only its own type.
    EXPECT_EQ(properties.getInt("wind", -1), -1);
    EXPECT_FALSE(properties.hasFloat("level"));
    EXPECT_EQ(properties.getString("nothing", "none"), "none");
}

TEST_P(RubeSceneTest, BodiesKeepEveryField) {
    // The scene's list and Box2D's own count are compared separately, so a body that was created
    // but not listed would show up.
    ASSERT_EQ(scene.getBodies().size(), 8u);
    EXPECT_EQ(world->GetBodyCount(), 8);
    EXPECT_EQ(body("ground")->GetType(), b2_staticBody);

    b2Body* crate = body("crate");
    EXPECT_EQ(crate->GetType(), b2_dynamicBody);
    expectVec(crate->GetPosition(), 0, 2);
    EXPECT_NEAR(crate->GetAngle(), 0.3f, kEps);
    EXPECT_TRUE(crate->IsAwake());
    EXPECT_NEAR(crate->GetLinearDamping(), 0.1f, kEps);
    EXPECT_NEAR(crate->GetAngularDamping(), 0.2f, kEps);
    EXPECT_FLOAT_EQ(crate->GetGravityScale(), 1); // left out: 1
    EXPECT_NEAR(crate->GetMass(), 2.0f, 1e-5f);   // density 2, one square unit

    b2Body* ball = body("ball");
    EXPECT_TRUE(ball->IsBullet());
    expectVec(ball->GetLinearVelocity(), 1, 0);
    EXPECT_FLOAT_EQ(ball->GetAngularVelocity(), 2);
    EXPECT_FLOAT_EQ(ball->GetGravityScale(), 0.5f);

    b2Body* lift = body("lift");
    EXPECT_EQ(lift->GetType(), b2_kinematicBody);
    expectVec(lift->GetLinearVelocity(), 0, 0.5f);

    b2Body* sleeper = body("sleeper");
    EXPECT_FALSE(sleeper->IsSleepingAllowed());
    EXPECT_TRUE(sleeper->IsFixedRotation());
    EXPECT_FALSE(sleeper->IsEnabled()); // "active": false
    EXPECT_FALSE(sleeper->IsAwake());   // "awake" left out: asleep

    // Mass data from the file replaces what the fixture gives; I is about the origin.
    b2Body* wheel = body("wheel");
    EXPECT_FLOAT_EQ(wheel->GetMass(), 3);
    expectVec(wheel->GetLocalCenter(), 0.1f, 0);
    // Box2D keeps inertia about the centre of mass: 2 - 3 * 0.1 * 0.1 = 1.97. GetInertia adds the
    // 0.03 back, so the file's value returns only if mass, centre and inertia were set together.
    EXPECT_NEAR(wheel->GetInertia(), 2.0f, 1e-5f);
}

TEST_P(RubeSceneTest, FixturesOfEveryShape) {
    // Nine fixtures on the ground, of which a one-point and a nine-point polygon are dropped.
    int groundFixtures = 0;
    for (b2Fixture* f = body("ground")->GetFixtureList(); f; f = f->GetNext())
        ++groundFixtures;
    EXPECT_EQ(groundFixtures, 7);
    // Dropping a polygon is not an error: the scene still loads, and the name simply finds
    // nothing. Box2D allows at most eight vertices by default, which the nonagon exceeds.
    EXPECT_EQ(scene.getFixtureByName("onePoint"), nullptr);
    EXPECT_EQ(scene.getFixtureByName("nonagon"), nullptr);

    b2Fixture* floor = fixture("floor");
    // The type check has to be fatal and come before m_count, since the cast to a polygon is
    // unchecked.
    ASSERT_EQ(floor->GetType(), b2Shape::e_polygon);
    EXPECT_EQ(static_cast<b2PolygonShape*>(floor->GetShape())->m_count, 4);
    EXPECT_NEAR(floor->GetFriction(), 0.6f, kEps);
    EXPECT_EQ(floor->GetFilterData().categoryBits, 2);
    // 65533 is 65535 - 2, every category except the floor's own. The negative group below means
    // that fixtures sharing it do not collide with one another.
    EXPECT_EQ(floor->GetFilterData().maskBits, 65533);
    EXPECT_EQ(floor->GetFilterData().groupIndex, -3);
    EXPECT_EQ(scene.getCustomProperties(floor).getString("surface"), "stone");
    EXPECT_FLOAT_EQ(scene.getCustomProperties(floor).getFloat("grip"), 0.75f);

    // An open chain without ghosts gets its end segments extended straight on.
    auto* rim = static_cast<b2ChainShape*>(fixture("rim")->GetShape());
    ASSERT_EQ(rim->GetType(), b2Shape::e_chain);
    EXPECT_EQ(rim->m_count, 3);
    expectVec(rim->m_prevVertex, -10, 11.5f);
    expectVec(rim->m_nextVertex, -8, 0.5f);
    EXPECT_FLOAT_EQ(fixture("rim")->GetFriction(), 0); // left out: 0, not Box2D's 0.2

    // A closed chain (first vertex repeated) becomes a loop of four corners.
    auto* wall = static_cast<b2ChainShape*>(fixture("wall")->GetShape());
    ASSERT_EQ(wall->GetType(), b2Shape::e_chain);
    EXPECT_EQ(wall->m_count, 5); // Box2D repeats the first corner itself
    // For a loop Box2D takes the neighbours from the ring itself: the previous vertex is the last
    // distinct corner and the next vertex is the second corner.
    expectVec(wall->m_prevVertex, 12, 2);
    expectVec(wall->m_nextVertex, 14, 0);
    auto* oldLoop = static_cast<b2ChainShape*>(fixture("oldLoop")->GetShape());
    // Three corners plus the repeated first one.
    EXPECT_EQ(oldLoop->m_count, 4);

    auto* twoPoints = static_cast<b2EdgeShape*>(fixture("twoPoints")->GetShape());
    ASSERT_EQ(twoPoints->GetType(), b2Shape::e_edge);
    // A two-sided edge collides from both sides and ignores its ghost vertices. The ledge below is
    // one-sided and does need vertex0 and vertex3.
    EXPECT_FALSE(twoPoints->m_oneSided);
    expectVec(twoPoints->m_vertex2, -3, 3);
    auto* ledge = static_cast<b2EdgeShape*>(fixture("ledge")->GetShape());
    EXPECT_TRUE(ledge->m_oneSided);
    expectVec(ledge->m_vertex0, -9, 4);
    expectVec(ledge->m_vertex3, -5, 4);
    auto* plank = static_cast<b2EdgeShape*>(fixture("plank")->GetShape());
    EXPECT_FALSE(plank->m_oneSided);
    expectVec(plank->m_vertex2, 22, 1.5f);

    // More than one fixture may carry this name, and at(0) takes the first; with an empty list it
    // throws instead of reading past the end.
    b2Fixture* crateBox = scene.getFixturesByName("crateBox").at(0);
    EXPECT_FLOAT_EQ(crateBox->GetDensity(), 2);
    EXPECT_NEAR(crateBox->GetRestitution(), 0.1f, kEps);
    EXPECT_EQ(crateBox->GetFilterData().categoryBits, 1);
    EXPECT_EQ(crateBox->GetFilterData().maskBits, 0xffff);
    EXPECT_EQ(crateBox->GetFilterData().groupIndex, 0);
    EXPECT_FALSE(crateBox->IsSensor());

    auto* ballCircle = static_cast<b2CircleShape*>(fixture("ballCircle")->GetShape());
    ASSERT_EQ(ballCircle->GetType(), b2Shape::e_circle);
    EXPECT_FLOAT_EQ(ballCircle->m_radius, 0.25f);
    expectVec(ballCircle->m_p, 0, 0);
    b2Fixture* sensor = fixture("ballSensor");
    EXPECT_TRUE(sensor->IsSensor());
    expectVec(static_cast<b2CircleShape*>(sensor->GetShape())->m_p, 0.1f, 0);
}

TEST_P(RubeSceneTest, JointsOfEveryKind) {
    ASSERT_EQ(scene.getJoints().size(), 10u);
    EXPECT_EQ(world->GetJointCount(), 10);

    // The bodies are compared by pointer, which also shows that A and B were not swapped; the
    // anchors, the limits and the motor's sign all depend on that order.
    auto* hinge = joint<b2RevoluteJoint>("hinge", e_revoluteJoint);
    EXPECT_EQ(hinge->GetBodyA(), body("ground"));
    EXPECT_EQ(hinge->GetBodyB(), body("pendulum"));
    expectVec(hinge->GetLocalAnchorA(), 8, 5);
    expectVec(hinge->GetLocalAnchorB(), 0, 2);
    EXPECT_NEAR(hinge->GetReferenceAngle(), 0.1f, kEps);
    EXPECT_TRUE(hinge->IsLimitEnabled());
    EXPECT_FLOAT_EQ(hinge->GetLowerLimit(), -0.5f);
    EXPECT_FLOAT_EQ(hinge->GetUpperLimit(), 0.5f);
    EXPECT_TRUE(hinge->IsMotorEnabled());
    EXPECT_FLOAT_EQ(hinge->GetMotorSpeed(), 1);
    EXPECT_FLOAT_EQ(hinge->GetMaxMotorTorque(), 10);
    EXPECT_FLOAT_EQ(scene.getCustomProperties(hinge).getFloat("strength"), 1.5f);

    // The older "localAxis1" key, normalised.
    auto* slider = joint<b2PrismaticJoint>("slider", e_prismaticJoint);
    expectVec(slider->GetLocalAxisA(), 0, 1);
    EXPECT_FLOAT_EQ(slider->GetLowerLimit(), -1);
    EXPECT_FLOAT_EQ(slider->GetUpperLimit(), 2);
    EXPECT_FLOAT_EQ(slider->GetMaxMotorForce(), 5);
    EXPECT_TRUE(slider->IsMotorEnabled());

    // Frequency 0: a rigid rod.
    auto* rod = joint<b2DistanceJoint>("rod", e_distanceJoint);
    EXPECT_FLOAT_EQ(rod->GetLength(), 2);
    // Equal minimum and maximum lengths are what make the rod rigid in Box2D. A stiffness of 0
    // alone would leave the distance free between the two.
    EXPECT_FLOAT_EQ(rod->GetMinLength(), 2);
    EXPECT_FLOAT_EQ(rod->GetMaxLength(), 2);
    EXPECT_FLOAT_EQ(rod->GetStiffness(), 0);
    EXPECT_TRUE(rod->GetCollideConnected());

    // Springs are tuned from the finished bodies' masses.
    float stiffness = 0, damping = 0;
    auto* spring = joint<b2DistanceJoint>("spring", e_distanceJoint);
    // The expected values are worked out here by Box2D's own helper from 4 Hz, a damping ratio of
    // 0.5 and the masses of the joined bodies. Stiffness is mass times the squared angular
    // frequency, about 25.13 * 25.13 = 632 per unit of mass, so a loader that tuned the spring
    // before the masses were final would get another number.
    b2LinearStiffness(stiffness, damping, 4.0f, 0.5f, spring->GetBodyA(), spring->GetBodyB());
    // Without this check, two zeros would also pass the comparison below.
    EXPECT_GT(stiffness, 0);
    EXPECT_FLOAT_EQ(spring->GetStiffness(), stiffness);
    EXPECT_FLOAT_EQ(spring->GetDamping(), damping);
    EXPECT_FLOAT_EQ(spring->GetLength(), 1.5f);
    EXPECT_LE(spring->GetMinLength(), b2_linearSlop); // Box2D's shortest

    auto* axle = joint<b2WheelJoint>("axle", e_wheelJoint);
    b2LinearStiffness(stiffness, damping, 4.0f, 0.7f, axle->GetBodyA(), axle->GetBodyB());
    EXPECT_FLOAT_EQ(axle->GetStiffness(), stiffness);
    EXPECT_FLOAT_EQ(axle->GetDamping(), damping);
    expectVec(axle->GetLocalAxisA(), 0, 1);
    EXPECT_FLOAT_EQ(axle->GetMotorSpeed(), -2);
    EXPECT_FLOAT_EQ(axle->GetMaxMotorTorque(), 20);

    auto* glue = joint<b2WeldJoint>("glue", e_weldJoint);
    // A weld resists turning, so its stiffness comes from the bodies' rotational inertia and not
    // from their mass.
    b2AngularStiffness(stiffness, damping, 2.0f, 0.3f, glue->GetBodyA(), glue->GetBodyB());
    EXPECT_FLOAT_EQ(glue->GetStiffness(), stiffness);
    EXPECT_NEAR(glue->GetReferenceAngle(), 0.2f, kEps);

    auto* drag = joint<b2FrictionJoint>("drag", e_frictionJoint);
    EXPECT_FLOAT_EQ(drag->GetMaxForce(), 3);
    EXPECT_FLOAT_EQ(drag->GetMaxTorque(), 1);

    auto* drive = joint<b2MotorJoint>("drive", e_motorJoint);
    expectVec(drive->GetLinearOffset(), 1, 2);
    EXPECT_NEAR(drive->GetAngularOffset(), 0.4f, kEps);
    EXPECT_FLOAT_EQ(drive->GetMaxForce(), 50);
    EXPECT_FLOAT_EQ(drive->GetMaxTorque(), 5);
    EXPECT_NEAR(drive->GetCorrectionFactor(), 0.3f, kEps);

    // A rope: no farther than its length, free to come closer.
    auto* rope = joint<b2DistanceJoint>("rope", e_distanceJoint);
    EXPECT_FLOAT_EQ(rope->GetMaxLength(), 3);
    EXPECT_LE(rope->GetMinLength(), b2_linearSlop);
    EXPECT_FLOAT_EQ(rope->GetStiffness(), 0);

    auto* grab = joint<b2MouseJoint>("grab", e_mouseJoint);
    expectVec(grab->GetTarget(), 1, 3);
    // Box2D's definition has a single target, which sets both the grabbed point and the goal. The
    // two can differ, (0, 2) here against (1, 3), only if the joint is made at the grabbed point
    // and its target is moved afterwards.
    expectVec(grab->GetAnchorB(), 0, 2); // the grabbed point, in the world
    EXPECT_FLOAT_EQ(grab->GetMaxForce(), 100);
    b2LinearStiffness(stiffness, damping, 5.0f, 0.7f, grab->GetBodyA(), grab->GetBodyB());
    EXPECT_FLOAT_EQ(grab->GetStiffness(), stiffness);
}

TEST_P(RubeSceneTest, ImagesWithTheirPlacement) {
    const std::vector<eng::RubeImage>& images = scene.getImages();
    ASSERT_EQ(images.size(), 5u);

    const eng::RubeImage* crate = scene.getImageByName("crateImage");
    ASSERT_NE(crate, nullptr);
    // Addresses are compared: the lookup returns the entry in the scene's own list and not a copy,
    // so the pointer is good only as long as that list is unchanged.
    EXPECT_EQ(crate, &images[0]);
    EXPECT_EQ(crate->file, "crate.png");
    EXPECT_EQ(crate->body, body("crate"));
    // The index counts bodies in the scene's list from 0, and the image carries both this number
    // and the body pointer.
    EXPECT_EQ(crate->bodyIndex, 1);
    EXPECT_NEAR(crate->renderOrder, 2.7f, kEps);
    // Tint and opacity stay separate. The alpha of 128 is not multiplied by the 0.5 below, so
    // drawing code has to combine them.
    EXPECT_EQ(crate->colorTint, (eng::RubeColor{255, 200, 100, 128}));
    EXPECT_FLOAT_EQ(crate->opacity, 0.5f);
    EXPECT_EQ(crate->filter, 1); // left out: smooth
    EXPECT_FALSE(crate->flip);
    EXPECT_EQ(crate->customProperties.getString("layer"), "front");

    const eng::RubeImage* ball = scene.getImageByName("ballImage");
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->flip);
    EXPECT_EQ(ball->filter, 0);
    EXPECT_FLOAT_EQ(ball->scale, 0.5f);
    EXPECT_NEAR(ball->renderOrder, -0.5f, kEps);
    EXPECT_NEAR(ball->angle, 0.5f, kEps);
    expectVec(ball->center, 0.05f, 0);
    EXPECT_EQ(ball->colorTint, (eng::RubeColor{255, 255, 255, 255})); // left out: white

    // A free image: world coordinates, its file's ".." folded away.
    const eng::RubeImage* sky = scene.getImageByName("sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->body, nullptr);
    // With no body, the pointer is null and the index is -1, the same value getBodyIndex gives for
    // null.
    EXPECT_EQ(sky->bodyIndex, -1);
    EXPECT_EQ(sky->file, "sky.png");
    expectVec(sky->center, 2, 5);
    EXPECT_FLOAT_EQ(sky->aspectScale, 1.5f);
    EXPECT_FLOAT_EQ(sky->scale, 3);

    EXPECT_EQ(scene.getImagesByName("crateImage").size(), 2u);
    // Asking with a null body selects the free images.
    EXPECT_EQ(scene.getImagesOnBody(nullptr), (std::vector<const eng::RubeImage*>{sky}));
    EXPECT_EQ(scene.getImagesOnBody(scene.getBodiesByName("crate").at(1)).size(), 2u);
}

TEST_P(RubeSceneTest, LookupsByNameIndexAndProperty) {
    std::vector<b2Body*> crates = scene.getBodiesByName("crate");
    ASSERT_EQ(crates.size(), 2u);
    EXPECT_EQ(scene.getBodyByName("crate"), crates[0]); // the first in the file
    expectVec(crates[1]->GetPosition(), -3, 2);
    EXPECT_EQ(scene.getBodyByName("nobody"), nullptr);
    EXPECT_TRUE(scene.getBodiesByName("nobody").empty());
    EXPECT_EQ(scene.getBodyName(crates[1]), "crate");
    // The index tells apart two bodies that share a name.
    EXPECT_EQ(scene.getBodyIndex(crates[1]), 6);
    EXPECT_EQ(scene.getBodyIndex(nullptr), -1);
    EXPECT_EQ(scene.getFixtureName(fixture("ballSensor")), "ballSensor");
    EXPECT_EQ(scene.getJointName(scene.getJointByName("rope")), "rope");
    EXPECT_EQ(scene.getJointsByName("rope").size(), 1u);
    EXPECT_EQ(scene.getJointByName("nothing"), nullptr);

    // Searches by property need name, type and value to match: the ball has 25 points, the second
    // crate 5 and the first crate 10, so each search finds one body.
    EXPECT_EQ(scene.getBodiesByCustomInt("points", 25), (std::vector<b2Body*>{body("ball")}));
    EXPECT_EQ(scene.getBodiesByCustomInt("points", 5), (std::vector<b2Body*>{crates[1]}));
    EXPECT_EQ(scene.getBodiesByCustomBool("loot", true), (std::vector<b2Body*>{crates[0]}));
    EXPECT_EQ(scene.getBodiesByCustomString("kind", "ground"),
              (std::vector<b2Body*>{body("ground")}));
    EXPECT_TRUE(scene.getBodiesByCustomFloat("points", 25).empty()); // an int, not a float
    EXPECT_EQ(scene.getCustomProperties(crates[0]).getInt("points"), 10);
    // Objects this scene did not build have no properties.
    b2BodyDef def;
    // The body is made directly in the world after loading, so the scene has no record of its
    // pointer; the lookup answers with an empty set and does not fail.
    EXPECT_TRUE(scene.getCustomProperties(world->CreateBody(&def)).empty());
}

// Each file in the list runs the whole set of parameterised tests once more.
INSTANTIATE_TEST_SUITE_P(NumberForms, RubeSceneTest,
                         ::testing::Values("full.json", "full_hex.json"), [](const auto& info) {
                             // Test names may not contain a dot, so the file name cannot serve as
                             // one. The parameter is a char pointer, and the conversion to
                             // std::string makes == compare text and not addresses. Another file
                             // would need a name of its own here, as googletest refuses
                             // duplicates.
                             return std::string(info.param) == "full.json" ? "Plain" : "Hex";
                         });

class RubeSceneText : public ::testing::Test {
  protected:
    // Returns null after a non-fatal failure, so callers assert on the result. They must also keep
    // it: the scene's pointers lead into this world.
    std::unique_ptr<b2World> read(const std::string& text) {
        std::string error;
        auto world = scene.readFromString(text, "inline.json", error);
        EXPECT_NE(world, nullptr) << error;
        return world;
    }
    eng::RubeScene scene;
};

TEST_F(RubeSceneText, PlainAndHexScenesRunAlike) {
    Harness harness({.graphics = false, .assets = false});
    eng::FileUtils::getInstance().addSearchPath(CAPECREW_TEST_FIXTURES "/rube");
    // A second scene object is needed because another load into the first would replace its
    // bodies.
    eng::RubeScene hexScene;
    std::unique_ptr<b2World> plain = scene.readFromFile("full.json");
    std::unique_ptr<b2World> hex = hexScene.readFromFile("full_hex.json");
    ASSERT_TRUE(plain && hex);
    // 120 steps of 1/60 make two seconds, with identical arguments for both worlds so that only
    // the loaded values could make them differ.
    for (int i = 0; i < 120; ++i) {
        plain->Step(1.0f / 60, 8, 3);
        hex->Step(1.0f / 60, 8, 3);
    }
    const auto& a = scene.getBodies();
    const auto& b = hexScene.getBodies();
    ASSERT_EQ(a.size(), b.size());
    bool moved = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Compared exactly on purpose: Box2D repeats a run bit for bit from the same input in the
        // same order, so a float read one digit off may show as a different end position.
        EXPECT_EQ(a[i]->GetPosition(), b[i]->GetPosition()) << scene.getBodyName(a[i]);
        EXPECT_EQ(a[i]->GetAngle(), b[i]->GetAngle()) << scene.getBodyName(a[i]);
        moved = moved || a[i]->GetPosition().y < 1.5f;
    }
    EXPECT_TRUE(moved); // the world really ran
}

// Found by fuzzing: a spring's far stop at the largest float turned into NaN
// when multiplied by a joint mass of 0 (a static and a kinematic body), and
// the NaN reached every body of the island.
TEST_F(RubeSceneText, ASpringOnAMasslessBodyStaysFinite) {
    Harness harness({.graphics = false, .assets = false});
    eng::FileUtils::getInstance().addSearchPath(CAPECREW_TEST_FIXTURES "/rube");
    std::unique_ptr<b2World> world = scene.readFromFile("massless_spring.json");
    ASSERT_NE(world, nullptr);
    for (int i = 0; i < 60; ++i)
        world->Step(1.0f / 60, 8, 3);
    for (b2Body* body : scene.getBodies()) {
        // IsValid is false if either coordinate is infinite or NaN.
        EXPECT_TRUE(body->GetPosition().IsValid()) << scene.getBodyName(body);
        EXPECT_TRUE(std::isfinite(body->GetAngle())) << scene.getBodyName(body);
    }
    // Sixty steps of 1/60 make one second. The wider tolerance leaves room for rounding that adds
    // up over the steps.
    EXPECT_NEAR(scene.getBodyByName("mover")->GetPosition().x, 1.5f, 1e-3f);
}

TEST_F(RubeSceneText, LeftOutKeysTakeTheFormatsDefaults) {
    auto world = read(R"({"body": [{"type": 2, "fixture": [{"circle": {"radius": 1}}]}]})");
    // Defined before the null check but called only after it. It has to set gravity and wake the
    // body, because the loaded scene has neither. Thirty steps from rest at gravity 10 drop the
    // body by 10 / 3600 * (1 + 2 + ... + 30) = 1.29, enough to pass the -1 expected below.
    auto fall = [&] {
        world->SetGravity({0, -10});
        scene.getBodies().at(0)->SetAwake(true);
        for (int i = 0; i < 30; ++i)
            world->Step(1.0f / 60, 8, 3);
        return scene.getBodies().at(0)->GetPosition().y;
    };
    ASSERT_NE(world, nullptr);
    expectVec(world->GetGravity(), 0, 0);
    // These defaults differ from those of a bare b2World, which starts with sleeping and warm
    // starting on, so the loader must write them even when the keys are absent.
    EXPECT_FALSE(world->GetAllowSleeping());
    EXPECT_FALSE(world->GetWarmStarting());
    b2Body* body = scene.getBodies().at(0);
    EXPECT_FALSE(body->IsAwake());
    EXPECT_TRUE(body->IsSleepingAllowed());
    EXPECT_TRUE(body->IsEnabled());
    EXPECT_FLOAT_EQ(body->GetGravityScale(), 1);
    EXPECT_EQ(scene.getBodyName(body), "");
    // Without density a dynamic body still weighs 1 and does not turn (Box2D
    // 2.4 would leave it massless and immovable, found by fuzzing).
    EXPECT_FLOAT_EQ(body->GetMass(), 1);
    EXPECT_FLOAT_EQ(body->GetInertia(), 0);
    b2Fixture* fixture = body->GetFixtureList();
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 0);
    EXPECT_FLOAT_EQ(fixture->GetDensity(), 0);
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 1);
    EXPECT_EQ(fixture->GetFilterData().maskBits, 0xffff);
    expectVec(static_cast<b2CircleShape*>(fixture->GetShape())->m_p, 0, 0);
    EXPECT_LT(fall(), -1.0f);

    // This load replaces the scene's contents, but the first world is still held, so the earlier
    // body and fixture pointers stay valid.
    auto empty = read("{}");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetBodyCount(), 0);
    EXPECT_TRUE(scene.getImages().empty());
}

TEST_F(RubeSceneText, FloatsInEveryForm) {
    struct Case {
        const char* written;
        float value;
    };
    // Hex forms are the bits of a 32-bit float, most significant digit first. C2C80000 has the
    // sign bit set, exponent 133 - 127 = 6 and fraction 1.5625, giving -(64 * 1.5625) = -100. Both
    // letter cases appear, and the quotes belong to the JSON text because hex is written as a
    // string.
    const Case cases[] = {{"\"3F000000\"", 0.5f},
                          {"\"bf800000\"", -1.0f},
                          {"\"3f800000\"", 1.0f},
                          {"0", 0.0f},
                          {"1", 1.0f},
                          {"-2.25", -2.25f},
                          {"\"00000000\"", 0.0f},
                          {"\"C2C80000\"", -100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        // The same text is put in two places, a custom property and a vector component, so both
        // ways of reading a float are covered.
        auto world = read(std::string(R"({"customProperties": [{"name": "f", "float": )") +
                          c.written + "}], \"gravity\": {\"x\": " + c.written + "}}");
        ASSERT_NE(world, nullptr);
        // The fallback of 99 matches no row, so a property that was not found cannot pass for a
        // zero. Exact comparison works because every value in the table is representable as a
        // float.
        EXPECT_EQ(scene.getWorldProperties().getFloat("f", 99), c.value);
        EXPECT_EQ(world->GetGravity().x, c.value);
    }
}

} // namespace
} // namespace capecrew::test
