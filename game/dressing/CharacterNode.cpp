/*
 * Dresses a hero on screen from catalogue pieces and turns the result back into a model or a
 * picture. Each piece becomes a front part and, if it has a second picture, a back part, both
 * children of this node. loadObject is the way in: it clears what must leave, builds the parts
 * through getObjectPart, then applies hiding, colour and layer. The child list is the only record
 * of what is worn, so removal, visibility and createModel all search it. Shapes and body colour
 * come from GameManager when a part is built, so a change there shows after reloadCharacter.
 */
#include "game/dressing/CharacterNode.h"

#include "NUVRO/NUVRO_Bridge.h"
#include "engine/core/Director.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "game/characters/configCategory.h"
#include "game/shell/GameManager.h"

#include <algorithm>

namespace capecrew {

namespace {

constexpr float kDesignWidth = 560.0f;
// Catalogue positions are in design units, two to each node point.
constexpr float kDesignToNode = 0.5f;
/// Pieces smaller than this (points) react on their whole rectangle.
constexpr float kSmallPiece = 50.0f;
/// Touch priority of a part: higher layers are served first.
constexpr int kTouchPriorityBase = 90;

/// The file name with suffix before its four-character extension, or "" when too short.
std::string variantName(const std::string& file, const std::string& suffix) {
    // The check also keeps the subtraction below from wrapping around. For "hat.png" and "_CG" the
    // result is "hat_CG.png".
    if (file.size() < 4) return "";
    return file.substr(0, file.size() - 4) + suffix + file.substr(file.size() - 4);
}

std::string bodySuffix(int bodyShape) {
    if (bodyShape == kBodyShapeLarge) return "_CG";
    if (bodyShape == kBodyShapeTall) return "_CA";
    return "";
}

// Shape 703 is the one case that depends on the character: 4 has a suffix of its own. A shape not
// listed gives no suffix, which makes chooseVariant skip the head variant.
std::string headSuffix(int headShape, int characterId) {
    switch (headShape) {
    case 701:
        return "_TM";
    case 702:
        return "_TG";
    case 703:
        return characterId == 4 ? "_TQ" : "_TL";
    default:
        return "";
    }
}

/// The body variant if it is in the bundle, else the head variant if it is,
/// else the plain name; the two are never combined.
std::string chooseVariant(const std::string& file, const std::string& body,
                          const std::string& head) {
    // For "hat.png" with "_CG" and "_TM", the order tried is "hat_CG.png", "hat_TM.png",
    // "hat.png". The plain name is returned unchecked, so a missing picture shows up later, when
    // the sprite is created.
    NUVRO_Bridge* bridge = NUVRO_Bridge::sharedBridge();
    if (!body.empty()) {
        std::string variant = variantName(file, body);
        if (!variant.empty() && bridge->existBundleFile(variant)) return variant;
    }
    if (!head.empty()) {
        std::string variant = variantName(file, head);
        if (!variant.empty() && bridge->existBundleFile(variant)) return variant;
    }
    return file;
}

bool hides(const DressObject& part, int categoryId) {
    const std::vector<int>& list = part.getHideList();
    return std::find(list.begin(), list.end(), categoryId) != list.end();
}

} // namespace

// A node that fails to initialise is deleted here, before autorelease, so it is not released
// twice. A successful one must be retained or added to a parent to live on.
CharacterNode* CharacterNode::create(modelCharacterConfig* configuration, modelCharacter* model) {
    auto* node = new CharacterNode();
    if (!node->initWithConfiguration(configuration, model)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CharacterNode* CharacterNode::create(modelCharacterConfig* configuration) {
    return create(configuration, nullptr);
}

// The factor depends on the proportions alone, whichever way the window is turned, while the base
// uses the actual width. A 1120 by 840 window has ratio 1.33 and gives 2 * 0.7 = 1.4; 1120 by 630
// has ratio 1.78 and gives 2 * 0.9 = 1.8. A side of zero counts as ratio 1.
float CharacterNode::scaleForWindow(eng::Size window) {
    const float longer = std::max(window.width, window.height);
    const float shorter = std::min(window.width, window.height);
    const float ratio = shorter > 0 ? longer / shorter : 1.0f;
    const float factor = ratio < 1.43f ? 0.7f : (ratio < 1.69f ? 0.79f : 0.9f);
    return window.width / kDesignWidth * factor;
}

bool CharacterNode::initWithConfiguration(modelCharacterConfig* configuration,
                                          modelCharacter* model) {
    if (!configuration || !Node::init()) return false;
    _screenSize = eng::Director::getInstance()->getWinSize();
    setScale(scaleForWindow(_screenSize));
    _configuration = configuration;
    _touchEnabled = true;
    // The defaults go on first and the model's pieces after them, so in a category that holds one
    // piece the saved choice replaces the default. Both steps need _configuration to be set.
    loadDefaultObject();
    if (model) {
        // The saved places are not used: every piece goes where the current shapes put it.
        for (const auto& piece : model->getObjects())
            loadObject(piece->objectId, piece->categoryId);
    }
    return true;
}

void CharacterNode::loadDefaultObject() {
    std::vector<configObject*> defaults;
    _configuration->getDefaultObjects(defaults);
    for (const configObject* object : defaults)
        loadObject(object->id, object->categoryId);
}

std::vector<DressObject*> CharacterNode::getParts() const {
    std::vector<DressObject*> parts;
    // The sort comes first because the result keeps the order of the child list.
    sortChildrenIfNeeded();
    for (const auto& child : getChildren()) {
        if (auto* part = dynamic_cast<DressObject*>(child.get())) parts.push_back(part);
    }
    return parts;
}

// The result is a separate list, so callers can remove children while walking it. Walking the
// child list itself would break as soon as a part was taken off.
template <class Pred> std::vector<DressObject*> CharacterNode::partsWhere(Pred pred) const {
    std::vector<DressObject*> parts = getParts();
    parts.erase(
        std::remove_if(parts.begin(), parts.end(), [&](DressObject* part) { return !pred(*part); }),
        parts.end());
    return parts;
}

// Builds a new, unattached sprite on each call; it does not look up a part already worn. It
// returns nullptr for negative ids, an unknown category or piece, a piece without that picture, or
// a picture that cannot be made into a sprite.
DressObject* CharacterNode::getObjectPart(int objectId, int categoryId, int part) {
    if (objectId < 0 || categoryId < 0) return nullptr;
    const configCategory* category = _configuration->getCategoryById(categoryId);
    if (!category) return nullptr;
    auto found = category->objectsById.find(objectId);
    if (found == category->objectsById.end()) return nullptr;
    const configObject& object = *found->second;

    GameManager* game = GameManager::sharedInstance();
    const int bodyShape = game->getCurrentBodyType();
    const std::string body = bodySuffix(bodyShape);
    const std::string head =
        headSuffix(game->getCurrentFaceType(), _configuration->getCurrentCharacterId());
    // The category gives the base place and the piece shifts it, each with its own value for the
    // body shape. An anchor of 200 and an offset of 30 give 115 node points.
    const eng::Vec2 finalPosition{
        (category->anchorXForBody(bodyShape) + object.offsetXForBody(bodyShape)) * kDesignToNode,
        (category->anchorYForBody(bodyShape) + object.offsetYForBody(bodyShape)) * kDesignToNode};

    const bool front = part == PART_FRONT;
    const std::string& file = front ? object.frontFile : object.backFile;
    // This is the normal way out for the back part of a piece that has a front picture alone.
    if (file.empty()) return nullptr;
    DressObject* sprite = DressObject::create(chooseVariant(file, body, head));
    if (!sprite) return nullptr;

    sprite->setFinalLayer(front ? object.level1 : object.level2);
    sprite->setDeleteNotAllow(category->hasDefaults);
    sprite->setFinalPosition(finalPosition);
    sprite->setRadius(object.radius);
    sprite->setIdObject(object.id);
    sprite->setIdCategory(category->id);
    sprite->setDep_idOwner(object.ownerId);
    sprite->setDiscardTouchOnAlphaChannel(true);
    sprite->setNotPassThrough(!category->hasDefaults);
    // The final layer must be set before this line reads it. Layer 12 gives 78 and layer 3 gives
    // 87.
    sprite->setPriorityTouch(kTouchPriorityBase - sprite->getFinalLayer());
    // The lists of the piece and of its category are merged on the part, so the rest of this class
    // has one list to check.
    for (int id : parseIdList(object.hideList))
        sprite->getHideList().push_back(id);
    for (int id : parseIdList(category->hideList))
        sprite->getHideList().push_back(id);
    // This block must follow the general touch settings above, since it overrides the pass-through
    // value given to categories with defaults.
    if (category->type == CATEGORY_BODY) {
        // The body and the head are chosen with the shape buttons, never picked up.
        sprite->setNotPassThrough(true);
        if (front) sprite->setEnabled(false);
    }
    // One short side is enough: a 40 by 120 piece reacts on its whole rectangle. It has to follow
    // the setting above that it reverses.
    const eng::Rect box = sprite->getBoundingBox();
    if (box.size.width < kSmallPiece || box.size.height < kSmallPiece)
        sprite->setDiscardTouchOnAlphaChannel(false);
    return sprite;
}

// Front and back are tinted by separate lists: category 100 is in both, 9 appears here alone, and
// 8 and 10 appear only in tintsBackPart. A category in neither keeps the colours of its pictures.
bool CharacterNode::tintsFrontPart(int categoryId) {
    switch (categoryId) {
    case 100:
    case 103:
    case 105:
    case 106:
    case 9:
        return true;
    default:
        return false;
    }
}

bool CharacterNode::tintsBackPart(int categoryId) {
    return categoryId == 100 || categoryId == 10 || categoryId == 8;
}

// Either part may be null, as many pieces have no back. The colour is read now, so parts already
// worn keep the old one until they are rebuilt.
void CharacterNode::tintParts(DressObject* front, DressObject* back, int categoryId) const {
    const eng::Color3B color = GameManager::sharedInstance()->getCurrentBodyColor();
    if (front && tintsFrontPart(categoryId)) front->setColor(color);
    if (back && tintsBackPart(categoryId)) back->setColor(color);
}

// Puts a piece on, replacing what it excludes. The steps depend on their order: marked parts go
// first so that they cannot hide the newcomer, and old pieces leave before the new parts are
// added, or the removal would take the new ones too.
void CharacterNode::loadObject(int objectId, int categoryId) {
    deleteZombie();
    bool visible = true;
    // The check runs against what is worn before any replacement. A match does not refuse the
    // piece; it is still added, but starts invisible.
    for (DressObject* part : getParts()) {
        if (hides(*part, categoryId)) visible = false;
    }
    // The same piece may already be on, as in reloadCharacter, and a category that allows several
    // pieces would otherwise end up with it twice.
    removeObject(objectId, categoryId);
    const configCategory* category = _configuration->getCategoryById(categoryId);
    if (!category) return;
    if (category->onlyOne) removeAllObjectFromCategory(categoryId);

    eng::RefPtr<DressObject> front = getObjectPart(objectId, categoryId, PART_FRONT);
    // A piece without a front part adds nothing, not even its back. What was removed above stays
    // removed.
    if (!front) return;
    eng::RefPtr<DressObject> back = getObjectPart(objectId, categoryId, PART_BACK);
    // This happens before the new parts are attached, so a piece does not hide itself even when
    // its list names its own category.
    for (int hidden : front->getHideList())
        setCategoryVisible(hidden, false);

    for (DressObject* part : {front.get(), back.get()}) {
        if (!part) continue;
        part->setSelectorPressed(this, &CharacterNode::pressedDress);
        part->setSelectorRelease(this, &CharacterNode::releaseDress);
    }
    tintParts(front, back, categoryId);
    front->setPosition(front->getFinalPosition());
    front->setVisible(visible);
    addChild(front, front->getFinalLayer());
    if (back) {
        // createModel skips parts with this flag; without it a piece with two pictures would be
        // recorded twice.
        back->setIsBackObject(true);
        back->setPosition(back->getFinalPosition());
        back->setVisible(visible);
        addChild(back, back->getFinalLayer());
    }
}

// Makes a loose copy of a piece that is not attached to this node and takes no touches. With two
// parts the back is the root and the front its child, so the caller handles one sprite in either
// case.
DressObject* CharacterNode::getObject(int objectId, int categoryId) {
    DressObject* front = getObjectPart(objectId, categoryId, PART_FRONT);
    if (!front) return nullptr;
    DressObject* back = getObjectPart(objectId, categoryId, PART_BACK);
    tintParts(front, back, categoryId);
    front->removeFromDispatcher();
    if (!back) {
        // The copy is not a child of this node and would not inherit its scale, so the scale is
        // set directly.
        front->setScale(getScaleX(), getScaleY());
        return front;
    }
    back->removeFromDispatcher();
    // Worn, both parts are centred on the same place; the copy keeps them so
    // even when the two pictures have different sizes.
    const eng::Size backSize = back->getContentSize();
    front->setAnchorPoint({0.5f, 0.5f});
    // Child positions count from the parent's lower left corner: on a 100 by 80 back picture, the
    // centre is at 50, 40.
    front->setPosition(backSize.width * 0.5f, backSize.height * 0.5f);
    // The front part of the copy keeps drawing above the back part.
    back->addChild(front, 1);
    // Scaling the root is enough, because the front part inherits it as a child.
    back->setScale(getScaleX(), getScaleY());
    back->setIsBackObject(true);
    return back;
}

// The pointer to the pressed part is cleared before the removal, which may free the part and leave
// releaseDress with a dangling pointer.
void CharacterNode::takeOff(DressObject* part) {
    if (_currentObject == part) _currentObject = nullptr;
    part->stopAllActions();
    removeChild(part, true);
}

void CharacterNode::removeObject(int objectId, int categoryId) {
    for (DressObject* part : partsWhere([&](const DressObject& p) {
             return p.getIdObject() == objectId && p.getIdCategory() == categoryId;
         }))
        takeOff(part);
}

// Empties a category and also takes off pieces elsewhere that need an owner from it. If piece 12
// is worn here and piece 40 names 12 as its owner, 40 leaves as well.
void CharacterNode::removeAllObjectFromCategory(int categoryId) {
    const std::vector<DressObject*> inCategory =
        partsWhere([&](const DressObject& p) { return p.getIdCategory() == categoryId; });
    std::vector<DressObject*> dependants;
    for (const DressObject* owner : inCategory) {
        for (DressObject* part : partsWhere([&](const DressObject& p) {
                 return p.getDep_idOwner() == owner->getIdObject();
             })) {
            // The front and back of an owner share one id, so the same dependant turns up once for
            // each of them.
            if (std::find(dependants.begin(), dependants.end(), part) == dependants.end())
                dependants.push_back(part);
        }
    }
    // These references keep the parts alive until the loop below is done with them. Dependants
    // leave before their owners.
    std::vector<eng::RefPtr<DressObject>> leaving(dependants.begin(), dependants.end());
    for (DressObject* part : inCategory) {
        // A part that belongs to this category and also depends on a piece in it is already on the
        // list.
        if (std::find(dependants.begin(), dependants.end(), part) == dependants.end())
            leaving.emplace_back(part);
    }
    for (const eng::RefPtr<DressObject>& part : leaving) {
        if (part->getParent() != this) continue;
        // What the leaving piece had hidden is shown again. The list is read before takeOff, while
        // the part is still attached.
        for (int hidden : part->getHideList())
            setCategoryVisible(hidden, true);
        takeOff(part);
    }
}

// Only marks the parts; they stay attached until the next loadObject sweeps them away through
// deleteZombie. Until then createModel no longer counts them as worn pieces.
void CharacterNode::makeZombie(int objectId, int categoryId) {
    for (DressObject* part : partsWhere([&](const DressObject& p) {
             return p.getIdObject() == objectId && p.getIdCategory() == categoryId;
         }))
        part->setToDelete(true);
}

void CharacterNode::deleteZombie() {
    for (DressObject* part : partsWhere([](const DressObject& p) { return p.getToDelete(); }))
        takeOff(part);
}

void CharacterNode::setCategoryVisible(int categoryId, bool visible) {
    for (DressObject* part :
         partsWhere([&](const DressObject& p) { return p.getIdCategory() == categoryId; })) {
        part->setVisible(visible);
        // The part also lets go of its current touch, with -1 meaning none, so that a touch in
        // progress does not stay tied to it after the change.
        part->setCurrTouchId(-1);
    }
}

void CharacterNode::visibleCategory(int categoryId, bool visible) {
    setCategoryVisible(categoryId, visible);
}

void CharacterNode::visibleObject(int objectId, bool visible) {
    for (DressObject* part :
         partsWhere([&](const DressObject& p) { return p.getIdObject() == objectId; })) {
        part->setVisible(visible);
        part->setCurrTouchId(-1);
    }
}

// Tells whether a part with this id is attached, front or back. A piece made invisible by another
// one's hide list still counts.
bool CharacterNode::isVisible(int objectId) const {
    return !partsWhere([&](const DressObject& p) { return p.getIdObject() == objectId; }).empty();
}

// The location is in world coordinates and is brought into this node's space, where the final
// positions are kept. The radius is a percentage of a length: with a length of 800, radius 9
// accepts distances under 72.
bool CharacterNode::isInFinalPosition(DressObject* piece, eng::Vec2 location) const {
    if (!piece) return false;
    const eng::Vec2 local = convertToNodeSpace(location);
    const float distance = local.distance(piece->getFinalPosition());
    // The length is the height of the window's top right corner as seen from this node, so it
    // depends on the node's position as well as its scale.
    const float length = convertToNodeSpace({_screenSize.width, _screenSize.height}).y;
    return distance < length * static_cast<float>(piece->getRadius()) / 100.0f;
}

// Records what is worn now, one entry per piece, with its current position and layer. The caller
// shares ownership through the returned pointer.
eng::RefPtr<modelCharacter> CharacterNode::createModel() const {
    auto model = eng::RefPtr<modelCharacter>::adopt(
        new modelCharacter("anonymous", _configuration->getCurrentCharacterId()));
    for (DressObject* part : getParts()) {
        if (!part->getToDelete() && !part->getIsBackObject()) {
            auto piece = eng::RefPtr<modelCharacterObject>::adopt(new modelCharacterObject(
                part->getIdObject(), part->getIdCategory(), part->getPositionX(),
                part->getPositionY(), part->getLocalZOrder()));
            model->addObject(piece);
        }
        // Hide lists are taken from each part, back parts included, so a category can appear in
        // the result more than once.
        for (int hidden : part->getHideList())
            model->getHiddenCategories().push_back(hidden);
    }
    model->setCharacterColor(GameManager::sharedInstance()->getCurrentBodyColor());
    return model;
}

// Takes a snapshot first because loadObject changes the children while the loop runs. Each piece
// is then rebuilt with the current shapes and colour, at its catalogue place and not where it was.
void CharacterNode::reloadCharacter() {
    eng::RefPtr<modelCharacter> model = createModel();
    for (const auto& piece : model->getObjects())
        loadObject(piece->objectId, piece->categoryId);
}

// Draws this node into an off-screen target by moving and scaling the node itself for a moment. If
// the target cannot be made, it returns nullptr before anything has been changed.
eng::RefPtr<eng::Image> CharacterNode::createImage(float x, float y, int width, int height,
                                                   float scale) {
    eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create(width, height);
    if (!target) return nullptr;
    // Both scales are kept separately, since setScale(scale) below overwrites the two of them with
    // one value.
    const float scaleX = getScaleX(), scaleY = getScaleY();
    const eng::Vec2 position = getPosition();
    setScale(scale);
    setPosition(x, y);
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(this);
    target->end();
    setScale(scaleX, scaleY);
    setPosition(position);
    // The flush comes before readImage so that drawing still waiting in the renderer is in the
    // target when it is read.
    if (eng::Renderer* renderer = eng::Director::getInstance()->getRenderer()) renderer->flush();
    // The image is read top row first, as pictures are stored.
    return eng::RefPtr<eng::Image>(target->readImage());
}

float CharacterNode::imageScaleForType(int characterTypeId) {
    switch (characterTypeId) {
    case 2:
        return 0.40f;
    case 3:
    case 4:
        return 0.55f;
    default:
        return 0.45f;
    }
}

eng::RefPtr<eng::Image> CharacterNode::createImage() {
    // The node's origin is placed halfway across the 300 wide picture and at 200 of its 500
    // height.
    return createImage(150, 200, 300, 500,
                       imageScaleForType(_configuration->getCurrentCharacterId()));
}

// The parts stay on screen and merely stop receiving touches. Pieces loaded afterwards are not
// covered.
void CharacterNode::disableAllTouchDetection() {
    for (DressObject* part : getParts())
        part->removeFromDispatcher();
}

void CharacterNode::pressedDress(eng::Ref* sender) {
    // While touches are switched off the press is ignored and the current part stays as it was. A
    // sender that is not a DressObject clears it.
    if (_touchEnabled) _currentObject = dynamic_cast<DressObject*>(sender);
}

void CharacterNode::releaseDress(eng::Ref* sender) {
    if (_currentObject) _currentObject->setCurrTouchId(-1);
    _currentObject = nullptr;
    // A part pressed while another became the current one must not keep the
    // finished touch either, or it would never take a touch again.
    if (auto* part = dynamic_cast<DressObject*>(sender)) part->setCurrTouchId(-1);
}

} // namespace capecrew
