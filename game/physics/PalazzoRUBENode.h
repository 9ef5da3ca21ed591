#pragma once
// The physics scene of the burning building: the trampoline "pedana" the
// child drags and the eight people "omino1" ... "omino8" who jump from the
// windows. The world is stepped at a fixed 1/60 s whatever the frame took
// (at most 0.25 s of it a frame), and the pictures are drawn between the
// last two steps so the motion stays smooth at any frame rate. Nothing in
// this scene can be grabbed or zoomed with the fingers.

#include "game/physics/PersonaggioRube.h"
#include "game/physics/b2dRUBENode.h"

#include <string>
#include <vector>

namespace capecrew {

class PalazzoRUBENode : public b2dRUBENode {
  public:
    static constexpr const char* kSceneFile = "JumpPalazzo.json";
    static constexpr int kPeople = 8;
    /// One world step, in seconds.
    static constexpr float kStep = 1.0f / 60.0f;
    /// The most time one frame may simulate, in seconds.
    static constexpr float kMaxFrame = 0.25f;

    /// Returns an autoreleased node without a world, or nullptr.
    static PalazzoRUBENode* create();
    bool init() override;

    /// "JumpPalazzo.json".
    std::string getFilename() override;
    /// Makes the scene's pictures, finds the trampoline and the people; the people wait
    /// inactive and transparent.
    void afterLoadProcessing(eng::RubeScene& scene) override;
    /// Forgets the trampoline and the people along with the world.
    void clear() override;
    /// Steps the world in fixed steps for the time dt (seconds) adds, then interpolates.
    void update(float dt) override;
    /// Puts every picture on its body's origin with its body's angle.
    void resetToBodyPositions();
    /// Draws every picture alpha (0..1) of the way from where it stands to its body.
    void rendering(float alpha);

    /// Fingers grab nothing in this scene.
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    /// No pinch zoom.
    bool allowPinchZoom() override;

    /// Whether a fixture of the trampoline holds a point in the page's coordinates.
    bool pedanaContainsPoint(eng::Vec2 point);

    /// The people in the order 1 ... 8 (children of the node, not retained here).
    const std::vector<PersonaggioRube*>& getPersonaggi() const { return _personaggi; }
    /// The trampoline's body and picture, or nullptr.
    b2Body* getPedanaBody() const { return _pedanaBody; }
    eng::Sprite* getPedanaSprite() const { return _pedanaSprite; }
    /// Simulated time not yet stepped, in seconds.
    float getStepTime() const { return _stepTime; }
    /// World steps the last frame ran.
    int getStepsOfLastFrame() const { return _stepsOfLastFrame; }
    /// The window picture and lost cry of person k (1 ... 8).
    static std::string windowPictureOf(int k);
    static std::string lostSoundOf(int k);

  private:
    void clearScene();

    float _stepTime = 0;
    std::vector<PersonaggioRube*> _personaggi;
    b2Body* _pedanaBody = nullptr;
    eng::Sprite* _pedanaSprite = nullptr;
    int _stepsOfLastFrame = 0;
};

} // namespace capecrew
