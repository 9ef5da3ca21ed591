/*
 * Adds pictures to the physics node by keeping one record per scene image that ties a sprite to a
 * body. The records are made once after a load, and after each step their sprites are placed from
 * the bodies' positions and angles. Records hold plain body pointers, so a body that has images
 * must be destroyed through removeBodyFromWorld, or the next update would read freed memory. A
 * further set of helpers converts between world units and page coordinates with the origin at the
 * bottom left.
 */
#include "game/physics/b2dRUBENode.h"

#include "engine/core/Director.h"
#include "engine/rube/RubeScene.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cmath>

namespace capecrew {

namespace {

// Radians to the engine's degrees (clockwise positive).
constexpr float kDegreesPerRadian = 57.29578f;

float windowHeight() {
    return eng::Director::getInstance()->getWinSize().height;
}

// The cast wraps outside that range: 256 would become 0.
uint8_t channel(int value) {
    return static_cast<uint8_t>(value);
} // the loader keeps 0..255

} // namespace

b2dRUBENode* b2dRUBENode::create() {
    return eng::createAutoreleased<b2dRUBENode>();
}

b2dRUBENode::~b2dRUBENode() {
    // The base destructor runs only its own clear, so the records go here, before the world their
    // body pointers refer to.
    _imageInfos.clear();
}

std::string b2dRUBENode::getFilename() {
    return "images.json";
}

void b2dRUBENode::afterLoadProcessing(eng::RubeScene& scene) {
    b2dBasicRUBENode::afterLoadProcessing(scene);
    for (const eng::RubeImage& image : scene.getImages()) {
        eng::Sprite* sprite = eng::Sprite::create(image.file);
        // The height check also protects the division below, where a picture 256 high with
        // image.scale 0.5 gets sprite scale 0.5 / 256; under a node scale of 768 it shows 384
        // points tall.
        if (!sprite || sprite->getContentSize().height <= 0)
            continue; // a missing picture is skipped
        addChild(sprite);
        // Truncation can merge orders: 0.5 and -0.5 both become 0.
        reorderChild(sprite, static_cast<int>(image.renderOrder)); // truncated toward zero
        if (image.flip) sprite->setFlippedX(true);
        sprite->setColor({channel(image.colorTint[0]), channel(image.colorTint[1]),
                          channel(image.colorTint[2])});
        sprite->setOpacity(channel(image.colorTint[3]));
        // image.scale world units tall; the node's scale turns them into points.
        sprite->setScale(image.scale / sprite->getContentSize().height);
        auto info = std::make_unique<RUBEImageInfo>();
        info->sprite = sprite;
        info->name = image.name;
        info->body = image.body;
        info->scale = image.scale;
        info->aspectScale = image.aspectScale;
        info->angle = image.angle;
        info->center = image.center;
        info->opacity = image.opacity;
        info->flip = image.flip;
        info->colorTint = image.colorTint;
        _imageInfos.insert(std::move(info));
    }
    // Places the sprites at once, so they are right before the first step.
    setImagePositionsFromPhysicsBodies();
}

b2Vec2 b2dRUBENode::rubePoint(eng::Vec2 point) {
    // The flip here cancels the one inside screenToWorld, leaving (point - node position) / scale
    // on both axes.
    return screenToWorld({point.x, windowHeight() - point.y});
}

void b2dRUBENode::setPositionCorpo(b2Body* body, eng::Vec2 point) {
    // SetTransform moves the body at once and leaves its velocities alone. Box2D does not allow it
    // during a step, for instance from a contact callback.
    if (body) body->SetTransform(rubePoint(point), 0);
}

eng::Vec2 b2dRUBENode::getPositionCorpo(const b2Body* body) {
    if (!body) return {0, 0};
    const eng::Vec2 view = worldToScreen(body->GetPosition());
    return {view.x, windowHeight() - view.y};
}

void b2dRUBENode::clear() {
    // Sprites are removed while the records still name them, and the records go before the bodies
    // they point to.
    for (const auto& info : _imageInfos)
        removeChild(info->sprite.get(), true);
    _imageInfos.clear();
    b2dBasicRUBENode::clear();
}

void b2dRUBENode::update(float dt) {
    b2dBasicRUBENode::update(dt);
    // Also skips the very step that stalls, so no sprite is given a NaN position.
    if (!isStalled()) setImagePositionsFromPhysicsBodies();
}

// Worked out from the window on each call, unlike getInitialWorldOffset, which returns what the
// last load was given.
eng::Vec2 b2dRUBENode::initialWorldOffset() {
    eng::Size window = eng::Director::getInstance()->getWinSize();
    return {window.width * 0.4638671875f, window.height * 0.51692708333f};
}

float b2dRUBENode::initialWorldScale() {
    return eng::Director::getInstance()->getWinSize().height;
}

void b2dRUBENode::setImagePositionsFromPhysicsBodies() {
    for (const auto& info : _imageInfos) {
        // A free image uses its centre and angle as they are, in world terms.
        b2Vec2 position = info->center;
        float turn = info->angle;
        if (info->body) {
            float bodyAngle = info->body->GetAngle();
            b2Vec2 origin = info->body->GetPosition();
            float c = std::cos(bodyAngle), s = std::sin(bodyAngle);
            // Turns the centre by the body's angle, then adds the body's origin: a body at (2, 1)
            // turned 90 degrees with centre (0.5, 0) puts the sprite at (2, 1.5).
            position = {origin.x + c * info->center.x - s * info->center.y,
                        origin.y + s * info->center.x + c * info->center.y};
            turn += bodyAngle;
        }
        // Box2D angles grow counterclockwise, hence the minus.
        info->sprite->setRotation(-turn * kDegreesPerRadian);
        info->sprite->setPosition(position.x, position.y);
    }
}

void b2dRUBENode::removeBodyFromWorld(b2Body* body) {
    if (!_world || !body) return;
    if (body == _mouseJointGroundBody) _mouseJointGroundBody = nullptr; // no more grabbing
    // If this body is being dragged, the destruction listener forgets the mouse joint during this
    // call. Afterwards the pointer is only compared, not followed.
    _world->DestroyBody(body);
    for (auto it = _imageInfos.begin(); it != _imageInfos.end();) {
        if ((*it)->body != body) {
            ++it;
            continue;
        }
        removeChild((*it)->sprite.get(), true);
        // erase returns the next record, so the loop goes on and finds further images on the same
        // body.
        it = _imageInfos.erase(it);
    }
}

void b2dRUBENode::removeImageFromWorld(RUBEImageInfo* image) {
    // The lookup compares addresses without reading through the pointer, so nullptr or an already
    // removed record is simply not found. The body itself stays in the world.
    auto found = _imageInfos.find(image);
    if (found == _imageInfos.end()) return;
    removeChild((*found)->sprite.get(), true);
    _imageInfos.erase(found);
}

// With several images on the body, the one returned depends on where the records were allocated,
// so callers cannot count on a particular picture. A null body matches free images.
eng::Sprite* b2dRUBENode::getAnySpriteOnBody(b2Body* body) {
    for (const auto& info : _imageInfos)
        if (info->body == body) return info->sprite.get();
    return nullptr;
}

eng::Sprite* b2dRUBENode::getSpriteWithImageName(const std::string& name) {
    for (const auto& info : _imageInfos)
        if (info->name == name) return info->sprite.get();
    return nullptr;
}

} // namespace capecrew
