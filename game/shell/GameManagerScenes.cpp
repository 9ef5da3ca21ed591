// The scene factory: which page each scene type builds. A type without a
// page gives no scene, and the caller keeps the scene it has.

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/shell/GameManager.h"

namespace capecrew {

eng::Scene* GameManager::getScene(int sceneType, bool animateOnEnter) {
    switch (sceneType) {
    // One case per scene type whose page exists; the others fall through.
    default:
        break;
    }
    ENG_LOGW("no page for scene type %d", sceneType);
    return nullptr;
}

} // namespace capecrew
