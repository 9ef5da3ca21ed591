/*
 * Runs a loop of wait, gesture and wait again, built from engine actions. The wait is a tagged
 * action on the manager; when it ends, gestureFor builds the gesture of the current hint and picks
 * the sprite that plays it, and the last step of the played sequence starts the next wait.
 * startWait first puts the parts back to their hidden start state, so a new hint, a changed time
 * and a lifted finger all restart cleanly through it. _stopped halts the loop, while a false
 * _isEnabled lets it run on without showing anything.
 */
#include "NUVRO/NUVRO_HintManager.h"

#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_TouchObject.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ParticleSystem.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr const char* kHandFrame = "finger_up.png";
constexpr const char* kBalloonFrame = "baloon0.png";
constexpr const char* kIconPicture = "demo_next.png";
constexpr float kHintHold = 1.0f;   // the hint stays this long after its gesture
constexpr float kTrailLife = 0.75f; // seconds a trail particle lives, give or take
constexpr float kTrailLifeVar = 0.25f;
constexpr float kEmissionOff = 0.01f; // a duration that ends the trail's emission at once

// The animation sheets are shared by every manager alive: the last one to go unloads them,
// so a page that replaces another page with hints keeps its hand animations.
int liveManagers = 0;

void loadSheets() {
    eng::AnimationCache::getInstance().addAnimationsWithFile(NUVRO_HintManager::kHandSheet);
    eng::AnimationCache::getInstance().addAnimationsWithFile(NUVRO_HintManager::kBalloonSheet);
}

// Exact float comparison works here because parkSprite writes the very same constant; a sprite
// that has been moved by even a fraction no longer counts as parked.
bool isParked(eng::Node* node) {
    const eng::Vec2 p = node->getPosition();
    return p.x == NUVRO_HintManager::kParked.x && p.y == NUVRO_HintManager::kParked.y;
}

eng::ActionInterval* eased(eng::ActionInterval* action) {
    return eng::EaseSineInOut::create(action);
}

} // namespace

// --- Creation ----------------------------------------------------------------

NUVRO_HintManager* NUVRO_HintManager::create(int type, eng::Vec2 origin, eng::Vec2 destination,
                                             eng::Sprite* dragObject) {
    NUVRO_HintManager* manager = eng::createAutoreleased<NUVRO_HintManager>();
    // Creation has already run init, which started a wait for HINT_NONE; setCurrentHint replaces
    // that wait with one for the real hint.
    if (manager) manager->setCurrentHint(type, origin, destination, dragObject);
    return manager;
}

NUVRO_HintManager* NUVRO_HintManager::create(int type, eng::Vec2 origin, eng::Vec2 destination,
                                             eng::Sprite* dragObject, float timeForHint,
                                             float timeForHintShort) {
    NUVRO_HintManager* manager = create(type, origin, destination, dragObject);
    if (manager) {
        // No hint has been shown yet, so both setters restart the short wait. The second call
        // comes last and leaves the wait running with the new short time.
        manager->setTimeForHint(timeForHint);
        manager->setTimeForHintShort(timeForHintShort);
    }
    return manager;
}

NUVRO_HintManager::NUVRO_HintManager() {
    // Counted in the constructor rather than in init, so the count still balances with the
    // destructor when init fails.
    ++liveManagers;
}

NUVRO_HintManager::~NUVRO_HintManager() {
    if (_emitter) {
        _emitter->stopSystem();
        _emitter->removeFromParentAndCleanup(true);
    }
    // The listener's callbacks hold a bare pointer to this manager, so it has to leave the
    // dispatcher before the manager is gone.
    if (_listener && _listener->isRegistered())
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
    if (--liveManagers == 0) {
        eng::AnimationCache::getInstance().removeAnimationsFromFile(kHandSheet);
        eng::AnimationCache::getInstance().removeAnimationsFromFile(kBalloonSheet);
    }
}

