/*
 * Assembles a wagon from a chassis body and two wheel bodies held by revolute joints, then drives
 * it at a set velocity. init sizes the front picture first, because the fixtures, wheel radius and
 * joint anchors are all fractions of its half size. In each update the bodies lead and the
 * pictures follow. The front wheel's picture angle is then compared with its previous value to
 * tell whether the wagon is stuck or rolling.
 */
#include "game/physics/VagoneRube.h"

#include "engine/core/Director.h"
#include "engine/render/Sprite.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <cmath>

namespace capecrew {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kMovingTurn = 20.0f; // degrees of wheel turn that count as moving again
constexpr float kBackRaise = 0.475f;

/// A box fixture of the wagon's kind on body.
void addBox(b2Body* body, float halfWidth, float halfHeight, b2Vec2 centre, float angle,
            int16_t group) {
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight, centre, angle);
    b2FixtureDef def;
    // CreateFixture copies the shape, so a local box is enough.
    def.shape = &box;
    def.density = 100;
    def.friction = 0.2f;
    def.restitution = 0;
    def.filter.categoryBits = 0x0001;
    def.filter.maskBits = 0xFFFF;
    def.filter.groupIndex = group;
    body->CreateFixture(&def);
}
} // namespace

VagoneRube* VagoneRube::create(const std::string& fileName, b2Vec2 position, float percent,
                               float nodeScale, b2World* world) {
    auto* wagon = new VagoneRube();
    wagon->_fileName = fileName;
    wagon->_position = position;
    wagon->_percent = percent;
    wagon->_nodeScale = nodeScale;
    wagon->_world = world;
    if (!wagon->init()) {
        delete wagon;
        return nullptr;
    }
    wagon->autorelease();
    return wagon;
}

bool VagoneRube::init() {
    // The node scale is a divisor below, so 0 is refused here.
    if (!eng::Node::init() || !_world || _nodeScale == 0) return false;
    _spriteFront = eng::Sprite::create(_fileName);
    if (!_spriteFront) return false;
    const float window = eng::Director::getInstance()->getWinSize().width;
    _spriteFront->setPosition(_position.x, _position.y);
    // Makes the wagon percent of the window's width once the node scale is applied. Window 1000,
    // picture 200, node scale 50 and percent 20 give 1000 / (200 * 50) * 20 / 100 = 0.02, so 4
    // world units or 200 on screen.
    _spriteFront->setScale(window / (_spriteFront->getContentSize().width * _nodeScale) * _percent /
                           100);
    addChild(_spriteFront);
    const eng::Size box = _spriteFront->getBoundingBox().size;
    _rubeSize = {0.5f * box.width, 0.5f * box.height};
    _realSize = {box.width * _nodeScale, box.height * _nodeScale};
    const float w = _rubeSize.x;
    const float h = _rubeSize.y;

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = _position;
    def.allowSleep = false;
    def.awake = true;
    def.enabled = true;
    def.fixedRotation = false;
    def.gravityScale = 10;
    _corpo = _world->CreateBody(&def);
    // Two thin walls lean outwards by 0.12 rad, about 7 degrees, so the wagon is wider at the top;
    // the third box is the floor that closes it below.
    addBox(_corpo, 0.01f * w, h, {-0.89f * w, 0}, 0.12f, 0);
    addBox(_corpo, 0.01f * w, h, {0.89f * w, 0}, -0.12f, 0);
    addBox(_corpo, w, 0.2f * h, {0, -h}, 0, 1);

    // addWheel reads _corpo and _rubeSize, so both must be set by now.
    _ruotaPosteriore = addWheel({-0.5f * w, -h});
    _ruotaAnteriore = addWheel({0.5f * w, -h});
    const float scale = _spriteFront->getScale();
    _spriteRuotaAnteriore = eng::Sprite::create(kWheel);
    _spriteRuotaPosteriore = eng::Sprite::create(kWheel);
    const b2Vec2 front = _ruotaAnteriore->GetPosition();
    const b2Vec2 rear = _ruotaPosteriore->GetPosition();
    if (_spriteRuotaAnteriore) {
        _spriteRuotaAnteriore->setScale(scale);
        _spriteRuotaAnteriore->setPosition(front.x, front.y);
        addChild(_spriteRuotaAnteriore);
    }
    if (_spriteRuotaPosteriore) {
        _spriteRuotaPosteriore->setScale(scale);
        _spriteRuotaPosteriore->setPosition(rear.x, front.y);
        addChild(_spriteRuotaPosteriore);
    }
    scheduleUpdate();
    return true;
}

