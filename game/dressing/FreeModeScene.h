#pragma once
// The dress-up lab: one family member in their room, a strip of category
// buttons above the item scroller, three pop-up menus for the head shape,
// the body shape and the skin colour, and a save button. Pieces go on by a
// tap on their thumbnail, by a long press or by pulling them up out of the
// strip and dropping them (a piece dragged near its place snaps at once);
// worn pieces can be pulled off and dropped back or thrown away. Saving
// turns the character into the game manager's current model and hands over
// to the photo scene.

#include "NUVRO/NUVRO_PageLayer.h"
#include "engine/core/RefPtr.h"
#include "engine/input/Touch.h"
#include "game/characters/modelCharacterConfig.h"
#include "game/dressing/DressObject.h"

#include <vector>

class CustomPopupPanel;
class NUVRO_Button;
class NUVRO_ButtonDoubleConfirm;
class NUVRO_TouchObject;
namespace eng {
class ProgressTimer;
class Sprite;
} // namespace eng
class NUVRO_PopButtons;
class NUVRO_ScrollTouchObject;
class NUVRO_ScrollViewLayer;

namespace capecrew {

class CharacterNode;
class ScrollViewLayer;

class FreeModeScene : public NUVRO_PageLayer {
  public:
    /// Body colours of the colour buttons 1 to 5 (1 is no tint).
    static eng::Color3B bodyColorForButton(int button);
    /// The colour button showing a colour, or 0 when none does.
    static int buttonForBodyColor(eng::Color3B color);
    /// The character's height on the page as a share of half the window height.
    static float characterHeightFactor(int member, int bodyShape);
    /// The scroller's and the category strip's rectangles on a window.
    static eng::Rect scrollerRectFor(eng::Size window);
    static eng::Rect stripRectFor(eng::Size window);

    /// Returns an autoreleased lab for the game manager's choices, or nullptr.
    static FreeModeScene* create();

    bool init() override;
    void onExit() override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    /// The device back key: as the back button.
    void onBtnBackClick(eng::Ref* sender) override;

    /// Change-of-choice callbacks of the head, body and colour menus.
    void selectTesta(eng::Ref* button);
    void selectCorpo(eng::Ref* button);
    void selectColor(eng::Ref* button);
    /// An opening menu closes the two others.
    void selectMenuDisplayed(eng::Ref* sender);
    /// Puts every piece on again for the new shapes or colour and moves the character.
    void changeCorpo();
    void loadAllCategoryButtons();
    void pressedChooseCategory(eng::Ref* button);
    /// A tap on a thumbnail: the piece goes straight on.
    void createAndAttachDress(eng::Ref* thumbnail);
    /// A long press on a thumbnail: the piece follows the finger.
    void pressedButtonHold(eng::Ref* scroller);
    /// Starts dragging piece with touch (the piece joins the page).
    void setCurrentDress(DressObject* piece, eng::Touch* touch);
    /// Save: the model goes to the game manager and the photo scene follows.
    void menuForwardCallback(eng::Ref* sender);
    /// Back: to the gallery when editing a saved hero, else to the hub; nothing saved.
    void menuBackwardCallback(eng::Ref* sender);

    /// The identikit's target card (none in the free modes).
    virtual eng::Node* getCard() const { return _card; }
    virtual void setCard(eng::Node* card) { _card = card; }
    /// The piece being dragged, or nullptr.
    virtual DressObject* getCurrentDress() const { return _currentDress; }
    /// Makes piece the dragged piece without adding it to the page.
    virtual void setCurrentDress(DressObject* piece) { _currentDress = piece; }

    CharacterNode* getCharacter() const { return _character; }
    ScrollViewLayer* getScroller() const { return _scroller; }
    NUVRO_ScrollViewLayer* getCategoryStrip() const { return _strip; }
    const std::vector<NUVRO_ScrollTouchObject*>& getCategoryButtons() const {
        return _categoryButtons;
    }
    NUVRO_PopButtons* getHeadGroup() const { return _headGroup; }
    NUVRO_PopButtons* getBodyGroup() const { return _bodyGroup; }
    NUVRO_PopButtons* getColorGroup() const { return _colorGroup; }
    NUVRO_Button* getSaveButton() const { return _saveButton; }
    NUVRO_ButtonDoubleConfirm* getBackButton() const { return _backButton; }
    /// The dragged piece was pulled off the character.
    bool isDetached() const { return _detached; }

