/*
 * Shows saved heroes as pictures on a sliding wall and turns touches into edits of the collection
 * or a change of scene. A picture's tag is its hero's id, the link back to the saved data. A page
 * change sets _pageIndex first, then slides the container out, rebuilds it in loadPage and slides
 * it in. A drag starts in stickerPressed, which sets _held; the page's touch handlers then move
 * that picture until the touch ends or is cancelled, and the page's buttons do nothing meanwhile.
 * Deleting just marks a hero; loadPage or the next opening removes it.
 */
#include "game/gallery/GalleryScene.h"

#include "NUVRO/CustomPopupPanel.h"
#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_FactoryAnimation.h"
#include "NUVRO/NUVRO_HintManager.h"
#include "NUVRO/NUVRO_Localization.h"
#include "NUVRO/NUVRO_MessageBox.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ParticleSystem.h"
#include "game/dressing/CharacterNode.h"
#include "game/gallery/FamilyChoicePanel.h"
#include "game/shell/GameManager.h"
#include "game/stickers/Sticker.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace capecrew {

namespace {

// The character type pressedAdd starts with, without asking, when the wall has no live hero.
constexpr int kFather = 4;

// Background-picture points relative to the container, which rests high in the window; hence the
// negative y values for the lower places. A place is the middle of the picture's left edge, as
// makePicture sets the anchor there.
constexpr eng::Vec2 kDefaultPlaces[GalleryScene::kHeroesPerPage] = {
    {258, 28}, {47, -83}, {465, -69}, {245, -414}, {15, -534}, {491, -543}};

void playEffect(const char* name) {
    NUVRO_AudioEngine::sharedInstance()->playEffect(name);
}

void setDispatcherEnabled(bool enabled) {
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(enabled);
}

// One key per hero id, so a redrawn hero gets the same key again and makePicture must clear the
// old texture first.
std::string textureKeyFor(int heroId) {
    return "image-" + std::to_string(heroId) + ".png";
}

} // namespace

// ---------------------------------------------------------------------------
// Page maths

int GalleryScene::pageCount(int heroes) {
    // Rounds up: 6 heroes give 11 / 6 = 1 page, 7 give 12 / 6 = 2.
    return heroes <= 0 ? 0 : (heroes + kHeroesPerPage - 1) / kHeroesPerPage;
}

// On a 768 by 1024 window the height allows 576, so a picture is about 207 points wide, where the
// full width would give 276.
float GalleryScene::pictureWidthFor(eng::Size window) {
    // A picture is 0.36 of a phone's width; on squatter windows it keeps the share
    // of the height it has on a 9:16 phone, so that the six heroes and their
    // delete badges fit between the floor and the top buttons.
    return 0.36f * std::min(window.width, window.height * 9.0f / 16.0f);
}

eng::Vec2 GalleryScene::defaultPlace(int k) {
    // An index outside the table takes the nearest end of it instead of reading past the array.
    return kDefaultPlaces[std::clamp(k, 0, kHeroesPerPage - 1)];
}

// The axes scale separately because init stretches the background to the window the same way. With
// a 768 by 1366 background on a 384 by 683 window, a stored (258, 28) shows at (129, 14).
eng::Vec2 GalleryScene::toScreen(eng::Vec2 stored, eng::Size window, eng::Size background) {
    return {stored.x * window.width / background.width,
            stored.y * window.height / background.height};
}

// The exact inverse of toScreen. A change to one needs the same change in the other, or pictures
// would drift each time they are stored and shown.
eng::Vec2 GalleryScene::toStored(eng::Vec2 shown, eng::Size window, eng::Size background) {
    return {shown.x * background.width / window.width, shown.y * background.height / window.height};
}

int GalleryScene::pageForNewHero(const std::vector<modelCharacter*>& heroes) {
    // A new hero takes the place of the first tombstone, or goes after the last hero.
    for (std::size_t i = 0; i < heroes.size(); ++i)
        if (heroes[i]->getDeleted()) return static_cast<int>(i) / kHeroesPerPage;
    // The hero's index will be the present size: 12 heroes without a tombstone give page 2,
    // counted from 0, a new page after two full ones.
    return static_cast<int>(heroes.size()) / kHeroesPerPage;
}

