// The lab on a small catalogue whose room, buttons, menus and icons are all
// missing: the page still opens, dresses and saves (by a drawn save button),
// and says which pictures it could not find.

#include "game/dressing/FreeModeScene.h"
#include "NUVRO/NUVRO_Button.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/dressing/CharacterNode.h"
#include "game/dressing/ScrollViewLayer.h"
#include "tests/game/DressingFixture.h"

#include <gtest/gtest.h>

namespace capecrew {
namespace {

TEST(LabWithoutItsPictures, OpensDressesAndSavesAndNamesTheMissingFiles) {
    std::vector<std::string> lines;
    eng::setLogSink([&](eng::LogLevel level, const std::string& line) {
        if (level >= eng::LogLevel::Warning) lines.push_back(line);
    });
    test::DressingWorld world({.window = {540, 960}, .assets = false});
    GameManager* game = GameManager::sharedInstance();
    game->setCurrentMode(GameManager::GAME_DRESS_UP);
    game->setCurrentCharacterId(1);
    eng::Scene* scene = game->getScene(GameManager::SCENE_FREE_MODE, false);
    ASSERT_TRUE(scene);
    world.harness.run(scene);
    world.harness.step(2);
    auto* lab = world.harness.findByType<FreeModeScene>();
    ASSERT_TRUE(lab);
    ASSERT_NE(lab->getSaveButton(), nullptr) << "without its picture the save button is drawn";
    EXPECT_TRUE(lab->getCategoryButtons().empty()) << "no icon pictures";
    // Taps all over the page, then a drag across it: nothing breaks.
    for (float y : {100.f, 400.f, 700.f, 850.f, 930.f})
        for (float x : {30.f, 270.f, 510.f})
            world.harness.tap({x, y});
    world.harness.drag({270, 850}, {270, 300}, 0.5);
    lab->getCharacter()->loadObject(1101, 11);
    world.harness.tapNode(lab->getSaveButton());
    ASSERT_TRUE(game->getCurrentModelCharacter());
    bool wearsTop = false;
    for (const auto& piece : game->getCurrentModelCharacter()->getObjects())
        wearsTop = wearsTop || piece->objectId == 1101;
    EXPECT_TRUE(wearsTop);
    eng::setLogSink(nullptr);
    bool named = false;
    for (const std::string& line : lines)
        named = named || line.find("Stanza_Bambino_Background.jpg") != std::string::npos;
    EXPECT_TRUE(named) << "the missing room is named in the log";
    named = false;
    for (const std::string& line : lines)
        named = named || line.find("Salvataggio_btn_Save.png") != std::string::npos;
    EXPECT_TRUE(named) << "the drawn save button's missing picture is named in the log";
}

TEST(LabWithoutItsPictures, AFamilyMemberTheCatalogueLacksGivesNoPage) {
    test::DressingWorld world({.graphics = false, .assets = false});
    GameManager* game = GameManager::sharedInstance();
    game->setCurrentCharacterId(3); // the fixture has no mother
    EXPECT_EQ(game->getScene(GameManager::SCENE_FREE_MODE, false), nullptr);
}

} // namespace
} // namespace capecrew
