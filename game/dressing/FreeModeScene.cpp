/*
 * Runs the dressing page: it builds the room, the hero, the menus and the item scroller, then
 * turns touches into pieces put on, pulled off or thrown away. A drag works on a free copy in
 * _currentDress, made from a thumbnail or a worn part, while the real parts stay on the character
 * node. onTouchMoved creates and moves that copy; putOnCurrentDress or endDrag settles it and
 * drops it. Building order matters: the menus come before the hero, who marks their active
 * buttons, and the hero before the scroller, which takes a pointer to him. Going forward turns the
 * hero into a model for the game manager; going back stores nothing.
 */
#include "game/dressing/FreeModeScene.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_ButtonDoubleConfirm.h"
#include "NUVRO/NUVRO_PopButtons.h"
#include "NUVRO/NUVRO_ScrollTouchObject.h"
#include "NUVRO/NUVRO_ScrollViewLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsStore.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "game/dressing/CharacterNode.h"
#include "game/dressing/DressObject.h"
#include "game/dressing/HeroFit.h"
#include "game/dressing/ScrollViewLayer.h"
#include "game/shell/GameManager.h"

#include <algorithm>
#include <cstdio>

namespace capecrew {

namespace {

constexpr const char* kSoundAttach = "attach.mp3";
constexpr const char* kSoundDetach = "detach.mp3";
constexpr const char* kSoundTrash = "trash.mp3";
constexpr const char* kSoundCategory = "tap2_fase1.mp3";
constexpr int kButtonZOrder = 1;
// Menus lie above the page buttons (1) and just below a dragged piece (12).
constexpr int kGroupZOrder = 11;
/// The piece in the player's hand is drawn in front of everything on the page.
constexpr int kDraggedZOrder = 12;
/// Share of the window height, from the bottom, in which worn pieces can be pulled off.
constexpr float kCharacterAreaHeight = 0.82f;

// Pictures that differ by family member. The two prefixes are completed by numbered(), and
// headButtons must match the number of head pictures that exist for the member.
struct MemberArt {
    const char* background;
    const char* dressBar;
    const char* headPrefix;
    const char* bodyPrefix;
    int headButtons;
};

// Any id other than 2, 3 or 4 gets the first member's art, so callers need no check for an unknown
// member. characterHeightFactor falls back to the same member.
MemberArt memberArt(int member) {
    switch (member) {
    case 2:
        return {"Stanza_Bambina_Background.jpg", "Stanza_Bambina_DressBar.png",
                "Stanza_btnDX_BimbaTesta", "Stanza_btnDX_BimbaCorpo", 3};
    case 3:
        return {"Stanza_Madre_Background.jpg", "Stanza_Madre_DressBar.png",
                "Stanza_btnDX_DonnaTesta", "Stanza_btnDX_DonnaCorpo", 3};
    case 4:
        return {"Stanza_Padre_Background.jpg", "Stanza_Padre_DressBar.png",
                "Stanza_btnDX_UomoTesta", "Stanza_btnDX_UomoCorpo", 4};
    default:
        return {"Stanza_Bambino_Background.jpg", "Stanza_Bambino_DressBar.png",
                "Stanza_btnDX_BimboTesta", "Stanza_btnDX_BimboCorpo", 4};
    }
}

// Longer side over shorter side, so the result is the same in portrait and landscape and is never
// below 1: 1920 x 1080 gives about 1.78. An empty window gives 1 instead of dividing by zero.
float aspectRatio(eng::Size size) {
    const float shorter = std::min(size.width, size.height);
    return shorter > 0 ? std::max(size.width, size.height) / shorter : 1.0f;
}

void playSound(const char* sound) {
    NUVRO_AudioEngine::sharedInstance()->playEffect(sound);
}

// Pads to two digits: prefix "x" and number 7 give "x07.png". The 16 bytes hold even the longest
// int with its sign, the extension and the final zero.
std::string numbered(const std::string& prefix, int number) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.png", number);
    return prefix + name;
}

// A null sender or one that is not a node gives -1, which lies outside every button range: the
// shape handlers then keep the current shape, and the colour handler falls back to white.
int tagOf(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    return node ? node->getTag() : -1;
}

/// An offset along x that puts a point of the content at the middle of a view.
float centredOffset(eng::ScrollView* view, float x) {
    // The container offset that brings x to the middle is half the view width minus x, held within
    // the scroll limits so the ends of the content are not pulled past the view. In a view 1000
    // wide, x = 700 gives -200.
    return std::clamp(view->getViewSize().width * 0.5f - x, view->minContainerOffset().x,
                      view->maxContainerOffset().x);
}

} // namespace

