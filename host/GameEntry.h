#pragma once
// The one place where the host learns which application it runs: the game's
// entry point on the desktop.

#include "engine/core/Application.h"
#include "host/Options.h"

#include <memory>
#include <string>

namespace capecrew {

/// The entry point: installs the desktop's bridge and the language of the
/// command line, then makes the application to launch (the game, or the
/// engine's sample with --sample).
std::unique_ptr<eng::Application> createGameApplication(const Options& options);
/// Why an application's launch failed, in words for the player ("" when it gives no reason).
std::string launchFailure(const eng::Application& application);

} // namespace capecrew
