// The identikit challenge of the lab: a random hero on a card beside the
// family member, a bar of how much of it the player has matched, a sound at
// each piece telling whether it belongs to the target, and a win sequence
// after which the hero can be saved or a new challenge started.

#include "NUVRO/CustomPopupPanel.h"
#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_ButtonDoubleConfirm.h"
#include "NUVRO/NUVRO_FactoryAnimation.h"
#include "NUVRO/NUVRO_Localization.h"
#include "NUVRO/NUVRO_PopButtons.h"
#include "NUVRO/NUVRO_TouchObject.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ProgressTimer.h"
#include "game/dressing/CharacterNode.h"
#include "game/dressing/DressObject.h"
#include "game/dressing/FreeModeScene.h"
#include "game/dressing/ScrollViewLayer.h"
#include "game/gallery/FamilyChoicePanel.h"
#include "game/shell/GameManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace capecrew {

namespace {

// Deals a random target, hangs it in the card and scores the player's character against it until
// nothing differs, when the win sequence starts. buildIdentikit needs the character and the three
// menu groups to exist already. createRandomModel hands the target's model to the game manager,
// where refreshProgressBar reads it back, while _target holds the node shown in the card.
// _cardBusy and _redoBusy keep card animations from overlapping and are cleared by loadPage and
// endEffect, which run when those animations finish. _won stops scoring for the rest of the scene,
// and later steps of the win follow one another through callbacks and delays.
constexpr int kLabBackgroundZOrder = -2;
constexpr int kStructureZOrder = -1;
constexpr int kCardZOrder = 10;
// Must lie between the resting card and kFrontZOrder, so that the front restart button stays above
// the zoomed card. pressedRedo also uses kFrontZOrder - 2 = 11 for a card leaving at rest, just
// above the resting card's 10.
constexpr int kZoomedCardZOrder = 12;
constexpr int kFrontZOrder = 13;
constexpr int kCharacterWinZOrder = 90;
constexpr int kNewChallengeZOrder = 91;
constexpr float kCardSeconds = 0.4f;
/// Draws after the first one while the dealt target is already matched.
constexpr int kMoreDraws = 101;

void playSound(const char* name) {
    NUVRO_AudioEngine::sharedInstance()->playEffect(name);
}

// Long side over short side, so the result is at least 1 whichever way the window is turned: 1024
// x 768 gives 1.33 and 1136 x 640 gives 1.775. The layout code splits it at 1.43 and 1.69. Both
// sides must be above zero.
float aspectOf(eng::Size window) {
    return std::max(window.width, window.height) / std::min(window.width, window.height);
}

/// A percentage as the player would read it ("25", "62.5").
std::string decimal(float value) {
    char text[32];
    // %g drops trailing zeros and keeps six significant digits, so two thirds of a bar reads
    // "66.6667"; such text fits well inside the 32 characters.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

eng::ActionInterval* sineInOut(eng::ActionInterval* action) {
    return eng::EaseSineInOut::create(action);
}

} // namespace

// --- Tables -------------------------------------------------------------------------------

float FreeModeScene::targetHeightFactor(int member) {
    // The share is measured up from the card's bottom edge; placeTargetInCard then takes off half
    // the target's height. Members without a case of their own share 0.37.
    switch (member) {
    case 2:
        return 0.38f;
    case 3:
        return 0.42f;
    case 4:
        return 0.43f;
    default:
        return 0.37f;
    }
}

float FreeModeScene::progressFor(int difference, int costumePieces) {
    // A target without costume pieces has nothing left to match: the bar is full.
    if (costumePieces <= 0) return 100.0f;
    // A negative difference counts as none. With 4 costume pieces and a difference of 1, 100 / 4 *
    // 3 gives 75. A difference of 5 would give -25, which the clamp turns into 0.
    const float matched = static_cast<float>(costumePieces - std::max(difference, 0));
    return std::clamp(100.0f / static_cast<float>(costumePieces) * matched, 0.0f, 100.0f);
}

// --- Building -----------------------------------------------------------------------------

bool FreeModeScene::buildIdentikitBackground() {
    const eng::Size screen = getScreenSize();
    _labBackground = eng::Sprite::create("Laboratorio_Background.jpg");
    // Checked before the content height is used as a divisor; on failure nothing has been added to
    // the page.
    if (!_labBackground) return false;
    _labBackground->setScale(screen.height / _labBackground->getContentSize().height);
    _labBackground->setAnchorPoint({0, 0});
    const float r = aspectOf(screen);
    // The picture is scaled to the window's height and anchored at its lower left corner, so wider
    // windows choose another part of it by shifting it left: nothing at 1.33, 9% of the window's
    // width at 1.5, 20% at 1.78.
    const float x = r < 1.43f ? 0 : (r < 1.69f ? -0.09f * screen.width : -0.2f * screen.width);
    _labBackground->setPosition(x, 0);
    addChild(_labBackground, kLabBackgroundZOrder);
    return true;
}

// Order matters here: the structure comes before the restart button and the bar that are its
// children, and the card before the target that is placed by its size. The character and the menu
// groups are used without a null check.
void FreeModeScene::buildIdentikit() {
    const eng::Size screen = getScreenSize();
    const float W = screen.width, H = screen.height;
    const float r = aspectOf(screen);

    // Back asks for a second press; the device back key leaves at once.
    if (_backButton) {
        // The empty selector takes away the action on a single release, so that leaving hangs on
        // the double confirm alone.
        _backButton->setSelectorRelease(NUVRO_Selector());
        _backButton->setSelectorDoubleConfirm(this, &FreeModeScene::menuBackwardCallback);
    }
    // Comes to 0.64 of the window's width, which puts the hero to the right of the structure
    // covering the left 38%.
    _character->setPositionX(0.5f * W * 1.28f);

    _structure = eng::Sprite::create("Laboratorio_struttura.png");
    if (_structure) {
        const eng::Size size = _structure->getContentSize();
        _structure->setAnchorPoint({0, 0});
        _structure->setPosition(0, 0);
        // The two axes are scaled separately, to 38% of the width and the full height. Children
        // inherit this stretch, and their positions are in the picture's own unscaled units.
        _structure->setScale(W / size.width * 0.38f, H / size.height);
        // Under the category strip and the scroller, which run across the whole width.
        addChild(_structure, kStructureZOrder);
    }

    // Kept in a field because pressedZoom sends the card back here. With the anchor at the middle
    // of the left edge, x = 0 sets the card flush with the window's side.
    _cardRestPosition = {0, (r < 1.43f ? 0.545f : (r < 1.69f ? 0.525f : 0.5f)) * H};
    _cardObject = NUVRO_TouchObject::create("Laboratorio_Screen.png");
    if (_cardObject) {
        _cardObject->setAnchorPoint({0, 0.5f});
        _cardObject->setPosition(_cardRestPosition);
        _cardObject->setSelectorRelease(this, &FreeModeScene::pressedZoom);
        _cardObject->setPriorityTouch(1);
        _cardObject->setNotPassThrough(true);
        _cardObject->setScale(W / _cardObject->getContentSize().width * 0.35f);
        addChild(_cardObject, kCardZOrder);
        setCard(_cardObject);
    }

    if (_structure) {
        _restartButton =
            NUVRO_Button::create("Laboratorio_btn_restart.png", "Laboratorio_btn_restart2.png", "");
        if (_restartButton) {
            // Keeps its proportions inside the stretched structure.
            _restartButton->setNotPassThrough(true);
            // The parent multiplies x by its own x scale, so dividing by that scale here cancels
            // it and both axes end at 0.8 of the parent's y scale. With a structure scaled 0.5 by
            // 1, the button gets 1.6 by 0.8 and shows at 0.8 by 0.8.
            _restartButton->setScale(_structure->getScaleY() / _structure->getScaleX() * 0.8f,
                                     0.8f);
            _restartButton->setPosition(138, 264);
            _restartButton->setSelectorRelease(this, &FreeModeScene::pressedRedo);
            _restartButton->setPriorityTouch(0);
            _structure->addChild(_restartButton);
        }
    }
    _frontRestartButton = NUVRO_Button::create("Laboratorio_btn_restart_front.png");
    if (_frontRestartButton) {
        // Measuring by the back button's picture gives the factor W / (6 * width), under which a
        // picture as wide as the back button's covers a sixth of the window.
        const float backWidth = _backButton ? _backButton->getContentSize().width
                                            : _frontRestartButton->getContentSize().width;
        _frontRestartButton->setNotPassThrough(true);
        _frontRestartButton->setSelectorRelease(this, &FreeModeScene::pressedRedo);
        _frontRestartButton->setPriorityTouch(0);
        _frontRestartButton->setScale(W / (backWidth * 6));
        _frontRestartButton->setPosition(0.9f * W, 0.075f * H);
        // Starts unseen and deaf to touches; loadPage fades it in and enables it once the card has
        // finished zooming in.
        _frontRestartButton->setOpacity(0);
        _frontRestartButton->setEnabled(false);
        addChild(_frontRestartButton, kFrontZOrder);
    }

    _progressBar = eng::Sprite::create("Laboratorio_ProgressBar.png");
    if (_progressBar && _structure) {
        const float cardWidth = _cardObject ? _cardObject->getContentSize().width : 300;
        _progressBar->setAnchorPoint({0.5f, 0.5f});
        // Sizes are in the structure's units: the bar becomes 0.9 of the card picture's unscaled
        // width, with 300 used if there is no card.
        _progressBar->setScale(cardWidth / _progressBar->getContentSize().width * 0.9f);
        _progressBar->setPosition(136, 335);
        _structure->addChild(_progressBar);
        if (eng::Sprite* full = eng::Sprite::create("Laboratorio_ProgressBar_Full.png")) {
            _progressFill = eng::ProgressTimer::create(full);
            _progressFill->setType(eng::ProgressTimerType::Bar);
            // A midpoint on the left edge and a change rate in x alone make the bar grow from left
            // to right at full height.
            _progressFill->setMidpoint({0, 0});
            _progressFill->setBarChangeRate({1, 0});
            _progressFill->setAnchorPoint({0.5f, 0.5f});
            const eng::Size bar = _progressBar->getContentSize();
            _progressFill->setPosition(0.5f * bar.width, 0.5f * bar.height);
            _progressFill->setPercentage(0);
            _progressBar->addChild(_progressFill);
        }
    }

    _newChallengeButton = NUVRO_Button::create("Laboratorio_btn_restartNEW.png");
    if (_newChallengeButton) {
        // The full size has to be kept aside, since the button itself is set to scale 0 below;
        // buttonAvantiIn grows it back to this value.
        _newChallengeScale = W / _newChallengeButton->getContentSize().width * 0.65f;
        _newChallengeButton->setAnchorPoint({0.5f, 0.5f});
        _newChallengeButton->setPosition(0.5f * W, 0.5f * H);
        _newChallengeButton->setSelectorRelease(this, &FreeModeScene::buttonRestartClick);
        // It waits at scale 0 and grows after the win: a scaling press would
        // shrink it back to the 0 it had on entering, so it darkens instead.
        _newChallengeButton->setEffect(NUVRO_Button::PRESS_EFFECT_TINT);
        addChild(_newChallengeButton, kNewChallengeZOrder);
        _newChallengeButton->setScale(0);
    }

    // The target is placed before it joins the card, which works because placeTargetInCard uses
    // the card's unscaled size, the same units the child's position is in.
    if (CharacterNode* target = createRandomModel()) {
        placeTargetInCard(target);
        if (_cardObject) _cardObject->addChild(target);
    }

    if (_saveButton) {
        _saveButton->setOpacity(0);
        _saveButton->setEnabled(false);
    }
    // Shapes and colour are dealt with the target and already given to the player, so the menus
    // for changing them are shut off.
    for (NUVRO_PopButtons* group : {_headGroup, _bodyGroup, _colorGroup}) {
        group->setVisible(false);
        group->setEnabled(false);
    }
    NUVRO_Bridge::sharedBridge()->trackScreen("Identikit Minigame");
}

// Works in the card's own units, so the target grows and shrinks with the card when it zooms. On a
// card 350 by 400, a target 200 high gets scale 0.5 and so height 100; for member 2 its y is 400 *
// 0.38 - 50 = 102.
void FreeModeScene::placeTargetInCard(CharacterNode* target) {
    if (!_cardObject) return;
    const eng::Size card = _cardObject->getContentSize();
    target->setScale(card.width / 700);
    const float height = target->getContentSize().height * target->getScale();
    target->setPosition(card.width * 0.5f,
                        card.height * targetHeightFactor(_member) - height * 0.5f);
}

// Draws shapes, colour and costume, gives the shapes and colour to the player's character, then
// redraws the costume if the player already matches it. The caller places the returned node and
// adds it to the card. On nullptr, the new model is already the game manager's current one, but
// _target is unchanged.
CharacterNode* FreeModeScene::createRandomModel() {
    GameManager* game = GameManager::sharedInstance();
    const int bodyShape = kDefaultBodyShape + static_cast<int>(eng::Random::next() % 3);
    const uint32_t headDraw = eng::Random::next();
    const bool threeHeads = _member == 2 || _member == 3;
    // Members 2 and 3 choose among three consecutive heads; for others the two lowest bits choose
    // among four. Both start at kDefaultHeadShape.
    const int headShape =
        kDefaultHeadShape + static_cast<int>(threeHeads ? headDraw % 3 : headDraw & 3);
    // The remainder runs from 0 to 4, and the added 1 turns it into a button number from 1 to 5.
    const eng::Color3B color = bodyColorForButton(static_cast<int>(eng::Random::next() % 5) + 1);
    const int level = 2 + static_cast<int>(eng::Random::next() & 1);
    game->setCurrentBodyType(bodyShape);
    game->setCurrentFaceType(headShape);
    game->setCurrentBodyColor(color);

    // adopt takes over the reference that new created instead of adding a second one, and this
    // pointer gives it up when the function returns.
    auto target = eng::RefPtr<modelCharacter>::adopt(new modelCharacter("anonymous", _member));
    target->createRandomCharacter(level);

    // The player starts with the target's shapes and colour.
    _character->loadObject(bodyShape, kCategoryBodyShape);
    _character->loadObject(headShape, kCategoryHeadShape);
    changeCorpo();
    // Taken after the shapes and colour are applied, so the comparison sees the player as the
    // challenge starts. One snapshot serves the whole loop, because redrawing changes the target
    // alone.
    eng::RefPtr<modelCharacter> player = _character->createModel();
    // isEqual returns the number of differences, so 0 means the challenge would begin already
    // solved. The limit guarantees an end: after 101 further draws the last costume is taken even
    // if it matches.
    for (int draw = 0; draw < kMoreDraws && target->isEqual(*player) == 0; ++draw)
        target->createRandomCharacter(level);

    CharacterNode* node = CharacterNode::create(_configuration, target.get());
    game->setCurrentModelCharacter(target.get());
    if (!node) return nullptr;
    _target = node;
    // The hero on the card is there to be looked at; with its touches off, its pieces can't be
    // pulled off like those of the player's character.
    node->setEnableCharacterTouch(false);
    node->disableAllTouchDetection();
    return node;
}

// --- The card -----------------------------------------------------------------------------

void FreeModeScene::pressedZoom(eng::Ref* sender) {
    // A press during the animation must be ignored: the resting scale is read from the card
    // itself, and a half-grown card would store a wrong one.
    if (_cardBusy || _redoBusy || !_cardObject) return;
    playSound("folder_card.mp3");
    _cardBusy = true;
    const eng::Vec2 middle = getscreenMiddle();
    if (!_zoomed) {
        _cardRestScale = _cardObject->getScaleX();
        // The card becomes as wide as the window; its left-middle anchor moves to x = 0 at half
        // height. It is raised before it grows, and loadPage lowers it only after it has shrunk,
        // so it stays above the page's lower layers both ways.
        const float zoomed = getScreenSize().width / _cardObject->getContentSize().width;
        _cardObject->setLocalZOrder(kZoomedCardZOrder);
        _cardObject->runAction(eng::Sequence::create(
            eng::Spawn::create(sineInOut(eng::ScaleTo::create(kCardSeconds, zoomed)),
                               sineInOut(eng::MoveTo::create(kCardSeconds, {0, middle.y}))),
            eng::CallFunc::create(this, &FreeModeScene::loadPage)));
    } else {
        _cardObject->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::ScaleTo::create(kCardSeconds, _cardRestScale),
                               eng::MoveTo::create(kCardSeconds, _cardRestPosition)),
            eng::CallFunc::create(this, &FreeModeScene::loadPage)));
        if (_frontRestartButton) {
            _frontRestartButton->runAction(eng::FadeTo::create(0.2f, 0));
            _frontRestartButton->setEnabled(false);
        }
    }
    // Flipped while the animation is still running, so that loadPage finds the state the card has
    // just reached.
    _zoomed = !_zoomed;
}

