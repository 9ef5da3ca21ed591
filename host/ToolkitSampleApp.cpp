/*
 * Serves as application and game manager in one object. The constructor registers it as the
 * current manager, so it is in place before launching builds the first page through its own
 * getScene.
 */
#include "host/ToolkitSampleApp.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "host/ToolkitSamplePage.h"

namespace capecrew {

ToolkitSampleApp::ToolkitSampleApp() {
    setCurrent(this);
}

ToolkitSampleApp::~ToolkitSampleApp() {
    // Another manager may have been set since, so only this object's own registration is cleared.
    if (current() == this) setCurrent(nullptr);
}

bool ToolkitSampleApp::applicationDidFinishLaunching() {
    eng::Scene* scene = getScene(ToolkitSamplePage::kSceneType, true);
    if (!scene) {
        ENG_LOGE("toolkit sample: the page could not be built (are the assets there?)");
        return false;
    }
    eng::Director::getInstance()->runWithScene(scene);
    return true;
}

eng::Scene* ToolkitSampleApp::getScene(int sceneType, bool animateOnEnter) {
    if (sceneType != ToolkitSamplePage::kSceneType) return nullptr;
    return NUVRO_PageLayer::sceneWithPage(ToolkitSamplePage::create(), animateOnEnter);
}

int ToolkitSampleApp::getMainScene() const {
    return ToolkitSamplePage::kSceneType;
}

} // namespace capecrew
