// The dress-up lab played headless as a child plays it: tapping, pulling and
// dropping pieces, pulling worn pieces off, changing head, body and colour,
// saving and leaving; with the game's own catalogue and pictures.

#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_ButtonDoubleConfirm.h"
#include "NUVRO/NUVRO_PopButtons.h"
#include "NUVRO/NUVRO_ScrollViewLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsStore.h"
#include "engine/input/EventDispatcher.h"
#include "game/characters/configCategory.h"
#include "game/characters/modelCollection.h"
#include "game/dressing/CharacterNode.h"
#include "game/dressing/FreeModeScene.h"
#include "game/dressing/ScrollViewLayer.h"
#include "game/gallery/ScenaryLayer.h"
#include "game/shell/GameManager.h"
#include "tests/harness/Harness.h"
#include "tests/scenario/ScenarioFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

// Categories of the catalogue and their buttons (1-based, ascending id, body shapes last).
constexpr int kEyes = 2, kMasks = 5, kHelmets = 6, kHair = 4;
// Button numbers count positions, so they differ from category ids: category 5 is the fourth
// button and category 6 the fifth.
constexpr int kMasksButton = 4, kHelmetsButton = 5;

// Counts log entries with exactly this file name. open() clears the log as its last act, so the
// count covers what happened since the lab was opened.
int plays(const std::string& file) {
    int count = 0;
    for (const eng::AudioPlayRecord& record : eng::AudioEngine::getInstance()->getLog())
        count += record.file == file ? 1 : 0;
    return count;
}

// The three pointers are null until open() fills them and belong to the scene it ran. A second
// open() in the same test replaces them, so part or button pointers taken earlier must not be kept
// across it.
struct Lab : ::testing::Test {
    // The fixed window gives meaning to literal points in the tests, such as (525, 40) near the
    // lower right corner.
    Harness harness{BootDef{.window = {540, 960}}};
    FreeModeScene* lab = nullptr;
    CharacterNode* character = nullptr;
    ScrollViewLayer* scroller = nullptr;

    // The lab reads mode, member and model from GameManager, so these are set before getScene
    // builds the page. With no model the hero starts in the defaults; a model together with
    // GAME_EDIT_SAVED reopens a saved hero.
    void open(int member, int mode = GameManager::GAME_DRESS_UP, modelCharacter* model = nullptr) {
        GameManager* game = GameManager::sharedInstance();
        // This has to precede the setters, because it clears the choices that they then fill.
        game->resetChoices();
        game->initDressUpModelPackConfig();
        game->setCurrentMode(mode);
        game->setCurrentCharacterId(member);
        game->setCurrentModelCharacter(model);
        eng::Scene* scene = game->getScene(GameManager::SCENE_FREE_MODE, false);
        ASSERT_TRUE(scene);
        harness.run(scene);
        harness.step(2);
        lab = harness.findByType<FreeModeScene>();
        ASSERT_TRUE(lab);
        character = lab->getCharacter();
        scroller = lab->getScroller();
        // Sounds played while the page opened must not enter the counts made by plays().
        eng::AudioEngine::getInstance()->clearLog();
    }
    // The manager is shared and outlives the test, so a chosen member or model would otherwise
    // reach the next one.
    void TearDown() override { GameManager::sharedInstance()->resetChoices(); }

