// The mini-game page's characters: the draw bag, the spawn positions and the
// floating score texts.

#include "NUVRO/NUVRO_LabelTTF.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "game/minigames/MiniGameLayer.h"
#include "game/minigames/PositionFile.h"
#include "game/shell/GameManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace capecrew {

namespace {
constexpr float kScoreSeconds = 1.5f;
constexpr int kCharacterTouchPriority = 1;
constexpr float kCharactersPerScreenHeight = 10.0f;

bool samePoint(eng::Vec2 a, eng::Vec2 b) {
    // From 1 upwards neighbouring floats are at least FLT_EPSILON apart, so this amounts to exact
    // equality there. Compare points that come from the same calculation.
    return std::fabs(a.x - b.x) < FLT_EPSILON && std::fabs(a.y - b.y) < FLT_EPSILON;
}
} // namespace

std::vector<PersonaggioData*> MiniGameLayer::getPersonaggiData() const {
    std::vector<PersonaggioData*> records;
    for (const auto& record : personaggiData)
        records.push_back(record.get());
    return records;
}

Personaggio* MiniGameLayer::drawPersonaggio() {
    if (personaggiData.empty()) return nullptr;
    // Each record is equally likely whatever its count: kinds with 3 and 1 left both have one
    // chance in two. The count sets how many times a kind can come up, not how soon.
    const std::size_t index = eng::Random::next() % personaggiData.size();
    PersonaggioData* record = personaggiData[index].get();
    Personaggio* character =
        Personaggio::create(record->getFileName(), record->getFileNameAnim(), _personaggiEvents);
    if (character) {
        character->setNotPassThrough(true);
        character->setOpacity(0);
        character->setDiscardTouchOnAlphaChannel(false);
        if (eng::Sprite* animation = character->getSpriteAnimation())
            animation->setAnchorPoint({0, 0});
        const float height = character->getBoundingBox().size.height;
        // Brings the character to a tenth of the screen height: a 200-high picture on a 1000-high
        // screen is scaled by 0.5.
        if (height > 0)
            character->setScale(getScreenSize().height / height / kCharactersPerScreenHeight);
        character->setPosition(kOffStage, kOffStage);
        character->setSelectorPressed(this, &MiniGameLayer::personaggioClick);
        character->setPriorityTouch(kCharacterTouchPriority);
        // The tag is the draw's serial number. The counter also advances when a picture is
        // missing, so tags may skip values.
        character->setTag(contatorePersonaggi);
        // This reference keeps the character alive until a game adds it to the scene, so the raw
        // pointer returned below stays valid while it is listed.
        personaggi.emplace_back(character);
        character->setPuntiEnergia(static_cast<int>(record->getEnergia()));
        character->setPuntiEsperienza(static_cast<int>(record->getPunteggio()));
        character->setPersonaggioType(record->getPersType());
    }
    // The draw uses up one of the kind even when its picture is missing, so the bag empties.
    // A count of 0 or less leaves the bag too: it would otherwise stay there for ever.
    if (record->getProbabilita() <= 1)
        personaggiData.erase(personaggiData.begin() + static_cast<std::ptrdiff_t>(index));
    else
        record->setProbabilita(record->getProbabilita() - 1);
    ++contatorePersonaggi;
    return character;
}

void MiniGameLayer::loadPersonaggi() {
    // The loop ends because each draw either lowers a count or removes a record.
    while (!personaggiData.empty())
        drawPersonaggio();
}

Personaggio* MiniGameLayer::startPersonaggioOutput() {
    if (personaggiData.empty()) initPersonaggiData();
    // The result is still null when the refill hook added nothing or the picture could not be
    // made.
    Personaggio* character = drawPersonaggio();
    if (!character) return nullptr;
    character->setPosition(toScreen(getFreeRandomPosition()));
    return character;
}

