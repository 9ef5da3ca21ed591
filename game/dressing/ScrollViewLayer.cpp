/*
 * Runs a sideways scrolling strip of thumbnails for one category at a time, showing either saved
 * heroes rendered to textures or pieces taken from sprite sheets. loadCategory empties the strip
 * and refills it from left to right, with _runningX as the left edge of the next thumbnail. During
 * a touch the thumbnails' callbacks set _pressed first, and the scroller's own handlers then
 * decide whether the finger is scrolling, tapping, holding or leaving the strip. Holds and taps go
 * out through _onHold and _onRelease.
 */
#include "game/dressing/ScrollViewLayer.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/dressing/CharacterNode.h"
#include "game/shell/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace capecrew {

namespace {

constexpr const char* kStickerSheet = "miniature_stickers.plist";
// The order matters: loadSheets picks a sheet by the character id minus one.
constexpr const char* kMemberSheets[] = {"superhero_bimbo.plist", "superhero_bimba.plist",
                                         "superhero_donna.plist", "superhero_uomo.plist"};
constexpr const char* kTickSound = "pong.mp3";
/// Fixed priority of the scroller's listener: after the page and the thumbnails.
constexpr int kListenerPriority = 1;
// showPieces gives back pieces 9 or 11, one step either side of this value, so the three have to
// change together.
constexpr int kThumbnailZOrder = 10;
/// Share of the view width a pressed finger may travel sideways and still tap.
constexpr float kTapTravel = 0.05f;
/// How far (points) a finger may move and still start a long press.
constexpr float kHoldReach = 3.0f;

// Longer side over shorter, so orientation does not matter: 1024 by 768 and 768 by 1024 both give
// 1.33. A zero side gives 1.
float aspectRatio(eng::Size size) {
    const float shorter = std::min(size.width, size.height);
    return shorter > 0 ? std::max(size.width, size.height) / shorter : 1.0f;
}

/// The node position and scale at which a saved hero of a type is rendered.
struct HeroRender {
    float y;
    float scale;
};
HeroRender heroRenderForType(int type) {
    switch (type) {
    case 2:
        return {200, 0.40f};
    case 3:
        return {200, 0.55f};
    case 4:
        return {225, 0.55f};
    default:
        return {200, 0.45f};
    }
}

} // namespace

ScrollViewLayer* ScrollViewLayer::create(modelCharacterConfig* configuration,
                                         eng::Rect viewRectangle, CharacterNode* character) {
    auto* scroller = new ScrollViewLayer();
    if (!scroller->initWithConfiguration(configuration, viewRectangle, character)) {
        delete scroller;
        return nullptr;
    }
    scroller->autorelease();
    return scroller;
}

// Which sheets were loaded depended on the mode and character at each loadCategory call, so the
// whole set is dropped here, after the thumbnails that show their frames have been removed.
ScrollViewLayer::~ScrollViewLayer() {
    _heroes.reset();
    _character = nullptr;
    removeAllChildren(true);
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : kMemberSheets)
        frames.removeSpriteFramesFromFile(sheet);
    frames.removeSpriteFramesFromFile(kStickerSheet);
}

bool ScrollViewLayer::initWithConfiguration(modelCharacterConfig* configuration,
                                            eng::Rect viewRectangle, CharacterNode* character) {
    if (!configuration || !ScrollView::init(viewRectangle.size, nullptr)) return false;
    // The page and the pieces on the character hear the same touches.
    replaceTouchListener(createTouchListener(false), kListenerPriority);
    _screenSize = eng::Director::getInstance()->getWinSize();
    clearHold();
    // Scroll distance between two tick sounds, cut to whole points: a window 1140 points wide
    // gives 300.
    _tickDistance = static_cast<int>(_screenSize.width / 3.8f);
    setDirection(eng::ScrollDirection::Horizontal);
    setDelegate(this);
    setContentSize(viewRectangle.size);
    _configuration = configuration;
    _viewRect = viewRectangle;
    _character = character;
    _currentCategory = 1;
    // Has to come last, since loading reads the configuration, view rectangle, screen size and
    // character stored above. The argument is a button number; a category found for it replaces
    // _currentCategory with its own id.
    loadCategory(1);
    return true;
}

// Category 2 and hero 5 give "image-2-5-5.png". makeHeroThumbnail uses the result both as the
// texture cache key and as the thumbnail's file name.
std::string ScrollViewLayer::heroTextureKey(int categoryId, int heroIndex) {
    char key[64];
    std::snprintf(key, sizeof key, "image-%d-%d-%d.png", categoryId, heroIndex, heroIndex);
    return key;
}

// --- Loading ----------------------------------------------------------------------------

