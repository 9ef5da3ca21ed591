/*
 * Runs a space shooter in which the player drags a ship by finger while it fires bursts at enemies
 * flying random curves. init builds the scene, brings in the first enemies and starts the timers
 * for bombs, power-ups and the big laser. Each of these timers draws a random wait, shows its
 * object and schedules itself again. Enemies loop in the same way, since the end of one flight
 * starts the next. Shots and falling objects sit in reference-counted lists, and their own actions
 * take them out at the end. The difficulty tick shortens the waits and adds enemies, so later
 * draws come sooner.
 */
#include "game/minigames/SpazioPageLayer.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_TouchObject.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ParticleSystem.h"
#include "game/minigames/SuperEroe.h"
#include "game/shell/GameManager.h"

#include <algorithm>
#include <cstdlib>

namespace capecrew {

namespace {

constexpr const char* kBackground = "Spazio_bkg.jpg";
constexpr const char* kStars = "Spazio_stelle.png";
constexpr const char* kMotherShip = "Spazio_astronave.png";
constexpr const char* kMotherGlow = "Spazio_bagliore.png";
constexpr const char* kShot = "Blue_laser.png";
constexpr const char* kSuperShot = "Red_laser.png";
constexpr const char* kPowerUp = "Spazio_powerup.png";
constexpr const char* kBomb = "Spazio_bomba.png";
constexpr const char* kMissile = "Spazio_missile.png";
constexpr const char* kAim = "Spazio_mirino.png";
/// The background's own height: the pictures on it are placed in its pixels.
constexpr float kBackgroundTop = 1024;
constexpr float kWarningGlowTop = 900;
constexpr std::size_t kPathCapacity = 20;
// One entry point, six points inside the play area and one exit point. startPersonaggio relies on
// this split when it fills the path by index.
constexpr int kPathPoints = 8;
// Share of the ship's on-screen width between its centre and each muzzle: a ship 200 wide fires
// from 83 to the left and 83 to the right.
constexpr float kShotSpread = 0.415f;
constexpr int kObjectResistance = 6;
constexpr int kObjectEnergy = -25;
constexpr int kObjectPoints = 25;
constexpr int kPowerUpEnergy = 25;
constexpr int kEnemyResistance = 3;

/// Seconds before the first and between later power-ups: 25 to 50.
int powerUpWait() {
    return static_cast<int>(eng::Random::next() % 26u) + 25;
}

} // namespace

// Two-step construction: a page whose init fails is deleted at once and the caller gets nullptr. A
// good page is autoreleased, so a caller that wants to keep it must retain it or add it to a
// parent.
SpazioPageLayer* SpazioPageLayer::create() {
    auto* page = new SpazioPageLayer();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

// The path arrays are held by RefPtr and released with the list.
SpazioPageLayer::~SpazioPageLayer() = default;

// Draws a whole number from low up to, but not including, high: for 100 and 668 the result is 100
// to 667.
int SpazioPageLayer::randomBetween(int low, int high) {
    // A picture as wide as half the screen would leave no room: the game then keeps to the
    // margin instead of dividing by zero.
    if (high <= low) return low;
    return std::rand() % (high - low) + low;
}

// Both ends are included, unlike in randomBetween: for 8 and 15 the span is 8 and the result is 8
// to 15. The difficulty steps can push the maximum below the minimum, and then the minimum is
// returned instead of taking a remainder by zero or by a huge unsigned number.
int SpazioPageLayer::randomWait(int minimum, int maximum) {
    const int span = maximum + 1 - minimum;
    if (span <= 0) return minimum;
    return static_cast<int>(eng::Random::next() % static_cast<uint32_t>(span)) + minimum;
}

// The enemy data must be filled in before loadPersonaggi, and the enemies must be loaded before
// bringInEnemy indexes them. The timers come last, when the sprites they use have been built.
bool SpazioPageLayer::init() {
    prepareLivesGame(ID_SPAZIO, "Spazio");
    if (!MiniGameLayer::init()) return false;
    setPersonaggiEvents(true);
    setVite(kLives);

    enableSingleTouch(PRIORITY_SCENE_GRAPH);
    buildBackground();
    layOutLifeIcons("Fiamme_vita.png");
    buildBigLaser();
    buildShip();
    // Loaded once now so that the first explosion does not stall a frame.
    eng::ParticleSystem::create("ExplodingRing.plist");
    eng::ParticleSystem::create("SpaceExplosion.plist");

    initPersonaggiData();
    loadPersonaggi();
    // bringInEnemy does not check its index, so the starting number is capped by how many enemies
    // were really loaded.
    const int first = std::min<int>(kEnemiesAtStart, static_cast<int>(personaggi.size()));
    for (int i = 0; i < first; ++i)
        bringInEnemy(i);
    schedule([this](float dt) { updatePos(dt); }, kUpdateSeconds, kUpdateKey);
    // Each call starts an independent chain that goes on renewing itself, so this many bomb timers
    // run side by side. Calling scheduleBombTimer anywhere else would add one more chain.
    for (int i = 0; i < numSequenzeBombe; ++i)
        scheduleBombTimer();
    scheduleSuperPowerTimer();
    scheduleLaserTimer();
    NUVRO_Bridge::sharedBridge()->trackScreen("Spazio Minigame");
    return true;
}

// ---------------------------------------------------------------------------
// Building the scene

void SpazioPageLayer::buildBackground() {
    eng::Sprite* background = addBackground(kBackground);
    if (!background) return;

    // Adds a picture as a child of the background, so its position is in background pixels and it
    // scales with the background. Returns null when the picture can't be created, which is why
    // callers test the result.
    auto place = [background](const char* picture, eng::Vec2 anchor, eng::Vec2 at) {
        eng::Sprite* sprite = eng::Sprite::create(picture);
        if (!sprite) return sprite;
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(at);
        background->addChild(sprite, 0);
        return sprite;
    };
    if (eng::Sprite* stars = place(kStars, {0, 0}, {0, 0}))
        stars->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(0.1f, 100), eng::FadeTo::create(0.1f, 80))));
    // The top left corner is the anchor, so the picture hangs down from the background's upper
    // edge.
    place(kMotherShip, {0, 1}, {0, kBackgroundTop});
    if (eng::Sprite* glow = place(kMotherGlow, {0, 1}, {0, kBackgroundTop}))
        glow->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(1.0f, 150), eng::FadeTo::create(1.0f, 50))));
    // These two glows stay invisible until showBigLaser flashes them as a warning before the beam.
    bagliore1 = place("Spazio_bagliore_buzz01.png", {0, 1}, {0, kWarningGlowTop});
    bagliore2 = place("Spazio_bagliore_buzz02.png", {0, 1}, {0, kWarningGlowTop});
    for (eng::Sprite* glow : {bagliore1, bagliore2})
        if (glow) glow->setOpacity(0);
}

