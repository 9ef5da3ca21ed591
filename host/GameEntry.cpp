/*
 * Chooses which application the desktop runs and puts in place what it relies on. The bridge and
 * the language override are set before the application is constructed, so its constructor can
 * already use them.
 */
#include "host/GameEntry.h"

#include "engine/core/Language.h"
#include "engine/core/Log.h"
#include "game/shell/AppDelegate.h"
#include "host/NUVRO_BridgeDesktop.h"
#include "host/SampleApp.h"
#include "host/ToolkitSampleApp.h"

namespace capecrew {

std::unique_ptr<eng::Application> createGameApplication(const Options& options) {
    ENG_LOGD("entry point: version %s, %s", CAPECREW_VERSION,
             options.sample ? "the engine's sample" : "the game");
    NUVRO_Bridge::setSharedBridge(std::make_unique<NUVRO_BridgeDesktop>());
    eng::setLanguageOverride(options.language);
    // With both sample switches given, the engine's sample wins.
    if (options.sample) return std::make_unique<SampleApp>();
    if (options.toolkitSample) return std::make_unique<ToolkitSampleApp>();
    return std::make_unique<AppDelegate>();
}

std::string launchFailure(const eng::Application& application) {
    // The cast gives null for the two samples, which therefore report no reason.
    if (auto* game = dynamic_cast<const AppDelegate*>(&application)) return game->launchError();
    return "";
}

} // namespace capecrew
