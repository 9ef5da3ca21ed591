/*
 * Builds a belt from one box body, its picture and two gears, then drives all of them from a
 * single state. A tap on a gear's touch area reaches ingSxClick or ingDxClick, which passes the
 * direction to setRulloState and then tells the game through a callback. The speed is read only
 * when the state is set, so a new speed takes effect at the next setRulloState.
 */
#include "game/physics/RulloRube.h"

#include "NUVRO/NUVRO_TouchObject.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

namespace capecrew {

namespace {
constexpr float kGearTurn = 720.0f; // degrees per cycle
constexpr float kFixtureHeight = 0.8f;
constexpr float kGearHeight = 5.0f; // gear height = this x 0.8 x h
constexpr float kAreaShift = 0.4f;
} // namespace

RulloRube* RulloRube::create(const std::string& fileName, float x, float y, float w, float h,
                             b2World* world) {
    auto* belt = new RulloRube();
    belt->_fileName = fileName;
    belt->_size = {w, h};
    belt->_rubePosition = {x, y};
    belt->_world = world;
    if (!belt->init()) {
        delete belt;
        return nullptr;
    }
    belt->autorelease();
    return belt;
}

bool RulloRube::init() {
    if (!eng::Node::init() || !_world) return false;
    // Loaded before the body is made, so a missing picture leaves no stray body in the world.
    _sprite = eng::Sprite::create(_fileName);
    if (!_sprite) return false;

    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position = _rubePosition;
    def.allowSleep = false;
    def.awake = true;
    def.enabled = true;
    def.gravityScale = 1;
    _corpo = _world->CreateBody(&def);
    b2PolygonShape box;
    // SetAsBox takes half sizes. For a size of (2, 0.5) the fixture is 4 x 0.8 while the picture
    // below is scaled to 4 x 1.
    box.SetAsBox(_size.x, kFixtureHeight * _size.y);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1;
    // Tangent speed acts through friction, so at 0 the belt would carry nothing.
    fixture.friction = 0.2f;
    fixture.restitution = 0;
    _corpo->CreateFixture(&fixture);

    const eng::Size picture = _sprite->getContentSize();
    _sprite->setScale(_size.x / picture.width * 2, _size.y / picture.height * 2);
    _sprite->setPosition(_rubePosition.x, _rubePosition.y);
    _sprite->setRotation(180);
    addChild(_sprite);

    _sprIngSx =
        addGear(_rubePosition.x - _size.x, -1, kIconOnLeftGear, _areaIngSx, &RulloRube::ingSxClick);
    _sprIngDx = addGear(_rubePosition.x + _size.x, +1, kIconOnRightGear, _areaIngDx,
                        &RulloRube::ingDxClick);
    return true;
}

eng::Sprite* RulloRube::addGear(float x, float side, const char* icon, NUVRO_TouchObject*& area,
                                void (RulloRube::*click)(eng::Ref*)) {
    eng::Sprite* gear = eng::Sprite::create(kGear);
    // Without its picture a gear gets no touch area or icon either, yet the belt is still built.
    if (!gear) return nullptr;
    // A negative scale: the gear and its icon are drawn turned half a turn.
    const float scale = -kFixtureHeight * _size.y / gear->getContentSize().height * kGearHeight;
    gear->setAnchorPoint({0.5f, 0.5f});
    gear->setPosition(x, _rubePosition.y);
    gear->setScale(scale);
    addChild(gear);

    area = NUVRO_TouchObject::create(kGearArea);
    if (area) {
        const float width = gear->getBoundingBox().size.width;
        area->setScale(scale);
        area->setAnchorPoint({0.5f, 0.5f});
        area->setPosition(x + side * kAreaShift * width, _rubePosition.y);
        area->setOpacity(0);
        area->setSelectorRelease(this, click);
        addChild(area);
    }
    if (eng::Sprite* arrow = eng::Sprite::create(icon)) {
        arrow->setPosition(gear->getPosition());
        arrow->setScale(scale);
        addChild(arrow);
    }
    return gear;
}

void RulloRube::setRulloState(EnRulloState state) {
    _rulloState = state;
    // The turning action repeats for ever, so an old one left running would add to the new one.
    if (_sprIngSx) _sprIngSx->stopAllActions();
    if (_sprIngDx) _sprIngDx->stopAllActions();
    const float sign = state == RULLO_DX ? 1.0f : state == RULLO_SX ? -1.0f : 0.0f;
    // Reaches only the contacts that exist now; one that begins later starts with tangent speed 0
    // until it is given another.
    if (_corpo)
        for (b2ContactEdge* edge = _corpo->GetContactList(); edge; edge = edge->next)
            edge->contact->SetTangentSpeed(sign * _speed);
    if (_speed <= 0) return; // no pace to turn the gears at
    // At speed 4 a cycle of 720 degrees takes 2 / 4 = 0.5 s. RULLO_STOP has sign 0, so its action
    // turns the gears by nothing.
    for (eng::Sprite* gear : {_sprIngSx, _sprIngDx})
        if (gear)
            gear->runAction(
                eng::RepeatForever::create(eng::RotateBy::create(2 / _speed, sign * kGearTurn)));
}

void RulloRube::ingSxClick(eng::Ref*) {
    if (!_enableIngSx) return;
    setRulloState(RULLO_SX);
    _onIngSx(this);
}

void RulloRube::ingDxClick(eng::Ref*) {
    if (!_enableIngDx) return;
    setRulloState(RULLO_DX);
    _onIngDx(this);
}

} // namespace capecrew
