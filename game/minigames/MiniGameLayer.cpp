/*
 * Carries a mini-game page from set-up to score panel. init() draws the strip and then sets the
 * bar for the mode held by GameManager, so a game has to choose its mode, id, pictures and
 * difficulty flag first. Clock ticks, objectives and lost lives all change _percentualeGioco, the
 * true progress, while progressBar is just its optional picture and may trail behind during an
 * animation. Each way of ending leads to openGameOverPanel(), which freezes play, submits the
 * score and shows the panel. Leaving, from the strip, the back key or the panel, goes through
 * goToHub().
 */
#include "game/minigames/MiniGameLayer.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_ButtonDoubleConfirm.h"
#include "NUVRO/NUVRO_LabelTTF.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ProgressTimer.h"
#include "game/minigames/MiniGameRecords.h"
#include "game/shell/GameManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace capecrew {

namespace {
constexpr float kStripShare = 0.11f;
constexpr float kBarSeconds = 0.5f;
constexpr float kTimeTickSeconds = 1.0f;
constexpr const char* kScorePanelPicture = "PopUp_Score.png";
constexpr float kScorePanelPercent = 90.0f;

int currentMode() {
    return GameManager::sharedInstance()->getModalitaMiniGioco();
}
} // namespace

MiniGameLayer::MiniGameLayer() {
    const eng::Size screen = getScreenSize();
    const float strip = kStripShare * screen.height;
    // The strip takes the top 11% of the screen, with y growing upwards: on a 1000-high screen it
    // spans 890 to 1000 and leaves a play area 890 high.
    _areaInfo = eng::Rect{0, (1 - kStripShare) * screen.height, screen.width, strip};
    _areaGioco = eng::Size{screen.width, screen.height - strip};
}

MiniGameLayer::~MiniGameLayer() = default;

bool MiniGameLayer::init() {
    if (!NUVRO_PageLayer::init()) return false;
    // The empty file is written just when none is found, so earlier records survive a new game.
    if (!NUVRO_Bridge::sharedBridge()->existFile(MiniGameRecords::kFileName)) createRecordFile();
    buildStrip();
    // The strip has to exist by now, because the loaders push their starting percentage into
    // progressBar. Any other mode leaves the bar at the 0 set by buildStrip().
    switch (currentMode()) {
    case MODE_TIME:
        loadModalitaTempo();
        break;
    case MODE_OBJECTIVES:
        loadModalitaObiettivo();
        break;
    case MODE_LIVES:
        loadModalitaVita();
        break;
    default:
        break;
    }
    // The flag is read once, here; turning it on after init() starts no clock. The lambda calls a
    // virtual method, so a game's override receives the tick.
    if (_incrementalDifficulty)
        schedule([this](float dt) { timerDifficultyTick(dt); }, 1.0f, kTimerDifficulty);
    return true;
}

void MiniGameLayer::buildStrip() {
    const eng::Size screen = getScreenSize();
    const eng::Rect strip = _areaInfo;
    backButton = NUVRO_ButtonDoubleConfirm::create(_fileBackButton);
    if (backButton) {
        // Scales the button to a sixth of the screen width: a 300-wide picture on a 1200-wide
        // screen gets 1200 / 1800 = 0.67 and shows 200 wide.
        backButton->setScale(screen.width / (backButton->getContentSize().width * 6));
        backButton->setAnchorPoint({0.5f, 1.0f});
        backButton->setPosition(0.1f * strip.size.width, strip.getMaxY() - 0.01f * screen.height);
        backButton->setSelectorDoubleConfirm(this, &MiniGameLayer::buttonIndietroCallback);
        addChild(backButton, kStripZOrder);
    }
    labelPunteggio =
        NUVRO_LabelTTF::create("0", standardFont(), 0.4f * strip.size.height, false, {0, 0},
                               eng::TextHAlignment::Right, eng::TextVAlignment::Center);
    if (labelPunteggio) {
        // Anchored at its right edge, the label keeps that edge in place and grows leftwards as
        // the score gains digits.
        labelPunteggio->setAnchorPoint({1.0f, 0.5f});
        labelPunteggio->setColor(eng::Color3B::white());
        labelPunteggio->setPosition(strip.size.width, strip.getMinY() + 0.5f * strip.size.height);
        addChild(labelPunteggio, kStripZOrder);
    }
    spriteBarBase = eng::Sprite::create(_fileBarBase);
    if (spriteBarBase) {
        // The height is read while the frame is still unscaled, so the ratio below makes the frame
        // as tall as the button appears. This is why the button is built first.
        const float height = spriteBarBase->getBoundingBox().size.height;
        if (backButton && height > 0)
            spriteBarBase->setScale(backButton->getBoundingBox().size.height / height);
        spriteBarBase->setAnchorPoint({1.0f, 0.5f});
        spriteBarBase->setPosition(0.99f * strip.size.width, strip.getMidY());
        addChild(spriteBarBase, kBarZOrder);
        spriteBar = eng::Sprite::create(_fileBar);
        if (spriteBar) {
            // Children are placed in the frame's own unscaled coordinates and inherit its scale,
            // hence the content size and not the bounding box.
            const eng::Size frame = spriteBarBase->getContentSize();
            spriteBar->setPosition(0.5f * frame.width, 0.5f * frame.height);
            spriteBarBase->addChild(spriteBar);
        }
    }
    // Each picture hangs from the one before, so a missing frame or empty bar also means no
    // progressBar. Later code tests that pointer and the game goes on without it.
    eng::Sprite* filled = spriteBar ? eng::Sprite::create(_fileBarInternal) : nullptr;
    progressBar = filled ? eng::ProgressTimer::create(filled) : nullptr;
    if (progressBar) {
        progressBar->setType(eng::ProgressTimerType::Bar);
        progressBar->setMidpoint({0, 0});
        // Filling changes along x alone, starting from the left edge given by the midpoint.
        progressBar->setBarChangeRate({1, 0});
        progressBar->setAnchorPoint({0.5f, 0.5f});
        const eng::Size bar = spriteBar->getContentSize();
        progressBar->setPosition(0.5f * bar.width, 0.5f * bar.height);
        progressBar->setPercentage(0);
        spriteBar->addChild(progressBar);
    }
}

