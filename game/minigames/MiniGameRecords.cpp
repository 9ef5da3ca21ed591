#include "game/minigames/MiniGameRecords.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>

namespace capecrew {

namespace {

constexpr const char* kRoot = "record";
constexpr const char* kEntry = "minigioco";

std::string serialize(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "\t");
    return out.str();
}

bool writeDocument(const std::string& path, const pugi::xml_document& document) {
    if (eng::FileUtils::writeStringAtomically(path, serialize(document))) return true;
    ENG_LOGE("could not write records file %s (%s); the old file is untouched", path.c_str(),
             eng::FileUtils::lastError().c_str());
    return false;
}

/// True when the element was read whole: its end lies before the damage.
bool endsBefore(const std::string& text, const pugi::xml_node& entry, std::ptrdiff_t damageAt) {
    const std::ptrdiff_t start = entry.offset_debug();
    if (start < 0) return false;
    const std::size_t close = text.find('>', static_cast<std::size_t>(start));
    if (close == std::string::npos) return false;
    if (close > 0 && text[close - 1] == '/') return static_cast<std::ptrdiff_t>(close) < damageAt;
    const std::size_t endTag = text.find("</minigioco>", close);
    return endTag != std::string::npos && static_cast<std::ptrdiff_t>(endTag) < damageAt;
}

/// The records of a file into document (a "record" root). Returns false when the file was
/// damaged: it has been moved aside, document holds what could be rescued and must be written.
bool loadDocument(const std::string& path, pugi::xml_document& document) {
    document.reset();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        document.append_child(kRoot);
        return true;
    }
    const std::vector<uint8_t> bytes = eng::FileUtils::readWholeFile(path);
    const std::string text(bytes.begin(), bytes.end());
    pugi::xml_document read;
    const pugi::xml_parse_result parsed = read.load_buffer(text.data(), text.size());
    if (parsed && read.child(kRoot)) {
        document.reset(read);
        return true;
    }
    // Damaged (or not a records file at all): keep it for the player, rescue whole entries.
    const std::string keptAs = eng::FileUtils::moveAside(path);
    ENG_LOGE("records file %s is damaged (%s); kept as %s", path.c_str(),
             parsed ? "no record root" : parsed.description(),
             keptAs.empty() ? "(could not move)" : keptAs.c_str());
    pugi::xml_node root = document.append_child(kRoot);
    const std::ptrdiff_t damageAt = parsed ? 0 : parsed.offset;
    for (const pugi::xpath_node& selected : read.select_nodes("record/minigioco")) {
        const pugi::xml_node entry = selected.node();
        if (!endsBefore(text, entry, damageAt)) continue;
        if (!entry.attribute("id") || !entry.attribute("score")) continue;
        root.append_copy(entry);
    }
    return false;
}

/// The first entry whose id is written exactly as the game's id in decimal.
pugi::xml_node findEntry(const pugi::xml_node& root, int miniGameId) {
    const std::string id = std::to_string(miniGameId);
    for (pugi::xml_node entry = root.child(kEntry); entry; entry = entry.next_sibling(kEntry))
        if (std::string_view(entry.attribute("id").as_string()) == id) return entry;
    return {};
}

} // namespace

std::string MiniGameRecords::defaultPath() {
    return eng::FileUtils::getInstance().getWritablePath() + kFileName;
}

bool MiniGameRecords::createEmpty(const std::string& path) {
    pugi::xml_document document;
    document.append_child(kRoot);
    return writeDocument(path, document);
}

int MiniGameRecords::bestScore(const std::string& path, int miniGameId) {
    const std::vector<uint8_t> bytes = eng::FileUtils::readWholeFile(path);
    pugi::xml_document document;
    if (bytes.empty() || !document.load_buffer(bytes.data(), bytes.size())) return 0;
    return findEntry(document.child(kRoot), miniGameId).attribute("score").as_int(0);
}

MiniGameRecords::Outcome MiniGameRecords::submit(const std::string& path, int miniGameId,
                                                 int score) {
    pugi::xml_document document;
    const bool intact = loadDocument(path, document);
    pugi::xml_node root = document.child(kRoot);
    pugi::xml_node entry = findEntry(root, miniGameId);
    const bool appended = !entry;
    if (appended) {
        entry = root.append_child(kEntry);
        entry.append_attribute("id") = miniGameId;
        entry.append_attribute("score") = 0;
    }
    Outcome outcome;
    outcome.previousBest = entry.attribute("score").as_int(0);
    outcome.isRecord = score > outcome.previousBest;
    if (outcome.isRecord) {
        pugi::xml_attribute best = entry.attribute("score");
        if (!best) best = entry.append_attribute("score");
        best = score;
        writeDocument(path, document);
    } else if (!intact) {
        // The rescued records go back into a sound file; a game without a best gets no entry.
        if (appended) root.remove_child(entry);
        writeDocument(path, document);
    }
    return outcome;
}

} // namespace capecrew
