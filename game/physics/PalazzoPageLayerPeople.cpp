// The burning building's people and the trampoline: drawing people from the
// bag, the windows, the wait and the jump, the bounce, the fall past the
// bottom of the screen, and the finger that drags the trampoline.

#include "NUVRO/NUVRO_AudioEngine.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "game/physics/PalazzoPageLayer.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

namespace capecrew {

namespace {

// Shares of the screen height. On a screen 700 points high, a person is gone below -210, and the
// trampoline may be dragged between 35 and 210.
constexpr float kGoneHeight = -0.3f;
constexpr float kTrampolineLow = 0.05f;
constexpr float kTrampolineHigh = 0.3f;
constexpr float kReboundQuiet = 3.0f;
constexpr float kFlyAwaySeconds = 3.0f;
constexpr float kFlyAwayGrowth = 6.0f;
constexpr float kJumpTorque = 0.6f;
// Box2D lets two fixtures collide when the category of each is in the mask of the other, unless a
// shared group decides. Category 0 is in no mask, so it turns such collisions off.
constexpr uint16_t kInPlay = 1;
constexpr uint16_t kPassesThrough = 0;
// How many random windows are tried before the free ones are searched in order.
constexpr int kWindowTries = 64;

NUVRO_AudioEngine* audio() {
    return NUVRO_AudioEngine::sharedInstance();
}

/// A number from 0 to 9999 over 9999: 0 .. 1 in ten thousand steps.
float randomShare() {
    return static_cast<float>(eng::Random::next() % 10000) / 9999.0f;
}

} // namespace

// ---------------------------------------------------------------------------
// Drawing people and windows

void PalazzoPageLayer::createIndexPersonaggi() {
    // A full bag holds each index once and draws take them out, so nobody comes back from the same
    // filling twice.
    _peopleBag.clear();
    if (!_sceneNode) return;
    for (std::size_t i = 0; i < _sceneNode->getPersonaggi().size(); ++i)
        _peopleBag.push_back(static_cast<int>(i));
}

// The three signs follow one another through a person's turn: _starting from the draw until the
// start, the picture's running action during the wait at the window, and the enabled body during
// the fall. The picture's last fade of 0.1 seconds overlaps the jump, so the person does not look
// idle in between.
bool PalazzoPageLayer::isBusy(const PersonaggioRube* person) const {
    const b2Body* body = person->getCorpo();
    const eng::Sprite* sprite = person->getSprite();
    return (body && body->IsEnabled()) || (sprite && sprite->getNumberOfRunningActions() > 0) ||
           _starting.count(person) > 0;
}

PersonaggioRube* PalazzoPageLayer::getRandomPersonaggio() {
    if (!_sceneNode) return nullptr;
    const auto& people = _sceneNode->getPersonaggi();
    // Every person busy would draw for ever: refuse instead (never with the scene's eight).
    if (std::all_of(people.begin(), people.end(),
                    [this](const PersonaggioRube* p) { return isBusy(p); }))
        return nullptr;
    // Ends because somebody is free and each refill holds everybody. A busy person who is drawn
    // also leaves the bag and has to wait for the next refill.
    for (;;) {
        if (_peopleBag.empty()) createIndexPersonaggi();
        const std::size_t draw = eng::Random::next() % _peopleBag.size();
        const int index = _peopleBag[draw];
        _peopleBag.erase(_peopleBag.begin() + static_cast<std::ptrdiff_t>(draw));
        PersonaggioRube* person = people[static_cast<std::size_t>(index)];
        if (!isBusy(person)) return person;
    }
}

eng::Vec2 PalazzoPageLayer::getFreeRandomPosition() {
    // Without positions there is nothing to choose from, and the page's origin is returned.
    if (posizioni.empty() || !_sceneNode) return {0, 0};
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    const eng::Size space = sfondo ? sfondo->getContentSize() : window;
    // Positions are stored in background picture coordinates and stretched to the window: (512,
    // 384) on a picture of 1024 by 768 becomes (1024, 768) in a window of 2048 by 1536.
    auto convert = [&](eng::Vec2 point) {
        return eng::Vec2{point.x * window.width / space.width,
                         point.y * window.height / space.height};
    };
    // A window is taken when a person's body stands there. The body's place comes back
    // through the world's float units, so it is compared within a point, not by its
    // truncated digits (299.99 and 300 are the same window).
    auto taken = [&](eng::Vec2 point) {
        // Switched-off bodies count too, because people who wait at a window have not been enabled
        // yet. Those who have left are parked at (0, 0) by personLeft and so give up their window.
        for (PersonaggioRube* person : _sceneNode->getPersonaggi()) {
            const eng::Vec2 at = _sceneNode->getPositionCorpo(person->getCorpo());
            if (std::fabs(at.x - point.x) < 1.0f && std::fabs(at.y - point.y) < 1.0f) return true;
        }
        return false;
    };
    for (int i = 0; i < kWindowTries; ++i) {
        const eng::Vec2 point = convert(posizioni[eng::Random::next() % posizioni.size()]);
        if (!taken(point)) return point;
    }
    // Random tries can miss the last free window, so a search in order settles whether one exists.
    for (eng::Vec2 point : posizioni)
        if (!taken(convert(point))) return convert(point);
    // Every window is taken (a file with too few): share one rather than wait for ever.
    return convert(posizioni[eng::Random::next() % posizioni.size()]);
}

// ---------------------------------------------------------------------------
// A person's start, jump and end

void PalazzoPageLayer::setCategoryBits(b2Body* body, uint16_t bits) {
    if (!body) return;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2Filter filter = fixture->GetFilterData();
        filter.categoryBits = bits;
        // The whole filter is written back, which keeps mask and group. SetFilterData also makes
        // Box2D check the body's existing contacts again at its next collision pass.
        fixture->SetFilterData(filter);
    }
}