// Compares two places of the picture, not of the finger. On a window 1000 high the limit is 10
// points, and a move of exactly 10 on either axis already counts as a drag.
bool GalleryScene::isTap(eng::Vec2 pressedAt, eng::Vec2 releasedAt, float windowHeight) {
    const float limit = windowHeight / 100;
    return std::fabs(releasedAt.x - pressedAt.x) < limit &&
           std::fabs(releasedAt.y - pressedAt.y) < limit;
}

// ---------------------------------------------------------------------------
// Building the page

GalleryScene* GalleryScene::create() {
    auto* page = new GalleryScene();
    if (!page->init()) {
        // The page is not in the autorelease pool yet, so a failed init has to be followed by a
        // direct delete.
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

eng::Scene* GalleryScene::scene() {
    eng::Scene* scene = eng::Scene::create();
    GalleryScene* page = create();
    if (!scene || !page) return nullptr;
    scene->addChild(page, 0);
    return scene;
}

GalleryScene::GalleryScene() = default;

GalleryScene::~GalleryScene() = default;

bool GalleryScene::init() {
    if (!NUVRO_PageLayer::init()) return false;
    // The pictures hear the touches the page follows (their listeners come after the page's).
    setnotPassThrough(false);
    enableSingleTouch(PRIORITY_SCENE_GRAPH);
    GameManager* manager = GameManager::sharedInstance();
    manager->resetShapesAndColor();

    const eng::Size screen = getScreenSize();
    const float W = screen.width, H = screen.height;
    if (eng::Sprite* background = eng::Sprite::create(kBackground)) {
        _backgroundSize = background->getContentSize();
        background->setScale(W / _backgroundSize.width, H / _backgroundSize.height);
        background->setPosition(0.5f * W, 0.5f * H);
        addChild(background, 0);
    }
    buildButtons();

    _collection = eng::RefPtr<modelCollection>::adopt(new modelCollection());
    // Done before any page is counted, so that the heroes deleted last time take no slots on the
    // wall.
    if (!_collection->getCharacters().empty()) clearInitPage();

    _pageIndex = manager->getCurrentGalleryPage();
    // -1 asks for the last page; the max keeps the index at 0 when there are no heroes.
    if (_pageIndex == -1) {
        _pageCount = pageCount(static_cast<int>(_collection->getCharacters().size()));
        _pageIndex = std::max(0, _pageCount - 1);
    }
    _container = eng::Node::create();
    _container->setAnchorPoint({0.5f, 0.5f});
    addChild(_container, 0);
    // The rest height first: a page found empty slides the wall at once.
    const float r = std::max(W, H) / std::min(W, H);
    // A 9:16 window has a ratio of about 1.78 and takes 0.74; both squarer and longer windows take
    // 0.76.
    _containerRest.y = (r >= 1.69f && r < 1.92f) ? 0.74f * H : 0.76f * H;
    if (!_collection->getCharacters().empty()) loadPage();
    // Worked out after loadPage, which sets _lastPictureWidth. It centres one picture plus two
    // thirds of the window: with a width of 768 and pictures 276 wide, x is -10.
    _containerRest.x = (W - (_lastPictureWidth + 2 * W / 3)) * 0.5f;
    // If loadPage has already started a slide, the container belongs to that slide, and placing it
    // here would disturb it. animationIn reads the rest position later, when x is set.
    if (_container->getNumberOfRunningActions() == 0) _container->setPosition(_containerRest);

    refreshTutorial();
    // Decided once, at opening: a gallery emptied later keeps its back button.
    if (!hasHeroes() && _back) {
        _back->setEnabled(false);
        _back->setVisible(false);
    }
    NUVRO_Bridge::sharedBridge()->trackScreen("Gallery Page");
    return true;
}

// The button ends up 1 / widthShare of the window wide: a share of 6 on a width of 768 gives 128
// points. Returns nullptr when the button cannot be made, so callers check before placing it.
NUVRO_Button* GalleryScene::addButton(const char* file, void (GalleryScene::*callback)(eng::Ref*),
                                      float widthShare) {
    NUVRO_Button* button = NUVRO_Button::create(file);
    if (!button) return nullptr;
    button->setScale(getScreenSize().width / (button->getContentSize().width * widthShare));
    button->setSelectorRelease(this, callback);
    addChild(button, 1);
    return button;
}

void GalleryScene::buildButtons() {
    const float W = getScreenSize().width, H = getScreenSize().height;
    _newButton = addButton("Gallery_Btn_New.png", &GalleryScene::pressedAdd, 6);
    if (_newButton) {
        // Measured after addButton has scaled the button, so the 2 % margins hold for its size on
        // the screen.
        const eng::Rect box = _newButton->getBoundingBox();
        _newButton->setPosition(0.02f * W + 0.5f * box.size.width,
                                0.98f * H - 0.5f * box.size.height);
    }
    _deleteOn = addButton("Gallery_DeleteON.png", &GalleryScene::trash_open, 6);
    _deleteOff = addButton("Gallery_DeleteOFF.png", &GalleryScene::trash_close, 6);
    // The two buttons share one spot and take turns being visible; the gallery opens with delete
    // mode off.
    for (NUVRO_Button* button : {_deleteOn, _deleteOff}) {
        if (!button) continue;
        button->setDiscardTouchOnAlphaChannel(false);
        button->setPosition(0.9f * W, 0.92f * H);
    }
    if (_deleteOn) _deleteOn->setVisible(false);
    _next = addButton("Gallery_Btn_Dx.png", &GalleryScene::pressedNext, 9);
    if (_next) _next->setPosition(0.93f * W, 0.45f * H);
    _prev = addButton("Gallery_Btn_Sx.png", &GalleryScene::pressedPrev, 9);
    if (_prev) _prev->setPosition(0.07f * W, 0.45f * H);
    _back = addButton("Gallery_Btn_Back.png", &GalleryScene::pressedBack, 6);
    if (_back) _back->setPosition(0.1f * W, 0.075f * H);
}

// Looks at the deleted marks, so a wall holding nothing but tombstones counts as empty here
// although pageCount still counts its pages.
bool GalleryScene::hasHeroes() const {
    const auto heroes = _collection->getCharacters();
    return std::any_of(heroes.begin(), heroes.end(),
                       [](modelCharacter* hero) { return !hero->getDeleted(); });
}

void GalleryScene::clearInitPage() {
    // The ids are gathered first, so nothing is removed while the list is being walked.
    std::vector<int> deleted;
    for (modelCharacter* hero : _collection->getCharacters())
        if (hero->getDeleted()) deleted.push_back(hero->getIdObject());
    for (int id : deleted)
        _collection->removeCharacter(id);
    _collection->saveToFile();
}

// ---------------------------------------------------------------------------
// Pages

Sticker* GalleryScene::makePicture(modelCharacter* hero, int k) {
    GameManager* manager = GameManager::sharedInstance();
    // The manager is shared, so this replaces whatever the hero drawn before left there; it has to
    // precede the building of this hero's node.
    manager->takeShapesAndColorFrom(*hero);
    modelCharacterConfig* configuration =
        manager->getCurrentConfig()
            ? manager->getCurrentConfig()->getModelCharacterConfig(hero->getCharacterTypeId())
            : nullptr;
    CharacterNode* node = configuration ? CharacterNode::create(configuration, hero) : nullptr;
    // A stored (0, 0) stands for a hero not placed yet. The default is written to the hero in
    // memory and reaches the file with the next save.
    if (hero->getGalleryPosition() == eng::Vec2{0, 0}) hero->setGalleryPosition(defaultPlace(k));
    if (!node) return nullptr; // a hero whose family member is missing cannot be drawn

    const std::string key = textureKeyFor(hero->getIdObject());
    eng::TextureCache* cache = eng::Director::getInstance()->getTextureCache();
    // The hero may have been edited since the last drawing; without this its old picture could
    // still be found under the same key.
    cache->removeTextureForKey(key);
    eng::RefPtr<eng::Image> image = node->createImage();
    eng::Texture2D* texture = image ? cache->addImage(image.get(), key) : nullptr;
    Sticker* picture = texture ? Sticker::create(texture) : nullptr;
    if (!picture) return nullptr;
    picture->setfilename(key);
    picture->setSelectorPressed(this, &GalleryScene::stickerPressed);
    picture->ShowShadow();
    picture->HideShadow();
    // Scaling by the content width gives the pictures the same width whatever the size of their
    // images; the height follows in proportion.
    picture->setScale(pictureWidthFor(getScreenSize()) / picture->getContentSize().width);
    picture->setPosition(toScreen(hero->getGalleryPosition(), getScreenSize(), _backgroundSize));
    picture->setTag(hero->getIdObject());
    picture->setAnchorPoint({0, 0.5f});
    return picture;
}

void GalleryScene::loadPage() {
    const std::vector<modelCharacter*> heroes = _collection->getCharacters();
    _pageCount = pageCount(static_cast<int>(heroes.size()));
    // The pictures in _shown and _held are children of the container, so both are reset together
    // with it; a pointer kept from before this call must not be used.
    _container->removeAllChildren(true);
    _shown.clear();
    _held = nullptr;

    std::vector<int> tombstones;
    const int first = _pageIndex * kHeroesPerPage;
    // With 8 heroes, page 1 covers indexes 6 and 7 and stops there. A page index past the end
    // shows nothing and goes on to the empty-page handling below.
    for (int k = 0; k < kHeroesPerPage && first + k < static_cast<int>(heroes.size()); ++k) {
        modelCharacter* hero = heroes[first + k];
        // A tombstone keeps its slot while the page still shows something, so the other heroes do
        // not jump to another page.
        if (hero->getDeleted()) {
            tombstones.push_back(hero->getIdObject());
            continue;
        }
        Sticker* picture = makePicture(hero, k);
        // A hero that cannot be drawn is skipped without becoming a tombstone, so it stays in the
        // collection.
        if (!picture) continue;
        _container->addChild(picture, ++_topZOrder);
        _shown.push_back(picture);
        _lastPictureWidth = picture->getBoundingBox().size.width;
    }

    if (_shown.empty()) {
        // Nothing left on this page: the tombstones go, and the wall moves on.
        for (int id : tombstones)
            _collection->removeCharacter(id);
        _collection->saveToFile();
        _pageCount = pageCount(static_cast<int>(_collection->getCharacters().size()));
        if (_pageIndex < _pageCount - 1) {
            animationInOut(true);
        } else if (_pageIndex > 0) {
            // With 7 heroes of which the seventh is deleted, page 1 is empty: its removal leaves
            // one page, so the wall steps back to page 0.
            --_pageIndex;
            animationInOut(false);
        } else if (!hasHeroes()) {
            refreshTutorial();
        }
    }

    fadeArrow(_prev, _pageIndex > 0);
    fadeArrow(_next, _pageIndex < _pageCount - 1);
    // Delete mode outlasts a page change, and the new pictures have no badges yet.
    if (_deleteMode) showDeleteButtons();
}

// A faded arrow stays in place and may still be pressed, so its sound goes off too, and
// pressedNext and pressedPrev check the page index themselves.
void GalleryScene::fadeArrow(NUVRO_Button* arrow, bool shown) {
    if (!arrow) return;
    arrow->runAction(eng::FadeTo::create(0.5f, shown ? 255 : 0));
    arrow->setNoSound(!shown);
}

void GalleryScene::pressedNext(eng::Ref* sender) {
    // A running action on the container means a slide is under way; changing the index then would
    // no longer match the page being loaded.
    if (_held || _pageIndex >= _pageCount - 1 || _container->getNumberOfRunningActions() > 0)
        return;
    ++_pageIndex;
    animationInOut(true);
}

void GalleryScene::pressedPrev(eng::Ref* sender) {
    if (_held || _pageIndex <= 0 || _container->getNumberOfRunningActions() > 0) return;
    --_pageIndex;
    animationInOut(false);
}

void GalleryScene::animationInOut(bool forward) {
    const float W = getScreenSize().width;
    // Touches and keys stay off until the last step of animationIn turns them on again, so a
    // change to either sequence must keep that step reachable.
    setDispatcherEnabled(false);
    // A page found empty while sliding starts a new slide: it takes over from this one.
    _container->stopAllActions();
    // Forward on a width of 768, the wall leaves to x = -1152, is reloaded there, jumps to 768 and
    // comes in from the right. The reload sits between the two moves so that the change of
    // pictures is not seen.
    _container->runAction(
        eng::Sequence::create(eng::EaseBackIn::create(eng::MoveTo::create(
                                  1.0f, {forward ? -1.5f * W : 2.5f * W, _containerRest.y})),
                              eng::CallFunc::create(this, &GalleryScene::loadPage),
                              eng::Place::create({forward ? W : -W, _containerRest.y}),
                              eng::CallFunc::create(this, &GalleryScene::animationIn)));
}

void GalleryScene::animationIn() {
    _container->runAction(
        eng::Sequence::create(eng::EaseBackOut::create(eng::MoveTo::create(1.3f, _containerRest)),
                              eng::CallFunc::create([] { setDispatcherEnabled(true); })));
}

// ---------------------------------------------------------------------------
// Dragging and tapping

eng::Vec2 GalleryScene::inContainer(eng::Touch* touch) const {
    return _container->convertToNodeSpace(touch->getLocation());
}

void GalleryScene::stickerPressed(eng::Ref* sender) {
    auto* picture = dynamic_cast<Sticker*>(sender);
    // One picture is held at a time; a second finger on another picture is ignored.
    if (_held || !picture) return;
    if (!_deleteMode) {
        _held = picture;
        // Both the starting point for onTouchMoved and the reference for the tap test in
        // onTouchEnded.
        _heldPressedPosition = picture->getPosition();
        picture->ShowShadow();
        playEffect("peel.mp3");
        return;
    }
    // In delete mode the picture is not held, so it cannot be dragged, and no second question
    // opens while _deleteBox is set.
    if (_deleteBox) return;
    _deleteBox = NUVRO_MessageBox::create(NUVRO_LocalizedString("are_you_sure", "Sei sicuro?"),
                                          "popupmessage.png", 60, "btnok.png", "btncancel.png");
    if (!_deleteBox) return;
    _deleteBox->setPosition(0, 0);
    // Carries the hero's id to the yes callback, which receives the box and not the picture.
    _deleteBox->setTag(picture->getTag());
    _deleteBox->setYesButtonPressedSelector(this, &GalleryScene::messageBoxDelete_delete_result);
    _deleteBox->setClosePanelSelector(this, &GalleryScene::messageBoxDelete_close_result);
    addChild(_deleteBox, kBoxZOrder);
}

bool GalleryScene::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    // The page hears the touch before the picture does, so _held is still empty for the finger
    // that is about to lift it. A further finger must not move the starting point of a drag in
    // progress.
    if (!_held) _touchBeganPoint = inContainer(touch);
    return true;
}

void GalleryScene::onTouchMoved(eng::Touch* touch, eng::Event* event) {
    // Other fingers reach this handler too; the one that pressed the held picture is the one to
    // follow.
    if (!_held || _held->getCurrTouchId() != touch->getId()) return;
    // Counted from the start of the drag, so errors do not add up: a picture lifted at (100, 50)
    // with the finger going from (120, 60) to (150, 40) lands on (130, 30).
    _held->setPosition(_heldPressedPosition + (inContainer(touch) - _touchBeganPoint));
}

void GalleryScene::storePosition(Sticker* picture) {
    if (modelCharacter* hero = _collection->getCharacterByID(picture->getTag()))
        hero->setGalleryPosition(
            toStored(picture->getPosition(), getScreenSize(), _backgroundSize));
    _collection->saveToFile();
}

// Needs a held picture: _held is used without a check, and the callers have tested it.
void GalleryScene::dropHeldPicture() {
    _held->HideShadow();
    _held = nullptr;
    playEffect("goccia.mp3");
}

void GalleryScene::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (!_held || _held->getCurrTouchId() != touch->getId()) return;
    Sticker* picture = _held;
    if (isTap(_heldPressedPosition, picture->getPosition(), getScreenSize().height)) {
        GameManager* manager = GameManager::sharedInstance();
        if (modelCharacter* hero = _collection->getCharacterByID(picture->getTag())) {
            manager->setCurrentModelCharacter(hero);
            // init reads this page when the gallery opens again, so the player returns to the same
            // part of the wall.
            manager->setCurrentGalleryPage(_pageIndex);
            manager->setCurrentCharacterId(hero->getCharacterTypeId());
            manager->setCurrentMode(GameManager::GAME_EDIT_SAVED);
            // Set before the event is tracked, because the event takes its text from the manager.
            manager->setStringKey("Dressup update " + std::to_string(hero->getCharacterTypeId()));
            NUVRO_Bridge::sharedBridge()->trackEvent("Start", manager->getStringKey(), "", 0);
            manager->setEnableStat(true);
            runScene(GameManager::SCENE_FREE_MODE, true, TRANSITION_CURTAIN);
        }
    }
    // Runs after a tap as well, so the small shift a tap allows is stored too.
    storePosition(picture);
    // The picture moved last is served first, and drawn over the others.
    for (Sticker* shown : _shown)
        shown->updatePriorityTouch(Sticker::kTouchPriority);
    picture->updatePriorityTouch(Sticker::kTouchPriority - 1);
    picture->setLocalZOrder(++_topZOrder);
    dropHeldPicture();
}