// Builds the beam once, hidden, and showBigLaser only animates its opacity afterwards. Without the
// first picture there is no second one either, since that is its child.
void SpazioPageLayer::buildBigLaser() {
    const eng::Size screen = getScreenSize();
    bigLaser = NUVRO_TouchObject::create("Spazio_laser01.png");
    if (!bigLaser) return;
    bigLaser->setDisableDispatcher(true);
    // Stretches the beam to the full screen height: a picture 512 high on a screen 1024 high gets
    // scale 2. With the anchor at the top centre it then reaches from the upper edge to the lower
    // one.
    bigLaser->setScale(screen.height / bigLaser->getContentSize().height);
    bigLaser->setAnchorPoint({0.5f, 1});
    bigLaser->setPosition(0.5f * screen.width, screen.height);
    bigLaser->setOpacity(0);
    addChild(bigLaser, kLaserZOrder);
    bigLaser2 = eng::Sprite::create("Spazio_laser02.png");
    if (bigLaser2) {
        bigLaser2->setAnchorPoint({0, 0});
        bigLaser2->setPosition(0, 0);
        bigLaser2->setOpacity(0);
        bigLaser->addChild(bigLaser2);
    }
}

void SpazioPageLayer::buildShip() {
    const eng::Size screen = getScreenSize();
    navicella = NUVRO_TouchObject::create("Navicella.png");
    if (!navicella) return; // without its picture the page shows a game nobody can play
    navicella->setNotPassThrough(false);
    navicella->setScale(0.25f * screen.width / navicella->getContentSize().width);
    // The bounding box includes the scale, so this has to follow setScale. Half the scaled height
    // puts the ship on the bottom edge of the screen.
    navicella->setPosition(0.5f * screen.width, 0.5f * navicella->getBoundingBox().size.height);
    addChild(navicella, kShipZOrder);
    // Children are placed in the ship's own unscaled units, so their positions use the content
    // size and not the bounding box.
    const eng::Size ship = navicella->getContentSize();

    bolla1 = eng::Sprite::create("Spazio_bolla1.png");
    if (bolla1) {
        bolla1->setAnchorPoint({0.5f, 0.5f});
        bolla1->setPosition(0.5f * ship.width, 0.5f * ship.height);
        bolla1->setOpacity(0);
        bolla1->setScale(1.7f);
        navicella->addChild(bolla1);
        bolla2 = eng::Sprite::create("Spazio_bolla2.png");
        if (bolla2) {
            // The second bubble is a child of the first and takes over its place and its 1.7
            // scale. Its opacity is set separately, and endSuperPower likewise fades both.
            bolla2->setAnchorPoint({0, 0});
            bolla2->setPosition(0, 0);
            bolla2->setOpacity(0);
            bolla1->addChild(bolla2);
        }
    }

    testaSuperEroe = loadTestaSuperEroe();
    if (testaSuperEroe) {
        testaSuperEroe->setAnchorPoint({0.5f, 0});
        const float height = testaSuperEroe->getBoundingBox().size.height;
        // Fits the head to the hull's height: a head 400 high in a hull 200 high gets 0.5. An
        // empty picture keeps its scale, as the division would have no valid result.
        if (height > 0) testaSuperEroe->setScale(ship.height / height);
        testaSuperEroe->setPosition(0.5f * ship.width, 0.2f * ship.height);
        navicella->addChild(testaSuperEroe, -1); // behind the hull, under the glass
    }
}