// Clears whatever the last turn left behind, picks a window, and then runs three timed parts side
// by side: the window picture, the person's own picture and the jump. All three use the same wait
// and show times and must be changed together.
void PalazzoPageLayer::startPersonaggio(PersonaggioRube* person) {
    if (!person) return;
    // From here on, the delayed action on the person's picture marks the person as busy.
    _starting.erase(person);
    b2Body* body = person->getCorpo();
    eng::Sprite* sprite = person->getSprite();
    if (!body || !_sceneNode) return;
    // Keeps gravity from pulling the person away before the jump.
    body->SetEnabled(false);
    body->SetLinearVelocity({0, 0});
    body->SetAngularVelocity(0);
    person->setSaved(false);
    if (sprite) {
        // Also stops a fly-away that is still running, which would otherwise go on enlarging the
        // picture.
        sprite->stopAllActions();
        sprite->setLocalZOrder(_sceneNode->getLocalZOrder() + 1);
        sprite->setOpacity(0);
    }
    person->setPuntiEsperienza(1);
    const eng::Vec2 window = getFreeRandomPosition();
    _sceneNode->setPositionCorpo(body, window);
    if (sprite) {
        // A start scale of 0 means that none has been recorded yet, so the first start stores it
        // and later ones restore it. Without this, growth would pile up: 6 times after one bounce,
        // 36 times after two.
        if (person->getStartScale() != 0)
            sprite->setScale(person->getStartScale()); // undoes the growth of a bounce
        else
            person->setStartScale(sprite->getScale());
    }
    // Undoes the category 0 set by the last bounce, so that the person can meet the trampoline
    // again.
    setCategoryBits(body, kInPlay);

    const eng::Vec2 scale = backgroundScale();
    // The wait runs from 0 to _maxDelay seconds and the show from 1 to 3. With _maxDelay at 4 and
    // both shares at 0.5, each lasts 2 seconds and the jump comes after 4.
    const float wait = static_cast<float>(_maxDelay) * randomShare();
    const float show = randomShare() * 2 + 1;
    if (eng::Sprite* picture = eng::Sprite::create(person->getFileNameAnimation())) {
        picture->setAnchorPoint({0.5f, 0});
        // Full scale is set first only to measure the height. The bottom edge then goes half that
        // height below the window point, so the picture grows upwards from 0.3 of its size and
        // ends centred on the window.
        picture->setScale(scale.y);
        picture->setPosition(window.x, window.y - 0.5f * picture->getBoundingBox().size.height);
        picture->setScale(scale.y * 0.3f);
        picture->setOpacity(0);
        addChild(picture, 0);
        // This shaking never ends by itself; removeSprAnimation stops it when the picture is taken
        // away.
        picture->runAction(eng::RepeatForever::createAfterDelay(
            wait, eng::Sequence::create(eng::RotateTo::create(0.2f, -3),
                                        eng::RotateTo::create(0.2f, 3))));
        picture->runAction(
            eng::Sequence::create(eng::DelayTime::create(wait),
                                  eng::EaseOut::create(eng::ScaleTo::create(show, scale.x), 0.5f)));
        picture->runAction(eng::Sequence::create(
            eng::DelayTime::create(wait), eng::FadeTo::create(show, 255),
            eng::FadeTo::create(0.1f, 0),
            eng::CallFunc::create([this, picture] { removeSprAnimation(picture); })));
    }
    // Fades in during the same 0.1 seconds in which the window picture fades out, so one replaces
    // the other.
    if (sprite)
        sprite->runAction(eng::Sequence::create(eng::DelayTime::create(wait + show),
                                                eng::FadeTo::create(0.1f, 255)));
    // Runs on the page, so a person without a picture still jumps.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(wait + show),
        eng::CallFunc::create([this, person] { activePersonaggio(person); })));
}