    // The centre is taken in the node's own space and then converted, so scaling of the node or
    // its parents is accounted for.
    static eng::Vec2 centreOf(const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // The strip may hold other images with the same id, so the local order of 10 is part of the
    // match. The result is null when the object is not in the category shown.
    NUVRO_TouchObject* thumbnail(int objectId) const {
        for (NUVRO_TouchObject* image : scroller->getImages())
            if (image->getIdObject() == objectId && image->getLocalZOrder() == 10) return image;
        return nullptr;
    }
    // Taps the button with this 1-based number and gives the strip half a second to change. If no
    // button has the number nothing is tapped, which is why tests check getCurrentCategory() or
    // the pulled piece afterwards.
    void chooseCategory(int button) {
        for (NUVRO_ScrollTouchObject* b : lab->getCategoryButtons())
            if (b->getTag() == button) harness.tap(centreOf(b));
        harness.advance(0.5);
    }
    /// A point of a worn part where its picture is drawn (the hit test skips clear pixels).
    static eng::Vec2 opaquePointOf(DressObject* part) {
        const eng::Size size = part->getContentSize();
        // The search starts at the centre and goes through the upper half row by row, trying both
        // sides in turn: in a part 100 wide it tests x = 50, then 55 and 45, then 60 and 40. Alpha
        // must be a full 255, so soft edges are passed over. The centre is the fallback when
        // nothing matches.
        for (float fy = 0.5f; fy < 1.0f; fy += 0.05f)
            for (float fx = 0.5f; fx < 1.0f; fx += 0.05f)
                for (eng::Vec2 local : {eng::Vec2{fx * size.width, fy * size.height},
                                        eng::Vec2{(1 - fx) * size.width, fy * size.height}})
                    if (part->pixelAt(local).a == 255) return part->convertToWorldSpace(local);
        return centreOf(part);
    }
    // Finds the front part with this id, skipping a back part that shares it. Hidden parts are
    // found too, so a result that is not null means present on the hero, not visible; tests ask
    // isVisible() separately.
    DressObject* worn(int objectId) const {
        for (DressObject* part : character->getParts())
            if (part->getIdObject() == objectId && !part->getIsBackObject()) return part;
        return nullptr;
    }
    /// The world place a piece snaps to.
    eng::Vec2 placeOf(int objectId, int categoryId) const {
        // The copy is used just to learn where such a piece would rest and is released at the end
        // of the function. Its final position is in the character's space, hence the conversion.
        eng::RefPtr<DressObject> copy = character->getObject(objectId, categoryId);
        return character->convertToWorldSpace(copy->getFinalPosition());
    }
    /// Moves finger 0 to `to` in steps of about 6 points, a frame each.
    void moveTo(eng::Vec2 from, eng::Vec2 to) {
        // A path of 100 points gives 16 moves of 6.25 points, and a path under 6 points still
        // gives one. Small moves matter because snapping and pulling off are decided on the way,
        // not just at the end.
        const int steps = std::max(1, static_cast<int>((to - from).length() / 6));
        for (int i = 1; i <= steps; ++i) {
            // Measuring from the start point rather than the previous one avoids accumulated
            // rounding and puts the last move on the target.
            harness.touchMove(from + (to - from) * (static_cast<float>(i) / steps));
            harness.step();
        }
    }
    /// Presses a thumbnail and pulls it straight down out of the strip.
    eng::Vec2 pullOut(int objectId) {
        // The finger stays down on return, and the returned point is where it rests. The caller
        // goes on from there and must end the touch itself.
        NUVRO_TouchObject* image = thumbnail(objectId);
        EXPECT_TRUE(image) << objectId;
        // EXPECT_TRUE records the failure but does not stop, so the null image has to be caught
        // before it is used.
        if (!image) return {};
        const eng::Vec2 start = centreOf(image);
        harness.touchDown(start);
        harness.step();
        // The target is 30 points under the strip's lower edge, straight below the press, so the
        // gesture reads as pulling out rather than scrolling sideways.
        const eng::Vec2 below{start.x, scroller->getViewRectangle().getMinY() - 30};
        moveTo(start, below);
        return below;
    }
    // Looks in a saved model, whereas worn() looks at the parts on screen. The two can differ
    // while a piece is being thrown away.
    bool wears(const modelCharacter& model, int objectId) const {
        for (const auto& piece : model.getObjects())
            if (piece->objectId == objectId) return true;
        return false;
    }
};

TEST_F(Lab, ATappedThumbnailIsWornAtOnceWithItsSoundAndCentred) {
    open(1);
    ASSERT_EQ(scroller->getCurrentCategory(), kEyes);
    ASSERT_TRUE(character->isVisible(201)); // the default eyes
    NUVRO_TouchObject* eyes = thumbnail(202);
    ASSERT_TRUE(eyes);
    harness.tap(centreOf(eyes));
    EXPECT_TRUE(character->isVisible(202));
    EXPECT_FALSE(character->isVisible(201)) << "one pair of eyes at a time";
    EXPECT_EQ(plays("attach.mp3"), 1);
    EXPECT_EQ(lab->getCurrentDress(), nullptr);
    harness.advance(1);
    // The wanted offset brings the thumbnail's middle to the middle of the view. With a view 500
    // wide and a thumbnail 80 wide at x = 300 it is 250 - 300 - 40 = -90. The clamp covers
    // thumbnails near either end, where the strip cannot scroll far enough.
    const float wanted =
        std::clamp(scroller->getViewSize().width * 0.5f - eyes->getPositionX() -
                       eyes->getBoundingBox().size.width * 0.5f,
                   scroller->minContainerOffset().x, scroller->maxContainerOffset().x);
    EXPECT_NEAR(scroller->getContentOffset().x, wanted, 1.0f);
}

TEST_F(Lab, APiecePulledOutOfTheStripIsWornWhereverItIsDroppedOutsideIt) {
    open(1);
    chooseCategory(kMasksButton);
    ASSERT_EQ(scroller->getCurrentCategory(), kMasks);
    const eng::Vec2 below = pullOut(502);
    ASSERT_TRUE(lab->getCurrentDress());
    EXPECT_EQ(lab->getCurrentDress()->getIdObject(), 502);
    EXPECT_FALSE(lab->getHeadGroup()->getEnabled()) << "menus wait while a piece is dragged";
    const eng::Vec2 corner{525, 40}; // down the right edge, far from the face: no snap
    // Going sideways first and down afterwards keeps the path off the face; a straight line to the
    // corner could pass close enough to snap the mask on.
    moveTo(below, {525, below.y});
    moveTo({525, below.y}, corner);
    ASSERT_TRUE(lab->getCurrentDress()) << "no snap far from the face";
    harness.touchUp(corner);
    harness.step();
    EXPECT_TRUE(character->isVisible(502));
    EXPECT_EQ(lab->getCurrentDress(), nullptr);
    EXPECT_TRUE(lab->getHeadGroup()->getEnabled());
    EXPECT_EQ(plays("attach.mp3"), 1);
}

TEST_F(Lab, APieceDroppedBackInTheStripOrCancelledIsNotWorn) {
    open(1);
    chooseCategory(kMasksButton);
    const eng::Vec2 below = pullOut(501);
    ASSERT_TRUE(lab->getCurrentDress());
    // The finger returns to the middle height of the strip, 40 points to the side of where it
    // left, so the drop lands inside the strip but not on the starting point.
    const eng::Vec2 back{below.x + 40, scroller->getViewRectangle().getMidY()};
    moveTo(below, back);
    harness.touchUp(back);
    harness.step();
    EXPECT_FALSE(character->isVisible(501));
    EXPECT_EQ(lab->getCurrentDress(), nullptr);

    harness.advance(1);
    const eng::Vec2 again = pullOut(502);
    ASSERT_TRUE(lab->getCurrentDress());
    moveTo(again, {525, again.y});
    moveTo({525, again.y}, {525, 40});
    ASSERT_TRUE(lab->getCurrentDress()) << "far from the face: no snap";
    harness.touchCancel({525, 40});
    harness.step();
    EXPECT_FALSE(character->isVisible(502));
    EXPECT_EQ(lab->getCurrentDress(), nullptr);
    // One count covers both halves: neither the drop in the strip nor the cancelled drag may sound
    // like putting a piece on.
    EXPECT_EQ(plays("attach.mp3"), 0);
}

TEST_F(Lab, ADraggedPieceSnapsOnAsSoonAsItIsNearItsPlace) {
    open(1);
    chooseCategory(kMasksButton);
    // The place is worked out before the drag, while nothing is moving.
    const eng::Vec2 place = placeOf(501, kMasks);
    const eng::Vec2 below = pullOut(501);
    ASSERT_TRUE(lab->getCurrentDress());
    // Towards the place until the piece is on; the finger is still down.
    const int steps = static_cast<int>((place - below).length() / 4);
    // Declared outside the loop because its final value tells how far the finger had gone.
    int step = 1;
    // The loop stops at the first frame on which the lab no longer holds a dragged piece, which is
    // the snap.
    for (; step <= steps && lab->getCurrentDress(); ++step) {
        harness.touchMove(below + (place - below) * (static_cast<float>(step) / steps));
        harness.step();
    }
    EXPECT_EQ(lab->getCurrentDress(), nullptr);
    EXPECT_TRUE(character->isVisible(501));
    // The counter is raised once more after the snapping move: of 50 steps, a snap on step 40
    // leaves 41. Without any snap it ends at steps + 1, which fails here.
    EXPECT_LT(step, steps) << "it snapped before reaching the very place";
    EXPECT_EQ(plays("attach.mp3"), 1);
    harness.touchUp(place);
    harness.step();
    EXPECT_EQ(plays("attach.mp3"), 1) << "lifting the finger puts nothing on again";
}

TEST_F(Lab, AWornPieceThrownAwayOrPutBackInPlace) {
    open(1);
    chooseCategory(kHelmetsButton);
    harness.tap(centreOf(thumbnail(601)));
    ASSERT_TRUE(worn(601));
    DressObject* hair = worn(401);
    ASSERT_TRUE(hair);
    EXPECT_FALSE(hair->isVisible()) << "the helmet hides the hair";

    // Pulled off and dropped far away: thrown.
    eng::Vec2 grab = opaquePointOf(worn(601));
    // The press must hit an opaque pixel of the helmet, otherwise it could fall through to another
    // part or to nothing.
    harness.touchDown(grab);
    harness.step();
    harness.touchMove(grab + eng::Vec2{0, -10});
    harness.step();
    ASSERT_TRUE(lab->getCurrentDress());
    EXPECT_TRUE(lab->isDetached());
    EXPECT_EQ(plays("detach.mp3"), 1);
    // Pulling off hides the worn part and shows a dragged piece in its place. The part itself
    // stays in the list, which is why worn() still finds it.
    EXPECT_FALSE(worn(601)->isVisible());
    harness.touchMove(grab + eng::Vec2{0, -14});
    harness.step();
    EXPECT_TRUE(hair->isVisible()) << "the hair shows while the helmet is off";
    // The far corner is away from both the hero and the strip. A worn piece dropped there is
    // thrown, unlike one just pulled from the strip, which would be put on.
    moveTo(grab + eng::Vec2{0, -14}, {30, 30});
    harness.touchUp({30, 30});
    harness.step();
    EXPECT_EQ(plays("trash.mp3"), 1);
    EXPECT_EQ(lab->getCurrentDress(), nullptr);
    EXPECT_TRUE(hair->isVisible());
    EXPECT_FALSE(wears(*character->createModel(), 601)) << "a thrown piece is not saved";

    // Worn again, pulled off and dropped back on its place: worn again.
    harness.tap(centreOf(thumbnail(602)));
    ASSERT_TRUE(worn(602));
    EXPECT_FALSE(character->isVisible(601)) << "the thrown helmet is gone at the next put-on";
    grab = opaquePointOf(worn(602));
    // The resting place is read before the helmet leaves it, so that it can serve as the target of
    // the return.
    const eng::Vec2 place = placeOf(602, kHelmets);
    harness.touchDown(grab);
    harness.step();
    // The offset of (80, -60) is 100 points long, enough to have the helmet clearly off before it
    // is brought back.
    moveTo(grab, grab + eng::Vec2{80, -60});
    ASSERT_TRUE(lab->isDetached());
    // The helmet may snap on during this move or be put on when the finger lifts; the count below
    // allows for just one of the two.
    moveTo(grab + eng::Vec2{80, -60}, place);
    harness.touchUp(place);
    harness.step();
    EXPECT_EQ(plays("attach.mp3"), 3); // two taps and the drop
    ASSERT_TRUE(worn(602));
    EXPECT_TRUE(worn(602)->isVisible());
    EXPECT_FALSE(worn(401)->isVisible()) << "the hair is hidden again";
    EXPECT_TRUE(wears(*character->createModel(), 602));
}

TEST_F(Lab, AHeldThumbnailGivesThePieceToTheFingerAndAnInterruptedPullOffKeepsIt) {
    open(1);
    chooseCategory(kMasksButton);
    NUVRO_TouchObject* mask = thumbnail(501);
    const eng::Vec2 start = centreOf(mask);
    harness.touchDown(start);
    // The hold takes effect at 1.3 s. At 1.2 s nothing may have happened yet, and the further 0.15
    // s brings the total to 1.35 s.
    harness.advance(1.2);
    EXPECT_EQ(lab->getCurrentDress(), nullptr);
    harness.advance(0.15);
    ASSERT_TRUE(lab->getCurrentDress()) << "held for 1.3 s";
    // Until the finger moves, the piece sits at the point the scroller noted for the hold.
    EXPECT_EQ(lab->getCurrentDress()->getPosition(), scroller->getHoldPosition());
    // Sideways inside the strip first: the strip does not scroll under a held piece.
    const float offset = scroller->getContentOffset().x;
    moveTo(start, start + eng::Vec2{-60, 0});
    // Exact equality is intended: an offset off by a fraction would mean the strip had taken part
    // of the drag.
    EXPECT_EQ(scroller->getContentOffset().x, offset);
    moveTo(start + eng::Vec2{-60, 0}, {525, start.y});
    // The piece leaves along the right edge and is dropped in the corner, so it is put on by the
    // drop and not by a snap near the face.
    moveTo({525, start.y}, {525, 40});
    harness.touchUp({525, 40});
    harness.step();
    EXPECT_TRUE(character->isVisible(501));
    EXPECT_EQ(plays("attach.mp3"), 1);

    // Pulling it off, interrupted by the system: the mask stays on.
    const eng::Vec2 grab = opaquePointOf(worn(501));
    harness.touchDown(grab);
    harness.step();
    moveTo(grab, grab + eng::Vec2{60, -80});
    ASSERT_TRUE(lab->isDetached());
    // Lifting the finger would be the player's decision; a cancel is not, so the lab must undo the
    // pull-off and restore the worn part.
    harness.touchCancel(grab + eng::Vec2{60, -80});
    harness.step();
    ASSERT_TRUE(worn(501));
    EXPECT_TRUE(worn(501)->isVisible());
    // A part still marked for deletion would look right now but could vanish later, so the mark is
    // checked along with visibility.
    EXPECT_FALSE(worn(501)->getToDelete());
    EXPECT_EQ(plays("trash.mp3"), 0);
    EXPECT_EQ(lab->getCurrentDress(), nullptr);
}

TEST_F(Lab, ADragWhoseEndWasLostDoesNotLockThePage) {
    open(1);
    chooseCategory(kMasksButton);
    const eng::Vec2 below = pullOut(502);
    ASSERT_TRUE(lab->getCurrentDress());
    // Input goes off while the finger is down and comes back after it was lifted.
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    // With the dispatcher off, the lift below does not reach the lab, which therefore still
    // believes that a drag is going on.
    dispatcher->setEnabled(false);
    harness.touchUp(below);
    harness.step();
    dispatcher->setEnabled(true);
    // Confirms that the end was really lost; without a leftover piece the rest of the test would
    // prove nothing.
    ASSERT_TRUE(lab->getCurrentDress());
    // This one tap has two jobs: it drops the stale drag without wearing its piece, and it then
    // acts as an ordinary tap.
    harness.tap(centreOf(thumbnail(501)));
    EXPECT_EQ(lab->getCurrentDress(), nullptr);
    EXPECT_FALSE(character->isVisible(502)) << "the lost drag puts nothing on";
    EXPECT_TRUE(character->isVisible(501)) << "the next tap works";
}

TEST_F(Lab, PiecesOfCategoriesWithDefaultsCannotBePulledOff) {
    open(1);
    DressObject* eyes = worn(201);
    // The default eyes can be replaced but not removed, and this flag on the part carries that
    // rule.
    ASSERT_TRUE(eyes && eyes->getDeleteNotAllow());
    const eng::Vec2 grab = opaquePointOf(eyes);
    harness.touchDown(grab);
    harness.step();
    // About 85 points, well beyond the short move that pulls a helmet off in the test of thrown
    // pieces.
    moveTo(grab, grab + eng::Vec2{60, -60});
    EXPECT_EQ(lab->getCurrentDress(), nullptr);
    harness.touchUp(grab + eng::Vec2{60, -60});
    harness.step();
    EXPECT_TRUE(worn(201) && worn(201)->isVisible());
    EXPECT_EQ(plays("detach.mp3"), 0);
}

TEST_F(Lab, HeadBodyAndColourChangesReachEveryPiece) {
    open(1);
    chooseCategory(kHelmetsButton);
    harness.tap(centreOf(thumbnail(601)));
    GameManager* game = GameManager::sharedInstance();
    const eng::Size screen{540, 960};

    // Chooses from a pop-up group as a player would: the active button opens the menu and the
    // numbered one is tapped after it has unfolded. The second wait lets the menu close before the
    // next group is used. A failed assert leaves the lambda, not the test.
    auto pick = [&](NUVRO_PopButtons* group, int choice) {
        harness.tap(centreOf(group->getActiveButton()));
        harness.advance(1.0);
        ASSERT_TRUE(group->getMenuVisible());
        harness.tap(centreOf(group->getButton(choice)));
        harness.advance(1.0);
    };
    pick(lab->getHeadGroup(), 3);
    // Choices count from 1 and ids from 700, so the third head is 702. The bodies follow the same
    // pattern from 100, giving 102 below.
    EXPECT_EQ(game->getCurrentFaceType(), 702);
    // Heads are worn as pieces of category 106, so worn() finds them like any garment.
    EXPECT_EQ(worn(702)->getIdCategory(), 106);
    EXPECT_FALSE(character->isVisible(700));
    // The helmet stays the same object, but its picture changes to the one drawn for the new head.
    EXPECT_EQ(worn(601)->getfilename(), "bimbo_helmets_01_TG.png");

    pick(lab->getBodyGroup(), 3);
    EXPECT_EQ(game->getCurrentBodyType(), 102);
    EXPECT_TRUE(character->isVisible(102));
    EXPECT_FALSE(character->isVisible(100));
    // The taller body stands higher: at 0.32 H, or a little lower when the hero is
    // drawn smaller so that its tallest hat stays under the bar.
    EXPECT_GT(character->getPositionY(), 0.28f * screen.height);
    // On this 960-high screen the hero must stand above 268.8 and no higher than 307.2.
    EXPECT_LE(character->getPositionY(), 0.32f * screen.height + 1e-3f);
    EXPECT_NEAR(character->getPositionX(), 0.5f * screen.width, 1e-3f);
    for (DressObject* part : character->getParts()) {
        // Body-shape pictures replace head-shape ones; every piece that has one shows it.
        const std::string& file = part->getfilename();
        // Cuts the last four characters, the ".png", so that the search looks at the name alone.
        const std::string tall = file.substr(0, file.size() - 4);
        // Pieces of categories 11 and 12 must show their body-shape picture even though a head
        // shape was chosen first, which proves that the later choice wins for them.
        if (part->getIdCategory() == 11 || part->getIdCategory() == 12) {
            EXPECT_NE(tall.find("_CA"), std::string::npos) << file;
        }
    }

    pick(lab->getColorGroup(), 5);
    EXPECT_EQ(game->getCurrentBodyColor(), (eng::Color3B{75, 255, 246}));
    // The skin colour is applied to both the head and the body, whichever shapes are worn at the
    // moment.
    EXPECT_EQ(worn(702)->getColor(), (eng::Color3B{75, 255, 246}));
    EXPECT_EQ(worn(102)->getColor(), (eng::Color3B{75, 255, 246}));
    EXPECT_EQ(worn(601)->getColor(), eng::Color3B::white()) << "a helmet is not skin";
}

TEST_F(Lab, SavingHandsTheWornHeroToThePhotoScene) {
    open(1);
    chooseCategory(kMasksButton);
    harness.tap(centreOf(thumbnail(502)));
    harness.advance(0.5);
    // The wait before this tap lets the put-on mask settle; the model and the next scene type are
    // then set by the tap itself, so no time has to pass before they are read.
    harness.tap(centreOf(lab->getSaveButton()));
    GameManager* game = GameManager::sharedInstance();
    modelCharacter* model = game->getCurrentModelCharacter();
    ASSERT_TRUE(model);
    // The type is the family member, while the id belongs to the saved hero and stays -1 until it
    // has a place in the collection.
    EXPECT_EQ(model->getCharacterTypeId(), 1);
    EXPECT_EQ(model->getIdObject(), -1) << "a new hero";
    EXPECT_TRUE(wears(*model, 502));
    // Body 100 and head 700 are stored as pieces beside the mask. The lab later takes the shapes
    // from them when the hero is edited.
    EXPECT_TRUE(wears(*model, 100));
    EXPECT_TRUE(wears(*model, 700));
    // Saving a first hero ends the tutorial; this is the value that makes the hub open all its
    // finished buildings.
    EXPECT_EQ(eng::SettingsStore::getInstance().getInt("TUTORIAL_STATE"), 2);
    EXPECT_EQ(lab->getNextSceneType(), GameManager::SCENE_SCENARY);
    EXPECT_EQ(plays("vela.mp3"), 1);
}

TEST_F(Lab, EditingASavedHeroKeepsItsIdAndShapesAndBackGoesToTheGallery) {
    // The local reference keeps the hero alive to the end of the test, so comparing its address
    // with the saved model's is meaningful.
    auto hero = eng::RefPtr<modelCharacter>::adopt(new modelCharacter("Mario", 2));
    hero->setIdObject(7);
    hero->setGalleryPosition({120, 300});
    hero->setCharacterColor({235, 188, 134});
    // Category 100 holds the body and 106 the head. The lab must derive the shapes 101 and 701
    // from these pieces, since nothing else states them.
    for (auto [object, category] : {std::pair{101, 100}, {701, 106}, {1101, 11}})
        hero->addObject(eng::RefPtr<modelCharacterObject>::adopt(
            new modelCharacterObject(object, category, 0, 0, 0)));
    open(2, GameManager::GAME_EDIT_SAVED, hero);
    GameManager* game = GameManager::sharedInstance();
    EXPECT_EQ(game->getCurrentBodyType(), 101);
    EXPECT_EQ(game->getCurrentFaceType(), 701);
    EXPECT_TRUE(character->isVisible(1101));
    // The menus must agree with the loaded hero: 701 and 101 are the second shapes, and the colour
    // (235, 188, 134) belongs to the fourth button.
    EXPECT_EQ(lab->getHeadGroup()->getActiveButton()->getTag(), 2);
    EXPECT_EQ(lab->getBodyGroup()->getActiveButton()->getTag(), 2);
    EXPECT_EQ(lab->getColorGroup()->getActiveButton()->getTag(), 4);
    // The standing height is half the screen times the factor for member 2 with body 101, which is
    // 0.6: 0.5 × 960 × 0.6 = 288.
    EXPECT_NEAR(character->getPositionY(), 0.5f * 960 * 0.6f, 1e-3f);

    lab->menuForwardCallback(nullptr);
    modelCharacter* saved = game->getCurrentModelCharacter();
    ASSERT_TRUE(saved);
    // Saving builds a new model instead of changing the loaded one, so the id and gallery position
    // have to be copied over; otherwise the edit would count as another hero.
    EXPECT_NE(saved, hero.get());
    EXPECT_EQ(saved->getIdObject(), 7);
    EXPECT_EQ(saved->getGalleryPosition(), (eng::Vec2{120, 300}));
    EXPECT_EQ(saved->getCharacterColor(), (eng::Color3B{235, 188, 134}));
}

TEST_F(Lab, TheBackKeyLeadsToTheHubOrTheGalleryAndSavesNothing) {
    open(3);
    // Leaving is tested through the key because the button on the page is hidden here.
    EXPECT_FALSE(lab->getBackButton()->isVisible());
    harness.pressBack();
    harness.step();
    EXPECT_EQ(lab->getNextSceneType(), GameManager::SCENE_MAIN);
    EXPECT_EQ(GameManager::sharedInstance()->getCurrentModelCharacter(), nullptr);

    // No hero is passed this time: the mode alone decides that back leads to the gallery.
    open(3, GameManager::GAME_EDIT_SAVED);
    harness.pressBack();
    harness.step();
    EXPECT_EQ(lab->getNextSceneType(), GameManager::SCENE_GALLERY);
}

TEST_F(Lab, MenusAndStripsForEachFamilyMember) {
    for (int member = 1; member <= 4; ++member) {
        // The lab is reopened for each member within one test, which also shows that a reset and a
        // fresh set of choices are enough to change the member.
        open(member);
        // Members 2 and 3 have three head shapes, members 1 and 4 have four.
        const std::size_t heads = member == 2 || member == 3 ? 3 : 4;
        EXPECT_EQ(lab->getHeadGroup()->getPopButtons().size(), heads) << member;
        EXPECT_EQ(lab->getBodyGroup()->getPopButtons().size(), 3u);
        EXPECT_EQ(lab->getColorGroup()->getPopButtons().size(), 5u);
        EXPECT_EQ(lab->getColorGroup()->getActiveButton()->getTag(), 1) << "white at the start";
        EXPECT_EQ(lab->getCategoryButtons().size(), 18u) << "every dress category";
        EXPECT_EQ(lab->getCategoryButtons().front()->getTag(), 1);
        // Every category button is 85 % of the strip high.
        const float strip = lab->getCategoryStrip()->getViewSize().height;
        for (NUVRO_ScrollTouchObject* button : lab->getCategoryButtons())
            EXPECT_NEAR(button->getBoundingBox().size.height, 0.85f * strip, 0.01f);
        // The flag is set by opening the lab, with nothing tapped.
        EXPECT_TRUE(eng::SettingsStore::getInstance().getBool("TUTORIAL_DRESSUP_DISPLAYED"));
    }
}

TEST_F(Lab, ARectangleLayoutForEveryScreenShape) {
    struct Shape {
        eng::Size window;
        float scrollerY, stripY, stripH;
    };
    for (const Shape& s :
         {Shape{{768, 1024}, 0.79f, 0.92f, 0.08f}, Shape{{540, 960}, 0.795f, 0.925f, 0.085f},
          Shape{{540, 1080}, 0.74f, 0.88f, 0.085f}}) {
        // The rectangles are computed from the window size alone, so all shapes can be checked
        // without opening a lab.
        const eng::Rect scrollerRect = FreeModeScene::scrollerRectFor(s.window);
        const eng::Rect stripRect = FreeModeScene::stripRectFor(s.window);
        EXPECT_NEAR(scrollerRect.origin.y, s.scrollerY * s.window.height, 1e-3f);
        EXPECT_NEAR(stripRect.origin.y, s.stripY * s.window.height, 1e-3f);
        EXPECT_NEAR(stripRect.size.height, s.stripH * s.window.height, 1e-3f);
        EXPECT_NEAR(scrollerRect.origin.x, 0.04f * s.window.width, 1e-3f);
        // A left margin of 0.04 and a width of 0.92 leave another 0.04 on the right, so the strip
        // is centred.
        EXPECT_NEAR(scrollerRect.size.width, 0.92f * s.window.width, 1e-3f);
    }
    // The factor depends on member and body shape and is applied to half the screen's height: 0.64
    // gives 0.32 of the full height.
    EXPECT_FLOAT_EQ(FreeModeScene::characterHeightFactor(1, 102), 0.64f);
    EXPECT_FLOAT_EQ(FreeModeScene::characterHeightFactor(2, 101), 0.6f);
    EXPECT_FLOAT_EQ(FreeModeScene::characterHeightFactor(4, 100), 0.73f);
    EXPECT_EQ(FreeModeScene::buttonForBodyColor({171, 128, 92}), 2);
    EXPECT_EQ(FreeModeScene::buttonForBodyColor({1, 2, 3}), 0) << "no button for another colour";
}

// A whole dressing at each screen shape for each family member: the piece
// follows the finger exactly, the saved hero reaches the photo scene and the
// collection; screenshots mid-drag and after the save are kept for a look.
struct LabShapes : ::testing::TestWithParam<std::tuple<eng::Size, int>> {
    // The window size is known only once the parameter is read, so the harness is created in
    // openLab rather than as a plain member.
    std::unique_ptr<Harness> harness;
    GameManager* game = GameManager::sharedInstance();