bool NUVRO_HintManager::init() {
    if (!Node::init()) return false;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // Window size, a zero anchor and a zero position make the manager's own coordinates match
    // screen points, as long as its parent sits unscaled at the screen origin.
    setContentSize(window);
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    loadSheets();

    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    _hand = makePart(frames.getSpriteFrameByName(kHandFrame));
    if (!_hand) {
        ENG_LOGE("%s: no hand frame %s, no hints shown", kHandSheet, kHandFrame);
        return false;
    }
    // The sprite's position is the point 30% along its width at the y = 1 edge, so that spot of
    // the hand, not its centre, lands on the hint's points.
    _hand->setAnchorPoint({0.3f, 1.0f});
    applyPointerScale(_hand);
    parkSprite(_hand);
    addChild(_hand);

    for (std::size_t i = 0; i < _icons.size(); ++i) {
        _icons[i] = NUVRO_TouchObject::create(kIconPicture);
        // A missing icon leaves a null slot; a hint that needs it is then skipped in
        // showCurrentHint instead of failing the whole manager, as a missing hand does.
        if (!_icons[i]) continue;
        _icons[i]->setDisableDispatcher(true);
        _icons[i]->setDiscardTouchOnAlphaChannel(true);
        if (i == 0) _icons[i]->setAnchorPoint({1.0f, 0.5f});
        applyPointerScale(_icons[i]);
        parkSprite(_icons[i]);
        addChild(_icons[i]);
    }

    _baloon = makePart(frames.getSpriteFrameByName(kBalloonFrame));
    if (_baloon) {
        _baloon->setAnchorPoint({0, 0});
        // Scales to a share of the window width: 50 percent of a 1024 wide window with a 400 wide
        // picture gives 0.5 * 1024 / 400 = 1.28. The lower bound of 1 avoids a division by zero.
        _baloon->setScale(_scalePercBaloon / 100 * window.width /
                          std::max(1.0f, _baloon->getContentSize().width));
        parkSprite(_baloon);
        addChild(_baloon);
    }

    eng::ParticleDef trail = eng::ParticleSystem::builtInDef(eng::ParticleKind::Flower);
    // Taken before life is overwritten below, since the rate depends on the definition's own life.
    // A definition of 100 particles living 4 s would give 25 per second, doubled to 50 for the
    // trail.
    const float standardRate = static_cast<float>(trail.totalParticles) / trail.life;
    trail.duration = eng::kParticleDurationInfinity;
    // Free particles stay where they were emitted while the hand moves on, which is what draws a
    // trail behind it.
    trail.positionType = eng::ParticlePositionType::Free;
    trail.life = kTrailLife;
    trail.lifeVar = kTrailLifeVar;
    trail.emissionRate = 2 * standardRate;
    _emitter = eng::ParticleSystem::createWithDef(trail);
    if (_emitter) {
        // The emission ends after each hint and is restarted for the next one, so the emitter must
        // outlast its own finish; _emitter is a plain pointer to it.
        _emitter->setAutoRemoveOnFinish(false);
        const eng::Size hand = _hand->getContentSize();
        _emitter->setPosition(hand.width / 2, hand.height / 2);
        _emitter->setVisible(false);
        _hand->addChild(_emitter, -1);
    }

    _listener = eng::EventListenerTouchOneByOne::create();
    // The listener is only prepared here; onEnter registers it, once the manager is part of a
    // running scene.
    _listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };

    // Comes last because startWait resets the hand, the icons, the balloon and the trail made
    // above.
    startWait();
    return true;
}

NUVRO_TouchObject* NUVRO_HintManager::makePart(eng::SpriteFrame* frame) {
    NUVRO_TouchObject* part = NUVRO_TouchObject::createWithSpriteFrame(frame);
    if (!part) return nullptr;
    part->setDisableDispatcher(true); // the manager's own listener hears the touches
    part->setDiscardTouchOnAlphaChannel(true);
    return part;
}

eng::Sprite* NUVRO_HintManager::getHand() const {
    return _hand;
}
eng::Sprite* NUVRO_HintManager::getIcon(int index) const {
    // The index is not checked: it must be from 0 to 4. The result may be null when that icon's
    // picture could not be made.
    return _icons[static_cast<std::size_t>(index)];
}
eng::Sprite* NUVRO_HintManager::getBaloon() const {
    return _baloon;
}
eng::Sprite* NUVRO_HintManager::getAnimatedSprite() const {
    return _animatedSprite;
}