b2Body* VagoneRube::addWheel(b2Vec2 anchor) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // The wheel starts at the wagon's centre; the joint draws it to its anchor once the world
    // steps.
    def.position = _position;
    b2Body* wheel = _world->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.2f * _rubeSize.x;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 50;
    fixture.friction = 100;
    fixture.restitution = 0;
    fixture.filter.categoryBits = 0x0001;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 1;
    wheel->CreateFixture(&fixture);
    b2RevoluteJointDef joint;
    joint.bodyA = _corpo;
    joint.bodyB = wheel;
    joint.localAnchorA = anchor;
    joint.localAnchorB = {0, 0};
    // Wheel and floor overlap and share positive group 1, which alone would make them collide;
    // this flag keeps the joined pair apart.
    joint.collideConnected = false;
    _world->CreateJoint(&joint);
    return wheel;
}

void VagoneRube::setVisible(bool visible) {
    // Only the pictures are hidden; the bodies go on moving and colliding.
    for (eng::Sprite* sprite :
         {_spriteFront, _spriteBack, _spriteRuotaAnteriore, _spriteRuotaPosteriore})
        if (sprite) sprite->setVisible(visible);
}

void VagoneRube::setActive(bool active) {
    for (b2Body* body : {_ruotaAnteriore, _ruotaPosteriore, _corpo}) {
        if (!body) continue;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            // The filter is a copy and takes effect only through SetFilterData. In group 1 the
            // fixtures collide with others of that group whatever their masks say; in group 0 the
            // category and mask bits decide. The bodies stay enabled either way.
            b2Filter filter = fixture->GetFilterData();
            filter.categoryBits = 0x0001;
            filter.groupIndex = active ? 1 : 0;
            fixture->SetFilterData(filter);
        }
    }
}

void VagoneRube::update(float) {
    if (!_corpo) return;
    // A static body is left alone, so the wagon can be held still by changing its type.
    if (_corpo->GetType() != b2_staticBody) {
        _corpo->SetAwake(true);
        // Written anew each frame, so neither a collision nor gravity builds up speed from one
        // frame to the next.
        _corpo->SetLinearVelocity({kSpeed, 0});
    }
    const b2Vec2 at = _corpo->GetPosition();
    _spriteFront->setPosition(at.x, at.y);
    if (_spriteBack)
        _spriteBack->setPosition(at.x,
                                 at.y + kBackRaise * _spriteFront->getBoundingBox().size.height);
    auto follow = [](eng::Sprite* sprite, const b2Body* wheel) {
        if (!sprite || !wheel) return;
        sprite->setPosition(wheel->GetPosition().x, wheel->GetPosition().y);
        sprite->setRotation(wheel->GetAngle() * -kDegreesPerRadian);
    };
    follow(_spriteRuotaAnteriore, _ruotaAnteriore);
    follow(_spriteRuotaPosteriore, _ruotaPosteriore);
    // Comes after follow, since it reads the rotation just given to the front wheel's picture.
    watchWheel();
}

void VagoneRube::watchWheel() {
    if (!_spriteRuotaAnteriore) return;
    // Rounding to whole degrees lets a tiny jitter pass as standing still.
    const float turn = std::round(_spriteRuotaAnteriore->getRotation());
    if (turn == _lastWheelRotation) {
        _stopped = true;
        return;
    }
    _lastWheelRotation = turn;
    // One unchanged frame marks a stop, but clearing it takes more than 20 degrees beyond the
    // checkpoint. From checkpoint 0 a turn of 12 changes nothing, while 21 clears the flag and
    // moves the checkpoint to 21.
    if (turn > _checkpointRotation + kMovingTurn) {
        _checkpointRotation = turn;
        _stopped = false;
    }
}

} // namespace capecrew
