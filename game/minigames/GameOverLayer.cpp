/*
 * Runs a score panel as a chain of timed steps. init builds everything on one picture and starts
 * two independent delays, one for the count and one for the buttons. startPunteggioAnim shows a
 * value and waitForNextStep calls it again on a later frame, until the total is reached and
 * endPunteggioAnim takes over. The owner sets the selectors after create, because init clears
 * them, and sets score, record and game id before the count begins, because the steps read them as
 * they run.
 */
#include "game/minigames/GameOverLayer.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_LabelTTF.h"
#include "NUVRO/NUVRO_Localization.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "game/shell/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace capecrew {

namespace {
const eng::Color3B kScoreColour{100, 70, 40};
const eng::Color3B kRecordColour{145, 82, 15};
// Upper limit on the number of steps, so a large score takes no more steps than a middling one.
constexpr float kCountSteps = 50.0f;
// A pulse is one growth and one shrink of half a second each, so three take 3 seconds.
constexpr int kPulses = 3;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseScale = 1.3f;
constexpr float kBadgeSeconds = 1.0f;
constexpr float kBadgePeriod = 0.5f;
// Places on the panel picture, in its own pixels from its bottom-left corner.
constexpr eng::Vec2 kScorePlace{265, 290};
constexpr eng::Vec2 kRecordPlace{265, 210};
// The new-record badge is taller than the record slot: it sits in the band between
// the score box and the banner, where it covers neither the score nor the title.
constexpr eng::Vec2 kBadgePlace{265, 408};
constexpr eng::Vec2 kPerfectPlace{425, 500};
constexpr eng::Vec2 kBackPlace{130, 80};
constexpr eng::Vec2 kRepeatPlace{300, 100};
} // namespace

// Just stores the arguments, because init takes none and needs them later.
GameOverLayer::GameOverLayer(std::string backgroundFile, float sizePercent, bool animate)
    : _backgroundFile(std::move(backgroundFile)), _animate(animate), _sizePercent(sizePercent) {}

