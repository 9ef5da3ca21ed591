// The sticker album's layout on the screen shapes, its map (ends, soft edges,
// parallax, the glide after a flick), the heroes it turns into stickers, and
// the scenes it refuses.

#include "game/stickers/StickerScene.h"
#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_ButtonDoubleConfirm.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/characters/modelCollection.h"
#include "game/dressing/ScrollViewLayer.h"
#include "game/shell/GameManager.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

// The mode, scenario and wall are set before getScene is called, because the page is built from
// these choices and takes no arguments of its own. Null comes back when there is no scene or when
// the running scene holds no StickerScene, so callers check the result before using it. The page
// belongs to the running scene; the pointer is good only while the harness lives.
StickerScene* openAlbum(Harness& harness, int scenario, int mode, int wall = 1) {
    test::freshGameManager();
    GameManager* game = GameManager::sharedInstance();
    game->setCurrentMode(GameManager::GAME_STICKERS);
    game->setScenarioStickers(scenario);
    game->setModalitaStickers(mode);
    game->setMuroStickers(wall);
    eng::Scene* scene = game->getScene(GameManager::SCENE_STICKER, false);
    if (!scene) return nullptr;
    harness.run(scene);
    return harness.findByType<StickerScene>();
}

TEST(StickerLayout, StripAndButtonsFollowTheScreenShape) {
    // Positions and heights are fractions of the window height. Three shapes are told apart by
    // height over width: 1013/600 = 1.688 still gets the 4:3 values and 959/500 = 1.918 the 16:9
    // ones. In each row stripY + stripHeight is 1.01, so the strip reaches a hundredth of the
    // height past the top edge.
    struct Case {
        eng::Size window;
        float stripY, stripHeight, backY, modeY;
    };
    for (const Case& c : {Case{{768, 1024}, 0.8f, 0.21f, 0.075f, 0.085f},   // 4:3
                          Case{{540, 960}, 0.82f, 0.19f, 0.06f, 0.065f},    // 16:9
                          Case{{540, 1080}, 0.78f, 0.23f, 0.06f, 0.065f},   // 2:1
                          Case{{600, 1013}, 0.8f, 0.21f, 0.075f, 0.085f},   // just below 1.69
                          Case{{500, 959}, 0.82f, 0.19f, 0.06f, 0.065f}}) { // just below 1.92
        // The window size is fixed at boot, so each case boots an engine of its own, gone before
        // the next one starts.
        Harness harness{BootDef{.window = c.window}};
        StickerScene* page = openAlbum(harness, 1, StickerScene::MODE_WALL);
        ASSERT_TRUE(page) << c.window.width << "x" << c.window.height;
        const float W = c.window.width, H = c.window.height;
        const eng::Rect strip = page->getStripRect();
        EXPECT_FLOAT_EQ(strip.origin.y, c.stripY * H) << W << "x" << H;
        EXPECT_FLOAT_EQ(strip.size.height, c.stripHeight * H) << W << "x" << H;
        EXPECT_FLOAT_EQ(strip.size.width, W);
        EXPECT_EQ(page->getStrip()->getPosition(), strip.origin);
        EXPECT_FLOAT_EQ(page->getBackButton()->getPositionY(), c.backY * H);
        EXPECT_FLOAT_EQ(page->getModeButton()->getPositionY(), c.modeY * H);
        EXPECT_FLOAT_EQ(page->getModeButton()->getPositionX(), 0.9f * W);
        // The button is sized by the width, unlike its height on the page: 540 / 6 = 90 points at
        // 16:9.
        EXPECT_NEAR(page->getModeButton()->getBoundingBox().size.width, W / 6, 0.01f);
    }
}

// Opens a wall page at 540x960 and waits until its map is at rest. width is the map's width on
// screen and mx the width of the soft edge at either end, 50 units of the unscaled map; both are
// known only once the page is built.
struct StickerMap : ::testing::Test {
    Harness harness{BootDef{.window = {540, 960}}};
    StickerScene* page = nullptr;
    float W = 540, H = 960, width = 0, mx = 0;