void NUVRO_HintManager::onEnter() {
    Node::onEnter();
    // _disableDispatcher is read at this moment, so it has to be set before the manager enters the
    // scene to keep it from hearing touches.
    if (_disableDispatcher || !_listener) return;
    _listener->setSwallowTouches(_notPassThrough);
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _listener.get(), this);
}

// --- Settings ------------------------------------------------------------------

void NUVRO_HintManager::setCurrentHint(int type, eng::Vec2 origin, eng::Vec2 destination,
                                       eng::Sprite* dragObject) {
    const eng::RefPtr<eng::Sprite> keep(dragObject); // may be the drag object we drop below
    // Types 9 to 22 use a destination. For the others the passed point is ignored and the
    // destination is parked.
    const bool withDestination = (type >= HINT_MOVE && type <= HINT_DRAG_SCRATCH) ||
                                 type == HINT_CIRCULAR_MOVE || type == HINT_CIRCULAR_REV_MOVE;
    // Types 5 to 8 and 15 to 20 keep the passed picture; for other hints it is ignored.
    const bool carries = (type >= HINT_CLICK_DO && type <= HINT_SCRATCH_DO) ||
                         (type >= HINT_DRAG && type <= HINT_DRAG_SCRATCH);
    // HINT_NONE and unknown types leave the points and the carried picture as they were; they
    // merely have no gesture to show.
    if (type >= HINT_CLICK && type <= HINT_BALOON_BEDROOM) {
        _origine = origin;
        _destinazione = withDestination ? destination : kParked;
        // Takes the old picture off its parent even when the same sprite is passed again;
        // attachDragObject puts it back on the hand during the gesture.
        dropDragObject();
        if (carries) _dragObject = dragObject;
    }
    _currentHint = type;
    // Because the callback is cleared here, setSelectorPressed has to be called after
    // setCurrentHint, not before.
    _pressed = NUVRO_Selector();
    stopWait();
    // The next hint comes after the short wait, whatever was shown before.
    _firstWait = true;
    // Also ends a hint that is playing, since startWait parks its sprite. While the hints are
    // stopped it does nothing, and the new hint waits for the restart.
    startWait();
}

void NUVRO_HintManager::setTimeForHint(float seconds) {
    _timeForHint = seconds;
    // Restarts whichever wait is due: before the first hint that is still the short one, so the
    // new time counts from the wait after it.
    resetWait();
}

void NUVRO_HintManager::setTimeForHintShort(float seconds) {
    _timeForHintShort = seconds;
    // Goes back to the short wait even if a hint has been shown, so the new value takes effect at
    // once.
    _firstWait = true;
    resetWait();
}

void NUVRO_HintManager::setDurationMoveto(float seconds) {
    if (seconds <= 0) ENG_LOGE("hint manager: move duration %.3f s is not positive", seconds);
    // Gestures are built when a hint is shown, so a new duration applies from the next hint and
    // not to one already playing.
    _durationMoveTo = seconds;
}

void NUVRO_HintManager::setDurationMoveToSmall(float seconds) {
    if (seconds <= 0) ENG_LOGE("hint manager: small move duration %.3f s is not positive", seconds);
    _durationMoveToSmall = seconds;
}

void NUVRO_HintManager::setDurationMoveBy(float seconds) {
    if (seconds <= 0) ENG_LOGE("hint manager: move-by duration %.3f s is not positive", seconds);
    _durationMoveBy = seconds;
}

void NUVRO_HintManager::setDragObject(eng::Sprite* sprite) {
    _dragObject = sprite;
}

void NUVRO_HintManager::setNotPassThrough(bool swallow) {
    _notPassThrough = swallow;
    // Changes a listener that is already registered; for one that is not, onEnter applies the
    // stored flag again.
    if (_listener) _listener->setSwallowTouches(swallow);
}

void NUVRO_HintManager::dropDragObject() {
    if (!_dragObject) return;
    if (_dragObject->getParent()) _dragObject->removeFromParentAndCleanup(true);
    _dragObject = nullptr;
}

// --- The cycle --------------------------------------------------------------------

