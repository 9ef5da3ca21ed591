/*
 * Runs the sticker page, where the player pulls pictures from a strip onto a wide map that scrolls
 * sideways under the finger. init reads the mode once, then builds the scenery, buttons, strip and
 * reference stickers in that order. On the wall the reference itself is carried until it snaps
 * onto its silhouette, and the last one opens the win panel; in free mode a copy is carried and
 * can be lifted again. _currentDress holds the carried sticker and, while set, blocks new touches
 * and leaving. A sticker changes parent between page and map, so its position and scale are
 * converted each time.
 */
#include "game/stickers/StickerScene.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_ButtonDoubleConfirm.h"
#include "NUVRO/NUVRO_Localization.h"
#include "NUVRO/NUVRO_TouchObject.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/dressing/CharacterNode.h"
#include "game/dressing/ScrollViewLayer.h"
#include "game/shell/GameManager.h"
#include "game/stickers/Sticker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace capecrew {

namespace {

constexpr int kStickerConfiguration = 2;
constexpr int kStickerCharacter = 1;
constexpr int kWallPackage = 2;
constexpr int kFreePackage = 1;
/// Z-orders on the page and on the map.
constexpr int kCarriedZOrder = 100;
constexpr int kSnappedZOrder = 60;
constexpr int kSilhouetteZOrder = 50;
constexpr int kWinZOrder = 81;
/// Tags of the category buttons start here.
constexpr int kCategoryButtonTag = 1000;
/// The followed sticker is picked before older ones.
constexpr int kTopStickerPriority = 2;
constexpr float kMaxGlideSpeed = 1500;
constexpr float kGlideFriction = 0.9f;
/// Share of the width a carried sticker must be near a side to scroll the map, and the
/// share of the width the map scrolls per frame then.
constexpr float kEdgeShare = 0.1f;
constexpr float kEdgeScroll = 0.02f;
/// A move of more than this many points turns a free sticker to face its way.
constexpr float kTurnDistance = 10;
constexpr float kEaseRate = 2;

const StickerScene::Scenery kSceneries[] = {
    {"Stickes_Background01_1.jpg", "Stickes_Background01_2.png", 0.5f, 0.0f, 1.18f},
    {"Stickes_Background02_1.jpg", "Stickes_Background02_2.png", 0.0f, 0.4f, 1.2f},
    {"Stickes_Background03_1.jpg", "Stickes_Background03_3.png", -0.4f, 0.0f, 1.2f},
};

// Turning the window does not change the result: 1024 x 768 and 768 x 1024 both give 1.33. A zero
// side gives 1.
float aspectRatio(eng::Size size) {
    const float shorter = std::min(size.width, size.height);
    return shorter > 0 ? std::max(size.width, size.height) / shorter : 1.0f;
}

void playEffect(const std::string& name) {
    NUVRO_AudioEngine::sharedInstance()->playEffect(name);
}

int64_t nowInSeconds() {
    return static_cast<int64_t>(eng::Director::getInstance()->getClock().secondsSince1970());
}

/// Drops sticker from a list that holds it.
void removeFrom(std::vector<eng::RefPtr<Sticker>>& list, const Sticker* sticker) {
    std::erase_if(list, [&](const eng::RefPtr<Sticker>& held) { return held.get() == sticker; });
}

eng::ActionInterval* eased(eng::ActionInterval* action) {
    return eng::EaseInOut::create(action, kEaseRate);
}

/// Scale of a hero sticker at rest: the grown-ups' pictures hold smaller figures.
float heroRestShare(int characterType) {
    return (characterType == 3 || characterType == 4) ? 0.6f : 0.5f;
}

} // namespace

// ---------------------------------------------------------------------------
// Geometry

const StickerScene::Scenery* StickerScene::sceneryFor(int scenario) {
    switch (scenario) {
    case 1:
        return &kSceneries[0];
    case 4:
        return &kSceneries[1];
    case 7:
        return &kSceneries[2];
    default:
        return nullptr;
    }
}

// The strip reaches slightly past the top of the window, as the two shares add up to 1.01. A 1024
// x 768 window has ratio 1.33, so the strip starts at 0.8 * 768 = 614.4 and is 161.3 high.
eng::Rect StickerScene::stripRectFor(eng::Size window) {
    const float W = window.width, H = window.height;
    const float r = aspectRatio(window);
    if (r < 1.69f) return {{0, 0.8f * H}, {W, 0.21f * H}};
    if (r < 1.92f) return {{0, 0.82f * H}, {W, 0.19f * H}};
    return {{0, 0.78f * H}, {W, 0.23f * H}};
}

float StickerScene::perspectiveScale(float restScale, float y, float screenHeight) {
    return restScale / (y / screenHeight + 1) * 1.1f;
}

// ---------------------------------------------------------------------------
// Building the page

eng::Scene* StickerScene::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (!scene) return nullptr;
    if (StickerScene* page = create()) scene->addChild(page, 0);
    return scene;
}