void SpazioPageLayer::initPersonaggiData() {
    auto add = [this](int kind, const char* body, float points, int count) {
        personaggiData.push_back(
            std::make_unique<PersonaggioData>(kind, body, kAim, points, 10.0f, count));
    };
    // Kinds that are worth more have lower counts: 5 and 10 points come with a count of 3, 15 and
    // 20 points with a count of 2.
    add(0, "Spazio_char_01.png", 5, 3);
    add(1, "Spazio_char_02.png", 10, 3);
    add(2, "Spazio_char_03.png", 15, 2);
    add(3, "Spazio_char_04.png", 20, 2);
}

// ---------------------------------------------------------------------------
// Enemies

void SpazioPageLayer::bringInEnemy(int index) {
    // Gives the enemy a path of its own and starts its first flight. startPersonaggio looks the
    // path up by the enemy's tag, so paths must be appended in the same order as the tags,
    // starting from 0. Bringing enemies in out of order would pair them with the wrong path.
    eng::PointArray* path = eng::PointArray::create(kPathCapacity);
    if (!path) return;
    percorsi.emplace_back(path);
    indiceUltimoPersonaggio = index;
    Personaggio* enemy = personaggi[static_cast<std::size_t>(index)].get();
    enemy->setLocked(true);
    addChild(enemy);
    startPersonaggio(enemy);
}

