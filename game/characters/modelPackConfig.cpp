/*
 * Loads one pack of the catalogue and builds a modelCharacterConfig for each character in it.
 * loadData finds and reads the file, then loadFromText parses it and picks out the pack with
 * XPath. Old characters are dropped before anything new is read, so pointers obtained from the
 * lookups do not outlive a load that goes past the early return.
 */
#include "game/characters/modelPackConfig.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

#include <pugixml.hpp>
#include <stdexcept>

namespace capecrew {

void modelPackConfig::loadData(int configurationId, int packageId) {
    // Asking again for the current pack leaves the characters, and pointers to them, untouched.
    if (configurationId == _configurationId && packageId == _packageId) return;
    cleanData();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(kFileName);
    const std::string xml = path.empty() ? std::string() : files.getStringFromFile(path);
    if (xml.empty()) {
        ENG_LOGE("catalogue %s is missing or empty: no characters", kFileName);
        return;
    }
    loadFromText(xml, configurationId, packageId, path);
}

void modelPackConfig::loadFromText(const std::string& xml, int configurationId, int packageId,
                                   const std::string& sourceName) {
    cleanData();
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        ENG_LOGE("catalogue %s: %s at byte %td: no characters", sourceName.c_str(),
                 parsed.description(), parsed.offset);
        return;
    }
    // The ids are recorded only after a successful parse; a parse error returns above with the
    // previous ids still in place.
    _configurationId = configurationId;
    _packageId = packageId;

    // The path narrows by configuration and then by pack, and is extended below to reach the
    // categories. If nothing matches, the loop does not run and the pack is empty.
    const std::string pack = "configuration[@id='" + std::to_string(configurationId) +
                             "']/pack[@id='" + std::to_string(packageId) + "']/character";
    for (const pugi::xpath_node& selected : document.select_nodes(pack.c_str())) {
        const pugi::xml_node node = selected.node();
        const int characterId = node.attribute("id").as_int(0);
        // The path is rebuilt from the number, so the id must be written plainly: "07" reads as 7,
        // but the filter for 7 does not match it and the character gets no categories.
        const std::string categories =
            pack + "[@id='" + std::to_string(characterId) + "']/category";
        auto character = std::make_unique<modelCharacterConfig>();
        character->setCurrentCharacterId(characterId);
        // This must come before loadCharacter, which joins the prefix to each picture name as it
        // reads.
        character->setfilePrefix(node.attribute("fileprefix").as_string());
        character->loadCharacter(document.select_nodes(categories.c_str()));
        _characters[characterId] = std::move(character);
    }
}

modelCharacterConfig* modelPackConfig::getModelCharacterConfig(int characterId) const {
    modelCharacterConfig* found = findModelCharacterConfig(characterId);
    if (!found)
        throw std::out_of_range("the catalogue has no character " + std::to_string(characterId));
    return found;
}

modelCharacterConfig* modelPackConfig::findModelCharacterConfig(int characterId) const {
    auto found = _characters.find(characterId);
    return found == _characters.end() ? nullptr : found->second.get();
}

void modelPackConfig::cleanData() {
    _characters.clear();
}

} // namespace capecrew