StickerScene* StickerScene::create() {
    auto* page = new StickerScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

StickerScene::StickerScene() = default;

StickerScene::~StickerScene() {
    // The stickers and sprites are let go first and the texture cache is purged last, since a
    // texture that is still held would not count as unused.
    _heroes.reset();
    _currentDress.reset();
    _references.clear();
    _placed.clear();
    _silhouettes.clear();
    _mapTouch.reset();
    removeAllChildren(true);
    // _configuration points into the catalogue, so it is cleared before its owner goes.
    _configuration = nullptr;
    _catalogue.reset();
    eng::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

bool StickerScene::init() {
    if (!NUVRO_PageLayer::init()) return false;
    setnotPassThrough(false);
    enableSingleTouch(PRIORITY_SCENE_GRAPH);

    GameManager* manager = GameManager::sharedInstance();
    manager->resetShapesAndColor();
    // Any stored value other than MODE_FREE counts as the wall. The mode stays fixed for the life
    // of the page; changeModality runs the scene anew.
    _mode = manager->getModalitaStickers() == MODE_FREE ? MODE_FREE : MODE_WALL;

    if (_mode == MODE_FREE) _heroes = eng::RefPtr<modelCollection>::adopt(new modelCollection());
    _catalogue = std::make_unique<modelPackConfig>();
    _catalogue->loadData(kStickerConfiguration, _mode == MODE_FREE ? kFreePackage : kWallPackage);
    _configuration = _catalogue->findModelCharacterConfig(kStickerCharacter);
    if (!_configuration) {
        ENG_LOGW("imageData.xml: no sticker album %d (package %d)", kStickerConfiguration,
                 _mode == MODE_FREE ? kFreePackage : kWallPackage);
        return false;
    }
    _margin = {50, 0};
    // Set during the opening slide so that update only measures the map and does not move it
    // against the action; endOfCartinaMove clears it.
    _mapMoving = true;

    // The scenery comes first because the reference stickers take their scale from _map. The strip
    // comes before the category buttons and the references, which need its rectangle and its
    // current category.
    if (!buildScenery(manager->getScenarioStickers())) return false;
    buildButtons();
    buildStrip();
    if (!_strip) return false;
    loadCategoryButton();
    refreshButtonCategory();
    loadStickReferenceArray();
    scheduleUpdate();

    const float H = getScreenSize().height;
    _map->runAction(
        eng::Sequence::create(eased(eng::MoveTo::create(2.0f, {0, H})),
                              eng::CallFunc::create(this, &StickerScene::endOfCartinaMove)));
    NUVRO_Bridge::sharedBridge()->trackScreen("Stickers Minigame");
    return true;
}

bool StickerScene::buildScenery(int scenario) {
    const Scenery* scenery = sceneryFor(scenario);
    if (!scenery) {
        // The hub offers three scenes only; anything else has nothing to show.
        ENG_LOGW("sticker album: no scene pictures for scenario %d", scenario);
        return false;
    }
    const float W = getScreenSize().width, H = getScreenSize().height;
    _map = eng::Sprite::create(scenery->map);
    if (!_map || _map->getContentSize().height <= 0) {
        ENG_LOGW("%s: the sticker scene's map cannot be shown", scenery->map);
        return false;
    }
    // Anchored at its top left corner and hung from the top edge, so x is the map's left edge and
    // runs from 0 down to window width minus map width.
    _map->setAnchorPoint({0, 1});
    _map->setScale(H / _map->getContentSize().height);
    _map->setPosition(-0.5f * _map->getBoundingBox().size.width, H);
    addChild(_map, 0);

    _parallax = scenery->parallax;
    _frontLayer = eng::Sprite::create(scenery->front);
    if (_frontLayer && _frontLayer->getContentSize().height > 0) {
        _frontLayer->setScale(H / _frontLayer->getContentSize().height);
        _frontLayer->setAnchorPoint({0, 0});
        const float width = _frontLayer->getBoundingBox().size.width;
        _frontLayerRest = {scenery->frontOfWidth * W + scenery->frontOfLayer * width, 0};
        _frontLayer->setPosition(_frontLayerRest);
        addChild(_frontLayer, 0);
    } else {
        _frontLayer = nullptr;
    }
    return true;
}

void StickerScene::buildButtons() {
    const float W = getScreenSize().width, H = getScreenSize().height;
    const bool tall = aspectRatio(getScreenSize()) >= 1.69f;
    _backButton = NUVRO_ButtonDoubleConfirm::create("btn_backward.png");
    if (_backButton) {
        _backButton->setSelectorDoubleConfirm(this, &StickerScene::menuBackwardCallback);
        _backButton->setScale(W / (_backButton->getContentSize().width * 6));
        _backButton->setPosition(0.1f * W, (tall ? 0.06f : 0.075f) * H);
        addChild(_backButton, 1);
    }
    _modeButton = NUVRO_Button::create(_mode == MODE_FREE ? "btn_ContoniStikers_ON.png"
                                                          : "btn_ContoniStikers_OFF.png");
    if (_modeButton) {
        // Stays off until endOfCartinaMove, so the mode cannot be changed while the map is still
        // sliding in.
        _modeButton->setEnabled(false);
        _modeButton->setSelectorRelease(this, &StickerScene::changeModality);
        _modeButton->setScale(W / (_modeButton->getContentSize().width * 6));
        _modeButton->setPosition(0.9f * W, (tall ? 0.065f : 0.085f) * H);
        addChild(_modeButton, 1);
    }
}

void StickerScene::buildStrip() {
    _stripRect = stripRectFor(getScreenSize());
    _stripBar = eng::Sprite::create("barra_scorrimento-stikers.png");
    if (_stripBar && _stripBar->getContentSize().width > 0 &&
        _stripBar->getContentSize().height > 0) {
        _stripBar->setAnchorPoint({0, 0});
        _stripBar->setScale(_stripRect.size.width / _stripBar->getContentSize().width,
                            _stripRect.size.height / _stripBar->getContentSize().height);
        _stripBar->setPosition(0, 0.99f * _stripRect.origin.y);
        addChild(_stripBar, 0);
    } else {
        _stripBar = nullptr;
    }
    _strip = ScrollViewLayer::create(_configuration, _stripRect, nullptr);
    if (!_strip) return;
    addChild(_strip);
    _strip->setPosition(_stripRect.origin);
    _categoryNumber = 1;
}

void StickerScene::onEnter() {
    NUVRO_PageLayer::onEnter();
    _startTime = nowInSeconds();
}

// ---------------------------------------------------------------------------
// The map

void StickerScene::setNewPositionCartina(eng::Vec2 position) {
    if (!_map) return;
    const float W = getScreenSize().width, H = getScreenSize().height;
    const float width = _map->getBoundingBox().size.width;
    const float mx = _margin.x * _map->getScaleX();
    // Keeps the window covered: with W = 1000 and a map 3000 wide, x stays between -2000 and 0.
    // For a map narrower than the window, min makes both bounds 0, as clamp needs a lower bound
    // that does not exceed the upper.
    const float x = std::clamp(position.x, std::min(0.0f, W - width), 0.0f);
    // The margin is a band at either end of the map. With a map scale of 1 it is 50 wide: at x =
    // -20 nearLeft is -30, and at x = -1990 (map 3000, window 1000) nearRight is 40. update uses
    // the signed value to push the map back out of the band.
    const float nearLeft = -(mx + x);
    const float nearRight = W - (width + x - mx);
    if (nearLeft < 0)
        _overshoot.x = nearLeft;
    else if (nearRight > 0)
        _overshoot.x = nearRight;
    else
        _overshoot.x = 0;
    _overshoot.y = 0;
    _map->setPosition(x, H);
    if (_frontLayer)
        _frontLayer->setPosition(_frontLayerRest.x + x * _parallax, _frontLayer->getPositionY());
}

void StickerScene::endOfCartinaMove() {
    if (_modeButton) _modeButton->setEnabled(true);
    _mapMoving = false;
}

void StickerScene::update(float dt) {
    if (!_map) return;
    const eng::Vec2 map = _map->getPosition();
    // While a finger or the opening slide moves the map, only its speed and direction are
    // recorded. The last values measured before _mapMoving turns false start the glide, so a
    // finger that stops before lifting leaves no glide.
    if (_mapMoving) {
        if (dt > 0) _speed = (map - _lastMapPosition).length() / dt;
        _direction = (map - _lastMapPosition).normalized();
        _lastMapPosition = map;
        return;
    }
    const float W = getScreenSize().width;
    // Carrying a sticker near a side scrolls the map. In a window 1000 wide it shifts 20 points
    // left per frame when x is above 900, and 20 right when x is below 100.
    if (_currentDress) {
        const float x = _currentDress->getPositionX();
        if (x > (1 - kEdgeShare) * W) setNewPositionCartina({map.x - kEdgeScroll * W, map.y});
        if (x < kEdgeShare * W) setNewPositionCartina({map.x + kEdgeScroll * W, map.y});
        return;
    }
    _speed = std::min(_speed, kMaxGlideSpeed);
    float step = _direction.x * _speed * dt;
    // Applied per frame, not per second: 1500 becomes 1350, then 1215, and about a tenth is left
    // after 22 frames.
    _speed *= kGlideFriction;
    // Brings the map back from the margin band, faster the deeper it is: an overshoot of -30 adds
    // -30 * 6 / 50 = -3.6 points per frame. _margin must not be zero, as its length is the
    // divisor.
    if (_overshoot.x != 0 || _overshoot.y != 0) step += _overshoot.x * 6 / _margin.length();
    setNewPositionCartina({map.x + step, map.y});
}

// ---------------------------------------------------------------------------
// Strip categories

NUVRO_TouchObject* StickerScene::addCategoryButton(NUVRO_TouchObject* button, eng::Vec2 place,
                                                   float divisor) {
    if (!button) return nullptr;
    const float width = button->getContentSize().width;
    if (width > 0) button->setScale(_stripRect.size.width / (divisor * width));
    button->setDiscardTouchOnAlphaChannel(false);
    button->setVisible(false);
    button->setPosition(place);
    addChild(button, 1);
    _categoryButtons.push_back(button);
    return button;
}

void StickerScene::loadCategoryButton() {
    if (_mode == MODE_WALL) {
        _strip->loadCategory(GameManager::sharedInstance()->getMuroStickers());
        return;
    }
    const eng::Rect& R = _stripRect;
    const eng::Vec2 left{R.origin.x + 0.12f * R.size.width, 0.98f * R.origin.y};
    const eng::Vec2 right{R.origin.x + 0.88f * R.size.width, 0.98f * R.origin.y};
    const float r = aspectRatio(getScreenSize());
    const float divisor = r < 1.43f ? 6.0f : (r < 1.69f ? 5.0f : 4.5f);
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();

    // The button list becomes: left blank, K left icons, K right icons, right blank. With three
    // categories these are indices 0, 1 to 3, 4 to 6 and 7. The blanks stand at the two ends,
    // where there is no further category.
    if (NUVRO_TouchObject* empty = addCategoryButton(
            NUVRO_TouchObject::create("tastoSX_scorrimento-stikers-vuoto.png"), left, divisor))
        empty->setNotPassThrough(true);
    std::vector<const configCategory*> shown;
    for (const auto& [id, category] : _configuration->getCategories())
        if (category->type != CATEGORY_BODY) shown.push_back(category.get());
    _categoryCount = static_cast<int>(shown.size());
    for (int side = 0; side < 2; ++side) {
        for (const configCategory* category : shown) {
            const std::string frame = category->iconFile + (side == 0 ? "_sx" : "_dx");
            NUVRO_TouchObject* button =
                NUVRO_TouchObject::createWithSpriteFrame(frames.getSpriteFrameByName(frame));
            if (!button) {
                // Keep the numbering of the buttons: an icon that cannot be shown is blank.
                ENG_LOGW("miniature_stickers.plist: no category icon %s", frame.c_str());
                button =
                    NUVRO_TouchObject::create(side == 0 ? "tastoSX_scorrimento-stikers-vuoto.png"
                                                        : "tastoDX_scorrimento-stikers-vuoto.png");
            }
            if (!addCategoryButton(button, side == 0 ? left : right, divisor)) continue;
            if (side == 0)
                button->setSelectorRelease(this, &StickerScene::pressedPreviousCategory);
            else
                button->setSelectorRelease(this, &StickerScene::pressedNextCategory);
        }
    }
    if (NUVRO_TouchObject* empty = addCategoryButton(
            NUVRO_TouchObject::create("tastoDX_scorrimento-stikers-vuoto.png"), right, divisor))
        empty->setNotPassThrough(true);
}

void StickerScene::refreshButtonCategory() {
    if (_mode == MODE_WALL) return;
    const int n = _categoryNumber, K = _categoryCount;
    // Left icon i and right icon K + i both belong to category i, so these two show the neighbours
    // of category n. With K = 3 and n = 1 they are 0 (blank) and 5 (right icon of category 2);
    // with n = 3 they are 2 and 7 (blank).
    const int shownLeft = n - 1, shownRight = n + K + 1;
    for (int i = 0; i < static_cast<int>(_categoryButtons.size()); ++i) {
        NUVRO_TouchObject* button = _categoryButtons[i];
        const bool shown = i == shownLeft || i == shownRight;
        button->setVisible(shown);
        if (shown) button->setTag(kCategoryButtonTag + i);
    }
}

void StickerScene::pressedNextCategory(eng::Ref*) {
    playEffect("tap.mp3");
    if (_categoryNumber < _categoryCount) {
        ++_categoryNumber;
        refreshButtonCategory();
    }
    switchCategory(_categoryNumber);
}

void StickerScene::pressedPreviousCategory(eng::Ref*) {
    playEffect("tap.mp3");
    if (_categoryNumber > 1) {
        --_categoryNumber;
        refreshButtonCategory();
    }
    switchCategory(_categoryNumber);
}

// The references belong to the category on show, so they are dropped and rebuilt. The strip must
// load first, since loadStickReferenceArray asks it for the current category and greys its
// thumbnails. Stickers already placed stay in _placed.
void StickerScene::switchCategory(int number) {
    _references.clear();
    _strip->loadCategory(number);
    loadStickReferenceArray();
}

// ---------------------------------------------------------------------------
// Reference stickers

bool StickerScene::isHeroCategory() const {
    const configCategory* category = _configuration->getCategoryById(_strip->getCurrentCategory());
    return category && category->type == CATEGORY_MODEL;
}

// Draws a dressed hero into an image and stores it as a texture under key. It changes the body,
// face and colour held by GameManager, so each caller saves these before and puts them back after.
// Gives nullptr when the configuration, the node or the image is not available.
eng::Texture2D* StickerScene::renderHero(modelCharacter& hero, const std::string& key) {
    GameManager* manager = GameManager::sharedInstance();
    modelPackConfig* dressUp = manager->getCurrentConfig();
    modelCharacterConfig* config =
        dressUp ? dressUp->findModelCharacterConfig(hero.getCharacterTypeId()) : nullptr;
    if (!config) return nullptr;
    manager->takeShapesAndColorFrom(hero);
    eng::RefPtr<CharacterNode> node = CharacterNode::create(config, &hero);
    if (!node) return nullptr;
    eng::RefPtr<eng::Image> image = node->createImage();
    if (!image) return nullptr;
    eng::TextureCache* cache = eng::Director::getInstance()->getTextureCache();
    // An older picture under the same key goes first, so that addImage stores the hero as dressed
    // now.
    cache->removeTextureForKey(key);
    return cache->addImage(image.get(), key);
}

void StickerScene::addReferenceHero(modelCharacter& hero, int collectionIndex, int categoryId) {
    const std::string key = ScrollViewLayer::heroTextureKey(categoryId, collectionIndex);
    eng::Texture2D* texture = renderHero(hero, key);
    Sticker* sticker = texture ? Sticker::create(texture) : nullptr;
    if (!sticker || sticker->getContentSize().height <= 0) return;
    const float H = getScreenSize().height;
    // The key serves as the filename, by which CreateSticker gets from a thumbnail to its
    // reference and to the texture.
    sticker->setfilename(key);
    sticker->setIdObject(_referenceCounter);
    // The tag is the hero's id: CreateSticker looks the hero up by it, and tintThumbnailOf
    // compares it with the thumbnails' ids.
    sticker->setTag(hero.getIdObject());
    // Full window height once the map's own scale is applied: with H = 768, a picture 512 high and
    // a map scale of 0.75 this is 2, and 2 * 0.75 * 512 = 768. OldScale below keeps 0.5 or 0.6 of
    // it as the size at rest.
    sticker->setScale(H / (sticker->getContentSize().height * _map->getScaleX()));
    sticker->setSoundName("pirata");
    sticker->setHasAnimation(false);
    sticker->setOldScale(sticker->getScaleX() * heroRestShare(hero.getCharacterTypeId()));
    _references.emplace_back(sticker);
    ++_referenceCounter;
}

void StickerScene::addReferenceSticker(const configObject& object) {
    Sticker* sticker = Sticker::create(object.frontFile);
    if (!sticker || sticker->getContentSize().height <= 0) return;
    const float H = getScreenSize().height;
    sticker->setFinalPosition({object.offsetx, object.offsety});
    sticker->setShapeName(object.backFile);
    sticker->setIdObject(_referenceCounter);
    sticker->setTag(object.id);
    sticker->setScale(H / (sticker->getContentSize().height * _map->getScaleX()) * object.scale);
    // The rest scale is kept apart, since CreateSticker sets the live scale to 0 and dragCarried
    // computes it anew from this one.
    sticker->setOldScale(sticker->getScaleX());
    sticker->setHasAnimation(object.animation);
    sticker->setSoundName(object.soundName);
    _references.emplace_back(sticker);
    ++_referenceCounter;
    if (_mode == MODE_WALL) addSilhouette(*sticker);
}

void StickerScene::addSilhouette(const Sticker& sticker) {
    eng::Sprite* silhouette = eng::Sprite::create(sticker.getShapeName());
    if (!silhouette) return;
    const float H = getScreenSize().height;
    silhouette->setPosition(sticker.getFinalPosition());
    silhouette->setColor(eng::Color3B::black());
    // Uses the same perspective formula as dragCarried, at the height of the target, so the
    // silhouette has nearly the size the sticker has when it snaps. The map must already be in
    // place, as y is read in world coordinates.
    const float y = _map->convertToWorldSpace(sticker.getFinalPosition()).y;
    silhouette->setScale(perspectiveScale(sticker.getScaleX(), y, H));
    silhouette->setTag(sticker.getTag());
    _map->addChild(silhouette, kSilhouetteZOrder);
    _silhouettes.emplace_back(silhouette);
}

void StickerScene::loadStickReferenceArray() {
    _referenceCounter = 0;
    GameManager* manager = GameManager::sharedInstance();
    configCategory* category =
        _mode == MODE_WALL ? _configuration->getCategoryByIndex(manager->getMuroStickers() - 1)
                           : _configuration->getCategoryByIndex(_strip->getCurrentCategory() - 1);
    if (!category) return;
    const std::size_t first = _references.size();
    if (category->type == CATEGORY_MODEL && _heroes) {
        const std::vector<modelCharacter*> heroes = _heroes->getCharacters();
        // True for an empty collection as well as for one where each hero is deleted.
        // _messageShown keeps the notice to once per page, however often the category is opened.
        if (!_messageShown && std::none_of(heroes.begin(), heroes.end(),
                                           [](modelCharacter* h) { return !h->getDeleted(); })) {
            showMessageBox(NUVRO_LocalizedString("ciurma_vuota", "ciurma vuota"), 4, "", false,
                           false, 0);
            _messageShown = true;
        }
        // The newest heroes first, under the keys the strip gives their thumbnails
        // (their places in the whole collection).
        std::vector<int> alive;
        for (int i = 0; i < static_cast<int>(heroes.size()); ++i)
            if (!heroes[i]->getDeleted()) alive.push_back(i);
        const int count = static_cast<int>(alive.size());
        // addReferenceHero leaves the look of the last drawn hero in GameManager, so the current
        // one is saved here and restored after the loop.
        const int body = manager->getCurrentBodyType();
        const int head = manager->getCurrentFaceType();
        const eng::Color3B color = manager->getCurrentBodyColor();
        // Starts at the newest and stops after kMaxHeroes. If the limit were 3 and five heroes
        // were alive, it would take places 4, 3 and 2 of alive; with fewer heroes than the limit,
        // max stops it at 0.
        for (int i = count - 1; i >= std::max(0, count - kMaxHeroes); --i)
            addReferenceHero(*heroes[alive[i]], alive[i], category->id);
        manager->setCurrentBodyType(body);
        manager->setCurrentFaceType(head);
        manager->setCurrentBodyColor(color);
    } else if (category->type != CATEGORY_MODEL) {
        for (const auto& [order, object] : category->getOrderedMap())
            addReferenceSticker(*object);
    }
    for (std::size_t i = first; i < _references.size(); ++i)
        if (placedWithTag(_references[i]->getTag()) == kMaxCopies)
            disableScrollButton(_references[i].get());
}

// ---------------------------------------------------------------------------
// Lookups

int StickerScene::placedCopies(const std::string& fileName) const {
    return static_cast<int>(std::count_if(_placed.begin(), _placed.end(), [&](const auto& s) {
        return s->getfilename() == fileName;
    }));
}

int StickerScene::placedWithTag(int tag) const {
    return static_cast<int>(std::count_if(_placed.begin(), _placed.end(),
                                          [&](const auto& s) { return s->getTag() == tag; }));
}

Sticker* StickerScene::referenceFor(const std::string& fileName) const {
    for (const auto& sticker : _references)
        if (sticker->getfilename() == fileName) return sticker.get();
    return nullptr;
}

NUVRO_TouchObject* StickerScene::thumbnailWithId(int id) const {
    if (!_strip) return nullptr;
    for (NUVRO_TouchObject* thumbnail : _strip->getImages())
        if (thumbnail->getIdObject() == id) return thumbnail;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Taking, carrying and dropping

Sticker* StickerScene::CreateSticker(NUVRO_TouchObject* thumbnail) {
    // One sticker is carried at a time. The return value is the reference, which onTouchMoved
    // looks up in _references; the sticker in hand is _currentDress, and in free mode these two
    // differ.
    if (!thumbnail || _currentDress) return nullptr;
    const std::string& file = thumbnail->getfilename();
    if (placedCopies(file) > kMaxCopies - 1) return nullptr;
    Sticker* reference = referenceFor(file);
    if (!reference) return nullptr;
    _previousTouch = _currentTouch;

    if (_mode == MODE_WALL) {
        _currentDress = reference;
        reference->setLocalZOrder(kCarriedZOrder);
        // Invisible until the next move, when dragCarried gives it the scale for its height on the
        // screen.
        reference->setScale(0);
        reference->setVisible(true);
        reference->ShowShadow();
        addChild(reference, kCarriedZOrder);
        disableScrollButton(reference);
        playEffect("peel.mp3");
        return reference;
    }

    Sticker* copy = nullptr;
    if (isHeroCategory()) {
        modelCharacter* hero = _heroes ? _heroes->getCharacterByID(reference->getTag()) : nullptr;
        GameManager* manager = GameManager::sharedInstance();
        const int body = manager->getCurrentBodyType();
        const int head = manager->getCurrentFaceType();
        const eng::Color3B color = manager->getCurrentBodyColor();
        eng::Texture2D* texture = hero ? renderHero(*hero, reference->getfilename()) : nullptr;
        manager->setCurrentBodyType(body);
        manager->setCurrentFaceType(head);
        manager->setCurrentBodyColor(color);
        copy = texture ? Sticker::create(texture) : nullptr;
        if (copy) copy->setfilename(reference->getfilename());
    } else {
        copy = Sticker::create(reference->getfilename());
    }
    if (!copy) return nullptr;
    copy->setShapeName(reference->getShapeName());
    copy->setOldScale(reference->getOldScale());
    copy->setPosition(reference->getPosition());
    copy->setTag(reference->getTag());
    copy->setHasAnimation(reference->getHasAnimation());
    copy->setSoundName(reference->getSoundName());
    copy->setScale(0);
    addChild(copy, kCarriedZOrder);
    _currentDress = copy;
    copy->ShowShadow();
    copy->setSelectorPressed(this, &StickerScene::stickerMove);
    // Listed at once, so the limit check on the next line counts this copy; dropCarried takes it
    // out again if it goes back to the strip.
    _placed.emplace_back(copy);
    if (placedCopies(file) == kMaxCopies) disableScrollButton(reference);
    playEffect("peel.mp3");
    return reference;
}

bool StickerScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // A second finger is refused while a sticker is carried, so it cannot replace _touchId and
    // take over the drag.
    if (_currentDress) return false;
    const eng::Vec2 location = touch->getLocation();
    _touchId = touch->getId();
    _currentTouch = location;
    _touchActive = true;
    _touchBeganInStrip = _stripRect.containsPoint(location);
    _previousTouch = _currentTouch;
    if (_touchBeganInStrip) {
        _mapMoving = false;
        releaseMapTouch();
    } else {
        // In free mode a touch on a placed sticker is left to stickerMove and must not drag the
        // map as well. On the wall, snapped stickers stay where they are, so a touch on them moves
        // the map.
        bool onSticker = false;
        if (_mode == MODE_FREE)
            for (const auto& sticker : _placed)
                if (sticker->containsTouchLocation(location)) onSticker = true;
        if (!onSticker) {
            _mapMoving = true;
            _mapTouch = touch;
        }
    }
    if (_won) {
        const std::vector<eng::RefPtr<Sticker>> placed = _placed;
        for (const auto& sticker : placed)
            if (sticker->containsTouchLocation(location)) animateStickerWithSound(sticker.get());
    }
    return true;
}

void StickerScene::releaseMapTouch() {
    _mapTouch.reset();
}

void StickerScene::onTouchMoved(eng::Touch* touch, eng::Event*) {
    const eng::Vec2 location = touch->getLocation();
    _touchInStrip = _stripRect.containsPoint(location);
    // The map follows its own touch by the distance that touch moved since its last event. While a
    // sticker is carried the map stays put here, and update scrolls it at the edges.
    if (!_touchInStrip && _mapTouch) {
        if (!_currentDress && _map)
            setNewPositionCartina(_map->getPosition() +
                                  (_mapTouch->getLocation() - _mapTouch->getPreviousLocation()));
        return;
    }
    if (touch->getId() != _touchId) return;
    // A thumbnail becomes a sticker only when the touch began in the strip, the strip reports the
    // exit, and one of its images is current. _touchActive is false after a snap, so the same
    // touch cannot take a second sticker.
    if (_touchBeganInStrip && _strip->getTouchExit() && _strip->getCurrentObject() >= 0 &&
        !_currentDress && _touchActive) {
        _currentTouch = location;
        Sticker* reference = CreateSticker(thumbnailWithId(_strip->getCurrentObject()));
        const auto found = std::find_if(_references.begin(), _references.end(),
                                        [&](const auto& s) { return s.get() == reference; });
        if (found != _references.end())
            _currentIndex = static_cast<int>(found - _references.begin());
        if (_currentDress) _currentDress->setPosition(_currentTouch);
        _previousTouch = _currentTouch;
        return;
    }
    if (!_currentDress) return;
    dragCarried(location);
    if (_currentDress) _previousTouch = _currentTouch;
}

void StickerScene::dragCarried(eng::Vec2 location) {
    const float H = getScreenSize().height;
    _currentTouch = location;
    // The sticker moves by the finger's step instead of jumping to the finger, so one lifted
    // off-centre keeps its place under it.
    const eng::Vec2 delta = _currentTouch - _previousTouch;
    Sticker* sticker = _currentDress.get();
    sticker->setPosition(sticker->getPosition() + delta);
    // On the page the map's scale is not inherited, so it is multiplied in: an OldScale of 1, a
    // map scale of 0.5 and a height of a tenth of the window give 0.5.
    sticker->setScale(
        perspectiveScale(sticker->getOldScale() * _map->getScaleX(), sticker->getPositionY(), H));
    if (_mode == MODE_FREE) {
        if (delta.x < -kTurnDistance) sticker->setFlipStickers(true);
        if (delta.x > kTurnDistance) sticker->setFlipStickers(false);
        return;
    }
    // Compared in map coordinates, because FinalPosition is given in them. In a window 768 high
    // the sticker snaps below 69.12 units, while it is still being dragged and without waiting for
    // the finger to lift.
    const eng::Vec2 onMap = _map->convertToNodeSpace(convertToWorldSpace(sticker->getPosition()));
    if (Sticker::DistanceBetweenTwoPoints(onMap, sticker->getFinalPosition()) <
        H * Sticker::kHitFraction)
        snapCarried();
}

void StickerScene::snapCarried() {
    eng::RefPtr<Sticker> sticker = _currentDress;
    if (_currentIndex >= 0 && _currentIndex < static_cast<int>(_references.size()) &&
        _references[_currentIndex].get() == sticker.get())
        _references.erase(_references.begin() + _currentIndex);
    else
        removeFrom(_references, sticker.get());
    _placed.push_back(sticker);
    // Divides out the map's scale, which the sticker inherits from now on, so its size on the
    // screen does not jump: 0.6 on the page becomes 1.2 under a map scale of 0.5.
    const float scale = sticker->getScaleX() / _map->getScaleX();
    sticker->removeFromParentAndCleanup(false);
    _map->addChild(sticker.get(), kCarriedZOrder);
    sticker->setPosition(sticker->getFinalPosition());
    sticker->setScale(scale);
    sticker->HideShadow();
    sticker->setLocalZOrder(kSnappedZOrder);
    sticker->setIsFinalPosition(true);
    for (const auto& silhouette : _silhouettes)
        if (silhouette->getTag() == sticker->getTag()) silhouette->setVisible(false);
    animateStickerWithSound(sticker.get());
    playEffect("goccia.mp3");
    disableScrollButton(sticker.get());
    _currentDress.reset();
    // The finger may still be down; with _touchActive false its further moves cannot pull another
    // sticker.
    _touchActive = false;
    _touchId = 0;
    // On the wall _references holds the stickers still to be placed, so an empty list means the
    // picture is complete.
    if (_references.empty()) {
        _won = true;
        showWinPanel();
    }
}

void StickerScene::onTouchEnded(eng::Touch* touch, eng::Event*) {
    // _currentTouch is not updated while the map is dragged, so for such a touch this tests the
    // point where it began. A map drag that ends over the strip therefore still stops here.
    _touchInStrip = _stripRect.containsPoint(_currentTouch);
    if (!_touchInStrip && _mapTouch) {
        _mapMoving = false;
        if (touch->getId() == 0) releaseMapTouch();
    }
    if (touch->getId() != _touchId || !_currentDress) return;
    _touchActive = false;
    _touchId = 0;
    dropCarried();
}

void StickerScene::dropCarried() {
    eng::RefPtr<Sticker> sticker = _currentDress;
    const eng::Rect box = sticker->getBoundingBox();
    sticker->removeFromParentAndCleanup(false);
    if (_mode == MODE_WALL) {
        playEffect("boing.mp3");
        // The sticker missed its place but is still in _references, so its thumbnail is lit again
        // and it can be taken once more.
        enableScrollButton(sticker.get());
    } else if (box.getMaxY() < _stripRect.origin.y + 0.5f * _stripRect.size.height) {
        // Reached when the sticker's top edge is below the middle of the strip; in a window 1000
        // high with a ratio of 2 that is 780 + 115 = 895.
        const eng::Vec2 onMap =
            _map->convertToNodeSpace(convertToWorldSpace(sticker->getPosition()));
        _map->addChild(sticker.get(), kCarriedZOrder);
        sticker->setPosition(onMap);
        sticker->setScale(sticker->getScaleX() / _map->getScaleX(),
                          sticker->getScaleY() / _map->getScaleY());
        playEffect("goccia.mp3");
        const eng::Size area = _map->getContentSize();
        sticker->setPosition(std::clamp(sticker->getPositionX(), 0.0f, area.width),
                             std::clamp(sticker->getPositionY(), 0.0f, area.height));
        for (const auto& placed : _placed)
            placed->updatePriorityTouch(Sticker::kTouchPriority);
        sticker->updatePriorityTouch(kTopStickerPriority);
        animateStickerWithSound(sticker.get());
    } else {
        // Let go over the strip, the copy is given back. Leaving _placed lowers the count that
        // CreateSticker checks.
        enableScrollButton(sticker.get());
        removeFrom(_placed, sticker.get());
    }
    _currentDress.reset();
}

void StickerScene::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
    // A cancelled touch is treated as a release, so the sticker does not stay in hand and block
    // the page.
    onTouchEnded(touch, event);
}

void StickerScene::stickerMove(eng::Ref* sender) {
    auto* sticker = dynamic_cast<Sticker*>(sender);
    // Only a sticker lying on the map can be lifted, and only when nothing is carried. It is
    // already in _placed, so lifting it does not add to the count of copies.
    if (!sticker || _currentDress || sticker->getParent() != _map) return;
    eng::RefPtr<Sticker> keep = sticker;
    _currentDress = sticker;
    const eng::Vec2 world = _map->convertToWorldSpace(sticker->getPosition());
    sticker->removeFromParentAndCleanup(false);
    // The reverse of the drop: the position goes through world space and the map's scale is
    // multiplied in, so nothing jumps or changes size with the new parent. The world position is
    // read before the removal.
    sticker->setPosition(convertToNodeSpace(world));
    sticker->setScale(sticker->getScaleX() * _map->getScaleX(),
                      sticker->getScaleY() * _map->getScaleY());
    sticker->ShowShadow();
    addChild(sticker, kCarriedZOrder);
    playEffect("peel.mp3");
}

// ---------------------------------------------------------------------------
// Animation and sound

void StickerScene::animateStickerWithSound(Sticker* sticker) {
    // While the flag is set further calls do nothing, so taps neither stack animations nor repeat
    // the sound. endAnim clears it as the last step of the sequence.
    if (!sticker || sticker->getAnimating()) return;
    sticker->setAnimating(true);
    const std::string sound = sticker->getSoundName();
    // Stickers with this sound name get one of five laughs at random: a random value of 7 gives 7
    // % 5 + 1 = 3, so risata_3.mp3.
    if (sound == "pirata")
        playEffect("risata_" + std::to_string(eng::Random::next() % 5 + 1) + ".mp3");
    else if (!sound.empty())
        playEffect(sound);

    eng::CallFunc* done = eng::CallFunc::create(sticker, &Sticker::endAnim);
    if (!sticker->getHasAnimation()) {
        sticker->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), done));
        return;
    }
    const eng::Size box = sticker->getBoundingBox().size;
    const float h = box.height, w = box.width;
    eng::ActionInterval* moves = nullptr;
    // The low two bits pick 0 to 3, with 0 going to default. Each set of moves must end where it
    // began, or the sticker would drift away with repeated taps.
    switch (eng::Random::next() & 3u) {
    case 1:
        moves = eng::Sequence::create(eased(eng::RotateTo::create(0.4f, 8)),
                                      eased(eng::RotateTo::create(0.4f, -8)),
                                      eased(eng::RotateTo::create(0.2f, 0)));
        break;
    case 2:
        // Steps of 0.2, -0.4, 0.4 and -0.2 add up to 0; the sticker swings between 0.2 of its
        // height above and below its place.
        moves = eng::Sequence::create(eased(eng::MoveBy::create(0.8f, {0, 0.2f * h})),
                                      eased(eng::MoveBy::create(0.8f, {0, -0.4f * h})),
                                      eased(eng::MoveBy::create(0.8f, {0, 0.4f * h})),
                                      eased(eng::MoveBy::create(0.8f, {0, -0.2f * h})));
        break;
    case 3:
        moves = eng::Sequence::create(eased(eng::MoveBy::create(0.8f, {0.4f * w, 0})),
                                      eased(eng::MoveBy::create(0.8f, {-0.2f * w, 0})),
                                      eased(eng::MoveBy::create(0.8f, {-0.4f * w, 0})),
                                      eased(eng::MoveBy::create(0.8f, {0.2f * w, 0})));
        break;
    default: {
        const float scale = sticker->getScaleX();
        moves = eng::Sequence::create(eased(eng::ScaleTo::create(0.6f, scale * 1.2f)),
                                      eased(eng::ScaleTo::create(0.6f, scale)));
        break;
    }
    }
    sticker->runAction(eng::Sequence::create(moves, done));
}

