/*
 * Maps progress to a frame index over all passes and shows that frame on the sprite.
 * startWithTarget() finds the sprite and remembers its frame, update() swaps frames, and stop()
 * can put the remembered one back before letting go.
 */
#include "engine/actions/Animate.h"

#include "engine/core/Node.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"

#include <cmath>

namespace eng {

Animate* Animate::create(Animation* animation) {
    if (!animation || animation->getFrameCount() == 0) return nullptr;
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    _animation = animation;
    unsigned loops = animation->getLoops();
    _passes = (loops == 0 || loops == kRepeatForever) ? 1 : loops;
    return initWithDuration(animation->getDuration() * static_cast<float>(_passes));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    _originalFrame = _sprite ? _sprite->getSpriteFrame() : nullptr;
    _shownIndex = -1;
}

void Animate::stop() {
    // The restore must precede ActionInterval::stop(), which clears the _target tested here.
    if (_sprite && _target && _animation->getRestoreOriginalFrame() && _originalFrame)
        _sprite->setSpriteFrame(_originalFrame.get());
    _sprite = nullptr;
    _originalFrame = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!_sprite || !_target) return;
    const auto& frames = _animation->getFrames();
    long count = static_cast<long>(frames.size());
    // With 4 frames and 2 passes, total is 8: t = 0.625 gives step 5, which is index 1 in the
    // second pass.
    long total = count * static_cast<long>(_passes);
    // Frame k shows from k/total of the way; the last one stays at the end.
    long step = t >= 1 ? total - 1 : static_cast<long>(std::floor(t * static_cast<float>(total)));
    if (step < 0) step = 0;
    if (step > total - 1) step = total - 1;
    long index = step % count;
    // Skips a frame that is already shown, except at step 0, where the first frame is set again
    // even if the index has not changed.
    if (index == _shownIndex && step != 0) return;
    _shownIndex = index;
    _sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)].get());
}

Animate* Animate::clone() const {
    return create(_animation.get());
}

} // namespace eng