// --- Tables -----------------------------------------------------------------------------

eng::Color3B FreeModeScene::bodyColorForButton(int button) {
    // Button 1 has no case of its own: it is white through the default, like any unknown tag.
    switch (button) {
    case 2:
        return {171, 128, 92};
    case 3:
        return {207, 202, 162};
    case 4:
        return {235, 188, 134};
    case 5:
        return {75, 255, 246};
    default:
        return eng::Color3B::white();
    }
}

// The inverse of bodyColorForButton, found by trying its five buttons in turn. The five colours
// differ, so there is at most one match; a colour added there needs this loop's limit raised too.
int FreeModeScene::buttonForBodyColor(eng::Color3B color) {
    for (int button = 1; button <= 5; ++button) {
        if (bodyColorForButton(button) == color) return button;
    }
    // A colour outside the table, which a saved hero may carry, matches no button.
    return 0;
}

// Picks a row by member and a column by body shape; placeCharacter multiplies the result by half
// the window height. Member 3 with shape 101 reads row 2, column 1, so 0.7, and the hero stands at
// 0.35 of the height before any fitting.
float FreeModeScene::characterHeightFactor(int member, int bodyShape) {
    const int column = bodyShape == 101 ? 1 : (bodyShape == 102 ? 2 : 0);
    static constexpr float kFactors[4][3] = {
        {0.56f, 0.615f, 0.64f}, {0.6f, 0.6f, 0.645f}, {0.68f, 0.7f, 0.7f}, {0.73f, 0.73f, 0.73f}};
    // Members outside 1 to 4 use the first row, which keeps the index inside the table.
    const int row = member >= 1 && member <= 4 ? member - 1 : 0;
    return kFactors[row][column];
}

// The limits 1.43 and 1.92 are shared with stripRectFor and must change together, or the
// thumbnails and the category strip would be laid out for different window shapes. A 1024 x 768
// window has ratio 1.33 and takes the first row: its scroller starts at 0.79 x 768, about 607
// points up.
eng::Rect FreeModeScene::scrollerRectFor(eng::Size window) {
    const float r = aspectRatio(window), w = window.width, h = window.height;
    if (r < 1.43f) return {0.04f * w, 0.79f * h, 0.92f * w, 0.15f * h};
    if (r < 1.92f) return {0.04f * w, 0.795f * h, 0.92f * w, 0.155f * h};
    return {0.04f * w, 0.74f * h, 0.92f * w, 0.155f * h};
}

// In each of the three cases the strip starts slightly below the top edge of the scroller, for
// example at 0.92 of the height where the scroller ends at 0.94. Moving one rectangle means
// checking the other.
eng::Rect FreeModeScene::stripRectFor(eng::Size window) {
    const float r = aspectRatio(window), w = window.width, h = window.height;
    if (r < 1.43f) return {0.04f * w, 0.92f * h, 0.92f * w, 0.08f * h};
    if (r < 1.92f) return {0.04f * w, 0.925f * h, 0.92f * w, 0.085f * h};
    return {0.04f * w, 0.88f * h, 0.92f * w, 0.085f * h};
}

// --- Building ---------------------------------------------------------------------------

FreeModeScene* FreeModeScene::create() {
    return eng::createAutoreleased<FreeModeScene>();
}

