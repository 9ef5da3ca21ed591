// Reading skeleton and atlas files: what the keys mean, and every kind of
// broken file rejected whole with a message that says what is wrong.

#include "engine/skeleton/SkeletonData.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds skeleton JSON and atlas text to their parsers and checks sampled values for good input,
// and for bad input no result plus an error that contains a telling fragment. Most tests build
// their text in memory: atlas() supplies the regions, and skeleton() joins four JSON sections so
// that a case need replace only the section it breaks. The last two tests load fixture files
// through SkeletonNode, where a failure shows as a null node and one logged error.
const char* kAtlas = "page figure.png\nregion red 0 0 8 8\nregion blue 8 0 8 8\n";

// Parses the text anew for each caller, so no two tests share an atlas. A skeleton can refer only
// to the regions red and blue, both 8 x 8.
eng::SkeletonAtlas atlas() {
    std::string error;
    auto parsed = eng::SkeletonAtlas::parse(kAtlas, error);
    EXPECT_TRUE(parsed) << error;
    return *parsed;
}

// A small valid skeleton; each bad case below breaks one thing in it.
std::string
skeleton(const std::string& bones = R"([{"name":"root"},{"name":"arm","parent":"root"}])",
         const std::string& slots = R"([{"name":"s","bone":"arm","attachment":"a"}])",
         const std::string& skins = R"({"default":{"s":{"a":{"region":"red"}}}})",
         const std::string& animations = R"({})") {
    // The sections are pasted in unchecked, so a case can pass in text that is itself at fault.
    return R"({"bones":)" + bones + R"(,"slots":)" + slots + R"(,"skins":)" + skins +
           R"(,"animations":)" + animations + "}";
}

// Repeats the default bones, slots and skins because C++ lets only trailing arguments be left out,
// and animations come last.
std::string withAnimations(const std::string& animations) {
    return skeleton(R"([{"name":"root"},{"name":"arm","parent":"root"}])",
                    R"([{"name":"s","bone":"arm","attachment":"a"}])",
                    R"({"default":{"s":{"a":{"region":"red"}}}})", animations);
}

TEST(SkeletonData, KeysSampleLinearlyOrSteppedAndHoldOutsideTheirRange) {
    std::string error;
    auto data = eng::SkeletonData::parse(
        skeleton(R"([{"name":"root"},{"name":"arm","parent":"root"}])",
                 R"([{"name":"s","bone":"arm","attachment":"a","color":"ff000080"}])",
                 R"({"default":{"s":{"a":{"region":"red","width":20}}}})",
                 R"({"go":{"bones":{"arm":{"rotate":[{"time":0.5,"angle":10,"curve":"stepped"},
                                                    {"time":1,"angle":30},{"time":2,"angle":-30}]}}}})"),
        atlas(), error);
    ASSERT_TRUE(data) << error;
    // The last two hex digits of the colour are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(data->slots[0].color.a, 128 / 255.0f, 1e-6f);
    // Attachments are looked up by the slot's index together with their name; slot 0 is s.
    const eng::RegionAttachment* a = data->skins[0].find(0, "a");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->width, 20); // given
    EXPECT_FLOAT_EQ(a->height, 8); // the region's own
    const eng::AnimationData* go = data->findAnimation("go");
    ASSERT_NE(go, nullptr);
    // The file gives no duration, so it comes from the last key, at time 2.
    EXPECT_FLOAT_EQ(go->duration, 2);
    // The arm is the second bone, yet its timeline is at 0, so this index is a place in the list
    // of timelines and not a bone index.
    const eng::BoneTimeline& rotate = go->bones.at(0);
    struct Sample {
        float time, angle;
    };
    // The stepped key holds 10 right up to time 1, where the value jumps to 30. From there it runs
    // linearly to -30 at time 2, so 1.5 gives 30 - 60 * 0.5 = 0. Times before the first key or
    // after the last take the nearest key's value.
    for (Sample s :
         {Sample{0, 10}, {0.5f, 10}, {0.9999f, 10}, {1, 30}, {1.5f, 0}, {2, -30}, {9, -30}})
        EXPECT_FLOAT_EQ(rotate.sample(s.time).x, s.angle) << "at " << s.time;
}

