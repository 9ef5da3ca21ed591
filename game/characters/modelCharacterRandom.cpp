// Random heroes and the comparison of two heroes (the identikit challenge
// and the mini-games' random heroes).

#include "engine/core/Random.h"
#include "game/characters/modelCharacter.h"
#include "game/characters/modelCharacterConfig.h"
#include "game/shell/GameManager.h"

namespace capecrew {

namespace {

/// The pieces of a category that the random hero may wear now.
std::vector<const configObject*> candidatesOf(const configCategory& category, int level,
                                              const modelCharacter& hero) {
    // The candidates keep the ascending id order of the map. createRandomCharacter relies on that
    // order when it uses a chosen shape as an index into this list.
    std::vector<const configObject*> candidates;
    for (const auto& [objectId, object] : category.objectsById) {
        // A default piece passes whatever its difflevel; others must not exceed the requested
        // level, so at level 2 a piece of difflevel 3 is left out.
        if (object->difflevel > level && !object->isDefault) continue;
        const bool noOwner = object->ownerId < 0;
        // The owner must already be on the hero, so it has to come from a category handled
        // earlier. An owner id of 0 meets neither test, and such a piece is not offered.
        const bool ownerWorn = object->ownerId > 0 && hero.containObject(object->ownerId);
        if (noOwner || ownerWorn) candidates.push_back(object.get());
    }
    return candidates;
}

void appendHidden(std::vector<int>& hidden, const std::string& list) {
    for (int id : parseIdList(list))
        hidden.push_back(id);
}

} // namespace

// Collects the player's current shapes and colour, then leaves the drawing to the overload. The
// lookup that returns nullptr is used, so an unknown character type does not throw here.
void modelCharacter::createRandomCharacter(int level) {
    GameManager* manager = GameManager::sharedInstance();
    RandomHeroChoices choices;
    if (manager->getCurrentConfig())
        choices.config = manager->getCurrentConfig()->findModelCharacterConfig(_characterTypeId);
    choices.bodyShape = manager->getCurrentBodyType();
    choices.headShape = manager->getCurrentFaceType();
    choices.bodyColor = manager->getCurrentBodyColor();
    createRandomCharacter(level, choices);
}

void modelCharacter::createRandomCharacter(int level, const RandomHeroChoices& choices) {
    removeAllObjects();
    _hiddenCategories.clear();
    if (choices.config) {
        // Categories come in ascending id order, which decides which owners candidatesOf can find
        // on the hero.
        for (const auto& [categoryId, category] : choices.config->getCategories()) {
            const std::vector<const configObject*> candidates =
                candidatesOf(*category, level, *this);
            if (candidates.empty()) continue;
            const auto count = static_cast<uint32_t>(candidates.size());
            // Without defaults there is one extra outcome that means wearing nothing: 4 candidates
            // give 0 to 4, and 4 leaves the category empty. With defaults the range is 0 to 3.
            uint32_t pick = eng::Random::next() % (category->hasDefaults ? count : count + 1);
            if (pick == count) continue; // the category stays empty
            // The body and head follow the shapes the player has chosen (a shape
            // this character does not have keeps the drawn piece).
            uint32_t shapePick = count;
            // A shape below the default one turns negative and wraps to a huge unsigned number, so
            // the single test against count rejects it as well as a shape past the end.
            if (categoryId == kCategoryBodyShape)
                shapePick = static_cast<uint32_t>(choices.bodyShape - kDefaultBodyShape);
            if (categoryId == kCategoryHeadShape)
                shapePick = static_cast<uint32_t>(choices.headShape - kDefaultHeadShape);
            if (shapePick < count) pick = shapePick;
            const configObject* chosen = candidates[pick];
            appendHidden(_hiddenCategories, chosen->hideList);
            appendHidden(_hiddenCategories, category->hideList);
            // The place and layer are only fillers; CharacterNode dresses a model by its ids and
            // works out both again.
            _objects.push_back(eng::RefPtr<modelCharacterObject>::adopt(
                new modelCharacterObject(chosen->id, categoryId, -1, -1, -1)));
        }
    }
    _color = choices.bodyColor;
}

int modelCharacter::isEqual(const modelCharacter& other) const {
    int missing = 0;
    // Pieces in categories this hero hides are not held against the other one. With visible pieces
    // 1, 2 and 3 against a hero wearing 1 and 2, missing is 1.
    for (const auto& piece : _objects)
        if (!checkCatHide(piece->categoryId) && !other.containObject(piece->objectId)) ++missing;
    if (missing == 0) missing = getObjectsCount() - other.getObjectsCount();
    return missing + isEqualColor();
}

// Despite the name, 0 means the same colour, so that isEqual can add the result as one more
// difference. The comparison is with the player's current colour, not with the other hero's.
int modelCharacter::isEqualColor() const {
    return _color == GameManager::sharedInstance()->getCurrentBodyColor() ? 0 : 1;
}

} // namespace capecrew
