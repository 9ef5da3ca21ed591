// The toolkit's sample page keeps working: its buttons open a box and a
// panel, and the back key asks before leaving.

#include "NUVRO/CustomPopupPanel.h"
#include "NUVRO/NUVRO_LabelTTF.h"
#include "NUVRO/NUVRO_MessageBox.h"
#include "host/ToolkitSampleApp.h"
#include "host/ToolkitSamplePage.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace {

using capecrew::ToolkitSamplePage;
using capecrew::test::BootDef;
using capecrew::test::Harness;

struct ToolkitSample : ::testing::Test {
    Harness harness{BootDef{.graphics = false}};
    capecrew::ToolkitSampleApp app;
    ToolkitSamplePage* page = nullptr;
    void SetUp() override {
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        harness.step();
        ASSERT_TRUE(harness.stepUntil([&] { return harness.findByType<ToolkitSamplePage>(); }, 1));
        page = harness.findByType<ToolkitSamplePage>();
        harness.advance(1.2); // the curtain leaves
    }
    void tapNamed(const std::string& name) {
        eng::Node* node = harness.findByName(name);
        ASSERT_NE(node, nullptr) << name;
        harness.tapNode(node);
    }
};

TEST_F(ToolkitSample, ButtonsOpenABoxAndAPanel) {
    tapNamed("scale");
    EXPECT_EQ(page->getStatus()->getString(), "released: scale");
    tapNamed("message");
    EXPECT_NE(harness.findByType<NUVRO_MessageBox>(), nullptr);
    page->removeMessageBox();
    tapNamed("panel");
    EXPECT_NE(harness.findByType<CustomPopupPanel>(), nullptr);
    harness.advance(1.1);
    harness.pressBack(); // the panel has the back key
    harness.advance(0.5);
    EXPECT_EQ(harness.findByType<CustomPopupPanel>(), nullptr);
    EXPECT_EQ(page->getStatus()->getString(), "panel closed");
}

TEST_F(ToolkitSample, TheBackKeyAsksAndNoKeepsThePage) {
    harness.pressBack();
    NUVRO_MessageBox* box = harness.findByType<NUVRO_MessageBox>();
    ASSERT_NE(box, nullptr);
    harness.advance(1.1);
    harness.pressBack(); // the box answers the back key as "no"
    EXPECT_EQ(page->getStatus()->getString(), "staying");
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
}

} // namespace
