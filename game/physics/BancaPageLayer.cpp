/*
 * Runs the bank game: hands reach out of a safe and release loot into a Box2D world with belts and
 * a train of wagons. A piece goes from getRandomRefurtiva, which draws its kind from a bag, to
 * startRefurtiva, which plays the hands, and then to activeRefurtiva, which switches its body on.
 * _inPlay counts the active pieces and limits new releases, so each activation needs exactly one
 * matching decrement. Every frame update clears fallen loot, keeps new loot coming and matches the
 * looping sounds to the belts and wagons, while a timer puts wagons taken out of play back at the
 * tail of the train.
 */
#include "game/physics/BancaPageLayer.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_ButtonDoubleConfirm.h"
#include "NUVRO/NUVRO_HintManager.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ParticleSystem.h"
#include "game/shell/GameManager.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace capecrew {

namespace {
constexpr const char* kLifeIcon = "Fiamme_vita.png";
constexpr const char* kTimerWagons = "timerResetVagone";
constexpr int kDecorZOrder = 2;
// Seconds until startRefurtiva tries again after it was given no piece.
constexpr float kNoPieceRetry = 1.0f;
constexpr float kHintType = 1;

struct BeltPlace {
    float x, y, w, h; // page shares of W and H; half sizes in world units
};
// The order matters: buildBank picks the top, middle and bottom belts by the indices 0, 2 and 5.
// On a 1000 x 600 page the first belt is centred at (500, 408).
constexpr BeltPlace kBelts[] = {{0.5f, 0.68f, 0.8f, 0.1f},  {0.68f, 0.53f, 0.6f, 0.1f},
                                {0.32f, 0.45f, 0.6f, 0.1f}, {0.17f, 0.3f, 0.3f, 0.1f},
                                {0.82f, 0.35f, 0.3f, 0.1f}, {0.5f, 0.25f, 0.3f, 0.1f}};

const char* frontPicture(VagoneRube::EnTipoVagone kind) {
    return kind == VagoneRube::VAGONE_LADRO ? "banca_carrello_ladro_davanti.png"
                                            : "banca_carrello_superhero_davanti.png";
}
const char* backPicture(VagoneRube::EnTipoVagone kind) {
    return kind == VagoneRube::VAGONE_LADRO ? "banca_carrello_ladro_1.png"
                                            : "banca_carrello_superhero_dietro.png";
}

/// A hand of the thief, transparent, beside the safe.
eng::Sprite* makeHand(const char* file, float scale, eng::Vec2 anchor, eng::Vec2 at) {
    eng::Sprite* hand = eng::Sprite::create(file);
    if (!hand) return nullptr;
    hand->setScale(scale);
    hand->setAnchorPoint(anchor);
    hand->setPosition(at);
    hand->setOpacity(0);
    return hand;
}

// A null node is never busy, so a hand whose picture failed to load does not hold up the game.
bool busy(const eng::Node* node) {
    return node && node->getNumberOfRunningActions() > 0;
}
} // namespace

BancaPageLayer* BancaPageLayer::create() {
    auto* page = new BancaPageLayer();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

// The scene is returned even when the page could not be made; it is then empty.
eng::Scene* BancaPageLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (BancaPageLayer* page = create()) scene->addChild(page);
    return scene;
}

BancaPageLayer::BancaPageLayer() = default;

BancaPageLayer::~BancaPageLayer() {
    // The world dies with the bank node; it must not call a page that is gone.
    if (_bancaNode && _bancaNode->getWorld()) _bancaNode->getWorld()->SetContactListener(nullptr);
}