// ---------------------------------------------------------------------------
// Set-up shared by the games

void MiniGameLayer::prepareLivesGame(int id, const std::string& prefix) {
    GameManager* manager = GameManager::sharedInstance();
    // Mode and id live in the shared manager, not in the page: init() and addPunteggio() read the
    // mode back from there, and openGameOverPanel() uses the id as the record's key.
    manager->setModalitaMiniGioco(MODE_LIVES);
    manager->setIDMiniGioco(id);
    setIncrementalDifficulty(true);
    setFileBackButton(prefix + "_btn.png");
    setFileBar(prefix + "_barra_vuota.png");
    setFileBarBase(prefix + "_score.png");
    setFileBarInternal(prefix + "_barra_piena.png");
}

eng::Sprite* MiniGameLayer::createStretchedPicture(const std::string& file) const {
    eng::Sprite* picture = eng::Sprite::create(file);
    if (!picture) return nullptr;
    const eng::Size screen = getScreenSize();
    const eng::Size size = picture->getContentSize();
    // Each axis has its own factor, so proportions may change: 1024x768 on a 2048x1152 screen is
    // scaled by 2 and 1.5.
    if (size.width > 0 && size.height > 0)
        picture->setScale(screen.width / size.width, screen.height / size.height);
    picture->setPosition(0.5f * screen.width, 0.5f * screen.height);
    return picture;
}

eng::Sprite* MiniGameLayer::addBackground(const std::string& file) {
    eng::Sprite* background = createStretchedPicture(file);
    if (!background) return nullptr;
    addChild(background, 0);
    // toScreen() takes the size of this node as the space of the position file, so the background
    // must be set before any character is placed.
    sfondo = background;
    return background;
}

bool MiniGameLayer::onTouchBegan(eng::Touch*, eng::Event*) {
    return false;
}

void MiniGameLayer::onKeyReleased(eng::KeyCode key, eng::Event*) {
    // The key calls the handler directly, without the button's confirmation. A null sender is fine
    // because the handler ignores it.
    if (key == eng::KeyCode::Back) buttonIndietroCallback(nullptr);
}

// ---------------------------------------------------------------------------
// Modes, bar and score

void MiniGameLayer::setBarPercent(float percent) {
    _percentualeGioco = percent;
    if (progressBar) progressBar->setPercentage(percent);
}

void MiniGameLayer::loadModalitaObiettivo() {
    setBarPercent(0);
}

void MiniGameLayer::loadModalitaVita() {
    setBarPercent(100);
}

void MiniGameLayer::loadModalitaTempo() {
    setBarPercent(100);
    // This replaces any length set before init(); a game that wants another one calls setTempo()
    // afterwards.
    _tempo = 30;
}

void MiniGameLayer::animateBarTo(float seconds, bool thenGameOver) {
    eng::FiniteTimeAction* end =
        thenGameOver ? eng::CallFunc::create(this, &MiniGameLayer::openGameOverPanel) : nullptr;
    if (progressBar) {
        eng::FiniteTimeAction* move =
            eng::ProgressFromTo::create(seconds, progressBar->getPercentage(), _percentualeGioco);
        // With an ending, the panel waits in sequence until the bar has finished moving.
        progressBar->runAction(end ? eng::Sequence::create(move, end) : move);
        return;
    }
    // Without a bar to show it the game still ends after the same time.
    if (end) runAction(eng::Sequence::create(eng::DelayTime::create(seconds), end));
}

void MiniGameLayer::startTimerTime() {
    schedule([this](float dt) { timerTimeTick(dt); }, kTimeTickSeconds, kTimerTime);
}