// Returns false when the member has no catalogue entry or the hero cannot be built. A missing room
// or bar picture does not stop the page.
bool FreeModeScene::init() {
    if (!NUVRO_PageLayer::init()) return false;
    GameManager* game = GameManager::sharedInstance();
    _member = game->getCurrentCharacterId();
    _mode = game->getCurrentMode();
    modelPackConfig* pack = game->getCurrentConfig();
    _configuration = pack ? pack->findModelCharacterConfig(_member) : nullptr;
    if (!_configuration) {
        ENG_LOGE("lab: no catalogue entry for family member %d in imageData.xml", _member);
        return false;
    }
    // The page hears every touch but lets it go on to the scroller and the pieces.
    setnotPassThrough(false);
    enableSingleTouch(PRIORITY_SCENE_GRAPH);
    game->setModelSaved(false);
    // Must come before buildCharacter, which lays a saved hero's own shapes and colour over these
    // defaults; later it would wipe them out.
    game->resetShapesAndColor();

    const eng::Size screen = getScreenSize();
    // This area reaches up to 0.82 of the height while the scroller starts at 0.795 or lower, so a
    // touch can begin in both. onTouchMoved tests the scroller first.
    _characterArea = {0, 0, screen.width, kCharacterAreaHeight * screen.height};
    buildBackground(_member);
    buildButtons();
    buildPopGroups(_member);
    if (!buildCharacter()) return false;
    buildBars(_member);
    buildScrollerAndStrip();
    loadAllCategoryButtons();
    if (_mode == GameManager::GAME_IDENTIKIT) buildIdentikit();

    // The flag is written and flushed on the first dress-up visit, so later visits find it set
    // even if the game is closed abruptly.
    eng::SettingsStore& settings = eng::SettingsStore::getInstance();
    if (_mode == GameManager::GAME_DRESS_UP &&
        !settings.getBool("TUTORIAL_DRESSUP_DISPLAYED", false)) {
        settings.setBool("TUTORIAL_DRESSUP_DISPLAYED", true);
        settings.flush();
    }
    if (_mode == GameManager::GAME_DRESS_UP || _mode == GameManager::GAME_EDIT_SAVED)
        NUVRO_Bridge::sharedBridge()->trackScreen("Dressup Page");
    return true;
}

// The picture is stretched separately in width and height to cover the window, so its proportions
// are not kept. The size test prevents a division by zero.
bool FreeModeScene::buildBackground(int member) {
    if (_mode == GameManager::GAME_IDENTIKIT) return buildIdentikitBackground();
    const eng::Size screen = getScreenSize();
    eng::Sprite* room = eng::Sprite::create(memberArt(member).background);
    if (!room) return false; // a missing picture leaves the page without its room
    const eng::Size size = room->getContentSize();
    if (size.width > 0 && size.height > 0)
        room->setScale(screen.width / size.width, screen.height / size.height);
    room->setPosition(screen.width * 0.5f, screen.height * 0.5f);
    addChild(room);
    return true;
}

// Both buttons are scaled to a sixth of the window width and placed 0.55 of their box in from the
// corner. In a window 1200 wide the box is 200 wide and the button stands 110 points from the
// side.
void FreeModeScene::buildButtons() {
    const eng::Size screen = getScreenSize();
    _saveButton = NUVRO_Button::createConfirm("Salvataggio_btn_Save.png");
    if (_saveButton) {
        const eng::Size size = _saveButton->getContentSize();
        _saveButton->setScale(screen.width / (size.width * 6));
        // Read after setScale, because the position is worked out from the scaled size.
        const eng::Rect box = _saveButton->getBoundingBox();
        _saveButton->setPosition(screen.width - 0.55f * box.size.width, 0.55f * box.size.height);
        _saveButton->setSelectorRelease(this, &FreeModeScene::menuForwardCallback);
        addChild(_saveButton, kButtonZOrder);
    }
    _backButton = NUVRO_ButtonDoubleConfirm::create("btn_backward.png");
    if (_backButton) {
        const eng::Size size = _backButton->getContentSize();
        _backButton->setScale(screen.width / (size.width * 6));
        const eng::Rect box = _backButton->getBoundingBox();
        _backButton->setPosition(0.55f * box.size.width, 0.55f * box.size.height);
        _backButton->setSelectorRelease(this, &FreeModeScene::menuBackwardCallback);
        if (_mode != GameManager::GAME_IDENTIKIT) {
            // The device back key still leads out of the free lab.
            _backButton->setEnabled(false);
            _backButton->setVisible(false);
        }
        addChild(_backButton, kButtonZOrder);
    }
}

// Pictures are numbered from first, but the number given to each button always starts at 1. The
// colour group thus shows pictures 00 to 04 on buttons 1 to 5, the numbers bodyColorForButton
// expects.
NUVRO_PopButtons* FreeModeScene::makeGroup(const std::string& prefix, int first, int count,
                                           float y) {
    const eng::Size screen = getScreenSize();
    NUVRO_PopButtons* group = NUVRO_PopButtons::create();
    for (int i = 0; i < count; ++i)
        group->addButton(numbered(prefix, first + i), "", "", i + 1);
    const float width = group->getContentSize().width;
    // Makes the group 15% of the window wide; an empty group keeps its scale, as there is no width
    // to divide by.
    if (width > 0) group->setScale(screen.width / width * 0.15f);
    group->setAnchorPoint({1, 0});
    group->setPosition(0.98f * screen.width, y * screen.height);
    group->setDirection(NUVRO_PopButtons::DIRECTION_LEFT);
    group->setSelectorMenuDisplayed(this, &FreeModeScene::selectMenuDisplayed);
    addChild(group, kGroupZOrder);
    return group;
}

