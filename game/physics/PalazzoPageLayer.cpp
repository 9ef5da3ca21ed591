/*
 * Builds the burning building page and runs its clock, while the people and the dragging are
 * handled by the methods that init sets going. init configures the base class, lays the scenery,
 * loads the window positions, creates the physics node and only then adds the hero, who hangs on
 * the trampoline's picture. The first people are drawn during init but started by timed actions;
 * timerDifficultyTick brings in the rest. The page is also the world's contact listener, so the
 * two are tied together in buildSceneNode and parted in the destructor.
 */
#include "game/physics/PalazzoPageLayer.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_ButtonDoubleConfirm.h"
#include "NUVRO/NUVRO_HintManager.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "game/minigames/SuperEroe.h"
#include "game/shell/GameManager.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace capecrew {

namespace {

// Where the world's origin sits: the middle of the page, 41 % of the way up.
constexpr float kWorldOriginHeight = 0.41f;
// The page is five world units wide, so a page of 1000 points gives a scale of 200 points per
// unit.
constexpr float kWorldWidth = 5.0f;
// Where the trampoline starts, as a share of the height.
constexpr float kTrampolineStart = 0.1f;

// One smoke plume: the pull on its particles and the spot it rises from.
struct SmokeEmitter {
    eng::Vec2 gravity;
    eng::Vec2 place; // background picture coordinates
};
// The upward pull is the same for all three, and the differing sideways pulls make the plumes lean
// left by different amounts. buildSmoke uses one index for this table and for _smoke, so both must
// keep the same length.
constexpr SmokeEmitter kSmoke[3] = {
    {{-3, 36}, {180, 200}}, {{-8, 36}, {430, 450}}, {{-5, 36}, {720, 200}}};
constexpr float kSmokeLife = 8.0f;

NUVRO_AudioEngine* audio() {
    return NUVRO_AudioEngine::sharedInstance();
}

} // namespace