void GalleryScene::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
    if (!_held || _held->getCurrTouchId() != touch->getId()) return;
    // A cancelled drag keeps the place reached so far, but it neither opens the hero nor changes
    // the touch order.
    storePosition(_held);
    dropHeldPicture();
}

// ---------------------------------------------------------------------------
// Delete mode

void GalleryScene::trash_close(eng::Ref* sender) {
    if (_held) return;
    playEffect("tappo_open.mp3");
    // The smoke of an earlier press goes first, so that repeated presses do not pile up effects on
    // the page.
    if (_smoke) _smoke->removeFromParent();
    eng::ParticleDef smoke = eng::ParticleSystem::builtInDef(eng::ParticleKind::Smoke);
    smoke.totalParticles = 50;
    smoke.textureFile = "fire2.png";
    _smoke = eng::ParticleSystem::createWithDef(smoke);
    if (_smoke && _deleteOff) {
        _smoke->setScale(0.5f);
        const eng::Vec2 at = _deleteOff->getPosition();
        _smoke->setPosition(at.x, at.y + _deleteOff->getBoundingBox().size.height / 2.9f);
        addChild(_smoke, kSmokeZOrder);
    }
    if (_deleteOn) _deleteOn->setVisible(true);
    if (_deleteOff) _deleteOff->setVisible(false);
    showDeleteButtons();
    _deleteMode = true;
}

