// The character node: picture variants and their fallbacks, putting pieces
// on and off with hidden and dependent categories, zombies, the snap test,
// the model of the screen, the node scale, tints and what can be touched.

#include "game/dressing/CharacterNode.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "tests/game/DressingFixture.h"

#include <gtest/gtest.h>

namespace capecrew {
namespace {

using test::DressingWorld;

// Searches in getParts() order. A piece with a back picture gives two entries under one id, and
// parts that are worn but hidden are listed too, so an empty result means "not worn" rather than
// "not seen". The pointers are borrowed from the node.
std::vector<DressObject*> partsOf(const CharacterNode& node, int objectId) {
    std::vector<DressObject*> found;
    for (DressObject* part : node.getParts())
        if (part->getIdObject() == objectId) found.push_back(part);
    return found;
}

// Null when the piece is not worn. Many tests below call through the result at once, so they first
// have to put the piece on or rely on a catalogue default. A hidden piece is still found, which is
// what lets a test tell "worn but hidden" from "gone".
DressObject* frontOf(const CharacterNode& node, int objectId) {
    for (DressObject* part : partsOf(node, objectId))
        if (!part->getIsBackObject()) return part;
    return nullptr;
}

// One row of the variant table: the files that exist, the shapes chosen, and the picture that must
// be picked from them.
struct VariantCase {
    const char* name;
    std::vector<std::string> variants; // pictures present besides the plain ones
    // The member selects the catalogue's character (1 or 4) and the object is a piece of category
    // 20. Body 100 and head 700 are the plain shapes, the ones resetChoices() goes back to.
    int member, object, body, head;
    const char* expected;
};

TEST(CharacterNodeVariants, BodyVariantThenHeadVariantThenThePlainPicture) {
    // The rows are told apart by their files as much as by their shapes. In the third row only
    // t_v3_CG_TG.png exists for body 101 and head 702; neither t_v3_CG.png nor t_v3_TG.png is
    // there, so the plain t_v3.png is expected. The two rows with head 703 have the same files and
    // shapes and differ only in the member: 1 gives TL, 4 gives TQ.
    const VariantCase cases[] = {
        {"body variant wins", {"t_v1_CG.png", "t_v1_TG.png"}, 1, 2001, 101, 702, "t_v1_CG.png"},
        {"head variant when no body one", {"t_v2_TG.png"}, 1, 2002, 101, 702, "t_v2_TG.png"},
        {"never both at once", {"t_v3_CG_TG.png"}, 1, 2003, 101, 702, "t_v3.png"},
        {"tall body", {"t_v1_CA.png"}, 1, 2001, 102, 700, "t_v1_CA.png"},
        {"plain body ignores variants", {"t_v1_CG.png"}, 1, 2001, 100, 700, "t_v1.png"},
        {"long head of the boy", {"t_v4_TL.png", "t_v4_TQ.png"}, 1, 2004, 100, 703, "t_v4_TL.png"},
        {"square head of the father",
         {"t_v4_TL.png", "t_v4_TQ.png"},
         4,
         2004,
         100,
         703,
         "t_v4_TQ.png"},
        {"oval head", {"t_v2_TM.png"}, 1, 2002, 100, 701, "t_v2_TM.png"},
    };
    for (const VariantCase& c : cases) {
        // Each row gets its own world, because the files on disk decide the outcome and a variant
        // left from another row would change it.
        DressingWorld world({.graphics = false, .assets = false}, c.variants);
        GameManager* game = GameManager::sharedInstance();
        // The shapes must be set after the world is built, since its constructor resets the
        // choices, and before the part is requested, since they steer the choice of picture.
        game->setCurrentBodyType(c.body);
        game->setCurrentFaceType(c.head);
        CharacterNode* node = CharacterNode::create(DressingWorld::config(c.member));
        ASSERT_TRUE(node) << c.name;
        eng::RefPtr<DressObject> part =
            node->getObjectPart(c.object, 20, CharacterNode::PART_FRONT);
        ASSERT_TRUE(part) << c.name;
        EXPECT_EQ(part->getfilename(), c.expected) << c.name;
    }
}

TEST(CharacterNodeVariants, UnknownIdsAndMissingPicturesBuildNothing) {
    DressingWorld world({.graphics = false, .assets = false});
    CharacterNode* node = CharacterNode::create(world.boy());
    // The defaults are already worn here, so the count to compare with is not zero.
    const std::size_t worn = node->getChildrenCount();
    // Each call fails for a different reason: an id that is no object, a category that does not
    // exist, and an object that category 20 does not hold.
    EXPECT_EQ(node->getObjectPart(-1, 20, 0), nullptr);
    EXPECT_EQ(node->getObjectPart(2001, 55, 0), nullptr);
    EXPECT_EQ(node->getObjectPart(9999, 20, 0), nullptr);
    EXPECT_EQ(node->getObjectPart(2001, 20, CharacterNode::PART_BACK), nullptr); // no back file
    // Putting on goes through the same unknown ids and must leave the node as it was, neither
    // adding a child nor dropping a default.
    node->loadObject(9999, 20);
    node->loadObject(2001, 55);
    EXPECT_EQ(node->getChildrenCount(), worn);
}

TEST(CharacterNodePutOn, DefaultsFirstThenTheModelAtTheCurrentShapesPlaces) {
    DressingWorld world({.graphics = false, .assets = false});
    // Body 101 switches the place from the plain fields to the _cg ones. For the top that is (80 +
    // 20) * 0.5 = 50, where the plain shape would give (100 + 10) * 0.5 = 55.
    GameManager::sharedInstance()->setCurrentBodyType(101);
    // adopt() takes over the reference that new created, so no extra release is needed.
    auto model = eng::RefPtr<modelCharacter>::adopt(new modelCharacter("Mario", 1));
    // The saved place and layer are not used.
    model->addObject(
        eng::RefPtr<modelCharacterObject>::adopt(new modelCharacterObject(1101, 11, 999, 999, 77)));
    CharacterNode* node = CharacterNode::create(world.boy(), model);
    // The model lists only the top, so eyes and body can come only from the catalogue's
    // default="true" entries. The default body stays object 100 although the chosen shape is 101.
    ASSERT_TRUE(frontOf(*node, 201)); // default eyes
    ASSERT_TRUE(frontOf(*node, 100)); // default body
    DressObject* top = frontOf(*node, 1101);
    ASSERT_TRUE(top);
    // ((x_cg + offsetx_cg) * 0.5, (y_cg + offsety_cg) * 0.5) for body shape 101.
    EXPECT_EQ(top->getPosition(), (eng::Vec2{0, 50}));
    // The layer is the level of category 11, not the saved 77, and the radius comes from the
    // object's own entry.
    EXPECT_EQ(top->getLocalZOrder(), 8);
    EXPECT_EQ(top->getRadius(), 10);
}

TEST(CharacterNodePutOn, TheSamePieceTwiceIsWornOnceAndSeveralAtOnceStay) {
    DressingWorld world({.graphics = false, .assets = false});
    CharacterNode* node = CharacterNode::create(world.boy());
    // A second put-on that merely added would leave four parts for the cape: two fronts and two
    // backs.
    node->loadObject(1601, 16);
    node->loadObject(1601, 16);
    EXPECT_EQ(partsOf(*node, 1601).size(), 2u); // one front, one back
    // Category 17 is marked onlyone="false", so the second bracelet joins the first. Category 2
    // has no such mark, so eyes 202 push out the default 201.
    node->loadObject(1701, 17);
    node->loadObject(1702, 17); // bracelets: not only-one
    EXPECT_TRUE(node->isVisible(1701));
    EXPECT_TRUE(node->isVisible(1702));
    node->loadObject(202, 2); // eyes: only-one
    EXPECT_FALSE(node->isVisible(201));
    EXPECT_TRUE(node->isVisible(202));
}

TEST(CharacterNodePutOn, BackPartsLayerBehindAndCarryThePiece) {
    DressingWorld world({.graphics = false, .assets = false});
    CharacterNode* node = CharacterNode::create(world.boy());
    node->loadObject(1601, 16);
    std::vector<DressObject*> cape = partsOf(*node, 1601);
    ASSERT_EQ(cape.size(), 2u);
    // The order of the two parts in the list is not relied on; the flag decides which is which.
    DressObject* back = cape[0]->getIsBackObject() ? cape[0] : cape[1];
    DressObject* front = back == cape[0] ? cape[1] : cape[0];
    // The back takes its layer from the object's level2 (1), the front from the category's level
    // (14). The touch priorities checked below run the other way: 89 is 90 - 1 and 76 is 90 - 14.
    EXPECT_EQ(back->getLocalZOrder(), 1);
    EXPECT_EQ(front->getLocalZOrder(), 14);
    EXPECT_EQ(back->getfilename(), "t_cape_back.png");
    // The back part carries the category and hide list of the whole piece, so code that is handed
    // only this part still knows what it belongs to and what it hides.
    EXPECT_EQ(back->getIdCategory(), 16);
    EXPECT_EQ(back->getHideList(), (std::vector<int>{4}));
    EXPECT_EQ(back->getPriorityTouch(), 89);
    EXPECT_EQ(front->getPriorityTouch(), 76);
}

// Walks one outfit through a chain of changes; every step builds on the pieces left by the step
// before, so the order of the calls matters.
TEST(CharacterNodePutOn, OnlyOneCategoryShowsWhatTheOldPieceHidAndDropsItsDependants) {
    DressingWorld world({.graphics = false, .assets = false});
    CharacterNode* node = CharacterNode::create(world.boy());
    node->loadObject(1101, 11); // top 1
    node->loadObject(1401, 14); // its emblem
    node->loadObject(1403, 14); // an emblem of no top (replaces 1401: only-one)
    // Emblem 1401 has to be worn again at this point, because its idowner is 1101 and the change
    // of top below is meant to take it away.
    node->loadObject(1401, 14);
    node->loadObject(401, 4); // hair
    // Two hide lists add up here: category 6 hides category 4 for any helmet, and object 602 hides
    // category 9 on top of that.
    node->loadObject(602, 6); // helmet: hides hair (category) and the nose (piece)
    node->loadObject(901, 9); // nose, put on under the helmet
    EXPECT_FALSE(frontOf(*node, 401)->isVisible());
    EXPECT_FALSE(frontOf(*node, 901)->isVisible()) << "a hidden category's piece comes on hidden";

    // Emblem 1401 is in category 14, not 11, so the only-one rule does not remove it; its tie to
    // top 1101 does.
    node->loadObject(1102, 11); // another top: the first top's emblem goes with it
    EXPECT_FALSE(node->isVisible(1101));
    EXPECT_FALSE(node->isVisible(1401));
    EXPECT_TRUE(node->isVisible(1102));

    // Helmet 602 first gives back categories 4 and 9, then 601 hides 4 alone. In the opposite
    // order the hair would end up showing under the new helmet.
    node->loadObject(601, 6); // another helmet: what the old one hid comes back first
    EXPECT_TRUE(frontOf(*node, 901)->isVisible());
    EXPECT_FALSE(frontOf(*node, 401)->isVisible()) << "the new helmet hides the hair again";
}

// There are two ways to take a piece off, and they differ in what happens to the things it hid.
TEST(CharacterNodePutOn, RemoveObjectLeavesHiddenCategoriesHidden) {
    DressingWorld world({.graphics = false, .assets = false});
    CharacterNode* node = CharacterNode::create(world.boy());
    node->loadObject(401, 4);
    node->loadObject(601, 6);
    node->removeObject(601, 6);
    EXPECT_FALSE(node->isVisible(601));
    // The hair is still worn, only invisible: frontOf() finds it. After removeObject() it is up to
    // the caller to show the category, as the next call does.
    EXPECT_FALSE(frontOf(*node, 401)->isVisible());
    node->visibleCategory(4, true);
    EXPECT_TRUE(frontOf(*node, 401)->isVisible());
    node->loadObject(601, 6);
    // Clearing a whole category shows again what its pieces hid, without a call to
    // visibleCategory().
    node->removeAllObjectFromCategory(6);
    EXPECT_TRUE(frontOf(*node, 401)->isVisible());
}

TEST(CharacterNodePutOn, ZombiesStayUntilTheNextPutOnAndAreLeftOutOfTheModel) {
    DressingWorld world({.graphics = false, .assets = false});
    CharacterNode* node = CharacterNode::create(world.boy());
    node->loadObject(1601, 16); // front and back; hides the hair
    node->loadObject(601, 6);   // hides the hair too
    // A zombie is still drawn but no longer counts as worn, so for a while the screen and the
    // model differ on purpose.
    node->makeZombie(601, 6);
    EXPECT_TRUE(node->isVisible(601));

    eng::RefPtr<modelCharacter> model = node->createModel();
    // The node was created without a model, so the name is a filler; the type is the id of the
    // boy's configuration.
    EXPECT_EQ(model->getCharacterName(), "anonymous");
    EXPECT_EQ(model->getCharacterTypeId(), 1);
    bool capeListed = false;
    for (const auto& piece : model->getObjects()) {
        EXPECT_NE(piece->objectId, 601) << "a zombie is not worn";
        capeListed = capeListed || piece->objectId == 1601;
    }
    EXPECT_TRUE(capeListed);
    // The cape is two parts on the node but must be one entry in the model, or loading that model
    // would ask for the same piece twice.
    int capes = 0;
    for (const auto& piece : model->getObjects())
        capes += piece->objectId == 1601 ? 1 : 0;
    EXPECT_EQ(capes, 1) << "the back part is not a piece of its own";
    // The hide lists of the back part and of the zombie are kept: 4 three times.
    EXPECT_EQ(model->getHiddenCategories(), (std::vector<int>{4, 4, 4}));

    // Eyes are in another category than the helmet, so it is the put-on itself that clears the
    // zombie and not the only-one rule.
    node->loadObject(202, 2);
    EXPECT_FALSE(node->isVisible(601));
}

TEST(CharacterNodePutOn, ModelListsPlacesLayersAndTheBodyColour) {
    DressingWorld world({.graphics = false, .assets = false});
    GameManager::sharedInstance()->setCurrentBodyColor({75, 255, 246});
    CharacterNode* node = CharacterNode::create(world.boy());
    node->loadObject(1101, 11);
    eng::RefPtr<modelCharacter> model = node->createModel();
    EXPECT_EQ(model->getCharacterColor(), (eng::Color3B{75, 255, 246}));
    // Points into the model's own list, so the model has to outlive it.
    const modelCharacterObject* top = nullptr;
    for (const auto& piece : model->getObjects())
        if (piece->objectId == 1101) top = piece.get();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->categoryId, 11);
    // With the plain body the place is (y + offsety) * 0.5 = (100 + 10) * 0.5 = 55, the halved
    // value and not the catalogue's 100.
    EXPECT_FLOAT_EQ(top->y, 55);
    EXPECT_EQ(top->zOrder, 8);
}

TEST(CharacterNodePutOn, ReloadTakesTheNewShapeAndColourForEveryPiece) {
    DressingWorld world({.graphics = false, .assets = false}, {"t_top_CG.png"});
    GameManager* game = GameManager::sharedInstance();
    CharacterNode* node = CharacterNode::create(world.boy());
    // The pieces go on under the old shape and colour, so the new values checked below can only
    // come from the reload.
    node->loadObject(1101, 11);
    node->loadObject(901, 9);
    game->setCurrentBodyType(101);
    game->setCurrentBodyColor({171, 128, 92});
    node->reloadCharacter();
    // The parts are looked up afresh after the reload instead of being kept in pointers across it.
    EXPECT_EQ(frontOf(*node, 1101)->getfilename(), "t_top_CG.png");
    // The place follows the shape as well as the picture: 55 for the plain body becomes (80 + 20)
    // * 0.5 = 50.
    EXPECT_EQ(frontOf(*node, 1101)->getPosition(), (eng::Vec2{0, 50}));
    EXPECT_EQ(frontOf(*node, 901)->getColor(), (eng::Color3B{171, 128, 92}));
    EXPECT_EQ(frontOf(*node, 100)->getColor(), (eng::Color3B{171, 128, 92}));
}

TEST(CharacterNodePutOn, TintsFollowTheCategoryAndThePart) {
    DressingWorld world({.graphics = false, .assets = false});
    const eng::Color3B skin{207, 202, 162};
    GameManager::sharedInstance()->setCurrentBodyColor(skin);
    CharacterNode* node = CharacterNode::create(world.boy());
    node->loadObject(801, 8);   // gloves: back part tinted, front not
    node->loadObject(1601, 16); // cape: nothing tinted
    // The expectation comes from the node's own rules, asked separately for front and back, and a
    // part without a tint must stay white.
    for (DressObject* part : node->getParts()) {
        const bool tinted =
            (!part->getIsBackObject() && CharacterNode::tintsFrontPart(part->getIdCategory())) ||
            (part->getIsBackObject() && CharacterNode::tintsBackPart(part->getIdCategory()));
        EXPECT_EQ(part->getColor(), tinted ? skin : eng::Color3B::white()) << part->getfilename();
    }
    // Fixed cases beside the loop: if both rules answered false for everything, the loop would
    // still accept an all-white figure, but the head would fail here.
    EXPECT_EQ(frontOf(*node, 801)->getColor(), eng::Color3B::white());
    EXPECT_EQ(frontOf(*node, 700)->getColor(), skin); // the head
}

// The factor depends on the long side over the short one, while the size always comes from the
// width. So 768x1024 and 1024x768 share the factor 0.7, yet give 0.96 and 1.28.
TEST(CharacterNodeScale, FollowsTheWindowShape) {
    struct Case {
        eng::Size window;
        float scale;
    };
    const Case cases[] = {
        {{1024, 768}, 1024 / 560.0f * 0.7f}, // 1.33
        {{768, 1024}, 768 / 560.0f * 0.7f},  // portrait 3:4
        {{600, 857}, 600 / 560.0f * 0.7f},   // just below 1.43
        {{600, 900}, 600 / 560.0f * 0.79f},  // 1.5
        {{1280, 720}, 1280 / 560.0f * 0.9f}, // 1.78
        {{540, 960}, 540 / 560.0f * 0.9f},   {{540, 1080}, 540 / 560.0f * 0.9f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CharacterNode::scaleForWindow(c.window), c.scale, 1e-5f)
            << c.window.width << "x" << c.window.height;
    // Results written out as numbers, as a check that does not repeat the formula of the table.
    EXPECT_NEAR(CharacterNode::scaleForWindow({1024, 768}), 1.28f, 0.001f);
    EXPECT_NEAR(CharacterNode::scaleForWindow({1280, 720}), 2.057f, 0.001f);

    // create() applies the scale by itself: 768 / 560 * 0.7 = 0.96.
    DressingWorld world({.window = {768, 1024}, .graphics = false, .assets = false});
    EXPECT_NEAR(CharacterNode::create(world.boy())->getScale(), 0.96f, 1e-5f);
}

TEST(CharacterNodeSnap, InPlaceOnlyStrictlyWithinTheRadius) {
    DressingWorld world({.window = {560, 1000}, .graphics = false, .assets = false});
    CharacterNode* node = CharacterNode::create(world.boy());
    // create() has already scaled the node to the window, so scale and place are set by hand to
    // make node and window coordinates equal.
    node->setScale(1);
    node->setPosition(0, 0);
    eng::RefPtr<DressObject> top = node->getObject(1101, 11); // radius 10, place (0, 55)
    ASSERT_TRUE(top);
    // L = 1000 points (the window's top in node space): the snap distance is 100.
    EXPECT_FALSE(node->isInFinalPosition(top, {100, 55}));
    EXPECT_FALSE(node->isInFinalPosition(top, {0, 155}));
    EXPECT_TRUE(node->isInFinalPosition(top, {99.9f, 55}));
    EXPECT_TRUE(node->isInFinalPosition(top, {0, 55}));
    // The node's place and scale count: at scale 2 from (100, 0) the distance is halved.
    node->setScale(2);
    node->setPosition(100, 0);
    // L = 500 node points, snap distance 50; (0, 55) is at world (100, 110).
    EXPECT_TRUE(node->isInFinalPosition(top, {100 + 99, 110}));
    EXPECT_FALSE(node->isInFinalPosition(top, {100 + 100, 110}));
}

TEST(CharacterNodeCopy, TheDragCopyCarriesTheFrontInsideTheBackAndHearsNothing) {
    DressingWorld world({.graphics = false, .assets = false});
    CharacterNode* node = CharacterNode::create(world.boy());
    eng::RefPtr<DressObject> copy = node->getObject(1601, 16);
    ASSERT_TRUE(copy);
    // When a piece has a back picture the copy itself is the back, and the front hangs on it as
    // its only child, so moving the copy moves both.
    EXPECT_TRUE(copy->getIsBackObject());
    EXPECT_EQ(copy->getfilename(), "t_cape_back.png");
    // The copy takes the node's scale, so under an unscaled parent it appears as large as the worn
    // piece.
    EXPECT_FLOAT_EQ(copy->getScale(), node->getScale());
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    auto* front = dynamic_cast<DressObject*>(copy->getChildren()[0].get());
    ASSERT_TRUE(front);
    EXPECT_EQ(front->getfilename(), "t_cape.png");
    // The flag is checked on both, because the front child could otherwise still react to touches
    // meant for whatever is dragging the copy.
    EXPECT_TRUE(copy->getDisableDispatcher());
    EXPECT_TRUE(front->getDisableDispatcher());
    // Without a back picture the front is the copy itself and nothing hangs on it.
    eng::RefPtr<DressObject> single = node->getObject(1101, 11);
    EXPECT_FALSE(single->getIsBackObject());
    EXPECT_EQ(single->getChildrenCount(), 0u);
    EXPECT_EQ(node->getObject(9999, 11), nullptr);
}

// Touches on the character as the lab sees them.
struct CharacterOnStage : ::testing::Test {
    // Declared before the node and built before SetUp(), because creating a character needs the
    // catalogue and the game manager's choices in place.
    DressingWorld world{{.window = {560, 1000}, .assets = false}};
    CharacterNode* node = nullptr;
    void SetUp() override {
        eng::Scene* scene = eng::Scene::create();
        node = CharacterNode::create(world.boy());
        // With the node at (280, 500) and scale 1, a touch at (280, 555) falls on (0, 55), the
        // top's place. The scale has to be set after create(), which picks its own.
        node->setPosition(280, 500);
        node->setScale(1);
        node->loadObject(1101, 11); // top at (0, 55), no defaults: can be pulled off
        scene->addChild(node);
        world.harness.run(scene);
    }
};

TEST_F(CharacterOnStage, APressedPieceBecomesCurrentUntilTheTouchEnds) {
    world.harness.touchDown({280, 555});
    // The harness needs a step after each touch event before its effect is checked.
    world.harness.step();
    ASSERT_TRUE(node->getCurrentObject());
    EXPECT_EQ(node->getCurrentObject()->getIdObject(), 1101);
    world.harness.touchUp({400, 900}); // far away: the release is reported all the same
    world.harness.step();
    EXPECT_EQ(node->getCurrentObject(), nullptr);
    // -1 stands for "holding no touch". A piece that kept the old id could not be pressed again,
    // which the second press checks.
    EXPECT_EQ(frontOf(*node, 1101)->getCurrTouchId(), -1);
    // The piece takes the next touch again.
    world.harness.touchDown({280, 555});
    world.harness.step();
    EXPECT_TRUE(node->getCurrentObject());
    world.harness.touchUp({280, 555});
    world.harness.step();
}

TEST_F(CharacterOnStage, BodyFrontPartsCanBeNeitherPressedNorDragged) {
    // The place is category 100's y of -100 halved, so the touch at (280, 450) hits the body's
    // centre point.
    DressObject* body = frontOf(*node, 100); // at (0, -50)
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->getEnabled());
    EXPECT_TRUE(body->getNotPassThrough());
    world.harness.touchDown({280, 450});
    world.harness.step();
    EXPECT_EQ(node->getCurrentObject(), nullptr);
    world.harness.touchUp({280, 450});
    world.harness.step();
}

TEST_F(CharacterOnStage, CharacterTouchSwitchedOffPressesNothing) {
    // The press goes to the very spot that selects the top in the first test of this fixture, so
    // only the switch can explain the different result.
    node->setEnableCharacterTouch(false);
    world.harness.touchDown({280, 555});
    world.harness.step();
    EXPECT_EQ(node->getCurrentObject(), nullptr);
    world.harness.touchUp({280, 555});
    world.harness.step();
    EXPECT_EQ(frontOf(*node, 1101)->getCurrTouchId(), -1) << "the piece is not left holding it";
    // This is a separate, broader switch: it sets the flag on the parts themselves, whereas the
    // one above is a setting of the node.
    node->disableAllTouchDetection();
    for (DressObject* part : node->getParts())
        EXPECT_TRUE(part->getDisableDispatcher());
}

} // namespace
} // namespace capecrew