// Keeps a whole box width or height away from each edge. On a screen 768 wide, a box 100 wide
// gives x from 100 to 667. The upper limit is the play area's height, not the screen's.
eng::Vec2 SpazioPageLayer::randomPointInside(float bw, float bh) const {
    const eng::Size screen = getScreenSize();
    const float area = getAreaGioco().height;
    const int x = randomBetween(static_cast<int>(bw), static_cast<int>(screen.width - bw));
    const int y = randomBetween(static_cast<int>(bh), static_cast<int>(area - bh));
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Picks left, top or right with equal chance, one box size beyond the edge so that the enemy
// starts out of view. One draw in twenty then replaces that choice with an entry from below, which
// leaves about 32 percent for each of the other three.
eng::Vec2 SpazioPageLayer::randomEntry(float bw, float bh) const {
    const eng::Size screen = getScreenSize();
    const float area = getAreaGioco().height;
    const eng::Vec2 inside = randomPointInside(bw, bh);
    eng::Vec2 entry;
    switch (eng::Random::next() % 3u) {
    case 0: // from the left
        entry = {static_cast<float>(static_cast<int>(-bw)), inside.y};
        break;
    case 1: // from the top
        entry = {inside.x, static_cast<float>(static_cast<int>(area + bh))};
        break;
    default: // from the right
        entry = {static_cast<float>(static_cast<int>(screen.width + bw)), inside.y};
        break;
    }
    if (eng::Random::next() % 20u == 19u) // now and then one sneaks up from below
        entry = {randomPointInside(bw, bh).x, static_cast<float>(static_cast<int>(-bh))};
    return entry;
}

// Resets an enemy and sends it on a new random flight. The last step of the flight calls this
// method again, so the loop runs until the enemy's actions are stopped. restartEnemyAfterCrash
// joins the same loop after a hit.
void SpazioPageLayer::startPersonaggio(Personaggio* enemy) {
    if (!enemy) return;
    enemy->setLocked(false);
    enemy->setOpacity(255);
    const eng::Size content = enemy->getContentSize();
    if (eng::Sprite* aim = enemy->getSpriteAnimation()) {
        aim->setScale(0.8f);
        aim->setPosition(-0.2f * content.width, -0.2f * content.height);
    }
    // The wobble and the red flashes of earlier hits end with the flight they belong to.
    enemy->stopAllActions();
    enemy->setRotation(0);
    enemy->setColor(eng::Color3B::white());
    if (auto* fire = dynamic_cast<eng::ParticleSystem*>(enemy->getChildByTag(kFireTag)))
        fire->stopSystem();
    // Damage doesn't carry over: each flight begins with full resistance.
    enemy->setResistenza(kEnemyResistance);

    const eng::Rect box = enemy->getBoundingBox();
    const float bw = box.size.width;
    const float bh = box.size.height;
    // A negative tag turns into a very large unsigned number, so the check below rejects it
    // together with tags that are too high.
    const std::size_t slot = static_cast<std::size_t>(enemy->getTag());
    if (slot >= percorsi.size()) return; // not brought into play: it has no path
    eng::PointArray* path = percorsi[slot].get();
    // The first flight inserts the eight points and later ones overwrite them in place. Inserting
    // each time would make the path longer with every flight.
    const bool first = path->count() == 0;
    auto setPoint = [path, first](eng::Vec2 point, std::size_t index) {
        if (first)
            path->insertControlPoint(point, index);
        else
            path->replaceControlPoint(point, index);
    };
    setPoint(randomEntry(bw, bh), 0);
    for (std::size_t i = 1; i + 1 < kPathPoints; ++i)
        setPoint(randomPointInside(bw, bh), i);
    // The last point lies above the top centre of the screen, so the enemy leaves the view before
    // its next flight is set up.
    setPoint({0.5f * getScreenSize().width, getScreenSize().height + bh}, kPathPoints - 1);

    // The flight lasts 14 to 23 seconds after a pause of 1.0 to 8.9 seconds. Both sequences share
    // k and d, so that the one-second fade ends with the flight: with k = 4 and d = 2.5 the enemy
    // flies from 2.5 to 20.5 and fades from 19.5.
    const int k = std::rand() % 10;
    const float d = static_cast<float>(eng::Random::next() % 8u) + 1.0f +
                    static_cast<float>(std::rand() % 10) / 10.0f;
    enemy->runAction(eng::Sequence::create(
        eng::DelayTime::create(d), eng::CatmullRomTo::create(static_cast<float>(k + 14), path),
        eng::CallFunc::create([this, enemy] { startPersonaggio(enemy); })));
    enemy->runAction(eng::Sequence::create(eng::DelayTime::create(d),
                                           eng::DelayTime::create(static_cast<float>(k + 13)),
                                           eng::FadeOut::create(1.0f), eng::FadeIn::create(0)));
}

// Fades the enemy out, parks it off screen and starts a new flight. The parking matters because
// startPersonaggio makes the enemy visible at once but moves it only after its random pause.
// Otherwise it would reappear where it crashed.
void SpazioPageLayer::restartEnemyAfterCrash(Personaggio* enemy) {
    enemy->runAction(eng::Sequence::create(
        eng::FadeOut::create(0.5f), eng::Place::create({-300, -300}), eng::FadeIn::create(0),
        eng::CallFunc::create([this, enemy] { startPersonaggio(enemy); })));
    if (eng::Sprite* aim = enemy->getSpriteAnimation())
        aim->runAction(eng::FadeTo::create(0.3f, 0));
}

// ---------------------------------------------------------------------------
// Firing and the finger

eng::Vec2 SpazioPageLayer::shipPosition() const {
    // Without a ship this gives a point far from any screen, so distance checks against it find
    // nothing near.
    return navicella ? navicella->getPosition() : eng::Vec2{-1e9f, -1e9f};
}

bool SpazioPageLayer::isOnShip(eng::Touch* touch) {
    return navicella && navicella->containsTouchLocation(touch->getLocation());
}

bool SpazioPageLayer::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // Every finger is followed, so that one sliding onto the ship can take hold of it; only
    // a finger on the ship does anything.
    if (!isOnShip(touch)) return true;
    // The first finger on the ship owns it until released; -1 means that no finger does.
    if (_shipFinger < 0) _shipFinger = touch->getId();
    // Must be set before launchProiettili runs, which reads it to decide whether to schedule the
    // next burst.
    touchSuNavicella = true;
    // The gap limits how fast repeated tapping can fire. ultimoSparo is set here only for bursts
    // started by a touch; the automatic repeats in launchProiettili leave it alone.
    const double now = static_cast<double>(eng::Director::getInstance()->getClock().timeOfDayMs());
    // A clock that went back (past midnight) must not stop the firing for a day.
    if (now > ultimoSparo + kTouchFireGapMs || now < ultimoSparo) {
        launchProiettili();
        ultimoSparo = now;
    }
    return true;
}

