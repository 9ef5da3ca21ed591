// The scene factory: which page each scene type builds. A type without a
// page gives no scene, and the caller keeps the scene it has.

#include "NUVRO/NUVRO_PageLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/dressing/FreeModeScene.h"
#include "game/gallery/GalleryScene.h"
#include "game/gallery/ScenaryLayer.h"
#include "game/minigames/PrigionePageLayer.h"
#include "game/minigames/SpazioPageLayer.h"
#include "game/physics/BancaPageLayer.h"
#include "game/physics/PalazzoPageLayer.h"
#include "game/shell/GameManager.h"
#include "game/shell/MainScene.h"
#include "game/shell/TutorialScene.h"
#include "game/stickers/StickerScene.h"

namespace capecrew {

namespace {

/// A new scene holding a new page of type Page (its create() gives an autoreleased,
/// initialised page or nullptr), with the entrance as the caller wishes.
template <class Page> eng::Scene* sceneWithPage(bool animateOnEnter) {
    return NUVRO_PageLayer::sceneWithPage(Page::create(), animateOnEnter);
}

/// The maker of the page of a scene type, or nullptr when the game has none.
using SceneMaker = eng::Scene* (*)(bool animateOnEnter);
SceneMaker sceneMakerFor(int sceneType) {
    switch (sceneType) {
    // One case per scene type whose page exists; the others have none.
    case GameManager::SCENE_MAIN:
        return &sceneWithPage<MainScene>;
    case GameManager::SCENE_FREE_MODE:
        return &sceneWithPage<FreeModeScene>;
    case GameManager::SCENE_SCENARY:
        return &sceneWithPage<ScenaryLayer>;
    case GameManager::SCENE_GALLERY:
        return &sceneWithPage<GalleryScene>;
    case GameManager::SCENE_PALAZZO:
        return &sceneWithPage<PalazzoPageLayer>;
    case GameManager::SCENE_PRIGIONE:
        return &sceneWithPage<PrigionePageLayer>;
    case GameManager::SCENE_SPAZIO:
        return &sceneWithPage<SpazioPageLayer>;
    case GameManager::SCENE_BANCA:
        return &sceneWithPage<BancaPageLayer>;
    case GameManager::SCENE_STICKER:
        return &sceneWithPage<StickerScene>;
    case GameManager::SCENE_TUTORIAL:
        return &sceneWithPage<TutorialScene>;
    default:
        return nullptr;
    }
}

} // namespace

eng::Scene* GameManager::getScene(int sceneType, bool animateOnEnter) {
    if (SceneMaker make = sceneMakerFor(sceneType)) return make(animateOnEnter);
    ENG_LOGW("no page for scene type %d", sceneType);
    return nullptr;
}

bool GameManager::hasPage(int sceneType) const {
    return sceneMakerFor(sceneType) != nullptr;
}

} // namespace capecrew