void GalleryScene::trash_open(eng::Ref* sender) {
    if (_held) return;
    playEffect("tappo_insert.mp3");
    if (_deleteOn) _deleteOn->setVisible(false);
    if (_deleteOff) _deleteOff->setVisible(true);
    hideDeleteButtons();
    _deleteMode = false;
}

void GalleryScene::showDeleteButtons() {
    for (Sticker* picture : _shown) {
        // Both loadPage and trash_close may call this; a picture with a badge is passed over, so
        // it gets no second badge and no second sway.
        if (picture->getChildByTag(kBadgeTag)) continue;
        eng::Sprite* badge = eng::Sprite::create("delete.png");
        if (badge) {
            const eng::Size size = picture->getContentSize();
            badge->setTag(kBadgeTag);
            // A quarter of the picture's own width, before scaling, since a child is scaled with
            // its parent: on a picture 400 wide, a badge image 80 wide gets 1.25 and measures 100.
            badge->setScale(size.width / badge->getContentSize().width * 0.25f);
            // On the side of the hero that faces the middle of the wall, away from
            // the buttons along the window's edges.
            const float middle = picture->convertToWorldSpace({0.5f * size.width, 0}).x -
                                 0.5f * getScreenSize().width;
            const bool onTheLeft = middle > 0;
            badge->setAnchorPoint({onTheLeft ? 0.0f : 1.0f, 1});
            // With its anchor on the near side, the badge covers 0.2 to 0.45 of the width on the
            // left, or 0.55 to 0.8 on the right.
            badge->setPosition((onTheLeft ? 0.2f : 0.8f) * size.width, size.height);
            picture->addChild(badge);
        }
        // Gives an angle from 0.20 to 0.90 and a duration from 0.25 to 0.40, drawn per picture so
        // that they do not sway in step.
        const float angle = static_cast<float>(eng::Random::next() % 71 + 20) / 100;
        const float duration = static_cast<float>(eng::Random::next() % 31 + 50) / 200;
        NUVRO_FactoryAnimation::sharedInstance()->runLittleRotationAnimation(picture, angle, 0.4f,
                                                                             duration, true);
    }
}