// Only the owning finger moves the ship, and a locked ship stays where it is. A free finger that
// slides onto the ship goes through onTouchBegan, so it takes hold and fires as a fresh touch
// would.
void SpazioPageLayer::onTouchMoved(eng::Touch* touch, eng::Event* event) {
    if (!navicella || navicella->getLocked()) return;
    if (touch->getId() != _shipFinger) {
        // A second finger neither steals the ship nor lets go of it.
        if (_shipFinger < 0 && isOnShip(touch)) onTouchBegan(touch, event);
        return;
    }
    const eng::Size screen = getScreenSize();
    const eng::Vec2 point = touch->getLocation();
    // Holds the ship half its height above the finger so that it stays visible: a touch at y = 100
    // puts a ship 80 high at y = 140. The clamp keeps its centre on the screen.
    const float lift = 0.5f * navicella->getBoundingBox().size.height;
    navicella->setPosition(std::clamp(point.x, 0.0f, screen.width),
                           std::clamp(point.y + lift, 0.0f, screen.height));
}

// Other fingers are ignored, so lifting a second one doesn't end the drag. A burst already pending
// still goes off, then launchProiettili sees the cleared flag and schedules no more.
void SpazioPageLayer::releaseShip(eng::Touch* touch) {
    if (touch->getId() != _shipFinger) return;
    _shipFinger = -1;
    touchSuNavicella = false;
}

void SpazioPageLayer::onTouchEnded(eng::Touch* touch, eng::Event*) {
    releaseShip(touch);
}

// A cancelled touch must let go as well, or the ship would stay tied to a finger that is gone and
// keep firing.
void SpazioPageLayer::onTouchCancelled(eng::Touch* touch, eng::Event*) {
    releaseShip(touch);
}

// Reads the ship's scale without a check, so callers must make sure that navicella exists. The
// proiettili entry holds a reference to the shot until endProiettile removes it.
void SpazioPageLayer::fireShot(const char* picture, eng::Vec2 from, eng::Vec2 target,
                               float flightSeconds) {
    eng::Sprite* shot = eng::Sprite::create(picture);
    if (!shot) return;
    shot->setScale(0.5f * navicella->getScale());
    shot->setPosition(from);
    proiettili.emplace_back(shot);
    addChild(shot, kShotZOrder);
    shot->runAction(
        eng::Sequence::create(eng::MoveTo::create(flightSeconds, target),
                              eng::CallFunc::create([this, shot] { endProiettile(shot); })));
}

