// Particle systems in virtual time: how many particles are born and how long
// they live, the end of emission and automatic removal, where living
// particles go when the emitter or its parent moves, definition files, the
// picture they are drawn with, and the built-in kinds.

#include "engine/ui/ParticleSystem.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/render/LayerColor.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace capecrew::test {
namespace {

// A system whose particles stand still where they are born and live exactly `life`.
eng::ParticleDef steadyDef(float rate, float life,
                           float duration = eng::kParticleDurationInfinity) {
    // The total of 1000 is well above rate x life wherever a test relies on the rate, so the cap
    // does not disturb the count; the test of the cap sets its own total.
    eng::ParticleDef def;
    def.totalParticles = 1000;
    def.emissionRate = rate;
    def.life = life;
    def.duration = duration;
    return def;
}

class ParticleFixture : public ::testing::Test {
  protected:
    // The scene is already running when a test adds its system, so the next step or advance
    // simulates it.
    void SetUp() override {
        scene = eng::Scene::create();
        h.run(scene);
    }
    // The pointer returned is kept alive by the scene only. A test whose system may leave the
    // scene has to hold it in a RefPtr.
    eng::ParticleSystem* add(const eng::ParticleDef& def) {
        eng::ParticleSystem* system = eng::ParticleSystem::createWithDef(def);
        scene->addChild(system);
        return system;
    }
    Harness h{BootDef{.assets = false}};
    // Declared after the harness and so destroyed before it, while the engine is still up.
    eng::RefPtr<eng::Scene> scene;
};

TEST_F(ParticleFixture, EmissionRateAndLifeSetTheNumberAlive) {
    eng::RefPtr<eng::ParticleSystem> system = add(steadyDef(20, 1.0f));
    h.advance(0.5);
    // Births come one by one: 20 a second x 0.5 s = 10, give or take the one that falls on the
    // edge of a step.
    EXPECT_NEAR(static_cast<int>(system->getParticleCount()), 10, 1);
    // Once the first particles die, births and deaths balance at rate x life.
    for (int i = 0; i < 4; ++i) {
        h.advance(0.5);
        EXPECT_NEAR(static_cast<int>(system->getParticleCount()), 20, 1);
    }
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleFixture, TheStandardRateKeepsThePoolFullForTheDefinedLife) {
    eng::ParticleDef flower = eng::ParticleSystem::builtInDef(eng::ParticleKind::Flower);
    // A negative rate asks the system to work out its own, the total divided by the life, which is
    // the rate at which births just replace deaths in a full pool.
    ASSERT_LT(flower.emissionRate, 0); // left to the system
    eng::RefPtr<eng::ParticleSystem> system = add(flower);
    float standard = flower.totalParticles / flower.life;
    EXPECT_FLOAT_EQ(system->getEmissionRate(), standard);
    // Another life later on leaves the standard rate as it was.
    system->setLife(10);
    // With a life of 10 and no variance, no particle dies in the half second below, so the count
    // there is births alone: twice the standard rate x 0.5 s.
    system->setLifeVar(0);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), standard);
    system->setEmissionRate(2 * system->getEmissionRate());
    h.advance(0.5);
    EXPECT_NEAR(static_cast<float>(system->getParticleCount()), 2 * standard * 0.5f, 2);
}

TEST_F(ParticleFixture, TheTotalCapsTheParticlesAlive) {
    // The rate and life would allow 1000 x 5 = 5000 particles, so only the total of 10 can hold
    // the number down. It is checked after each step, because a burst within one step could
    // overshoot.
    eng::ParticleDef def = steadyDef(1000, 5.0f);
    def.totalParticles = 10;
    eng::RefPtr<eng::ParticleSystem> system = add(def);
    for (int i = 0; i < 30; ++i) {
        h.step();
        EXPECT_LE(system->getParticleCount(), 10u);
    }
    EXPECT_EQ(system->getParticleCount(), 10u);
    // Lowering the total drops the surplus of living particles at once, with no step in between.
    system->setTotalParticles(4);
    EXPECT_EQ(system->getParticleCount(), 4u);
}

