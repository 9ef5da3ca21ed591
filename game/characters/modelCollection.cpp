/*
 * Keeps the list of saved heroes in memory and mirrors it to an XML file. Construction creates the
 * file if needed and loads it; later changes go to the list first, and a save then rewrites the
 * whole document. readHero and serialize are the two halves of the format, so an attribute added
 * to one must be added to the other. The list holds a reference to each hero, and the plain
 * pointers handed out rely on it. A negative id marks a hero that has not been stored yet.
 */
#include "game/characters/modelCollection.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <pugixml.hpp>
#include <sstream>

namespace capecrew {

namespace {

// Channels that are missing or not numeric become 0, so "300,-5" gives 255, 0, 0 and empty text
// gives black.
eng::Color3B parseColor(const std::string& text) {
    long parts[3] = {0, 0, 0};
    std::stringstream stream(text);
    std::string part;
    for (int index = 0; index < 3 && std::getline(stream, part, ','); ++index)
        parts[index] = std::strtol(part.c_str(), nullptr, 10); // atoi is undefined past an int
    // Clamping has to come before the narrowing, or 300 would wrap to 44.
    auto channel = [](long value) { return static_cast<uint8_t>(std::clamp(value, 0L, 255L)); };
    return {channel(parts[0]), channel(parts[1]), channel(parts[2])};
}

std::string formatColor(eng::Color3B color) {
    return std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b);
}

// Layers and gallery places are whole numbers, but a save writes the places
// as floats (a large one as "2.1e+09") and a damaged file may hold "nan" or
// "1e20": read the number as written, drop the fraction, keep it within an int.
int wholeNumberOf(const pugi::xml_attribute& attribute) {
    // A missing attribute gives 0.
    const float value = attribute.as_float(0);
    // A NaN would pass through the clamp unchanged, and converting it to int is undefined.
    if (!std::isfinite(value)) return 0;
    // The limit is one billion because the largest int has no exact float and would round up out
    // of range. So "12.9" gives 12 and "1e20" gives 1000000000.
    return static_cast<int>(std::clamp(value, -1e9f, 1e9f));
}

eng::RefPtr<modelCharacter> readHero(const pugi::xml_node& node) {
    // The new hero starts with one reference, which adopt takes over instead of adding a second.
    // Its name is a fixed one because serialize writes none.
    auto hero = eng::RefPtr<modelCharacter>::adopt(
        new modelCharacter("Mario", node.attribute("idType").as_int(0)));
    hero->setIdObject(node.attribute("id").as_int(0));
    hero->setPuntiEsperienza(node.attribute("puntiEsperienza").as_float(0));
    hero->setGalleryPosition({static_cast<float>(wholeNumberOf(node.attribute("positionX"))),
                              static_cast<float>(wholeNumberOf(node.attribute("positionY")))});
    hero->setCharacterColor(parseColor(node.attribute("color").as_string()));
    hero->setDeleted(node.attribute("deleted").as_bool(false));
    for (const pugi::xpath_node& selected : node.select_nodes("object")) {
        const pugi::xml_node piece = selected.node();
        auto object = eng::RefPtr<modelCharacterObject>::adopt(new modelCharacterObject(
            piece.attribute("idobj").as_int(0), piece.attribute("idcat").as_int(0),
            piece.attribute("x").as_float(0), piece.attribute("y").as_float(0),
            wholeNumberOf(piece.attribute("zorder"))));
        hero->addObject(object);
    }
    return hero;
}

/// True when the element's end tag lies in the text before the damage, so the
/// hero was read whole.
bool endsBefore(const std::string& text, const pugi::xml_node& node, std::ptrdiff_t damageAt) {
    // The offset counts from the start of the parsed buffer, so text must be the very string that
    // was given to load_buffer. A negative value means the position is unknown, and the hero is
    // then not trusted to be whole.
    const std::ptrdiff_t start = node.offset_debug();
    if (start < 0) return false;
    // A hero without pieces is saved as a self-closed element. A closing mark found before the
    // next opening bracket belongs to the hero itself; one found later belongs to a piece or to
    // another hero.
    const std::size_t selfClose = text.find("/>", static_cast<std::size_t>(start));
    const std::size_t firstChild = text.find('<', static_cast<std::size_t>(start) + 1);
    if (!node.first_child() && selfClose != std::string::npos && selfClose < firstChild)
        return static_cast<std::ptrdiff_t>(selfClose) < damageAt;
    // Heroes do not nest, so the first end tag after the start is this hero's own. If it is
    // missing or lies past the damage, the hero is left out rather than read in part.
    const std::size_t endTag = text.find("</character>", static_cast<std::size_t>(start));
    return endTag != std::string::npos && static_cast<std::ptrdiff_t>(endTag) < damageAt;
}

} // namespace

modelCollection::modelCollection()
    : _filePath(eng::FileUtils::getInstance().getWritablePath() + kFileName) {
    openFile();
}

modelCollection::modelCollection(const std::string& filePath) : _filePath(filePath) {
    openFile();
}

// Opening the file here merely tests that it is there. A first save then writes an empty
// collection, so the load that follows has a document to parse.
void modelCollection::openFile() {
    if (std::FILE* file = std::fopen(_filePath.c_str(), "rb")) {
        std::fclose(file);
    } else {
        // This runs inside the constructor, where the virtual getCharacters that saveToFile calls
        // resolves to this class's own version.
        saveToFile();
    }
    loadFromFile();
}

