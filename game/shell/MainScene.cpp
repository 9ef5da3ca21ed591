/*
 * Builds the city hub and turns presses on its buildings into page changes. The background picture
 * is the parent of the building labels, the figures and the first-run veil, so these are placed in
 * the picture's own units and scale with it, while the logo, corner buttons and popups hang on the
 * scene itself. init() reads the tutorial state first and makes the background before whatever
 * measures it; onEnter() then starts the entrance. A press stores the player's choices in
 * GameManager, and only then runs the scene for the chosen type.
 */
#include "game/shell/MainScene.h"

#include "NUVRO/CustomPopupPanel.h"
#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_HintManager.h"
#include "NUVRO/NUVRO_Localization.h"
#include "NUVRO/NUVRO_MessageBox.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/shell/GameManager.h"

#include <algorithm>
#include <array>

namespace capecrew {

namespace {

constexpr const char* kKeyTutorialState = "TUTORIAL_STATE";
constexpr const char* kKeyTutorialMain = "TUTORIAL_MAIN";
// The double underscore is part of the stored key. With another spelling the flag would read as
// false again and the tutorial would come back for players who have seen it.
constexpr const char* kKeyIdentikitTutorialShown = "TUTORIAL_IDENTIKIT__DISPLAYED";
constexpr const char* kVeilPicture = "ui_bckgrayalpha.png";
/// Tags of everything that opens modally over the hub: pause panel, review prompt,
/// parental gate, store panel, information panel, two message boxes, family popups.
constexpr std::array<int, 8> kModalTags{3221, 8187, 8238, 8249,
                                        8314, 8405, 8416, MainScene::kTagFamilyPopup};
/// A building whose page the game does not have yet keeps a grey label.
constexpr eng::Color3B kClosedTint{150, 150, 150};
constexpr float kFigureScale = 0.5f;

eng::SettingsStore& settings() {
    return eng::SettingsStore::getInstance();
}

// Gives the same ratio for portrait and landscape, 1080 by 2400 and 2400 by 1080 both being about
// 2.22. The floor of 1 on the shorter side keeps a zero-sized window from dividing by zero.
float aspectOf(eng::Size window) {
    const float longer = std::max(window.width, window.height);
    const float shorter = std::max(1.0f, std::min(window.width, window.height));
    return longer / shorter;
}

// A null sender, or one that is not a node, gives kInvalidTag instead of a crash.
int tagOf(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    return node ? node->getTag() : eng::kInvalidTag;
}

} // namespace

/// One building of the city: its label picture, its place (from the background's top,
/// above the street line), its tag, what a press does and which page it leads to.
struct MainScene::HubButton {
    const char* picture;
    float x, y;
    int tag;
    void (MainScene::*pressed)(eng::Ref*);
    // The scene field that receives the button, as a pointer to member, so one loop can fill the
    // differently named fields from the table.
    NUVRO_Button* MainScene::*field;
    int sceneType;
};

MainScene* MainScene::create() {
    return eng::createAutoreleased<MainScene>();
}

// --- Building the hub ---------------------------------------------------------------

bool MainScene::init() {
    if (!NUVRO_PageLayer::init()) return false;
    // Comes before the building steps because the choice between first run and normal hub below,
    // and later the entrance, depend on statoTutorial.
    refreshTutorial();
    GameManager::sharedInstance()->setEnableStat(true);
    addBackground();
    addLogo();
    addHubButtons();
    addCornerButtons();
    addFigures();
    if (statoTutorial == kTutorialFirstRun) {
        enterFirstRunState();
    } else {
        // The walkers are created hidden and are shown only here, so on a first run they stay out
        // of sight. They share z-order 2 with the laboratory and would otherwise stand above the
        // veil.
        for (eng::SkeletonNode* walker : walkers)
            walker->setVisible(true);
        scheduleFirstMission();
    }
    NUVRO_Bridge::sharedBridge()->trackScreen("Main Page");
    return true;
}

// A state that was never stored counts as first run. If the separate TUTORIAL_MAIN flag is already
// set, the state is moved to done and saved, so later launches take the stored state directly.
void MainScene::refreshTutorial() {
    statoTutorial = settings().getInt(kKeyTutorialState, kTutorialFirstRun);
    if (statoTutorial == kTutorialFirstRun && settings().getBool(kKeyTutorialMain, false)) {
        statoTutorial = kTutorialDone;
        settings().setInt(kKeyTutorialState, kTutorialDone);
        settings().flush();
    }
}

void MainScene::addBackground() {
    const eng::Size window = getScreenSize();
    background = eng::Sprite::create("MainPage2_Background.jpg");
    if (!background) {
        // Without the city the buttons still stand where they belong.
        background = eng::Sprite::create();
        // The size matters even with no picture: addHubButton() subtracts each y from this height,
        // and the scale below is worked out from it.
        background->setContentSize({768, 1600});
    }
    const eng::Rect box = background->getBoundingBox();
    const float longer = std::max(window.width, window.height);
    const float shorter = std::min(window.width, window.height);
    // In a portrait window this fills the screen and lets the surplus run over the edges. A 768 by
    // 1600 picture has ratio 2.08: at 768 by 1024 (1.33) it is fitted to the width, scale 1, and
    // 576 units of height fall outside; at 1080 by 2400 (2.22) it is fitted to the height, scale
    // 1.5, and is 1152 wide.
    const float scale = box.size.height / std::max(1.0f, box.size.width) > longer / shorter
                            ? window.width / std::max(1.0f, background->getContentSize().width)
                            : window.height / std::max(1.0f, background->getContentSize().height);
    background->setScale(scale);
    background->setPosition(getscreenMiddle());
    addChild(background);
}

// Tall windows push the logo further down. With a logo 300 high, a 1080 by 2400 window (2.22)
// gives y = 2400 - 300 = 2100, while 1080 by 1920 (1.78) gives 1920 - 180 = 1740.
eng::Vec2 MainScene::logoPosition(eng::Size window, float logoHeight) {
    const float below = aspectOf(window) >= 1.92f ? 1.0f : 0.6f;
    return {window.width / 2, window.height - below * logoHeight};
}

void MainScene::addLogo() {
    logo = eng::Sprite::create(addLocalizedSuffix("MainPage_LogoBrivok", "png"));
    if (!logo) return;
    // The logo is a child of the scene and does not inherit the background's scale, so that scale
    // is multiplied in here. It must be set before the bounding box is measured for the position.
    logo->setScale(0.8f * background->getScale());
    logo->setPosition(logoPosition(getScreenSize(), logo->getBoundingBox().size.height));
    addChild(logo);
}

void MainScene::addHubButtons() {
    using G = GameManager;
    // The order of the rows is also the order in which the labels pop up in AnimationIn(). The
    // tags 1, 4 and 7 on the sticker rows are data: the sticker callback computes its wall and
    // usage key from them.
    static const HubButton kButtons[] = {
        {"MainPage2_Btn_Hero.png", 302, 664, eng::kInvalidTag, &MainScene::buttonDressUpClicked,
         &MainScene::btnHero, G::SCENE_FREE_MODE},
        {"MainPage2_Btn_Piazza.png", 426, 818, eng::kInvalidTag, &MainScene::buttonPiazzettaClicked,
         &MainScene::btnPiazza, G::SCENE_GALLERY},
        {"MainPage2_Btn_Spazio.png", 375, 433, eng::kInvalidTag, &MainScene::buttonSpazioClicked,
         &MainScene::btnSpazio, G::SCENE_SPAZIO},
        {"MainPage2_Btn_Banca.png", 586, 657, eng::kInvalidTag, &MainScene::buttonBancaClicked,
         &MainScene::btnBanca, G::SCENE_BANCA},
        {"MainPage2_Btn_Clone.png", 512, 365, eng::kInvalidTag, &MainScene::buttonChallengeClicked,
         &MainScene::btnClone, G::SCENE_FREE_MODE},
        {"MainPage2_Btn_Fiamme.png", 617, 934, eng::kInvalidTag, &MainScene::buttonPalazzoClicked,
         &MainScene::btnFiamme, G::SCENE_PALAZZO},
        {"MainPage2_Btn_Martello.png", 321, 1060, eng::kInvalidTag,
         &MainScene::buttonMartelloClicked, &MainScene::btnMartello, G::SCENE_PRIGIONE},
        {"MainPage2_Btn_Stickers1.png", 95, 425, 1, &MainScene::popUpStickers_MenuButtonCallback,
         &MainScene::btnStickers1, G::SCENE_STICKER},
        {"MainPage2_Btn_Stickers2.png", 227, 345, 4, &MainScene::popUpStickers_MenuButtonCallback,
         &MainScene::btnStickers2, G::SCENE_STICKER},
        {"MainPage2_Btn_Stickers3.png", 120, 945, 7, &MainScene::popUpStickers_MenuButtonCallback,
         &MainScene::btnStickers3, G::SCENE_STICKER},
    };
    for (const HubButton& def : kButtons) {
        NUVRO_Button* button = addHubButton(def);
        // The field is written even when the button could not be made, so it is null then and
        // users of a single field must check it. The list bottoni holds only buttons that exist.
        this->*def.field = button;
        if (button) bottoni.push_back(button);
    }
}

NUVRO_Button* MainScene::addHubButton(const HubButton& def) {
    NUVRO_Button* button = NUVRO_Button::create(def.picture);
    if (!button) return nullptr; // a missing label leaves its building out
    const float height = background->getContentSize().height;
    // The table counts y downwards from the top and the node counts upwards from the bottom, hence
    // the subtraction. In a background 1600 high, y = 664 becomes 936 less kGroundOffset.
    button->setPosition(def.x, height - def.y - kGroundOffset);
    if (def.tag != eng::kInvalidTag) button->setTag(def.tag);
    button->setSelectorRelease(this, def.pressed);
    // A press on a building whose page is missing would switch input off for good.
    if (!GameManager::sharedInstance()->hasPage(def.sceneType)) {
        button->setEnabled(false);
        button->setColor(kClosedTint);
        closedBuildings.push_back(button);
    }
    // The laboratory gets z-order 2 to stay above the veil, which is added at 1. The other labels
    // at 0 end up under it.
    background->addChild(button, def.field == &MainScene::btnHero ? 2 : 0);
    return button;
}

void MainScene::addCornerButtons() {
    // The store and the information panel behind these two are services the game does
    // not have: the buttons show and sound, and open nothing.
    const eng::Size window = getScreenSize();
    btnAltriGiochi = NUVRO_Button::create("MainPage_Btn_MoreGames.png");
    if (btnAltriGiochi) {
        // Sizes the button to 17.2 percent of the window's width, about 186 at 1080. The bounding
        // box is read after the scaling, so the position uses the size as shown and keeps the
        // button against the top right corner.
        btnAltriGiochi->setScale(0.172f * window.width /
                                 std::max(1.0f, btnAltriGiochi->getContentSize().width));
        const eng::Size size = btnAltriGiochi->getBoundingBox().size;
        btnAltriGiochi->setPosition(window.width - size.width / 2, window.height - size.height / 2);
        addChild(btnAltriGiochi);
    }
    btnGenitori = NUVRO_Button::create("MainPage_Btn_ForParents.png");
    if (btnGenitori) {
        btnGenitori->setScale(0.2f * window.width /
                              std::max(1.0f, btnGenitori->getContentSize().width));
        const eng::Size size = btnGenitori->getBoundingBox().size;
        // Parked just outside the left edge by half its width. AnimationIn() slides it to the
        // mirrored x, which brings it fully into view.
        btnGenitori->setPosition(-size.width / 2, window.height - size.height / 2);
        addChild(btnGenitori);
    }
}

void MainScene::addFigures() {
    const eng::Vec2 street{background->getContentSize().width / 2, kGroundOffset};
    statua = eng::SkeletonNode::create("corpo.json", "corpo.atlas", kFigureScale);
    if (statua) {
        statua->setPosition(street);
        statua->setOpacity(0);
        statua->runAction(
            eng::Sequence::create(eng::DelayTime::create(2.5f), eng::FadeTo::create(0.5f, 255)));
        background->addChild(statua, 1);
    }
    static const std::array<std::pair<const char*, const char*>, 3> kWalkers{{
        {"bambino_asset", "walk_bambino"},
        {"uomo", "walk_uomo"},
        {"donna", "walk_donna"},
    }};
    for (const auto& [skin, walk] : kWalkers) {
        eng::SkeletonNode* walker =
            eng::SkeletonNode::create("walk.json", "walk.atlas", kFigureScale);
        if (!walker) continue;
        walker->setPosition(street);
        walker->setSkin(skin);
        walker->setAnimation(0, walk, true);
        walker->setOpacity(0);
        // Hiding is separate from the zero opacity: the fade below raises the opacity in any case,
        // so visibility alone decides whether a walker appears.
        walker->setVisible(false);
        walker->runAction(
            eng::Sequence::create(eng::DelayTime::create(2.0f), eng::FadeTo::create(0.5f, 255)));
        background->addChild(walker, 2);
        walkers.push_back(walker);
    }
}

// Leaves the laboratory as the only building that answers. The buttons are disabled before the
// veil is made, so a missing veil picture costs the shading but not the lock.
void MainScene::enterFirstRunState() {
    for (NUVRO_Button* button : bottoni)
        if (button != btnHero) button->setEnabled(false);
    if (btnAltriGiochi) {
        btnAltriGiochi->setEnabled(false);
        btnAltriGiochi->setVisible(false);
    }
    veil = eng::Sprite::create(kVeilPicture);
    if (!veil) return;
    const eng::Size area = background->getContentSize(), picture = veil->getContentSize();
    // The two axes are scaled separately, so the picture's proportions do not matter: a 64 by 64
    // picture over 768 by 1600 is stretched 12 times across and 25 times up.
    veil->setScale(area.width / std::max(1.0f, picture.width),
                   area.height / std::max(1.0f, picture.height));
    veil->setAnchorPoint({0, 0});
    veil->setPosition(0, 0);
    background->addChild(veil, 1); // only the laboratory (z-order 2) stands above it
}

// --- Entrance -----------------------------------------------------------------------------

void MainScene::onEnter() {
    NUVRO_PageLayer::onEnter();
    AnimationIn();
}

void MainScene::AnimationIn() {
    runAction(eng::Sequence::create(eng::DelayTime::create(2.0f),
                                    eng::CallFunc::create(this, &MainScene::startHintManager)));
    if (btnGenitori) {
        const eng::Vec2 in{btnGenitori->getBoundingBox().size.width / 2,
                           btnGenitori->getPositionY()};
        btnGenitori->runAction(
            eng::Sequence::create(eng::DelayTime::create(1.5f),
                                  eng::EaseInOut::create(eng::MoveTo::create(1.0f, in), 2.0f)));
    }
    // Each label starts 0.2 seconds after the one before, except after a label that stays: the
    // loop then skips the increase and the next one starts together with it. With ten open
    // buildings after the tutorial, the first starts at 0.4 and the last at 2.0 seconds. The last
    // finishes growing at 3.0, just when the fading of the others begins, as both actions run side
    // by side from the entrance.
    float delay = 0.4f;
    for (NUVRO_Button* button : bottoni) {
        button->setScale(0);
        button->runAction(eng::Sequence::create(
            eng::DelayTime::create(delay),
            eng::EaseElasticOut::create(eng::ScaleTo::create(1.0f, 1.0f), 0.5f)));
        const bool keepsLabel = button == btnPiazza ||
                                (button == btnHero && statoTutorial == kTutorialFirstRun) ||
                                std::find(closedBuildings.begin(), closedBuildings.end(), button) !=
                                    closedBuildings.end();
        if (keepsLabel) continue;
        // The label goes; the building under it stays touchable.
        button->runAction(
            eng::Sequence::create(eng::DelayTime::create(3.0f), eng::FadeTo::create(0.5f, 0)));
        delay += 0.2f;
    }
}

void MainScene::startHintManager() {
    if (statoTutorial == kTutorialDone) return;
    // Made with its emitter and itself switched off. Only the first run switches it on below;
    // another unfinished tutorial state keeps a manager that shows nothing yet.
    hintManager = NUVRO_HintManager::create(NUVRO_HintManager::HINT_CLICK, {0, 0}, {0, 0}, nullptr,
                                            1.0f, 2.0f);
    if (!hintManager) return;
    hintManager->setemitterEnabled(false);
    hintManager->setIsEnabled(false);
    addChild(hintManager, kZOrderHints);
    if (statoTutorial == kTutorialFirstRun && btnHero) {
        // The button's position is in the background's units, while the hint is a child of the
        // scene, so the point is converted through the button's parent. The hint's other point
        // lies mid-window at 60 percent of that height: 600 for a laboratory at 1000.
        const eng::Vec2 lab = btnHero->getParent()->convertToWorldSpace(btnHero->getPosition());
        hintManager->setIsEnabled(true);
        hintManager->setCurrentHint(NUVRO_HintManager::HINT_MOVE_TAP,
                                    {getScreenSize().width / 2, 0.6f * lab.y}, lab, nullptr);
    }
}

// --- Family popups ----------------------------------------------------------------------------

CustomPopupPanel* MainScene::makeFamilyPopup(const std::string& picture,
                                             void (MainScene::*choice)(eng::Ref*)) {
    CustomPopupPanel* popup = CustomPopupPanel::create(picture, 80);
    if (!popup) return nullptr;
    // The shared tag is what lets isModalPopupVisible() find either family popup.
    popup->setTag(kTagFamilyPopup);
    struct Member {
        const char* picture;
        eng::Vec2 at; // fractions of the panel's size
        int characterId;
    };
    static const Member kMembers[] = {
        {"01_PopUp_DressUpCharacter_Btn_Padre.png", {0.72f, 0.45f}, 4},
        {"01_PopUp_DressUpCharacter_Btn_Bimbo.png", {0.26f, 0.45f}, 1},
        {"01_PopUp_DressUpCharacter_Btn_Bimba.png", {0.49f, 0.19f}, 2},
        {"01_PopUp_DressUpCharacter_Btn_Madre.png", {0.49f, 0.71f}, 3},
    };
    const eng::Size panel = popup->getPanel()->getContentSize();
    for (const Member& member : kMembers) {
        NUVRO_Button* button = NUVRO_Button::create(member.picture);
        if (!button) continue;
        // Fractions keep the layout for any panel size: on a panel of 600 by 400 the father's
        // button stands at 432, 180. Its tag is the character id that the choice callback reads
        // back, so the two must agree with the catalogue's ids.
        button->setPosition(member.at.x * panel.width, member.at.y * panel.height);
        button->setTag(member.characterId);
        button->setSelectorRelease(this, choice);
        popup->addObject(button);
    }
    if (NUVRO_Button* close = NUVRO_Button::create("X_chiusura.png")) {
        close->setPosition(0.95f * panel.width, 0.93f * panel.height);
        // The target is the popup itself, so closing does not pass through the scene. The popup
        // field may therefore still be set afterwards.
        close->setSelectorRelease(popup, &CustomPopupPanel::onBtnCloseClick);
        popup->addObject(close);
    }
    return popup;
}

// A field can still hold a popup that has left the scene, so the parent tells whether it is open,
// not the pointer. Null counts as closed. The press handlers use this to avoid stacking a second
// panel on the first.
bool MainScene::isOnHub(const eng::Node* node) const {
    return node && node->getParent() == this;
}

void MainScene::buttonDressUpClicked(eng::Ref* /*sender*/) {
    if (isOnHub(popupDressUp.get())) return;
    if (statoTutorial != kTutorialDone) {
        // The first hero is always the father's, with no choice to make.
        chooseDressUp(4);
        return;
    }
    popupDressUp =
        makeFamilyPopup("PopUp_DressUp_Back.png", &MainScene::popUpDressup_MenuButtonCallback);
    if (!popupDressUp) return;
    addChild(popupDressUp.get(), kZOrderPopup);
    if (hintManager) hintManager->setIsEnabled(false);
}

void MainScene::popUpDressup_MenuButtonCallback(eng::Ref* sender) {
    chooseDressUp(tagOf(sender));
}

void MainScene::chooseDressUp(int characterId) {
    GameManager* manager = GameManager::sharedInstance();
    manager->setCurrentMode(GameManager::GAME_DRESS_UP);
    // Drops the hero held from an earlier page, so the new choice is carried by the character id
    // alone. The choices have to be stored before startActivity() changes the scene.
    manager->setCurrentModelCharacter(nullptr);
    manager->setCurrentCharacterId(characterId);
    startActivity("Dressup " + std::to_string(characterId), GameManager::SCENE_FREE_MODE);
}

void MainScene::buttonChallengeClicked(eng::Ref* /*sender*/) {
    if (isOnHub(popupIdentikit.get())) return;
    popupIdentikit =
        makeFamilyPopup("PopUp_CloneGame_Back.png", &MainScene::popUpIdentikit_MenuButtonCallback);
    if (popupIdentikit) addChild(popupIdentikit.get(), kZOrderPopup);
}

void MainScene::popUpIdentikit_MenuButtonCallback(eng::Ref* sender) {
    const int characterId = tagOf(sender);
    GameManager* manager = GameManager::sharedInstance();
    manager->setCurrentMode(GameManager::GAME_IDENTIKIT);
    manager->setCurrentModelCharacter(nullptr);
    manager->setDifficultyLevel(3);
    manager->setCurrentCharacterId(characterId);
    const std::string key = "Identikit " + std::to_string(characterId);
    // The tutorial shows once before the first challenge; while the game has no tutorial
    // page the challenge starts at once and the tutorial stays due.
    int next = GameManager::SCENE_FREE_MODE;
    // Only the destination changes for the tutorial: mode, character, difficulty and usage key are
    // already set as for the challenge. The flag is saved before leaving, so the next press goes
    // straight to the challenge.
    if (!settings().getBool(kKeyIdentikitTutorialShown, false) &&
        manager->hasPage(GameManager::SCENE_TUTORIAL)) {
        next = GameManager::SCENE_TUTORIAL;
        settings().setBool(kKeyIdentikitTutorialShown, true);
        settings().flush();
    }
    startActivity(key, next);
}

// --- Other buildings ----------------------------------------------------------------------------

void MainScene::buttonPiazzettaClicked(eng::Ref* /*sender*/) {
    // Has to be set before the scene is run. This building does not go through startActivity(), so
    // it leaves the usage key unchanged and sends no "Start" event.
    GameManager::sharedInstance()->setCurrentGalleryPage(-1); // the last page
    runScene(GameManager::SCENE_GALLERY, true, TRANSITION_CURTAIN);
}

void MainScene::buttonSpazioClicked(eng::Ref*) {
    startActivity("Spazio", GameManager::SCENE_SPAZIO);
}
void MainScene::buttonBancaClicked(eng::Ref*) {
    startActivity("Banca", GameManager::SCENE_BANCA);
}
void MainScene::buttonPalazzoClicked(eng::Ref*) {
    startActivity("Palazzo", GameManager::SCENE_PALAZZO);
}
void MainScene::buttonMartelloClicked(eng::Ref*) {
    startActivity("Martello", GameManager::SCENE_PRIGIONE);
}

void MainScene::popUpStickers_MenuButtonCallback(eng::Ref* sender) {
    const int scenario = tagOf(sender); // 1, 4 or 7: the first wall of its group of three
    GameManager* manager = GameManager::sharedInstance();
    manager->setScenarioStickers(scenario);
    // Picks one wall of the group at random. For tag 4 a remainder of 2 gives wall 6, and the
    // usage key below becomes "Stickers2", since (4 + 2) / 3 is 2; tags 1 and 7 give 1 and 3.
    manager->setMuroStickers(scenario + static_cast<int>(eng::Random::next() % 3));
    manager->setCurrentMode(GameManager::GAME_STICKERS);
    manager->setModalitaStickers(1);
    startActivity("Stickers" + std::to_string((scenario + 2) / 3), GameManager::SCENE_STICKER);
}

// The common way out for the activities: the key goes to GameManager and to the tracking call
// before the curtain transition is requested.
void MainScene::startActivity(const std::string& usageKey, int sceneType) {
    GameManager::sharedInstance()->setStringKey(usageKey);
    NUVRO_Bridge::sharedBridge()->trackEvent("Start", usageKey, "", 0);
    runScene(sceneType, true, TRANSITION_CURTAIN);
}

// --- Modal check and quitting
// -----------------------------------------------------------------------

bool MainScene::isModalPopupVisible() const {
    // Looks only at direct children of the scene, so a modal panel counts only if it is added
    // there under a listed tag. A new kind of panel needs its tag in kModalTags and the array size
    // raised with it.
    return std::any_of(kModalTags.begin(), kModalTags.end(),
                       [this](int tag) { return getChildByTag(tag) != nullptr; });
}

void MainScene::onKeyReleased(eng::KeyCode key, eng::Event* /*event*/) {
    if (key != eng::KeyCode::Back || isOnHub(messageBoxExit.get())) return;
    std::string text = NUVRO_LocalizedString("exit", "Really sure to quit?");
    // A result equal to the key itself is taken as a missing translation and replaced by the
    // English text.
    if (text == "exit") text = "Really sure to quit?";
    messageBoxExit =
        NUVRO_MessageBox::create(text, "popupmessage.png", 60, "btnok.png", "btncancel.png");
    if (!messageBoxExit) return;
    // Only the yes button is connected to the scene, and it ends the director. A box that could
    // not be made leaves the game running.
    messageBoxExit->setYesButtonPressedSelector(this, &MainScene::messageBox_exit_result);
    messageBoxExit->setManageKeyBack(true);
    messageBoxExit->setPosition(0, 0);
    addChild(messageBoxExit.get(), kZOrderQuitBox);
}

void MainScene::messageBox_exit_result(eng::Ref* /*sender*/) {
    eng::Director::getInstance()->end();
}

} // namespace capecrew