TEST_F(ParticleFixture, AFiniteDurationStopsEmissionAndParticlesLiveOutTheirLife) {
    // Emission lasts 0.25 s at 60 a second, so about 15 particles are born. The checks at 0.2 s
    // and 0.3 s lie on either side of its end.
    eng::RefPtr<eng::ParticleSystem> system = add(steadyDef(60, 0.5f, 0.25f));
    h.advance(0.2);
    EXPECT_TRUE(system->isActive());
    h.advance(0.1);
    EXPECT_FALSE(system->isActive());
    std::size_t born = system->getParticleCount();
    EXPECT_NEAR(static_cast<int>(born), 15, 1);
    h.advance(0.1); // the first ones are 0.4 s old
    EXPECT_EQ(system->getParticleCount(), born);
    h.advance(0.5); // the last ones, born at 0.25 s, are past 0.5 s of life
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_TRUE(system->isFinished());
    EXPECT_EQ(system->getParent(), scene.get()); // no automatic removal asked for

    // A finished system can be started again, and its duration then counts from the beginning.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    h.advance(0.1);
    EXPECT_GT(system->getParticleCount(), 0u);
    // Stopping ends the births but leaves the living particles; a full second is more than their
    // life of 0.5 s, so the system is finished after it.
    system->stopSystem();
    h.advance(1.0);
    EXPECT_TRUE(system->isFinished());
}

TEST_F(ParticleFixture, AutoRemovalWaitsForTheLastParticle) {
    // The RefPtr is needed here: removal takes away the scene's reference, and the parent is still
    // asked for afterwards.
    eng::RefPtr<eng::ParticleSystem> system = add(steadyDef(100, 0.4f, 0.1f));
    system->setAutoRemoveOnFinish(true);
    // At 0.3 s emission has been over since 0.1 s, but the oldest particle still has 0.1 s to
    // live, so the system has to stay. By 0.7 s the last ones, dead at about 0.5 s, are gone as
    // well.
    h.advance(0.3);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParent(), scene.get());
    h.advance(0.4);
    EXPECT_EQ(system->getParent(), nullptr);

    // An infinite system is never removed by it.
    eng::RefPtr<eng::ParticleSystem> endless = add(steadyDef(100, 0.4f));
    endless->setAutoRemoveOnFinish(true);
    h.advance(2);
    EXPECT_EQ(endless->getParent(), scene.get());
}

