#pragma once
// The toolkit's view of a game's manager singleton: the toolkit's pages and
// the splash ask it for the next scene without knowing the game's pages.

#include <string>

namespace eng {
class Scene;
}

class NUVRO_GameManager {
  public:
    virtual ~NUVRO_GameManager() = default;
    /// A dotted version as a number: "1.2" gives 120, "1.2.3" gives 123.
    static int getVersionNumber(const std::string& version);

    /// The game's manager, or nullptr before the game has made it.
    static NUVRO_GameManager* current();

    /// A new scene (autoreleased, not yet running) holding the page of a
    /// scene type, or nullptr when that type has no page or it fails to start.
    virtual eng::Scene* getScene(int sceneType, bool animateOnEnter) = 0;
    /// The scene type of the first page after the splash.
    virtual int getMainScene() const = 0;

  protected:
    /// Called by the game's manager when it makes itself.
    static void setCurrent(NUVRO_GameManager* manager);
};