GameOverLayer* GameOverLayer::create(const std::string& backgroundFile, float sizePercent,
                                     bool animate) {
    auto* panel = new GameOverLayer(backgroundFile, sizePercent, animate);
    if (!panel->init()) {
        // Not autoreleased yet, so a panel whose init failed is deleted directly.
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

int GameOverLayer::trackingThreshold(int miniGameId) {
    // trackRecord compares strictly: in game 5 a score of 50 is not sent and 51 is. With the
    // default of 0, any positive score passes.
    switch (miniGameId) {
    case 3:
        return 1500;
    case 5:
        return 50;
    case 6:
        return 400;
    case 7:
        return 2500;
    default: // 4 and any other game
        return 0;
    }
}

int GameOverLayer::nextCount(int counted, int total) {
    // Rounding up makes the step at least 1 for a positive total, so the count always moves on. A
    // total of 30 steps by 1; 1230 / 50 = 24.6 steps by 25, reaching 1225 after 49 steps, and the
    // minimum below cuts the 50th to 1230.
    const float step = std::ceil(static_cast<float>(total) / kCountSteps);
    return static_cast<int>(
        std::min(static_cast<float>(counted) + step, static_cast<float>(total)));
}

eng::Label* GameOverLayer::addLabel(float size, eng::TextHAlignment align, eng::Color3B colour,
                                    eng::Vec2 place, bool hidden) {
    NUVRO_LabelTTF* label = NUVRO_LabelTTF::create("", standardFont(), size, false, {0, 0}, align,
                                                   eng::TextVAlignment::Center);
    if (!label) return nullptr;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setColor(colour);
    label->setPosition(place);
    // Hidden means scale 0, not invisible, so that the ScaleTo in endPunteggioAnim can grow the
    // label into view.
    if (hidden) label->setScale(0);
    // The picture becomes the parent, so init has to create _panelImage before it adds labels or
    // buttons.
    _panelImage->addChild(label);
    return label;
}

NUVRO_Button* GameOverLayer::addButton(const char* file, eng::Vec2 place,
                                       void (GameOverLayer::*onRelease)(eng::Ref*)) {
    NUVRO_Button* button = NUVRO_Button::create(file);
    if (!button) return nullptr;
    button->setAnchorPoint({0.5f, 0.5f});
    button->setDiscardTouchOnAlphaChannel(false);
    button->setPosition(place);
    button->setSelectorRelease(this, onRelease);
    // Stays off until enableButtons, so a tap left over from the game does not close the score at
    // once.
    button->setEnabled(false);
    _panelImage->addChild(button);
    return button;
}

bool GameOverLayer::init() {
    if (!NUVRO_PanelLayer::init()) return false;
    _countedScore = 0;
    // Any selector set before this point is lost.
    _onBack = {};
    _onRestart = {};
    _panelImage = eng::Sprite::create(_backgroundFile);
    if (!_panelImage) return false;
    setPanel(_panelImage);
    // Measured before the picture is scaled, so W and H are in its own pixels, like the places
    // above. Children sized from them then grow or shrink together with the panel.
    const eng::Size picture = _panelImage->getBoundingBox().size;
    const float W = picture.width, H = picture.height;

    _scoreLabel = addLabel(0.2f * H, eng::TextHAlignment::Center, kScoreColour, kScorePlace, false);
    _newRecordBadge = eng::Sprite::create(kNewRecordBadge);
    if (_newRecordBadge) {
        _newRecordBadge->setPosition(kBadgePlace);
        _newRecordBadge->setScale(0);
        _panelImage->addChild(_newRecordBadge);
    }
    _recordLabel =
        addLabel(0.07f * H, eng::TextHAlignment::Right, kRecordColour, kRecordPlace, true);
    _perfect = eng::Sprite::create(addLocalizedSuffix("perfect", "png"));
    if (_perfect) {
        const float width = _perfect->getBoundingBox().size.width;
        // Makes the banner half as wide as the panel picture: with W = 530 a 400 wide banner gets
        // 0.6625. The check avoids dividing by a zero width.
        if (width > 0) _perfect->setScale(0.5f * W / width);
        _perfect->setPosition(kPerfectPlace);
        _perfect->setVisible(false);
        _panelImage->addChild(_perfect);
    }
    _backButton = addButton(kBackButton, kBackPlace, &GameOverLayer::backButtonClick);
    _repeatButton = addButton(kRepeatButton, kRepeatPlace, &GameOverLayer::restartButtonClick);

    const eng::Size screen = getScreenSize();
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    _centre = {0.5f * screen.width, 0.5f * screen.height};
    // The centre lies half the picture's unscaled width past the right edge of the screen.
    _outside = {screen.width + 0.5f * W, 0.5f * screen.height};
    _panelImage->setPosition(_outside);
    // For 90 percent of a 640 wide window, a 480 wide picture gets scale 1.2 and shows 576 wide.
    _panelImage->setScale(_sizePercent / 100.0f * window.width /
                          _panelImage->getContentSize().width);
    addChild(_panelImage);
    setPositionPanelOut(_outside);
    setPositionPanelIn(_centre);

    if (_animate) {
        runAction(
            eng::Sequence::create(eng::DelayTime::create(kCountDelay),
                                  eng::CallFunc::create(this, &GameOverLayer::startPunteggioAnim)));
    } else {
        // This path starts no count, so the score label stays empty, badge and record stay at
        // scale 0, and neither tracking event is sent from here.
        NUVRO_AudioEngine::sharedInstance()->playEffect("applausi.mp3");
        if (_perfect) _perfect->setVisible(true);
    }
    // Does not wait for the count: at 30 frames a second 50 steps take about 1.7 seconds, so the
    // buttons wake while the score is still rising.
    runAction(eng::Sequence::create(eng::DelayTime::create(kButtonsDelay),
                                    eng::CallFunc::create(this, &GameOverLayer::enableButtons)));
    return true;
}

void GameOverLayer::startPunteggioAnim() {
    // Shown before it is advanced, so both ends appear: a total of 120 shows 0, 3, 6 and so on up
    // to 120. The call that shows the total then ends the count; a total of 0 ends on the first
    // call.
    if (_scoreLabel) _scoreLabel->setString(std::to_string(_countedScore));
    if (_countedScore < _punteggioTotale) {
        _countedScore = nextCount(_countedScore, _punteggioTotale);
        waitForNextStep();
        return;
    }
    unschedule(kCountTimer);
    endPunteggioAnim();
}

void GameOverLayer::waitForNextStep() {
    eng::Director* director = eng::Director::getInstance();
    // Both marks restart at each step, so time left over from a slow frame is dropped and not
    // caught up with extra steps.
    _lastStepFrame = director->getTotalFrames();
    _sinceStep = 0;
    // The timer repeats by itself, so it is registered at the first step and just reused
    // afterwards.
    if (isScheduled(kCountTimer)) return;
    // One step at most per frame, and no sooner than kCountStep after the last one.
    schedule(
        [this, director](float dt) {
            _sinceStep += dt;
            // The frame test stops a second step in the frame of the first, and the small margin
            // absorbs rounding in the summed times. At 60 frames a second each frame makes a step;
            // at 240 every third one does (0.0125 s).
            if (director->getTotalFrames() == _lastStepFrame || _sinceStep + 1e-5f < kCountStep)
                return;
            startPunteggioAnim();
        },
        0, kCountTimer);
}

void GameOverLayer::endPunteggioAnim() {
    NUVRO_AudioEngine* audio = NUVRO_AudioEngine::sharedInstance();
    // A score of 0 gets no applause.
    if (_countedScore >= 1) audio->playEffect("applausi.mp3");
    if (_scoreLabel) {
        // Read before the pulse starts, so each pulse returns to the label's own size: from 1 to
        // 1.3 and back.
        const float scale = _scoreLabel->getScale();
        _scoreLabel->runAction(eng::Repeat::create(
            eng::Sequence::create(
                eng::EaseInOut::create(eng::ScaleTo::create(kPulseSeconds, kPulseScale * scale), 1),
                eng::EaseInOut::create(eng::ScaleTo::create(kPulseSeconds, scale), 1)),
            kPulses));
    }
    auto grow = [](float to) {
        return eng::EaseElasticOut::create(eng::ScaleTo::create(kBadgeSeconds, to), kBadgePeriod);
    };
    // Badge and old record exclude each other: after a new record the record label stays at scale
    // 0.
    if (_isRecord) {
        audio->playEffect("trombe.mp3");
        if (_newRecordBadge) _newRecordBadge->runAction(grow(kNewRecordBadgeScale));
        trackRecord();
    } else if (_recordLabel) {
        char text[48];
        // At most 7 characters of text, 11 of number and the closing zero: 19 of the 48 bytes.
        std::snprintf(text, sizeof text, "Record %d", _recordValue);
        _recordLabel->setString(text);
        _recordLabel->runAction(grow(1.0f));
    }
    GameManager* manager = GameManager::sharedInstance();
    if (manager->getEnableStat()) {
        NUVRO_Bridge::sharedBridge()->trackEvent("End", manager->getStringKey(), "", 0);
        // Clearing the flag makes the event go out once until the flag is set again. The record
        // event above does not depend on it.
        manager->setEnableStat(false);
    }
}

void GameOverLayer::trackRecord() {
    if (_punteggioTotale <= trackingThreshold(_idMiniGame)) return;
    NUVRO_Bridge::sharedBridge()->trackEvent("Record",
                                             GameManager::sharedInstance()->getStringKey(),
                                             std::to_string(_punteggioTotale), _punteggioTotale);
}

void GameOverLayer::enableButtons() {
    // Kept apart from the buttons because the back key relies on it, even if a button picture
    // could not be loaded.
    _buttonsAwake = true;
    if (_backButton) _backButton->setEnabled(true);
    if (_repeatButton) _repeatButton->setEnabled(true);
}

void GameOverLayer::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key != eng::KeyCode::Back) return;
    if (_buttonsAwake) backButtonClick(nullptr);
}

void GameOverLayer::backButtonClick(eng::Ref*) {
    _onBack(nullptr);
}

void GameOverLayer::restartButtonClick(eng::Ref*) {
    // Runs before the close, so the panel is still in place during the call. The selector has to
    // leave the panel alive, because the next line still uses it.
    _onRestart(nullptr);
    runCloseAnimationAndRemove();
}

} // namespace capecrew