void ScrollViewLayer::loadSheets() {
    GameManager* game = GameManager::sharedInstance();
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    if (game->getCurrentMode() == GameManager::GAME_STICKERS) {
        frames.addSpriteFramesWithFile(kStickerSheet);
        return;
    }
    const int member = game->getCurrentCharacterId();
    // An id outside 1 to 4 loads no sheet; the test also keeps the array index in range.
    if (member >= 1 && member <= 4) frames.addSpriteFramesWithFile(kMemberSheets[member - 1]);
}

void ScrollViewLayer::removeThumbnails() {
    for (NUVRO_TouchObject* thumbnail : _images)
        thumbnail->removeFromParentAndCleanup(true);
    _images.clear();
    // The pressed thumbnail is among those just removed, so the pointer must not outlive them.
    _pressed = nullptr;
}

void ScrollViewLayer::loadCategory(int buttonNumber) {
    loadSheets();
    removeThumbnails();
    // Buttons count from 1 and categories from 0. A button without a category leaves the strip
    // empty and _currentCategory unchanged.
    configCategory* category = _configuration->getCategoryByIndex(buttonNumber - 1);
    if (!category) return;
    _currentCategory = category->id;
    _runningX = _screenSize.width * 0.1f;
    if (category->type == CATEGORY_MODEL)
        showHeroes(category->id);
    else
        showPieces(*category);
    setContentOffset({0, getContentOffset().y});
    // Going back to the start is not scrolling: no tick for it.
    _lastOffset = 0;
    _scrolled = 0;
}

void ScrollViewLayer::showHeroes(int categoryId) {
    if (!_heroes) _heroes = eng::RefPtr<modelCollection>::adopt(new modelCollection());
    const std::vector<modelCharacter*> heroes = _heroes->getCharacters();
    std::vector<int> shown;
    for (int i = 0; i < static_cast<int>(heroes.size()); ++i) {
        if (!heroes[i]->getDeleted()) shown.push_back(i);
    }
    // Drawing a hero takes its shapes and colour through the game manager:
    // the page's own choices come back afterwards.
    GameManager* game = GameManager::sharedInstance();
    const int body = game->getCurrentBodyType();
    const int head = game->getCurrentFaceType();
    const eng::Color3B color = game->getCurrentBodyColor();
    int count = 0;
    // Walks from the end of the collection, so the last heroes come first. With five heroes and
    // number 2 deleted, the order is 4, 3, 1, 0, and those full collection indices become the tags
    // and texture keys. A hero that cannot be drawn still uses up one of the kMaxHeroes turns.
    for (auto it = shown.rbegin(); it != shown.rend() && count < kMaxHeroes; ++it, ++count) {
        NUVRO_TouchObject* thumbnail = makeHeroThumbnail(*heroes[*it], *it, categoryId);
        if (!thumbnail) continue;
        thumbnail->setIdObject(heroes[*it]->getIdObject());
        const float margin = aspectRatio(_screenSize) < 1.69f ? 0.15f : 0.13f;
        fitThumbnail(thumbnail, margin);
        addThumbnail(thumbnail, {_runningX, _viewRect.size.height / 1.8f}, *it, kThumbnailZOrder);
        // The bounding box includes the scale, so fitThumbnail has to run before this step. The
        // gap is a twentieth of the screen width.
        _runningX += thumbnail->getBoundingBox().size.width + _screenSize.width * 0.05f;
        setContentSize({_runningX, getContentSize().height});
    }
    game->setCurrentBodyType(body);
    game->setCurrentFaceType(head);
    game->setCurrentBodyColor(color);
}

NUVRO_TouchObject* ScrollViewLayer::makeHeroThumbnail(modelCharacter& hero, int index,
                                                      int categoryId) {
    GameManager* game = GameManager::sharedInstance();
    modelPackConfig* pack = game->getCurrentConfig();
    modelCharacterConfig* config =
        pack ? pack->findModelCharacterConfig(hero.getCharacterTypeId()) : nullptr;
    if (!config) return nullptr;
    // Must precede creating and drawing the node. The game manager keeps these values on every
    // return path below, and showHeroes puts the page's own back after its loop.
    game->takeShapesAndColorFrom(hero);
    eng::RefPtr<CharacterNode> node = CharacterNode::create(config, &hero);
    if (!node) return nullptr;
    const HeroRender render = heroRenderForType(hero.getCharacterTypeId());
    eng::RefPtr<eng::Image> image = node->createImage(150, render.y, 300, 500, render.scale);
    if (!image) return nullptr;
    const std::string key = heroTextureKey(categoryId, index);
    eng::TextureCache* cache = eng::Director::getInstance()->getTextureCache();
    // The key holds only category and index, so a hero whose look has changed comes back under the
    // same key. The old entry is removed first so that the new picture takes its place.
    cache->removeTextureForKey(key);
    eng::Texture2D* texture = cache->addImage(image, key);
    NUVRO_TouchObject* thumbnail = NUVRO_TouchObject::createWithTexture(texture);
    if (!thumbnail) return nullptr;
    thumbnail->setfilename(key);
    prepareThumbnail(thumbnail, hero.getIdObject());
    installCallbacks(thumbnail);
    return thumbnail;
}