bool NUVRO_HintManager::isWaiting() const {
    // The tagged action itself is the record of waiting, with no flag beside it, so stopping the
    // manager's actions also ends the waiting state.
    return getActionByTag(kTagWait) != nullptr;
}

void NUVRO_HintManager::startWait() {
    // Keeps at most one wait alive. A second call during a wait leaves the running one and its
    // remaining time untouched.
    if (_stopped || isWaiting()) return;
    resetVisuals();
    stopEmission();
    // With the defaults the first hint comes after 2 s. A HINT_MOVE then takes its 1 s fade, 1.5 s
    // move, 0.1 s pause, 1 s hold and 1 s fade, 4.6 s in all, and the next wait lasts 15 s.
    const float delay = _firstWait ? _timeForHintShort : _timeForHint;
    eng::Action* wait = eng::Sequence::create(
        eng::DelayTime::create(delay), eng::CallFunc::create(this, &NUVRO_HintManager::onWaitOver));
    wait->setTag(kTagWait);
    runAction(wait);
}

void NUVRO_HintManager::onWaitOver() {
    // The wait is over: take it off so that the cycle can start the next one.
    stopActionByTag(kTagWait);
    // If nothing can be shown, this calls startWait at once, which would return early if the
    // finished wait still carried its tag.
    showCurrentHint();
}

void NUVRO_HintManager::stopWait() {
    // Leaves a playing hint alone; its last step will start a new wait.
    stopActionByTag(kTagWait);
}

void NUVRO_HintManager::resetWait() {
    // startWait ignores calls during a wait, so the old one has to go first for the time to count
    // from zero.
    stopWait();
    startWait();
}

void NUVRO_HintManager::parkSprite(eng::Sprite* sprite) {
    if (!sprite) return;
    // Actions stop before the position and opacity are set, otherwise a running move or fade would
    // overwrite them on the next frame. Rotation and scale are left to resetVisuals.
    sprite->stopAllActions();
    sprite->setPosition(kParked);
    sprite->setOpacity(0);
}

void NUVRO_HintManager::applyPointerScale(eng::Sprite* sprite) {
    // Uses the unscaled picture height, so repeated calls do not add up. At 15 percent, a window
    // 768 high and a picture 256 high give 0.15 * 768 / 256 = 0.45.
    const float height = std::max(1.0f, sprite->getContentSize().height);
    sprite->setScale(_scalePercPointer / 100 * eng::Director::getInstance()->getWinSize().height /
                     height);
}

void NUVRO_HintManager::resetVisuals() {
    parkSprite(_hand);
    if (_hand) {
        // Scaling again at each wait is what makes a changed percentage take effect.
        applyPointerScale(_hand);
        _hand->setRotation(0);
        // A gesture cut short after its press would leave the finger down, so the raising frames
        // play now, while the hand is invisible.
        _hand->runAction(animation("click_up", kHandSheet));
    }
    for (NUVRO_TouchObject* icon : _icons) {
        parkSprite(icon);
        if (icon) {
            applyPointerScale(icon);
            // A wobble that was interrupted halfway leaves the icon tilted.
            icon->setRotation(0);
        }
    }
    parkSprite(_baloon);
    if (_baloon) {
        _baloon->setScale(_scalePercBaloon / 100 *
                          eng::Director::getInstance()->getWinSize().width /
                          std::max(1.0f, _baloon->getContentSize().width));
        // Brings the balloon back to its closed look out of sight, in case its hint was stopped
        // while it was open.
        _baloon->runAction(animation("BaloonEmpty_out", kBalloonSheet));
    }
    hideDragObject();
    _animatedSprite = nullptr;
}

