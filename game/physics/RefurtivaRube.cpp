/*
 * Allocates a piece of loot, runs init and hands it to the autorelease pool only on success; a
 * failed piece is deleted at once.
 */
#include "game/physics/RefurtivaRube.h"

#include "engine/core/Director.h"

namespace capecrew {

RefurtivaRube* RefurtivaRube::create() {
    auto* piece = new RefurtivaRube();
    if (!piece->init()) {
        delete piece;
        return nullptr;
    }
    piece->autorelease();
    return piece;
}

bool RefurtivaRube::init() {
    if (!eng::Node::init()) return false;
    _lastPosY = eng::Director::getInstance()->getWinSize().height;
    return true;
}

} // namespace capecrew