TEST(SkeletonData, BrokenFilesAreRejectedWithTheReason) {
    struct Bad {
        std::string json;
        const char* reason;
    };
    const std::string root = R"({"name":"root"})";
    // Each row has one fault, so the fragment shows which check caught it. The rows with a bad
    // slot also pass empty skins and name no attachment, so that a missing attachment cannot be
    // the reason. In the last row the stated duration of 0.5 would cut off a key at time 1.
    const Bad cases[] = {
        {"{ not json", "JSON"},
        {R"({"bones":[]})", "at least one bone"},
        {skeleton(R"([{"name":"root"},{"name":"arm","parent":"leg"}])"), "parent leg"},
        {skeleton(R"([{"name":"root"},{"name":"root","parent":"root"}])"), "twice"},
        {skeleton(R"([{"name":"root"},{"name":"arm"}])"), "only the first bone"},
        {skeleton(R"([{"name":"root","x":"far"},{"name":"arm","parent":"root"}])"), "'x'"},
        {skeleton("[" + root + R"(,{"name":"arm","parent":"root"}])",
                  R"([{"name":"s","bone":"leg"}])", "{}"),
         "no bone leg"},
        {skeleton("[" + root + R"(,{"name":"arm","parent":"root"}])",
                  R"([{"name":"s","bone":"arm","color":"red"}])", "{}"),
         "colour"},
        {skeleton(R"([{"name":"root"},{"name":"arm","parent":"root"}])",
                  R"([{"name":"s","bone":"arm","attachment":"a"}])",
                  R"({"default":{"s":{"a":{"region":"green"}}}})"),
         "no region green"},
        {skeleton(R"([{"name":"root"},{"name":"arm","parent":"root"}])",
                  R"([{"name":"s","bone":"arm","attachment":"b"}])"),
         "attachment b"},
        {skeleton(R"([{"name":"root"},{"name":"arm","parent":"root"}])",
                  R"([{"name":"s","bone":"arm","attachment":"a"}])",
                  R"({"default":{"t":{"a":{"region":"red"}}}})"),
         "no slot t"},
        {withAnimations(R"({"go":{"bones":{"leg":{"rotate":[{"time":0}]}}}})"), "no bone leg"},
        {withAnimations(R"({"go":{"bones":{"arm":{"spin":[{"time":0}]}}}})"), "spin"},
        {withAnimations(R"({"go":{"bones":{"arm":{"rotate":[]}}}})"), "non-empty"},
        {withAnimations(R"({"go":{"bones":{"arm":{"rotate":[{"time":1},{"time":0.5}]}}}})"),
         "increase"},
        {withAnimations(R"({"go":{"bones":{"arm":{"rotate":[{"time":0,"curve":"bezier"}]}}}})"),
         "curve"},
        {withAnimations(R"({"go":{"slots":{"s":{"attachment":[{"time":0,"name":"zz"}]}}}})"),
         "attachment zz"},
        {withAnimations(R"({"go":{"duration":0.5,"bones":{"arm":{"rotate":[{"time":1}]}}}})"),
         "shorter"},
    };
    for (const Bad& bad : cases) {
        SCOPED_TRACE(bad.json);
        std::string error;
        // A null result means the file is rejected whole; no half-read skeleton comes back.
        EXPECT_EQ(eng::SkeletonData::parse(bad.json, atlas(), error), nullptr);
        // Only a fragment is compared, so the rest of the message may be reworded without breaking
        // the test.
        EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
    }
}