// Must run before buildCharacter, which looks up the active button in all three groups.
void FreeModeScene::buildPopGroups(int member) {
    const MemberArt art = memberArt(member);
    _headGroup = makeGroup(art.headPrefix, 1, art.headButtons, 0.56f);
    _headGroup->setSelectorChangeActiveButton(this, &FreeModeScene::selectTesta);
    _bodyGroup = makeGroup(art.bodyPrefix, 1, 3, 0.44f);
    _bodyGroup->setSelectorChangeActiveButton(this, &FreeModeScene::selectCorpo);
    _colorGroup = makeGroup("Stanza_btnDX_colore", 0, 5, 0.32f);
    _colorGroup->setSelectorChangeActiveButton(this, &FreeModeScene::selectColor);
}

// Also serves a new hero: with no current model the character is created in the default pieces.
bool FreeModeScene::buildCharacter() {
    GameManager* game = GameManager::sharedInstance();
    modelCharacter* model = game->getCurrentModelCharacter();
    // The character node reads shapes and colour from the game manager as it builds each piece, so
    // the saved values must be there before create is called.
    if (model) game->takeShapesAndColorFrom(*model);
    _character = CharacterNode::create(_configuration, model);
    if (!_character) return false;
    addChild(_character);
    _character->setPositionX(0.5f * getScreenSize().width);
    placeCharacter();
    // Face types start at 700 and body types at 100, while buttons start at 1: face 702 gives
    // button 3 and body 100 gives button 1. selectTesta and selectCorpo use the same offsets the
    // other way.
    if (NUVRO_Button* head = _headGroup->getButton(game->getCurrentFaceType() - 699))
        _headGroup->setActiveButton(head);
    if (NUVRO_Button* body = _bodyGroup->getButton(game->getCurrentBodyType() - 99))
        _bodyGroup->setActiveButton(body);
    if (NUVRO_Button* color =
            _colorGroup->getButton(buttonForBodyColor(game->getCurrentBodyColor())))
        _colorGroup->setActiveButton(color);
    return true;
}

// Starts from the usual height and scale, then lets fitHeroUnder adapt both to the pieces worn
// now. In a window 1000 high, member 1 with body 100 starts at y = 0.5 x 1000 x 0.56 = 280. The
// result depends on the body shape and on what the hero wears, so it goes stale when either
// changes.
void FreeModeScene::placeCharacter() {
    const eng::Size screen = getScreenSize();
    const int body = GameManager::sharedInstance()->getCurrentBodyType();
    const HeroPlacement usual{0.5f * screen.height * characterHeightFactor(_member, body),
                              CharacterNode::scaleForWindow(screen)};
    // The tallest hat stays under the item scroller and its bar.
    const HeroPlacement placed = fitHeroUnder(usual, measureHeroReach(*_character, *_configuration),
                                              scrollerRectFor(screen).getMinY());
    // Scale and height come from one fit and belong together; applying just one could push the
    // hero into the bar.
    _character->setScale(placed.scale);
    _character->setPositionY(placed.y);
}

void FreeModeScene::buildBars(int member) {
    const eng::Size screen = getScreenSize();
    // Both rectangles are set before the early returns below, because the scroller, the strip and
    // the touch tests need them even when the bar picture is missing.
    _scrollerRect = scrollerRectFor(screen);
    _stripRect = stripRectFor(screen);
    const char* bar = memberArt(member).dressBar;
    // The same picture serves twice: first behind the thumbnails, at 85% of the scroller's height,
    // then behind the category strip at full height.
    for (int i = 0; i < 2; ++i) {
        eng::Sprite* sprite = eng::Sprite::create(bar);
        if (!sprite) return;
        const eng::Size size = sprite->getContentSize();
        if (size.width <= 0 || size.height <= 0) return;
        sprite->setAnchorPoint({0, 0});
        if (i == 0) {
            sprite->setScale(screen.width / size.width,
                             _scrollerRect.size.height / size.height * 0.85f);
            sprite->setPosition(0, _scrollerRect.origin.y * 1.009f);
        } else {
            sprite->setScale(screen.width / size.width, _stripRect.size.height / size.height);
            sprite->setPosition(0, _stripRect.origin.y * 0.999f);
        }
        addChild(sprite);
    }
}

