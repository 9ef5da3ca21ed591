// The costume catalogue: whatever the document, the pieces of every category
// are reachable the ways the dress-up pages reach them, and an ordered piece
// is always one the category owns.

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "game/characters/configCategory.h"
#include "game/characters/modelPackConfig.h"

#include <set>
#include <vector>

namespace {

using capecrew::fuzz::check;

// Gathers the pieces the category owns first, then tests the ordered views against that set. The
// calls with discarded results only have to return without crashing.
void walkCategory(const capecrew::configCategory& category) {
    std::set<const capecrew::configObject*> owned;
    for (const auto& [id, object] : category.objectsById) {
        check(object != nullptr && object->id == id, "a piece filed under another id");
        owned.insert(object.get());
        (void)capecrew::parseIdList(object->hideList);
        (void)object->offsetXForBody(capecrew::kBodyShapeLarge);
        (void)object->offsetYForBody(capecrew::kBodyShapeTall);
    }
    // Compares addresses, so a pointer to a piece that is not owned is caught without being
    // dereferenced.
    for (const auto& [order, object] : category.objectsByOrder)
        check(owned.count(object) == 1, "an ordered piece the category does not own");
    for (const auto& [key, object] : category.getOrderedMap())
        check(owned.count(object) == 1, "the ordered map shows a piece the category does not own");
    (void)capecrew::parseIdList(category.hideList);
}

} // namespace

CAPECREW_FUZZ_TARGET(catalogue) {
    using namespace capecrew::fuzz;
    setUp();
    capecrew::modelPackConfig pack;
    pack.loadFromText(std::string(reinterpret_cast<const char*>(data), size), 1, 1,
                      "fuzz-catalogue");
    for (const auto& [id, character] : pack.getCharacters()) {
        // The lookup must give the very object stored in the map, not an equal one.
        check(pack.findModelCharacterConfig(id) == character.get(), "a character not found by id");
        // Has no upper bound: the first null ends it, and that must come exactly at the category
        // count. With three categories, indexes 0 to 2 give a category and index 3 gives null.
        for (int index = 0;; ++index) {
            capecrew::configCategory* category = character->getCategoryByIndex(index);
            if (!category) {
                check(index == static_cast<int>(character->getCategories().size()),
                      "categories missing by index");
                break;
            }
            walkCategory(*category);
        }
        std::vector<capecrew::configObject*> defaults;
        character->getDefaultObjects(defaults);
        // Looks for the id anywhere in the character, so any piece found under that id satisfies
        // the check.
        for (capecrew::configObject* piece : defaults)
            check(character->findObjectAnywhere(piece->id) != nullptr,
                  "a default piece not found by its id");
        (void)character->getDressCategoryCount();
    }
    return 0;
}