// ---------------------------------------------------------------------------
// Strip thumbnails

void StickerScene::tintThumbnailOf(const Sticker* sticker, uint8_t opacity, uint8_t grey) {
    if (!sticker) return;
    // The sticker's tag equals the id of its thumbnail. When the strip has no such thumbnail,
    // nothing happens.
    if (NUVRO_TouchObject* thumbnail = thumbnailWithId(sticker->getTag())) {
        thumbnail->setOpacity(opacity);
        thumbnail->setColor({grey, grey, grey});
    }
}

void StickerScene::disableScrollButton(Sticker* sticker) {
    tintThumbnailOf(sticker, 220, 130);
}

void StickerScene::enableScrollButton(Sticker* sticker) {
    tintThumbnailOf(sticker, 255, 255);
}

// ---------------------------------------------------------------------------
// Win panel

void StickerScene::showWinPanel() {
    const float W = getScreenSize().width, H = getScreenSize().height;
    _winRays = eng::Sprite::create("Win_raggi.png");
    _winPicture = eng::Sprite::create("Win_MammaFelice.png");
    playEffect("applausi.mp3");
    if (_winRays && _winRays->getContentSize().height > 0) {
        _winRays->setPosition(0.5f * W, 0.5f * H);
        _winRays->setOpacity(0);
        _winRays->setScale(H / _winRays->getContentSize().height);
        addChild(_winRays, kWinZOrder);
        // Half a second in, five of turning and half a second out. The picture below takes the
        // same 6 seconds, and hideWinPanel at the end removes both.
        _winRays->runAction(eng::Sequence::create(
            eng::FadeIn::create(0.5f), eng::RotateBy::create(5.0f, 120), eng::FadeOut::create(0.5f),
            eng::CallFunc::create(this, &StickerScene::hideWinPanel)));
    }
    if (_winPicture && _winPicture->getContentSize().height > 0) {
        _winPicture->setPosition(0.5f * W, 0.5f * H);
        _winPicture->setOpacity(0);
        _winPicture->setScale(H / _winPicture->getContentSize().height * 0.5f);
        addChild(_winPicture, kWinZOrder);
        _winPicture->runAction(eng::Sequence::create(
            eng::FadeIn::create(0.5f), eng::DelayTime::create(5.0f), eng::FadeOut::create(0.5f)));
    }
    if (_strip) _strip->runAction(eased(eng::MoveTo::create(1.0f, {_strip->getPositionX(), H})));
    if (_stripBar)
        _stripBar->runAction(eased(eng::MoveTo::create(1.0f, {_stripBar->getPositionX(), H})));
    GameManager* manager = GameManager::sharedInstance();
    if (manager->getEnableStat()) {
        NUVRO_Bridge::sharedBridge()->trackEvent("End", manager->getStringKey(), "", 0);
        manager->setEnableStat(false);
    }
}