void FreeModeScene::loadPage() {
    _cardBusy = false;
    if (_zoomed) {
        if (_frontRestartButton) {
            _frontRestartButton->runAction(eng::FadeTo::create(0.2f, 255));
            _frontRestartButton->setEnabled(true);
        }
    } else if (_cardObject) {
        _cardObject->setLocalZOrder(kCardZOrder);
    }
}

// Puts a copy of the card over the real one, moves the old target onto the copy and the new one
// into the real card, then sends the copy off. The new hero is thus uncovered as the old one
// leaves. endEffect must follow on every path that gets past the first check, or _redoBusy would
// block later zooms and restarts.
void FreeModeScene::pressedRedo(eng::Ref* sender) {
    if (_cardBusy || _redoBusy || !_cardObject) return;
    for (NUVRO_Button* button : {_restartButton, _frontRestartButton})
        if (button) button->setEnabled(false);
    _redoBusy = true;
    playSound("card_out.mp3");

    // The old card flies away with the old target on it.
    _leavingCard = eng::Sprite::create("Laboratorio_Screen.png");
    if (_leavingCard) {
        _leavingCard->setAnchorPoint(_cardObject->getAnchorPoint());
        _leavingCard->setScale(_cardObject->getScaleX(), _cardObject->getScaleY());
        _leavingCard->setPosition(_cardObject->getPosition());
        // One layer above the card in either state: 13 over the zoomed card's 12, or 11 over the
        // resting card's 10.
        addChild(_leavingCard, _zoomed ? kFrontZOrder : kFrontZOrder - 2);
    }
    // This extra reference keeps the old node alive after it leaves its parent and
    // createRandomModel overwrites _target; its scale and position are still read below.
    eng::RefPtr<CharacterNode> old = _target;
    if (old) {
        old->removeFromParent();
        if (_leavingCard) _leavingCard->addChild(old.get());
    }
    if (CharacterNode* target = createRandomModel()) {
        if (old) {
            target->setScale(old->getScaleX(), old->getScaleY());
            target->setPosition(old->getPosition());
        } else {
            placeTargetInCard(target);
        }
        _cardObject->addChild(target);
    }
    // With no copy there is no animation to call endEffect at its end, so it is called directly.
    if (!_leavingCard) {
        endEffect();
        return;
    }
    const eng::Vec2 middle = getscreenMiddle();
    _leavingCard->runAction(eng::Sequence::create(
        eng::Spawn::create(sineInOut(eng::RotateBy::create(kCardSeconds, -45)),
                           sineInOut(eng::MoveTo::create(kCardSeconds, {-2 * middle.x, middle.y}))),
        eng::CallFunc::create(this, &FreeModeScene::endEffect)));
}

