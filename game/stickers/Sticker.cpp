/*
 * Builds stickers from a picture file or from a finished texture and gives them their touch
 * settings; the rest measures how close a sticker is to its final position and mirrors its
 * picture.
 */
#include "game/stickers/Sticker.h"

#include "engine/core/Director.h"
#include "engine/render/Texture2D.h"

#include <cmath>

namespace capecrew {

Sticker* Sticker::create(const std::string& fileName) {
    return build<Sticker>([&](Sticker* s) {
        if (!s->initWithFileName(fileName)) return false;
        s->setScale(1);
        return true;
    });
}

Sticker* Sticker::create(eng::Texture2D* texture) {
    // A null texture makes the initialiser return false before initWithTexture is reached.
    return build<Sticker>([&](Sticker* s) { return texture && s->initWithTexture(texture); });
}

Sticker::Sticker() {
    // Touches a sticker claims still reach the scene below it (the sticker
    // scene and the gallery follow the finger themselves).
    setPriorityTouch(kTouchPriority);
    setNotPassThrough(false);
    setDiscardTouchOnAlphaChannel(false);
    setFinalPosition({0, 0});
}

bool Sticker::HitFinalPosition() const {
    const float limit = eng::Director::getInstance()->getWinSize().height * kHitFraction;
    // Strictly less: in a window 1000 high the limit is 90, and a sticker exactly 90 away does not
    // count.
    return DistanceBetweenTwoPoints(getPosition(), getFinalPosition()) < limit;
}

float Sticker::DistanceBetweenTwoPoints(eng::Vec2 a, eng::Vec2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

void Sticker::setFlipStickers(bool flip) {
    setFlippedX(flip);
    for (const eng::RefPtr<eng::Node>& child : getChildren()) {
        if (auto* sprite = dynamic_cast<eng::Sprite*>(child.get())) sprite->setFlippedX(flip);
    }
}

} // namespace capecrew