bool BancaPageLayer::init() {
    GameManager* manager = GameManager::sharedInstance();
    manager->setModalitaMiniGioco(MODE_LIVES);
    manager->setIDMiniGioco(ID_BANCA);
    setVite(kLives);
    setFileBackButton("banca_bottone.png");
    setFileBarBase("banca_pannello.png");
    if (!MiniGameLayer::init()) return false;

    enableSingleTouch(PRIORITY_SCENE_GRAPH);
    const eng::Size screen = getScreenSize();
    // Distance between neighbouring wagons: 170 on a screen 1000 wide.
    _wagonSpacing = 0.17f * screen.width;
    _wallOpeningTime = 1.6f;
    _spawn = {0.8f * screen.width, 0.08f * screen.height};
    layOutLifeIcons(kLifeIcon);
    buildScenery();
    buildBank();
    if (!_bancaNode || !_bancaNode->getWorld()) {
        // The page keeps its strip so the child can go back; there is nothing to play.
        ENG_LOGW("%s: the bank scene did not load; the bank game cannot start",
                 BancaRUBENode::kSceneFile);
        return true;
    }
    // The order counts from here on: buildTrain and getRandomRefurtiva both read _tutorial, and
    // buildTrain takes its wagons out of the bag that createPercTipoVagoneVector fills.
    buildTutorial();
    createPercTipoVagoneVector();
    createPercTipoRefurtivaVector();
    buildTrain();
    eng::ParticleSystem::create("BancaMoney.plist"); // loaded now, before the first use
    eng::ParticleSystem::create("SpaceExplosion.plist");
    startRefurtiva(getRandomRefurtiva());
    // Frames and the wagon timer start only on this path, so their code can rely on a loaded
    // world.
    scheduleUpdate();
    schedule([this](float dt) { timerResetVagone(dt); }, 0.1f, kTimerWagons);
    NUVRO_Bridge::sharedBridge()->trackScreen("Banca Minigame");
    return true;
}

void BancaPageLayer::buildScenery() {
    const eng::Size screen = getScreenSize();
    const eng::Vec2 middle = getscreenMiddle();
    eng::Vec2 scale{1, 1};
    if (eng::Sprite* background = addBackground("banca_sfondo.jpg"))
        scale = {background->getScaleX(), background->getScaleY()};
    // Lower edge of the first strip, from which the second one hangs; without the first picture
    // the second hangs from the top of the screen.
    float below = screen.height;
    if (eng::Sprite* top = eng::Sprite::create("banca_sfondo_sopra_1.png")) {
        top->setScale(scale.x, scale.y);
        top->setAnchorPoint({0.5f, 1});
        top->setPosition(middle.x, screen.height);
        addChild(top, 0);
        below = screen.height - top->getBoundingBox().size.height;
    }
    if (eng::Sprite* second = eng::Sprite::create("banca_sfondo_sopra_2.png")) {
        second->setScale(scale.x, scale.y);
        second->setAnchorPoint({0.5f, 1});
        second->setPosition(middle.x, below);
        addChild(second, kDecorZOrder);
    }
    // Stays without size if the safe's picture is missing; the hands then all rest at the top left
    // corner.
    eng::Rect safe{{0, screen.height}, {0, 0}};
    if (eng::Sprite* box = eng::Sprite::create("banca_cassaforte.png")) {
        box->setScale(scale.x, scale.y);
        box->setAnchorPoint({0, 1});
        box->setPosition(0, screen.height);
        addChild(box, kDecorZOrder);
        safe = box->getBoundingBox();
    }
    const float x = 0.99f * safe.size.width;
    const float top = screen.height;
    const float s = scale.x * 0.9f;
    // The closed hands are anchored at their right edge, so at rest they lie behind the safe and
    // come out by moving right. The open hand is anchored at its left edge, so it starts outside
    // and moves left to go in.
    _manoSacco =
        makeHand("banca_manoSacco_chiusa.png", s, {1, 0.5f}, {x, top - 0.548f * safe.size.height});
    _manoDinamite = makeHand("banca_manoBomba_chiusa.png", s * 1.1f, {1, 0.5f},
                             {x, top - 0.315f * safe.size.height});
    _manoBomba = makeHand("banca_manoBomba2_chiusa.png", s * 1.1f, {1, 0.5f},
                          {x, top - 0.315f * safe.size.height});
    _manoAperta =
        makeHand("banca_mano_aperta.png", s, {0, 0.5f}, {x, top - 0.4f * safe.size.height});
    // Z-order 0 is below the safe's kDecorZOrder, which is what lets the safe cover the hands.
    for (eng::Sprite* hand : {_manoSacco, _manoDinamite, _manoBomba, _manoAperta})
        if (hand) addChild(hand, 0);
}