// Fires one burst and, while the finger holds the ship, schedules the next. The early return
// schedules nothing, so invulnerability ends the running chain.
void SpazioPageLayer::launchProiettili() {
    if (tempoInvulnerabilita > 0 || !navicella) return;
    const bool super = tempoSuperPower > 0;
    const char* picture = super ? kSuperShot : kShot;
    const float repeat = super ? 0.1f : 0.2f;
    NUVRO_AudioEngine::sharedInstance()->playEffect(super ? "Laser2.mp3" : "Laser1.mp3");
    const eng::Size screen = getScreenSize();
    const eng::Vec2 ship = shipPosition();
    const float sw = navicella->getBoundingBox().size.width;
    // Flight time follows the distance left to the top, which keeps the upward speed at half a
    // screen per second. On a screen 1024 high, a ship at y = 256 has 75 percent left, giving 1.5
    // seconds.
    const float flight = ((screen.height - ship.y) * 100.0f / screen.height) / 50.0f;
    const eng::Vec2 left{ship.x - kShotSpread * sw, ship.y};
    const eng::Vec2 right{ship.x + kShotSpread * sw, ship.y};
    fireShot(picture, left, {ship.x, screen.height}, flight);
    fireShot(picture, right, {ship.x, screen.height}, flight);
    // With super power, four more shots spread out to 0.2 and 0.4 of the screen width on both
    // sides, making six per burst. Some targets may lie beyond the side edges, but those shots
    // still end through endProiettile.
    if (super) {
        fireShot(picture, left, {ship.x - 0.4f * screen.width, screen.height}, flight);
        fireShot(picture, right, {ship.x + 0.4f * screen.width, screen.height}, flight);
        fireShot(picture, left, {ship.x - 0.2f * screen.width, screen.height}, flight);
        fireShot(picture, right, {ship.x + 0.2f * screen.width, screen.height}, flight);
    }
    if (!touchSuNavicella) return;
    // One chain of bursts at a time: a finger that lifts and comes back while the last
    // repeat is pending starts a new chain, and the old one stops instead of doubling up.
    const uint64_t chain = ++_burstChain;
    after(repeat, [this, chain] {
        if (chain == _burstChain) launchProiettili();
    });
}

// A shot that is no longer in the list is ignored, so a second call for the same shot does
// nothing.
void SpazioPageLayer::endProiettile(eng::Sprite* shot) {
    auto found = std::find(proiettili.begin(), proiettili.end(), shot);
    if (found == proiettili.end()) return;
    eng::RefPtr<eng::Sprite> keep = *found; // its own action is calling
    proiettili.erase(found);
    shot->removeFromParentAndCleanup(true);
}

// ---------------------------------------------------------------------------
// Bombs, missiles, power-ups and the big laser

void SpazioPageLayer::after(float seconds, std::function<void()> callback) {
    // Runs the callback once, as an action of the page, so stopping the page's actions also drops
    // the pending timers. Anything that should repeat must call this again from its callback.
    runAction(eng::Sequence::create(eng::DelayTime::create(seconds),
                                    eng::CallFunc::create(std::move(callback))));
}

// The limits are read when the wait is drawn, so a difficulty step affects the next bomb and not
// one already pending.
void SpazioPageLayer::scheduleBombTimer() {
    after(static_cast<float>(randomWait(attesaMinBomba, attesaMaxBomba)), [this] { showBomb(); });
}

void SpazioPageLayer::scheduleSuperPowerTimer() {
    after(static_cast<float>(powerUpWait()), [this] { showSuperPower(); });
}

void SpazioPageLayer::scheduleLaserTimer() {
    after(static_cast<float>(randomWait(attesaMinLaser, attesaMaxLaser)),
          [this] { showBigLaser(); });
}