void ScrollViewLayer::showPieces(const configCategory& category) {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    const float fraction = aspectRatio(_screenSize) < 1.69f ? 0.32f : 0.30f;
    int position = 0;
    for (const auto& [order, object] : category.getOrderedMap()) {
        ++position; // skipped pieces keep their place in the numbering
        // A piece with an owner is shown only while that owner is visible on the character;
        // without a character, owned pieces are left out. An ownerId below 1 means the piece
        // depends on nothing.
        if (object->ownerId >= 1 && !(_character && _character->isVisible(object->ownerId)))
            continue;
        const std::string& front = object->frontFile;
        // Frames are looked up by file name without its last four characters: "hat.png" becomes
        // "hat". A name of four characters or fewer has nothing left to look up and gives a null
        // frame.
        eng::SpriteFrame* frame =
            front.size() > 4 ? frames.getSpriteFrameByName(front.substr(0, front.size() - 4))
                             : nullptr;
        NUVRO_TouchObject* main = NUVRO_TouchObject::createWithSpriteFrame(frame);
        if (!main) continue;
        main->setfilename(front);
        prepareThumbnail(main, object->id);
        installCallbacks(main);
        fitThumbnail(main, fraction);
        const eng::Vec2 place{_runningX, _viewRect.size.height / 2};

        const std::string& backFile = object->backFile;
        if (backFile.size() > 4) {
            eng::SpriteFrame* backFrame =
                frames.getSpriteFrameByName(backFile.substr(0, backFile.size() - 4));
            if (NUVRO_TouchObject* back = NUVRO_TouchObject::createWithSpriteFrame(backFrame)) {
                // The back piece shares the front's id, place and tag but gets no callbacks, so
                // presses are reported through the front thumbnail alone.
                prepareThumbnail(back, object->id);
                // Copies the front's scale instead of fitting its own size, so both halves keep
                // their proportions to each other.
                back->setScale(main->getScaleX(), main->getScaleY());
                // The front lies at 10, so the back goes over it at 11 when level2 exceeds level1,
                // and under it at 9 otherwise, equal levels included.
                addThumbnail(back, place, position, object->level2 > object->level1 ? 11 : 9);
            }
        }
        addThumbnail(main, place, position, kThumbnailZOrder);
        _runningX += main->getBoundingBox().size.width + _screenSize.width * 0.05f;
        setContentSize({_runningX, getContentSize().height});
    }
}

void ScrollViewLayer::prepareThumbnail(NUVRO_TouchObject* thumbnail, int id) {
    // Ahead of the scroller's kListenerPriority, so pressedButton has set _pressed by the time
    // onTouchBegan reads it.
    thumbnail->setPriorityTouch(0);
    thumbnail->setNotPassThrough(false);
    thumbnail->setDiscardTouchOnAlphaChannel(false);
    thumbnail->setIdObject(id);
    // Anchored at the middle of the left edge, which is what lets _runningX serve directly as the
    // thumbnail's x.
    thumbnail->setAnchorPoint({0, 0.5f});
}

void ScrollViewLayer::installCallbacks(NUVRO_TouchObject* thumbnail) {
    thumbnail->setSelectorPressed(this, &ScrollViewLayer::pressedButton);
    thumbnail->setSelectorHold(this, &ScrollViewLayer::holdButton, kHoldSeconds);
    thumbnail->setSelectorRelease(this, &ScrollViewLayer::releaseButton);
}

// Scales to the view height less the margin, then caps the width at a third of the view. In a 600
// by 100 view with margin 0.3, a 200 by 100 picture gets 0.7 and is 140 wide; a 400 by 100 one
// would be 280 wide, so it gets 200 / 400 = 0.5. A picture without size keeps its scale.
void ScrollViewLayer::fitThumbnail(NUVRO_TouchObject* thumbnail, float marginFraction) const {
    const eng::Size content = thumbnail->getContentSize();
    if (content.width <= 0 || content.height <= 0) return;
    const float height = _viewRect.size.height * (1 - marginFraction);
    float scale = height / content.height;
    const float widest = _viewRect.size.width / 3;
    if (content.width * scale > widest) scale = widest / content.width;
    thumbnail->setScale(scale);
}

void ScrollViewLayer::addThumbnail(NUVRO_TouchObject* thumbnail, eng::Vec2 position, int tag,
                                   int zOrder) {
    thumbnail->setPosition(position);
    thumbnail->setTag(tag);
    getContainer()->addChild(thumbnail, zOrder);
    // Every thumbnail, back pieces included, must be listed here, because removeThumbnails takes
    // down only what _images holds.
    _images.push_back(thumbnail);
}