void MiniGameLayer::timerTimeTick(float) {
    // A game without a length is over at its first second.
    _percentualeGioco = _tempo > 0 ? _percentualeGioco - 100.0f / static_cast<float>(_tempo) : 0;
    if (_percentualeGioco <= 0) {
        openGameOverPanel();
        return;
    }
    // The move lasts as long as the gap between ticks, so the bar glides instead of jumping.
    if (progressBar) progressBar->runAction(eng::ProgressTo::create(1.0f, _percentualeGioco));
}

void MiniGameLayer::addObiettivo() {
    ++_obiettiviParziali;
    const float step = _obbiettivi > 0 ? 100.0f / static_cast<float>(_obbiettivi) : 100.0f;
    _percentualeGioco = std::clamp(_percentualeGioco + step, 0.0f, 100.0f);
    // The end is decided by the count, not the bar, because steps such as 100 / 3 may not add up
    // to exactly 100.
    animateBarTo(kBarSeconds, _obiettiviParziali >= _obbiettivi);
}

void MiniGameLayer::addPunteggio(int points) {
    // This test holds in every mode: a game that leaves _vite at 0 scores nothing.
    if (_vitePerse < _vite) {
        // Summing in 64 bits avoids int overflow before the clamp: a score of 5 with -20 points
        // becomes 0, and a sum beyond INT_MAX stays at INT_MAX.
        const int64_t sum = static_cast<int64_t>(_punteggioGioco) + points;
        _punteggioGioco = static_cast<int>(std::clamp<int64_t>(sum, 0, INT_MAX));
        if (labelPunteggio) labelPunteggio->setString(std::to_string(_punteggioGioco));
    }
    // Zero points is the signal for a lost life. It is handled even when scoring has stopped,
    // since the life may already be counted in _vitePerse.
    if (points != 0 || currentMode() != MODE_LIVES) return;
    // Rounding up makes sure the last life empties the bar: with 3 lives the share is 34, giving
    // 66, 32, then -2 clamped to 0. The clamp also makes the exact comparison with 0 below
    // reliable.
    const float share = _vite > 0 ? std::ceil(100.0f / static_cast<float>(_vite)) : 100.0f;
    _percentualeGioco = std::clamp(_percentualeGioco - share, 0.0f, 100.0f);
    animateBarTo(kBarSeconds, _percentualeGioco == 0);
}

void MiniGameLayer::removeLife() {
    addPunteggio(0);
}

void MiniGameLayer::addEnergy(float amount) {
    _percentualeEnergia = std::clamp(_percentualeEnergia + amount, 0.0f, 100.0f);
}

float MiniGameLayer::getVelocitaSupereroe() const {
    // Both branches meet at 32 for an energy of 20, so the speed has no jump there; 50 gives 80
    // and 100 gives 160.
    return _percentualeEnergia > 20 ? _percentualeEnergia * 80.0f / 50.0f : 32.0f;
}

void MiniGameLayer::timerDifficultyTick(float) {
    ++_secondiGiocati;
}

// ---------------------------------------------------------------------------
// Game over and leaving

void MiniGameLayer::createRecordFile() {
    MiniGameRecords::createEmpty(MiniGameRecords::defaultPath());
}

void MiniGameLayer::openGameOverPanel() {
    pause();
    NUVRO_AudioEngine::sharedInstance()->stopAllEffects();
    // Characters are stopped one by one and taken off the dispatcher, so none moves or reacts to
    // presses behind the panel.
    for (const auto& character : personaggi) {
        character->stopAllActions();
        character->removeFromDispatcher();
    }
    GameManager* manager = GameManager::sharedInstance();
    const int id = manager->getIDMiniGioco();
    // A damaged records file is kept aside and rebuilt: the panel opens whatever the file.
    const MiniGameRecords::Outcome outcome =
        MiniGameRecords::submit(MiniGameRecords::defaultPath(), id, _punteggioGioco);
    // The pointer stays set even after the panel leaves the page, so a later call cannot open a
    // second one.
    if (gameOverPanel) return;
    GameOverLayer* panel = GameOverLayer::create(
        kScorePanelPicture, kScorePanelPercent, manager->getModalitaMiniGioco() != MODE_OBJECTIVES);
    if (!panel) return;
    panel->setIsRecord(outcome.isRecord);
    panel->setRecordValue(outcome.previousBest);
    panel->setIdMiniGame(id);
    panel->setSelectorReleaseBackButton(this, &MiniGameLayer::backButtonGameOverPanel);
    panel->setSelectorReleaseRestartButton(this, &MiniGameLayer::restartButtonGameOverPanel);
    panel->setPunteggioTotale(_punteggioGioco);
    addChild(panel, kGameOverZOrder);
    gameOverPanel = panel;
}

void MiniGameLayer::goToHub() {
    runScene(GameManager::SCENE_MAIN, true, TRANSITION_CURTAIN);
}

void MiniGameLayer::buttonIndietroCallback(eng::Ref*) {
    NUVRO_AudioEngine::sharedInstance()->stopAllEffects();
    goToHub();
}

void MiniGameLayer::backButtonGameOverPanel(eng::Ref*) {
    // No need to stop effects here: openGameOverPanel() did so before the panel appeared.
    goToHub();
}

} // namespace capecrew
