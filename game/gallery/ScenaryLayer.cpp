/*
 * Builds a page that stores the current hero, shows it in a picture frame and can send a photo of
 * it to the platform. init lays out the page and saves the model at once; onEnter starts the sound
 * and glitter. The photo button runs a chain: permission checks, a message, a delay, then
 * saveScreenshot, which draws a second, off-screen copy of the framed hero. The page and the photo
 * both get their hero from makeHero and its place from placeHero, so they agree. A permission
 * answer arriving as a notification re-enters that chain from its start.
 */
#include "game/gallery/ScenaryLayer.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_FactoryAnimation.h"
#include "NUVRO/NUVRO_Localization.h"
#include "NUVRO/NUVRO_MessageBox.h"
#include "NUVRO/NUVRO_Notifications.h"
#include "NUVRO/NUVRO_NotifyResponse.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/characters/modelCollection.h"
#include "game/dressing/CharacterNode.h"
#include "game/shell/GameManager.h"

#include <algorithm>
#include <cmath>

namespace capecrew {

namespace {

/// The window's long side over its short side.
float aspectOf(eng::Size window) {
    // Orientation does not matter: 768 x 1024 and 1024 x 768 both give 1.33, so the result is at
    // least 1 for a window with positive sides.
    return std::max(window.width, window.height) / std::min(window.width, window.height);
}

} // namespace

eng::Scene* ScenaryLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    ScenaryLayer* page = create();
    // The page is already autoreleased here, so leaving early needs no delete.
    if (!scene || !page) return nullptr;
    scene->addChild(page, 0);
    return scene;
}