// Needs the rectangles from buildBars and a finished _character. A held thumbnail starts a drag
// through pressedButtonHold, while a released one puts its piece on at once through
// createAndAttachDress.
void FreeModeScene::buildScrollerAndStrip() {
    const eng::Size screen = getScreenSize();
    _scroller = ScrollViewLayer::create(_configuration, _scrollerRect, _character);
    _scroller->setPosition(_scrollerRect.origin);
    _scroller->setSelectorHold(this, &FreeModeScene::pressedButtonHold);
    _scroller->setSelectorRelease(this, &FreeModeScene::createAndAttachDress);
    addChild(_scroller);

    _strip = NUVRO_ScrollViewLayer::create(_stripRect, eng::ScrollDirection::Horizontal);
    _strip->setPosition(_stripRect.origin);
    _strip->setDistanza(0.01f * screen.width);
    _strip->setPercBordo(0.15f);
    _strip->setEnableSound(true);
    _strip->setEnableMultitouch(true);
    _strip->setSelectorRelease(this, &FreeModeScene::pressedChooseCategory);
    addChild(_strip);
}

// Gives each category button a running number as its tag, and that number, not the catalogue id,
// is what loadCategory receives. If the second of three categories is too hard for the current
// level, the buttons left carry 1 and 3.
void FreeModeScene::loadAllCategoryButtons() {
    _categoryButtons.clear();
    const GameManager* game = GameManager::sharedInstance();
    int number = 0;
    for (const auto& [id, category] : _configuration->getCategories()) {
        // Body categories are skipped before counting, so they use up no number; heads, bodies and
        // colours are chosen in the pop menus.
        if (category->type == CATEGORY_BODY) continue;
        ++number; // a category left out below keeps its number
        if (_mode == GameManager::GAME_IDENTIKIT &&
            game->getDifficultyLevel() < category->difflevel)
            continue;
        NUVRO_ScrollTouchObject* button =
            NUVRO_ScrollTouchObject::create(category->iconFile + ".png");
        if (!button) continue;
        button->setDiscardTouchOnAlphaChannel(false);
        button->setNotPassThrough(false);
        button->setTag(number);
        _categoryButtons.push_back(button);
    }
    _strip->loadObjects(_categoryButtons);
    // front() on an empty list is undefined, so with no buttons no category is loaded.
    if (_categoryButtons.empty()) return;
    // The first button's scale stands for all of them: pressedChooseCategory sets every button
    // back to it.
    _defaultButtonScale = _categoryButtons.front()->getScale();
    _scroller->loadCategory(_categoryButtons.front()->getTag());
}

// The copy is dropped and the menus enabled while their pointers are still good. Removing the
// children may then free them, so every pointer to them is cleared; the menu helpers accept null
// groups.
void FreeModeScene::onExit() {
    NUVRO_PageLayer::onExit();
    dropCurrentDress();
    setGroupsEnabled(true);
    removeAllChildren(true);
    _character = nullptr;
    _scroller = nullptr;
    _strip = nullptr;
    _headGroup = _bodyGroup = _colorGroup = nullptr;
    _saveButton = nullptr;
    _backButton = nullptr;
    _categoryButtons.clear();
}

// --- Menus -------------------------------------------------------------------------------

void FreeModeScene::closeMenus(NUVRO_PopButtons* except) {
    for (NUVRO_PopButtons* group : {_headGroup, _bodyGroup, _colorGroup}) {
        if (group && group != except && group->getMenuVisible()) group->hidePopButtons();
    }
}

// Menus are switched off while a piece is carried, so a second finger cannot change the body under
// it. Every path that starts a drag must end in enableVisibleGroups.
void FreeModeScene::setGroupsEnabled(bool enabled) {
    for (NUVRO_PopButtons* group : {_headGroup, _bodyGroup, _colorGroup}) {
        if (group) group->setEnabled(enabled);
    }
}

// Unlike setGroupsEnabled(true), this leaves a hidden group as it is, so it cannot start to take
// touches unseen.
void FreeModeScene::enableVisibleGroups() {
    for (NUVRO_PopButtons* group : {_headGroup, _bodyGroup, _colorGroup}) {
        if (group && group->isVisible()) group->setEnabled(true);
    }
}

void FreeModeScene::selectMenuDisplayed(eng::Ref*) {
    // Only the open menus close: the opening one is not open yet, and a
    // closed menu closing again would only add a pop sound.
    closeMenus();
}

