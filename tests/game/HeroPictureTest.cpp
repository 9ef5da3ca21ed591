// The picture of a hero (what the gallery, the scroller and the mini-games
// show) holds the whole hero: for every family member, body shape and head
// shape, dressed in each of the catalogue's outfits, nothing touches the
// border of the picture.

#include "game/dressing/CharacterNode.h"
#include "game/shell/GameManager.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace capecrew {
namespace {

/// Where the first drawn pixel on the border of image is, or "" when there is none.
std::string firstBorderPixel(const eng::Image& image) {
    const int w = image.getWidth(), h = image.getHeight();
    for (int x = 0; x < w; ++x)
        for (int y : {0, h - 1})
            if (image.getPixel(x, y).a > 0) return std::to_string(x) + "," + std::to_string(y);
    for (int y = 0; y < h; ++y)
        for (int x : {0, w - 1})
            if (image.getPixel(x, y).a > 0) return std::to_string(x) + "," + std::to_string(y);
    return "";
}

/// Puts on the n-th piece (in scroller order, wrapping round) of every dress category.
void dressInOutfit(CharacterNode& node, modelCharacterConfig& config, int n) {
    for (const auto& [id, category] : config.getCategories()) {
        if (category->type != CATEGORY_DRESS) continue;
        const std::map<int, configObject*> pieces = category->getOrderedMap();
        if (pieces.empty()) continue;
        auto it = pieces.begin();
        std::advance(it, n % static_cast<int>(pieces.size()));
        node.loadObject(it->second->id, id);
    }
}

TEST(HeroPicture, EveryMemberShapeAndOutfitFitsItsPicture) {
    test::Harness harness;
    GameManager* game = GameManager::sharedInstance();
    game->resetChoices();
    game->initDressUpModelPackConfig();
    ASSERT_TRUE(game->getCurrentConfig()->findModelCharacterConfig(1));
    for (int member = 1; member <= 4; ++member) {
        modelCharacterConfig* config = game->getCurrentConfig()->getModelCharacterConfig(member);
        const int heads = member == 2 || member == 3 ? 3 : 4;
        for (int body = 100; body <= 102; ++body) {
            for (int head = 700; head < 700 + heads; ++head) {
                game->setCurrentBodyType(body);
                game->setCurrentFaceType(head);
                eng::RefPtr<CharacterNode> node = CharacterNode::create(config);
                node->loadObject(body, 100);
                node->loadObject(head, 106);
                for (int outfit = 0; outfit < 8; ++outfit) {
                    dressInOutfit(*node, *config, outfit);
                    eng::RefPtr<eng::Image> image = node->createImage();
                    ASSERT_TRUE(image);
                    ASSERT_EQ(image->getWidth(), 300);
                    ASSERT_EQ(image->getHeight(), 500);
                    EXPECT_EQ(firstBorderPixel(*image), "")
                        << "member " << member << " body " << body << " head " << head << " outfit "
                        << outfit + 1;
                }
            }
        }
    }
    game->resetChoices();
}

TEST(HeroPicture, TheBackgroundIsClearAndTheTopRowComesFirst) {
    test::Harness harness;
    GameManager* game = GameManager::sharedInstance();
    game->resetChoices();
    game->initDressUpModelPackConfig();
    eng::RefPtr<CharacterNode> node =
        CharacterNode::create(game->getCurrentConfig()->getModelCharacterConfig(1));
    // Only the body.
    for (DressObject* part : node->getParts())
        if (part->getIdCategory() != 100)
            node->removeObject(part->getIdObject(), part->getIdCategory());
    const eng::Vec2 position = node->getPosition();
    const float scale = node->getScale();
    eng::RefPtr<eng::Image> image = node->createImage(150, 200, 300, 500, 0.45f);
    ASSERT_TRUE(image);
    EXPECT_EQ(node->getPosition(), position) << "the node goes back where it was";
    EXPECT_FLOAT_EQ(node->getScale(), scale);
    // The boy's feet are at node y -290 (art/README.md): 200 - 290 x 0.45 = 69.5 points
    // above the bottom, so in a picture stored top row first they end near row 430.
    int lowest = -1;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 300; ++x)
            if (image->getPixel(x, y).a > 0) lowest = y;
    EXPECT_NEAR(lowest, 430, 12);
    EXPECT_EQ(image->getPixel(5, 5), (eng::Color4B{0, 0, 0, 0}));
    game->resetChoices();
}

} // namespace
} // namespace capecrew
