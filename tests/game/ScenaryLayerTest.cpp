// The photo scene: where the hero stands in the frame, the frame on every
// screen shape, the hero stored as soon as the page is made (an edited hero
// replacing itself), and the photo: the frame picture's own size with the
// overlay over the hero.

#include "game/gallery/ScenaryLayer.h"
#include "NUVRO/NUVRO_Button.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "game/characters/modelCollection.h"
#include "game/dressing/CharacterNode.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

TEST(ScenaryPlace, HeroStandsByTypeAndBody) {
    struct Case {
        int type, body;
        float fraction, scale;
    };
    const Case cases[] = {
        {1, 100, 0.25f, 0.85f},
        {1, 101, 0.28f, 0.85f},
        {1, 102, 0.30f, 0.85f},
        {2, 100, 0.28f, 0.85f},
        {2, 102, 0.30f, 0.85f},
        {3, 101, 0.33f, 0.9f},
        {4, 102, 0.35f, 0.9f},
        {4, 100, 0.35f, 0.9f},
        // Unknown family member or body: at (0, 0), the row's scale (0.85 without a row).
        {0, 100, 0, 0.85f},
        {7, 101, 0, 0.85f},
        {4, 103, 0, 0.9f},
        {2, 99, 0, 0.85f},
    };
    for (const Case& c : cases) {
        const ScenaryLayer::HeroPlace place = ScenaryLayer::heroPlace(c.type, c.body);
        EXPECT_FLOAT_EQ(place.heightFraction, c.fraction) << c.type << "/" << c.body;
        EXPECT_FLOAT_EQ(place.scale, c.scale) << c.type << "/" << c.body;
    }
}

struct PhotoScene : ::testing::TestWithParam<eng::Size> {
    Harness harness{BootDef{.window = GetParam()}};
    void SetUp() override { test::freshGameManager(); }
    void TearDown() override { GameManager::sharedInstance()->resetChoices(); }

    /// A father in body 102 wearing three pieces, as the current hero.
    void currentFather() {
        GameManager* manager = GameManager::sharedInstance();
        manager->setCurrentCharacterId(4);
        manager->setCurrentBodyType(102);
        auto pieces = test::costumePieces(4, 3);
        ASSERT_EQ(pieces.size(), 3u);
        pieces.emplace_back(102, 100);
        manager->setCurrentModelCharacter(test::heroWearing(4, pieces).get());
    }
};

TEST_P(PhotoScene, FrameHangsFromTheTopWithTheHeroInsideAndNoOverlay) {
    currentFather();
    ScenaryLayer* page = ScenaryLayer::create();
    ASSERT_NE(page, nullptr);
    const eng::Size window = GetParam();
    const ScenaryLayer::Layout layout = ScenaryLayer::layoutFor(window);
    eng::Sprite* frame = page->getFrame();
    ASSERT_NE(frame, nullptr);
    const eng::Rect box = frame->getBoundingBox();
    EXPECT_NEAR(box.size.width, 1.04f * layout.frameWidth, 0.5f);
    EXPECT_NEAR(box.size.height, 1.04f * 1.33f * layout.frameWidth, 0.5f);
    EXPECT_NEAR(box.origin.y + box.size.height, layout.frameTop, 0.5f);
    EXPECT_NEAR(box.origin.x + 0.5f * box.size.width, 0.5f * window.width, 0.5f);

    // The father in body 102 stands at 0.35 of the picture's height, scale 0.9.
    CharacterNode* hero = page->getCharacter();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getParent(), frame);
    EXPECT_FLOAT_EQ(hero->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(hero->getPositionY(), 0.35f * frame->getContentSize().height);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 0.5f * frame->getContentSize().width);
    // Only the hero is in the frame on screen: the overlay belongs to the photo.
    EXPECT_EQ(frame->getChildrenCount(), 1u);

    // Both buttons stand where the layout puts them.
    EXPECT_EQ(page->getContinueButton()->getPosition(), layout.continueButton);
    EXPECT_EQ(page->getPhotoButton()->getPosition(), layout.photoButton);
    EXPECT_LT(page->getPhotoButton()->getPositionX(), page->getContinueButton()->getPositionX());
}