    void SetUp() override {
        page = openAlbum(harness, 1, StickerScene::MODE_WALL);
        ASSERT_TRUE(page);
        // The map starts half its width to the left and slides to its left end.
        EXPECT_NEAR(page->getMap()->getPositionX(),
                    -0.5f * page->getMap()->getBoundingBox().size.width, 1.0f);
        // A map still sliding would overwrite the positions the tests set.
        harness.advance(8.0); // the slide and the glide after it are over
        width = page->getMap()->getBoundingBox().size.width;
        mx = 50 * page->getMap()->getScaleX();
        // The right end lies at W - width. A map wider than two windows puts it left of -W, which
        // the tests use as a position between the ends.
        ASSERT_GT(width, 2 * W) << "a wide scene";
    }
    float mapX() const { return page->getMap()->getPositionX(); }
};

// At the left the overshoot is -(x + mx), at the right mx minus the distance to the end, and
// between the soft edges 0. Halfway into the left edge, x = -0.5 mx gives -0.5 mx; a quarter mx
// short of the right end gives 0.75 mx. Requests beyond an end are clamped first, so 400 counts as
// 0, and the requested height of 123 is ignored.
TEST_F(StickerMap, TheMapStopsExactlyAtItsEndsWithSoftEdgesAndAParallaxFront) {
    struct Case {
        float requested, expectedX, overshoot;
    };
    for (const Case& c :
         {Case{400, 0, -mx}, Case{0, 0, -mx}, Case{-0.5f * mx, -0.5f * mx, -0.5f * mx},
          Case{-W, -W, 0}, Case{W - width + 0.25f * mx, W - width + 0.25f * mx, 0.75f * mx},
          Case{-1e6f, W - width, mx}}) {
        page->setNewPositionCartina({c.requested, 123});
        EXPECT_FLOAT_EQ(mapX(), c.expectedX) << c.requested;
        EXPECT_FLOAT_EQ(page->getMap()->getPositionY(), H) << "never moves vertically";
        EXPECT_NEAR(page->getOvershoot().x, c.overshoot, 1e-3f) << c.requested;
        // The front layer moves 1.18 times as far as the map: at x = -540 it stands 637.2 points
        // left of its rest.
        EXPECT_NEAR(page->getFrontLayer()->getPositionX(),
                    page->getFrontLayerRest().x + c.expectedX * page->getParallax(), 1e-3f);
    }
    EXPECT_FLOAT_EQ(page->getFrontLayerRest().x, 0.5f * W);
    EXPECT_FLOAT_EQ(page->getParallax(), 1.18f);
}

// Setting the position also records the overshoot, and the next frame adds 0.12 of it to x. Its
// sign points inwards: -mx at the left end moves the map left, +mx at the right end moves it
// right.
TEST_F(StickerMap, AGlideNearAnEndIsPushedBackByAShareOfTheOvershoot) {
    page->setNewPositionCartina({0, H});
    harness.step();
    EXPECT_NEAR(mapX(), -0.12f * mx, 1e-3f);
    page->setNewPositionCartina({W - width, H});
    harness.step();
    EXPECT_NEAR(mapX(), W - width + 0.12f * mx, 1e-3f);
}

TEST_F(StickerMap, AFlickGlidesAtMost1500PointsASecondAndSlowsByATenthEachFrame) {
    // Near an end the push back would mix with the glide and spoil the measured steps.
    page->setNewPositionCartina({-0.3f * width, H}); // far from both soft edges
    const eng::Vec2 start{0.5f * W, 0.4f * H};
    harness.touchDown(start);
    harness.step();
    // The finger goes from x = 270 to -30, past the window's edge, and the map must still follow
    // it point for point.
    for (int i = 1; i <= 3; ++i) {
        harness.touchMove(start - eng::Vec2{100.0f * i, 0});
        harness.step();
    }
    ASSERT_NEAR(mapX(), -0.3f * width - 300, 1e-2f) << "the map follows the finger";
    const float before = mapX();
    // Lifting at the last moved point adds no drag, so the next frame's movement is the glide
    // alone.
    harness.touchUp(start - eng::Vec2{300, 0});
    harness.step();
    const float first = mapX() - before;
    EXPECT_NEAR(first, -1500 * Harness::kFrame, 0.05f);
    const float held = mapX();
    harness.step();
    EXPECT_NEAR(mapX() - held, 0.9f * first, 0.05f);
    // Each step is 0.9 of the one before: after 60 frames about 0.002 of the first is left, and
    // the whole glide covers about ten first steps.
    harness.advance(3.0);
    const float rest = mapX();
    harness.step();
    EXPECT_NEAR(mapX(), rest, 0.01f) << "the glide dies out";
}