void PalazzoPageLayer::activePersonaggio(PersonaggioRube* person) {
    b2Body* body = person ? person->getCorpo() : nullptr;
    if (!body) return;
    body->SetEnabled(true);
    // The spin goes either way with equal chance. The last argument tells Box2D not to wake a
    // sleeping body.
    if (body->GetType() == b2_dynamicBody && body->IsAwake())
        body->ApplyTorque(eng::Random::next() % 2 == 1 ? kJumpTorque : -kJumpTorque, false);
}

void PalazzoPageLayer::removeSprAnimation(eng::Node* sprite) {
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->removeFromParentAndCleanup(true);
}

void PalazzoPageLayer::resetSoundJupeePlayed() {
    _reboundSoundPlayed = false;
}

void PalazzoPageLayer::update(float) {
    // Once all lives are lost nobody else is counted out, so no more lives can go.
    if (getVitePerse() >= getVite() || !_sceneNode) return;
    const float gone = kGoneHeight * getScreenSize().height;
    for (PersonaggioRube* person : _sceneNode->getPersonaggi())
        if (_sceneNode->getPositionCorpo(person->getCorpo()).y < gone) personLeft(person);
}

void PalazzoPageLayer::personLeft(PersonaggioRube* person) {
    // A person who bounced was marked as saved in BeginContact and leaves here without cost.
    if (!person->getSaved()) loseLife(person->getSound());
    person->getCorpo()->SetEnabled(false);
    if (eng::Sprite* sprite = person->getSprite()) {
        sprite->stopAllActions();
        sprite->setOpacity(0);
    }
    // Height 0 is above the limit that update tests, so the same fall is not counted again in the
    // next frame.
    _sceneNode->setPositionCorpo(person->getCorpo(), {0, 0});
    // The person who has just left is idle by now and may be drawn again at once.
    PersonaggioRube* next = getRandomPersonaggio();
    if (!next) return;
    _starting.insert(next);
    // The start is left to an action, so update finishes its walk over the people first. Until
    // then the entry in _starting keeps a second person leaving in this frame from drawing the
    // same one.
    runAction(eng::CallFunc::create([this, next] { startPersonaggio(next); }));
}

// ---------------------------------------------------------------------------
// Contacts (inside the world's step: no body is moved or switched here)

