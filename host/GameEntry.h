#pragma once
// The one place where the host learns which application it runs.

#include "engine/core/Application.h"

#include <memory>

namespace capecrew {

/// Makes the application the desktop game launches.
std::unique_ptr<eng::Application> createGameApplication();

} // namespace capecrew
