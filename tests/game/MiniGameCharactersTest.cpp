// The mini-games' characters and the player's hero: a character's spawn
// point and its deafness to touches, the hero's energy glow, and the hero a
// mini-game renders from the saved collection (or a stand-by father).

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ClippingNode.h"
#include "game/characters/modelCollection.h"
#include "game/minigames/Personaggio.h"
#include "game/minigames/SuperEroe.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/game/MiniGameTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

// Each test gets a new fixture, and the harness member is built before SetUp runs, so the engine
// is already up when the game manager is made fresh. The game manager is a shared singleton that
// outlives a test, and loading a hero writes body, face and colour into it, so TearDown resets
// those choices to keep one test's hero out of the next.
struct MiniGameCharacters : ::testing::Test {
    Harness harness{BootDef{}};
    void SetUp() override { test::freshGameManager(); }
    void TearDown() override { GameManager::sharedInstance()->resetChoices(); }
};

TEST_F(MiniGameCharacters, ACharacterRemembersOnlyThePointItIsGiven) {
    Personaggio* robber =
        Personaggio::create("Prigione_char_01_smile.png", "Prigione_char_01_hit.png");
    ASSERT_NE(robber, nullptr);
    ASSERT_NE(robber->getSpriteAnimation(), nullptr);
    // The animation sprite starts fully transparent, so a new character exists and can be placed
    // before it is seen.
    EXPECT_EQ(robber->getSpriteAnimation()->getOpacity(), 0);
    EXPECT_EQ(robber->getChildByTag(Personaggio::kAnimationTag), robber->getSpriteAnimation());
    robber->setPosition(eng::Vec2{40, 50});
    EXPECT_EQ(robber->getStartPosition(), eng::Vec2(40, 50));
    // The cast sends the call through the base class, a route that moves the node without
    // recording a new start point. Code that wants the spawn point to change must use the
    // character's own setter.
    static_cast<eng::Node*>(robber)->setPosition(eng::Vec2{1, 2}); // the engine's own setter
    EXPECT_EQ(robber->getStartPosition(), eng::Vec2(40, 50));
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(robber);
    harness.run(scene);
    robber->runAction(eng::MoveTo::create(0.2f, {300, 300})); // and actions
    // 0.3 s of virtual time outlasts the 0.2 s move, so the node stands exactly on its target when
    // it is compared.
    harness.advance(0.3);
    EXPECT_EQ(robber->getPosition(), eng::Vec2(300, 300));
    EXPECT_EQ(robber->getStartPosition(), eng::Vec2(40, 50));
    EXPECT_EQ(Personaggio::create("missing.png", "Prigione_char_01_hit.png"), nullptr);
}

TEST_F(MiniGameCharacters, ACharacterWithoutEventsIsNeverPressed) {
    int presses = 0;
    eng::Scene* scene = eng::Scene::create();
    // The two characters differ only in the last argument, so any difference in the presses comes
    // from that flag.
    Personaggio* deaf = Personaggio::create("Prigione_bomba.png", "esplosione.png", false);
    Personaggio* hearing = Personaggio::create("Prigione_bomba.png", "esplosione.png", true);
    for (Personaggio* character : {deaf, hearing}) {
        // Both handlers raise the same counter through a reference. The count is therefore read
        // after each tap: 0 after the first character, 1 after the second.
        character->setSelectorPressed([&](eng::Ref*) { ++presses; });
        scene->addChild(character);
    }
    deaf->setPosition(eng::Vec2{100, 200});
    hearing->setPosition(eng::Vec2{400, 200});
    harness.run(scene);
    harness.tapNode(deaf);
    EXPECT_EQ(presses, 0);
    harness.tapNode(hearing);
    EXPECT_EQ(presses, 1);
}

TEST_F(MiniGameCharacters, ACharacterHiddenByItsMaskTakesNoTap) {
    int presses = 0;
    eng::Scene* scene = eng::Scene::create();
    eng::ClippingNode* hole =
        eng::ClippingNode::create(eng::Sprite::create("Prigione_buco_01.png"));
    ASSERT_NE(hole, nullptr);
    hole->setPosition(270, 600);
    scene->addChild(hole);
    Personaggio* robber =
        Personaggio::create("Prigione_char_01_smile.png", "Prigione_char_01_hit.png");
    robber->setSelectorPressed([&](eng::Ref*) { ++presses; });
    // The robber's position is relative to the hole, so minus the stencil's height puts it one
    // full stencil lower. If the stencil were 200 high, the robber would wait at page height 400
    // and the tap at 600 - 200 - 40 = 360 would fall below the mask's opening.
    const float depth = hole->getStencil()->getContentSize().height;
    robber->setPosition(0, -depth); // waiting below its hole
    hole->addChild(robber);
    harness.run(scene);
    harness.tap({270, 600 - depth - 40}); // on the hidden robber, outside the hole
    EXPECT_EQ(presses, 0);
    robber->setPosition(0, -0.1f * depth); // out of the hole
    // The same robber with the same handler now answers. It was the mask that stopped the first
    // tap, not a missing handler or a disabled dispatcher.
    harness.tap({270, 600});
    EXPECT_EQ(presses, 1);
}