void BancaPageLayer::buildBank() {
    const eng::Size screen = getScreenSize();
    _bancaNode = BancaRUBENode::create();
    if (!_bancaNode || screen.width <= 0) return;
    // The height is chosen so that the scale below depends on the width alone: if the page is as
    // high as the screen, it comes to 0.19 * width, or 190 for a width of 1000. The width was
    // tested above because it divides here.
    _bancaNode->setContentSize({0, screen.height * 100.0f / 19.0f / screen.width});
    const float scale = getContentSize().height / _bancaNode->getContentSize().height;
    _bancaNode->loadWorld(getscreenMiddle(), scale);
    _bancaNode->sizeLoot(kLootWagonShare * kWagonPercent / 100 * screen.width);
    // Contacts are reported to this page, so the destructor has to unhook it from the world.
    if (b2World* world = _bancaNode->getWorld()) world->SetContactListener(this);
    if (GameManager::sharedInstance()->isLowDefinition()) {
        _bancaNode->setFps(40);
        _wallOpeningTime = 1.2f;
    }
    addChild(_bancaNode, 0);
    if (!_bancaNode->getWorld()) return;
    std::vector<RulloRube*> belts;
    for (const BeltPlace& place : kBelts) {
        RulloRube* belt = _bancaNode->createRullo(place.x * screen.width, place.y * screen.height,
                                                  place.w, place.h);
        // A belt that could not be made is stored as null too, so that the later ones keep their
        // index from kBelts.
        belts.push_back(belt);
        if (!belt) continue;
        belt->setSelectorIngSxPressed(NUVRO_Selector(this, &BancaPageLayer::rulloIngClicked));
        belt->setSelectorIngDxPressed(NUVRO_Selector(this, &BancaPageLayer::rulloIngClicked));
    }
    _rulloTop = belts[0];
    _rulloMiddle = belts[2];
    _rulloBottom = belts[5];
}

// The tutorial is marked as done before it is played, so it appears once even if the child leaves
// halfway. _tutorial stays true when the hint cannot be created, so _hint may be null during a
// tutorial.
void BancaPageLayer::buildTutorial() {
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    if (store.getBool(kTutorialDone, false)) return;
    store.setBool(kTutorialDone, true);
    store.flush();
    _tutorial = true;
    _hint = NUVRO_HintManager::create(kHintType, {0, 0}, {0, 0}, nullptr, 1.0f, 0.1f);
    if (!_hint) return;
    addChild(_hint, kHintZOrder);
    _hint->setIsEnabled(false);
    _hint->setVisible(false);
    _hint->setemitterEnabled(false);
}

// Draws the wagons without putting them back, so a normal train has exactly the bag's five of each
// kind. They are lined up leftwards from the spawn point: on a width of 1000 at 800, 630, 460 and
// so on, the tenth at -730, outside the screen.
void BancaPageLayer::buildTrain() {
    float x = _spawn.x;
    // Taken before the loop, because the bag shrinks with each wagon.
    const std::size_t count = _wagonBag.size();
    for (std::size_t k = 0; k < count && !_wagonBag.empty(); ++k) {
        const std::size_t index = eng::Random::next() % _wagonBag.size();
        VagoneRube::EnTipoVagone kind = _wagonBag[index];
        if (_tutorial && k == 3) kind = VagoneRube::VAGONE_SUPEREROE; // where the bag falls
        // The drawn entry goes even when the tutorial replaced its kind, so a tutorial train can
        // hold six hero wagons and four thief wagons.
        _wagonBag.erase(_wagonBag.begin() + static_cast<std::ptrdiff_t>(index));
        _bancaNode->createVagone(kind, frontPicture(kind), backPicture(kind), x, _spawn.y,
                                 kWagonPercent);
        x -= _wagonSpacing;
    }
}