TEST_P(PhotoScene, ThePhotoIsTheFramePictureSizeWithTheOverlayOverTheHero) {
    currentFather();
    ScenaryLayer* page = ScenaryLayer::create();
    ASSERT_NE(page, nullptr);
    eng::RefPtr<eng::Sprite> post = page->createPhotoPost();
    ASSERT_NE(post, nullptr);
    ASSERT_EQ(post->getChildrenCount(), 2u);
    auto* hero = dynamic_cast<CharacterNode*>(post->getChildren()[0].get());
    eng::Node* overlay = post->getChildren()[1].get();
    ASSERT_NE(hero, nullptr);
    EXPECT_LT(hero->getLocalZOrder(), overlay->getLocalZOrder());
    EXPECT_EQ(overlay->getLocalZOrder(), 2);

    eng::RefPtr<eng::Image> photo = page->createImage();
    ASSERT_NE(photo, nullptr);
    const eng::Size picture = page->getFrame()->getContentSize();
    EXPECT_EQ(photo->getWidth(), static_cast<int>(picture.width));
    EXPECT_EQ(photo->getHeight(), static_cast<int>(picture.height));
    // The overlay's red title banner sits at the top middle of the photo.
    const eng::Color4B banner = photo->getPixel(photo->getWidth() / 2, 70);
    EXPECT_GT(banner.r, 180);
    EXPECT_LT(banner.g, 110);
    // The hero is drawn in the middle of the frame: not the frame's plain paper there.
    const eng::Color4B corner = photo->getPixel(photo->getWidth() / 2, photo->getHeight() - 120);
    int heroPixels = 0;
    for (int y = photo->getHeight() / 3; y < photo->getHeight() * 2 / 3; y += 8) {
        const eng::Color4B c = photo->getPixel(photo->getWidth() / 2, y);
        heroPixels +=
            (std::abs(c.r - corner.r) + std::abs(c.g - corner.g) + std::abs(c.b - corner.b)) > 60;
    }
    EXPECT_GT(heroPixels, 5);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PhotoScene,
                         ::testing::Values(eng::Size{768, 1024}, eng::Size{540, 960},
                                           eng::Size{540, 1080}));

struct PhotoStore : ::testing::Test {
    Harness harness{BootDef{.graphics = false}};
    void SetUp() override { test::freshGameManager(); }
    void TearDown() override { GameManager::sharedInstance()->resetChoices(); }
};

TEST_F(PhotoStore, TheHeroIsStoredWhenThePageIsMadeAndAnEditReplacesIt) {
    GameManager* manager = GameManager::sharedInstance();
    manager->setCurrentCharacterId(2);
    eng::RefPtr<modelCharacter> hero = test::heroWearing(2, test::costumePieces(2, 2));
    manager->setCurrentModelCharacter(hero.get());
    ASSERT_NE(ScenaryLayer::create(), nullptr);
    EXPECT_TRUE(manager->getModelSaved());
    {
        modelCollection stored;
        ASSERT_EQ(stored.getCharacters().size(), 1u);
        EXPECT_EQ(stored.getCharacters()[0]->getCharacterTypeId(), 2);
        EXPECT_EQ(stored.getCharacters()[0]->getObjects().size(), 2u);
    }

    // The lab's edit gives the new model the stored hero's id: it replaces it.
    eng::RefPtr<modelCharacter> edited = test::heroWearing(2, test::costumePieces(2, 1));
    edited->setIdObject(hero->getIdObject());
    manager->setCurrentModelCharacter(edited.get());
    manager->setCurrentMode(GameManager::GAME_EDIT_SAVED);
    ASSERT_NE(ScenaryLayer::create(), nullptr);
    modelCollection stored;
    ASSERT_EQ(stored.getCharacters().size(), 1u);
    EXPECT_EQ(stored.getCharacters()[0]->getIdObject(), hero->getIdObject());
    EXPECT_EQ(stored.getCharacters()[0]->getObjects().size(), 1u);
}

TEST_F(PhotoStore, WithoutAHeroThePageShowsTheDefaultsAndStoresNothing) {
    GameManager* manager = GameManager::sharedInstance();
    manager->setCurrentCharacterId(3);
    ScenaryLayer* page = ScenaryLayer::create();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->getCharacter(), nullptr);
    EXPECT_EQ(page->getCharacter()->getConfiguration()->getCurrentCharacterId(), 3);
    EXPECT_FALSE(manager->getModelSaved());
    EXPECT_TRUE(modelCollection().getCharacters().empty());
}

} // namespace
} // namespace capecrew