// Button tags 1 to 4 become face types 700 to 703; any other tag keeps the current face. The game
// manager is updated first, since pieces are built from its values.
void FreeModeScene::selectTesta(eng::Ref* button) {
    if (dragging()) return;
    closeMenus(_headGroup);
    GameManager* game = GameManager::sharedInstance();
    const int number = tagOf(button);
    if (number >= 1 && number <= 4) game->setCurrentFaceType(699 + number);
    _character->loadObject(game->getCurrentFaceType(), kCategoryHeadShape);
    changeCorpo();
}

// Works like selectTesta with tags 1 to 3 and body types 100 to 102.
void FreeModeScene::selectCorpo(eng::Ref* button) {
    if (dragging()) return;
    closeMenus(_bodyGroup);
    GameManager* game = GameManager::sharedInstance();
    const int number = tagOf(button);
    if (number >= 1 && number <= 3) game->setCurrentBodyType(99 + number);
    _character->loadObject(game->getCurrentBodyType(), kCategoryBodyShape);
    changeCorpo();
}

void FreeModeScene::selectColor(eng::Ref* button) {
    if (dragging()) return;
    closeMenus(_colorGroup);
    GameManager::sharedInstance()->setCurrentBodyColor(bodyColorForButton(tagOf(button)));
    changeCorpo();
}

// Each piece has its own picture and place per shape, so all are put on again. Placing comes
// second because it measures the rebuilt pieces.
void FreeModeScene::changeCorpo() {
    _character->reloadCharacter();
    placeCharacter();
}

// --- Categories and thumbnails ------------------------------------------------------------

void FreeModeScene::pressedChooseCategory(eng::Ref* sender) {
    auto* chosen = dynamic_cast<NUVRO_ScrollTouchObject*>(sender);
    if (!chosen) return;
    _scroller->loadCategory(chosen->getTag());
    // All buttons are reset before the chosen one grows, since it is in the list too; the other
    // order would undo its enlargement.
    for (NUVRO_ScrollTouchObject* button : _categoryButtons)
        button->setScale(_defaultButtonScale);
    chosen->setScale(_defaultButtonScale * 1.2f);
    _strip->setContentOffset({centredOffset(_strip, chosen->getPositionX()), 0}, true);
    playSound(kSoundCategory);
}

// Puts a tapped thumbnail's piece on without a drag. The copy just carries the ids to
// putOnCurrentDress, which drops it again.
void FreeModeScene::createAndAttachDress(eng::Ref* sender) {
    if (dragging()) return;
    if (DressObject* piece =
            _character->getObject(_scroller->getCurrentObject(), _scroller->getCurrentCategory())) {
        setCurrentDress(piece);
        putOnCurrentDress();
        // The piece is already on, so further moves of this touch must not start a drag; the next
        // onTouchBegan sets the flag again.
        _active = false;
    }
    // Here half the width is added to reach the thumbnail's middle: one at x = 300 and 80 wide is
    // centred on 340. The category strip uses the button's position directly.
    if (auto* thumbnail = dynamic_cast<eng::Node*>(sender)) {
        const float middle =
            thumbnail->getPositionX() + thumbnail->getBoundingBox().size.width * 0.5f;
        _scroller->setContentOffset({centredOffset(_scroller, middle), 0}, true);
    }
}

// Starts a drag from a long press, so there is no touch at hand: its id and place come from the
// scroller. Ignored once the page's touch has ended or has already put a piece on.
void FreeModeScene::pressedButtonHold(eng::Ref*) {
    if (!_active || dragging()) return;
    DressObject* piece =
        _character->getObject(_scroller->getCurrentObject(), _scroller->getCurrentCategory());
    if (!piece) return;
    // Moves and releases are matched to the copy by this id; without it the piece would neither
    // follow the finger nor be dropped.
    piece->setCurrTouchId(_scroller->getHoldId());
    piece->setPosition(_scroller->getHoldPosition());
    _currentDress = piece;
    addChild(piece, kDraggedZOrder);
    closeMenus();
    setGroupsEnabled(false);
}

// Puts the copy under the finger and ties it to that touch. An earlier copy is removed first, so
// at most one is on the page.
void FreeModeScene::setCurrentDress(DressObject* piece, eng::Touch* touch) {
    dropCurrentDress();
    piece->setCurrTouchId(touch->getId());
    piece->setPosition(touch->getLocation());
    _currentDress = piece;
    addChild(piece, kDraggedZOrder);
    closeMenus();
    setGroupsEnabled(false);
}

