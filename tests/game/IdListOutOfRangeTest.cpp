// Ids and colour parts too long for an int in the catalogue's hidden-category
// lists and the heroes file: read with strtol, skipped or bounded, never the
// undefined result of atoi.

#include "game/characters/configCategory.h"
#include "game/characters/modelCollection.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace capecrew::test {
namespace {

TEST(IdListOutOfRange, IdsTooLongForAnIntAreSkipped) {
    EXPECT_EQ(parseIdList("12,99999999999,14,-3,0,2147483647,2147483648"),
              (std::vector<int>{12, 14, 2147483647}));
}

TEST(IdListOutOfRange, ColourPartsTooLongForAnIntAreBounded) {
    Harness h({.graphics = false, .assets = false});
    const std::string path = h.dataDir() + modelCollection::kFileName;
    std::ofstream(path) << "<collection><character id=\"1\" idType=\"1\" "
                           "color=\"99999999999,-99999999999,128\"/></collection>";
    modelCollection heroes(path);
    ASSERT_EQ(heroes.getCharacters().size(), 1u);
    const eng::Color3B color = heroes.getCharacters()[0]->getCharacterColor();
    EXPECT_EQ(color.r, 255);
    EXPECT_EQ(color.g, 0);
    EXPECT_EQ(color.b, 128);
}

} // namespace
} // namespace capecrew::test
