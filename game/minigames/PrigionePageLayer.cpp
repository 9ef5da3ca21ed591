/*
 * Runs a game in which characters rise from holes and are tapped with a hammer. Setup builds one
 * clipping node per position; each character then becomes a child of one, so its mask hides it
 * while it waits below. A timed sequence raises and lowers the character while separate timers
 * flip its lock, and a tap on an unlocked one replaces all of that with a hit sequence. Both paths
 * finish in endPersonaggioOutput, where the clicked flag tells a hit from an escape. The
 * difficulty tick changes the times that later outings read.
 */
#include "game/minigames/PrigionePageLayer.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_ButtonDoubleConfirm.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/Label.h"
#include "game/shell/GameManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

namespace capecrew {

namespace {

constexpr float kHoleAlphaThreshold = 0.05f;
constexpr float kRiseFloor = 0.2f;
constexpr float kStayFloor = 0.1f;
constexpr float kWaitFloor = 0.5f;
constexpr float kWaitStep = 0.01f;
constexpr float kHitSeconds = 1.0f;

// For example, 2 and "_crepa" give "Prigione_buco_02_crepa.png"; an empty suffix names the hole
// itself.
std::string holePicture(int n, const char* suffix) {
    return "Prigione_buco_0" + std::to_string(n) + suffix + ".png";
}

// Bombs and missiles get nullptr, as their sound is played elsewhere; callers must test for it.
const char* hitSoundOf(int kind) {
    switch (kind) {
    case PrigionePageLayer::KIND_GOOD_1:
        return "martello_pers1.mp3";
    case PrigionePageLayer::KIND_GOOD_2:
        return "martello_pers2.mp3";
    case PrigionePageLayer::KIND_GOOD_3:
        return "martello_pers3.mp3";
    default:
        return nullptr;
    }
}

bool isBad(int kind) {
    return kind == PrigionePageLayer::KIND_BOMB || kind == PrigionePageLayer::KIND_MISSILE;
}

// Longer side over shorter, so orientation does not matter; a window with no size counts as square
// instead of dividing by zero.
float aspectOf(eng::Size window) {
    const float shorter = std::min(window.width, window.height);
    return shorter > 0 ? std::max(window.width, window.height) / shorter : 1.0f;
}

} // namespace

PrigionePageLayer* PrigionePageLayer::create() {
    auto* page = new PrigionePageLayer();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

PrigionePageLayer::~PrigionePageLayer() = default;

// A 4:3 window has an aspect of 1.33 and gets 0.36 of the width; 16:9, at 1.78, gets 0.38.
float PrigionePageLayer::holeShare(eng::Size window) {
    return aspectOf(window) < 1.43f ? 0.36f : 0.38f;
}

// The order matters: buildHoles needs the background's size and the loaded positions, and the
// first characters need the holes, without which they are discarded.
bool PrigionePageLayer::init() {
    prepareLivesGame(ID_PRIGIONE, "Prigione");
    if (!MiniGameLayer::init()) return false;
    setPersonaggiEvents(true);
    setVite(kLives);
    numPersonaggi = kCharactersAtStart;

    enableSingleTouch(PRIORITY_SCENE_GRAPH);
    addBackground(kBackground);
    buildHammer();
    loadPositions(kPositionsFile);
    buildHoles();
    layOutLifeIcons(kLifeIcon);
    for (int i = 0; i < numPersonaggi; ++i)
        startPersonaggioOutput();
    NUVRO_Bridge::sharedBridge()->trackScreen("Martello Minigame");
    return true;
}

void PrigionePageLayer::buildHammer() {
    const eng::Size screen = getScreenSize();
    martello = eng::Sprite::create(kHammer);
    if (!martello) return;
    martello->setScale(0.25f * screen.height / martello->getContentSize().height);
    martello->setAnchorPoint({0, 0});
    martello->setRotation(-20);
    // Measured after scaling and rotating, so the hammer rests with 15% of its actual box width
    // beyond the left edge.
    const eng::Vec2 rest{-0.15f * martello->getBoundingBox().size.width, 0.55f * screen.height};
    martello->setPosition(rest);
    addChild(martello, kHammerZOrder);
    // Built once and run again for each tap: strike, swing back, then glide to the rest point
    // wherever the tap had moved the hammer.
    azioneMartello =
        eng::Sequence::create(eng::EaseIn::create(eng::RotateTo::create(0.1f, 30), 0.2f),
                              eng::EaseOut::create(eng::RotateTo::create(0.1f, -20), 0.2f),
                              eng::EaseIn::create(eng::MoveTo::create(0.4f, rest), 0.6f));
}

void PrigionePageLayer::buildHoles() {
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    const eng::Size space = sfondo ? sfondo->getContentSize() : window;
    for (std::size_t i = 0; i < posizioni.size(); ++i) {
        // Numbered by position, not by holes built, so a skipped hole does not shift the pictures
        // of those after it.
        const int n = static_cast<int>(i) + 1;
        const eng::Vec2 point = posizioni[i];
        if (sfondo) {
            if (eng::Sprite* crack = eng::Sprite::create(holePicture(n, "_crepa"))) {
                crack->setPosition(point);
                sfondo->addChild(crack);
            }
        }
        // Positions are in background pixels. The cracks use them unchanged as children of the
        // background, while holes belong to the page: x 500 on a 2000-wide background becomes 250
        // in a 1000-wide window.
        const eng::Vec2 place{point.x * window.width / space.width,
                              point.y * window.height / space.height};
        eng::Sprite* hole = eng::Sprite::create(holePicture(n, ""));
        eng::Sprite* stencil = eng::Sprite::create(holePicture(n, ""));
        if (!hole || !stencil) continue; // a hole without its picture takes no character
        // The first hole built sets the scale for all. Its box is still unscaled at this point, so
        // the division gives the factor directly.
        if (buchi.empty())
            _holeScale =
                holeShare(window) * getScreenSize().width / hole->getBoundingBox().size.width;
        hole->setPosition(place);
        hole->setScale(_holeScale);
        addChild(hole, 0);
        // The clipping node takes the same place and scale as the hole picture, so the mask lies
        // exactly over it. Characters inside inherit that scale.
        eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
        clip->setAlphaThreshold(kHoleAlphaThreshold);
        clip->setPosition(place);
        clip->setScale(_holeScale);
        addChild(clip, 0);
        buchi.push_back(clip);
    }
}

// The good kinds put 4 + 3 + 2 = 9 characters in the bag, and numBombe is added twice, once for
// bombs and once for missiles. It is read at filling time, so a later rise does not alter records
// already made.
void PrigionePageLayer::initPersonaggiData() {
    auto add = [this](int kind, const char* body, const char* hit, float points, int count) {
        personaggiData.push_back(
            std::make_unique<PersonaggioData>(kind, body, hit, points, 0.0f, count));
    };
    add(KIND_GOOD_1, "Prigione_char_01_smile.png", "Prigione_char_01_hit.png", 5, 4);
    add(KIND_GOOD_2, "Prigione_char_02_smile.png", "Prigione_char_02_hit.png", 10, 3);
    add(KIND_GOOD_3, "Prigione_char_03_smile.png", "Prigione_char_03_hit.png", 15, 2);
    add(KIND_BOMB, "Prigione_bomba.png", "esplosione.png", 0, numBombe);
    add(KIND_MISSILE, "Prigione_missile.png", "esplosione.png", 0, numBombe);
}

// ---------------------------------------------------------------------------
// Holes

eng::Size PrigionePageLayer::holeSize(const eng::ClippingNode* hole) {
    // The size is unscaled, which is what children of the clipping node need for their positions.
    // Without a hole or stencil it is zero.
    const eng::Node* stencil = hole ? hole->getStencil() : nullptr;
    return stencil ? stencil->getContentSize() : eng::Size{};
}

eng::ClippingNode* PrigionePageLayer::holeAt(eng::Vec2 screenPoint) const {
    // For coordinates of 2 and above, neighbouring floats lie further apart than FLT_EPSILON, so
    // this amounts to exact equality. A start point must therefore be computed just as buildHoles
    // computes its places.
    for (eng::ClippingNode* hole : buchi) {
        const eng::Vec2 place = hole->getPosition();
        if (std::fabs(place.x - screenPoint.x) < FLT_EPSILON &&
            std::fabs(place.y - screenPoint.y) < FLT_EPSILON)
            return hole;
    }
    return nullptr;
}

eng::ClippingNode* PrigionePageLayer::holeOf(const Personaggio* character) const {
    for (eng::ClippingNode* hole : buchi)
        if (character && character->getParent() == hole) return hole;
    return nullptr;
}

// Takes a character from the base class, moves it into the hole at its start point and schedules
// one outing. Returns nullptr when there is no character or no hole for it.
Personaggio* PrigionePageLayer::startPersonaggioOutput() {
    Personaggio* character = MiniGameLayer::startPersonaggioOutput();
    if (!character) return nullptr;
    const eng::Vec2 screen = character->getStartPosition();
    eng::ClippingNode* hole = holeAt(screen);
    if (!hole) {
        // No hole there (no positions or a missing hole picture): the character cannot play.
        personaggi.erase(std::find(personaggi.begin(), personaggi.end(), character));
        return nullptr;
    }
    const eng::Size size = holeSize(hole);
    // One full hole height down, where the mask hides the character.
    const float low = -size.height;
    character->setPosition(-0.05f * size.width, low);
    character->setScale(1);
    character->setOpacity(255);
    // Emptying the hole first means it never shows two characters at once.
    hole->removeAllChildren(true);
    hole->addChild(character);
    // setPosition has just overwritten the start point with a place inside the hole; the screen
    // point is put back because the score display uses it.
    character->setStartPosition(screen);

    // The remainder runs from 0 to 9999, so the wait spreads from none to the full attesaMax.
    const float wait = attesaMax * static_cast<float>(eng::Random::next() % 10000) / 9999.0f;
    character->setLocked(true);
    const float x = character->getPositionX();
    character->runAction(eng::Sequence::create(
        eng::DelayTime::create(wait),
        eng::EaseElasticInOut::create(eng::MoveTo::create(tempoSalita, {x, -0.1f * size.height}),
                                      2 * tempoSalita),
        eng::DelayTime::create(permanenza),
        eng::EaseElasticInOut::create(eng::MoveTo::create(tempoDiscesa, {x, low}),
                                      2 * tempoDiscesa),
        eng::CallFunc::create([this, character] { endPersonaggioOutput(character); })));
    auto flipLockAfter = [this, character](float seconds) {
        character->runAction(eng::Sequence::create(
            eng::DelayTime::create(seconds),
            eng::CallFunc::create([this, character] { lock_unlockPersonaggio(character); })));
    };
    // The lock opens halfway up and closes halfway down. With a rise of 1 s, a stay of 2 s and a
    // descent of 1 s, taps count for 3 s, from 0.5 s to 3.5 s after the wait. Both flips rely on
    // the character starting out locked.
    flipLockAfter(wait + 0.5f * tempoSalita);
    flipLockAfter(wait + tempoSalita + permanenza + 0.5f * tempoDiscesa);
    return character;
}

void PrigionePageLayer::lock_unlockPersonaggio(Personaggio* character) {
    character->setLocked(!character->getLocked());
}

void PrigionePageLayer::endPersonaggioOutput(Personaggio* character) {
    // After the last life, pending sequences may still call in; they must not cost lives or start
    // anything more.
    if (!character || getVitePerse() >= getVite()) return;
    if (!character->getClicked() && character->getPuntiEsperienza() > 0) {
        loseLife(); // a good character got away
        // Checked again because the life just lost may have been the last, and then the base class
        // must not carry on with this character.
        if (getVitePerse() >= getVite()) return;
    }
    character->setLocked(true);
    MiniGameLayer::endPersonaggioOutput(character);
}

// ---------------------------------------------------------------------------
// Taps and hits

bool PrigionePageLayer::onTouchBegan(eng::Touch* touch, eng::Event*) {
    const eng::Vec2 point = touch->getLocation();
    // Taps on the info strip and taps after the last life swing no hammer.
    if (getAreaInfo().containsPoint(point) || getVitePerse() >= getVite()) return false;
    NUVRO_AudioEngine::sharedInstance()->playEffect("martello.mp3");
    if (martello && azioneMartello) {
        // The single shared action must be stopped before it is run again, as a quick second tap
        // can arrive while it is still moving.
        martello->stopAllActions();
        // The hammer is anchored at its lower left corner, so this puts the tap point 70% across
        // its width.
        martello->setPosition(point.x - 0.7f * martello->getBoundingBox().size.width, point.y);
        martello->runAction(azioneMartello);
    }
    return false; // the characters below still hear the tap
}

void PrigionePageLayer::personaggioClick(eng::Ref* sender) {
    auto* character = dynamic_cast<Personaggio*>(sender);
    if (!character || getVitePerse() >= getVite()) return;
    // A character with no running action is idle, and a locked one is hidden, barely out or
    // already hit; neither can be scored.
    if (character->getNumberOfRunningActions() == 0 || character->getLocked()) return;
    character->setLocked(true);
    character->setClicked(true);
    // Cancels the rest of the outing and also the pending lock flips, one of which would otherwise
    // unlock the character in the middle of its hit.
    character->stopAllActions();
    // The body vanishes for a second while the state picture over it does the opposite.
    character->runAction(eng::Sequence::create(
        eng::FadeOut::create(0), eng::DelayTime::create(kHitSeconds), eng::FadeIn::create(0)));
    if (eng::Sprite* state = character->getSpriteAnimation())
        state->runAction(eng::Sequence::create(
            eng::FadeIn::create(0), eng::DelayTime::create(kHitSeconds), eng::FadeOut::create(0)));
    const eng::Size size = holeSize(holeOf(character));
    const float x = character->getPositionX();
    // Goes into just one of the two sequences below, since the bad branch returns early.
    eng::FiniteTimeAction* retire =
        eng::CallFunc::create([this, character] { endPersonaggioOutput(character); });
    // A bomb or missile jumps to its raised place, stays there for the blast and drops out of
    // sight. The life is lost at once, and the clicked flag prevents a second loss on retiring.
    if (isBad(character->getPersonaggioType())) {
        NUVRO_AudioEngine::sharedInstance()->playEffect("bomba.mp3");
        character->runAction(eng::Sequence::create(
            eng::Place::create({x, -size.height}), eng::Place::create({x, -0.1f * size.height}),
            eng::DelayTime::create(kHitSeconds), eng::Place::create({x, -size.height}), retire));
        loseLife();
        return;
    }
    character->runAction(eng::Sequence::create(
        eng::EaseOut::create(eng::MoveTo::create(0.1f, {x, -0.2f * size.height}), 0.3f),
        eng::EaseElasticIn::create(eng::MoveTo::create(0.5f, {x, -size.height}), 1.2f), retire));
    if (const char* sound = hitSoundOf(character->getPersonaggioType()))
        NUVRO_AudioEngine::sharedInstance()->playEffect(sound);
    const int points = character->getPuntiEsperienza();
    addPunteggio(points);
    // The box is in the hole's space, so the hole's scale turns it into a screen height: 200 at a
    // scale of 0.5 gives 100, and sizes of 70, 50 and 100.
    const float height = character->getBoundingBox().size.height * _holeScale;
    showSingleScore(character->getStartPosition(), points, static_cast<int>(0.7f * height),
                    static_cast<int>(0.5f * height), static_cast<int>(1.0f * height),
                    eng::Color3B::white());
}

// ---------------------------------------------------------------------------
// Difficulty and repeat

void PrigionePageLayer::timerDifficultyTick(float seconds) {
    MiniGameLayer::timerDifficultyTick(seconds);
    // Each time shrinks by its own step only while it is above its floor. Outings already running
    // keep the times they started with.
    if (tempoSalita > kRiseFloor) tempoSalita -= decrSalita;
    if (tempoDiscesa > kRiseFloor) tempoDiscesa -= decrDiscesa;
    if (permanenza > kStayFloor) permanenza -= decrPermanenza;
    if (attesaMax > kWaitFloor) attesaMax -= kWaitStep;
    const int played = getSecondiGiocati();
    // The test for a positive period also avoids a remainder by zero. The count grows by two up to
    // the cap: with a maximum of 6, 3 becomes 5 and then 6.
    if (periodoBombe > 0 && played % periodoBombe == 0)
        numBombe = numBombe + 1 < maxBombe ? numBombe + 2 : maxBombe;
    // Once the last life is gone no character comes out any more.
    if (periodoPersonaggi > 0 && played % periodoPersonaggi == 0 &&
        numPersonaggi < static_cast<int>(posizioni.size()) && getVitePerse() < getVite()) {
        // Adds one more character to those in play, up to one per loaded position.
        startPersonaggioOutput();
        ++numPersonaggi;
    }
}

void PrigionePageLayer::restartButtonGameOverPanel(eng::Ref*) {
    // Repeating starts the scene afresh, so times and counts shifted by the difficulty tick are
    // not carried over.
    runScene(GameManager::SCENE_PRIGIONE, false, TRANSITION_ROTOZOOM);
}

} // namespace capecrew