void NUVRO_HintManager::showCurrentHint() {
    NUVRO_TouchObject* sprite = nullptr;
    float fade = _handFade;
    eng::ActionInterval* gesture = gestureFor(_currentHint, sprite, fade);
    // With no gesture, no picture or _isEnabled off, the cycle waits again and looks anew
    // afterwards, so setIsEnabled(true) shows its effect when the current wait ends. _firstWait is
    // left as it is, so a cycle that has shown nothing keeps using the short wait.
    if (!gesture || !sprite || _stopped || !_isEnabled) {
        startWait();
        return;
    }
    // The hint already on this sprite will start the next wait itself; a second one would fight
    // over its position and opacity.
    if (sprite->getActionByTag(kTagHint)) return;

    eng::Vec2 start = _origine;
    if (_currentHint == HINT_POINTING && _hand) {
        const eng::Rect hand = _hand->getBoundingBox();
        // The pointing icon starts half a hand down and left of the origin: with a hand box of 100
        // by 120, origin (500, 300) becomes (450, 240).
        start = {start.x - hand.size.width / 2, start.y - hand.size.height / 2};
    }
    sprite->setPosition(start);
    sprite->setOpacity(0);
    sprite->setRotation(_anglePointer);
    // Emission stops before the hold, so the trail can die out while the hand is still visible: a
    // particle lives at most 0.75 + 0.25 = 1 s, just the length of the hold. The closing startWait
    // keeps the cycle going.
    eng::Action* hint =
        eng::Sequence::create(eng::FadeIn::create(fade), gesture,
                              eng::CallFunc::create(this, &NUVRO_HintManager::stopEmission),
                              eng::DelayTime::create(kHintHold), eng::FadeOut::create(fade),
                              eng::CallFunc::create(this, &NUVRO_HintManager::startWait));
    hint->setTag(kTagHint);
    sprite->runAction(hint);
    // attachDragObject and onTouchBegan find the playing sprite through this pointer; startWait
    // and disableHints clear it.
    _animatedSprite = sprite;
    if (_emitterEnabled && sprite == _hand) restartEmitter();
    _firstWait = false;
}

// --- Emitter ------------------------------------------------------------------------

void NUVRO_HintManager::restartEmitter() {
    if (!_emitter) return;
    _emitter->setVisible(true);
    // stopEmission shortens the duration and stopEmitter also sets the lives to zero, so all three
    // are restored before the system starts again.
    _emitter->setDuration(eng::kParticleDurationInfinity);
    _emitter->setLife(kTrailLife);
    _emitter->setLifeVar(kTrailLifeVar);
    _emitter->resetSystem();
}

void NUVRO_HintManager::stopEmission() {
    // Only new particles stop; those in the air live out their time. stopEmitter is the abrupt
    // counterpart that also hides the system.
    if (_emitter) _emitter->setDuration(kEmissionOff);
}

void NUVRO_HintManager::startEmitter() {
    if (_emitterEnabled) restartEmitter();
}

void NUVRO_HintManager::stopEmitter() {
    if (!_emitter) return;
    _emitter->setDuration(0);
    _emitter->setLife(0);
    _emitter->setLifeVar(0);
    _emitter->stopSystem();
    _emitter->setVisible(false);
}

// --- Suspending ------------------------------------------------------------------------

void NUVRO_HintManager::disableHints() {
    // Set first so that a startWait reached from here on does nothing.
    _stopped = true;
    stopEmitter();
    stopAllActions();
    // Parking also stops the hint sequence on the sprite, and with it the final step that would
    // start a new wait.
    parkSprite(_hand);
    for (NUVRO_TouchObject* icon : _icons)
        parkSprite(icon);
    parkSprite(_baloon);
    _animatedSprite = nullptr;
    if (_dragObject) {
        // Stops the picture's own actions, since one of them could make it visible again. It stays
        // attached and is still kept for the next hint.
        _dragObject->stopAllActions();
        _dragObject->setOpacity(0);
    }
}

void NUVRO_HintManager::enableHints() {
    _stopped = false;
    // Does not touch _firstWait: after a hint has been shown, the long wait applies.
    resetWait();
}

void NUVRO_HintManager::stopAndRemove() {
    stopWait();
    // Has to stay the last step, as the parent may hold the last reference to the manager.
    removeFromParentAndCleanup(true);
}

// --- Touches --------------------------------------------------------------------------------

bool NUVRO_HintManager::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    NUVRO_TouchObject* sprite = _animatedSprite;
    // The callback comes before disableHints, which parks the sprite and clears _animatedSprite.
    // It fires for a touched icon or balloon as well as for the hand.
    if (sprite && !isParked(sprite) && sprite->containsTouchLocation(touch->getLocation()) &&
        !sprite->getIsLastTouchOnAlphaChannel())
        _pressed(this);
    if (_stopHintOnTouch && _isEnabled) disableHints();
    // Claiming the touch is what brings its end or cancel to this listener, and those resume the
    // hints. Whether pages below also receive it depends on the swallow setting.
    return true;
}

