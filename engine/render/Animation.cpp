/*
 * Builds the frame list of an animation from single frames, a vector or whole picture files. These
 * ways of adding frames end in addSpriteFrame, which drops null, so getDuration counts real frames
 * only.
 */
#include "engine/render/Animation.h"

#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"

namespace eng {

Animation::Animation() = default;
Animation::~Animation() = default;

Animation* Animation::create() {
    return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) _frames.emplace_back(frame);
}

bool Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) return false; // the texture cache logged it
    addSpriteFrame(SpriteFrame::createWithTexture(texture, {Vec2{}, texture->getContentSize()}));
    return true;
}

Animation* Animation::clone() const {
    Animation* copy = create();
    // Copies the references, not the frames: adding a frame to the copy leaves this list alone,
    // but a change to a shared frame shows in both.
    copy->_frames = _frames;
    copy->_delayPerUnit = _delayPerUnit;
    copy->_loops = _loops;
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    return copy;
}

} // namespace eng
