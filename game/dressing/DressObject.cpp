#include "game/dressing/DressObject.h"

namespace capecrew {

DressObject* DressObject::create(const std::string& fileName) {
    return build<DressObject>([&](DressObject* part) { return part->initWithFileName(fileName); });
}

DressObject* DressObject::createWithSpriteFrame(eng::SpriteFrame* frame) {
    return build<DressObject>([&](DressObject* part) { return part->initWithFrame(frame); });
}

void DressObject::setSelectorRelease(NUVRO_Selector selector) {
    _release = selector;
    NUVRO_TouchObject::setSelectorRelease(std::move(selector));
}

void DressObject::onTouchEnded(eng::Touch*, eng::Event*) {
    releaseFollowedTouch();
}

void DressObject::onTouchCancelled(eng::Touch*, eng::Event*) {
    releaseFollowedTouch();
}

void DressObject::releaseFollowedTouch() {
    // The touch id is left alone: the character node's release handler resets it.
    setIsPressed(false);
    stopActionByTag(kHoldActionTag);
    eng::RefPtr<DressObject> keep(this); // the callback may remove this part
    _release(this);
}

} // namespace capecrew
