// The sticker album played headless as a child plays it, with the game's own
// albums and pictures: pulling stickers down out of the strip, sticking them
// on their silhouettes (or anywhere in free play), picking copies up again,
// throwing them back on the strip, the heroes' page, the mode button, the win
// and leaving; and screenshots of both modes on three screen shapes.

#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_MessageBox.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/characters/modelCollection.h"
#include "game/dressing/ScrollViewLayer.h"
#include "game/shell/GameManager.h"
#include "game/stickers/StickerScene.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/harness/Harness.h"
#include "tests/scenario/ScenarioFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

// Matches the whole file name against every record in the audio engine's log, so the result counts
// from the last clearLog(). Album::open() clears the log once the album is up, so in those tests a
// count of 1 means one play since the page was ready.
int plays(const std::string& file) {
    int count = 0;
    for (const eng::AudioPlayRecord& record : eng::AudioEngine::getInstance()->getLog())
        count += record.file == file ? 1 : 0;
    return count;
}

// rfind with start position 0 can only match at the very beginning, so a name that merely contains
// the prefix further on is not counted. It serves sounds whose ending the test does not fix, such
// as the heroes' laughs.
int playsStartingWith(const std::string& prefix) {
    int count = 0;
    for (const eng::AudioPlayRecord& record : eng::AudioEngine::getInstance()->getLog())
        count += record.file.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

// Holds the child's gestures as helpers. A pull leaves finger 0 down and returns where it is, so
// the caller must go on from that point and finally lift it. Thumbnails, stickers and silhouettes
// are matched by one number: a sticker's tag is also its thumbnail's id and its silhouette's tag.
struct Album : ::testing::Test {
    Harness harness{BootDef{.window = {540, 960}}};
    StickerScene* page = nullptr;

    /// Opens the album as the hub does, and waits for the opening slide to end.
    void open(int scenario, int mode, int wall = 1) {
        test::freshGameManager();
        GameManager* game = GameManager::sharedInstance();
        // All four choices go into the manager before getScene() is called, so the page is built
        // from them. The wall number keeps its default of 1 in the free-play tests, which do not
        // pass one.
        game->setCurrentMode(GameManager::GAME_STICKERS);
        game->setScenarioStickers(scenario);
        game->setModalitaStickers(mode);
        game->setMuroStickers(wall);
        eng::Scene* scene = game->getScene(GameManager::SCENE_STICKER, false);
        ASSERT_TRUE(scene);
        harness.run(scene);
        harness.step(2);
        page = harness.findByType<StickerScene>();
        ASSERT_TRUE(page);
        // Three seconds outlast the opening slide, during which the mode button is still off. The
        // log is cleared only afterwards, so sounds from the opening never enter a test's counts.
        harness.advance(3.0);
        eng::AudioEngine::getInstance()->clearLog();
    }
    // The manager is a singleton that outlives the fixture, so the choices made here would
    // otherwise carry over into the next test in the same process.
    void TearDown() override { GameManager::sharedInstance()->resetChoices(); }

    float W() const { return page->getScreenSize().width; }
    float H() const { return page->getScreenSize().height; }

    // Half the content size is the centre in the node's own coordinates; the conversion then
    // applies the node's and its parents' position and scale. The function is static so that
    // AlbumScreens, which does not derive from this fixture, can call it too.
    static eng::Vec2 centreOf(const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // Returns null when the strip has no picture with this id, for instance when another page of
    // the strip is showing.
    NUVRO_TouchObject* thumbnail(int id) const {
        for (NUVRO_TouchObject* image : page->getStrip()->getImages())
            if (image->getIdObject() == id) return image;
        return nullptr;
    }
    /// Moves finger 0 from `from` to `to` in steps of about 6 points, a frame each.
    void moveTo(eng::Vec2 from, eng::Vec2 to) {
        // A distance of 100 points gives 16 steps of 6.25 points; one shorter than 6 still gets a
        // single step. Each point is worked out from the start rather than from the previous one,
        // so rounding does not add up and the last move ends at the target.
        const int steps = std::max(1, static_cast<int>((to - from).length() / 6));
        for (int i = 1; i <= steps; ++i) {
            harness.touchMove(from + (to - from) * (static_cast<float>(i) / steps));
            harness.step();
        }
    }
    /// Scrolls the strip until a thumbnail's centre is in view, by a slow finger drag.
    void scrollStripTo(int id) {
        // The centre is measured afresh on each try, since one drag may not be enough. Six tries
        // bound the loop, so a strip that cannot scroll far enough does not hang the test.
        for (int tries = 0; tries < 6; ++tries) {
            const eng::Vec2 centre = centreOf(thumbnail(id));
            if (centre.x > 0.1f * W() && centre.x < 0.9f * W()) return;
            const float y = page->getStripRect().getMidY();
            // With a width of 540 and a centre at 800 the wanted shift is -530, cut to -216. The
            // drag then runs from x 379 to 163, around the middle of the screen, so both ends stay
            // on it.
            const float shift = std::clamp(0.5f * W() - centre.x, -0.4f * W(), 0.4f * W());
            const eng::Vec2 start{0.5f * W() - shift / 2 + 1, y};
            harness.touchDown(start);
            harness.step();
            moveTo(start, start + eng::Vec2{shift, 0});
            harness.touchUp(start + eng::Vec2{shift, 0});
            // Lets the strip come to rest after the finger lifts; a centre measured while it still
            // glides would send the next drag or press to the wrong spot.
            harness.advance(1.5);
        }
    }
    /// Presses a thumbnail and pulls it down out of the strip; returns where the finger is.
    eng::Vec2 pullOut(int id) {
        // The fatal ASSERT macros of gtest can only be used in functions that return void, so this
        // one records the failure and hands back a zero point instead of using a null thumbnail.
        EXPECT_TRUE(thumbnail(id)) << id;
        if (!thumbnail(id)) return {};
        scrollStripTo(id);
        const eng::Vec2 start = centreOf(thumbnail(id));
        harness.touchDown(start);
        harness.step();
        // The y axis points up, so this lies 12 % of the screen height under the strip's lower
        // edge. Keeping x unchanged makes the pull straight down, unlike the sideways drag that
        // scrolls the strip. The finger stays down whether or not a sticker came out.
        const eng::Vec2 below{start.x, page->getStripRect().getMinY() - 0.12f * H()};
        moveTo(start, below);
        return below;
    }
    /// Where a wall sticker's place is on the screen now.
    eng::Vec2 placeOf(const Sticker* sticker) const {
        // The final position is in the map's coordinates, so the result is only good until the map
        // scrolls again and must be asked for anew each frame.
        return page->getMap()->convertToWorldSpace(sticker->getFinalPosition());
    }
    /// Carries the sticker in the hand towards its place, following the scrolling map,
    /// until it snaps; returns where the finger is.
    eng::Vec2 carryToPlace(eng::Vec2 finger, const Sticker* sticker) {
        // The page empties the hand itself when the sticker snaps, with the finger still down, and
        // that ends the loop. The limit of 600 frames stops a sticker that never snaps; the
        // caller's own checks then report it.
        for (int frame = 0; frame < 600 && page->getCurrentDress(); ++frame) {
            eng::Vec2 target = placeOf(sticker);
            // A place outside the view cannot be reached directly. Holding the finger at 5 % or 95
            // % of the width makes the map scroll, which brings the place closer until the clamp
            // no longer changes it.
            target.x = std::clamp(target.x, 0.05f * W(), 0.95f * W()); // the map scrolls at a side
            const eng::Vec2 way = target - finger;
            // Moves 6 points a frame while further away than that, then lands on the target
            // itself, so the finger does not swing back and forth across it.
            finger = way.length() > 6 ? finger + way.normalized() * 6 : target;
            harness.touchMove(finger);
            harness.step();
        }
        return finger;
    }
    /// Places a wall sticker as a child would: pull it out, carry it, let go.
    void placeOnWall(Sticker* sticker) {
        // The snap has normally emptied the hand before the finger lifts, so the lift only ends
        // the touch and leaves the screen ready for the next pull.
        const eng::Vec2 finger = carryToPlace(pullOut(sticker->getTag()), sticker);
        harness.touchUp(finger);
        harness.step();
    }
    /// Drops the sticker in the hand at a point of the scene (free play).
    void dropAt(eng::Vec2 finger, eng::Vec2 point) {
        moveTo(finger, point);
        harness.touchUp(point);
        harness.step();
    }
    eng::Sprite* silhouetteWithTag(int tag) const {
        for (const auto& silhouette : page->getSilhouettes())
            if (silhouette->getTag() == tag) return silhouette.get();
        return nullptr;
    }
    // This tint marks a thumbnail that gives out no sticker for now: its wall sticker is carried
    // or placed, or all its copies are in use. The thumbnail must be in the strip, as the pointer
    // is used unchecked.
    bool greyed(int id) const { return thumbnail(id)->getColor() == eng::Color3B(130, 130, 130); }
};

// --- The wall -------------------------------------------------------------------------------

TEST_F(Album, AStickerDroppedOnItsSilhouetteSnapsSoundsAndCannotBeTakenAgain) {
    open(1, StickerScene::MODE_WALL, 1);
    ASSERT_EQ(page->getReferenceStickers().size(), 4u);
    ASSERT_EQ(page->getSilhouettes().size(), 4u);
    // The page drops the sticker from its reference list when it is placed, so the test holds a
    // counted reference of its own to keep looking at it.
    eng::RefPtr<Sticker> dog = page->getReferenceStickers().front();
    const int tag = dog->getTag();
    ASSERT_TRUE(silhouetteWithTag(tag)->isVisible());

    const eng::Vec2 finger = pullOut(tag);
    ASSERT_EQ(page->getCurrentDress(), dog.get()) << "the wall's own sticker is in the hand";
    EXPECT_EQ(plays("peel.mp3"), 1);
    EXPECT_TRUE(greyed(tag)) << "a carried sticker greys its thumbnail";
    // From here to the lift the finger is still down: the sticker must snap merely by being
    // carried over its place, without waiting for the release.
    carryToPlace(finger, dog.get());

    EXPECT_EQ(page->getCurrentDress(), nullptr);
    // The placed sticker becomes a child of the map, so it scrolls with the scene. Its position
    // can then be compared directly with the final position, which is in the same coordinates.
    EXPECT_EQ(dog->getParent(), page->getMap());
    EXPECT_TRUE(dog->getIsFinalPosition());
    EXPECT_EQ(dog->getPosition(), dog->getFinalPosition());
    EXPECT_FALSE(silhouetteWithTag(tag)->isVisible());
    EXPECT_EQ(page->getReferenceStickers().size(), 3u);
    EXPECT_EQ(page->getPlacedStickers().size(), 1u);
    EXPECT_EQ(plays("goccia.mp3"), 1);
    EXPECT_EQ(plays(dog->getSoundName()), 1) << dog->getSoundName();
    EXPECT_TRUE(dog->getAnimating());
    EXPECT_TRUE(greyed(tag));
    harness.touchUp(finger);
    harness.advance(4.0);
    EXPECT_FALSE(dog->getAnimating()) << "the animation ends";

    // The same thumbnail again: nothing comes out of the strip.
    const eng::Vec2 again = pullOut(tag);
    EXPECT_EQ(page->getCurrentDress(), nullptr);
    // The count is still the one from the first pull, because the log has not been cleared since;
    // a second peel would show that the greyed thumbnail had given something out.
    EXPECT_EQ(plays("peel.mp3"), 1);
    harness.touchUp(again);
    harness.step();
    EXPECT_EQ(page->getPlacedStickers().size(), 1u);
    EXPECT_FALSE(page->isWon());
}

TEST_F(Album, AStickerDroppedAwayFromItsPlaceGoesBackToTheStrip) {
    open(4, StickerScene::MODE_WALL, 4);
    Sticker* crab = page->getReferenceStickers().front().get();
    const eng::Vec2 finger = pullOut(crab->getTag());
    ASSERT_EQ(page->getCurrentDress(), crab);
    // Far from its place: the opposite half of the screen, up high.
    const eng::Vec2 place = placeOf(crab);
    // A place at x 100 on a width of 540 sends the sticker to x 405, and one in the right half
    // sends it to 135. The distance check below guards the set-up itself, so that a snap could not
    // be explained by a point too near the place.
    const eng::Vec2 away{place.x < 0.5f * W() ? 0.75f * W() : 0.25f * W(), 0.65f * H()};
    ASSERT_GT(away.distance(place), 0.2f * H());
    moveTo(finger, away);
    ASSERT_EQ(page->getCurrentDress(), crab) << "still carried far from its place";
    harness.touchUp(away);
    harness.step();

    EXPECT_EQ(page->getCurrentDress(), nullptr);
    EXPECT_EQ(crab->getParent(), nullptr);
    EXPECT_EQ(plays("boing.mp3"), 1);
    EXPECT_EQ(plays("goccia.mp3"), 0);
    // All four stickers are still on offer, because a failed drop must leave the wall as it was:
    // none placed, none lost, and the thumbnail back in its normal colour.
    EXPECT_EQ(page->getReferenceStickers().size(), 4u);
    EXPECT_TRUE(page->getPlacedStickers().empty());
    EXPECT_FALSE(greyed(crab->getTag())) << "its thumbnail is restored";
    // It can be taken again at once.
    const eng::Vec2 again = pullOut(crab->getTag());
    EXPECT_EQ(page->getCurrentDress(), crab);
    harness.touchUp(again);
    harness.step();
}

TEST_F(Album, TheLastStickerOfAWallPlaysTheWinPanelOnceAndPlacedStickersComeAlive) {
    open(7, StickerScene::MODE_WALL, 9);
    // Switched on beforehand so that finding it off after the win proves the win did it.
    GameManager::sharedInstance()->setEnableStat(true);
    // A copy of the list, not a reference: each placed sticker leaves the page's own list, which
    // would upset a loop running over it. The counted pointers also keep the stickers usable after
    // the win.
    const std::vector<eng::RefPtr<Sticker>> wall = page->getReferenceStickers();
    ASSERT_EQ(wall.size(), 4u);
    for (std::size_t i = 0; i < wall.size(); ++i) {
        placeOnWall(wall[i].get());
        ASSERT_EQ(page->getPlacedStickers().size(), i + 1) << "sticker " << i;
        // Checked after each sticker, so a win that comes too early fails as surely as one that
        // never comes: with four stickers it must be false three times and then true.
        EXPECT_EQ(page->isWon(), i + 1 == wall.size());
    }
    EXPECT_EQ(plays("applausi.mp3"), 1);
    harness.advance(0.6);
    EXPECT_TRUE(harness.screenshot(Harness::outputDir() + "stickers_won_540x960.png"));
    ASSERT_TRUE(page->getWinRays());
    ASSERT_TRUE(page->getWinPicture());
    EXPECT_FALSE(GameManager::sharedInstance()->getEnableStat()) << "the end is tracked once";
    // Brings the time since the last sticker to 1.2 s, by when the strip has slid up to the
    // screen's top edge. The 4.9 s that follow make it 6.1 s, by when the panel must have gone.
    harness.advance(0.6);
    EXPECT_FLOAT_EQ(page->getStrip()->getPositionY(), H()) << "the strip moves out of sight";
    harness.advance(4.9);
    EXPECT_EQ(page->getWinRays(), nullptr) << "the panel goes away";
    EXPECT_EQ(plays("applausi.mp3"), 1);

    // After the win a touch on a placed sticker animates it and plays its sound.
    Sticker* ufo = wall.front().get();
    // The sticker must be at rest before the tap, otherwise the animation seen afterwards could be
    // an older one. The log is cleared for the same reason, as placing the sticker already played
    // its sound.
    harness.advance(3.0);
    ASSERT_FALSE(ufo->getAnimating());
    eng::AudioEngine::getInstance()->clearLog();
    harness.tap(centreOf(ufo));
    EXPECT_TRUE(ufo->getAnimating());
    EXPECT_EQ(plays(ufo->getSoundName()), 1);
}

TEST_F(Album, AStickerHeldNearASideScrollsTheMapThatWay) {
    open(1, StickerScene::MODE_WALL, 1);
    // Starts the map part of the way along, so that it has room to move both left and right. At
    // either end one of the two directions would show no movement.
    page->setNewPositionCartina({-0.3f * page->getMap()->getBoundingBox().size.width, H()});
    harness.step();
    const eng::Vec2 finger = pullOut(page->getReferenceStickers().front()->getTag());
    ASSERT_TRUE(page->getCurrentDress());
    // The expected movement is given in frames, each worth 2 % of the screen width, with a minus
    // sign for a map going left. On a width of 540, two frames come to 21.6 points.
    struct Case {
        float fingerX, framesMove;
    };
    for (const Case& c : {Case{0.95f, -2}, Case{0.5f, 0}, Case{0.05f, 2}}) {
        harness.touchMove({c.fingerX * W(), finger.y});
        // One frame passes before the measurement so that the page has taken in the new finger
        // position; the two frames measured next then belong wholly to this case.
        harness.step();
        const float before = page->getMap()->getPositionX();
        harness.step(2);
        EXPECT_NEAR(page->getMap()->getPositionX() - before, c.framesMove * 0.02f * W(), 1e-3f)
            << "finger at " << c.fingerX << " W";
    }
    harness.touchUp({0.05f * W(), finger.y});
    harness.step();
}

TEST_F(Album, BackIsRefusedWhileCarryingAndLeadsToTheHubOtherwise) {
    open(1, StickerScene::MODE_WALL, 2);
    const eng::Vec2 finger = pullOut(page->getReferenceStickers().front()->getTag());
    ASSERT_TRUE(page->getCurrentDress());
    harness.pressBack();
    harness.step();
    // Zero is the value while no way out has been chosen. The same key is pressed again after the
    // sticker is let go, which shows that only the carrying held it back.
    EXPECT_EQ(page->getNextSceneType(), 0) << "nothing happens while a sticker is carried";
    harness.touchUp(finger);
    harness.step();
    harness.pressBack();
    harness.step();
    EXPECT_EQ(page->getNextSceneType(), GameManager::SCENE_MAIN);
}

// --- Free play ------------------------------------------------------------------------------

TEST_F(Album, FreeStickersGoAnywhereFiveCopiesAtMost) {
    open(4, StickerScene::MODE_FREE);
    Sticker* reference = page->getReferenceStickers().front().get();
    const int id = reference->getTag();
    for (int copy = 1; copy <= StickerScene::kMaxCopies; ++copy) {
        const eng::Vec2 finger = pullOut(id);
        ASSERT_TRUE(page->getCurrentDress()) << "copy " << copy;
        // Free play must keep its reference sticker for further copies, whereas on the wall the
        // reference itself goes into the hand.
        EXPECT_NE(page->getCurrentDress(), reference) << "free play takes copies";
        // On a width of 540 the copies land at x 168, 228, 288, 348 and 408, each beside the last,
        // so they can be told apart in the screenshot.
        dropAt(finger, {0.2f * W() + 60.0f * copy, 0.35f * H()});
        const Sticker* dropped = page->getPlacedStickers().back().get();
        EXPECT_EQ(dropped->getParent(), page->getMap());
        // A lower number is asked first for a touch. Each new sticker takes 2 and the earlier ones
        // must be moved back to 3, as the loop further down checks for all but the newest.
        EXPECT_EQ(dropped->getPriorityTouch(), 2) << "the newest sticker is picked first";
        EXPECT_EQ(greyed(id), copy == StickerScene::kMaxCopies) << "copy " << copy;
        harness.advance(0.5);
    }
    EXPECT_EQ(plays("goccia.mp3"), StickerScene::kMaxCopies);
    EXPECT_TRUE(harness.screenshot(Harness::outputDir() + "stickers_copies_540x960.png"));
    for (const auto& placed : page->getPlacedStickers()) {
        if (placed.get() != page->getPlacedStickers().back().get()) {
            EXPECT_EQ(placed->getPriorityTouch(), 3);
        }
    }

    // A sixth copy is refused without a sound.
    const eng::Vec2 finger = pullOut(id);
    EXPECT_EQ(page->getCurrentDress(), nullptr);
    EXPECT_EQ(plays("peel.mp3"), StickerScene::kMaxCopies);
    harness.touchUp(finger);
    harness.step();
    EXPECT_EQ(page->getPlacedStickers().size(), static_cast<std::size_t>(StickerScene::kMaxCopies));
}

TEST_F(Album, APlacedStickerIsPickedUpFacesItsWayAndIsThrownAwayOnTheStrip) {
    open(7, StickerScene::MODE_FREE);
    const int id = page->getReferenceStickers().front()->getTag();
    for (int copy = 0; copy < StickerScene::kMaxCopies; ++copy) {
        // Each copy is dropped 30 points above the one before, so the pile overlaps and the later
        // touch has to choose between several stickers.
        dropAt(pullOut(id), {0.5f * W(), 0.3f * H() + 30.0f * copy});
        harness.advance(1.5);
    }
    ASSERT_TRUE(greyed(id));
    // Throwing the sticker away removes it from the page's list, so this counted reference is what
    // keeps it alive for the checks on its parent.
    eng::RefPtr<Sticker> top = page->getPlacedStickers().back();
    harness.advance(3.0); // every landing animation is over

    // Picked up: the last sticker dropped comes into the hand.
    eng::Vec2 finger = centreOf(top.get());
    harness.touchDown(finger);
    harness.step();
    ASSERT_EQ(page->getCurrentDress(), top.get());
    // While carried, the sticker belongs to the page and not to the map, so it follows the finger
    // rather than the scrolling scene.
    EXPECT_EQ(top->getParent(), page);
    // Moves of more than 10 points turn it; smaller ones do not.
    harness.touchMove(finger + eng::Vec2{-14, 0});
    harness.step();
    EXPECT_TRUE(top->isFlippedX());
    harness.touchMove(finger + eng::Vec2{-8, 0});
    harness.step();
    EXPECT_TRUE(top->isFlippedX()) << "a move of 6 points keeps its facing";
    harness.touchMove(finger + eng::Vec2{6, 0});
    harness.step();
    EXPECT_FALSE(top->isFlippedX());
    finger += eng::Vec2{6, 0};

    // Back on the strip: it is gone, and a place is free again.
    const eng::Vec2 strip{finger.x, page->getStripRect().getMidY() + 0.05f * H()};
    moveTo(finger, strip);
    harness.touchUp(strip);
    harness.step();
    EXPECT_EQ(page->getCurrentDress(), nullptr);
    EXPECT_EQ(top->getParent(), nullptr);
    EXPECT_EQ(page->getPlacedStickers().size(),
              static_cast<std::size_t>(StickerScene::kMaxCopies - 1));
    EXPECT_FALSE(greyed(id));
    const eng::Vec2 again = pullOut(id);
    EXPECT_TRUE(page->getCurrentDress()) << "a fifth copy can be taken again";
    harness.touchUp(again);
    harness.step();
}

TEST_F(Album, TheHeroesPageMakesStickersOfTheNewestSavedHeroes) {
    test::freshGameManager(); // the heroes are dressed from the game's catalogue
    {
        // The collection lives only in this block. The album opened later therefore has to find
        // the heroes in what was saved, not in an object still in memory. Member 3 is saved last
        // and so must come first on the page.
        modelCollection heroes;
        for (int member : {1, 3}) {
            eng::RefPtr<modelCharacter> hero =
                test::heroWearing(member, test::costumePieces(member, 3));
            heroes.updateCharacterAndSave(hero.get());
        }
    }
    open(1, StickerScene::MODE_FREE);
    const int K = page->getCategoryCount();
    ASSERT_EQ(K, 4);
    ASSERT_EQ(page->getCurrentCategoryNumber(), 1);
    // Step right to the last page with the arrow buttons.
    while (page->getCurrentCategoryNumber() < K) {
        const int n = page->getCurrentCategoryNumber();
        // The row holds 2K + 2 buttons: the left arrows first, then the right ones. With K = 4,
        // page 1 uses index 6 with tag 1006 and page 3 uses index 8; index 9 is the arrow shown on
        // the last page.
        NUVRO_TouchObject* next = page->getCategoryButtons()[n + K + 1];
        ASSERT_TRUE(next->isVisible());
        EXPECT_EQ(next->getTag(), 1000 + n + K + 1);
        harness.tap(centreOf(next));
        harness.advance(0.3);
        ASSERT_EQ(page->getCurrentCategoryNumber(), n + 1);
    }
    EXPECT_EQ(plays("tap.mp3"), K - 1);
    EXPECT_TRUE(page->getCategoryButtons().back()->isVisible()) << "the empty arrow ends the row";
    ASSERT_EQ(page->getReferenceStickers().size(), 2u);
    const Sticker* newest = page->getReferenceStickers().front().get();
    EXPECT_EQ(newest->getSoundName(), "pirata");
    EXPECT_FLOAT_EQ(newest->getOldScale(), newest->getScaleX() * 0.6f) << "the mother is newest";
    EXPECT_FALSE(page->wasMessageShown());

    const eng::Vec2 finger = pullOut(newest->getTag());
    ASSERT_TRUE(page->getCurrentDress());
    // The sticker in the hand is a copy, so it is compared with its reference by picture name and
    // not by pointer.
    EXPECT_EQ(page->getCurrentDress()->getfilename(), newest->getfilename());
    dropAt(finger, {0.5f * W(), 0.35f * H()});
    ASSERT_EQ(page->getPlacedStickers().size(), 1u);
    EXPECT_EQ(playsStartingWith("risata_"), 1) << "a hero laughs when stuck";
    harness.advance(1.5);
    EXPECT_TRUE(harness.screenshot(Harness::outputDir() + "stickers_heroes_540x960.png"));

    // Back to the first page: the stuck hero stays on the scene.
    harness.tap(centreOf(page->getCategoryButtons()[page->getCurrentCategoryNumber() - 1]));
    harness.advance(0.3);
    EXPECT_EQ(page->getCurrentCategoryNumber(), K - 1);
    EXPECT_EQ(page->getPlacedStickers().size(), 1u);
    EXPECT_EQ(page->getPlacedStickers().front()->getParent(), page->getMap());
}

TEST_F(Album, AnEmptyCrewShowsItsMessageOnceAndOffersNoHeroes) {
    open(4, StickerScene::MODE_FREE);
    const int K = page->getCategoryCount();
    // The page starts at 1, so K - 1 presses reach the last one. The handler is called directly,
    // because this test is about the message and not about hitting the arrows.
    for (int step = 1; step < K; ++step)
        page->pressedNextCategory(nullptr);
    ASSERT_EQ(page->getCurrentCategoryNumber(), K);
    EXPECT_TRUE(page->wasMessageShown());
    EXPECT_TRUE(harness.findByType<NUVRO_MessageBox>());
    EXPECT_TRUE(page->getReferenceStickers().empty());
    harness.advance(5.0);
    EXPECT_FALSE(harness.findByType<NUVRO_MessageBox>()) << "the message closes itself";
    // Leaves the heroes' page and comes back. The crew is still empty, so only the page's memory
    // of having shown the message keeps it from appearing again.
    page->pressedPreviousCategory(nullptr);
    page->pressedNextCategory(nullptr);
    EXPECT_FALSE(harness.findByType<NUVRO_MessageBox>()) << "shown once per page";
}

// --- Between the modes ----------------------------------------------------------------------

TEST_F(Album, TheModeButtonWorksAfterTheOpeningSlideAndSwitchesTheMode) {
    // The set-up is written out here because open() waits until the slide is over, and this test
    // has to look at the button before that.
    test::freshGameManager();
    GameManager* game = GameManager::sharedInstance();
    game->setCurrentMode(GameManager::GAME_STICKERS);
    game->setScenarioStickers(4);
    game->setModalitaStickers(StickerScene::MODE_WALL);
    game->setMuroStickers(5);
    harness.run(game->getScene(GameManager::SCENE_STICKER, false));
    page = harness.findByType<StickerScene>();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->getModeButton()->getEnabled()) << "off while the map slides in";
    EXPECT_TRUE(page->isMapMoving());
    harness.advance(2.2);
    EXPECT_TRUE(page->getModeButton()->getEnabled());

    harness.tap(centreOf(page->getModeButton()));
    EXPECT_EQ(game->getModalitaStickers(), StickerScene::MODE_FREE);
    EXPECT_EQ(page->getNextSceneType(), GameManager::SCENE_STICKER);
    // Both pages can exist while one scene gives way to the other, so the wait goes on until the
    // page found is a different object and is in free mode.
    ASSERT_TRUE(harness.stepUntil(
        [&] {
            auto* shown = harness.findByType<StickerScene>();
            return shown && shown != page && shown->getMode() == StickerScene::MODE_FREE;
        },
        5.0));
    page = harness.findByType<StickerScene>();
    EXPECT_EQ(page->getCategoryButtons().size(), 2u + 2u * page->getCategoryCount());
}

// --- Screenshots ----------------------------------------------------------------------------

struct AlbumScreens : ::testing::TestWithParam<eng::Size> {};

TEST_P(AlbumScreens, BothModesFillTheScreenWithTheStripOnTop) {
    const eng::Size window = GetParam();
    // The window size comes from the parameter, so this test builds its own harness instead of
    // using the Album fixture with its fixed window.
    Harness harness{BootDef{.window = window}};
    GameManager* game = GameManager::sharedInstance();
    for (int mode : {StickerScene::MODE_WALL, StickerScene::MODE_FREE}) {
        test::freshGameManager();
        game->setCurrentMode(GameManager::GAME_STICKERS);
        game->setScenarioStickers(mode == StickerScene::MODE_WALL ? 1 : 4);
        game->setModalitaStickers(mode);
        game->setMuroStickers(1);
        harness.run(game->getScene(GameManager::SCENE_STICKER, false));
        harness.advance(3.0);
        auto* page = harness.findByType<StickerScene>();
        ASSERT_TRUE(page);
        const std::string name =
            "stickers_mode" + std::to_string(mode) + "_" + test::shapeText(window) + ".png";
        EXPECT_TRUE(harness.screenshot(Harness::outputDir() + name));
        // The map covers the screen from edge to edge, and the strip's bar spans its width.
        const eng::Rect map = page->getMap()->getBoundingBox();
        // The map may be wider than the window, as it scrolls sideways, so the sides are only
        // bounded. Its top and bottom must meet the window's edges.
        EXPECT_LE(map.getMinX(), 0.0f);
        EXPECT_GE(map.getMaxX(), window.width);
        EXPECT_FLOAT_EQ(map.getMaxY(), window.height);
        EXPECT_NEAR(map.getMinY(), 0.0f, 0.01f);
        const eng::Rect bar = page->getStripBar()->getBoundingBox();
        EXPECT_FLOAT_EQ(bar.size.width, window.width);
        EXPECT_FLOAT_EQ(bar.size.height, page->getStripRect().size.height);
        // Every thumbnail the strip shows is one a sticker can be taken from.
        ASSERT_FALSE(page->getStrip()->getImages().empty());
        for (NUVRO_TouchObject* image : page->getStrip()->getImages())
            EXPECT_TRUE(std::any_of(
                page->getReferenceStickers().begin(), page->getReferenceStickers().end(),
                [&](const auto& s) { return s->getfilename() == image->getfilename(); }))
                << image->getfilename();
        if (mode == StickerScene::MODE_WALL) {
            // A silhouette on screen is drawn black.
            for (const auto& silhouette : page->getSilhouettes()) {
                // Pixels can only be judged where nothing else is drawn over the silhouette, and
                // only on the screen. Low silhouettes are left out, and so are those whose centre
                // is within 10 points of a side or beyond it.
                if (silhouette->getPositionY() < 400) continue; // may lie behind the bushes
                const eng::Vec2 at = Album::centreOf(silhouette.get());
                if (at.x < 10 || at.x > window.width - 10) continue;
                const eng::Color4B colour = harness.pixel(at);
                // The three channels are added as integers, so the limit of 60 allows about 20 for
                // each: near enough to black to pass, yet far below any coloured picture.
                EXPECT_LT(colour.r + colour.g + colour.b, 60) << at.x << "," << at.y;
            }
        }
    }
}

// The shapes have height-to-width ratios of about 1.33, 1.78 and 2, from a squat tablet to a tall
// phone.
INSTANTIATE_TEST_SUITE_P(Shapes, AlbumScreens,
                         ::testing::Values(eng::Size{768, 1024}, eng::Size{540, 960},
                                           eng::Size{540, 1080}));

} // namespace
} // namespace capecrew