// Drops a bomb or a missile, with equal chance, and then renews the timer. The renewal stands
// outside the check on the object, so a failed creation skips one drop without ending the chain.
void SpazioPageLayer::showBomb() {
    const bool missile = (eng::Random::next() & 1u) != 0;
    Personaggio* object =
        Personaggio::create(missile ? kMissile : kBomb, missile ? kMissile : kBomb, false);
    if (object) {
        const eng::Size screen = getScreenSize();
        if (eng::Sprite* state = object->getSpriteAnimation()) state->setAnchorPoint({0, 0});
        const float height = object->getBoundingBox().size.height;
        // Makes the object a tenth of the screen's height: 200 high on a screen of 1024 gives
        // 0.512, or about 102 on screen.
        if (height > 0) object->setScale(screen.height / height / 10.0f);
        addChild(object, 0);
        oggetti.emplace_back(object);
        object->setResistenza(kObjectResistance);
        object->setPuntiEnergia(kObjectEnergy);
        object->setPuntiEsperienza(kObjectPoints);
        const float x = static_cast<float>(randomBetween(0, static_cast<int>(screen.width)));
        object->setPosition(x, screen.height);
        // The fall covers one and a half screen heights, so the object is well out of view when
        // deleteObject takes it away.
        object->runAction(eng::Sequence::create(
            eng::MoveTo::create(durataCadutaBomba, {x, -0.5f * screen.height}),
            eng::CallFunc::create([this, object] { deleteObject(object); })));
        int sound = -1;
        if (missile) {
            sound = NUVRO_AudioEngine::sharedInstance()->playEffect("Razzo1.mp3");
            eng::ParticleDef trail = eng::ParticleSystem::builtInDef(eng::ParticleKind::Meteor);
            trail.life = 0.3f;
            // The upward pull makes the trail stream behind the falling missile.
            trail.gravity = {0, 100};
            if (eng::ParticleSystem* meteor = eng::ParticleSystem::createWithDef(trail)) {
                meteor->setScale(0.6f);
                const eng::Size content = object->getContentSize();
                meteor->setPosition(0.5f * content.width, 0.5f * content.height);
                object->addChild(meteor, -1);
            }
        } else {
            sound = NUVRO_AudioEngine::sharedInstance()->playEffect("Bomba1.mp3");
            object->runAction(eng::RepeatForever::create(eng::RotateTo::create(2.0f, 720)));
        }
        // The tag carries the sound's id, which deleteObject uses to silence the object. Using the
        // tag for something else would break that.
        object->setTag(sound);
    }
    scheduleBombTimer();
}

// Shows a power-up at a random place for five seconds, one for the pop-in and four of waiting, and
// then removes it if it is still there.
void SpazioPageLayer::showSuperPower() {
    Personaggio* object = Personaggio::create(kPowerUp, kPowerUp, false);
    if (object) {
        addChild(object, 0);
        oggetti.emplace_back(object);
        object->setPuntiEnergia(kPowerUpEnergy);
        object->setPuntiEsperienza(0);
        // Has to be measured before the scale is set to 0, or the size would be empty. For a
        // picture 128 high on a screen of 1024, s is 0.8 and the pulse runs between 0.8 and 0.96.
        const eng::Size size = object->getBoundingBox().size;
        const float s = size.height > 0 ? getScreenSize().height / size.height / 10.0f : 1.0f;
        object->setPosition(randomPointInside(size.width, size.height));
        object->setScale(0);
        object->runAction(eng::Sequence::create(
            eng::EaseElasticOut::create(eng::ScaleTo::create(1.0f, 1.2f * s), 0.5f),
            eng::DelayTime::create(4.0f),
            eng::CallFunc::create([this, object] { deleteObject(object); })));
        object->runAction(eng::RepeatForever::createAfterDelay(
            0.6f, eng::Sequence::create(
                      eng::EaseInOut::create(eng::ScaleTo::create(0.6f, s), 1.0f),
                      eng::EaseInOut::create(eng::ScaleTo::create(0.6f, 1.2f * s), 1.0f))));
    }
    scheduleSuperPowerTimer();
}

