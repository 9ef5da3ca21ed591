#pragma once
// The hub: a tall illustrated city whose buildings are buttons. From it the
// player reaches the dress-up lab and the identikit challenge (choosing a
// family member first), the gallery, the mini-games and the sticker scenes.
// On the very first run only the laboratory works, under a grey veil, and a
// hint points at it. The back key asks whether to quit.

#include "NUVRO/NUVRO_PageLayer.h"
#include "engine/core/RefPtr.h"

#include <string>
#include <vector>

namespace eng {
class SkeletonNode;
class Sprite;
class TrackEntry;
} // namespace eng

class CustomPopupPanel;
class NUVRO_Button;
class NUVRO_HintManager;
class NUVRO_MessageBox;

namespace capecrew {

class MainScene : public NUVRO_PageLayer {
  public:
    /// Tutorial states kept under "TUTORIAL_STATE".
    static constexpr int kTutorialFirstRun = 1;
    static constexpr int kTutorialDone = 2;
    /// Tag of both family-member popups, and the z-orders of what opens over the hub.
    static constexpr int kTagFamilyPopup = 8700;
    static constexpr int kZOrderHints = 91;
    static constexpr int kZOrderPopup = 93;
    static constexpr int kZOrderQuitBox = 103;
    /// Every button's y is measured from this line of the background (its street level).
    static constexpr float kGroundOffset = 172;

    /// Returns an autoreleased hub, or nullptr when the page cannot start.
    static MainScene* create();
    bool init() override;
    void onEnter() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    /// Reads the tutorial state, moving it on once the first hero is finished.
    void refreshTutorial();
    /// The entrance: buttons pop in one after another, the parents' tab slides in.
    void AnimationIn();
    /// Creates the hint (pointing at the laboratory on the first run).
    void startHintManager();
    /// True while a popup, panel or message box of the hub is open.
    bool isModalPopupVisible() const;
    /// The quit box's yes: ends the game.
    void messageBox_exit_result(eng::Ref* sender);

    // Random missions: the figure acts out a place of the city every few seconds.
    /// Number of missions; mission m plays on the figure's track m.
    static constexpr int kMissionCount = 9;
    /// One step of the mission loop: starts a mission and schedules the next step.
    void setRandomMission();
    /// The figure finished the mission of entry's track: it may be drawn again.
    void onMissionComplete(eng::TrackEntry& entry);
    /// Missions whose animation is still playing, in the order they started.
    const std::vector<int>& getMissioniInCorso() const { return missioniInCorso; }
    /// The animation and the sound of mission m (1 to kMissionCount).
    static const char* missionAnimation(int mission);
    static const char* missionSound(int mission);

    // Button handlers; each takes the pressed button.
    void buttonDressUpClicked(eng::Ref* sender);
    void popUpDressup_MenuButtonCallback(eng::Ref* sender);
    void buttonChallengeClicked(eng::Ref* sender);
    void popUpIdentikit_MenuButtonCallback(eng::Ref* sender);
    void buttonPiazzettaClicked(eng::Ref* sender);
    void buttonSpazioClicked(eng::Ref* sender);
    void buttonBancaClicked(eng::Ref* sender);
    void buttonPalazzoClicked(eng::Ref* sender);
    void buttonMartelloClicked(eng::Ref* sender);
    void popUpStickers_MenuButtonCallback(eng::Ref* sender);

    // What the random mission and tests look at.
    int getStatoTutorial() const { return statoTutorial; }
    eng::SkeletonNode* getStatua() const { return statua; }
    const std::vector<eng::SkeletonNode*>& getWalkers() const { return walkers; }
    const std::vector<NUVRO_Button*>& getBottoni() const { return bottoni; }
    NUVRO_Button* getHeroButton() const { return btnHero; }
    NUVRO_Button* getButtonForParents() const { return btnGenitori; }
    NUVRO_Button* getButtonMoreGames() const { return btnAltriGiochi; }
    eng::Sprite* getBackground() const { return background; }
    eng::Sprite* getLogo() const { return logo; }
    eng::Sprite* getVeil() const { return veil; }
    NUVRO_HintManager* getHintManager() const { return hintManager; }
    CustomPopupPanel* getPopupDressUp() const { return popupDressUp.get(); }
    CustomPopupPanel* getPopupIdentikit() const { return popupIdentikit.get(); }
    NUVRO_MessageBox* getMessageBoxExit() const { return messageBoxExit.get(); }

    /// Where the logo's centre goes in a window (the logo's scaled height given).
    static eng::Vec2 logoPosition(eng::Size window, float logoHeight);

  private:
    struct HubButton;
    void addBackground();
    void addLogo();
    void addHubButtons();
    NUVRO_Button* addHubButton(const HubButton& def);
    void addCornerButtons();
    void addFigures();
    void enterFirstRunState();
    /// The first mission step, 4 to 6 s after the hub is built.
    void scheduleFirstMission();
    /// Runs the next mission step after seconds, as an action of the page.
    void scheduleMission(float seconds);
    void startMission(int mission);
    /// A family-member popup with its four choices and its close button, or nullptr.
    CustomPopupPanel* makeFamilyPopup(const std::string& picture,
                                      void (MainScene::*choice)(eng::Ref*));
    bool isOnHub(const eng::Node* node) const;
    void chooseDressUp(int characterId);
    /// Sets the usage key, reports the start of the activity and goes to its page.
    void startActivity(const std::string& usageKey, int sceneType);

    NUVRO_Button* btnSpazio = nullptr; // buttons: children of the background
    NUVRO_Button* btnBanca = nullptr;
    NUVRO_Button* btnClone = nullptr;
    NUVRO_Button* btnFiamme = nullptr;
    NUVRO_Button* btnHero = nullptr;
    NUVRO_Button* btnPiazza = nullptr;
    NUVRO_Button* btnMartello = nullptr;
    NUVRO_Button* btnStickers1 = nullptr;
    NUVRO_Button* btnStickers2 = nullptr;
    NUVRO_Button* btnStickers3 = nullptr;
    int statoTutorial = kTutorialFirstRun;
    NUVRO_HintManager* hintManager = nullptr;   // a child while it lives
    std::vector<NUVRO_Button*> bottoni;         // in creation order, for the entrance
    std::vector<NUVRO_Button*> closedBuildings; // off: the game has no page for them
    eng::RefPtr<CustomPopupPanel> popupIdentikit;
    eng::RefPtr<CustomPopupPanel> popupDressUp;
    std::vector<int> missioniInCorso; // tracks of the figure playing a mission
    eng::SkeletonNode* statua = nullptr;
    std::vector<eng::SkeletonNode*> walkers;
    NUVRO_Button* btnAltriGiochi = nullptr;
    NUVRO_Button* btnGenitori = nullptr;
    eng::RefPtr<NUVRO_MessageBox> messageBoxExit;
    eng::Sprite* background = nullptr; // children of the page
    eng::Sprite* logo = nullptr;
    eng::Sprite* veil = nullptr;
};

} // namespace capecrew