// Removing the copy takes the old target with it, since that is its child. The pointer is cleared
// because the next restart makes a new copy.
void FreeModeScene::endEffect() {
    _redoBusy = false;
    if (_leavingCard) _leavingCard->removeFromParent();
    _leavingCard = nullptr;
    if (_restartButton) _restartButton->setEnabled(true);
    // The front button only takes touches over the zoomed card: at rest it
    // is invisible and would cover the save button.
    if (_frontRestartButton) _frontRestartButton->setEnabled(_zoomed);
}

// --- Progress and the win -----------------------------------------------------------------

void FreeModeScene::refreshProgressBar(bool thrown) {
    // The _won test keeps the win sequence from starting twice. Callers must have changed the
    // character already, as the score is taken from a model made of what it wears at this moment.
    if (_mode != GameManager::GAME_IDENTIKIT || _won) return;
    modelCharacter* target = GameManager::sharedInstance()->getCurrentModelCharacter();
    if (!target || !_target) return;
    eng::RefPtr<modelCharacter> player = _character->createModel();
    // A new target can only be dealt before the first piece.
    for (NUVRO_Button* button : {_restartButton, _frontRestartButton})
        if (button) button->setVisible(false);
    if (!thrown) {
        // The sound depends on the piece still being the current one, so the caller has to clear
        // it after this call, not before. With no current piece, the "ko" sound plays.
        const DressObject* piece = getCurrentDress();
        const bool belongs =
            piece && target->isCompliantObject(piece->getIdObject(), piece->getIdCategory());
        playSound(belongs ? "pezzo_ok.mp3" : "pezzo_ko.mp3");
    }
    const int difference = target->isEqual(*player);
    const float percentage = progressFor(difference, target->getObjectsCount());
    if (_progressFill) _progressFill->runAction(eng::ProgressTo::create(0.5f, percentage));
    // Tests the count and not the bar, which needs half a second to reach its new value. Throwing
    // away a surplus piece can also bring the count to 0 and win.
    if (difference == 0) {
        _character->setEnableCharacterTouch(false);
        winLayout();
    }
}

