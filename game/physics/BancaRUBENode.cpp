/*
 * Takes a loaded physics scene and adds what the bank game plays with. afterLoadProcessing pairs
 * named bodies with their pictures as loot and puts up two static boxes; createRullo and
 * createVagone add belts and wagons once a world exists. Box2D bodies belong to the world, while
 * the loot, belts and wagons hang on this node as children. The lists kept here are plain pointers
 * to those children, so clear has to empty them when the world goes. update steps the world first
 * and moves the pictures afterwards.
 */
#include "game/physics/BancaRUBENode.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/rube/RubeScene.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <vector>

namespace capecrew {

namespace {
constexpr int kPiecesOfAKind = 4;
constexpr int kBackZOrder = -1;

// The stems have to match the names used in the scene file. The default branch serves the money
// bags and would also take any other value of the enum.
const char* lootStem(RefurtivaRube::EnTipoRefurtiva tipo) {
    switch (tipo) {
    case RefurtivaRube::REFURTIVA_BOMBA:
        return "bomba";
    case RefurtivaRube::REFURTIVA_DINAMITE:
        return "dinamite";
    default:
        return "sacco";
    }
}
/// Grows every shape of a body by factor about the body's origin, keeping each
/// fixture's material, filter and sensor flag.
void scaleFixtures(b2Body* body, float factor) {
    // The list is copied first because CreateFixture and DestroyFixture both relink the body's own
    // list, which makes it unfit to walk while it is rebuilt. Box2D forbids both calls during a
    // world step, and pointers to a replaced fixture are dead afterwards.
    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        fixtures.push_back(fixture);
    for (b2Fixture* old : fixtures) {
        b2FixtureDef def;
        def.density = old->GetDensity();
        def.friction = old->GetFriction();
        def.restitution = old->GetRestitution();
        def.isSensor = old->IsSensor();
        def.filter = old->GetFilterData();
        def.userData = old->GetUserData();
        // CreateFixture clones the shape it is given, so these locals only have to live until that
        // call.
        b2PolygonShape polygon;
        b2CircleShape circle;
        if (old->GetType() == b2Shape::e_polygon) {
            const auto* shape = static_cast<const b2PolygonShape*>(old->GetShape());
            b2Vec2 points[b2_maxPolygonVertices];
            for (int i = 0; i < shape->m_count; ++i)
                points[i] = factor * shape->m_vertices[i];
            polygon.Set(points, shape->m_count);
            def.shape = &polygon;
        } else if (old->GetType() == b2Shape::e_circle) {
            const auto* shape = static_cast<const b2CircleShape*>(old->GetShape());
            circle.m_p = factor * shape->m_p;
            circle.m_radius = factor * shape->m_radius;
            def.shape = &circle;
        } else {
            continue; // loot is made of polygons and circles only
        }
        // Density is carried over unchanged, so mass follows area: a factor of 2 gives a body four
        // times its former mass.
        body->CreateFixture(&def);
        body->DestroyFixture(old);
    }
}
} // namespace

BancaRUBENode* BancaRUBENode::create() {
    auto* node = new BancaRUBENode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// The window size is read once here; the walls are laid out from this stored value.
BancaRUBENode::BancaRUBENode() : _windowSize(eng::Director::getInstance()->getWinSize()) {}

std::string BancaRUBENode::getFilename() {
    return kSceneFile;
}

std::string BancaRUBENode::lootBodyName(RefurtivaRube::EnTipoRefurtiva tipo, int n) {
    return lootStem(tipo) + std::to_string(n);
}

std::string BancaRUBENode::lootImageName(RefurtivaRube::EnTipoRefurtiva tipo, int n) {
    std::string stem = lootStem(tipo);
    // Makes the first letter a capital, so bomba with number 3 gives "imageBomba3". A stem must
    // begin with a small ASCII letter for this to work.
    stem[0] = static_cast<char>(stem[0] - 'a' + 'A');
    return "image" + stem + std::to_string(n);
}

void BancaRUBENode::afterLoadProcessing(eng::RubeScene& scene) {
    // The base class goes first because addLoot looks up the pictures it makes.
    b2dRUBENode::afterLoadProcessing(scene);
    addLoot(scene);
    const float s = getScale();
    const float W = _windowSize.width;
    const float H = _windowSize.height;
    // Dividing by the node's scale turns points into world units. The box is centred on the
    // corner, so only half of its 0.4 H height, the lowest 0.2 H, stands inside the window.
    _muroDestro = addWall({W, H}, 0.01f * W / s, 0.2f * H / s);
    // Centred 0.01 H above the bottom edge with the same half height, the floor fills the strip
    // from 0.98 H to H. Its half width of 10 W carries it far past both sides.
    _pavimento = addWall({0.5f * W, H - 0.01f * H}, 10 * W / s, 0.01f * H / s);
}

void BancaRUBENode::addLoot(eng::RubeScene& scene) {
    for (auto tipo : {RefurtivaRube::REFURTIVA_SACCO, RefurtivaRube::REFURTIVA_BOMBA,
                      RefurtivaRube::REFURTIVA_DINAMITE}) {
        for (int n = 1; n <= kPiecesOfAKind; ++n) {
            RefurtivaRube* piece = RefurtivaRube::create();
            b2Body* body = scene.getBodyByName(lootBodyName(tipo, n));
            eng::Sprite* sprite = getSpriteWithImageName(lootImageName(tipo, n));
            if (!body || !sprite)
                ENG_LOGW("%s: loot %s has no body or picture; it never plays", kSceneFile,
                         lootBodyName(tipo, n).c_str());
            piece->setCorpo(body);
            piece->setSprite(sprite);
            piece->setTipoRefurtiva(tipo);
            if (body) {
                // A disabled body neither moves nor collides, so the piece stays put until it is
                // switched on.
                body->SetEnabled(false);
                // Strong gravity against strong damping gives a quick start and then a steady fall
                // at gravity times 4.5 / 9. With a world gravity of 10, that is about 5 units per
                // second.
                body->SetGravityScale(kLootGravityScale);
                body->SetLinearDamping(kLootDamping);
            }
            if (sprite) sprite->setOpacity(0);
            addChild(piece);
            // A piece is listed even without a body or picture, which keeps positions fixed: the
            // third bomb is at index 4 + 2 = 6. Readers of the list must therefore test both
            // pointers, as sizeLoot does.
            _refurtive.push_back(piece);
        }
    }
}

void BancaRUBENode::sizeLoot(float height) {
    const float nodeScale = getScale();
    for (RefurtivaRube* piece : _refurtive) {
        eng::Sprite* sprite = piece->getSprite();
        b2Body* body = piece->getCorpo();
        if (!sprite || !body) continue;
        // The height as drawn now includes earlier resizing, so repeated calls do not pile up. A
        // piece drawn 100 points tall and asked for 150 gets factor 1.5; asking for 150 again
        // gives factor 1.
        const float drawn = sprite->getContentSize().height * sprite->getScaleY() * nodeScale;
        if (drawn <= 0 || height <= 0) continue;
        const float factor = height / drawn;
        sprite->setScale(sprite->getScaleX() * factor, sprite->getScaleY() * factor);
        scaleFixtures(body, factor);
    }
}

b2Body* BancaRUBENode::addWall(eng::Vec2 at, float hx, float hy) {
    b2BodyDef def;
    // A static body has no mass and is never moved by the step, whatever density its fixture has.
    def.type = b2_staticBody;
    def.position = screenToWorld(at);
    b2Body* wall = _world->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1;
    fixture.friction = 0.2f;
    fixture.restitution = 0;
    fixture.isSensor = false;
    // Mask 0 and group 1: only fixtures of group 1 (wagon floors and wheels, active
    // wagons) meet the walls; the loot falls through.
    fixture.filter.categoryBits = 0x0001;
    fixture.filter.maskBits = 0x0000;
    fixture.filter.groupIndex = 1;
    wall->CreateFixture(&fixture);
    return wall;
}

void BancaRUBENode::clear() {
    for (RefurtivaRube* piece : _refurtive)
        piece->removeFromParentAndCleanup(true);
    for (RulloRube* belt : _rulli)
        belt->removeFromParentAndCleanup(true);
    for (VagoneRube* wagon : _vagoni) {
        // The back picture is a child of this node, not of the wagon, so it must be removed
        // separately, and before the wagon that is asked for it.
        if (wagon->getSpriteBack()) wagon->getSpriteBack()->removeFromParentAndCleanup(true);
        wagon->removeFromParentAndCleanup(true);
    }
    _refurtive.clear();
    _rulli.clear();
    _vagoni.clear();
    _muroDestro = nullptr;
    _pavimento = nullptr;
    // Comes last, after the children are gone and the wall pointers are reset, because the bodies
    // go with the world.
    b2dRUBENode::clear();
}

void BancaRUBENode::update(float) {
    // A rate of zero or less stops the simulation and also keeps the division below from failing.
    if (!_world || _fps <= 0) return;
    // The step ignores real time: with _fps at 60 but only 30 frames drawn per second, the world
    // runs at half speed.
    _world->Step(1.0f / _fps, 8, 3);
    setImagePositionsFromPhysicsBodies();
}

void BancaRUBENode::onTouchesBegan(const std::vector<eng::Touch*>&, eng::Event*) {}

bool BancaRUBENode::allowPinchZoom() {
    return false;
}

RulloRube* BancaRUBENode::createRullo(float x, float y, float w, float h) {
    if (!_world) return nullptr;
    // Only the centre is converted; w and h are already in world units.
    const b2Vec2 centre = rubePoint({x, y});
    RulloRube* belt = RulloRube::create(kBelt, centre.x, centre.y, w, h, _world.get());
    if (!belt) return nullptr;
    belt->setSpeed(kBeltSpeed);
    addChild(belt);
    _rulli.push_back(belt);
    return belt;
}

VagoneRube* BancaRUBENode::createVagone(VagoneRube::EnTipoVagone tipo, const std::string& frontFile,
                                        const std::string& backFile, float x, float y,
                                        float percent) {
    if (!_world) return nullptr;
    VagoneRube* wagon =
        VagoneRube::create(frontFile, rubePoint({x, y}), percent, getScale(), _world.get());
    if (!wagon) return nullptr;
    wagon->setTipoVagone(tipo);
    addChild(wagon);
    // The wagon stays in play when its back picture cannot be made, which is why clear tests for
    // one.
    if (eng::Sprite* back = eng::Sprite::create(backFile)) {
        back->setScale(wagon->getSpriteFront()->getScale());
        back->setAnchorPoint({0.5f, 0});
        wagon->setSpriteBack(back);
        addChild(back, kBackZOrder);
        if (tipo == VagoneRube::VAGONE_LADRO) {
            // The overlay hangs on the back picture, so it shares its place and scale, and starts
            // fully transparent.
            if (eng::Sprite* overlay = eng::Sprite::create(kThiefOverlay)) {
                overlay->setAnchorPoint({0, 0});
                overlay->setPosition(0, 0);
                overlay->setOpacity(0);
                back->addChild(overlay);
            }
        }
    }
    _vagoni.push_back(wagon);
    return wagon;
}

} // namespace capecrew
