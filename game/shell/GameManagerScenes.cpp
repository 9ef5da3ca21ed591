// The scene factory: which page each scene type builds. A type without a
// page gives no scene, and the caller keeps the scene it has.

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/gallery/ScenaryLayer.h"
#include "game/shell/GameManager.h"

namespace capecrew {

namespace {

/// A new scene holding a new page of type Page (its create() gives an autoreleased,
/// initialised page or nullptr), with the entrance as the caller wishes.
template <class Page> eng::Scene* sceneWithPage(bool animateOnEnter) {
    eng::Scene* scene = eng::Scene::create();
    Page* page = Page::create();
    if (!scene || !page) return nullptr;
    scene->addChild(page, 0);
    page->setEnablePageLayerAnimationOnEnter(animateOnEnter);
    return scene;
}

} // namespace

eng::Scene* GameManager::getScene(int sceneType, bool animateOnEnter) {
    switch (sceneType) {
    // One case per scene type whose page exists; the others fall through.
    case SCENE_SCENARY:
        return sceneWithPage<ScenaryLayer>(animateOnEnter);
    default:
        break;
    }
    ENG_LOGW("no page for scene type %d", sceneType);
    return nullptr;
}

} // namespace capecrew