void FreeModeScene::winLayout() {
    _won = true;
    const eng::Size screen = getScreenSize();
    const float W = screen.width, H = screen.height;
    // The scroller and its thumbnails no longer respond.
    _scroller->setTouchEnabled(false);
    // The second argument extends the pause to the scroller's children, so the thumbnails stop
    // listening as well.
    eng::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(_scroller,
                                                                                     true);
    _active = false;

    for (NUVRO_PopButtons* group : {_headGroup, _bodyGroup, _colorGroup}) {
        group->runAction(
            eng::EaseIn::create(eng::MoveTo::create(1.0f, {W + group->getBoundingBox().size.width,
                                                           group->getPositionY()}),
                                2.0f));
    }
    _character->setLocalZOrder(kCharacterWinZOrder);

    for (int i = 0; i < 6; ++i) {
        eng::Sprite* trumpet = eng::Sprite::create("Laboratorio_tromba.png");
        if (!trumpet) break;
        trumpet->setScale(W / trumpet->getContentSize().width * 0.2f);
        const eng::Size size = trumpet->getBoundingBox().size;
        // Trumpets 0 to 2 stand on the left and 3 to 5 on the right, in three rows going down from
        // mid-height by 0.6 of a trumpet's height, so neighbours overlap. Number 4 is the second
        // row on the right.
        const float y = 0.5f * H - 0.6f * static_cast<float>(i % 3) * size.height;
        const bool left = i < 3;
        trumpet->setFlippedX(left);
        // The outer anchor starts each trumpet just beyond its window edge. It then slides in by
        // 0.8 of its width: one 200 wide shows 160, waits two seconds and goes back.
        trumpet->setAnchorPoint({left ? 1.0f : 0.0f, 0.5f});
        const eng::Vec2 from{left ? 0 : W, y};
        const eng::Vec2 to{left ? 0.8f * size.width : W - 0.8f * size.width, y};
        trumpet->setPosition(from);
        addChild(trumpet, kFrontZOrder);
        trumpet->runAction(eng::Sequence::create(sineInOut(eng::MoveTo::create(1.0f, to)),
                                                 eng::DelayTime::create(2.0f),
                                                 eng::MoveTo::create(1.0f, from)));
    }
    NUVRO_FactoryAnimation::sharedInstance()->runFunctionAfter(0.4f, &FreeModeScene::playEffect,
                                                               this);
    NUVRO_FactoryAnimation::sharedInstance()->runGlitter(this);

    // The lab slides aside and the hero steps to the middle.
    const float r = aspectOf(screen);
    // The share of the background's width that ends left of the window's right edge. At 0.875 the
    // last eighth of the picture stays out of view beyond it.
    const float f = r < 1.43f ? 0.98f : (r < 1.69f ? 0.928f : 0.875f);
    auto slide = [](eng::Vec2 to) {
        return eng::EaseInOut::create(eng::MoveTo::create(1.5f, to), 1.0f);
    };
    if (_structure)
        _structure->runAction(
            slide({-_structure->getBoundingBox().size.width, _structure->getPositionY()}));
    if (_cardObject)
        _cardObject->runAction(
            slide({-_cardObject->getBoundingBox().size.width, _cardObject->getPositionY()}));
    if (_labBackground)
        _labBackground->runAction(slide(
            {W - f * _labBackground->getBoundingBox().size.width, _labBackground->getPositionY()}));
    // Read once and copied into the lambda, so that each jump lands at the height the hero started
    // from.
    const float y = _character->getPositionY();
    auto jump = [y](float x) { return eng::JumpTo::create(0.6f, {x, y}, 200, 1); };
    // The slide takes 1.5 seconds and each jump 0.6, so winLayoutEnd runs after 3.3 seconds, while
    // two jumps remain to bring the hero back to the middle.
    _character->runAction(eng::Sequence::create(
        slide({0.5f * W, y}), jump(0.75f * W), jump(0.25f * W), jump(0.75f * W),
        eng::CallFunc::create(this, &FreeModeScene::winLayoutEnd), jump(0.25f * W),
        jump(0.5f * W)));

    GameManager* game = GameManager::sharedInstance();
    if (game->getEnableStat()) {
        NUVRO_Bridge::sharedBridge()->trackEvent("End", game->getStringKey(), "", 0);
        // Cleared so the challenge is reported once. It also keeps identikitBack from reporting it
        // as incomplete while the bar is still filling towards 100.
        game->setEnableStat(false);
    }
}

