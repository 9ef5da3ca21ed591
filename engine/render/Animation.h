#pragma once
// A frame animation: sprite frames shown one after another, delay seconds
// each, played loops times. The Animate action plays one on a sprite.

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

#include <string>
#include <vector>

namespace eng {

class Animation : public Ref {
  public:
    /// Returns an autoreleased animation with no frames.
    static Animation* create();
    /// Returns an autoreleased animation of frames (null frames are left out).
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit = 0, unsigned loops = 1);

    Animation();
    ~Animation() override;
    bool init() { return true; }

    void addSpriteFrame(SpriteFrame* frame);
    /// Adds a whole picture file as a frame; false (logged) when it cannot be loaded.
    bool addSpriteFrameWithFile(const std::string& file);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return _frames; }
    std::size_t getFrameCount() const { return _frames.size(); }

    /// Seconds each frame is shown.
    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    /// Seconds of one pass through the frames.
    float getDuration() const { return _delayPerUnit * static_cast<float>(_frames.size()); }
    /// Times the frames are played (kRepeatForever from Node.h: for ever).
    void setLoops(unsigned loops) { _loops = loops; }
    unsigned getLoops() const { return _loops; }
    /// Whether the sprite shows its earlier frame again when the animation ends.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

    /// Returns an autoreleased copy sharing the frames.
    Animation* clone() const;

  private:
    std::vector<RefPtr<SpriteFrame>> _frames;
    float _delayPerUnit = 0;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

} // namespace eng