void MiniGameLayer::endPersonaggioOutput(Personaggio* character) {
    auto found = std::find(personaggi.begin(), personaggi.end(), character);
    // A character retired twice must not bring a second one.
    if (!character || found == personaggi.end()) return;
    eng::RefPtr<Personaggio> keep(character); // its own action may be calling
    personaggi.erase(found);
    character->removeFromParentAndCleanup(true);
    // The call is virtual, so a game's override can also add the newcomer to the scene; the
    // returned pointer is not needed here.
    startPersonaggioOutput();
}

// ---------------------------------------------------------------------------
// Positions

void MiniGameLayer::loadPositions(const std::string& fileName) {
    posizioni = readPositionFile(fileName);
}

eng::Vec2 MiniGameLayer::toScreen(eng::Vec2 filePoint) const {
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    const eng::Size space = sfondo ? sfondo->getContentSize() : eng::Size{};
    if (space.width <= 0 || space.height <= 0) return filePoint;
    // With a 1024x768 background and a 2048x1152 window, file point (512, 384) becomes (1024,
    // 576). The content size ignores the stretching scale, so it remains the picture's own size.
    return {filePoint.x * window.width / space.width, filePoint.y * window.height / space.height};
}

eng::Vec2 MiniGameLayer::getFreeRandomPosition() {
    // An empty list has to leave early, as the modulo below would divide by zero.
    if (posizioni.empty()) {
        ENG_LOGW("mini-game %d: no spawn positions to draw from",
                 GameManager::sharedInstance()->getIDMiniGioco());
        return {0, 0};
    }
    auto taken = [this](eng::Vec2 filePoint) {
        // Characters hold screen points while the list holds file points, so the candidate is
        // converted before comparing.
        const eng::Vec2 screen = toScreen(filePoint);
        return std::any_of(personaggi.begin(), personaggi.end(), [screen](const auto& character) {
            return samePoint(screen, character->getStartPosition());
        });
    };
    // This check guarantees that the redraw loop below can end, since it keeps drawing until it
    // hits a free point.
    const bool anyFree = std::any_of(posizioni.begin(), posizioni.end(),
                                     [&](eng::Vec2 point) { return !taken(point); });
    eng::Vec2 pick = posizioni[eng::Random::next() % posizioni.size()];
    if (!anyFree) {
        // Every position is held: the game asked for one too many; the search must end.
        ENG_LOGW("mini-game: every spawn position is taken");
        return pick;
    }
    // Redrawing from the whole list gives each free entry the same chance; with 1 free out of 10
    // it takes about ten draws on average.
    while (taken(pick))
        pick = posizioni[eng::Random::next() % posizioni.size()];
    return pick;
}

// ---------------------------------------------------------------------------
// Floating scores

void MiniGameLayer::showSingleScore(eng::Vec2 position, int value, int fontSize, int minOffset,
                                    int maxOffset, eng::Color3B colour) {
    NUVRO_LabelTTF* label =
        NUVRO_LabelTTF::create(std::to_string(value), standardFont(), static_cast<float>(fontSize),
                               false, {0, 0}, eng::TextHAlignment::Right);
    if (!label) return;
    label->setColor(colour);
    label->setPosition(position);
    addChild(label, kFloatingScoreZOrder);
    // The spread is taken as an unsigned number, as the offsets' difference plus one.
    const uint32_t span = static_cast<uint32_t>(maxOffset) - static_cast<uint32_t>(minOffset) + 1u;
    auto offset = [&] {
        const uint32_t r = eng::Random::next();
        return static_cast<float>(static_cast<int64_t>(minOffset) + (span ? r % span : 0u));
    };
    // Two separate draws let the text drift by different amounts along x and y.
    const float dx = offset();
    const float dy = offset();
    const eng::Vec2 target{position.x + dx, position.y + dy};
    // Move and fade run side by side, then the label removes itself, so the caller has nothing to
    // clean up.
    label->runAction(
        eng::Sequence::create(eng::Spawn::create(eng::MoveTo::create(kScoreSeconds, target),
                                                 eng::FadeOut::create(kScoreSeconds)),
                              eng::RemoveSelf::create()));
}

} // namespace capecrew