// Runs 0.4 seconds into the win, and the applause follows 0.2 seconds later.
void FreeModeScene::playEffect() {
    playSound("wow.mp3");
    playSound("trombe.mp3");
    NUVRO_FactoryAnimation::sharedInstance()->runFunctionAfter(0.2f, &FreeModeScene::playEffect2,
                                                               this);
}

void FreeModeScene::playEffect2() {
    playSound("applausi.mp3");
}

void FreeModeScene::winLayoutEnd() {
    const eng::Vec2 middle = getscreenMiddle();
    if (eng::Sprite* banner = eng::Sprite::create(addLocalizedSuffix("perfect", "png"))) {
        banner->setScale(getScreenSize().width / banner->getContentSize().width * 0.6f);
        banner->setAnchorPoint({0.5f, 1});
        // With its anchor on the top edge and a negative y, the banner starts wholly below the
        // window; the same point serves as its way out.
        const eng::Vec2 start{middle.x, -0.3f * middle.y};
        banner->setPosition(start);
        addChild(banner, kCharacterWinZOrder);
        banner->runAction(eng::Sequence::create(
            eng::EaseElasticOut::create(eng::MoveTo::create(1.0f, middle), 0.3f),
            eng::DelayTime::create(2.0f),
            eng::EaseElasticOut::create(eng::MoveTo::create(1.0f, start), 0.3f)));
    }
    // The banner rises for one second and rests for two, so at 3.5 seconds it is already leaving
    // when the new-challenge button grows and the save button begins to fade in.
    NUVRO_FactoryAnimation::sharedInstance()->runFunctionAfter(3.5f, &FreeModeScene::buttonAvantiIn,
                                                               this);
    if (_saveButton) {
        _saveButton->setEnabled(true);
        _saveButton->runAction(
            eng::Sequence::create(eng::DelayTime::create(3.5f), eng::FadeTo::create(0.5f, 255)));
    }
}

