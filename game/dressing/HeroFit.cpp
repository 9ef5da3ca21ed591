/*
 * Measures the vertical span of a hero's worn parts together with the pieces that can sit above
 * its head, then finds a placement that brings that span under a ceiling. measureHeroReach gives
 * the span in node units; fitHeroUnder converts it to points through the node's y and scale.
 */
#include "game/dressing/HeroFit.h"

#include "game/characters/configCategory.h"
#include "game/characters/modelCharacterConfig.h"
#include "game/dressing/CharacterNode.h"
#include "game/dressing/DressObject.h"
#include "game/shell/GameManager.h"

#include <algorithm>
#include <limits>

namespace capecrew {

namespace {

/// The highest anchor of the body categories: where the head sits.
float headAnchorY(const modelCharacterConfig& configuration, int bodyShape) {
    // With no body category this maximum is returned, no anchor exceeds it, and measureHeroReach
    // counts the worn parts alone.
    float head = std::numeric_limits<float>::max();
    bool found = false;
    for (const auto& [id, category] : configuration.getCategories()) {
        if (category->type != CATEGORY_BODY) continue;
        const float y = category->anchorYForBody(bodyShape);
        head = found ? std::max(head, y) : y;
        found = true;
    }
    return head;
}

// The first box sets both ends; merging it with the zeros in HeroReach would stretch the span to
// 0.
void stretch(HeroReach& reach, const eng::Rect& box, bool& any) {
    reach.bottom = any ? std::min(reach.bottom, box.getMinY()) : box.getMinY();
    reach.top = any ? std::max(reach.top, box.getMaxY()) : box.getMaxY();
    any = true;
}

} // namespace

HeroReach measureHeroReach(CharacterNode& hero, const modelCharacterConfig& configuration) {
    HeroReach reach;
    bool any = false;
    for (DressObject* part : hero.getParts())
        stretch(reach, part->getBoundingBox(), any);

    const int bodyShape = GameManager::sharedInstance()->getCurrentBodyType();
    const float head = headAnchorY(configuration, bodyShape);
    for (const auto& [id, category] : configuration.getCategories()) {
        if (category->type == CATEGORY_BODY || category->anchorYForBody(bodyShape) <= head)
            continue;
        for (const auto& [objectId, object] : category->objectsById) {
            for (int part : {CharacterNode::PART_FRONT, CharacterNode::PART_BACK}) {
                DressObject* piece = hero.getObjectPart(objectId, category->id, part);
                if (!piece) continue;
                // The box depends on the position, so the piece is moved before it is measured.
                piece->setPosition(piece->getFinalPosition());
                stretch(reach, piece->getBoundingBox(), any);
            }
        }
    }
    return reach;
}

HeroPlacement fitHeroUnder(HeroPlacement usual, HeroReach reach, float ceiling) {
    const float top = usual.y + reach.top * usual.scale;
    const float feet = usual.y + reach.bottom * usual.scale;
    const float height = reach.top - reach.bottom;
    // A ceiling under the feet cannot be met by shrinking: keep the usual size.
    if (top <= ceiling || height <= 0 || ceiling <= feet) return usual;
    // With y 100, scale 1, reach -100 to 400 and ceiling 400, the feet are at 0 and the top at
    // 500: the scale becomes 400 / 500 = 0.8 and y becomes 80.
    const float scale = (ceiling - feet) / height;
    return {feet - reach.bottom * scale, scale};
}

} // namespace capecrew
