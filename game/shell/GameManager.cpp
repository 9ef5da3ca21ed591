#include "game/shell/GameManager.h"

namespace capecrew {

GameManager* GameManager::sharedInstance() {
    // Lives for the whole process, like the engine's singletons.
    static GameManager* instance = [] {
        auto* made = new GameManager();
        setCurrent(made); // the toolkit's pages and the splash reach it from now on
        return made;
    }();
    return instance;
}

void GameManager::resetChoices() {
    std::unique_ptr<modelPackConfig> keptConfig = std::move(_currentConfig);
    *this = GameManager();
    _currentConfig = std::move(keptConfig);
}

void GameManager::initDressUpModelPackConfig() {
    auto config = std::make_unique<modelPackConfig>();
    config->loadData(1, 1);
    _currentConfig = std::move(config);
}

void GameManager::takeShapesAndColorFrom(const modelCharacter& hero) {
    setCurrentBodyType(hero.wornBodyShape());
    setCurrentFaceType(hero.wornHeadShape());
    setCurrentBodyColor(hero.getCharacterColor());
}

void GameManager::resetShapesAndColor() {
    setCurrentBodyType(kDefaultBodyShape);
    setCurrentFaceType(kDefaultHeadShape);
    setCurrentBodyColor(eng::Color3B::white());
}

} // namespace capecrew