void BancaPageLayer::restartButtonGameOverPanel(eng::Ref*) {
    runScene(GameManager::SCENE_BANCA, false, TRANSITION_ROTOZOOM);
}

// ---------------------------------------------------------------------------
// Loot

void BancaPageLayer::createPercTipoVagoneVector() {
    _wagonBag.insert(_wagonBag.end(), 5, VagoneRube::VAGONE_LADRO);
    _wagonBag.insert(_wagonBag.end(), 5, VagoneRube::VAGONE_SUPEREROE);
}

void BancaPageLayer::createPercTipoRefurtivaVector() {
    _lootBag.clear();
    // 37 entries in all, 28 of them sacks, so the first free draw gives a sack about 76 times in
    // 100. Since entries are not put back, 37 draws in a row from a full bag give exactly this
    // mix.
    _lootBag.insert(_lootBag.end(), 6, RefurtivaRube::REFURTIVA_BOMBA);
    _lootBag.insert(_lootBag.end(), 28, RefurtivaRube::REFURTIVA_SACCO);
    _lootBag.insert(_lootBag.end(), 3, RefurtivaRube::REFURTIVA_DINAMITE);
}

// Returns an idle piece of the drawn kind, or null when all pieces of that kind are taken. The
// kind is used up either way, so a later call draws afresh. During the tutorial a sack is chosen
// as long as the bag holds one.
RefurtivaRube* BancaPageLayer::getRandomRefurtiva() {
    if (_lootBag.empty()) createPercTipoRefurtivaVector();
    std::size_t index = eng::Random::next() % _lootBag.size();
    if (_tutorial) {
        auto bag = std::find(_lootBag.begin(), _lootBag.end(), RefurtivaRube::REFURTIVA_SACCO);
        if (bag != _lootBag.end()) index = static_cast<std::size_t>(bag - _lootBag.begin());
    }
    const RefurtivaRube::EnTipoRefurtiva kind = _lootBag[index];
    _lootBag.erase(_lootBag.begin() + static_cast<std::ptrdiff_t>(index));
    if (!_bancaNode) return nullptr;
    for (RefurtivaRube* piece : _bancaNode->getRefurtive()) {
        // A piece the scene gave no body or picture never plays.
        if (piece->getTipoRefurtiva() != kind || !piece->getCorpo() || !piece->getSprite())
            continue;
        // A disabled body alone does not mean the piece is free: its picture also runs an action
        // while it waits for the hands or fades out.
        if (!piece->getCorpo()->IsEnabled() && !busy(piece->getSprite())) return piece;
    }
    return nullptr;
}

// With drawNow the piece is picked before the wait, otherwise when the wait ends. A null pick is
// passed on as it is, and startRefurtiva answers it with another wait.
void BancaPageLayer::releaseLater(float delay, bool drawNow) {
    RefurtivaRube* drawn = drawNow ? getRandomRefurtiva() : nullptr;
    eng::Action* release = runAction(eng::Sequence::create(
        eng::DelayTime::create(delay), eng::CallFunc::create([this, drawNow, drawn] {
            startRefurtiva(drawNow ? drawn : getRandomRefurtiva());
        })));
    // The tag shows keepLootComing that a release is already pending.
    if (release) release->setTag(kTagRelease);
}