// Safe to call twice or with nothing in hand. Removal may free the copy, so a caller that still
// needs it must hold its own reference, as endDrag does.
void FreeModeScene::dropCurrentDress() {
    if (_currentDress && _currentDress->getParent()) _currentDress->removeFromParent();
    _currentDress = nullptr;
}

// Needs a current copy. Both ids are read first because the copy is gone by the end, and callers
// must not use it afterwards.
void FreeModeScene::putOnCurrentDress() {
    const int objectId = _currentDress->getIdObject();
    const int categoryId = _currentDress->getIdCategory();
    _character->loadObject(objectId, categoryId);
    // A new body or head shape affects the other pieces too, so the whole hero is rebuilt and
    // placed again.
    if (categoryId == kCategoryBodyShape || categoryId == kCategoryHeadShape) changeCorpo();
    refreshProgressBar(false);
    dropCurrentDress();
    enableVisibleGroups();
    playSound(kSoundAttach);
}

// --- Touches -------------------------------------------------------------------------------

void FreeModeScene::forgetLostTouch() {
    if (!_touch) return;
    // A touch whose end never reached the page (input was off meanwhile) is
    // over: as if cancelled, so that the page takes the next one.
    const auto& down = eng::Director::getInstance()->getEventDispatcher()->activeTouches();
    // Ids can be reused, so finding the id is not enough: the entry must be the very touch the
    // page took.
    auto found = down.find(_touch->getId());
    if (found != down.end() && found->second.get() == _touch.get()) return;
    // endDrag clears _touch, so this second reference keeps the touch alive until it returns.
    eng::RefPtr<eng::Touch> lost = _touch;
    endDrag(lost, true);
}

// Takes one touch at a time: while one is followed or a piece is carried, further fingers are
// refused.
bool FreeModeScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    forgetLostTouch();
    if (dragging() || _touchId != -1) return false;
    closeMenus();
    const eng::Vec2 location = touch->getLocation();
    _touch = touch;
    _touchId = touch->getId();
    _leftScroller = false;
    _detached = false;
    _active = true;
    _beganInScroller = _nowInScroller = _scrollerRect.containsPoint(location);
    _beganInCharacterArea = _nowInCharacterArea = _characterArea.containsPoint(location);
    return true;
}

// Handles one stage per event: create a copy from the scroller, or pull off a worn part, or move
// the copy in hand. A copy made here therefore first moves with the next event.
void FreeModeScene::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (!_active || touch->getId() != _touchId) return;
    const eng::Vec2 location = touch->getLocation();
    _nowInScroller = _scrollerRect.containsPoint(location);
    // Becomes false again if the finger returns to the scroller. endDrag reads it, so letting go
    // back over the thumbnails cancels the drag.
    _leftScroller = _beganInScroller && !_nowInScroller;
    _nowInCharacterArea = _characterArea.containsPoint(location);

    if (!dragging() && _beganInScroller && _nowInScroller && _scroller->getTouchExit() &&
        _scroller->getCurrentObject() > 0) {
        // Pulled up out of the strip: a copy of the piece follows the finger.
        if (DressObject* piece = _character->getObject(_scroller->getCurrentObject(),
                                                       _scroller->getCurrentCategory())) {
            setCurrentDress(piece, touch);
            return;
        }
    }
    if (!dragging() && _beganInCharacterArea) {
        if (DressObject* worn = _character->getCurrentObject()) {
            if (worn->getDeleteNotAllow()) return; // categories with defaults stay worn
            const int objectId = worn->getIdObject(), categoryId = worn->getIdCategory();
            // The worn part is hidden, not removed, so the drag can be undone by showing it again.
            // That also happens just below when no copy can be built.
            _character->visibleObject(objectId, false);
            if (DressObject* piece = _character->getObject(objectId, categoryId)) {
                setCurrentDress(piece, touch);
                _detached = true;
                playSound(kSoundDetach);
            } else {
                _character->visibleObject(objectId, true);
            }
            return;
        }
    }
    // A move of another finger must not drag the copy.
    if (!dragging() || _currentDress->getCurrTouchId() != touch->getId()) return;
    // The copy moves by the finger's step instead of jumping to it, which keeps the distance
    // between the two.
    const eng::Vec2 moved = touch->getLocation() - touch->getPreviousLocation();
    if (_detached) {
        // While the piece is off, the categories it hid are shown; endDrag hides them again if it
        // goes back on. The snap test is left to the release, since a piece just pulled off is
        // still near its place and would snap straight back.
        for (int hidden : _currentDress->getHideList())
            _character->visibleCategory(hidden, true);
        _currentDress->setPosition(_currentDress->getPosition() + moved);
        return;
    }
    _currentDress->setPosition(_currentDress->getPosition() + moved);
    // A piece from the scroller goes on as soon as the finger is near enough, without waiting for
    // the release. The rest of this touch is then ignored.
    if (_character->isInFinalPosition(_currentDress, location)) {
        putOnCurrentDress();
        _active = false;
    }
}