TEST(StickerScenes, AScenarioWithoutPicturesGivesNoPage) {
    Harness harness{BootDef{.window = {540, 960}}};
    EXPECT_EQ(openAlbum(harness, 2, StickerScene::MODE_WALL), nullptr);
    // openAlbum has left scenario 2 chosen, so this asks for the same refused page directly and
    // gets a scene without children instead of null.
    eng::RefPtr<eng::Scene> empty = StickerScene::scene();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->getChildren().empty()) << "an empty scene, nothing half built";
    EXPECT_EQ(StickerScene::sceneryFor(0), nullptr);
    ASSERT_TRUE(StickerScene::sceneryFor(7));
    EXPECT_STREQ(StickerScene::sceneryFor(7)->front, "Stickes_Background03_3.png");
}

TEST(StickerHeroes, TheFifteenNewestLivingHeroesBecomeStickersUnderTheirThumbnailsKeys) {
    Harness harness{BootDef{.window = {540, 960}}};
    test::freshGameManager();
    {
        // The block ends before the album opens, so the page can only know these heroes from the
        // saved file.
        modelCollection heroes;
        for (int i = 0; i < 17; ++i) {
            const int member = 1 + i % 4;
            eng::RefPtr<modelCharacter> hero =
                test::heroWearing(member, test::costumePieces(member, 2));
            heroes.updateCharacterAndSave(hero.get());
        }
        // An old hero deleted in the gallery leaves a tombstone in the file.
        heroes.getCharacters()[1]->setDeleted(true);
        // setDeleted changes the hero in memory only; without this save the file would still hold
        // 17 living heroes.
        ASSERT_TRUE(heroes.saveToFile());
    }
    StickerScene* page = openAlbum(harness, 4, StickerScene::MODE_FREE);
    ASSERT_TRUE(page);
    // The heroes are in the last category. The loop relies on the category number reaching the
    // count.
    while (page->getCurrentCategoryNumber() < page->getCategoryCount())
        page->pressedNextCategory(nullptr);
    const auto& references = page->getReferenceStickers();
    ASSERT_EQ(references.size(), 15u);
    modelCollection saved;
    const std::vector<modelCharacter*> heroes = saved.getCharacters();
    // Indices count the tombstone: of 0 to 16, number 1 is deleted, so the 15 newest living heroes
    // are 16 down to 2 and hero 0 drops out.
    EXPECT_EQ(references.front()->getTag(), heroes.back()->getIdObject()) << "newest first";
    EXPECT_EQ(references.back()->getTag(), heroes[2]->getIdObject())
        << "the tombstone is skipped and the oldest hero is left out";
    // A sticker keeps its place in the list as its object id and the hero's id as its tag; a
    // thumbnail carries the hero's id as its object id.
    for (std::size_t i = 0; i < references.size(); ++i)
        EXPECT_EQ(references[i]->getIdObject(), static_cast<int>(i));
    // Each thumbnail on the strip finds its sticker (the deleted hero moves no key).
    for (NUVRO_TouchObject* thumbnail : page->getStrip()->getImages()) {
        const auto found = std::find_if(references.begin(), references.end(), [&](const auto& s) {
            return s->getfilename() == thumbnail->getfilename();
        });
        ASSERT_NE(found, references.end()) << thumbnail->getfilename();
        EXPECT_EQ((*found)->getTag(), thumbnail->getIdObject());
    }
    EXPECT_FALSE(page->wasMessageShown());
    // Drawing the heroes leaves the page's own shapes and colour as they were.
    GameManager* game = GameManager::sharedInstance();
    EXPECT_EQ(game->getCurrentBodyType(), 100);
    EXPECT_EQ(game->getCurrentFaceType(), 700);
    EXPECT_EQ(game->getCurrentBodyColor(), eng::Color3B::white());
}

} // namespace
} // namespace capecrew
