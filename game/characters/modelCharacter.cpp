/*
 * Keeps a hero's pieces in the order they were added and answers questions by scanning that list.
 * Hidden categories are a separate list: hiding one removes no piece, but changes the costume
 * count and the compliance test. Body and head shapes are ordinary pieces, told apart by their
 * category.
 */
#include "game/characters/modelCharacter.h"

#include <algorithm>
#include <array>

namespace capecrew {

// The list includes categories 100 and 106, so worn body and head shapes never count as costume.
bool isFixedCategory(int categoryId) {
    static constexpr std::array<int, 9> kFixed = {9, 100, 101, 102, 103, 104, 105, 106, 5000};
    return std::find(kFixed.begin(), kFixed.end(), categoryId) != kFixed.end();
}

modelCharacter::modelCharacter(const std::string& name, int characterTypeId)
    : _name(name), _characterTypeId(characterTypeId) {}

void modelCharacter::addObject(modelCharacterObject* object) {
    // Duplicates are kept, and the object must not be null because the scans dereference every
    // entry.
    _objects.emplace_back(object);
}

void modelCharacter::removeAllObjects() {
    // Hidden categories, colour and the other fields stay as they were.
    _objects.clear();
}

bool modelCharacter::isCostumePiece(const modelCharacterObject& piece) const {
    return !checkCatHide(piece.categoryId) && !isFixedCategory(piece.categoryId);
}

int modelCharacter::getObjectsCount() const {
    return static_cast<int>(
        std::count_if(_objects.begin(), _objects.end(),
                      [this](const auto& piece) { return isCostumePiece(*piece); }));
}

bool modelCharacter::containObject(int objectId, int categoryId) const {
    return std::any_of(_objects.begin(), _objects.end(), [&](const auto& piece) {
        return piece->objectId == objectId && piece->categoryId == categoryId;
    });
}

bool modelCharacter::containObject(int objectId) const {
    return std::any_of(_objects.begin(), _objects.end(),
                       [&](const auto& piece) { return piece->objectId == objectId; });
}

bool modelCharacter::checkCatHide(int categoryId) const {
    return std::find(_hiddenCategories.begin(), _hiddenCategories.end(), categoryId) !=
           _hiddenCategories.end();
}

bool modelCharacter::isCompliantObject(int objectId, int categoryId) const {
    return checkCatHide(categoryId) || containObject(objectId, categoryId);
}

namespace {
int lastObjectOfCategory(const std::vector<eng::RefPtr<modelCharacterObject>>& objects,
                         int categoryId, int fallback) {
    int found = fallback;
    // The scan runs on after a match so that the piece added last wins: shapes 101 then 102 in one
    // category give 102.
    for (const auto& piece : objects)
        if (piece->categoryId == categoryId) found = piece->objectId;
    return found;
}
} // namespace

int modelCharacter::wornBodyShape() const {
    return lastObjectOfCategory(_objects, kCategoryBodyShape, kDefaultBodyShape);
}

int modelCharacter::wornHeadShape() const {
    return lastObjectOfCategory(_objects, kCategoryHeadShape, kDefaultHeadShape);
}

} // namespace capecrew