// The heroes are added to the list without clearing it, so a second call on the same collection
// would repeat each of them.
bool modelCollection::loadFromFile() {
    const std::vector<uint8_t> bytes = eng::FileUtils::readWholeFile(_filePath);
    if (bytes.empty()) {
        ENG_LOGW("heroes file %s is empty or unreadable", _filePath.c_str());
        return false;
    }
    const std::string text(bytes.begin(), bytes.end());
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        // Keep the damaged file for the player's sake: the next save must not
        // replace heroes that could still be rescued by hand.
        const std::string keptAs = eng::FileUtils::moveAside(_filePath);
        ENG_LOGE("heroes file %s is damaged (%s at byte %td); kept as %s", _filePath.c_str(),
                 parsed.description(), parsed.offset,
                 keptAs.empty() ? "(could not move)" : keptAs.c_str());
        // After an error pugixml keeps the tree it had built so far, which may end in a half-read
        // hero. endsBefore filters that one out.
        for (const pugi::xpath_node& selected : document.select_nodes("collection/character"))
            if (endsBefore(text, selected.node(), parsed.offset))
                _characters.push_back(readHero(selected.node()));
        return false;
    }
    for (const pugi::xpath_node& selected : document.select_nodes("collection/character"))
        _characters.push_back(readHero(selected.node()));
    return true;
}

// Heroes marked as deleted are written too, flag included, so their places can still be reused
// after the next load.
std::string modelCollection::serialize(const std::vector<modelCharacter*>& heroes) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("collection");
    for (const modelCharacter* hero : heroes) {
        pugi::xml_node node = root.append_child("character");
        node.append_attribute("id") = hero->getIdObject();
        node.append_attribute("idType") = hero->getCharacterTypeId();
        node.append_attribute("puntiEsperienza") = hero->getPuntiEsperienza();
        node.append_attribute("positionX") = hero->getGalleryPosition().x;
        node.append_attribute("positionY") = hero->getGalleryPosition().y;
        node.append_attribute("color") = formatColor(hero->getCharacterColor()).c_str();
        node.append_attribute("deleted") = hero->getDeleted();
        for (const auto& piece : hero->getObjects()) {
            pugi::xml_node object = node.append_child("object");
            object.append_attribute("idobj") = piece->objectId;
            object.append_attribute("idcat") = piece->categoryId;
            object.append_attribute("zorder") = piece->zOrder;
            object.append_attribute("x") = piece->x;
            object.append_attribute("y") = piece->y;
        }
    }
    std::ostringstream out;
    document.save(out, "\t");
    return out.str();
}

bool modelCollection::saveToFile() {
    if (!eng::FileUtils::writeStringAtomically(_filePath, serialize(getCharacters()))) {
        ENG_LOGE("could not write heroes file %s; the heroes stay in memory", _filePath.c_str());
        return false;
    }
    return true;
}

// Works in three steps: a hero with an id replaces the entry with that id, a new hero takes over
// the first deleted entry, and failing that it is appended under a fresh id. Each path ends in a
// save, whose failure is logged but not reported to the caller.
void modelCollection::updateCharacterAndSave(modelCharacter* character) {
    if (!character) return;
    if (character->getIdObject() >= 0) {
        // Entries are matched by id and not by address, since each screen loads its own collection
        // and so has its own hero objects.
        auto stored = std::find_if(_characters.begin(), _characters.end(), [&](const auto& hero) {
            return hero->getIdObject() == character->getIdObject();
        });
        // A stored hero the file no longer holds (the file was replaced or
        // damaged meanwhile) is kept under its id rather than silently lost.
        if (stored != _characters.end())
            *stored = character;
        else
            _characters.emplace_back(character);
        saveToFile();
        return;
    }
    for (auto& hero : _characters) {
        if (hero->getDeleted()) {
            // The id and gallery place are copied before the entry is overwritten, because that
            // may free the old hero. With heroes 1, 2 (deleted) and 3, the new one becomes 2 and
            // stands where 2 stood.
            character->setIdObject(hero->getIdObject());
            character->setGalleryPosition(hero->getGalleryPosition());
            hero = character;
            saveToFile();
            return;
        }
    }
    character->setIdObject(getNewId());
    _characters.emplace_back(character);
    saveToFile();
}

// Ids 3 and 7 give 8: gaps are left alone while there is room above. Starting from 0 keeps the
// result positive even if the stored ids are negative.
int modelCollection::getNewId() const {
    if (_characters.empty()) return 1;
    int largest = 0;
    for (const auto& hero : _characters)
        largest = std::max(largest, hero->getIdObject());
    if (largest < std::numeric_limits<int>::max()) return largest + 1;
    // A file that reached the largest id: the smallest id nobody uses.
    int free = 1;
    // The search ends because the list is finite, so some positive id is free.
    while (getCharacterByID(free))
        ++free;
    return free;
}

// Drops the entry from memory without saving, unlike the deleted flag, which keeps it for reuse.
// Pointers obtained earlier may no longer be valid afterwards.
void modelCollection::removeCharacter(int id) {
    auto found = std::find_if(_characters.begin(), _characters.end(),
                              [id](const auto& hero) { return hero->getIdObject() == id; });
    if (found != _characters.end()) _characters.erase(found);
}

void modelCollection::removeCharacterAndSave(int id) {
    removeCharacter(id);
    saveToFile();
}

// Heroes marked as deleted are found as well, so callers that care must check the flag.
modelCharacter* modelCollection::getCharacterByID(int id) const {
    for (const auto& hero : _characters)
        if (hero->getIdObject() == id) return hero.get();
    return nullptr;
}

std::vector<modelCharacter*> modelCollection::getCharacters() const {
    std::vector<modelCharacter*> heroes;
    heroes.reserve(_characters.size());
    for (const auto& hero : _characters)
        heroes.push_back(hero.get());
    return heroes;
}

} // namespace capecrew
