#pragma once
// Heroes for tests of the screens that show them: the catalogue loaded into
// the game manager, and heroes dressed in real catalogue pieces.

#include "game/characters/configCategory.h"
#include "game/characters/configObject.h"
#include "game/characters/modelCharacter.h"
#include "game/characters/modelCharacterConfig.h"
#include "game/shell/GameManager.h"

#include <utility>
#include <vector>

namespace capecrew::test {

/// Puts the game manager back to its first choices with the game's catalogue loaded
/// afresh (another test may have left its own catalogue behind).
inline void freshGameManager() {
    GameManager* manager = GameManager::sharedInstance();
    manager->resetChoices();
    manager->initDressUpModelPackConfig();
}

/// (object id, category id) of the first piece of the first count costume
/// categories of a family member (categories without default pieces, that
/// hide nothing, and whose pieces need no owner), in id order.
inline std::vector<std::pair<int, int>> costumePieces(int characterType, int count) {
    std::vector<std::pair<int, int>> pieces;
    modelCharacterConfig* config =
        GameManager::sharedInstance()->getCurrentConfig()->getModelCharacterConfig(characterType);
    if (!config) return pieces;
    for (const auto& [id, category] : config->getCategories()) {
        if (static_cast<int>(pieces.size()) == count) break;
        if (isFixedCategory(id) || category->hasDefaults || !category->hideList.empty()) continue;
        for (const auto& [objectId, object] : category->objectsById) {
            if (object->ownerId > 0 || !object->hideList.empty()) continue;
            pieces.emplace_back(objectId, id);
            break;
        }
    }
    return pieces;
}

/// A new hero of a family member wearing pieces, coloured white, id -1.
inline eng::RefPtr<modelCharacter> heroWearing(int characterType,
                                               const std::vector<std::pair<int, int>>& pieces) {
    auto hero = eng::RefPtr<modelCharacter>::adopt(new modelCharacter("anonymous", characterType));
    for (const auto& [objectId, categoryId] : pieces) {
        auto piece = eng::RefPtr<modelCharacterObject>::adopt(
            new modelCharacterObject(objectId, categoryId, -1, -1, -1));
        hero->addObject(piece.get());
    }
    hero->setCharacterColor(eng::Color3B::white());
    return hero;
}

} // namespace capecrew::test