void NUVRO_HintManager::onTouchEnded(eng::Touch* /*touch*/, eng::Event* /*event*/) {
    // With this setting off the touch did not interrupt the cycle, so there is nothing to restart.
    if (!_stopHintOnTouch) return;
    _stopped = false;
    resetWait();
}

void NUVRO_HintManager::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
    // A cancelled touch ends like a lifted finger, so the hints never stay suspended.
    onTouchEnded(touch, event);
}

// --- Gestures -----------------------------------------------------------------------------------

eng::ActionInterval* NUVRO_HintManager::gestureFor(int type, NUVRO_TouchObject*& sprite,
                                                   float& fade) {
    // The hand and its slow fade are the defaults; the icon and balloon cases below replace the
    // sprite, and the balloons also use the quick 0.1 s fade. The fades themselves are added by
    // showCurrentHint.
    sprite = _hand;
    fade = _handFade;
    const eng::Vec2 o = _origine, d = _destinazione;
    switch (type) {
    case HINT_CLICK:
        return click(false);
    case HINT_CLICK_DOWN:
        return press(false);
    case HINT_CLICK_UP:
        return release(false);
    case HINT_SCRATCH:
        return scratch(false);
    case HINT_CLICK_DO:
        return click(true);
    case HINT_CLICK_DOWN_DO:
        return press(true);
    case HINT_CLICK_UP_DO:
        return release(true);
    case HINT_SCRATCH_DO:
        return scratch(true);
    case HINT_MOVE:
        return eng::Sequence::create(moveTo(d), pause());
    case HINT_MOVE_TAP:
        return eng::Sequence::create(moveTo(d), pause(), click(false));
    case HINT_TAP_MOVE:
        return eng::Sequence::create(click(false), moveTo(d), pause());
    case HINT_MOVE_AND_BACK:
        return eng::Sequence::create(moveTo(d), moveTo(o), pause());
    case HINT_MOVE_121:
        // Each moveTo call builds a new action, as one action object cannot run at two places in a
        // sequence. Three moves of 1.5 s and the pause make 4.6 s.
        return eng::Sequence::create(moveTo(d), moveTo(o), moveTo(d), pause());
    case HINT_MOVE_SCRATCH:
        return eng::Sequence::create(moveTo(d), pause(), scratch(false), pause());
    case HINT_DRAG:
        // There is no release: the finger stays down and the picture stays visible through the
        // hold, until the next startWait hides it.
        return eng::Sequence::create(press(true), moveTo(d), pause());
    case HINT_DROP:
        return eng::Sequence::create(moveTo(d), pause(), release(true));
    case HINT_DRAG_DROP:
        return eng::Sequence::create(press(true), moveTo(d), pause(), release(true));
    case HINT_DRAG_AND_BACK:
        return eng::Sequence::create(press(true), moveTo(d), moveTo(o), pause(), release(true));
    case HINT_DRAG_121:
        return eng::Sequence::create(press(true), moveTo(d), moveTo(o), moveTo(d), pause(),
                                     release(true));
    case HINT_DRAG_SCRATCH:
        return eng::Sequence::create(press(true), moveTo(d), pause(), scratch(true), release(true));
    case HINT_CIRCULAR_MOVE:
        return eng::Sequence::create(press(false), circle(false));
    case HINT_CIRCULAR_REV_MOVE:
        return eng::Sequence::create(press(false), circle(true));
    case HINT_POINTING:
        sprite = _icons[0];
        return scratch(false);
    case HINT_OK:
        sprite = _icons[1];
        return wobble();
    case HINT_KO:
        sprite = _icons[2];
        return wobble();
    case HINT_ATTENZIONE:
        sprite = _icons[3];
        return wobble();
    case HINT_BALOON_EMPTY:
        sprite = _baloon;
        fade = _baloonFade;
        return balloon("Empty");
    case HINT_BALOON_PARK:
        sprite = _baloon;
        fade = _baloonFade;
        return balloon("Park");
    case HINT_BALOON_BATHROOM:
        sprite = _baloon;
        fade = _baloonFade;
        return balloon("Bathroom");
    case HINT_BALOON_BEDROOM:
        sprite = _baloon;
        fade = _baloonFade;
        return balloon("Bedroom");
    default:
        // A null sprite and gesture tell showCurrentHint to go back to waiting; HINT_NONE ends up
        // here.
        sprite = nullptr;
        return nullptr;
    }
}

