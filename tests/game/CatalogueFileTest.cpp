// The catalogue read from its file: read once per pack, and what a missing
// or corrupt file leaves.

#include "engine/core/FileUtils.h"
#include "game/characters/modelPackConfig.h"
#include "tests/harness/Harness.h"

#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>

namespace capecrew {
namespace {

struct CatalogueFile : ::testing::Test {
    test::Harness harness{test::BootDef{.graphics = false, .assets = false}};
    modelPackConfig pack;
    void SetUp() override { eng::FileUtils::getInstance().addSearchPath(harness.dataDir()); }
    void write(const std::string& text) {
        std::ofstream(harness.dataDir() + modelPackConfig::kFileName) << text;
    }
};

const char* kTwoCharacters = "<configuration id='1'><pack id='1'><character id='1'/>"
                             "<character id='2'/></pack></configuration>";

TEST_F(CatalogueFile, TheSamePackIsReadOnce) {
    write(kTwoCharacters);
    pack.loadData(1, 1);
    ASSERT_EQ(pack.getCharacters().size(), 2u);
    write("<configuration id='1'><pack id='1'><character id='3'/></pack></configuration>");
    pack.loadData(1, 1);
    EXPECT_EQ(pack.getCharacters().size(), 2u); // the file was not read again
    EXPECT_EQ(pack.findModelCharacterConfig(3), nullptr);
    pack.loadData(1, 2); // another pack reads the file afresh: that pack is empty
    EXPECT_TRUE(pack.getCharacters().empty());
}

TEST_F(CatalogueFile, AMissingOrCorruptFileLeavesNoCharacters) {
    for (const char* content :
         {static_cast<const char*>(nullptr), "<configuration id='1'><pa", "not xml at all"}) {
        SCOPED_TRACE(content ? content : "missing");
        std::remove((harness.dataDir() + modelPackConfig::kFileName).c_str());
        if (content) write(content);
        modelPackConfig fresh;
        fresh.loadData(1, 1);
        EXPECT_TRUE(fresh.getCharacters().empty());
        EXPECT_EQ(fresh.getCurrentConfigurationId(), 0); // nothing counts as loaded
        EXPECT_THROW(fresh.getModelCharacterConfig(1), std::out_of_range);
    }
}

} // namespace
} // namespace capecrew