// Plays the warning and then the beam on fixed times. The glows flash for up to 2.4 seconds, which
// is when the beam starts. Its two layers flicker 0.1 seconds apart, 16 times at 0.2 seconds each,
// so all is dark again after 5.7 seconds.
void SpazioPageLayer::showBigLaser() {
    if (bigLaser) bigLaser->setLocked(false);
    NUVRO_AudioEngine::sharedInstance()->playEffect("BigLaser.mp3");
    // Builds a new action on each call, because one running action can't be shared between two
    // sprites.
    auto flash = [] {
        return eng::Sequence::create(eng::FadeIn::create(0.1f), eng::FadeOut::create(0.1f));
    };
    if (bagliore1) bagliore1->runAction(eng::Repeat::create(flash(), 8));
    if (bagliore2)
        bagliore2->runAction(
            eng::Repeat::create(eng::Sequence::create(eng::DelayTime::create(0.1f), flash()), 8));
    auto beam = [](float wait) {
        return eng::Sequence::create(
            eng::DelayTime::create(wait),
            eng::Repeat::create(
                eng::Sequence::create(eng::FadeTo::create(0.1f, 255), eng::FadeTo::create(0.1f, 0)),
                16),
            eng::FadeTo::create(0, 0));
    };
    if (bigLaser) bigLaser->runAction(beam(2.4f));
    if (bigLaser2) bigLaser2->runAction(beam(2.5f));
    scheduleLaserTimer();
}

// Silences and removes a falling object or power-up. One that is no longer listed is ignored, so a
// late call from its own action does no harm. The local reference keeps it alive after the list
// entry is erased.
void SpazioPageLayer::deleteObject(Personaggio* object) {
    auto found = std::find(oggetti.begin(), oggetti.end(), object);
    if (found == oggetti.end()) return;
    eng::RefPtr<Personaggio> keep = *found; // its own action may be calling
    NUVRO_AudioEngine::sharedInstance()->stopEffect(object->getTag());
    oggetti.erase(found);
    object->removeFromParentAndCleanup(true);
}

void SpazioPageLayer::endSuperPower() {
    for (eng::Sprite* bubble : {bolla1, bolla2}) {
        if (!bubble) continue;
        // Stops the running effects first, since they could change the opacity while the fade is
        // under way. The bubbles stay in place, hidden, for the next power-up.
        bubble->stopAllActions();
        bubble->runAction(eng::FadeTo::create(0.5f, 0));
    }
}

// Lets onTouchMoved drag the ship again.
void SpazioPageLayer::unlockNavicella() {
    if (navicella) navicella->setLocked(false);
}

// ---------------------------------------------------------------------------
// Difficulty and repeat

void SpazioPageLayer::timerDifficultyTick(float seconds) {
    MiniGameLayer::timerDifficultyTick(seconds);
    const int played = getSecondiGiocati();
    // The period is tested first because a remainder by zero is undefined. With a period of 16,
    // one more enemy joins at 16, 32 and so on until the loaded ones run out.
    if (periodoPersonaggi > 0 && played % periodoPersonaggi == 0 &&
        indiceUltimoPersonaggio + 1 < static_cast<int>(personaggi.size()))
        bringInEnemy(indiceUltimoPersonaggio + 1);
    // The maximum falls faster than the minimum, so the range narrows at every step: from 10 to 20
    // it becomes 8 to 15, 6 to 10, 4 to 5, and then 2 with a maximum of 0. There the steps stop
    // and randomWait returns 2.
    if (periodoBombe > 0 && played % periodoBombe == 0 && attesaMaxBomba > attesaMinBomba &&
        attesaMinBomba >= 1) {
        attesaMaxBomba -= 5;
        attesaMinBomba -= 2;
    }
    // A step is taken only from a minimum of 9 or more, so it never leaves less than 7 seconds.
    // That is longer than the 5.7 seconds of warning and beam, so one laser ends before the next
    // begins.
    if (periodoLaser > 0 && played % periodoLaser == 0 && attesaMaxLaser > attesaMinLaser &&
        attesaMinLaser >= 9) {
        attesaMaxLaser -= 4;
        attesaMinLaser -= 2;
    }
}

// Nothing on this page is reset here; a replay asks for the scene again.
void SpazioPageLayer::restartButtonGameOverPanel(eng::Ref*) {
    runScene(GameManager::SCENE_SPAZIO, false, TRANSITION_ROTOZOOM);
}

} // namespace capecrew