eng::ActionInterval* NUVRO_HintManager::moveTo(eng::Vec2 point) const {
    return eased(eng::MoveTo::create(_durationMoveTo, point));
}

eng::ActionInterval* NUVRO_HintManager::pause() const {
    return eng::DelayTime::create(_pauseAfterMove);
}

eng::ActionInterval* NUVRO_HintManager::animation(const char* name, const char* sheet) const {
    eng::AnimationCache& cache = eng::AnimationCache::getInstance();
    eng::Animation* frames = cache.getAnimation(name);
    if (!frames) {
        cache.addAnimationsWithFile(sheet); // dropped from the cache meanwhile: load it again
        frames = cache.getAnimation(name);
    }
    if (eng::Animate* animate = eng::Animate::create(frames)) return animate;
    return eng::DelayTime::create(0); // the hand still moves, only its frames stay
}

eng::ActionInterval* NUVRO_HintManager::sound(const char* file, float delay) {
    // Copied into a string because the callback runs later, when the caller's pointer may no
    // longer be valid.
    const std::string name = file;
    return eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this, name] {
                                     // The flag is read when the sound is due, so switching the
                                     // sound off also silences the rest of a hint that is playing.
                                     if (_soundEnabled)
                                         NUVRO_AudioEngine::sharedInstance()->playEffect(name);
                                 }));
}

eng::ActionInterval* NUVRO_HintManager::click(bool withObject) {
    // Frames and sound run side by side, with the sound 0.2 s into the tap.
    eng::ActionInterval* tap =
        eng::Spawn::create(animation("click", kHandSheet), sound("tap_hint.mp3", 0.2f));
    if (!withObject) return tap;
    return eng::Sequence::create(eng::CallFunc::create(this, &NUVRO_HintManager::attachDragObject),
                                 tap);
}

eng::ActionInterval* NUVRO_HintManager::press(bool withObject) {
    eng::ActionInterval* down = animation("click_down", kHandSheet);
    if (withObject)
        down = eng::Sequence::create(
            down, eng::CallFunc::create(this, &NUVRO_HintManager::attachDragObject));
    // The parallel group lasts as long as its longer part. With the default _handFade the sound
    // comes after 1 s, so a move that follows a press starts no earlier than that.
    return eng::Spawn::create(down, sound("tap2_fase1.mp3", _handFade));
}

eng::ActionInterval* NUVRO_HintManager::release(bool withObject) {
    if (!withObject)
        return eng::Sequence::create(animation("click_up", kHandSheet), sound("tap2_fase2.mp3", 0));
    return eng::Sequence::create(animation("click_up", kHandSheet), sound("tap2_fase2.mp3", 0),
                                 eng::CallFunc::create(this, &NUVRO_HintManager::hideDragObject));
}

eng::ActionInterval* NUVRO_HintManager::scratch(bool withObject) {
    // Four short strokes to and fro, a fifth of the hand's width each, then a breath.
    const float stroke = _hand ? _hand->getBoundingBox().size.width * 0.2f : 20.0f;
    const eng::Vec2 there{stroke, stroke * 0.5f}, back{-stroke, -stroke * 0.5f};
    constexpr float kStroke = 0.15f;
    eng::ActionInterval* strokes = eng::Sequence::create(
        eased(eng::MoveBy::create(kStroke, there)), eased(eng::MoveBy::create(kStroke, back)),
        eased(eng::MoveBy::create(kStroke, there)), eased(eng::MoveBy::create(kStroke, back)),
        pause());
    if (!withObject) return strokes;
    return eng::Sequence::create(sound("tap2_fase1.mp3", 0),
                                 eng::CallFunc::create(this, &NUVRO_HintManager::attachDragObject),
                                 strokes, sound("tap2_fase2.mp3", 0));
}

