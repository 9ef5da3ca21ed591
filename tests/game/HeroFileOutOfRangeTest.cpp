// A heroes file with numbers out of range (found with the fuzz target): a
// piece's layer of "nan" or "1e20", a hero at the largest int id, a gallery
// place too large for an int. The heroes are read with layers and places that are
// ints, a large place survives its save (written as "1e+09"), and the next new
// hero still gets an id nobody uses instead of an overflowed one.

#include "game/characters/modelCollection.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace capecrew::test {
namespace {

TEST(HeroFileOutOfRange, LayersStayIntsAndTheNextIdIsFree) {
    Harness h({.graphics = false, .assets = false});
    const std::string path = h.dataDir() + modelCollection::kFileName;
    std::filesystem::copy_file(
        std::string(CAPECREW_TEST_FIXTURES) + "/fuzz/collection_out_of_range.xml", path);
    modelCollection heroes(path);
    ASSERT_EQ(heroes.getCharacters().size(), 2u);
    const modelCharacter* hero = heroes.getCharacterByID(std::numeric_limits<int>::max());
    ASSERT_NE(hero, nullptr);
    const int expected[] = {0, 1000000000, -1000000000, 17};
    ASSERT_EQ(hero->getObjects().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(hero->getObjects()[i]->zOrder, expected[i]) << "piece " << i;
    const modelCharacter* far = heroes.getCharacterByID(1);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->getGalleryPosition(), (eng::Vec2{1e9f, -12}));
    // Ids 1 and the largest int are taken: the next is 2, and it is saved.
    EXPECT_EQ(heroes.getNewId(), 2);
    auto fresh = eng::RefPtr<modelCharacter>::adopt(new modelCharacter("Mario", 3));
    heroes.updateCharacterAndSave(fresh.get());
    EXPECT_EQ(fresh->getIdObject(), 2);
    modelCollection reread(path);
    EXPECT_NE(reread.getCharacterByID(2), nullptr);
    EXPECT_EQ(reread.getCharacters().size(), 3u);
    EXPECT_EQ(reread.getCharacterByID(1)->getGalleryPosition(), (eng::Vec2{1e9f, -12}));
}

} // namespace
} // namespace capecrew::test
