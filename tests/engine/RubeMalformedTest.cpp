// Damaged scene files: each gives no world at all and one log line naming
// the file and what is wrong, and leaves the scene object empty; none may
// reach one of Box2D's assertions (which would stop the game).

#include "engine/core/FileUtils.h"
#include "engine/rube/RubeScene.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/harness/Harness.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>

namespace capecrew::test {
namespace {

// Gives damaged scenes to the loader and checks that a refusal yields a null world, a matching
// reason and a scene object with nothing left in it. Damage that needs a whole file is read from
// disk through the search path, and there the reason is taken from the captured log. Single wrong
// values are written inline, and there the reason comes back in a string. The tables reuse one
// scene object for all their rows, so emptiness is checked again after every row.
class RubeMalformedTest : public ::testing::Test {
  protected:
    // The search path is added after the harness has been built and before a test body runs, so
    // names such as "bad/truncated.json" resolve inside the fixture directory. The macro must be a
    // string literal, because "/rube" is joined to it by the preprocessor's literal concatenation.
    RubeMalformedTest() : harness({.graphics = false, .assets = false}) {
        eng::FileUtils::getInstance().addSearchPath(CAPECREW_TEST_FIXTURES "/rube");
    }
    // Every check is non-fatal, so one failure shows all the containers that still hold something.
    void expectEmpty() {
        EXPECT_EQ(scene.getWorld(), nullptr);
        EXPECT_TRUE(scene.getBodies().empty());
        EXPECT_TRUE(scene.getJoints().empty());
        EXPECT_TRUE(scene.getImages().empty());
        EXPECT_TRUE(scene.getWorldProperties().empty());
    }
    // Members are destroyed in reverse order, so the scene goes before the harness it ran under.
    Harness harness;
    eng::RubeScene scene;
};

TEST_F(RubeMalformedTest, DamagedFilesGiveNoWorldAndOneLineNamingThem) {
    struct Case {
        const char* file;
        const char* why; // part of the logged reason
    };
    // A row's first entry becomes a path, "truncated" giving "bad/truncated.json". Several rows
    // share the reason "out of range", so that text alone does not tell which value was refused.
    const Case cases[] = {
        {"truncated", "not valid JSON"},
        {"not_an_object", "not a JSON object"},
        {"body_not_an_array", "'body' must be an array"},
        {"position_is_text", "a vector must be"},
        {"type_out_of_range", "out of range"},
        {"joint_body_out_of_range", "out of range"},
        {"joint_on_itself", "joins a body to itself"},
        {"joint_unknown_type", "unknown joint type 'gear'"},
        {"image_body_out_of_range", "out of range"},
        {"image_without_bodies", "out of range"}, // found by fuzzing
        {"image_leaves_assets", "leaves the assets"},
        {"nan_gravity", "not finite"},
        {"infinite_angle", "not finite"},
        {"huge_position", "beyond the scene's bounds"},
        {"bad_hex_digit", "neither a number nor 8 hex digits"},
        {"collinear_polygon", "no area"},
        {"vertex_lists_differ", "differ in length"},
        {"speck_far_from_body", "too far from the body"},
        {"mass_data_without_inertia", "less inertia"},
        {"tint_out_of_range", "out of range"},
        {"negative_density", "must not be negative"},
        {"limits_reversed", "lower limit is above the upper"},
        {"property_without_value", "without an int"},
    };
    for (const Case& c : cases) {
        std::string file = std::string("bad/") + c.file + ".json";
        // The checks are the same lines for every row, so the trace is what names the failing
        // file.
        SCOPED_TRACE(file);
        LogCapture log;
        EXPECT_EQ(scene.readFromFile(file), nullptr);
        // This one is fatal because the messages below read lines[0], which does not exist when
        // nothing was logged.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.count(file), 1) << log.lines[0];
        EXPECT_EQ(log.count(c.why), 1) << log.lines[0];
        expectEmpty();
    }
}

TEST_F(RubeMalformedTest, AMissingFileIsOneLine) {
    LogCapture log;
    EXPECT_EQ(scene.readFromFile("nothere.json"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.count("nothere.json"), 1);
    expectEmpty();
}

// A good scene is loaded first, so that there are bodies to forget when the second load is
// refused.
TEST_F(RubeMalformedTest, ARefusedFileForgetsTheSceneBeforeIt) {
    // The world stays owned here during the second load. The scene must therefore drop its own
    // pointers although the bodies behind them still exist.
    auto world = scene.readFromFile("full.json");
    ASSERT_NE(world, nullptr);
    ASSERT_FALSE(scene.getBodies().empty());
    LogCapture log;
    EXPECT_EQ(scene.readFromFile("bad/joint_on_itself.json"), nullptr);
    expectEmpty();
    // The lookup by name is tried apart from the body list, since a stale entry there would hand
    // out a body of the previous scene.
    EXPECT_EQ(scene.getBodyByName("crate"), nullptr);
}

// Faults written inline, one value wrong in an otherwise good scene.
TEST_F(RubeMalformedTest, EveryCheckedValueIsRefused) {
    const std::string circle = R"("fixture": [{"density": 1, "circle": {"radius": 0.5}}])";
    // Two dynamic bodies with indices 0 and 1, each with mass from its circle. Joint rows can
    // refer to them, which leaves the joint's own value as the only fault. The outer braces are
    // missing because each row adds them along with its joint.
    const std::string two =
        R"("body": [{"type": 2, )" + circle + R"(}, {"type": 2, )" + circle + "}]";
    struct Case {
        std::string text;
        const char* why;
    };
    // Numbers are chosen to lie outside what the target can hold: 70000 exceeds the 65535 of
    // Box2D's 16-bit category bits, 40000 the 32767 of its signed group index, and 3000000000 the
    // 2147483647 of a 32-bit int. The small triangle has legs of 0.001 and so an area of
    // 0.0000005. In "a/../../x.png" the first ".." cancels "a" and the second climbs above the
    // starting directory.
    const Case cases[] = {
        {R"({"gravity": {"x": "3F00000"}})", "8 hex digits"},   // seven digits
        {R"({"gravity": {"x": "3F000000 "}})", "8 hex digits"}, // a space
        {R"({"gravity": {"x": "0x3F0000"}})", "8 hex digits"},  // a prefix
        {R"({"gravity": {"x": 1e999}})", ""},                   // not a float (however refused)
        {R"({"gravity": {"x": true}})", "must be a number"},
        {R"({"gravity": "down"})", "a vector"},
        {R"({"allowSleep": 1})", "true or false"},
        {R"({"velocityIterations": -1})", "out of range"},
        {R"({"velocityIterations": 2.5})", "must be an integer"},
        {R"({"stepsPerSecond": -60})", "must not be negative"},
        {R"({"collisionbitplanes": {"names": [3]}})", "must be strings"},
        {R"({"body": [{"fixture": [{"circle": {"radius": -1}}]}]})", "negative radius"},
        {R"({"body": [{"fixture": [{"friction": 0.2}]}]})", "without a shape"},
        {R"({"body": [{"fixture": [{"filter-categoryBits": 70000, "circle": {}}]}]})",
         "out of range"},
        {R"({"body": [{"fixture": [{"filter-groupIndex": 40000, "circle": {}}]}]})",
         "out of range"},
        {R"({"body": [{"fixture": [{"chain": {"vertices": {"x": [0], "y": [0]}}}]}]})",
         "two vertices"},
        {R"({"body": [{"fixture": [{"chain": {"vertices": {"x": [0, 0, 1], "y": [0, 0, 1]}}}]}]})",
         "coincide"},
        {R"({"body": [{"fixture": [{"loop": {"vertices": {"x": [0, 1], "y": [0, 1]}}}]}]})",
         "three vertices"},
        {R"({"body": [{"fixture": [{"edge": {"vertex1": 0, "vertex2": 0}}]}]})", "coincide"},
        {R"({"body": [{"fixture": [{"polygon": {"vertices": {"x": [0, 0.001, 0], "y": [0, 0, 0.001]}}}]}]})",
         "no area"},
        {R"({"body": [{"linearDamping": -1}]})", "must not be negative"},
        {R"({"body": [{"position": {"x": 200000}}]})", "bounds"},
        {R"({"body": [{"type": 2, "massData-mass": 1e-30}]})", "too small"},
        {"{" + two + R"(, "joint": [{"type": "prismatic", "bodyA": 0, "bodyB": 1}]})", "axis"},
        {"{" + two + R"(, "joint": [{"type": "wheel", "bodyA": 0, "bodyB": 1, "localAxisA": 0}]})",
         "axis"},
        {"{" + two +
             R"(, "joint": [{"type": "motor", "bodyA": 0, "bodyB": 1, "correctionFactor": 2}]})",
         "correctionFactor"},
        {"{" + two +
             R"(, "joint": [{"type": "distance", "bodyA": 0, "bodyB": 1, "frequency": -1}]})",
         "negative"},
        {"{" + two + R"(, "joint": [{"type": "weld", "bodyA": 0, "bodyB": 1, "frequency": 1e9}]})",
         "bounds"},
        {"{" + two + R"(, "joint": [{"type": "mouse", "bodyA": 0, "bodyB": 1, "maxForce": -5}]})",
         "negative"},
        {"{" + two + R"(, "joint": [{"type": "revolute"}]})",
         "to itself"}, // both bodies left out: 0
        {R"({"joint": [{"type": "weld", "bodyA": 0, "bodyB": 1}]})", "without bodies"},
        {"{" + two + R"(, "joint": [{"type": "rope", "bodyA": 0, "bodyB": -1}]})", "out of range"},
        {R"({"image": [{"file": "/etc/passwd"}]})", "not a relative name"},
        {R"({"image": [{"file": "a/../../x.png"}]})", "leaves the assets"},
        {R"({"image": [{"scale": 0}]})", "no size"},
        {R"({"image": [{"opacity": 1.5}]})", "between 0 and 1"},
        {R"({"image": [{"renderOrder": 1e7}]})", "bounds"},
        {R"({"image": [{"filter": 2}]})", "out of range"},
        {R"({"image": [{"colorTint": [1, 2, 3]}]})", "[r, g, b, a]"},
        {R"({"customProperties": [{"name": "n", "int": 2.5}]})", "must be an integer"},
        {R"({"customProperties": [{"name": "n", "int": 3000000000}]})", "out of range"},
        {R"({"customProperties": [{"name": "c", "color": [1, 2, 3]}]})", "[r, g, b, a]"},
        {R"({"customProperties": [{"name": "b", "bool": 1}]})", "true or false"},
        {R"({"customProperties": {"name": "b"}})", "must be an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Declared inside the loop, so a reason left by the previous row cannot satisfy the checks
        // of this one.
        std::string error;
        EXPECT_EQ(scene.readFromString(c.text, "inline.json", error), nullptr);
        EXPECT_FALSE(error.empty());
        // Only part of the reason is compared, which leaves its wording free to change around that
        // part; the whole text is printed on failure.
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        expectEmpty();
    }
}

} // namespace
} // namespace capecrew::test