eng::ActionInterval* NUVRO_HintManager::wobble() const {
    // The turns add up to zero: the icon swings to 30, -30, 30 and back to 0 degrees relative to
    // its start, 4 s with the default step.
    return eng::Sequence::create(eased(eng::RotateBy::create(_wobbleStep, 30)),
                                 eased(eng::RotateBy::create(_wobbleStep, -60)),
                                 eased(eng::RotateBy::create(_wobbleStep, 60)),
                                 eased(eng::RotateBy::create(_wobbleStep, -30)));
}

eng::ActionInterval* NUVRO_HintManager::circle(bool reverse) const {
    // A full turn on the circle whose diameter joins the origin and the destination,
    // starting and ending at the origin, in the time of two moves.
    const eng::Vec2 o = _origine, d = _destinazione;
    const eng::Vec2 centre{(o.x + d.x) / 2, (o.y + d.y) / 2};
    const float radius = std::hypot(o.x - centre.x, o.y - centre.y);
    // Origin and destination less than 2 points apart give no usable circle, so the hand just
    // rests.
    if (radius < 1) return pause();
    const float start = std::atan2(o.y - centre.y, o.x - centre.x);
    constexpr int kSteps = 24;
    eng::PointArray* points = eng::PointArray::create(kSteps + 1);
    for (int i = 0; i <= kSteps; ++i) {
        const float turn = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSteps;
        // From (100, 200) to (300, 200) the centre is (200, 200), the radius 100 and the start
        // angle pi. The normal turn passes (200, 300) after 6 steps and the destination after 12;
        // the reverse one passes (200, 100) instead.
        const float angle = start + (reverse ? turn : -turn);
        points->addControlPoint(
            {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    // The 25 points are 15 degrees apart and the last repeats the first, which closes the curve.
    return eng::CatmullRomTo::create(2 * _durationMoveTo, points);
}

eng::ActionInterval* NUVRO_HintManager::balloon(const char* theme) {
    // The theme is part of the animation name, so "Park" plays BaloonPark_in and BaloonPark_out; a
    // new theme needs both names in the balloon sheet.
    const std::string in = std::string("Baloon") + theme + "_in";
    const std::string out = std::string("Baloon") + theme + "_out";
    return eng::Sequence::create(
        eng::Spawn::create(animation(in.c_str(), kBalloonSheet), sound("baloon_in.mp3", 0)),
        eng::DelayTime::create(_durationBaloon),
        eng::Spawn::create(animation(out.c_str(), kBalloonSheet), sound("baloon_out.mp3", 0)));
}

// --- The carried picture
// --------------------------------------------------------------------------

void NUVRO_HintManager::attachDragObject() {
    NUVRO_TouchObject* sprite = _animatedSprite;
    if (!sprite || !_dragObject) return;
    // This extra reference keeps the picture alive while it changes parents.
    const eng::RefPtr<eng::Sprite> object = _dragObject;
    if (object->getParent() != sprite) {
        // No cleanup on this removal, so the picture keeps its own actions when it moves to the
        // new parent.
        if (object->getParent()) object->removeFromParentAndCleanup(false);
        // Depth -2 puts the picture behind the trail, which sits at -1, and behind the hand.
        sprite->addChild(object.get(), -2);
    }
    const eng::Size size = sprite->getContentSize();
    object->setAnchorPoint(_anchorDragObject);
    object->setPosition(0.35f * size.width, 0.85f * size.height);
    // Measured in the hand's unscaled size, because the hand's own scale applies to its child on
    // top. At 120 percent, a hand 200 wide and a picture 300 wide give 1.2 * 200 / 300 = 0.8.
    object->setScale(_scalePercDragObject / 100 * size.width /
                     std::max(1.0f, object->getContentSize().width));
    object->setOpacity(125);
    object->setRotation(_angleDragObject);
}

void NUVRO_HintManager::hideDragObject() {
    // The picture is hidden but remains attached; the next attachDragObject makes it half
    // transparent again.
    if (_dragObject) _dragObject->setOpacity(0);
}