void BancaPageLayer::startRefurtiva(RefurtivaRube* piece) {
    // Tested before the null piece, so no retry is scheduled while the limit is reached. The
    // tutorial allows one piece at a time.
    if (_inPlay >= kMaxInPlay || (_tutorial && _inPlay >= 1)) return;
    if (!piece) {
        releaseLater(kNoPieceRetry, true);
        return;
    }
    // The request is dropped, not queued, while a hand still moves; once nothing is in play,
    // keepLootComing asks again.
    if (busy(_currentHand) || busy(_manoAperta)) return;
    b2Body* body = piece->getCorpo();
    // Pieces are used again and again, so the speed and spin of the last fall are cleared while
    // the body is off.
    body->SetEnabled(false);
    body->SetLinearVelocity({0, 0});
    body->SetAngularVelocity(0);
    switch (piece->getTipoRefurtiva()) {
    case RefurtivaRube::REFURTIVA_BOMBA:
        piece->setPuntiEsperienza(5);
        _currentHand = _manoBomba;
        break;
    case RefurtivaRube::REFURTIVA_DINAMITE:
        piece->setPuntiEsperienza(5);
        _currentHand = _manoDinamite;
        break;
    default:
        piece->setPuntiEsperienza(15);
        _currentHand = _manoSacco;
        break;
    }
    const float handY = _currentHand ? _currentHand->getPositionY() : 0.8f * getScreenSize().height;
    _bancaNode->setPositionCorpo(body, {getscreenMiddle().x, handY});
    NUVRO_AudioEngine::sharedInstance()->playEffect("BancaManina1.mp3");
    // The closed hand is out for 0.5 s: 0.2 s sliding by its own width and 0.3 s waiting. Place
    // puts it back exactly at rest, since MoveBy is relative and the next release must start from
    // the same spot.
    if (_currentHand) {
        const eng::Vec2 rest = _currentHand->getPosition();
        const float width = _currentHand->getBoundingBox().size.width;
        _currentHand->runAction(eng::Sequence::create(
            eng::FadeTo::create(0, 255),
            eng::EaseInOut::create(eng::MoveBy::create(0.2f, {width, 0}), 1),
            eng::DelayTime::create(0.3f), eng::FadeTo::create(0, 0), eng::Place::create(rest)));
    }
    // The open hand shows up after 0.5 s, just as the closed one vanishes, and is back at rest
    // after 1.3 s. Until then the busy test above refuses another release.
    if (_manoAperta) {
        const eng::Vec2 rest = _manoAperta->getPosition();
        const float width = _manoAperta->getBoundingBox().size.width;
        _manoAperta->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.5f), eng::FadeTo::create(0, 255), eng::DelayTime::create(0.3f),
            eng::EaseInOut::create(eng::MoveBy::create(0.5f, {-width, 0}), 1),
            eng::FadeTo::create(0, 0), eng::Place::create(rest)));
    }
    // The same 0.5 s make the body fall at the moment the hand opens. Running this on the piece's
    // own picture also marks the piece as taken until it is active.
    piece->getSprite()->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.5f),
                              eng::CallFunc::create([this, piece] { activeRefurtiva(piece); }),
                              eng::FadeTo::create(0.1f, 255)));
}

void BancaPageLayer::activeRefurtiva(RefurtivaRube* piece) {
    NUVRO_AudioEngine::sharedInstance()->playEffect("BancaManina2.mp3");
    piece->setLocked(false);
    b2Body* body = piece->getCorpo();
    body->SetEnabled(true);
    piece->setLastPosY(getScreenSize().height);
    // Counted only now, so during the half second of the hands the piece is not yet part of
    // _inPlay.
    ++_inPlay;
    // One random bit decides which way the piece tumbles.
    if (body->GetType() == b2_dynamicBody && body->IsAwake())
        body->ApplyTorque((eng::Random::next() & 1u) ? 0.6f : -0.6f, true);
}

// Call it once, and only for a piece in play: the count goes down without a test. Box2D does not
// allow SetEnabled during a world step, so a contact callback must put this off until the step is
// over.
void BancaPageLayer::deactiveRefurtiva(RefurtivaRube* piece) {
    piece->getCorpo()->SetEnabled(false);
    --_inPlay;
}