TEST_F(MiniGameCharacters, TheGlowFollowsTheEnergy) {
    const eng::Color4F half = SuperEroe::energyColor(50);
    EXPECT_FLOAT_EQ(half.r, 0.5f);
    EXPECT_FLOAT_EQ(half.g, 0.5f);
    EXPECT_FLOAT_EQ(half.b, 0.5f);
    EXPECT_FLOAT_EQ(half.a, 0.1f);
    const eng::Color4F empty = SuperEroe::energyColor(0);
    // 170 of 255 is about 0.667, so green is stronger on an empty hero than at half energy, where
    // it is 0.5.
    EXPECT_FLOAT_EQ(empty.g, 170.0f / 255);
    const eng::Color4F full = SuperEroe::energyColor(100);
    EXPECT_FLOAT_EQ(full.r, 1);
    EXPECT_FLOAT_EQ(full.b, 0);

    eng::Texture2D* texture =
        eng::Director::getInstance()->getTextureCache()->addImage("Prigione_bomba.png");
    ASSERT_NE(texture, nullptr);
    // This overload takes a particle picture and builds the energy emitter. The shorter overload
    // further down builds a hero without one.
    SuperEroe* glowing = SuperEroe::create(texture, "Fiamme_vita.png", false);
    ASSERT_NE(glowing, nullptr);
    ASSERT_NE(glowing->getEmitterEnergy(), nullptr);
    EXPECT_EQ(glowing->getOpacity(), 0); // the node draws nothing; its child shows the hero
    EXPECT_EQ(
        glowing->getSprSuperEroe()->getPosition(),
        eng::Vec2(0.5f * texture->getContentSize().width, 0.5f * texture->getContentSize().height));
    // The new colour goes into both ends of the particles' life: red is read from the start colour
    // and alpha from the end colour, and both match energyColor(50).
    glowing->changeEnergy(50);
    EXPECT_FLOAT_EQ(glowing->getEmitterEnergy()->getDef().startColor.r, 0.5f);
    EXPECT_FLOAT_EQ(glowing->getEmitterEnergy()->getDef().endColor.a, 0.1f);
    // The super effect overrides the energy's colour. The energy is still 50, yet the end colour
    // goes from an even 0.5 to full red with no green.
    glowing->showSuperEnergyEffect(true);
    EXPECT_FLOAT_EQ(glowing->getEmitterEnergy()->getDef().endColor.r, 1);
    EXPECT_FLOAT_EQ(glowing->getEmitterEnergy()->getDef().endColor.g, 0);

    // Without an emitter the energy calls must return quietly, since callers may use them on
    // either sort of hero. False as the last argument also leaves the touch dispatcher disabled.
    SuperEroe* plain = SuperEroe::create(texture, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getEmitterEnergy(), nullptr);
    plain->changeEnergy(80); // nothing to colour: nothing happens
    plain->showSuperEnergyEffect(true);
    EXPECT_TRUE(plain->getDisableDispatcher());
    EXPECT_EQ(SuperEroe::create(nullptr, false), nullptr);
}

TEST_F(MiniGameCharacters, WithoutSavedHeroesAStandByFatherPlays) {
    test::ProbeGame* game = test::ProbeGame::make(MiniGameLayer::MODE_LIVES, 1);
    ASSERT_NE(game, nullptr);
    harness.run(game->scene());
    SuperEroe* hero = game->loadSuperEroe();
    ASSERT_NE(hero, nullptr);
    eng::TextureCache* cache = eng::Director::getInstance()->getTextureCache();
    eng::Texture2D* whole = cache->getTextureForKey("supereroe-0.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getContentSize(), eng::Size(300, 500));
    // Building the stand-by hero also records its body and face in the game manager, where other
    // code can read which hero is being played.
    EXPECT_EQ(GameManager::sharedInstance()->getCurrentBodyType(), 100);
    EXPECT_EQ(GameManager::sharedInstance()->getCurrentFaceType(), 700);

    SuperEroe* head = game->loadTestaSuperEroe();
    ASSERT_NE(head, nullptr);
    // The texture is fetched again because the head was stored under the key of the whole figure.
    // The earlier pointer is not read after that load, as its cache entry has been replaced.
    eng::Texture2D* replaced = cache->getTextureForKey("supereroe-0.png");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->getContentSize(), eng::Size(200, 200)); // the same key, replaced
}

TEST_F(MiniGameCharacters, TheHeroIsASavedHeroThatIsNotDeleted) {
    {
        // The collection lives only in this block. It is gone before the game starts, so the hero
        // has to come from what was saved and not from this object.
        modelCollection collection;
        auto gone = test::heroWearing(1, test::costumePieces(1, 2));
        collection.updateCharacterAndSave(gone);
        auto mother = test::heroWearing(3, test::costumePieces(3, 3));
        // An unusual skin colour marks the mother, so the colour check below can tell her from a
        // default hero.
        mother->setCharacterColor({200, 150, 120});
        collection.updateCharacterAndSave(mother);
        gone->setDeleted(true); // the boy stays first in the file, marked deleted
        collection.updateCharacterAndSave(gone);
    }
    test::ProbeGame* game = test::ProbeGame::make(MiniGameLayer::MODE_LIVES, 1);
    ASSERT_NE(game, nullptr);
    harness.run(game->scene());
    // One load could land on the mother by luck. If the choice were even between both entries,
    // four loads would all give her in only 1 run of 16.
    for (int i = 0; i < 4; ++i) {
        SuperEroe* head = game->loadTestaSuperEroe();
        ASSERT_NE(head, nullptr);
        EXPECT_NE(
            eng::Director::getInstance()->getTextureCache()->getTextureForKey("supereroe-1.png"),
            nullptr); // the mother, second in the collection
        EXPECT_EQ(GameManager::sharedInstance()->getCurrentBodyColor(),
                  eng::Color3B(200, 150, 120));
    }
}

} // namespace
} // namespace capecrew
