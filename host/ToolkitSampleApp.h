#pragma once
// Runs the toolkit's sample page as the whole application, with a tiny game
// manager that knows only that page (so the curtain can go from the page to
// a fresh copy of it).

#include "NUVRO/NUVRO_GameManager.h"
#include "engine/core/Application.h"

namespace capecrew {

class ToolkitSampleApp : public eng::Application, private NUVRO_GameManager {
  public:
    ToolkitSampleApp();
    ~ToolkitSampleApp() override;
    bool applicationDidFinishLaunching() override;

  private:
    eng::Scene* getScene(int sceneType, bool animateOnEnter) override;
    int getMainScene() const override;
};

} // namespace capecrew
