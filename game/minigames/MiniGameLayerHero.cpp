// The player's hero in a mini-game: a saved hero of the collection chosen at
// random (or a random stand-by father when there is none), rendered whole or
// head only into the texture cache.

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/TextureCache.h"
#include "game/characters/modelCollection.h"
#include "game/dressing/CharacterNode.h"
#include "game/minigames/MiniGameLayer.h"
#include "game/minigames/SuperEroe.h"
#include "game/shell/GameManager.h"

#include <cstdio>

namespace capecrew {

namespace {

constexpr int kStandByType = 4; // the father
constexpr int kCapeCategory = 16;
constexpr int kPropCategory = 18;
constexpr int kBigFlag = 1806;
constexpr int kHeadPictureSize = 200;

/// Where the head picture frames the head of a family member.
struct HeadFrame {
    float x, y, scale;
};

// Picks the offsets and scale that centre the head in the 200 by 200 picture; a type outside 1 to
// 4 gets the default frame, so a valid picture request always results.
HeadFrame headFrameFor(int characterType) {
    switch (characterType) {
    case 1:
        return {103, -70, 0.45f};
    case 2:
        return {103, -80, 0.44f};
    case 3:
        return {103, -150, 0.63f};
    case 4:
        return {101, -165, 0.67f};
    default:
        return {105, -50, 0.55f};
    }
}

} // namespace

// The key depends on the index alone: 7 gives "supereroe-7.png". Even the longest int needs 26
// bytes with its terminator, so the 32-byte buffer never truncates.
std::string MiniGameLayer::heroTextureKey(int index) {
    char key[32];
    std::snprintf(key, sizeof key, "supereroe-%d.png", index);
    return key;
}

SuperEroe* MiniGameLayer::loadSuperEroe() {
    return loadHero(false);
}

SuperEroe* MiniGameLayer::loadTestaSuperEroe() {
    return loadHero(true);
}

// Picks a hero, finds its catalogue entry, draws it through a character node and wraps the cached
// texture in a SuperEroe. Callers must accept nullptr, returned as soon as a step yields nothing.
SuperEroe* MiniGameLayer::loadHero(bool headOnly) {
    GameManager* manager = GameManager::sharedInstance();
    modelPackConfig* catalogue = manager->getCurrentConfig();
    if (!catalogue) {
        ENG_LOGW("mini-game: no catalogue loaded, no hero");
        return nullptr;
    }
    modelCollection collection;
    const std::vector<modelCharacter*> heroes = collection.getCharacters();
    // Holds positions in the full collection, not the heroes themselves, so skipping deleted ones
    // does not shift the index that later names the texture.
    std::vector<int> alive;
    for (std::size_t i = 0; i < heroes.size(); ++i)
        if (!heroes[i]->getDeleted()) alive.push_back(static_cast<int>(i));

    eng::RefPtr<modelCharacter> hero;
    modelCharacterConfig* configuration = nullptr;
    // The stand-by keeps index 0 and so shares its key with the first saved hero.
    int index = 0;
    if (alive.empty()) {
        manager->resetShapesAndColor();
        configuration = catalogue->getModelCharacterConfig(kStandByType);
        if (!configuration) return nullptr;
        hero = eng::RefPtr<modelCharacter>::adopt(
            new modelCharacter("anonymous", configuration->getCurrentCharacterId()));
        hero->createRandomCharacter(eng::Random::next() % 2 == 0 ? 2 : 3);
    } else {
        // With alive holding 0, 2 and 5, a draw whose remainder is 1 picks collection index 2.
        index = alive[eng::Random::next() % alive.size()];
        hero = heroes[static_cast<std::size_t>(index)];
        // The manager's shapes and colours are set before the node is built in both branches:
        // reset for the stand-by, taken from the chosen hero here.
        manager->takeShapesAndColorFrom(*hero);
        configuration = catalogue->getModelCharacterConfig(hero->getCharacterTypeId());
        if (!configuration) {
            ENG_LOGW("mini-game: no family member %d in the catalogue", hero->getCharacterTypeId());
            return nullptr;
        }
    }

    CharacterNode* node = CharacterNode::create(configuration, hero);
    if (!node) return nullptr;
    eng::RefPtr<eng::Image> image;
    if (headOnly) {
        // These pieces must come off before createImage, or they would be drawn into the head
        // picture.
        node->removeAllObjectFromCategory(kCapeCategory);
        node->removeObject(kBigFlag, kPropCategory);
        const HeadFrame frame = headFrameFor(hero->getCharacterTypeId());
        image =
            node->createImage(frame.x, frame.y, kHeadPictureSize, kHeadPictureSize, frame.scale);
    } else {
        image = node->createImage();
    }
    if (!image) return nullptr;
    const std::string key = heroTextureKey(index);
    eng::TextureCache* cache = eng::Director::getInstance()->getTextureCache();
    // Whole and head-only pictures of one hero share this key, so the earlier texture is dropped
    // before the new image is added under it.
    cache->removeTextureForKey(key);
    eng::Texture2D* texture = cache->addImage(image.get(), key);
    return texture ? SuperEroe::create(texture, "", false) : nullptr;
}

} // namespace capecrew
