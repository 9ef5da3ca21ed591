#pragma once
// The engine's sample: a few tinted, rotating sprites of a generated texture
// and one that follows a finger. It shows the engine works before any game
// page is there, and serves as the smallest example of the engine's API.

#include "engine/core/Application.h"

namespace capecrew {

class SampleApp : public eng::Application {
  public:
    bool applicationDidFinishLaunching() override;
};

} // namespace capecrew