TEST(SkeletonAtlas, BrokenAtlasesNameTheLine) {
    struct Bad {
        const char* text;
        const char* reason;
    };
    const Bad cases[] = {
        {"region red 0 0 8 8\n", "line 1: region before any page"},
        {"page a.png\nregion red 0 0 8\n", "line 2"},
        {"page a.png\n\n# note\nregion red 0 0 8 x\n", "line 4"},
        {"page a.png\nregion red 0 0 0 8\n", "bad rectangle"},
        {"page a.png\nregion red 0 0 8 8\nregion red 8 0 8 8\n", "twice"},
        {"page\n", "one file name"},
        {"texture a.png\n", "unknown word"},
    };
    for (const Bad& bad : cases) {
        SCOPED_TRACE(bad.text);
        std::string error;
        EXPECT_FALSE(eng::SkeletonAtlas::parse(bad.text, error));
        EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
    }
    std::string error;
    // Mixes both kinds of line ending and separates one region's name from its numbers with a tab.
    // A carriage return left on the line would end up in the page name and fail the comparison
    // with a.png.
    auto good =
        eng::SkeletonAtlas::parse("# two pages\r\npage a.png\r\nregion r 1 2 3 4\npage b.png\n"
                                  "region s\t5 6 7 8\n",
                                  error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->pages, (std::vector<std::string>{"a.png", "b.png"}));
    // A region belongs to the latest page line above it, counted from 0, so s is on page 1.
    EXPECT_EQ(good->findRegion("s")->page, 1);
    // The four numbers are x, y, width and height, so the height is the last of them.
    EXPECT_EQ(good->findRegion("r")->height, 4);
}

TEST(SkeletonData, MissingOrBrokenFilesGiveNoNodeAndOneLineNamingTheFile) {
    // Graphics can stay off, since creating a node is tested here and nothing is drawn.
    capecrew::test::Harness harness({.graphics = false, .assets = false});
    eng::FileUtils::getInstance().addSearchPath(CAPECREW_TEST_FIXTURES "/skeleton");
    struct Case {
        const char *json, *atlas, *named;
    };
    // Each row pairs one usable file with one that is missing or of the wrong kind, so the logged
    // line can blame only the file in the third column.
    const Case cases[] = {
        {"test_figure.json", "nothing.atlas", "nothing.atlas"},
        {"nothing.json", "test_figure.atlas", "nothing.json"},
        {"test_figure.atlas", "test_figure.atlas", "test_figure.atlas"}, // not JSON
        {"test_figure.json", "test_figure.json", "test_figure.json"},    // not an atlas
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        std::vector<std::string> lines;
        eng::setLogSink([&](eng::LogLevel level, const std::string& line) {
            // Lines below error level are ignored, so the count of one covers errors alone.
            if (level >= eng::LogLevel::Error) lines.push_back(line);
        });
        EXPECT_EQ(eng::SkeletonNode::create(c.json, c.atlas, 1), nullptr);
        // Taken off before the assertions, because the sink refers to the list of lines, which is
        // gone at the end of this round.
        eng::setLogSink(nullptr);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
    }
}

TEST(SkeletonData, NodesOfTheSameFilesShareTheirData) {
    // Declared before the nodes, so it is destroyed after them.
    capecrew::test::Harness harness({.graphics = false, .assets = false});
    eng::FileUtils::getInstance().addSearchPath(CAPECREW_TEST_FIXTURES "/skeleton");
    eng::RefPtr<eng::SkeletonNode> a =
        eng::SkeletonNode::create("test_figure.json", "test_figure.atlas");
    // The third argument differs from the first node's, yet both must still share the same data.
    eng::RefPtr<eng::SkeletonNode> b =
        eng::SkeletonNode::create("test_figure.json", "test_figure.atlas", 0.5f);
    ASSERT_TRUE(a && b);
    // Compares addresses, not contents: both nodes refer to one and the same parsed object.
    EXPECT_EQ(&a->getData(), &b->getData());
    // Each keeps its own skin and pose.
    b->setSkin("blue");
    // Had the skin been kept in the shared data, choosing blue for b would have changed a too.
    EXPECT_EQ(a->getSkinName(), "default");
}

} // namespace