void BancaPageLayer::dropFallenLoot() {
    for (RefurtivaRube* piece : _bancaNode->getRefurtive()) {
        b2Body* body = piece->getCorpo();
        if (!body || !body->IsEnabled() || piece->getLocked()) continue;
        if (_bancaNode->getPositionCorpo(body).y >= 0) continue;
        // Switching the body off makes the next frame skip this piece, so it is counted out only
        // once.
        body->SetEnabled(false);
        piece->getSprite()->runAction(eng::FadeTo::create(0.2f, 0));
        --_inPlay;
    }
}

void BancaPageLayer::keepLootComing() {
    // Only a piece leaving the top belt or a delivery at the limit releases the next one;
    // when the last piece falls off the screen instead, the game would wait for ever.
    if (_inPlay > 0 || isLost() || getActionByTag(kTagRelease)) return;
    // Tested before drawing, because startRefurtiva would refuse the piece and its kind would be
    // lost from the bag.
    if (busy(_currentHand) || busy(_manoAperta)) return;
    for (RefurtivaRube* piece : _bancaNode->getRefurtive())
        if (piece->getSprite() && busy(piece->getSprite())) return; // on its way or fading
    startRefurtiva(getRandomRefurtiva());
}

// ---------------------------------------------------------------------------
// Frames

void BancaPageLayer::update(float) {
    if (!_bancaNode || !_bancaNode->getWorld()) return;
    if (_tutorial) doTutorial();
    // Runs before keepLootComing, which then sees the new count in the same frame but still waits
    // for the 0.2 s fade of the fallen piece.
    dropFallenLoot();
    keepLootComing();
    updateBeltSound();
    updateTrainSound();
}

void BancaPageLayer::updateBeltSound() {
    const auto& belts = _bancaNode->getRulli();
    const bool running = std::any_of(belts.begin(), belts.end(), [](const RulloRube* belt) {
        return belt->getRulloState() != RulloRube::RULLO_STOP;
    });
    // An id of 0 stands for silence, so the loop starts when the first belt moves and not again on
    // each frame.
    if (running && _beltSoundId == 0) {
        startLoopSoundAction("Rullo4.mp3", 7, kTagBeltSound);
    } else if (!running && _beltSoundId != 0) {
        // The repeating action has to go along with the effect, or it would start the sound again
        // at its next turn.
        stopActionByTag(kTagBeltSound);
        NUVRO_AudioEngine::sharedInstance()->stopEffect(_beltSoundId);
        _beltSoundId = 0;
    }
}

void BancaPageLayer::updateTrainSound() {
    const auto& wagons = _bancaNode->getVagoni();
    const bool rolling = std::any_of(wagons.begin(), wagons.end(), [this](VagoneRube* wagon) {
        // Wagons still left of the screen make no noise, however they move.
        return _bancaNode->getPositionCorpo(wagon->getCorpo()).x > 0 && !wagon->getStopped();
    });
    if (rolling) {
        if (_trainSoundId == 0) startLoopSoundAction("Trenino1.mp3", 9, kTagTrainSound);
    } else if (_trainSoundId != 0) {
        stopActionByTag(kTagTrainSound);
        NUVRO_AudioEngine::sharedInstance()->stopEffect(_trainSoundId);
        _trainSoundId = 0;
    }
}

// Plays the file at once and again every interval seconds. A loop already running under the same
// tag is replaced, so two never overlap.
void BancaPageLayer::startLoopSoundAction(const std::string& file, float interval, int tag) {
    stopActionByTag(tag);
    // Played at once, so the id is set before the next frame looks at it.
    playLoopSound(file);
    eng::Action* loop = runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(interval),
                              eng::CallFunc::create([this, file] { playLoopSound(file); }))));
    if (loop) loop->setTag(tag);
}