void StickerScene::hideWinPanel() {
    if (_winRays) _winRays->removeFromParentAndCleanup(true);
    if (_winPicture) _winPicture->removeFromParentAndCleanup(true);
    _winRays = nullptr;
    _winPicture = nullptr;
}

// ---------------------------------------------------------------------------
// Leaving

void StickerScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key == eng::KeyCode::Back) menuBackwardCallback(nullptr);
}

void StickerScene::menuBackwardCallback(eng::Ref*) {
    if (_currentDress) return;
    GameManager* manager = GameManager::sharedInstance();
    if (_mode == MODE_FREE) {
        const int64_t elapsed = nowInSeconds() - _startTime;
        const int value = static_cast<int>(std::clamp<int64_t>(
            elapsed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        NUVRO_Bridge::sharedBridge()->trackEvent("Stat", "GameTime " + manager->getStringKey(),
                                                 std::to_string(elapsed), value);
        // Free play has no winning moment, so half a minute on the page counts as an end, unless
        // the event has already gone out.
        if (elapsed >= 30 && manager->getEnableStat()) {
            NUVRO_Bridge::sharedBridge()->trackEvent("End", manager->getStringKey(), "", 0);
            manager->setEnableStat(false);
        }
    }
    runScene(GameManager::SCENE_MAIN, true, TRANSITION_CURTAIN);
}

void StickerScene::menuForwardCallback(eng::Ref*) {}

void StickerScene::changeModality(eng::Ref*) {
    // Switched off first, so a second press during the flip cannot change the mode back.
    if (_modeButton) _modeButton->setEnabled(false);
    GameManager* manager = GameManager::sharedInstance();
    manager->setModalitaStickers(manager->getModalitaStickers() == MODE_FREE ? MODE_WALL
                                                                             : MODE_FREE);
    runScene(GameManager::SCENE_STICKER, false, TRANSITION_FLIP);
}

} // namespace capecrew