void FreeModeScene::buttonAvantiIn() {
    playSound("boing.mp3");
    if (_newChallengeButton)
        _newChallengeButton->runAction(
            eng::EaseElasticOut::create(eng::ScaleTo::create(1.0f, _newChallengeScale), 0.4f));
}

// The pointer doubles as the sign that the panel is open, so further presses do nothing. The close
// callback resets it, which lets the panel be opened again.
void FreeModeScene::buttonRestartClick(eng::Ref* sender) {
    if (_identikitPanel) return;
    _identikitPanel = createFamilyChoicePanel(
        "PopUp_CloneGame_Back.png",
        NUVRO_Selector(this, &FreeModeScene::popUpIdentikit_MenuButtonCallback));
    if (!_identikitPanel) return;
    _identikitPanel->setClosePanelSelector([this](eng::Ref*) { _identikitPanel = nullptr; });
    addChild(_identikitPanel, kFamilyPanelZOrder);
}

// The button's tag carries the family member's number. The choices go to the game manager before
// the scene change because the new lab is built from them, and the old target is dropped so it
// isn't carried over. A sender that isn't a node is ignored.
void FreeModeScene::popUpIdentikit_MenuButtonCallback(eng::Ref* button) {
    auto* chosen = dynamic_cast<eng::Node*>(button);
    if (!chosen) return;
    GameManager* game = GameManager::sharedInstance();
    game->setCurrentMode(GameManager::GAME_IDENTIKIT);
    game->setCurrentModelCharacter(nullptr);
    game->setCurrentCharacterId(chosen->getTag());
    runScene(GameManager::SCENE_FREE_MODE, true, TRANSITION_ROTOZOOM);
}

void FreeModeScene::identikitBack() {
    GameManager* game = GameManager::sharedInstance();
    const float percentage = _progressFill ? _progressFill->getPercentage() : 0;
    if (percentage < 100 && game->getEnableStat()) {
        NUVRO_Bridge::sharedBridge()->trackEvent("Stat", "Not compleated " + game->getStringKey(),
                                                 decimal(percentage), static_cast<int>(percentage));
    }
    runScene(GameManager::SCENE_MAIN, true, TRANSITION_CURTAIN);
}

} // namespace capecrew
