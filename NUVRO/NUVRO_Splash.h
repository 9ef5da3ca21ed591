#pragma once
// The first scene: the studio's animated logo on white with its jingle, then
// a full-screen picture for the screen's shape while the main theme starts,
// then the hub.

#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"

#include <string>

namespace eng {
class SkeletonNode;
class Sprite;
} // namespace eng

class NUVRO_Splash : public eng::Layer {
  public:
    /// A scene holding one splash layer (autoreleased), or nullptr.
    static eng::Scene* scene();
    static NUVRO_Splash* create();
    bool init() override;
    ~NUVRO_Splash() override;

    /// The splash picture for a window: "splash_4_3.jpg" up to "splash_18_9.jpg".
    static std::string pictureFor(eng::Size window);
    /// The logo's scale for a window.
    static float logoScaleFor(eng::Size window);

    eng::SkeletonNode* getLogo() const { return _logo; }
    eng::Sprite* getPicture() const { return _picture; }
    const std::string& getPictureName() const { return _pictureName; }

  private:
    /// A picture centred and stretched over the window at z-order z, or nullptr.
    eng::Sprite* addFullWindowPicture(const std::string& name, int z);
    void runSplash();
    void onLogoComplete();
    void startBackgroundMusic();
    void startGame();

    eng::SkeletonNode* _logo = nullptr; // children of the layer
    eng::Sprite* _picture = nullptr;
    std::string _pictureName;
};
