// The item scroller: which thumbnails a category shows (owner pieces, the
// newest saved heroes), and how a finger on a thumbnail becomes a tap, a
// scroll, a pull out of the strip or a long press; the scroll tick.

#include "game/dressing/ScrollViewLayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Scene.h"
#include "game/dressing/CharacterNode.h"
#include "tests/game/DressingFixture.h"

#include <gtest/gtest.h>

namespace capecrew {
namespace {

using test::DressingWorld;

// Button numbers of the fixture's categories (1-based, ascending id).
constexpr int kEyesButton = 1;
// A button number is a position in the category list, not a category id: button 7 opens category
// 14.
constexpr int kEmblemsButton = 7;
constexpr int kHeroesButton = 11;

// Counts the tick sounds in the audio log since it was last cleared, so a test needing an exact
// number must clear the log first.
int ticks() {
    int count = 0;
    for (const eng::AudioPlayRecord& record : eng::AudioEngine::getInstance()->getLog())
        count += record.file == "pong.mp3" ? 1 : 0;
    return count;
}

// Runs a scroller in a 560 by 1000 window, with the strip covering x 30 to 530 and y 700 to 850.
// SetUp only prepares the shared state. Each test calls build itself, so that it can first store
// heroes or change the world the scroller will read.
struct ScrollerWorld : ::testing::Test {
    DressingWorld world{{.window = {560, 1000}, .assets = false}};
    eng::Rect rect{30, 700, 500, 150};
    CharacterNode* character = nullptr;
    ScrollViewLayer* scroller = nullptr;
    int taps = 0, holds = 0;
    eng::Ref* lastTapped = nullptr;

