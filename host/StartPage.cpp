/*
 * Opens a page directly by name, using a table that pairs each name with a scene type and a
 * function that prepares the game manager. openStartPage finds the row, prepares the manager,
 * builds the scene and puts it in place of the running one. The names shown in messages come from
 * the same table, so a new row in kPages is enough to make a page known to both functions.
 */
#include "host/StartPage.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/shell/GameManager.h"

namespace capecrew {

namespace {

struct StartPage {
    const char* name;
    int sceneType;
    /// Sets the game manager as the page's caller does.
    void (*prepare)(GameManager& game, int member);
};

void prepareLab(GameManager& game, int member) {
    // As the hub's dress-up choice: a new hero of that family member.
    game.setCurrentMode(GameManager::GAME_DRESS_UP);
    game.setCurrentModelCharacter(nullptr);
    game.setCurrentCharacterId(member);
}

constexpr StartPage kPages[] = {
    {"lab", GameManager::SCENE_FREE_MODE, prepareLab},
};

} // namespace

std::string startPageNames() {
    std::string names;
    for (const StartPage& page : kPages)
        names += (names.empty() ? "" : ", ") + std::string(page.name);
    return names;
}

bool openStartPage(const std::string& name, int member, std::string& error) {
    for (const StartPage& page : kPages) {
        if (name != page.name) continue;
        GameManager* game = GameManager::sharedInstance();
        // Must come before getScene, so that the page is built with the manager already set.
        page.prepare(*game, member);
        eng::Scene* scene = game->getScene(page.sceneType, false);
        if (!scene) {
            error = "the page '" + name + "' could not be built (see the log above)";
            return false;
        }
        eng::Director::getInstance()->replaceScene(scene);
        return true;
    }
    error = "--start knows the pages: " + startPageNames();
    return false;
}

} // namespace capecrew