    // --- The identikit challenge (FreeModeSceneIdentikit.cpp) --------------------------------
    /// Deals a new target: a random hero on the game manager, the player's shapes and colour
    /// set to it; returns its node (deaf to touches), or nullptr.
    CharacterNode* createRandomModel();
    /// The card's release: zooms it in or out.
    void pressedZoom(eng::Ref* sender);
    /// Both restart buttons: deals a new target.
    void pressedRedo(eng::Ref* sender);
    /// After a put-on (false) or a worn piece thrown away (true): the bar, the sound, the win.
    void refreshProgressBar(bool thrown);
    /// The win sequence.
    void winLayout();
    void winLayoutEnd();
    void playEffect();
    void playEffect2();
    void buttonAvantiIn();
    /// The new-challenge button: the family panel.
    void buttonRestartClick(eng::Ref* sender);
    /// A family member chosen on that panel: a new challenge for them.
    void popUpIdentikit_MenuButtonCallback(eng::Ref* button);
    /// Ends of the card animation and of the new-target animation.
    void loadPage();
    void endEffect();

    /// The target's place in the card as a share of the card's height, by family member.
    static float targetHeightFactor(int member);
    /// The bar's percentage for a difference count d and a target of n costume pieces.
    static float progressFor(int difference, int costumePieces);
    CharacterNode* getTarget() const { return _target; }
    eng::ProgressTimer* getProgressFill() const { return _progressFill; }
    NUVRO_Button* getRestartButton() const { return _restartButton; }
    NUVRO_Button* getFrontRestartButton() const { return _frontRestartButton; }
    NUVRO_Button* getNewChallengeButton() const { return _newChallengeButton; }
    CustomPopupPanel* getIdentikitPanel() const { return _identikitPanel; }
    bool isZoomed() const { return _zoomed; }
    bool isCardBusy() const { return _cardBusy; }
    bool isRedoBusy() const { return _redoBusy; }
    bool isWon() const { return _won; }

  private:
    bool buildBackground(int member);
    void buildButtons();
    void buildPopGroups(int member);
    bool buildCharacter();
    void buildBars(int member);
    void buildScrollerAndStrip();
    NUVRO_PopButtons* makeGroup(const std::string& prefix, int first, int count, float y);
    void putOnCurrentDress();
    void dropCurrentDress();
    void endDrag(eng::Touch* touch, bool cancelled);
    void forgetLostTouch();
    void closeMenus(NUVRO_PopButtons* except = nullptr);
    void enableVisibleGroups();
    void setGroupsEnabled(bool enabled);
    void placeCharacter();
    bool dragging() const { return _currentDress != nullptr; }

    modelCharacterConfig* _configuration = nullptr; // owned by the game manager
    CharacterNode* _character = nullptr;            // children of the page from here on
    ScrollViewLayer* _scroller = nullptr;
    NUVRO_ScrollViewLayer* _strip = nullptr;
    eng::Rect _scrollerRect, _stripRect, _characterArea;
    std::vector<NUVRO_ScrollTouchObject*> _categoryButtons;
    float _defaultButtonScale = 1;
    NUVRO_PopButtons* _headGroup = nullptr;
    NUVRO_PopButtons* _bodyGroup = nullptr;
    NUVRO_PopButtons* _colorGroup = nullptr;
    NUVRO_Button* _saveButton = nullptr;
    NUVRO_ButtonDoubleConfirm* _backButton = nullptr;
    eng::Node* _card = nullptr;
    eng::RefPtr<DressObject> _currentDress; // on the page while dragged
    int _member = 0;
    int _mode = 0;
    int _touchId = -1; // the one finger the page follows
    eng::RefPtr<eng::Touch> _touch;
    bool _active = false;
    bool _beganInScroller = false, _nowInScroller = false, _leftScroller = false;
    bool _beganInCharacterArea = false, _nowInCharacterArea = false;
    bool _detached = false;

    // The identikit challenge.
    bool buildIdentikitBackground();
    void buildIdentikit();
    void placeTargetInCard(CharacterNode* target);
    void identikitBack();
    eng::Sprite* _labBackground = nullptr; // children of the page
    eng::Sprite* _structure = nullptr;
    NUVRO_TouchObject* _cardObject = nullptr;
    eng::RefPtr<CharacterNode> _target;
    float _cardRestScale = 1;
    eng::Vec2 _cardRestPosition;
    bool _zoomed = false, _cardBusy = false, _redoBusy = false, _won = false;
    NUVRO_Button* _restartButton = nullptr;
    NUVRO_Button* _frontRestartButton = nullptr;
    eng::Sprite* _progressBar = nullptr;
    eng::ProgressTimer* _progressFill = nullptr;
    NUVRO_Button* _newChallengeButton = nullptr;
    float _newChallengeScale = 1;
    CustomPopupPanel* _identikitPanel = nullptr;
    eng::Sprite* _leavingCard = nullptr;
};

} // namespace capecrew