    /// Boots at the window and opens the lab in dress-up mode for the member.
    FreeModeScene* openLab(eng::Size window, int member) {
        // The harness comes first because the scene is run in it and laid out for its window.
        harness = std::make_unique<Harness>(BootDef{.window = window});
        game->resetChoices();
        game->initDressUpModelPackConfig();
        game->setCurrentMode(GameManager::GAME_DRESS_UP);
        game->setCurrentCharacterId(member);
        harness->run(game->getScene(GameManager::SCENE_FREE_MODE, false));
        harness->step(2);
        return harness->findByType<FreeModeScene>();
    }
};

TEST_P(LabShapes, DressDragAndSave) {
    const auto [window, member] = GetParam();
    const std::string name = test::shapeText(window) + "-member" + std::to_string(member);
    FreeModeScene* lab = openLab(window, member);
    ASSERT_TRUE(lab);
    ScrollViewLayer* scroller = lab->getScroller();
    const eng::Rect view = scroller->getViewRectangle();
    EXPECT_GE(lab->getCharacter()->getPositionY(), 0);

    // Every category button lies inside the strip's height, the first at a tenth in.
    const eng::Rect stripRect = FreeModeScene::stripRectFor(window);
    for (NUVRO_ScrollTouchObject* button : lab->getCategoryButtons()) {
        // The box is in the strip's own space, so it is compared with zero and the strip's height,
        // not with screen positions.
        const eng::Rect box = button->getBoundingBox();
        EXPECT_GT(box.getMinY(), 0);
        EXPECT_LT(box.getMaxY(), stripRect.size.height);
    }

    // Tops: tap the first, then pull the second out and hold it over the room.
    NUVRO_ScrollTouchObject* tops = nullptr;
    for (NUVRO_ScrollTouchObject* button : lab->getCategoryButtons())
        if (button->getTag() == 9) tops = button; // category 11, the ninth button
    ASSERT_TRUE(tops);
    // The handler is called directly, so the choice works even where the ninth button lies outside
    // the visible part of the strip.
    lab->pressedChooseCategory(tops);
    harness->advance(0.5);
    ASSERT_EQ(scroller->getCurrentCategory(), 11);
    std::vector<NUVRO_TouchObject*> images = scroller->getImages();
    ASSERT_GE(images.size(), 2u);
    auto centre = [](const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    };
    harness->tap(centre(images[0]));
    EXPECT_TRUE(lab->getCharacter()->isVisible(images[0]->getIdObject()));
    harness->advance(0.6);
    // Tapping the first top scrolls the strip to centre it, so the second one's position is read
    // after the wait, and the next check makes sure it is still in view.
    const eng::Vec2 start = centre(images[1]);
    ASSERT_TRUE(view.containsPoint(start));
    harness->touchDown(start);
    harness->step();
    eng::Vec2 finger = start;
    // Twelve moves of 5 points pull the piece 60 points down, out of the strip.
    for (int i = 0; i < 12; ++i) {
        finger = finger + eng::Vec2{0, -5};
        harness->touchMove(finger);
        harness->step();
    }
    ASSERT_TRUE(lab->getCurrentDress());
    // Right across the room, by the window's edge, away from the body.
    for (int i = 0; i < 30; ++i) {
        // The finger has moved straight down so far, so its x still equals start.x and thirty
        // equal parts end at 0.93 of the width, which is 502.2 on a 540-wide window.
        finger = finger + eng::Vec2{(window.width * 0.93f - start.x) / 30, 0};
        harness->touchMove(finger);
        harness->step();
    }
    ASSERT_TRUE(lab->getCurrentDress());
    // The piece need not sit under the fingertip. Its distance from the finger is measured once
    // here and must stay the same over the next twenty moves.
    const eng::Vec2 offset = lab->getCurrentDress()->getPosition() - finger;
    for (int i = 0; i < 20; ++i) {
        // Each move is one hundredth of the height, so the finger sinks by a fifth of the screen
        // at any window size.
        finger = finger + eng::Vec2{0, -window.height * 0.01f};
        harness->touchMove(finger);
        harness->step();
        ASSERT_TRUE(lab->getCurrentDress());
        EXPECT_NEAR(lab->getCurrentDress()->getPositionX() - finger.x, offset.x, 0.01f);
        EXPECT_NEAR(lab->getCurrentDress()->getPositionY() - finger.y, offset.y, 0.01f)
            << "the piece follows the finger exactly";
    }
    EXPECT_TRUE(harness->screenshot(Harness::outputDir() + "lab-drag-" + name + ".png"));
    harness->touchUp(finger);
    harness->step();
    const int worn = images[1]->getIdObject();
    EXPECT_TRUE(lab->getCharacter()->isVisible(worn));
    // Both tops share a category, so putting on the second takes the first off.
    EXPECT_FALSE(lab->getCharacter()->isVisible(images[0]->getIdObject()));

    harness->advance(0.5);
    harness->tap(centre(lab->getSaveButton()));
    ASSERT_TRUE(harness->stepUntil([&] { return harness->findByType<ScenaryLayer>(); }, 3));
    // The photo scene gets time to finish its work before the picture is taken and the collection
    // is read.
    harness->advance(2.5);
    EXPECT_TRUE(harness->screenshot(Harness::outputDir() + "lab-saved-" + name + ".png"));
    // A newly made collection shows what was really stored, not what the running scene holds in
    // memory.
    modelCollection collection;
    ASSERT_EQ(collection.getCharacters().size(), 1u);
    const modelCharacter& hero = *collection.getCharacters()[0];
    EXPECT_EQ(hero.getCharacterTypeId(), member);
    bool wearsIt = false;
    for (const auto& piece : hero.getObjects())
        wearsIt = wearsIt || piece->objectId == worn;
    EXPECT_TRUE(wearsIt);
    // An assert that returns earlier skips this call, which is harmless for later tests because
    // openLab resets the choices as well.
    game->resetChoices();
}

// At every shape, every piece a family member can wear, with each body shape
// and each head shape, stays in the room: fully under the item scroller and
// its bar, and above the bottom of the screen.
TEST_P(LabShapes, EveryPieceFitsBetweenTheFloorAndTheBars) {
    const auto [window, member] = GetParam();
    FreeModeScene* lab = openLab(window, member);
    ASSERT_TRUE(lab);
    CharacterNode* hero = lab->getCharacter();
    // Height grows upwards, so the lower edge of the item scroller is the highest point a piece
    // may reach.
    const float ceiling = FreeModeScene::scrollerRectFor(window).getMinY();
    const modelCharacterConfig* config = game->getCurrentConfig()->getModelCharacterConfig(member);
    ASSERT_TRUE(config);

    const int heads = member == 2 || member == 3 ? 3 : 4;
    struct Shapes {
        int head, body;
    };
    std::vector<Shapes> shapes;
    // Bodies are tried with the first head and the other heads with the first body, not in all
    // combinations. That gives 3 + 3 = 6 shapes instead of 12 with four heads, and 3 + 2 = 5
    // instead of 9 with three.
    for (int body = 1; body <= 3; ++body)
        shapes.push_back({1, body});
    // Starts at 2 because the first head with the first body is already in the list.
    for (int head = 2; head <= heads; ++head)
        shapes.push_back({head, 1});
    struct Tallest {
        float top = 0;
        int objectId = 0, categoryId = 0;
        Shapes shape{1, 1};
    } tallest;
    for (const Shapes& shape : shapes) {
        // The selection handlers are called directly, which avoids waiting for the menus on every
        // shape.
        lab->selectTesta(lab->getHeadGroup()->getButton(shape.head));
        lab->selectCorpo(lab->getBodyGroup()->getButton(shape.body));
        // The limits start at opposite ends, the top at the floor and the bottom at the window's
        // height, so the measured pieces pull them apart.
        float top = 0, bottom = window.height;
        int highest = 0, highestCategory = 0, lowest = 0;
        for (const auto& [categoryId, category] : config->getCategories()) {
            // Body shapes are set through the body menu above and are not clothes to be tried on.
            if (category->type == CATEGORY_BODY) continue;
            for (const auto& [objectId, object] : category->objectsById) {
                hero->loadObject(objectId, categoryId);
                for (DressObject* part : hero->getParts()) {
                    // Other worn pieces are skipped, but the search goes on after a match, since
                    // one object can have both a front and a back part and either may stick out.
                    if (part->getIdObject() != objectId) continue;
                    const eng::Rect box = part->getBoundingBox();
                    // The part's box is in the hero's space. Converting it includes the hero's
                    // position and scale, which differ between shapes.
                    const float partTop = hero->convertToWorldSpace({0, box.getMaxY()}).y;
                    const float partBottom = hero->convertToWorldSpace({0, box.getMinY()}).y;
                    if (partTop > top)
                        top = partTop, highest = objectId, highestCategory = categoryId;
                    if (partBottom < bottom) bottom = partBottom, lowest = objectId;
                }
            }
        }
        // Half a point is allowed for rounding. The message names the highest piece, because the
        // check runs once per shape and not once per piece.
        EXPECT_LE(top, ceiling + 0.5f) << "piece " << highest << " goes under the bar (head "
                                       << shape.head << ", body " << shape.body << ")";
        EXPECT_GE(bottom, -0.5f) << "piece " << lowest << " goes below the screen (head "
                                 << shape.head << ", body " << shape.body << ")";
        // The shape is stored with the piece, since the same piece can reach a different height on
        // another head or body. On a tie the earlier shape is kept.
        if (top > tallest.top) tallest = {top, highest, highestCategory, shape};
    }
    // A picture of the tallest piece worn, for a look.
    lab->selectTesta(lab->getHeadGroup()->getButton(tallest.shape.head));
    lab->selectCorpo(lab->getBodyGroup()->getButton(tallest.shape.body));
    hero->loadObject(tallest.objectId, tallest.categoryId);
    harness->step();
    EXPECT_TRUE(harness->screenshot(Harness::outputDir() + "lab-tallest-" +
                                    test::shapeText(window) + "-member" + std::to_string(member) +
                                    ".png"));
    game->resetChoices();
}

// Three windows and four members give twelve runs of each test above.
INSTANTIATE_TEST_SUITE_P(Shapes, LabShapes,
                         ::testing::Combine(::testing::Values(eng::Size{768, 1024},
                                                              eng::Size{540, 960},
                                                              eng::Size{540, 1080}),
                                            ::testing::Values(1, 2, 3, 4)),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores, hence
                             // "_member" here where the picture files use a hyphen.
                             const eng::Size window = std::get<0>(info.param);
                             return test::shapeText(window) + "_member" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
} // namespace capecrew
