// Drawing into a render texture and reading it back: exact pixels for a
// known quad (position, colour, premultiplied alpha), the clear colour, rows
// top first, a 1 x 1 target, and the texture shown upright as a sprite.

#include "engine/render/RenderTexture.h"
#include "engine/core/Director.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace capecrew::test {
namespace {

// Draws node into a fresh width x height target cleared to transparent black.
eng::RefPtr<eng::Image> render(eng::Node* node, int width, int height) {
    eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create(width, height);
    EXPECT_TRUE(target);
    if (!target) return nullptr;
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(node);
    target->end();
    return target->readImage();
}

TEST(RenderTexture, KnownQuadReadsBackPixelExactWithPremultipliedAlpha) {
    Harness h;
    // A 4 x 2 point rectangle at (2, 3) from the bottom-left of an 8 x 8 target,
    // red at half opacity.
    eng::LayerColor* quad = eng::LayerColor::create({255, 0, 0, 128}, 4, 2);
    quad->setPosition(2, 3);
    eng::RefPtr<eng::Image> image = render(quad, 8, 8);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->getWidth(), 8);
    ASSERT_EQ(image->getHeight(), 8);
    EXPECT_TRUE(image->hasPremultipliedAlpha());
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Rows come top first: points y 3..4 are rows 3..4 from the top.
            bool inside = x >= 2 && x < 6 && y >= 8 - 5 && y < 8 - 3;
            eng::Color4B expected = inside ? eng::Color4B{128, 0, 0, 128} : kClear;
            EXPECT_EQ(image->getPixel(x, y), expected) << "pixel " << x << "," << y;
        }
    }
}

TEST(RenderTexture, ClearColourIsStoredPremultiplied) {
    Harness h;
    eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create(3, 2);
    ASSERT_TRUE(target);
    target->beginWithClear(0, 0, 1, 0.5f);
    target->end();
    eng::RefPtr<eng::Image> image = target->readImage();
    EXPECT_TRUE(near(image->getPixel(2, 1), {0, 0, 128, 128})) << image->getPixel(2, 1);
    // A PNG holds straight alpha: the encoded picture decodes to full blue at half alpha.
    std::vector<uint8_t> png = image->encodePng();
    eng::RefPtr<eng::Image> decoded = eng::Image::create();
    ASSERT_TRUE(decoded->initWithImageData(png.data(), png.size()));
    EXPECT_TRUE(near(decoded->getPixel(0, 0), {0, 0, 255, 128})) << decoded->getPixel(0, 0);
}

TEST(RenderTexture, OnePixelTargetReadsTheColourUnderAPoint) {
    Harness h;
    // A picture with four coloured quadrants; reading the pixel at a local
    // point by moving the sprite so that the point lands on the target's pixel.
    eng::Sprite* sprite = eng::Sprite::createWithTexture(makeTexture(4, 4, [](int x, int y) {
        if (y < 2) return x < 2 ? kRed : kGreen; // top row first
        return x < 2 ? kBlue : kYellow;
    }));
    ASSERT_TRUE(sprite);
    sprite->setAnchorPoint({0, 0});
    struct Case {
        eng::Vec2 local;
        eng::Color4B expected;
    };
    for (Case c : {Case{{0.5f, 3.5f}, kRed}, Case{{3.5f, 3.5f}, kGreen}, Case{{0.5f, 0.5f}, kBlue},
                   Case{{3.5f, 0.5f}, kYellow}}) {
        sprite->setPosition(-c.local + eng::Vec2{0.5f, 0.5f});
        eng::RefPtr<eng::Image> image = render(sprite, 1, 1);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getPixel(0, 0), c.expected) << c.local.x << "," << c.local.y;
    }
}

TEST(RenderTexture, ItsTextureShowsUprightAsASprite) {
    Harness h;
    // Mark the top-left corner of a 20 x 20 target green, the rest blue.
    eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create(20, 20);
    ASSERT_TRUE(target);
    eng::LayerColor* corner = eng::LayerColor::create({0, 255, 0, 255}, 5, 5);
    corner->setPosition(0, 15);
    target->beginWithClear(0, 0, 1, 1);
    target->drawNode(corner);
    target->end();
    EXPECT_EQ(target->readImage()->getPixel(1, 1), kGreen);

    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* shown = eng::Sprite::createWithTexture(target->getTexture());
    shown->setAnchorPoint({0, 0});
    shown->setPosition(100, 100);
    shown->setScale(4); // covers (100, 100)-(180, 180)
    scene->addChild(shown);
    target->setPosition(300, 300); // and the render texture as a node, centred there
    scene->addChild(target);
    h.run(scene);
    EXPECT_TRUE(nearRgb(h.pixel({105, 175}), kGreen)) << h.pixel({105, 175});
    EXPECT_TRUE(nearRgb(h.pixel({105, 105}), kBlue)) << h.pixel({105, 105});
    EXPECT_TRUE(nearRgb(h.pixel({175, 175}), kBlue)) << h.pixel({175, 175});
    EXPECT_TRUE(nearRgb(h.pixel({291, 309}), kGreen)) << h.pixel({291, 309});
    EXPECT_TRUE(nearRgb(h.pixel({291, 291}), kBlue)) << h.pixel({291, 291});
}

TEST(RenderTexture, DrawingIntoATargetMidFrameLeavesTheWindowDrawingIntact) {
    Harness h;
    // A node that renders into a target while the window frame is being drawn.
    class Snapshotter : public eng::Node {
      public:
        static Snapshotter* create() { return eng::createAutoreleased<Snapshotter>(); }
        void draw(eng::Renderer&, const eng::AffineTransform&) override {
            eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create(4, 4);
            eng::RefPtr<eng::LayerColor> fill = eng::LayerColor::create({0, 0, 255, 255}, 4, 4);
            target->beginWithClear(0, 0, 0, 0);
            target->drawNode(fill);
            target->end();
            seen = target->readImage()->getPixel(2, 2);
        }
        eng::Color4B seen{};
    };
    eng::Scene* scene = eng::Scene::create();
    eng::LayerColor* before = eng::LayerColor::create({255, 0, 0, 255}, 50, 50);
    scene->addChild(before);
    Snapshotter* snapshotter = Snapshotter::create();
    scene->addChild(snapshotter);
    eng::LayerColor* after = eng::LayerColor::create({0, 255, 0, 255}, 50, 50);
    after->setPosition(100, 0);
    scene->addChild(after);
    h.run(scene);
    EXPECT_EQ(snapshotter->seen, kBlue);
    EXPECT_TRUE(nearRgb(h.pixel({25, 25}), kRed)) << h.pixel({25, 25});
    EXPECT_TRUE(nearRgb(h.pixel({125, 25}), kGreen)) << h.pixel({125, 25});
    EXPECT_TRUE(nearRgb(h.pixel({75, 25}), kBlack)) << h.pixel({75, 25});
}

} // namespace
} // namespace capecrew::test
