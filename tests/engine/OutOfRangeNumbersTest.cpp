// Numbers in data files that no C++ number can hold (found by fuzzing and
// while writing the fuzz targets): an integer beyond the range of a long
// long, "nan" and "inf", a real asked for as an integer, an animation delay
// beyond any float, and particle values that are out of every range. They
// are refused or bounded, never converted blindly.

#include "engine/core/FileUtils.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/ParticleDefLoader.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace capecrew::test {
namespace {

// Data files are read from the asset roots only: the fixtures are one.
std::string fuzzFixture(const std::string& name) {
    eng::FileUtils::getInstance().addSearchPath(CAPECREW_TEST_FIXTURES);
    return "fuzz/" + name;
}

TEST(OutOfRangeNumbers, IntegerBeyondLongLongIsRefusedWithOneLine) {
    Harness h({.graphics = false, .assets = false});
    LogCapture log;
    EXPECT_FALSE(eng::PropertyList::load(fuzzFixture("integer_beyond_range.plist")));
    EXPECT_EQ(log.count("integer_beyond_range.plist"), 1);
    EXPECT_EQ(log.count("out of range"), 1);
}

TEST(OutOfRangeNumbers, NanAndInfinityAreNoNumbers) {
    const char* texts[] = {"nan", "-nan", "inf", "-infinity", "1e999"};
    for (const char* kind : {"real", "integer"}) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(kind) + " " + text);
            std::string xml =
                std::string("<plist><") + kind + ">" + text + "</" + kind + "></plist>";
            std::string error;
            EXPECT_FALSE(eng::PropertyList::parse(xml, error));
            EXPECT_NE(error.find("bad number"), std::string::npos) << error;
        }
    }
    eng::Rect rect;
    EXPECT_FALSE(eng::PropertyList::parseRect("{{nan,0},{4,4}}", rect));
    eng::Vec2 point;
    EXPECT_FALSE(eng::PropertyList::parsePoint("{inf,1}", point));
    EXPECT_FALSE(eng::PropertyList::parsePoint("{1e300,1}", point)); // beyond a float
    // The largest integers that fit still read exactly.
    std::string error;
    auto big =
        eng::PropertyList::parse("<plist><integer>-9223372036854775808</integer></plist>", error);
    ASSERT_TRUE(big) << error;
    EXPECT_EQ(big->asInteger(), std::numeric_limits<long long>::min());
}

TEST(OutOfRangeNumbers, HugeRealAskedAsIntegerGivesTheNearestEnd) {
    Harness h({.graphics = false, .assets = false});
    auto root = eng::PropertyList::load(fuzzFixture("real_beyond_integer_range.plist"));
    ASSERT_TRUE(root);
    EXPECT_EQ((*root)["loops"].asInteger(), std::numeric_limits<long long>::max());
    std::string error;
    auto negative = eng::PropertyList::parse("<plist><real>-4e300</real></plist>", error);
    ASSERT_TRUE(negative) << error;
    EXPECT_EQ(negative->asInteger(), std::numeric_limits<long long>::min());
}

TEST(OutOfRangeNumbers, ParticleValuesOutOfEveryRangeAreBoundedOrIgnored) {
    Harness h({.graphics = false, .assets = false});
    eng::ParticleDef def;
    ASSERT_TRUE(eng::loadParticleDef(fuzzFixture("particles_out_of_range.plist"), def));
    EXPECT_EQ(def.totalParticles, 100000);                        // 1e30, bounded
    EXPECT_EQ(def.positionType, eng::ParticlePositionType::Free); // nan: the default
    EXPECT_EQ(def.mode, eng::ParticleEmitterMode::Gravity);       // inf: the default
    EXPECT_EQ(def.startColor.r, 1.0f);                            // nan: the default
    EXPECT_EQ(def.life, 1.0f);                                    // -inf: the default
    EXPECT_TRUE(def.customBlend);
    EXPECT_EQ(def.blendSource, 0u);           // below zero: the lowest factor
    EXPECT_EQ(def.blendDestination, 0xffffu); // beyond any GL enum: bounded
}

TEST(OutOfRangeNumbers, AnAnimationDelayBeyondAnyFloatLeavesThatAnimationOut) {
    Harness h({.graphics = false, .assets = false});
    std::vector<uint8_t> pixels(4 * 4 * 4, 0xff);
    eng::SpriteFrameCache::getInstance().addSpriteFrame(
        eng::SpriteFrame::createWithTexture(
            eng::Texture2D::createWithData(pixels.data(), 4, 4, false), {0, 0, 4, 4}),
        "a.png");
    LogCapture log;
    eng::AnimationCache& animations = eng::AnimationCache::getInstance();
    ASSERT_TRUE(
        animations.addAnimationsWithFile(fuzzFixture("animation_delay_beyond_float.plist")));
    EXPECT_EQ(animations.getAnimation("forever"), nullptr);
    EXPECT_EQ(log.count("\"forever\""), 1);
    ASSERT_NE(animations.getAnimation("steady"), nullptr);
    EXPECT_EQ(animations.getAnimation("steady")->getDelayPerUnit(), 0.5f);
}

} // namespace
} // namespace capecrew::test