TEST_F(ParticleFixture, PositionTypesDecideWhatLivingParticlesFollow) {
    struct Case {
        eng::ParticlePositionType type;
        const char* name;
        eng::Vec2 expectedMove; // of a living particle, in the world
    };
    // The emitter moves by (100, 0) inside its parent; the parent moves by (0, 50).
    const Case cases[] = {
        {eng::ParticlePositionType::Free, "free", {0, 0}},
        {eng::ParticlePositionType::Relative, "relative", {0, 50}},
        {eng::ParticlePositionType::Grouped, "grouped", {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Node* parent = eng::Node::create();
        parent->setPosition(100, 200);
        scene->addChild(parent);
        // Emission ends after 0.05 s, before anything is moved, and a life of 10 s outlasts the
        // test. All the positions compared therefore belong to particles born at the old place,
        // with no newcomers from the new one.
        eng::ParticleDef def = steadyDef(60, 10.0f, 0.05f);
        def.positionType = c.type;
        eng::ParticleSystem* system = eng::ParticleSystem::createWithDef(def);
        system->setPosition(20, 30);
        parent->addChild(system);
        h.advance(0.1);
        std::vector<eng::Vec2> born = system->getParticleWorldPositions();
        ASSERT_FALSE(born.empty());
        // The particles have no speed, so they stay at the parent's position plus the emitter's:
        // (100 + 20, 200 + 30).
        for (eng::Vec2 p : born)
            EXPECT_EQ(p, eng::Vec2(120, 230));

        system->setPosition(120, 30);
        parent->setPosition(100, 250);
        h.step();
        // Free particles stay at (120, 230), relative ones follow the parent to (120, 280), and
        // grouped ones follow both moves to (220, 280).
        for (eng::Vec2 p : system->getParticleWorldPositions())
            EXPECT_EQ(p, eng::Vec2(120, 230) + c.expectedMove);
        // Clears the scene for the next case; the pointer to the system must not be used after
        // this.
        parent->removeFromParent();
    }
}

TEST_F(ParticleFixture, GravityAndSpeedMoveParticlesInTheEmittersUnits) {
    // A duration this short at 60 a second gives exactly one particle, which makes index 0 below
    // the same particle before and after.
    eng::ParticleDef def = steadyDef(60, 10.0f, 0.01f);
    def.angle = 0; // to the right
    def.speed = 60;
    def.gravity = {0, -120};
    eng::ParticleSystem* system = add(def);
    system->setPosition(200, 600);
    system->setScale(2); // every distance doubles in the world
    h.step();
    ASSERT_EQ(system->getParticleCount(), 1u);
    // Taken after the first step, so only the half second that follows counts as movement.
    eng::Vec2 start = system->getParticleWorldPositions()[0];
    h.advance(0.5);
    eng::Vec2 moved = system->getParticleWorldPositions()[0] - start;
    EXPECT_NEAR(moved.x, 2 * 60 * 0.5, 1.0);
    // The expected fall is 2 x 0.5 x 120 x 0.25 = 30 points. The slack is wider than for x because
    // gravity is added up step by step, while the sideways speed is constant.
    EXPECT_NEAR(moved.y, 2 * -0.5 * 120 * 0.25, 4.0); // s = g t^2 / 2, stepped
}

TEST(ParticleFile, ADefinitionFileSetsEveryParameter) {
    Harness h{BootDef{.assets = false}};
    eng::FileUtils::getInstance().addSearchPath(CAPECREW_TEST_FIXTURES);
    // Open before the file is loaded, because the missing picture is reported during creation.
    LogCapture log;
    eng::RefPtr<eng::ParticleSystem> system = eng::ParticleSystem::create("ui/radius_swirl.plist");
    ASSERT_TRUE(system);
    const eng::ParticleDef& def = system->getDef();
    EXPECT_EQ(def.totalParticles, 42);
    EXPECT_FLOAT_EQ(def.duration, 2.5f);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 12.5f); // written as a string
    EXPECT_FLOAT_EQ(def.life, 1.25f);
    EXPECT_FLOAT_EQ(def.lifeVar, 0.25f);
    EXPECT_EQ(def.mode, eng::ParticleEmitterMode::Radius);
    EXPECT_EQ(def.positionType, eng::ParticlePositionType::Grouped);
    EXPECT_EQ(def.posVar, eng::Vec2(4, 6));
    EXPECT_FLOAT_EQ(def.angle, 45);
    EXPECT_FLOAT_EQ(def.endSize, eng::kParticleSameAsStart);
    EXPECT_EQ(def.startColor, eng::Color4F(1, 0.5f, 0.25f, 1)); // alpha 3 clamped to 1
    EXPECT_EQ(def.endColor, eng::Color4F(1, 1, 1, 0));
    EXPECT_FLOAT_EQ(def.startRadius, 80);
    EXPECT_FLOAT_EQ(def.endRadius, 10);
    EXPECT_FLOAT_EQ(def.rotatePerSecond, 90);
    // Gravity is read from the file although the mode is Radius: each value is kept, whichever
    // mode is chosen.
    EXPECT_EQ(def.gravity, eng::Vec2(-3, 36));
    EXPECT_TRUE(def.additive);
    // The named picture is missing: one line names both files, soft dots are drawn.
    EXPECT_EQ(log.count("ui/radius_swirl.plist"), 1);
    EXPECT_GE(log.count("no_such_picture.png"), 1);
    // A missing picture does not make the load fail; the system falls back to a texture of its
    // own.
    EXPECT_NE(system->getTexture(), nullptr);
}

TEST(ParticleFile, APictureBesideTheDefinitionIsFoundThere) {
    Harness h{BootDef{.assets = false}};
    std::string dir = h.dataDir() + "particles/";
    ASSERT_TRUE(makeImage(8, 8, [](int, int) { return kRed; })->saveToFile(dir + "dot.png"));
    // Makes one particle, 30 points wide, that lives 100 s and ends at full alpha, so a single
    // sample at the emitter's position is sure to hit it.
    ASSERT_TRUE(eng::FileUtils::writeStringAtomically(
        dir + "one.plist", "<plist version=\"1.0\"><dict>"
                           "<key>maxParticles</key><integer>1</integer>"
                           "<key>emissionRate</key><real>60</real>"
                           "<key>particleLifespan</key><real>100</real>"
                           "<key>startParticleSize</key><real>30</real>"
                           "<key>finishColorAlpha</key><real>1</real>"
                           "<key>textureFileName</key><string>dot.png</string>"
                           "</dict></plist>"));
    // Only the parent folder is on the search path, so "dot.png" by itself would not be found
    // there. It has to be looked up beside the definition that names it.
    eng::FileUtils::getInstance().addSearchPath(h.dataDir());
    LogCapture log;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(kBlack));
    eng::ParticleSystem* system = eng::ParticleSystem::create("particles/one.plist");
    ASSERT_TRUE(system);
    system->setPosition(200, 200);
    scene->addChild(system);
    h.run(scene);
    // Emission needs time to pass: at 60 a second the first particle appears with this step.
    h.step();
    EXPECT_EQ(system->getParticleCount(), 1u);
    EXPECT_TRUE(nearRgb(h.pixel({200, 200}), kRed, 2)) << h.pixel({200, 200});
    EXPECT_EQ(log.count("dot.png"), 0);
}

TEST(ParticleFile, UnreadableDefinitionsGiveNoSystemAndNameTheFile) {
    Harness h{BootDef{.assets = false}};
    eng::FileUtils::getInstance().addSearchPath(CAPECREW_TEST_FIXTURES);
    for (const char* file : {"ui/not_a_dict.plist", "ui/broken.plist", "ui/missing.plist"}) {
        SCOPED_TRACE(file);
        // A new capture for each file, so a line about one cannot count for the next.
        LogCapture log;
        EXPECT_EQ(eng::ParticleSystem::create(file), nullptr);
        EXPECT_GE(log.count(file), 1);
    }
}