// Keeps the id of the latest play, the one that has to be stopped. The file name decides which
// field gets it, so a new looping sound needs its own line here.
void BancaPageLayer::playLoopSound(const std::string& file) {
    const int id = NUVRO_AudioEngine::sharedInstance()->playEffect(file);
    if (file == "Trenino1.mp3") _trainSoundId = id;
    if (file == "Rullo4.mp3") _beltSoundId = id;
}

void BancaPageLayer::rulloIngClicked(eng::Ref*) {
    NUVRO_AudioEngine::sharedInstance()->playEffect("StartRullo2.mp3");
}

void BancaPageLayer::abilitaRulli(bool enabled) {
    for (RulloRube* belt : _bancaNode->getRulli()) {
        belt->setEnableIngSx(enabled);
        belt->setEnableIngDx(enabled);
    }
}

// ---------------------------------------------------------------------------
// Wagons and the wall

void BancaPageLayer::disableVagone(VagoneRube* wagon) {
    // A wagon that is already locked is ignored, so it cannot enter the waiting list twice.
    if (!wagon || wagon->getLocked()) return;
    wagon->setLocked(true);
    wagon->setVisible(false);
    wagon->setActive(false);
    // One whole screen height below the bottom edge, out of reach of the game; the wheels are
    // separate bodies and have to move along.
    const eng::Vec2 parked{_bancaNode->getPositionCorpo(wagon->getCorpo()).x,
                           -getScreenSize().height};
    for (b2Body* body :
         {wagon->getCorpo(), wagon->getRuotaAnteriore(), wagon->getRuotaPosteriore()})
        _bancaNode->setPositionCorpo(body, parked);
    _wagonsWaiting.push_back(wagon);
}

// Puts one random waiting wagon back, one spacing behind the leftmost wagon in play: on a width of
// 1000 with the last one at 150 it enters at -20. One per call is enough to keep the gaps, since
// the next call already counts this wagon as part of the train.
void BancaPageLayer::timerResetVagone(float) {
    if (_wagonsWaiting.empty()) return;
    const std::size_t index = eng::Random::next() % _wagonsWaiting.size();
    VagoneRube* wagon = _wagonsWaiting[index];
    // Starting from the right edge, an empty track gives an entry at 0.83 of the width.
    float left = getScreenSize().width;
    for (VagoneRube* other : _bancaNode->getVagoni()) {
        // Locked wagons are parked below the screen and are not part of the train.
        if (other->getLocked()) continue;
        left = std::min(left, _bancaNode->getPositionCorpo(other->getCorpo()).x);
    }
    const eng::Vec2 entry{left - _wagonSpacing, _spawn.y};
    for (b2Body* body :
         {wagon->getCorpo(), wagon->getRuotaAnteriore(), wagon->getRuotaPosteriore()})
        _bancaNode->setPositionCorpo(body, entry);
    _wagonsWaiting.erase(_wagonsWaiting.begin() + static_cast<std::ptrdiff_t>(index));
    // Unlocked only after it has been moved, so it rejoins the train from its new place.
    wagon->setLocked(false);
    wagon->setActive(true);
    wagon->setVisible(true);
}

// The wagon furthest to the right, or null when none has passed the left edge, because the search
// starts from 0.
VagoneRube* BancaPageLayer::frontWagon() {
    VagoneRube* front = nullptr;
    float greatest = 0;
    for (VagoneRube* wagon : _bancaNode->getVagoni()) {
        const float x = _bancaNode->getPositionCorpo(wagon->getCorpo()).x;
        if (x > greatest) {
            greatest = x;
            front = wagon;
        }
    }
    return front;
}

void BancaPageLayer::enableMuro() {
    if (b2Body* wall = _bancaNode->getMuroDestro()) wall->SetEnabled(true);
}

// A disabled Box2D body takes no part in collisions, so whatever leaned on the wall can pass until
// enableMuro. As with loot, neither may run during a world step.
void BancaPageLayer::disableMuro() {
    if (b2Body* wall = _bancaNode->getMuroDestro()) wall->SetEnabled(false);
}

} // namespace capecrew
