#pragma once
// Plays the dress-up lab the way a child does: a piece goes on by a tap on
// its thumbnail in the item scroller (the scroller first shows the piece's
// category and scrolls the thumbnail into view).

#include "NUVRO/NUVRO_TouchObject.h"
#include "game/characters/modelCharacter.h"
#include "game/characters/modelCharacterConfig.h"
#include "game/dressing/CharacterNode.h"
#include "game/dressing/FreeModeScene.h"
#include "game/dressing/ScrollViewLayer.h"
#include "tests/harness/Harness.h"

#include <algorithm>

namespace capecrew::test {

/// Taps the thumbnail of a piece; false when the scroller does not show it.
inline bool tapPieceThumbnail(Harness& harness, FreeModeScene* lab, int objectId, int categoryId) {
    ScrollViewLayer* scroller = lab->getScroller();
    const modelCharacterConfig* config = lab->getCharacter()->getConfiguration();
    int number = 0;
    for (const auto& [id, category] : config->getCategories()) {
        ++number;
        if (id == categoryId) break;
    }
    scroller->loadCategory(number);
    harness.step();
    for (NUVRO_TouchObject* thumbnail : scroller->getImages()) {
        if (thumbnail->getIdObject() != objectId || !thumbnail->isVisible()) continue;
        const float middle =
            thumbnail->getPositionX() + 0.5f * thumbnail->getBoundingBox().size.width;
        const float offset =
            std::clamp(scroller->getViewSize().width * 0.5f - middle,
                       scroller->minContainerOffset().x, scroller->maxContainerOffset().x);
        scroller->setContentOffset({offset, 0}, false);
        harness.step();
        const eng::Size size = thumbnail->getContentSize();
        harness.tap(thumbnail->convertToWorldSpace({size.width / 2, size.height / 2}));
        harness.step();
        return true;
    }
    return false;
}

/// Dresses the lab's character in every piece of a hero that the character
/// does not wear yet, in the hero's order; false when a piece cannot be reached.
inline bool dressLike(Harness& harness, FreeModeScene* lab, const modelCharacter& hero) {
    for (const auto& piece : hero.getObjects()) {
        if (piece->categoryId == kCategoryBodyShape || piece->categoryId == kCategoryHeadShape)
            continue; // the lab deals the target's shapes to the player
        if (lab->getCharacter()->isVisible(piece->objectId)) continue;
        if (!tapPieceThumbnail(harness, lab, piece->objectId, piece->categoryId)) return false;
    }
    return true;
}

} // namespace capecrew::test
