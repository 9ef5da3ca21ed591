/*
 * Builds touch pictures from a file, a frame, a frame name or a texture and tints them while they
 * are pressed. The press, release and cancel hooks act only with the press effect on, and all go
 * through runTint, whose single action tag keeps one tint running at a time.
 */
#include "NUVRO/NUVRO_ScrollTouchObject.h"

#include "engine/actions/Actions.h"

namespace {
constexpr float kTintSeconds = 0.1f;
constexpr uint8_t kPressedGrey = 155;
} // namespace

NUVRO_ScrollTouchObject* NUVRO_ScrollTouchObject::create(const std::string& file) {
    return build<NUVRO_ScrollTouchObject>(
        [&](NUVRO_ScrollTouchObject* o) { return o->initWithFileName(file); });
}

NUVRO_ScrollTouchObject* NUVRO_ScrollTouchObject::createWithSpriteFrame(eng::SpriteFrame* frame) {
    return build<NUVRO_ScrollTouchObject>(
        [&](NUVRO_ScrollTouchObject* o) { return o->initWithFrame(frame); });
}

NUVRO_ScrollTouchObject* NUVRO_ScrollTouchObject::createWithTexture(eng::Texture2D* texture) {
    // The null test comes first, so initWithTexture is not reached without a texture.
    return build<NUVRO_ScrollTouchObject>(
        [&](NUVRO_ScrollTouchObject* o) { return texture && o->initWithTexture(texture); });
}

NUVRO_ScrollTouchObject* NUVRO_ScrollTouchObject::create(const std::string& file, bool registered) {
    NUVRO_ScrollTouchObject* object = create(file);
    if (object) object->setDisableDispatcher(!registered);
    return object;
}

NUVRO_ScrollTouchObject* NUVRO_ScrollTouchObject::createWithSpriteFrameName(const std::string& name,
                                                                            bool registered) {
    return build<NUVRO_ScrollTouchObject>([&](NUVRO_ScrollTouchObject* o) {
        if (!o->initWithFrameName(name)) return false;
        // The flag has the opposite sense: registered false disables the dispatcher.
        o->setDisableDispatcher(!registered);
        return true;
    });
}

void NUVRO_ScrollTouchObject::runTint(uint8_t level) {
    // A release may come while the press tint still runs; without this stop both would set the
    // colour at once.
    stopActionByTag(kPressActionTag);
    eng::Action* tint = eng::TintTo::create(kTintSeconds, level, level, level);
    tint->setTag(kPressActionTag);
    runAction(tint);
}

void NUVRO_ScrollTouchObject::animPressed() {
    runTint(kPressedGrey);
}

void NUVRO_ScrollTouchObject::animReleased() {
    runTint(255);
}

void NUVRO_ScrollTouchObject::eventPressedInternal(eng::Touch*) {
    // A press during a running tint, the release tint included, starts no greying of its own.
    if (_pressEffect && !getActionByTag(kPressActionTag)) animPressed();
}

void NUVRO_ScrollTouchObject::eventReleasedInternal(eng::Touch*) {
    if (_pressEffect) animReleased();
}

void NUVRO_ScrollTouchObject::eventCancelledInternal(eng::Touch*) {
    if (_pressEffect) animReleased();
}
