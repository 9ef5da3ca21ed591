/*
 * Loading pairs bodies with pictures by name and leaves the people switched off; from then on
 * update turns frame time into whole world steps and carries the remainder over. The pictures
 * double as memory of the older pose: resetToBodyPositions writes it into them before a step, and
 * rendering blends from there towards the bodies. clearScene drops the borrowed pointers, both on
 * clear and ahead of a new load.
 */
#include "game/physics/PalazzoRUBENode.h"

#include "engine/core/Log.h"
#include "engine/rube/RubeScene.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace capecrew {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.0174533f;

/// 1 for people 1 and 5, 2 for 2 and 6, and so on.
int lookOf(int k) {
    // Taking 1 off before the remainder keeps person 8 at look 4: (8 - 1) % 4 + 1 = 4, where 8 % 4
    // would give 0.
    return ((k - 1) % 4) + 1;
}

} // namespace

PalazzoRUBENode* PalazzoRUBENode::create() {
    return eng::createAutoreleased<PalazzoRUBENode>();
}

bool PalazzoRUBENode::init() {
    return b2dRUBENode::init();
}

std::string PalazzoRUBENode::getFilename() {
    return kSceneFile;
}

std::string PalazzoRUBENode::windowPictureOf(int k) {
    return "Fiamme_char" + std::to_string(lookOf(k)) + ".png";
}

std::string PalazzoRUBENode::lostSoundOf(int k) {
    return "Fiamme_lose" + std::to_string(lookOf(k)) + ".mp3";
}

void PalazzoRUBENode::clearScene() {
    // The list holds plain pointers, so the children are removed while it can still name them.
    for (PersonaggioRube* person : _personaggi)
        removeChild(person, true);
    _personaggi.clear();
    _pedanaBody = nullptr;
    _pedanaSprite = nullptr;
    _stepTime = 0;
}

void PalazzoRUBENode::clear() {
    clearScene();
    b2dRUBENode::clear();
}

void PalazzoRUBENode::afterLoadProcessing(eng::RubeScene& scene) {
    clearScene();
    b2dRUBENode::afterLoadProcessing(scene);
    _pedanaBody = scene.getBodyByName("pedana");
    _pedanaSprite = getSpriteWithImageName("imagePedana");
    if (!_pedanaBody) ENG_LOGW("%s: no body \"pedana\", no trampoline", kSceneFile);
    for (int k = 1; k <= kPeople; ++k) {
        b2Body* body = scene.getBodyByName("omino" + std::to_string(k));
        if (!body) {
            // A person without a body could never jump: the game plays with the others.
            ENG_LOGW("%s: no body \"omino%d\"", kSceneFile, k);
            continue;
        }
        PersonaggioRube* person = PersonaggioRube::create();
        person->setCorpo(body);
        person->setSprite(getSpriteWithImageName("imageOmino" + std::to_string(k)));
        person->setFileNameAnimation(windowPictureOf(k));
        person->setSound(lostSoundOf(k));
        // A disabled body neither moves nor collides, so the person stays put until it is enabled.
        body->SetEnabled(false);
        if (person->getSprite()) person->getSprite()->setOpacity(0);
        addChild(person);
        _personaggi.push_back(person);
    }
    resetToBodyPositions();
}

void PalazzoRUBENode::update(float dt) {
    if (!_world) return;
    _stepsOfLastFrame = 0;
    // A stall of 2 s adds only 0.25 s, about 15 steps.
    _stepTime += std::min(dt, kMaxFrame);
    while (_stepTime >= kStep) {
        // Has to precede Step, so that after the loop the pictures hold the pose before the last
        // step and the bodies the one after it. With nothing carried over, dt = 0.04 runs two
        // steps and leaves alpha at 0.4.
        resetToBodyPositions();
        _world->Step(kStep, kVelocityIterations, kPositionIterations);
        _stepTime -= kStep;
        ++_stepsOfLastFrame;
    }
    rendering(_stepTime / kStep);
}

void PalazzoRUBENode::resetToBodyPositions() {
    for (const auto& info : _imageInfos) {
        if (!info->body) continue;
        const b2Vec2 origin = info->body->GetPosition();
        info->sprite->setPosition(origin.x, origin.y);
        info->sprite->setRotation(info->body->GetAngle() * -kDegreesPerRadian);
    }
}

void PalazzoRUBENode::rendering(float alpha) {
    for (const auto& info : _imageInfos) {
        if (!info->body) continue;
        eng::Sprite* sprite = info->sprite.get();
        const b2Vec2 origin = info->body->GetPosition();
        const eng::Vec2 from = sprite->getPosition();
        sprite->setPosition(alpha * origin.x + (1 - alpha) * from.x,
                            alpha * origin.y + (1 - alpha) * from.y);
        // Picture rotation runs opposite to the body's angle, hence the subtraction: a picture at
        // -10 degrees, a body at 20 degrees and alpha 0.5 give -5 - 10 = -15.
        sprite->setRotation(((1 - alpha) * sprite->getRotation() * kRadiansPerDegree -
                             alpha * info->body->GetAngle()) *
                            kDegreesPerRadian);
    }
}

void PalazzoRUBENode::onTouchesBegan(const std::vector<eng::Touch*>&, eng::Event*) {}

bool PalazzoRUBENode::allowPinchZoom() {
    return false;
}

bool PalazzoRUBENode::pedanaContainsPoint(eng::Vec2 point) {
    if (!_pedanaBody) return false;
    const b2Vec2 world = rubePoint(point);
    for (b2Fixture* fixture = _pedanaBody->GetFixtureList(); fixture; fixture = fixture->GetNext())
        if (fixture->TestPoint(world)) return true;
    return false;
}

} // namespace capecrew