    void SetUp() override {
        GameManager::sharedInstance()->setCurrentCharacterId(9); // no member sheet to load
        // The world starts without assets, so the frames named by the fixture's pieces have to be
        // registered by hand before a scroller shows them.
        DressingWorld::addFrames({"t_eyes.png", "t_eyes2.png", "t_emblem.png", "t_emblem2.png",
                                  "t_emblem3.png", "t_cape.png", "t_cape_back.png"});
    }
    void build() {
        eng::Scene* scene = eng::Scene::create();
        // The character must exist before the scroller, which receives it at creation and uses it
        // to decide which owned pieces to show.
        character = CharacterNode::create(world.boy());
        scene->addChild(character);
        scroller = ScrollViewLayer::create(world.boy(), rect, character);
        ASSERT_TRUE(scroller);
        scroller->setPosition(rect.origin);
        // The callbacks capture the fixture and count taps and holds; the tapped sender is kept so
        // a test can check which thumbnail was reported.
        scroller->setSelectorRelease([this](eng::Ref* sender) {
            ++taps;
            lastTapped = sender;
        });
        scroller->setSelectorHold([this](eng::Ref*) { ++holds; });
        scene->addChild(scroller);
        world.harness.run(scene);
    }
    /// The world centre of a thumbnail.
    static eng::Vec2 centreOf(NUVRO_TouchObject* thumbnail) {
        const eng::Size size = thumbnail->getContentSize();
        return thumbnail->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    /// Moves the finger from start by delta in steps of at most 2 points, a frame each.
    void slide(eng::Vec2 start, eng::Vec2 delta) {
        // A 120-point slide becomes 60 moves. A delta shorter than 2 points would give zero steps,
        // so at least one move is made, and the last move lands exactly on start + delta.
        const int steps = std::max(1, static_cast<int>(delta.length() / 2));
        for (int i = 1; i <= steps; ++i) {
            world.harness.touchMove(start + delta * (static_cast<float>(i) / steps));
            world.harness.step();
        }
    }
};

TEST_F(ScrollerWorld, PiecesWhoseOwnerIsNotWornAreLeftOutButKeepTheirPlace) {
    build();
    // The top has to be worn before the category is loaded, because owners are checked while the
    // thumbnails are being built.
    character->loadObject(1102, 11); // the second top: emblem 1402 belongs to it
    scroller->loadCategory(kEmblemsButton);
    EXPECT_EQ(scroller->getCurrentCategory(), 14);
    std::vector<NUVRO_TouchObject*> thumbnails = scroller->getImages();
    ASSERT_EQ(thumbnails.size(), 2u);
    EXPECT_EQ(thumbnails[0]->getIdObject(), 1402);
    EXPECT_EQ(thumbnails[0]->getTag(), 2) << "the skipped first emblem still counts";
    EXPECT_EQ(thumbnails[1]->getIdObject(), 1403);
    EXPECT_EQ(thumbnails[1]->getTag(), 3);
    EXPECT_EQ(thumbnails[0]->getfilename(), "t_emblem2.png");
    EXPECT_LT(thumbnails[0]->getPositionX(), thumbnails[1]->getPositionX());

    // With no character nothing counts as worn, so 1402 is dropped as well and only 1403, which
    // has no owner, remains.
    ScrollViewLayer* alone = ScrollViewLayer::create(world.boy(), rect, nullptr);
    alone->loadCategory(kEmblemsButton);
    ASSERT_EQ(alone->getImages().size(), 1u) << "without a character only ownerless pieces";
    EXPECT_EQ(alone->getImages()[0]->getIdObject(), 1403);
    // No category has button 99. Loading it must also clear the thumbnail left by the previous
    // load.
    alone->loadCategory(99);
    EXPECT_TRUE(alone->getImages().empty());
}

TEST_F(ScrollerWorld, ThumbnailsFitTheStripAndBackPartsShowBehind) {
    build();
    scroller->loadCategory(8); // capes: front and back thumbnails
    std::vector<NUVRO_TouchObject*> thumbnails = scroller->getImages();
    ASSERT_EQ(thumbnails.size(), 2u);
    // Front and back are separate thumbnails of the same piece, so both carry id 1601. Each is 150
    // * 0.70 = 105 points high.
    for (NUVRO_TouchObject* thumbnail : thumbnails) {
        // 60-point pictures scaled to the strip height less 30 % (a window of ratio 1.69 or more).
        EXPECT_NEAR(thumbnail->getBoundingBox().size.height, 150 * 0.70f, 0.01f);
        EXPECT_EQ(thumbnail->getIdObject(), 1601);
    }
    const bool backFirst = thumbnails[0]->getLocalZOrder() == 9;
    EXPECT_TRUE(backFirst) << "level2 below level1 puts the back thumbnail under";
    EXPECT_EQ(thumbnails[1]->getLocalZOrder(), 10);
}

TEST_F(ScrollerWorld, TheNewestFifteenHeroesWithoutTheDeleted) {
    {
        // The inner scope ends this collection before the scroller is built, so the scroller works
        // from what was saved and not from this object.
        modelCollection collection;
        for (int i = 0; i < 20; ++i) {
            auto hero = eng::RefPtr<modelCharacter>::adopt(new modelCharacter("hero", 1));
            hero->addObject(eng::RefPtr<modelCharacterObject>::adopt(
                new modelCharacterObject(i % 2 ? 1101 : 1102, 11, 0, 0, 8)));
            hero->setCharacterColor({255, 255, 255});
            collection.updateCharacterAndSave(hero);
        }
    }
    build();
    GameManager* game = GameManager::sharedInstance();
    game->setCurrentBodyType(102);
    scroller->loadCategory(kHeroesButton);
    EXPECT_EQ(game->getCurrentBodyType(), 102) << "drawing heroes keeps the page's shapes";
    std::vector<NUVRO_TouchObject*> thumbnails = scroller->getImages();
    ASSERT_EQ(thumbnails.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        // Ids were given from 1 in saving order, so a hero's place is its id less one. The newest
        // comes first: i = 0 is id 20 at place 19, and i = 14 is id 6 at place 5.
        EXPECT_EQ(thumbnails[i]->getIdObject(), 20 - i);
        EXPECT_EQ(thumbnails[i]->getTag(), 19 - i); // the hero's place in the collection
    }
    EXPECT_EQ(thumbnails[0]->getfilename(), "image-30-19-19.png");
    EXPECT_TRUE(
        eng::Director::getInstance()->getTextureCache()->getTextureForKey("image-30-19-19.png"));

    {
        modelCollection collection;
        // Ids 4 to 20 are removed outright, leaving 1, 2 and 3. Hero 2 is then only marked as
        // deleted and stays in the file, so the new scroller must skip it and show two.
        for (int id = 1; id <= 20; ++id)
            if (id > 3) collection.removeCharacter(id);
        collection.getCharacterByID(2)->setDeleted(true);
        collection.saveToFile();
    }
    // A new scroller reads the file afresh.
    ScrollViewLayer* fresh = ScrollViewLayer::create(world.boy(), rect, character);
    fresh->loadCategory(kHeroesButton);
    EXPECT_EQ(fresh->getImages().size(), 2u);
}

TEST_F(ScrollerWorld, ATapMovesLessThanFivePercentOfTheWidth) {
    build();
    NUVRO_TouchObject* eyes = scroller->getImages()[0];
    const eng::Vec2 start = centreOf(eyes);
    // The strip is 500 points wide, so the limit is 25 points: a travel of 0.04 is 20 points and
    // taps, while 0.06 is 30 points and does not.
    for (float travel : {0.04f, 0.06f}) {
        taps = 0;
        world.harness.touchDown(start);
        world.harness.step();
        // The piece under the finger is known from touch down, before it is clear whether this
        // will be a tap, and goes back to -1 on release in both cases.
        EXPECT_EQ(scroller->getCurrentObject(), 201);
        slide(start, {travel * rect.size.width, 0});
        world.harness.touchUp(start + eng::Vec2{travel * rect.size.width, 0});
        world.harness.step();
        EXPECT_EQ(taps, travel < 0.05f ? 1 : 0) << "travel " << travel;
        EXPECT_EQ(scroller->getCurrentObject(), -1);
        world.harness.advance(1.0); // let the strip settle
    }
    EXPECT_EQ(lastTapped, eyes);
}

TEST_F(ScrollerWorld, AVerticalPullLeavesTheStripAndStopsItScrolling) {
    build();
    // Widening the content to 2000 gives the 500-point view room to scroll. Without it, an
    // unchanged offset would not prove that the pull had stopped the scrolling.
    scroller->getContainer()->setContentSize({2000, rect.size.height});
    scroller->setContentSize({2000, rect.size.height});
    const eng::Vec2 start = centreOf(scroller->getImages()[0]);
    world.harness.touchDown(start);
    world.harness.step();
    world.harness.touchMove(start + eng::Vec2{1, 12}); // mostly up, in one move
    world.harness.step();
    EXPECT_TRUE(scroller->getTouchExit());
    // The offset is read after the pull has been recognised, so the 120-point sideways slide that
    // follows must leave exactly this value.
    const eng::Vec2 offset = scroller->getContentOffset();
    slide(start + eng::Vec2{1, 12}, {-120, 0});
    EXPECT_EQ(scroller->getContentOffset(), offset) << "no scrolling for the rest of the touch";
    world.harness.touchUp(start + eng::Vec2{-119, 12});
    world.harness.step();
    EXPECT_EQ(taps, 0);
    // Release clears the pull, otherwise the sideways drag below could not scroll.
    EXPECT_FALSE(scroller->getTouchExit());

    // A sideways drag on the same thumbnail scrolls.
    world.harness.touchDown(start);
    world.harness.step();
    slide(start, {-120, 0});
    EXPECT_FALSE(scroller->getTouchExit());
    // Scrolling towards later thumbnails makes the offset more negative. The check asks for over
    // 50 of the 120 points, not an exact match with the finger.
    EXPECT_LT(scroller->getContentOffset().x, offset.x - 50);
    world.harness.touchUp(start + eng::Vec2{-120, 0});
    world.harness.step();
}

TEST_F(ScrollerWorld, AHoldStartsOnlyWhileTheFingerStaysWithinThreePoints) {
    build();
    NUVRO_TouchObject* eyes = scroller->getImages()[0];
    const eng::Vec2 start = centreOf(eyes);
    world.harness.touchDown(start);
    world.harness.step();
    world.harness.touchMove(start + eng::Vec2{2, 0});
    // The two advances bracket the hold delay: nothing after 1.25 seconds, one hold by 1.35. The
    // finger has moved 2 points, which is still within the limit.
    world.harness.advance(1.25);
    EXPECT_EQ(holds, 0);
    world.harness.advance(0.1);
    EXPECT_EQ(holds, 1);
    EXPECT_TRUE(scroller->getHoldButtonPressed());
    EXPECT_EQ(scroller->getHoldId(), 0);
    // The hold reports the thumbnail's anchor in world coordinates, not the finger, which is 2
    // points to the right of where it went down.
    EXPECT_EQ(scroller->getHoldPosition(),
              eyes->convertToWorldSpace(eyes->getAnchorPointInPoints()));
    world.harness.touchUp(start);
    world.harness.step();

    holds = 0;
    world.harness.touchDown(start);
    world.harness.step();
    // Five points is beyond the limit, so no hold comes even after 1.5 seconds, well past the
    // delay that was enough above.
    world.harness.touchMove(start + eng::Vec2{5, 0});
    world.harness.advance(1.5);
    EXPECT_EQ(holds, 0);
    EXPECT_FALSE(scroller->getHoldButtonPressed());
    world.harness.touchUp(start);
    world.harness.step();
}

TEST_F(ScrollerWorld, ATouchBetweenThumbnailsAfterATapTakesNoPiece) {
    build();
    const eng::Vec2 start = centreOf(scroller->getImages()[0]);
    // The tap comes first so that there is an earlier piece which could wrongly carry over into
    // the next touch.
    world.harness.tap(start);
    world.harness.touchDown({rect.getMaxX() - 5, rect.getMidY()}); // an empty end of the strip
    world.harness.step();
    EXPECT_EQ(scroller->getCurrentObject(), -1);
    world.harness.touchUp({rect.getMaxX() - 5, rect.getMidY()});
    world.harness.step();
}

TEST_F(ScrollerWorld, AThumbnailScrolledOutOfTheViewTakesNoTouchBesideTheStrip) {
    build();
    scroller->setContentOffset({-150, 0}); // the first thumbnail reaches left of the view
    NUVRO_TouchObject* eyes = scroller->getImages()[0];
    const eng::Vec2 beside{rect.getMinX() - 10, rect.getMidY()};
    // The thumbnail itself does contain this point, 10 points left of the strip. That shows the
    // touch is refused because it lies outside the view, not because it misses the picture.
    ASSERT_TRUE(eyes->containsTouchLocation(beside));
    world.harness.tap(beside);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(scroller->getPressedThumbnail(), nullptr);
}

TEST(ScrollerTick, PlaysWhenTheScrolledDistanceExceedsAThirdOfTheWidthOver1Point26) {
    DressingWorld world({.window = {1280, 720}, .graphics = false, .assets = false});
    GameManager::sharedInstance()->setCurrentCharacterId(9);
    ScrollViewLayer* scroller = ScrollViewLayer::create(world.boy(), {0, 0, 1000, 100}, nullptr);
    EXPECT_EQ(scroller->getTickDistance(), 336);
    // Ticks are counted over the whole log, so sounds from earlier tests have to be dropped first.
    eng::AudioEngine::getInstance()->clearLog();
    scroller->setContentOffset({-336, 0});
    EXPECT_EQ(ticks(), 0) << "equal is not more";
    scroller->setContentOffset({-337, 0});
    EXPECT_EQ(ticks(), 1);
    // Travel adds up over moves in either direction and restarts from zero at a tick. After the
    // tick at -337, going back to -1 adds 336, which is not enough; moving on to -338 adds 337
    // more and ticks again.
    scroller->setContentOffset({-1, 0}); // back 336: the distance counts both ways
    EXPECT_EQ(ticks(), 1);
    scroller->setContentOffset({-338, 0});
    EXPECT_EQ(ticks(), 2);
}

// A move counts as vertical only when its vertical part is strictly larger than its horizontal
// part and it is long enough. The signs do not matter: {-5, 10} and {0, -10} both pass, while {10,
// 10} fails on the tie and {0, 2.9} on length.
TEST(ScrollerAngle, MostlyVerticalMovesOfThreePointsOrMore) {
    EXPECT_FALSE(ScrollViewLayer::checkAngleH({0, 2.9f}));
    EXPECT_TRUE(ScrollViewLayer::checkAngleH({0, 3}));
    EXPECT_TRUE(ScrollViewLayer::checkAngleH({0, -10}));
    EXPECT_TRUE(ScrollViewLayer::checkAngleH({-5, 10}));
    EXPECT_FALSE(ScrollViewLayer::checkAngleH({10, 10})); // exactly 45 degrees
    EXPECT_FALSE(ScrollViewLayer::checkAngleH({-10, 0}));
    EXPECT_FALSE(ScrollViewLayer::checkAngleH({0, 0}));
}

} // namespace
} // namespace capecrew
