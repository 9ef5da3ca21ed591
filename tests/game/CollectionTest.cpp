// The saved heroes: ids, reuse of deleted places, the file's format, and a
// damaged file that must not cost the player the heroes it still holds.

#include "engine/core/FileUtils.h"
#include "game/characters/modelCollection.h"
#include "game/shell/GameManager.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace capecrew {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, so the only files in it are those the test or the
// collection wrote. One test depends on that when it looks for the file kept aside.
struct CollectionTest : ::testing::Test {
    fs::path folder;
    std::string file;

    void SetUp() override {
        // The process id and the test name together keep test processes that run at the same time
        // apart. Clearing the folder first removes leftovers of an earlier run that had the same
        // id.
        folder = fs::temp_directory_path() /
                 ("capecrew-collection-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = (folder / "collection.xml").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // Replaces the whole file. The stream is a temporary, so it is flushed and closed before the
    // function returns and a collection opened next sees the full text.
    void writeFile(const std::string& text) { std::ofstream(file) << text; }
    // Returns an empty string when the file cannot be opened.
    std::string readFile() const {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }
    // A hero with no id set by the test; the collection assigns one when it is stored.
    static eng::RefPtr<modelCharacter> hero(int type = 1) {
        return eng::RefPtr<modelCharacter>::adopt(new modelCharacter("anonymous", type));
    }
};

TEST_F(CollectionTest, AMissingFileIsCreatedEmpty) {
    modelCollection collection(file);
    EXPECT_TRUE(collection.getCharacters().empty());
    EXPECT_TRUE(fs::exists(file));
    // The closing bracket is left out of the search, so both an empty pair of tags and a
    // self-closed one match.
    EXPECT_NE(readFile().find("<collection"), std::string::npos);
    EXPECT_EQ(collection.getNewId(), 1);
}

TEST_F(CollectionTest, NewHeroesGetTheNextIdAndSurviveAReload) {
    {
        // The inner block ends this collection's life before the file is read again, so the second
        // one can know only what was saved.
        modelCollection collection(file);
        collection.updateCharacterAndSave(hero());
        collection.updateCharacterAndSave(hero(3));
        EXPECT_EQ(collection.getCharacters()[0]->getIdObject(), 1);
        EXPECT_EQ(collection.getCharacters()[1]->getIdObject(), 2);
    }
    modelCollection reread(file);
    ASSERT_EQ(reread.getCharacters().size(), 2u);
    EXPECT_EQ(reread.getCharacterByID(2)->getCharacterTypeId(), 3);
    // The hero was built with the name "anonymous", yet it reads back as "Mario".
    EXPECT_EQ(reread.getCharacterByID(2)->getCharacterName(), "Mario");
}

TEST_F(CollectionTest, NewIdFollowsTheLargestId) {
    writeFile(
        R"(<collection><character id="1"/><character id="2"/><character id="5"/></collection>)");
    modelCollection collection(file);
    // One more than the largest id, not the number of heroes plus one: 1, 2 and 5 give 6 rather
    // than 4, and the gap at 3 stays open.
    EXPECT_EQ(collection.getNewId(), 6);
}

TEST_F(CollectionTest, ANewHeroTakesTheDeletedHerosIdPlaceAndPosition) {
    writeFile(R"(<collection><character id="1"/>
        <character id="2" positionX="30" positionY="60" deleted="true"/><character id="3"/></collection>)");
    modelCollection collection(file);
    auto fresh = hero(4);
    // Hero 2 is marked deleted, so its place is filled before any new id is handed out: the
    // newcomer gets id 2 instead of 4 and inherits the position (30, 60).
    collection.updateCharacterAndSave(fresh);
    EXPECT_EQ(fresh->getIdObject(), 2);
    EXPECT_EQ(fresh->getGalleryPosition().x, 30);
    // The collection keeps the very object it was given, in the old slot, so the caller's pointer
    // and the stored one are the same hero.
    EXPECT_EQ(collection.getCharacters()[1], fresh.get());

    modelCollection reread(file);
    // Still three heroes: the deleted entry was overwritten, not kept beside the new one.
    ASSERT_EQ(reread.getCharacters().size(), 3u);
    for (modelCharacter* stored : reread.getCharacters())
        EXPECT_FALSE(stored->getDeleted());
    EXPECT_EQ(reread.getCharacterByID(2)->getCharacterTypeId(), 4);
}

TEST_F(CollectionTest, StoringAStoredHeroReplacesItInPlace) {
    writeFile(
        R"(<collection><character id="1"/><character id="3" idType="1"/><character id="4"/></collection>)");
    modelCollection collection(file);
    auto edited = hero(2);
    // The id alone decides which hero is replaced; the object is a new one with another type.
    edited->setIdObject(3);
    collection.updateCharacterAndSave(edited);
    ASSERT_EQ(collection.getCharacters().size(), 3u);
    // The hero stays second, between 1 and 4, and is not moved to the end.
    EXPECT_EQ(collection.getCharacters()[1], edited.get());

    modelCollection reread(file);
    EXPECT_EQ(reread.getCharacters().size(), 3u);
    EXPECT_EQ(reread.getCharacterByID(3)->getCharacterTypeId(), 2);
}

TEST_F(CollectionTest, AStoredHeroMissingFromTheFileIsKeptNotLost) {
    writeFile(R"(<collection><character id="1"/></collection>)");
    modelCollection collection(file);
    auto edited = hero(3);
    // No hero 7 exists, so there is nothing to replace. The hero is added under the id it already
    // has instead of getting the next free one, 2.
    edited->setIdObject(7); // edited while the file lost it
    collection.updateCharacterAndSave(edited);
    modelCollection reread(file);
    ASSERT_EQ(reread.getCharacters().size(), 2u);
    ASSERT_NE(reread.getCharacterByID(7), nullptr);
    EXPECT_EQ(reread.getCharacterByID(7)->getCharacterTypeId(), 3);
}

TEST_F(CollectionTest, FieldsAreWrittenAndReadInTheFileFormat) {
    {
        modelCollection collection(file);
        auto stored = hero(2);
        // Fractions are used on purpose: the file keeps 12.75, but reading cuts it to 12, where
        // rounding would give 13.
        stored->setGalleryPosition({12.75f, 40.5f});
        stored->setCharacterColor({255, 128, 0});
        stored->setPuntiEsperienza(3.5f);
        // The arguments are object id, category id, x, y and layer, in the order the checks at the
        // end read them back.
        stored->addObject(eng::RefPtr<modelCharacterObject>::adopt(
            new modelCharacterObject(701, 106, 1.5f, -2.25f, 7)));
        collection.updateCharacterAndSave(stored);
    }
    const std::string text = readFile();
    EXPECT_NE(text.find("color=\"255,128,0\""), std::string::npos);
    EXPECT_NE(text.find("positionX=\"12.75\""), std::string::npos);
    EXPECT_NE(text.find("zorder=\"7\""), std::string::npos);
    EXPECT_NE(text.find("\t<character"), std::string::npos); // tab indent

    modelCollection reread(file);
    // Refers to a hero inside the collection, so the collection must stay alive for the checks.
    // The file was empty before, hence id 1.
    const modelCharacter& back = *reread.getCharacterByID(1);
    EXPECT_EQ(back.getGalleryPosition().x, 12); // whole points only
    EXPECT_EQ(back.getGalleryPosition().y, 40);
    EXPECT_EQ(back.getCharacterColor(), eng::Color3B(255, 128, 0));
    EXPECT_FLOAT_EQ(back.getPuntiEsperienza(), 3.5f);
    ASSERT_EQ(back.getObjects().size(), 1u);
    EXPECT_EQ(back.getObjects()[0]->objectId, 701);
    EXPECT_EQ(back.getObjects()[0]->categoryId, 106);
    // Unlike the gallery position, a piece's place keeps its fraction and its sign.
    EXPECT_FLOAT_EQ(back.getObjects()[0]->y, -2.25f);
    EXPECT_EQ(back.getObjects()[0]->zOrder, 7);
}

TEST_F(CollectionTest, HandEditedValuesReadLikeTheGameWritesThem) {
    writeFile(R"(<collection><character id="7" color="10,20">
        <object idobj="5" idcat="20" zorder="7.9"/></character><character id="8"/></collection>)");
    modelCollection collection(file);
    // A fractional layer is cut, not rounded: 7.9 becomes 7.
    EXPECT_EQ(collection.getCharacterByID(7)->getObjects()[0]->zOrder, 7);
    // A missing colour component counts as 0, and the two that are present are still used.
    EXPECT_EQ(collection.getCharacterByID(7)->getCharacterColor(), eng::Color3B(10, 20, 0));
    EXPECT_TRUE(collection.getCharacterByID(8)->getObjects().empty());
}

TEST_F(CollectionTest, ADamagedFileIsKeptAsideAndTheWholeHeroesBeforeTheDamageKept) {
    // Heroes 1 and 2 are closed, one by an end tag and one by itself, while the text stops inside
    // hero 3. That makes two heroes to keep and one to drop.
    writeFile(R"(<collection><character id="1" idType="2"><object idobj="5" idcat="20"/></character>
        <character id="2" idType="3"/><character id="3"><object idobj=)");
    modelCollection collection(file);
    ASSERT_EQ(collection.getCharacters().size(), 2u);
    EXPECT_EQ(collection.getCharacterByID(1)->getObjects().size(), 1u);
    EXPECT_EQ(collection.getCharacterByID(3), nullptr); // cut off mid-hero

    std::vector<fs::path> keptAside;
    // The name of the kept file is not assumed: whatever else lies in the folder must be it, and
    // there must be exactly one.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "collection.xml") keptAside.push_back(entry.path());
    ASSERT_EQ(keptAside.size(), 1u);
    std::stringstream original;
    original << std::ifstream(keptAside[0]).rdbuf();
    // The piece that was cut off has to be in the kept file, since the loaded collection no longer
    // has it.
    EXPECT_NE(original.str().find("<character id=\"3\">"), std::string::npos);

    // Saving over the damaged file must leave one that reads normally again, with the two rescued
    // heroes.
    collection.saveToFile();
    modelCollection reread(file);
    EXPECT_EQ(reread.getCharacters().size(), 2u);
}

TEST_F(CollectionTest, RemovingAHeroForgetsItAndSavingWritesTheRest) {
    writeFile(R"(<collection><character id="1"/><character id="2"/></collection>)");
    modelCollection collection(file);
    collection.removeCharacterAndSave(1);
    // An unknown id is ignored and leaves the other heroes alone.
    collection.removeCharacter(99);
    modelCollection reread(file);
    ASSERT_EQ(reread.getCharacters().size(), 1u);
    EXPECT_EQ(reread.getCharacters()[0]->getIdObject(), 2);
}

TEST(GameManagerHero, CurrentHeroIsHeldOnceAndSwappedSafely) {
    GameManager& manager = *GameManager::sharedInstance();
    auto first = eng::RefPtr<modelCharacter>::adopt(new modelCharacter("a", 1));
    manager.setCurrentModelCharacter(first);
    // One reference is held here and one by the manager.
    EXPECT_EQ(first->getReferenceCount(), 2u);
    // Setting the same hero again must not add a reference, or the count would climb to 3 and the
    // hero would never be freed.
    manager.setCurrentModelCharacter(first);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    auto second = eng::RefPtr<modelCharacter>::adopt(new modelCharacter("b", 1));
    manager.setCurrentModelCharacter(second);
    // The swap gives up the manager's hold on the old hero, leaving only the one in this test.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    // Null clears the current hero. The manager is shared and outlives this test, so without this
    // it would go on holding the second hero.
    manager.setCurrentModelCharacter(nullptr);
    EXPECT_EQ(second->getReferenceCount(), 1u);
}

TEST(GameManagerChoices, StartWithTheInitialChoices) {
    GameManager& manager = *GameManager::sharedInstance();
    // Moves a choice away from its initial value first, so the reset has something to undo.
    manager.setCurrentBodyType(102);
    manager.resetChoices();
    EXPECT_EQ(manager.getCurrentBodyType(), 100);
    EXPECT_EQ(manager.getCurrentFaceType(), 700);
    EXPECT_EQ(manager.getCurrentBodyColor(), eng::Color3B::white());
    EXPECT_EQ(manager.getCurrentGalleryPage(), 0);
    EXPECT_TRUE(manager.getEnableStat());
    EXPECT_TRUE(manager.getStringKey().empty());
}

TEST(GameManagerVersion, DottedVersionsBecomeNumbers) {
    struct Case {
        const char* version;
        int number;
    };
    // The digits are joined without the dots and filled up with a zero to three: 1.2 gives 12 and
    // then 120, 1.2.3 gives 123. In 2.10 the three digits are already there, so it is 210.
    for (const Case& c : {Case{"1.2", 120}, Case{"1.2.3", 123}, Case{"2.10", 210}, Case{"1.5", 150},
                          Case{"1.5.1", 151}})
        EXPECT_EQ(NUVRO_GameManager::getVersionNumber(c.version), c.number) << c.version;
}

} // namespace
} // namespace capecrew