ScenaryLayer* ScenaryLayer::create() {
    auto* page = new ScenaryLayer();
    if (!page->init()) {
        // A failed page has not reached the autorelease pool yet, so it is deleted directly; its
        // destructor also takes back the observer that the constructor added.
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

ScenaryLayer::ScenaryLayer() {
    // The callback holds a bare pointer to the page, so the destructor has to remove it under the
    // same target and message name; otherwise a later answer would call into a destroyed page.
    eng::NotificationCenter::getInstance().addObserver(
        this, kNotifyResponseMessage, [this](eng::Ref* response) { onResponseNotified(response); });
}

ScenaryLayer::~ScenaryLayer() {
    eng::NotificationCenter::getInstance().removeObserver(this, kNotifyResponseMessage);
    removeAllChildren(true);
}

ScenaryLayer::Layout ScenaryLayer::layoutFor(eng::Size window) {
    const float W = window.width, H = window.height, r = aspectOf(window);
    // The limits are tried from the squarest window up, and the last row takes everything from
    // 1.69 on. A 768 x 1024 window (1.33) gets the first row: frame top at about 1022 and frame
    // width 652.8. A 640 x 1136 window (1.78) gets the last: 1079.2 and 640.
    if (r < 1.43f) return {{0.90f * W, 0.07f * H}, {0.10f * W, 0.07f * H}, 0.998f * H, 0.85f * W};
    if (r < 1.69f) return {{0.88f * W, 0.07f * H}, {0.12f * W, 0.07f * H}, 0.97f * H, 0.90f * W};
    return {{0.90f * W, 0.065f * H}, {0.10f * W, 0.065f * H}, 0.95f * H, 1.0f * W};
}

ScenaryLayer::HeroPlace ScenaryLayer::heroPlace(int characterTypeId, int bodyType) {
    // Rows: boy, girl, mother, father; columns: body 100, 101, 102.
    static constexpr float kHeight[4][3] = {
        {0.25f, 0.28f, 0.30f}, {0.28f, 0.28f, 0.30f}, {0.33f, 0.33f, 0.33f}, {0.35f, 0.35f, 0.35f}};
    static constexpr float kScale[4] = {0.85f, 0.85f, 0.9f, 0.9f};
    // Type ids start at 1 and table rows at 0. An id outside 1 to 4 must stop here, before it is
    // used as an index.
    if (characterTypeId < 1 || characterTypeId > 4) return {0, 0.85f};
    const int row = characterTypeId - 1;
    const int column = bodyType - kDefaultBodyShape;
    // An unknown body still keeps the scale of its type; just the height falls back to 0. With
    // known values, type 3 and body 101 give row 2, column 1: height 0.33, scale 0.9.
    if (column < 0 || column > 2) return {0, kScale[row]};
    return {kHeight[row][column], kScale[row]};
}

void ScenaryLayer::placeHero(CharacterNode* hero, eng::Sprite* picture, int characterTypeId,
                             int bodyType) {
    if (!hero || !picture) return;
    const HeroPlace place = heroPlace(characterTypeId, bodyType);
    hero->setScale(place.scale);
    // The exact comparison with 0 works because no table entry is 0: the value comes from the two
    // fallback returns of heroPlace and is never calculated.
    if (place.heightFraction == 0) {
        hero->setPosition(0, 0);
        return;
    }
    // The hero is a child of the picture, so its place is measured in the picture's unscaled size.
    // That lets the same code serve the stretched frame on the page and the unscaled one in the
    // photo. In a 600 x 800 picture a boy with body 100 stands at (300, 200).
    const eng::Size size = picture->getContentSize();
    hero->setPosition(0.5f * size.width, place.heightFraction * size.height);
}

bool ScenaryLayer::init() {
    if (!NUVRO_PageLayer::init()) return false;
    enableSingleTouch(PRIORITY_SCENE_GRAPH);
    const eng::Size screen = getScreenSize();
    const float W = screen.width, H = screen.height;

    if (eng::Sprite* wallpaper = eng::Sprite::create(kWallpaper)) {
        const eng::Size size = wallpaper->getContentSize();
        // The two axes are scaled separately, so the wallpaper fills the whole screen even if its
        // proportions change.
        wallpaper->setScale(W / size.width, H / size.height);
        wallpaper->setPosition(0.5f * W, 0.5f * H);
        addChild(wallpaper, 0);
    }
    _frame = eng::Sprite::create(kFramePicture);
    if (_frame) addChild(_frame, 0);

    _continueButton = NUVRO_Button::createConfirm("Salvataggio_btn_Save.png");
    _photoButton = NUVRO_Button::create("Salvataggio_btn_Photo.png");
    const Layout layout = layoutFor(screen);
    if (_continueButton) {
        _continueButton->setSelectorRelease(this, &ScenaryLayer::pressedBack);
        // Makes the button 17% of the screen width whatever its picture size: on a 640 wide screen
        // a 200 wide picture gets scale 0.544 and shows 108.8 wide.
        _continueButton->setScale(W / _continueButton->getContentSize().width * 0.17f);
        _continueButton->setPosition(layout.continueButton);
    }
    if (_photoButton) {
        _photoButton->setSelectorRelease(this, &ScenaryLayer::pressedSavePhoto);
        _photoButton->setScale(W / _photoButton->getContentSize().width * 0.16f);
        _photoButton->setPosition(layout.photoButton);
    }
    if (_frame) {
        // Shown 1.04 F wide and 1.04 x 1.33 F high, hanging from the top value.
        const eng::Size size = _frame->getContentSize();
        _frame->setAnchorPoint({0.5f, 1.0f});
        _frame->setPosition(0.5f * W, layout.frameTop);
        // With F = 640 the frame is 665.6 wide and about 885 high. The two factors differ unless
        // the picture itself is 1.33 times as high as wide.
        _frame->setScale(1.04f * layout.frameWidth / size.width,
                         1.04f * (1.33f * layout.frameWidth) / size.height);
    }
    if (_continueButton) addChild(_continueButton, 0);
    if (_photoButton) addChild(_photoButton, 0);

    GameManager* manager = GameManager::sharedInstance();
    _character = makeHero();
    if (_character && _frame) {
        modelCharacter* model = manager->getCurrentModelCharacter();
        // Without a model the type comes from the configuration that makeHero picked, so the
        // default hero is placed as well.
        const int type = model ? model->getCharacterTypeId()
                               : _character->getConfiguration()->getCurrentCharacterId();
        placeHero(_character, _frame, type, manager->getCurrentBodyType());
        _frame->addChild(_character);
    }
    // Depends on the manager's model alone, so the hero is stored even when a picture or the hero
    // node could not be made.
    saveModel();
    NUVRO_Bridge::sharedBridge()->trackScreen("Scenary Page");
    return true;
}

CharacterNode* ScenaryLayer::makeHero() const {
    GameManager* manager = GameManager::sharedInstance();
    modelPackConfig* catalogue = manager->getCurrentConfig();
    if (!catalogue) return nullptr;
    modelCharacter* model = manager->getCurrentModelCharacter();
    // The model's own type wins over the manager's current id, so the configuration matches the
    // clothes and body being shown. A null model is passed on to the node below.
    const int type = model ? model->getCharacterTypeId() : manager->getCurrentCharacterId();
    modelCharacterConfig* configuration = catalogue->getModelCharacterConfig(type);
    if (!configuration) {
        ENG_LOGW("photo scene: no family member %d in the catalogue", type);
        return nullptr;
    }
    // Each call makes a new node. The photo therefore gets its own hero and the one on the page
    // stays attached to its frame.
    return CharacterNode::create(configuration, model);
}

void ScenaryLayer::onEnter() {
    NUVRO_PageLayer::onEnter();
    NUVRO_AudioEngine::sharedInstance()->playEffect("applausi.mp3");
    NUVRO_FactoryAnimation::sharedInstance()->runGlitter(this);
}

void ScenaryLayer::onKeyReleased(eng::KeyCode key, eng::Event* event) {
    // The null sender is fine because pressedBack does not read it.
    if (key == eng::KeyCode::Back) pressedBack(nullptr);
}

void ScenaryLayer::saveModel() {
    GameManager* manager = GameManager::sharedInstance();
    modelCharacter* model = manager->getCurrentModelCharacter();
    // Without a hero there is nothing to store (the lab always gives one).
    if (!model) return;
    modelCollection collection;
    collection.updateCharacterAndSave(model);
    // Reached just when there was a model to store, so the flag stays untouched on a page without
    // a hero.
    manager->setModelSaved(true);
}

void ScenaryLayer::pressedBack(eng::Ref* sender) {
    NUVRO_Bridge::sharedBridge()->trackEvent("ScenaryLayer", "OkButton", "", 0);
    NUVRO_AudioEngine::sharedInstance()->playEffect("tap.mp3");
    const int mode = GameManager::sharedInstance()->getCurrentMode();
    // Any mode other than these two leads to the main scene.
    const bool toGallery =
        mode == GameManager::GAME_DRESS_UP || mode == GameManager::GAME_EDIT_SAVED;
    runScene(toGallery ? GameManager::SCENE_GALLERY : GameManager::SCENE_MAIN, true,
             TRANSITION_CURTAIN);
}

void ScenaryLayer::pressedSavePhoto(eng::Ref* sender) {
    NUVRO_Bridge* bridge = NUVRO_Bridge::sharedBridge();
    // Undecided: the platform asks the player and answers through onResponseNotified.
    if (!bridge->isPhotoLibraryPermissionStatusDetermined(true)) return;
    // Asked after the check above, because an undecided permission would otherwise be taken for a
    // refusal and bring up the privacy box instead of the question.
    if (!bridge->hasPhotoLibraryPermission()) {
        showPrivacyBox();
        return;
    }
    bridge->trackEvent("ScenaryLayer", "SavePhoto", "", 0);
    showMessageBox(NUVRO_LocalizedString("saveImage", ""), 3,
                   NUVRO_LocalizedString("imageSaved", ""), false, false, 0);
    // The photo is rendered by a delayed action of the page, so the message is put up a second
    // before the drawing work starts.
    runAction(eng::Sequence::create(eng::DelayTime::create(kPhotoDelay),
                                    eng::CallFunc::create(this, &ScenaryLayer::saveScreenshot)));
}

void ScenaryLayer::showPrivacyBox() {
    NUVRO_MessageBox* box =
        NUVRO_MessageBox::create(NUVRO_LocalizedString("errorSaveImg_privacy", ""),
                                 "popupmessage.png", 60, "btnok.png", "btncancel.png");
    if (!box) return;
    // Just the OK button gets a handler here; cancel leads to no action of this page.
    box->setYesButtonPressedSelector(this, &ScenaryLayer::messageBox_Privacy_OK_result);
    box->setPosition(0, 0);
    addChild(box, kPrivacyBoxZOrder);
}

void ScenaryLayer::messageBox_Privacy_OK_result(eng::Ref* sender) {
    NUVRO_Bridge::sharedBridge()->openSettings();
}

void ScenaryLayer::onResponseNotified(eng::Ref* response) {
    auto* answer = dynamic_cast<NUVRO_NotifyResponse*>(response);
    // The cast gives null for a missing or foreign object, so such messages are dropped like any
    // other answer code.
    if (!answer || answer->getResponse() != NOTIFY_RESPONSE_PHOTO_GRANTED) return;
    removeMessageBox();
    // The whole check runs again instead of assuming a yes: if the permission is still missing,
    // the player gets the privacy box. The old message box goes first, since this call may put up
    // a new one.
    pressedSavePhoto(nullptr);
}

eng::RefPtr<eng::Sprite> ScenaryLayer::createPhotoPost() {
    eng::RefPtr<eng::Sprite> picture = eng::Sprite::create(kFramePicture);
    if (!picture) return nullptr;
    // Anchored at its corner, the picture covers the texture from (0, 0). Anchored at its middle,
    // three quarters of it would fall outside.
    picture->setAnchorPoint({0, 0});
    GameManager* manager = GameManager::sharedInstance();
    if (CharacterNode* hero = makeHero()) {
        placeHero(hero, picture.get(), hero->getConfiguration()->getCurrentCharacterId(),
                  manager->getCurrentBodyType());
        picture->addChild(hero, 0);
    }
    if (eng::Sprite* overlay = eng::Sprite::create(kOverlayPicture)) {
        overlay->setAnchorPoint({0, 0});
        overlay->setPosition(0, 0);
        // Z-order 2 puts the overlay above the hero at 0. A missing hero or overlay is left out
        // and the photo is still made.
        picture->addChild(overlay, 2);
    }
    return picture;
}

eng::RefPtr<eng::Image> ScenaryLayer::createImage() {
    eng::RefPtr<eng::Sprite> post = createPhotoPost();
    if (!post) return nullptr;
    const eng::Rect box = post->getBoundingBox();
    // The picture is unscaled, so this is its own size, with fractions cut off. A size below one
    // pixel becomes 0 and is refused on the next line.
    const int w = static_cast<int>(box.size.width), h = static_cast<int>(box.size.height);
    if (w <= 0 || h <= 0) return nullptr;
    eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create(w, h);
    if (!target) return nullptr;
    // Starting from transparent black keeps parts that no sprite covers transparent.
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(post.get());
    target->end();
    // Pending drawing has to reach the texture before its pixels are read. The local post keeps
    // the node tree alive until then.
    if (eng::Renderer* renderer = eng::Director::getInstance()->getRenderer()) renderer->flush();
    // Read top row first, as pictures are stored.
    return eng::RefPtr<eng::Image>(target->readImage());
}

void ScenaryLayer::saveScreenshot() {
    eng::RefPtr<eng::Image> image = createImage();
    if (!image) {
        ENG_LOGW("photo scene: the photo could not be rendered");
        return;
    }
    // The bridge receives a bare pointer to the pixels; the local image owns them and keeps them
    // valid for the length of this call.
    if (!NUVRO_Bridge::sharedBridge()->takeScreenshot(image->getData(), image->getDataLen(),
                                                      image->getWidth(), image->getHeight()))
        ENG_LOGW("photo scene: the platform did not store the photo");
}

} // namespace capecrew
