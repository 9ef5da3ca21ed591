// Pictures of a hero's road at the three screen shapes, for a person to look
// at: the identikit dealt, zoomed and won, the photo scene and its photo, and
// a full gallery page in and out of delete mode. Each picture is also checked
// for what must be on it.

#include "NUVRO/NUVRO_Button.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "game/characters/modelCollection.h"
#include "game/dressing/FreeModeScene.h"
#include "game/gallery/GalleryScene.h"
#include "game/gallery/ScenaryLayer.h"
#include "game/shell/GameManager.h"
#include "game/stickers/Sticker.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/game/LabDriver.h"
#include "tests/harness/Harness.h"
#include "tests/scenario/ScenarioFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

// Opens a game page at one window size per run, saves screenshots of it and checks that they show
// something. A test first puts its choices (mode, character, body, stored heroes) into the game
// manager or the heroes file, then calls open(), which runs the scene and returns the page, and
// then alternates page calls, waits in virtual time and shoot(). The order matters, because the
// scene is asked of the manager with the choices already made. The waits let movements end before
// the frame is taken.
struct RoadPictures : test::PagePictures {
    RoadPictures() : PagePictures("road", 7) {}

    /// Saves the frame and answers whether it shows more than one colour.
    bool shoot(const std::string& what) {
        // A picture that could not be saved counts as a failure, the same as a blank one.
        if (!harness.screenshot(name(what))) return false;
        int w = 0, h = 0;
        const std::vector<uint8_t> frame = harness.readFrame(w, h);
        // A pixel is four bytes, so the step of 4 * 97 looks at every 97th pixel after the first
        // and compares it with pixel 0. The fourth byte, alpha, is left out. An empty frame never
        // enters the loop and gives false.
        for (std::size_t i = 4; i < frame.size(); i += 4 * 97)
            if (frame[i] != frame[0] || frame[i + 1] != frame[1] || frame[i + 2] != frame[2])
                return true;
        return false;
    }
    // Gives null when the running scene holds no page of type T, so callers assert on the result
    // before using it.
    template <class T> T* open(int sceneType) {
        harness.run(manager->getScene(sceneType, true));
        harness.advance(1.2);
        return harness.findByType<T>();
    }
};

TEST_P(RoadPictures, IdentikitDealtZoomedAndWon) {
    manager->setCurrentMode(GameManager::GAME_IDENTIKIT);
    manager->setCurrentCharacterId(3);
    manager->setDifficultyLevel(3);
    auto* lab = open<FreeModeScene>(GameManager::SCENE_FREE_MODE);
    ASSERT_NE(lab, nullptr);
    EXPECT_TRUE(shoot("identikit_dealt"));
    lab->pressedZoom(nullptr);
    harness.advance(0.7);
    EXPECT_TRUE(shoot("identikit_zoomed"));
    lab->pressedZoom(nullptr);
    harness.advance(0.7);
    // Held by a counted pointer, so the target stays alive through the frames that dressing the
    // hero takes.
    eng::RefPtr<modelCharacter> target = manager->getCurrentModelCharacter();
    ASSERT_TRUE(test::dressLike(harness, lab, *target));
    ASSERT_TRUE(lab->isWon());
    harness.advance(4.0); // the banner is up, the hero jumps
    EXPECT_TRUE(shoot("identikit_won"));
    harness.advance(4.5);
    EXPECT_TRUE(shoot("identikit_won_buttons"));
}

TEST_P(RoadPictures, PhotoSceneAndItsPhoto) {
    manager->setCurrentMode(GameManager::GAME_DRESS_UP);
    manager->setCurrentCharacterId(1);
    manager->setCurrentBodyType(101);
    // Up to four costume pieces plus the body shape, whose id 101 is the body type chosen above.
    auto pieces = test::costumePieces(1, 4);
    pieces.emplace_back(101, kCategoryBodyShape);
    manager->setCurrentModelCharacter(test::heroWearing(1, pieces).get());
    auto* page = open<ScenaryLayer>(GameManager::SCENE_SCENARY);
    ASSERT_NE(page, nullptr);
    harness.advance(1.5);
    EXPECT_TRUE(shoot("photo_scene"));
    eng::RefPtr<eng::Image> photo = page->createImage();
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(photo->saveToFile(name("photo")));
}

TEST_P(RoadPictures, GalleryFullPageAndDeleteMode) {
    {
        // The block ends the collection before the gallery opens. The eight heroes go through
        // types 1 to 4 twice, asking for 2 to 5 pieces; for i = 5 that is type 2 with 3 pieces.
        // Heroes 0, 3 and 6 get the tinted skin.
        modelCollection collection;
        for (int i = 0; i < 8; ++i) {
            const int type = 1 + i % 4;
            auto hero = test::heroWearing(type, test::costumePieces(type, 2 + i % 4));
            hero->setCharacterColor(i % 3 == 0 ? eng::Color3B{235, 188, 134}
                                               : eng::Color3B::white());
            collection.updateCharacterAndSave(hero.get());
        }
    }
    auto* gallery = open<GalleryScene>(GameManager::SCENE_GALLERY);
    ASSERT_NE(gallery, nullptr);
    // Eight heroes are stored and six shown, so the page is full and two are left over.
    ASSERT_EQ(gallery->getShownPictures().size(), 6u);
    EXPECT_TRUE(shoot("gallery"));
    gallery->trash_close(nullptr);
    harness.advance(0.8);
    EXPECT_TRUE(shoot("gallery_delete"));
    // Every hero's delete badge can be seen and pressed: on screen, and clear of
    // the new-hero, delete and arrow buttons.
    const eng::Rect window{{0, 0}, GetParam()};
    for (Sticker* picture : gallery->getShownPictures()) {
        const eng::Node* badge = picture->getChildByTag(GalleryScene::kBadgeTag);
        ASSERT_NE(badge, nullptr);
        const eng::Size size = badge->getContentSize();
        const eng::Vec2 low = badge->convertToWorldSpace({0, 0});
        const eng::Vec2 high = badge->convertToWorldSpace({size.width, size.height});
        // The corners may come out swapped if the badge is mirrored, so the smaller coordinate
        // becomes the origin and the size is made positive: x of 120 and 80 give origin 80 and
        // width 40.
        const eng::Rect box{{std::min(low.x, high.x), std::min(low.y, high.y)},
                            {std::abs(high.x - low.x), std::abs(high.y - low.y)}};
        // Two opposite corners are enough, since both rectangles have sides along the axes.
        EXPECT_TRUE(window.containsPoint(box.origin) &&
                    window.containsPoint({box.getMaxX(), box.getMaxY()}))
            << "hero " << picture->getTag() << "'s badge is off screen";
        for (const NUVRO_Button* button :
             {gallery->getNewButton(), gallery->getDeleteOffButton(), gallery->getNextButton()})
            EXPECT_FALSE(box.intersectsRect(button->getBoundingBox()))
                << "hero " << picture->getTag() << "'s badge is under a button: badge "
                << box.origin.x << "," << box.origin.y << " " << box.size.width << "x"
                << box.size.height << " button " << button->getBoundingBox().origin.x << ","
                << button->getBoundingBox().origin.y << " " << button->getBoundingBox().size.width
                << "x" << button->getBoundingBox().size.height;
    }
}

// Each test runs once per entry of kScreenShapes, and GetParam() is that window's size.
INSTANTIATE_TEST_SUITE_P(Shapes, RoadPictures, ::testing::ValuesIn(test::kScreenShapes));

} // namespace
} // namespace capecrew
