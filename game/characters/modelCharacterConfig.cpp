/*
 * Turns the category elements of one character into owned categories and pieces, then answers
 * lookups on them by id, by position and by default flag. loadCharacter reads each category first,
 * because its level and difflevel serve as fallbacks for the pieces read after it. The file prefix
 * must be set before loading, since it is joined to the picture names at that moment. objectsById
 * owns the pieces, while objectsByOrder and the lookups hand out plain pointers into the same
 * storage, which end when a category is replaced or unloaded.
 */
#include "game/characters/modelCharacterConfig.h"

#include <pugixml.hpp>
#include <set>

namespace capecrew {

namespace {

// The match is exact and case-sensitive; an absent attribute arrives as empty text and so ends as
// a background category, like an unknown word.
int categoryTypeOf(const char* text) {
    const std::string type = text;
    if (type == "dress") return CATEGORY_DRESS;
    if (type == "body") return CATEGORY_BODY;
    if (type == "model") return CATEGORY_MODEL;
    return CATEGORY_BACKGROUND;
}

std::unique_ptr<configCategory> readCategory(const pugi::xml_node& node) {
    auto category = std::make_unique<configCategory>();
    category->id = node.attribute("id").as_int(0);
    category->level = node.attribute("level").as_int(1);
    category->x = node.attribute("x").as_float(0);
    // The plain value has to be read before its variants because it is their fallback: x="40" with
    // x_cg="55" and no x_ca gives 40, 40 and 55.
    category->x_ca = node.attribute("x_ca").as_float(category->x);
    category->x_cg = node.attribute("x_cg").as_float(category->x);
    category->y = node.attribute("y").as_float(0);
    category->y_ca = node.attribute("y_ca").as_float(category->y);
    category->y_cg = node.attribute("y_cg").as_float(category->y);
    category->iconFile = node.attribute("fileicon").as_string();
    category->difflevel = node.attribute("difflevel").as_int(1);
    // A category that says nothing holds a single piece at a time; CharacterNode::loadObject
    // clears such a category before it dresses a new piece.
    category->onlyOne = node.attribute("onlyone").as_bool(true);
    category->hideList = node.attribute("idhide").as_string();
    category->type = categoryTypeOf(node.attribute("type").as_string());
    return category;
}

std::unique_ptr<configObject> readObject(const pugi::xml_node& node, const configCategory& category,
                                         const std::string& filePrefix) {
    auto object = std::make_unique<configObject>();
    // A piece without an id is stored under -1, a value that CharacterNode::getObjectPart refuses,
    // so it cannot be dressed.
    object->id = node.attribute("id").as_int(-1);
    object->categoryId = category.id;
    object->ownerId = node.attribute("idowner").as_int(-1);
    object->order = node.attribute("order").as_int(-1);
    object->frontFile = node.attribute("file1").as_string();
    object->backFile = node.attribute("file2").as_string();
    // The layers fall back in a chain, so level1 must be set before level2. In a category of level
    // 5, a piece with level1="8" alone gets 8 and 8, and a piece with neither gets 5 and 5.
    object->level1 = node.attribute("level1").as_int(category.level);
    object->level2 = node.attribute("level2").as_int(object->level1);
    // The plain offsets are whole design units; the shape variants may be fractional.
    object->offsetx = static_cast<float>(node.attribute("offsetx").as_int(0));
    object->offsetx_ca = node.attribute("offsetx_ca").as_float(object->offsetx);
    object->offsetx_cg = node.attribute("offsetx_cg").as_float(object->offsetx);
    object->offsety = static_cast<float>(node.attribute("offsety").as_int(0));
    object->offsety_ca = node.attribute("offsety_ca").as_float(object->offsety);
    object->offsety_cg = node.attribute("offsety_cg").as_float(object->offsety);
    object->isDefault = node.attribute("default").as_bool(false);
    object->radius = node.attribute("radius").as_int(9);
    object->difflevel = node.attribute("difflevel").as_int(category.difflevel);
    object->scale = node.attribute("scale").as_float(1);
    object->animation = node.attribute("animation").as_bool(false);
    object->soundName = node.attribute("soundname").as_string();
    object->hideList = node.attribute("idhide").as_string();
    // An empty name has to stay empty: getObjectPart takes it to mean that the piece has no such
    // part, and a bare prefix would look like a picture.
    if (!object->frontFile.empty()) object->frontFile = filePrefix + object->frontFile;
    if (!object->backFile.empty()) object->backFile = filePrefix + object->backFile;
    return object;
}

} // namespace

void modelCharacterConfig::loadCharacter(const pugi::xpath_node_set& categoryNodes) {
    for (const pugi::xpath_node& selected : categoryNodes) {
        const pugi::xml_node node = selected.node();
        std::unique_ptr<configCategory> category = readCategory(node);
        // The reference is taken before the move below. It stays valid because the move hands over
        // the pointer and leaves the category at its address.
        configCategory& stored = *category;
        // A repeated category id replaces the earlier category together with its pieces.
        _categories[stored.id] = std::move(category);
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            std::unique_ptr<configObject> object = readObject(child, stored, _filePrefix);
            if (object->isDefault) stored.hasDefaults = true;
            configObject* raw = object.get();
            stored.objectsById[raw->id] = std::move(object);
            // Pieces without an order read as -1 and stay out of this index. When two pieces share
            // an order, the later one takes the entry.
            if (raw->order > 0) stored.objectsByOrder[raw->order] = raw;
        }
        // A repeated object id replaced (and freed) an earlier piece: drop
        // order entries that still point at it, comparing addresses only.
        std::set<const configObject*> live;
        for (const auto& entry : stored.objectsById)
            live.insert(entry.second.get());
        std::erase_if(stored.objectsByOrder,
                      [&live](const auto& entry) { return live.count(entry.second) == 0; });
    }
}

void modelCharacterConfig::unloadCharacter() {
    _categories.clear();
}

// Positions are cached as ids, not pointers, so a position whose category has since gone gives
// nullptr through getCategoryById. Call it after loading, because categories added after the first
// call do not join the list.
configCategory* modelCharacterConfig::getCategoryByIndex(int index) {
    if (!_indexCache) {
        _indexCache.emplace();
        for (const auto& entry : _categories)
            _indexCache->push_back(entry.first);
    }
    if (index < 0 || index >= static_cast<int>(_indexCache->size())) return nullptr;
    return getCategoryById((*_indexCache)[static_cast<std::size_t>(index)]);
}

configCategory* modelCharacterConfig::getCategoryById(int id) const {
    auto found = _categories.find(id);
    return found == _categories.end() ? nullptr : found->second.get();
}

int modelCharacterConfig::getDressCategoryCount() const {
    int count = 0;
    for (const auto& entry : _categories)
        if (entry.second->type == CATEGORY_DRESS) ++count;
    return count;
}

// The list is not cleared first, and the pointers put in it still belong to this catalogue.
void modelCharacterConfig::getDefaultObjects(std::vector<configObject*>& list) const {
    for (const auto& category : _categories)
        for (const auto& object : category.second->objectsById)
            if (object.second->isDefault) list.push_back(object.second.get());
}

configObject* modelCharacterConfig::findObjectAnywhere(int objectId) const {
    for (const auto& category : _categories) {
        auto found = category.second->objectsById.find(objectId);
        if (found != category.second->objectsById.end()) return found->second.get();
    }
    return nullptr;
}

} // namespace capecrew