// --- Touches ------------------------------------------------------------------------------

bool ScrollViewLayer::checkAngleH(eng::Vec2 vector) {
    // Steps under 3 points are too short to give a reliable direction. Beyond that the result is
    // true for mostly vertical steps, up or down: (2, 5) lies at about 68 degrees and passes, (5,
    // 2) at about 22 does not.
    if (vector.length() < 3.0f) return false;
    const float degrees = std::fabs(eng::radiansToDegrees(std::atan2(vector.y, vector.x)));
    return degrees > 45 && degrees < 135;
}

void ScrollViewLayer::clearHold() {
    _holdPressed = false;
    _holdPosition = {};
    _holdId = -1;
}

bool ScrollViewLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    ScrollView::onTouchBegan(touch, event);
    _touchExit = false;
    if (!containsWorldPoint(touch->getLocation())) {
        // A thumbnail scrolled out of the view still hears touches beside the
        // strip; such a press is no press of the strip.
        _pressed = nullptr;
        return false;
    }
    // onTouchEnded leaves the hold fields as they are; the next press inside the strip resets them
    // here.
    clearHold();
    _touchStart = _touchPrevious = _touchCurrent = touch->getLocation();
    if (_pressed) _currentObject = _pressed->getIdObject();
    return true;
}

void ScrollViewLayer::onTouchMoved(eng::Touch* touch, eng::Event* event) {
    if (_touchExit) return;
    _touchCurrent = touch->getLocation();
    if (_holdPressed) return; // the page drags the held piece now
    // Measures the step since the last scrolled move, not the whole path from the start. A drag
    // that began between thumbnails has no _pressed and goes on scrolling at any angle.
    if (_pressed && checkAngleH(_touchCurrent - _touchPrevious)) {
        _touchExit = true; // pulled up or down out of the strip: no more scrolling
        return;
    }
    ScrollView::onTouchMoved(touch, event);
    // Sideways travel counts from where the touch began: in a view 600 points wide, more than 30
    // points withdraws the press, and releaseButton then reports nothing.
    if (_pressed && _pressed->getIsPressed() &&
        std::fabs(_touchCurrent.x - _touchStart.x) > kTapTravel * _viewRect.size.width)
        _pressed->setIsPressed(false); // a scroll is not a tap
    _touchPrevious = _touchCurrent;
}

void ScrollViewLayer::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    ScrollView::onTouchEnded(touch, event);
    _touchExit = false;
    _currentObject = -1;
    // The thumbnails heard the end first; a later touch between thumbnails
    // must not act on this one.
    _pressed = nullptr;
}

void ScrollViewLayer::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
    ScrollView::onTouchCancelled(touch, event);
    _touchExit = false;
    _currentObject = -1;
    _pressed = nullptr;
}

void ScrollViewLayer::pressedButton(eng::Ref* sender) {
    _pressed = dynamic_cast<NUVRO_TouchObject*>(sender);
}

void ScrollViewLayer::holdButton(eng::Ref* sender) {
    // A hold counts only if the finger has stayed within kHoldReach of its start, has not left the
    // strip, and there is both a thumbnail and a listener to tell.
    if (_touchCurrent.distance(_touchStart) > kHoldReach || _touchExit || !_pressed || !_onHold)
        return;
    // These fields are filled before _onHold runs so that the listener can read them from the
    // scroller. From here on onTouchMoved stops scrolling. The position is the thumbnail's anchor,
    // the middle of its left edge, in world coordinates.
    _holdPressed = true;
    _holdPosition = _pressed->convertToWorldSpace(_pressed->getAnchorPointInPoints());
    _holdId = _pressed->getCurrTouchId();
    _onHold(this);
}

void ScrollViewLayer::releaseButton(eng::Ref* sender) {
    // Relies on running before onTouchEnded, which clears _pressed. A press withdrawn by scrolling
    // is no longer marked as pressed and is not reported.
    if (_pressed && _pressed->getIsPressed()) _onRelease(_pressed);
}

// --- Tick -------------------------------------------------------------------------------------

void ScrollViewLayer::scrollViewDidScroll(eng::ScrollView*) {
    const int offset = static_cast<int>(getContentOffset().x);
    // Movement in both directions adds up. With a tick distance of 300, offsets 0, -200, -310
    // total 310 and play one tick; the count then restarts at 0, dropping the extra 10, so one
    // long jump also ticks once.
    _scrolled += std::abs(offset - _lastOffset);
    _lastOffset = offset;
    if (_scrolled > _tickDistance) {
        NUVRO_AudioEngine::sharedInstance()->playEffect(kTickSound);
        _scrolled = 0;
    }
}

} // namespace capecrew