void FreeModeScene::onTouchEnded(eng::Touch* touch, eng::Event*) {
    endDrag(touch, false);
}

void FreeModeScene::onTouchCancelled(eng::Touch* touch, eng::Event*) {
    endDrag(touch, true);
}

// Frees the page for the next touch, even when nothing was dragged, and then settles the copy if
// this touch carries it. A pulled-off piece goes back on or is marked for removal; a new one is
// put on or dropped.
void FreeModeScene::endDrag(eng::Touch* touch, bool cancelled) {
    if (touch->getId() == _touchId) {
        _touchId = -1;
        _touch = nullptr;
        _active = false;
    }
    if (!dragging() || _currentDress->getCurrTouchId() != touch->getId()) return;
    const eng::Vec2 location = touch->getLocation();
    // Keeps the copy alive to the end of the function, although putOnCurrentDress may already
    // remove it from the page.
    eng::RefPtr<DressObject> piece = _currentDress;
    if (_detached) {
        const int objectId = piece->getIdObject(), categoryId = piece->getIdCategory();
        // Let go near its place, the piece counts as put back: the hidden part is shown and its
        // hidden categories are hidden again.
        if (!cancelled && _character->isInFinalPosition(piece, location)) {
            _character->visibleObject(objectId, true);
            for (int hidden : piece->getHideList())
                _character->visibleCategory(hidden, false);
            playSound(kSoundAttach);
        } else if (cancelled) {
            // An interrupted drag takes nothing away: the piece goes back on.
            _character->visibleObject(objectId, true);
            for (int hidden : piece->getHideList())
                _character->visibleCategory(hidden, false);
        } else {
            // The worn part is already invisible; it is just marked here and leaves the node at
            // the next put-on. The categories it used to hide stay visible.
            _character->makeZombie(objectId, categoryId);
            refreshProgressBar(true);
            playSound(kSoundTrash);
        }
        _detached = false;
    } else if (!cancelled && _leftScroller) {
        // A new piece let go anywhere outside the scroller goes on, even far from its place. One
        // let go inside it, or cancelled, is simply dropped below.
        putOnCurrentDress();
    }
    // Does nothing after a put-on, which has already cleared the copy.
    dropCurrentDress();
    enableVisibleGroups();
}

// --- Leaving --------------------------------------------------------------------------------

void FreeModeScene::menuForwardCallback(eng::Ref*) {
    if (dragging()) return;
    GameManager* game = GameManager::sharedInstance();
    eng::RefPtr<modelCharacter> model = _character->createModel();
    if (_mode == GameManager::GAME_EDIT_SAVED) {
        if (const modelCharacter* edited = game->getCurrentModelCharacter()) {
            // Storing the model then replaces the hero being edited.
            model->setIdObject(edited->getIdObject());
            model->setGalleryPosition(edited->getGalleryPosition());
        }
    }
    eng::SettingsStore& settings = eng::SettingsStore::getInstance();
    if (settings.getInt("TUTORIAL_STATE", 0) != 2) {
        settings.setInt("TUTORIAL_STATE", 2);
        settings.flush();
    }
    game->setCurrentModelCharacter(model);
    if (game->getEnableStat()) {
        NUVRO_Bridge::sharedBridge()->trackEvent("End", game->getStringKey(), "", 0);
        game->setEnableStat(false);
    }
    runScene(GameManager::SCENE_SCENARY, true, TRANSITION_CURTAIN);
}

void FreeModeScene::menuBackwardCallback(eng::Ref*) {
    if (dragging()) return;
    if (_mode == GameManager::GAME_IDENTIKIT) {
        identikitBack();
        return;
    }
    const int next = _mode == GameManager::GAME_EDIT_SAVED ? GameManager::SCENE_GALLERY
                                                           : GameManager::SCENE_MAIN;
    runScene(next, true, TRANSITION_CURTAIN);
}

void FreeModeScene::onBtnBackClick(eng::Ref* sender) {
    menuBackwardCallback(sender);
}

} // namespace capecrew
