// The gallery: its page maths, seven heroes on two pages, paging, the
// tap-versus-drag threshold, deleting the only hero of the last page, and
// the empty gallery.

#include "NUVRO/CustomPopupPanel.h"
#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_HintManager.h"
#include "NUVRO/NUVRO_MessageBox.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "game/characters/modelCollection.h"
#include "game/dressing/FreeModeScene.h"
#include "game/gallery/GalleryScene.h"
#include "game/stickers/Sticker.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

// The page count rounds up, and no heroes means no pages rather than one empty page.
TEST(GalleryMaths, PagesOfSix) {
    // The cases sit on both sides of each multiple of six: 6 heroes still fit on one page, while 7
    // need a second.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {6, 1}, {7, 2}, {12, 2}, {13, 3}};
    for (auto [heroes, pages] : cases)
        EXPECT_EQ(GalleryScene::pageCount(heroes), pages) << heroes;
}

TEST(GalleryMaths, ATapMovesLessThanOnePercentOfTheHeightOnBothAxes) {
    // 960 points high: the limit is 9.6 points.
    struct Case {
        eng::Vec2 released;
        bool tap;
    };
    // Each axis is judged on its own: (109.5, 90.5) is 9.5 points off on both, so it is a tap
    // although the straight distance is about 13.4. One axis over the limit, such as 9.7 points,
    // is enough to make a drag.
    const Case cases[] = {{{100, 100}, true},    {{109.5f, 90.5f}, true}, {{109.7f, 100}, false},
                          {{100, 90.3f}, false}, {{95, 105}, true},       {{100, 130}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(GalleryScene::isTap({100, 100}, c.released, 960), c.tap)
            << c.released.x << "," << c.released.y;
}

TEST(GalleryMaths, StoredPlacesAreInBackgroundPoints) {
    const eng::Size window{540, 960}, background{768, 1366};
    // Each axis has its own ratio: 384 x 540 / 768 = 270 and -683 x 960 / 1366 = -480. The sign is
    // kept.
    const eng::Vec2 shown = GalleryScene::toScreen({384, -683}, window, background);
    EXPECT_FLOAT_EQ(shown.x, 270);
    EXPECT_FLOAT_EQ(shown.y, -480);
    // The way back must undo the way out, or a picture would drift a little at each save and
    // reload.
    const eng::Vec2 back = GalleryScene::toStored(shown, window, background);
    EXPECT_FLOAT_EQ(back.x, 384);
    EXPECT_FLOAT_EQ(back.y, -683);
}

TEST(GalleryMaths, ANewHeroReopensThePageItWillBeStoredOn) {
    // A deletedAt of -1 matches no index, so no hero is marked deleted. The list holds references,
    // which keep the heroes alive for the raw pointers taken from it below.
    auto heroes = [](int count, int deletedAt) {
        std::vector<eng::RefPtr<modelCharacter>> list;
        for (int i = 0; i < count; ++i) {
            list.push_back(eng::RefPtr<modelCharacter>::adopt(new modelCharacter("h", 1)));
            list.back()->setDeleted(i == deletedAt);
        }
        return list;
    };
    struct Case {
        // The page is the new hero's index divided by six: with 6 heroes and no tombstone the
        // index is 6, so page 1. With 7 heroes and a tombstone at 5 the index is 5, so page 0, and
        // with 13 and a tombstone at 12 it is page 2.
        int count, deletedAt, page;
    };
    // After the last hero, or in the first tombstone's place.
    const Case cases[] = {{0, -1, 0}, {5, -1, 0}, {6, -1, 1}, {7, -1, 1},
                          {7, 5, 0},  {7, 6, 1},  {13, 0, 0}, {13, 12, 2}};
    for (const Case& c : cases) {
        // Must outlive the raw pointer list built from it in this round of the loop.
        auto owned = heroes(c.count, c.deletedAt);
        std::vector<modelCharacter*> list;
        for (auto& hero : owned)
            list.push_back(hero.get());
        EXPECT_EQ(GalleryScene::pageForNewHero(list), c.page) << c.count << "/" << c.deletedAt;
    }
}

// Each test gets its own harness, built before SetUp runs. The GameManager is shared by the whole
// process, so it is made fresh before a test and its choices are reset after it.
struct Gallery : ::testing::Test {
    Harness harness{BootDef{}};
    void SetUp() override { test::freshGameManager(); }
    void TearDown() override { GameManager::sharedInstance()->resetChoices(); }

    /// Stores count heroes (alternating family members) in "collection.xml".
    void storeHeroes(int count) {
        // The heroes reach the gallery only through the file: this collection is gone when the
        // function returns.
        modelCollection collection;
        for (int i = 0; i < count; ++i) {
            // Family members run 1, 2, 3, 4, 1 and so on, and costumes 1, 2, 3, 1. The third hero
            // (i = 2) is therefore member 3, which the tap test below relies on.
            const int type = 1 + i % 4;
            // Saving one hero at a time gives them ids in order from 1; the tests use this when
            // they look for id 2 or tag 7.
            collection.updateCharacterAndSave(
                test::heroWearing(type, test::costumePieces(type, 1 + i % 3)).get());
        }
    }
    /// Opens the gallery and waits for its curtain to leave.
    GalleryScene* open() {
        harness.run(GalleryScene::scene());
        // The scene owns the gallery, so the returned pointer is good only while that scene lives.
        auto* gallery = harness.findByType<GalleryScene>();
        harness.advance(1.2);
        return gallery;
    }
    /// The centre of a picture on the screen.
    static eng::Vec2 centreOf(const Sticker* picture) {
        // The bounding box is in the parent's coordinates, so the parent, not the picture,
        // converts its centre to the screen.
        const eng::Rect box = picture->getBoundingBox();
        return picture->getParent()->convertToWorldSpace(
            {box.origin.x + 0.5f * box.size.width, box.origin.y + 0.5f * box.size.height});
    }
};

TEST_F(Gallery, SevenHeroesMakeTwoPagesAndTheSeventhStandsAloneAtPlaceZero) {
    storeHeroes(7);
    GalleryScene* gallery = open();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->getPageCount(), 2);
    ASSERT_EQ(gallery->getShownPictures().size(), 6u);
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    for (int k = 0; k < 6; ++k) {
        const Sticker* picture = gallery->getShownPictures()[k];
        // These heroes were stored without a place of their own, so each picture stands at the
        // default place for its slot, scaled from the 768 x 1366 background to the window.
        const eng::Vec2 expected =
            GalleryScene::toScreen(GalleryScene::defaultPlace(k), window, {768, 1366});
        EXPECT_NEAR(picture->getPositionX(), expected.x, 0.01f) << k;
        EXPECT_NEAR(picture->getPositionY(), expected.y, 0.01f) << k;
        // On a window 540 points wide this is 194.4 points.
        EXPECT_NEAR(picture->getBoundingBox().size.width, 0.36f * window.width, 0.5f);
    }
    // On the first page the previous button is made clear through its opacity; the arrows are
    // checked this way throughout, not by visibility.
    EXPECT_EQ(gallery->getPrevButton()->getOpacity(), 0);
    EXPECT_EQ(gallery->getNextButton()->getOpacity(), 255);

    harness.tapNode(gallery->getNextButton());
    // The wall slides out and in: 1 s + 1.3 s with input off.
    EXPECT_FALSE(eng::Director::getInstance()->getEventDispatcher()->isEnabled());
    // The two slides take 2.3 s together, so 2.4 s is just past the moment input comes back.
    harness.advance(2.4);
    EXPECT_TRUE(eng::Director::getInstance()->getEventDispatcher()->isEnabled());
    EXPECT_EQ(gallery->getPageIndex(), 1);
    ASSERT_EQ(gallery->getShownPictures().size(), 1u);
    const Sticker* seventh = gallery->getShownPictures()[0];
    // The tag is the hero's id, while the place is the slot within the page: the seventh hero has
    // index 6, and 6 - 6 = slot 0.
    EXPECT_EQ(seventh->getTag(), 7);
    EXPECT_EQ(seventh->getPosition(),
              GalleryScene::toScreen(GalleryScene::defaultPlace(0), window, {768, 1366}));
    // After sliding out and in, the wall must end exactly at its rest place, or the pictures would
    // be shown shifted.
    EXPECT_EQ(gallery->getContainer()->getPosition(), gallery->getContainerRest());
    EXPECT_EQ(gallery->getNextButton()->getOpacity(), 0);
    EXPECT_EQ(gallery->getPrevButton()->getOpacity(), 255);
    // No third page.
    harness.tapNode(gallery->getNextButton());
    harness.advance(0.1);
    EXPECT_EQ(gallery->getPageIndex(), 1);
}

TEST_F(Gallery, APictureMovedFartherThanOnePercentStaysWhereItWasDropped) {
    storeHeroes(2);
    GalleryScene* gallery = open();
    ASSERT_EQ(gallery->getShownPictures().size(), 2u);
    Sticker* picture = gallery->getShownPictures()[1];
    const eng::Vec2 from = centreOf(picture);
    const eng::Vec2 start = picture->getPosition();
    // Both offsets, 40 and 60 points, are well over the 9.6 point limit, so this is a drag and not
    // a tap.
    harness.drag(from, from + eng::Vec2{-40, 60}, 0.3);
    harness.step(2);
    EXPECT_EQ(gallery->getHeldPicture(), nullptr);
    // The picture moves by the finger's offset from where it stood; it does not jump to centre
    // itself under the finger.
    EXPECT_NEAR(picture->getPositionX(), start.x - 40, 0.01f);
    EXPECT_NEAR(picture->getPositionY(), start.y + 60, 0.01f);
    EXPECT_EQ(harness.findByType<GalleryScene>(), gallery); // still the gallery

    // The new place is in the file, in whole background points.
    modelCollection stored;
    // A new collection reads the file again, so this checks what was saved and not what the
    // gallery holds in memory.
    modelCharacter* hero = stored.getCharacterByID(picture->getTag());
    ASSERT_NE(hero, nullptr);
    const eng::Vec2 expected =
        GalleryScene::toStored(picture->getPosition(), {540, 960}, {768, 1366});
    // Rounding to whole background points can move each coordinate by up to one point, hence the
    // tolerance.
    EXPECT_NEAR(hero->getGalleryPosition().x, expected.x, 1);
    EXPECT_NEAR(hero->getGalleryPosition().y, expected.y, 1);
}

TEST_F(Gallery, ADefaultPlaceReachesTheFileOnlyWhenTheGallerySaves) {
    storeHeroes(2);
    GalleryScene* gallery = open();
    ASSERT_EQ(gallery->getShownPictures().size(), 2u);
    // Showing a picture at its default place does not write that place: the file still has (0, 0),
    // the value of a hero never placed.
    EXPECT_EQ(modelCollection().getCharacterByID(2)->getGalleryPosition(), eng::Vec2(0, 0));
    // Leaving by the back button is what saves here. The place is then written in background
    // points, so it equals defaultPlace with no scaling.
    harness.tapNode(gallery->getBackButton());
    const eng::Vec2 stored = modelCollection().getCharacterByID(2)->getGalleryPosition();
    EXPECT_EQ(stored, GalleryScene::defaultPlace(1));
}

TEST_F(Gallery, APictureMovedLessThanOnePercentIsATapThatOpensTheHeroInTheLab) {
    storeHeroes(3);
    GalleryScene* gallery = open();
    ASSERT_EQ(gallery->getShownPictures().size(), 3u);
    Sticker* picture = gallery->getShownPictures()[2];
    const eng::Vec2 from = centreOf(picture);
    // Five points on each axis stay under the 9.6 point limit, so the release counts as a tap.
    harness.drag(from, from + eng::Vec2{5, -5}, 0.2);
    GameManager* manager = GameManager::sharedInstance();
    // The choices are set as soon as the finger lifts, before the lab is on the screen; the lab
    // reads its hero and mode from the GameManager.
    EXPECT_EQ(manager->getCurrentMode(), GameManager::GAME_EDIT_SAVED);
    ASSERT_NE(manager->getCurrentModelCharacter(), nullptr);
    EXPECT_EQ(manager->getCurrentModelCharacter()->getIdObject(), picture->getTag());
    EXPECT_EQ(manager->getCurrentCharacterId(), 3);
    EXPECT_EQ(manager->getStringKey(), "Dressup update 3");
    EXPECT_EQ(manager->getCurrentGalleryPage(), 0);
    EXPECT_TRUE(
        harness.stepUntil([&] { return harness.findByType<FreeModeScene>() != nullptr; }, 2));
}

TEST_F(Gallery, DeletingTheOnlyHeroOfTheLastPageGoesBackAPage) {
    storeHeroes(7);
    // Set before the gallery opens, because the page is chosen while the scene is built.
    GameManager::sharedInstance()->setCurrentGalleryPage(-1); // the last page
    GalleryScene* gallery = open();
    ASSERT_EQ(gallery->getPageIndex(), 1);
    ASSERT_EQ(gallery->getShownPictures().size(), 1u);

    // The off button is the one seen while delete mode is off. Tapping it turns the mode on and
    // swaps it for the on button.
    harness.tapNode(gallery->getDeleteOffButton());
    EXPECT_TRUE(gallery->getDeleteMode());
    EXPECT_TRUE(gallery->getDeleteOnButton()->isVisible());
    EXPECT_FALSE(gallery->getDeleteOffButton()->isVisible());
    Sticker* seventh = gallery->getShownPictures()[0];
    EXPECT_NE(seventh->getChildByTag(GalleryScene::kBadgeTag), nullptr);
    // In delete mode a tap asks for confirmation instead of opening the lab.
    harness.tap(centreOf(seventh));
    NUVRO_MessageBox* box = gallery->getDeleteBox();
    ASSERT_NE(box, nullptr);
    // The box carries the hero's id as its tag, which ties the answer to the hero that was tapped.
    EXPECT_EQ(box->getTag(), 7);
    harness.advance(1.2); // the box drops in
    // The handler is called directly, so the test does not depend on where the yes button is
    // drawn.
    box->onBtnYesClick(nullptr);
    harness.advance(2.5);

    EXPECT_EQ(gallery->getPageIndex(), 0);
    EXPECT_EQ(gallery->getPageCount(), 1);
    EXPECT_EQ(gallery->getShownPictures().size(), 6u);
    // The gallery must let go of its box pointer once the box has been answered.
    EXPECT_EQ(gallery->getDeleteBox(), nullptr);
    // Its page was found empty: the tombstone is gone from the file.
    modelCollection stored;
    // Six entries, not seven with one marked deleted: getCharacters would still count a tombstone.
    EXPECT_EQ(stored.getCharacters().size(), 6u);
    EXPECT_EQ(stored.getCharacterByID(7), nullptr);
    // Still in delete mode: the pictures of page 0 wear their badges.
    for (Sticker* picture : gallery->getShownPictures())
        EXPECT_NE(picture->getChildByTag(GalleryScene::kBadgeTag), nullptr);
}

TEST_F(Gallery, TheEmptyGalleryHidesBackPointsAtNewAndStartsTheFatherAtOnce) {
    GalleryScene* gallery = open();
    ASSERT_NE(gallery, nullptr);
    EXPECT_TRUE(gallery->getShownPictures().empty());
    // Hidden and disabled are checked apart, since hiding a button need not stop it from taking
    // taps.
    EXPECT_FALSE(gallery->getBackButton()->isVisible());
    EXPECT_FALSE(gallery->getBackButton()->getEnabled());
    ASSERT_NE(gallery->getHint(), nullptr);
    EXPECT_EQ(gallery->getHint()->getCurrentHint(), NUVRO_HintManager::HINT_MOVE_TAP);
    EXPECT_EQ(gallery->getHint()->getDestinazione(), gallery->getNewButton()->getPosition());
    EXPECT_EQ(gallery->getPrevButton()->getOpacity(), 0);
    EXPECT_EQ(gallery->getNextButton()->getOpacity(), 0);

    // With no heroes stored, the family panel is skipped and member 4 is chosen straight away.
    harness.tapNode(gallery->getNewButton());
    EXPECT_EQ(gallery->getFamilyPanel(), nullptr);
    GameManager* manager = GameManager::sharedInstance();
    EXPECT_EQ(manager->getCurrentCharacterId(), 4);
    EXPECT_EQ(manager->getCurrentMode(), GameManager::GAME_DRESS_UP);
    // No current hero, together with the dress-up mode, makes the lab start a new one instead of
    // editing a saved one.
    EXPECT_EQ(manager->getCurrentModelCharacter(), nullptr);
    EXPECT_EQ(manager->getStringKey(), "Dressup 4");
    EXPECT_TRUE(
        harness.stepUntil([&] { return harness.findByType<FreeModeScene>() != nullptr; }, 2));
}

TEST_F(Gallery, NewWithHeroesOpensTheFamilyPanel) {
    storeHeroes(1);
    GalleryScene* gallery = open();
    harness.tapNode(gallery->getNewButton());
    CustomPopupPanel* panel = gallery->getFamilyPanel();
    ASSERT_NE(panel, nullptr);
    harness.advance(1.2);
    int familyButtons = 0;
    // The panel may have other children; only tags 1 to 4, the family member ids, are counted.
    for (const auto& child : panel->getPanel()->getChildren())
        familyButtons += (child->getTag() >= 1 && child->getTag() <= 4);
    EXPECT_EQ(familyButtons, 4);
    eng::Node* mother = panel->getPanel()->getChildByTag(3);
    ASSERT_NE(mother, nullptr);
    harness.tapNode(mother);
    EXPECT_EQ(GameManager::sharedInstance()->getCurrentCharacterId(), 3);
    // The new hero will be second, at index 1, so the gallery is set to reopen on page 0.
    EXPECT_EQ(GameManager::sharedInstance()->getCurrentGalleryPage(), 0);
}

} // namespace
} // namespace capecrew