void GalleryScene::hideDeleteButtons() {
    for (Sticker* picture : _shown) {
        picture->stopAllActions();
        // Stopping the sway leaves a picture at whatever angle it had reached, so it is turned
        // upright here.
        picture->setRotation(0);
        picture->removeChildByTag(kBadgeTag);
    }
}

void GalleryScene::messageBoxDelete_delete_result(eng::Ref* sender) {
    playEffect("cancel.mp3");
    auto* box = dynamic_cast<eng::Node*>(sender);
    if (modelCharacter* hero = box ? _collection->getCharacterByID(box->getTag()) : nullptr)
        hero->setDeleted(true);
    _collection->saveToFile();
    loadPage();
}

void GalleryScene::messageBoxDelete_close_result(eng::Ref* sender) {
    // Lets stickerPressed ask again; until this runs, presses in delete mode are ignored.
    _deleteBox = nullptr;
}

// ---------------------------------------------------------------------------
// New hero, the hint and back

void GalleryScene::pressedAdd(eng::Ref* sender) {
    // _familyPanel stays set until the panel's close callback, so a second press cannot stack
    // another panel.
    if (_held || _familyPanel) return;
    if (!hasHeroes()) {
        startNewHero(kFather);
        return;
    }
    _familyPanel = createFamilyChoicePanel(
        "PopUp_DressUp_Back.png",
        NUVRO_Selector(this, &GalleryScene::popUpDressup_MenuButtonCallback));
    if (!_familyPanel) return;
    _familyPanel->setClosePanelSelector(this, &GalleryScene::popUpDressup_BackButtonCallback);
    addChild(_familyPanel, kFamilyPanelZOrder);
    if (_hint) _hint->disableHints();
}