PalazzoPageLayer* PalazzoPageLayer::create() {
    auto* page = new PalazzoPageLayer();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

eng::Scene* PalazzoPageLayer::scene() {
    if (eng::Scene* made = NUVRO_PageLayer::sceneWithPage(create(), true)) return made;
    return eng::Scene::create();
}

PalazzoPageLayer::PalazzoPageLayer() = default;

PalazzoPageLayer::~PalazzoPageLayer() {
    // The world holds a bare pointer to its listener, and the node is released only after this
    // destructor body has run. Clearing the pointer keeps Box2D from calling a page that is half
    // destroyed.
    if (_sceneNode && _sceneNode->getWorld()) _sceneNode->getWorld()->SetContactListener(nullptr);
    for (auto& smoke : _smoke) {
        // A slot is empty when its particle file could not be loaded. The RefPtr keeps the others
        // alive even on a low-definition device, where init never gives them a parent.
        if (!smoke) continue;
        smoke->resetSystem();
        smoke->removeFromParent();
    }
}

bool PalazzoPageLayer::init() {
    GameManager* manager = GameManager::sharedInstance();
    // Mode, lives and picture names are set before MiniGameLayer::init so that they are in place
    // when it runs.
    manager->setModalitaMiniGioco(MODE_LIVES);
    manager->setIDMiniGioco(ID_PALAZZO);
    setIncrementalDifficulty(true);
    setVite(kLives);
    setFileBackButton("Fiamme_btn.png");
    setFileBar("Fiamme_barra_vuota.png");
    setFileBarBase("Fiamme_barra.png");
    setFileBarInternal("Fiamme_barra_piena.png");
    if (!MiniGameLayer::init()) return false;

    enableSingleTouch(PRIORITY_SCENE_GRAPH);
    setPersonaggiEvents(false);
    numPersonaggi = 5;
    if (manager->getModalitaMiniGioco() == MODE_LIVES) buildLivesPanel();
    buildScenery();
    loadPositions(kPositionsFile);
    buildSmoke();
    if (!manager->isLowDefinition()) {
        if (_fire) {
            addChild(_fire, 0);
            // One flicker lasts 0.3 + 0.1 + 0.3 = 0.7 seconds.
            _fire->runAction(eng::RepeatForever::create(
                eng::Sequence::create(eng::FadeIn::create(0.3f), eng::DelayTime::create(0.1f),
                                      eng::FadeOut::create(0.3f))));
        }
        for (auto& smoke : _smoke)
            if (smoke && sfondo) sfondo->addChild(smoke);
    }
    audio()->playEffect("fuoco_loop.mp3");
    buildSceneNode();
    // The trampoline is placed in page points: on a screen of 1000 by 700 it starts at (500, 70).
    if (_sceneNode && _sceneNode->getPedanaBody())
        _sceneNode->setPositionCorpo(
            _sceneNode->getPedanaBody(),
            {getscreenMiddle().x, kTrampolineStart * getScreenSize().height});
    // Has to follow buildSceneNode, since the hero is attached to the trampoline's picture.
    buildHero();
    for (int i = 0; i < _peopleAtStart; ++i) {
        // Holds the index of the last person started, not a count: with two people at the start it
        // ends at 1.
        _peopleStarted = i;
        PersonaggioRube* person = getRandomPersonaggio();
        if (!person) break;
        // Marked at once, because the body is still switched off and the next draw could otherwise
        // pick the same person.
        _starting.insert(person);
        // The first person has a delay of 0 and the second of 2 seconds. Even the first start is
        // left to an action, so nobody starts inside init.
        runAction(eng::Sequence::create(
            eng::DelayTime::create(2.0f * static_cast<float>(i)),
            eng::CallFunc::create([this, person] { startPersonaggio(person); })));
    }
    buildHint();
    scheduleUpdate();
    NUVRO_Bridge::sharedBridge()->trackScreen("Palazzo Minigame");
    return true;
}

// ---------------------------------------------------------------------------
// Building the page

void PalazzoPageLayer::buildLivesPanel() {
    if (spriteBar) spriteBar->setVisible(false);
    if (!spriteBarBase) return;
    // Half the button's height below its position: a button at 600 that is 80 tall gives 560.
    const float y =
        backButton ? backButton->getPositionY() - 0.5f * backButton->getBoundingBox().size.height
                   : spriteBarBase->getPositionY();
    spriteBarBase->setPosition(0.99f * getAreaInfo().size.width, y);
    const eng::Size frame = spriteBarBase->getContentSize();
    // The icons share 55 % of the frame's width, starting 40 % from its left. For three lives and
    // a frame 300 wide the step is 55, and the icons are centred at 147.5, 202.5 and 257.5.
    const float step = frame.width * 0.55f / static_cast<float>(getVite());
    for (int i = 1; i <= getVite(); ++i) {
        eng::Sprite* icon = eng::Sprite::create(kLifeIcon);
        // An icon without height is skipped, as the scale below divides by it.
        if (!icon || icon->getBoundingBox().size.height <= 0) continue;
        icon->setScale(frame.height / icon->getBoundingBox().size.height * 0.45f);
        icon->setPosition(0.4f * frame.width + (static_cast<float>(i) - 0.5f) * step,
                          0.5f * frame.height);
        spriteBarBase->addChild(icon, 0, i + 1);
    }
    if (labelPunteggio) {
        const eng::Rect box = spriteBarBase->getBoundingBox();
        labelPunteggio->setAnchorPoint({0.5f, 0.5f});
        labelPunteggio->setHorizontalAlignment(eng::TextHAlignment::Center);
        labelPunteggio->setPosition(spriteBarBase->getPositionX() - 0.75f * box.size.width,
                                    spriteBarBase->getPositionY() - 0.05f * box.size.height);
    }
}

void PalazzoPageLayer::buildScenery() {
    addBackground(kBackground);
    _fire = createStretchedPicture(kFire); // shown by init unless low-definition
    // Order 1 draws the building over the fire and over the window pictures of startPersonaggio,
    // both at order 0.
    if (eng::Sprite* building = createStretchedPicture(kBuilding)) addChild(building, 1);
}

void PalazzoPageLayer::buildSmoke() {
    eng::Texture2D* brush =
        eng::Director::getInstance()->getTextureCache()->addImage(kSmokePicture);
    for (std::size_t i = 0; i < _smoke.size(); ++i) {
        eng::ParticleSystem* smoke = eng::ParticleSystem::create(kSmokeFile);
        if (!smoke) continue; // the file logged its own fault
        // Without the brush picture, the system keeps whatever texture its own file gave it.
        if (brush) smoke->setTexture(brush);
        smoke->setEmitterMode(eng::ParticleEmitterMode::Gravity);
        smoke->setScale(1);
        smoke->setLife(kSmokeLife);
        smoke->setGravity(kSmoke[i].gravity);
        // These are background picture coordinates, which hold because init attaches the smoke to
        // the background.
        smoke->setPosition(kSmoke[i].place);
        _smoke[i] = smoke;
    }
}

void PalazzoPageLayer::buildSceneNode() {
    _sceneNode = PalazzoRUBENode::create();
    if (!_sceneNode) return;
    _sceneNode->setContentSize({kWorldWidth, 0});
    // Points per world unit; the node needs it to convert between page points and the world.
    const float scale = getContentSize().width / kWorldWidth;
    _sceneNode->loadWorld({getscreenMiddle().x, kWorldOriginHeight * getScreenSize().height},
                          scale);
    // The listener can be set only after loadWorld, and only if that produced a world.
    if (b2World* world = _sceneNode->getWorld()) world->SetContactListener(this);
    addChild(_sceneNode, kSceneNodeZOrder);
}

void PalazzoPageLayer::buildHero() {
    eng::Sprite* trampoline = _sceneNode ? _sceneNode->getPedanaSprite() : nullptr;
    if (!trampoline) return;
    SuperEroe* hero = loadSuperEroe();
    if (!hero) return;
    const float heroHeight = hero->getBoundingBox().size.height;
    const eng::Size size = trampoline->getContentSize();
    hero->setAnchorPoint({0.5f, 0.5f});
    // Makes the hero four times as tall as the trampoline's picture: with heights of 400 and 50
    // the scale is 50 / 400 * 4 = 0.5, which gives 200.
    if (heroHeight > 0) hero->setScale(size.height / heroHeight * 4);
    hero->setPosition(0.5f * size.width, 1.2f * size.height);
    // As a child the hero follows every drag without further code, and order -1 puts him behind
    // the trampoline.
    trampoline->addChild(hero, -1);
    _hero = hero;
}

void PalazzoPageLayer::buildHint() {
    const eng::Size screen = getScreenSize();
    _hint = NUVRO_HintManager::create(NUVRO_HintManager::HINT_CLICK, {0, 0}, {0, 0}, nullptr, 5.0f,
                                      0.2f);
    if (!_hint) return;
    addChild(_hint, kHintZOrder);
    eng::Sprite* picture = eng::Sprite::create(kHintPicture);
    _hint->setAnglePointer(135);
    _hint->setAngleDragObject(-135);
    _hint->setScalePercDragObject(230);
    _hint->setAnchorDragObject({0.5f, 0.9f});
    // Replaces the click hint given at creation with a drag to the right. Its height of 0.08 lies
    // inside the band of 0.05 to 0.3 that onTouchMoved allows the trampoline.
    _hint->setCurrentHint(NUVRO_HintManager::HINT_DRAG_121,
                          {0.5f * screen.width, 0.08f * screen.height},
                          {0.8f * screen.width, 0.08f * screen.height}, picture);
    _hint->setIsEnabled(true);
    _hint->setVisible(true);
    _hint->setemitterEnabled(false);
}

eng::Vec2 PalazzoPageLayer::backgroundScale() const {
    // Without a background the scale falls back to 1, so window pictures still get a usable size.
    if (!sfondo) return {1, 1};
    return {sfondo->getScaleX(), sfondo->getScaleY()};
}

// ---------------------------------------------------------------------------
// Repeat and difficulty

void PalazzoPageLayer::restartButtonGameOverPanel(eng::Ref*) {
    runScene(GameManager::SCENE_PALAZZO, false, TRANSITION_ROTOZOOM);
}

void PalazzoPageLayer::timerDifficultyTick(float seconds) {
    MiniGameLayer::timerDifficultyTick(seconds);
    // Because _peopleStarted is an index, 1 is added before comparing. From 1 it can rise three
    // times, to 4, which makes five people in all. The test for a positive period also guards the
    // remainder against division by zero.
    if (_newPersonPeriod > 0 && getSecondiGiocati() % _newPersonPeriod == 0 &&
        _peopleStarted + 1 < numPersonaggi) {
        startPersonaggio(getRandomPersonaggio());
        ++_peopleStarted;
    }
    if (_maxDelay >= 1) _maxDelay = static_cast<int>(static_cast<float>(_maxDelay) - 0.01f);
}

} // namespace capecrew