TEST_F(ParticleFixture, ParticlesAreDrawnWithTheirPictureWhichCanBeReplaced) {
    // The order of -1 puts the black ground behind the system, although the layer is added to the
    // same scene.
    scene->addChild(eng::LayerColor::create(kBlack), -1);
    eng::ParticleDef def = steadyDef(60, 10.0f, 0.01f);
    def.startSize = 40;
    // White at both ends leaves the picture's own colours as they are and keeps the particle from
    // fading as it ages.
    def.startColor = def.endColor = {1, 1, 1, 1};
    eng::ParticleSystem* system = add(def);
    system->setPosition(300, 300);
    system->setTexture(solidTexture(kRed));
    h.step(2);
    EXPECT_TRUE(nearRgb(h.pixel({300, 300}), kRed, 2)) << h.pixel({300, 300});
    // Half of 40 is 20, so the particle ends at x = 320 and this point is 10 points clear of it.
    EXPECT_TRUE(nearRgb(h.pixel({330, 300}), kBlack)); // outside the 40-point particle
    // Emission is long over, so the green must show on the particle already living: the texture
    // belongs to the system, not to each particle.
    system->setTexture(solidTexture(kGreen));
    h.step();
    EXPECT_TRUE(nearRgb(h.pixel({300, 300}), kGreen, 2)) << h.pixel({300, 300});
    // Opacity of the emitter fades its particles.
    system->setOpacity(0);
    h.step();
    EXPECT_TRUE(nearRgb(h.pixel({300, 300}), kBlack));
}

TEST_F(ParticleFixture, BuiltInKindsEmitAndShow) {
    scene->addChild(eng::LayerColor::create(kBlack), -1);
    struct Case {
        eng::ParticleKind kind;
        const char* name;
        bool endless;
    };
    const Case cases[] = {
        {eng::ParticleKind::Fire, "fire", true},
        {eng::ParticleKind::Smoke, "smoke", true},
        {eng::ParticleKind::Sun, "sun", true},
        {eng::ParticleKind::Flower, "flower", true},
        {eng::ParticleKind::Meteor, "meteor", true},
        {eng::ParticleKind::Explosion, "explosion", false},
    };
    std::vector<eng::RefPtr<eng::ParticleSystem>> systems;
    int i = 0;
    for (const Case& c : cases) {
        eng::ParticleSystem* system = eng::ParticleSystem::createBuiltIn(c.kind);
        // Three columns and two rows: i % 3 gives x = 90, 270 or 450, and the whole-number i / 3
        // gives y = 300 or 660. The explosion, i = 5, stands at (450, 660).
        system->setPosition(90.0f + (i % 3) * 180.0f, 300.0f + (i / 3) * 360.0f);
        scene->addChild(system);
        // Pushed in the order of the cases, so index k below names the same kind in both lists.
        systems.push_back(system);
        ++i;
    }
    h.advance(0.6);
    for (std::size_t k = 0; k < systems.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        EXPECT_GT(systems[k]->getParticleCount(), 5u);
        // After 0.6 s the explosion has stopped emitting but still has living particles; the other
        // kinds go on without end.
        EXPECT_EQ(systems[k]->isActive(), cases[k].endless);
        // Something bright within 80 points of the emitter.
        int brightest = 0;
        for (float dx = -80; dx <= 80; dx += 4)
            for (float dy = -80; dy <= 80; dy += 4) {
                // Samples a grid 4 points apart and keeps the largest sum of the three channels,
                // at most 765. The particles are scattered by chance, so no single point could be
                // relied on.
                eng::Color4B c = h.pixel(systems[k]->getPosition() + eng::Vec2{dx, dy});
                brightest = std::max(brightest, c.r + c.g + c.b);
            }
        EXPECT_GT(brightest, 100);
    }
    EXPECT_TRUE(h.screenshot(Harness::outputDir() + "widgets_particles.png"));
}

} // namespace
} // namespace capecrew::test

namespace capecrew::test {
namespace {

TEST(ParticleWithoutGraphics, SimulatesWithNoGlContext) {
    Harness h{BootDef{.graphics = false, .assets = false}};
    eng::Scene* scene = eng::Scene::create();
    eng::ParticleSystem* system = eng::ParticleSystem::createBuiltIn(eng::ParticleKind::Flower);
    ASSERT_TRUE(system);
    scene->addChild(system);
    h.run(scene);
    h.advance(0.5);
    // The count shows that births go on in the simulation although nothing can be drawn.
    EXPECT_GT(system->getParticleCount(), 10u);
}

} // namespace
} // namespace capecrew::test