void GalleryScene::popUpDressup_MenuButtonCallback(eng::Ref* button) {
    if (auto* chosen = dynamic_cast<eng::Node*>(button)) startNewHero(chosen->getTag());
}

void GalleryScene::startNewHero(int characterType) {
    GameManager* manager = GameManager::sharedInstance();
    manager->setCurrentMode(GameManager::GAME_DRESS_UP);
    // No saved hero goes with the new game; this and the mode are what set it apart from the edit
    // started in onTouchEnded.
    manager->setCurrentModelCharacter(nullptr);
    manager->setCurrentGalleryPage(pageForNewHero(_collection->getCharacters()));
    manager->setCurrentCharacterId(characterType);
    // Also writes out the default places makePicture may have given to heroes since the last save.
    _collection->saveToFile();
    manager->setStringKey("Dressup " + std::to_string(characterType));
    NUVRO_Bridge::sharedBridge()->trackEvent("Start", manager->getStringKey(), "", 0);
    manager->setEnableStat(true);
    runScene(GameManager::SCENE_FREE_MODE, true, TRANSITION_CURTAIN);
}

void GalleryScene::popUpDressup_BackButtonCallback(eng::Ref* sender) {
    _familyPanel = nullptr;
    refreshTutorial();
}

void GalleryScene::refreshTutorial() {
    if (hasHeroes()) return;
    for (NUVRO_Button* arrow : {_prev, _next}) {
        if (!arrow) continue;
        arrow->setOpacity(0);
        arrow->setNoSound(true);
    }
    const eng::Vec2 middle = getscreenMiddle();
    const eng::Vec2 target = _newButton ? _newButton->getPosition() : middle;
    // The hint is made once and then reused, so a second call, as when loadPage and init both find
    // the gallery empty, adds no second one.
    if (_hint) {
        _hint->enableHints();
        _hint->setCurrentHint(NUVRO_HintManager::HINT_MOVE_TAP, middle, target, nullptr);
        return;
    }
    _hint =
        NUVRO_HintManager::create(NUVRO_HintManager::HINT_MOVE_TAP, middle, target, nullptr, 1, 2);
    if (!_hint) return;
    addChild(_hint, kHintZOrder);
    _hint->setIsEnabled(true);
}

void GalleryScene::pressedBack(eng::Ref* sender) {
    if (_held) return;
    _collection->saveToFile();
    runScene(GameManager::SCENE_MAIN, true, TRANSITION_CURTAIN);
}

void GalleryScene::onKeyReleased(eng::KeyCode key, eng::Event* event) {
    // The sender is not used by pressedBack, so the key can pass nullptr and still get the same
    // save and change of scene.
    if (key == eng::KeyCode::Back && !_held) pressedBack(nullptr);
}

} // namespace capecrew