void PalazzoPageLayer::BeginContact(b2Contact* contact) {
    if (getVitePerse() >= getVite() || !_sceneNode) return;
    b2Body* trampoline = _sceneNode->getPedanaBody();
    // Box2D does not promise which of the two fixtures is the trampoline's, so both sides are
    // looked at.
    b2Body* other = contact->GetFixtureA()->GetBody();
    if (other == trampoline) other = contact->GetFixtureB()->GetBody();
    if (!other || other == trampoline) return;
    // The lowest two bits give 0 to 3, hence sounds 1 to 4.
    audio()->playEffect("Fiamme_boing" + std::to_string((eng::Random::next() & 3) + 1) + ".mp3");
    const auto& people = _sceneNode->getPersonaggi();
    auto found = std::find_if(people.begin(), people.end(),
                              [other](const PersonaggioRube* p) { return p->getCorpo() == other; });
    if (found == people.end()) return;
    PersonaggioRube* person = *found;
    // Compares the two body positions in the world. A person touched from the side or from below,
    // and so not higher than the trampoline, earns no point.
    const bool above = trampoline && other->GetPosition().y > trampoline->GetPosition().y;
    // The saved flag lets a person score once per jump, however many fixtures touch.
    if (above && !person->getSaved()) {
        person->setSaved(true);
        addPunteggio(person->getPuntiEsperienza());
        // The cry sounds at most once in three seconds, even when several people bounce in that
        // time.
        if (!_reboundSoundPlayed) {
            audio()->playEffect("Fiamme_rimbalzo" + std::to_string(eng::Random::next() % 3 + 1) +
                                ".mp3");
            _reboundSoundPlayed = true;
            runAction(
                eng::Sequence::create(eng::DelayTime::create(kReboundQuiet),
                                      eng::CallFunc::create([this] { resetSoundJupeePlayed(); })));
        }
    }
    // Filters are checked again only at the next collision pass, so the current contact can still
    // throw the person up. After that the person falls past the trampoline and reaches personLeft.
    setCategoryBits(other, kPassesThrough); // from now on it passes through everything
    if (eng::Sprite* sprite = person->getSprite()) {
        // The growth starts slowly and speeds up: a picture at scale 0.5 reaches 3 after three
        // seconds. startPersonaggio brings the scale back.
        eng::Action* fly = eng::EaseIn::create(
            eng::ScaleTo::create(kFlyAwaySeconds, kFlyAwayGrowth * sprite->getScale()), 2.0f);
        fly->setTag(kTagFlyAway);
        sprite->runAction(fly);
    }
}

// ---------------------------------------------------------------------------
// Dragging the trampoline

bool PalazzoPageLayer::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // While one finger drags, any other is refused, so it cannot take over _touchId.
    if (_dragging) return false;
    // The finger is remembered even when it lands beside the trampoline, because onTouchMoved lets
    // it slide on later.
    _touchId = touch->getId();
    eng::Sprite* trampoline = _sceneNode ? _sceneNode->getPedanaSprite() : nullptr;
    if (trampoline) {
        // The picture's box is in the physics node's own units, so the touch has to be converted
        // before the test.
        const b2Vec2 world = _sceneNode->rubePoint(touch->getLocation());
        if (trampoline->getBoundingBox().containsPoint({world.x, world.y})) {
            _lastTouch = touch->getLocation();
            _dragging = true;
        }
    }
    return true;
}

void PalazzoPageLayer::onTouchMoved(eng::Touch* touch, eng::Event* event) {
    if (touch->getId() != _touchId || !_sceneNode) return;
    eng::Sprite* trampoline = _sceneNode->getPedanaSprite();
    b2Body* body = _sceneNode->getPedanaBody();
    if (!trampoline || !body) return;
    const eng::Vec2 location = touch->getLocation();
    const b2Vec2 world = _sceneNode->rubePoint(location);
    const bool onIt = trampoline->getBoundingBox().containsPoint({world.x, world.y});
    if (!_dragging) {
        if (onIt) onTouchBegan(touch, event); // slid onto the trampoline: pick it up here
        return;
    }
    const eng::Size screen = getScreenSize();
    const eng::Vec2 at = _sceneNode->getPositionCorpo(body);
    // The trampoline moves by as much as the finger did and does not jump to it: at 500, with the
    // finger going from 520 to 530, it moves to 510.
    const float x = std::clamp(at.x + (location.x - _lastTouch.x), 0.0f, screen.width);
    const float y = std::clamp(at.y + (location.y - _lastTouch.y), kTrampolineLow * screen.height,
                               kTrampolineHigh * screen.height);
    _sceneNode->setPositionCorpo(body, {x, y});
    // Updated even when the limits held the trampoline back, so a finger that turns round beyond
    // the edge moves it again at once.
    _lastTouch = location;
}

void PalazzoPageLayer::onTouchEnded(eng::Touch* touch, eng::Event*) {
    // Only the finger that may drag lets go: a second finger lifting keeps the first one's drag.
    if (touch->getId() != _touchId) return;
    _dragging = false;
    // -1 stands for no finger, so later moves are ignored until a new touch begins.
    _touchId = -1;
}

void PalazzoPageLayer::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
    // A touch taken away by the system must end the drag too, or onTouchBegan would go on refusing
    // new fingers.
    onTouchEnded(touch, event);
}

} // namespace capecrew
