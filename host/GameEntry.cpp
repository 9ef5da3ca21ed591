#include "host/GameEntry.h"

#include "host/SampleApp.h"

namespace capecrew {

std::unique_ptr<eng::Application> createGameApplication() {
    return std::make_unique<SampleApp>();
}

} // namespace capecrew
