// Sprite sheets and animation lists: frames with rectangles, rotation,
// trimming offsets and untrimmed sizes; bad frames left out with a log line;
// corrupt files refused without a crash; the animations a sheet or a list
// carries; picture names that try to leave the asset folders.

#include "engine/core/FileUtils.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/PropertyList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace capecrew::test {
namespace {

using eng::AnimationCache;
using eng::SpriteFrameCache;

// The 8 x 8 picture of fixtures/render/sheet.plist: "plain" red at the top
// left; "rotated" (2 x 4, green top half with a yellow top-left pixel, blue
// bottom half) stored turned clockwise at (4, 0); "trimmed" white at (0, 4).
eng::Color4B sheetPixel(int x, int y) {
    // Rows count downwards from the top, and each frame on the left fills a 4 x 4 quarter of the
    // picture.
    if (x < 4 && y < 4) return kRed;
    if (x < 4) return kWhite;
    // Lying on its side, the 2 x 4 frame takes up four columns and two rows: x from 4 to 7, y from
    // 0 to 1.
    if (y < 2) {
        int sx = x - 4, sy = y; // stored (sx, sy) holds the original (sy, 3 - sx)
        // Stored (7, 0) gives sx 3 and sy 0, hence the original (0, 0), the yellow corner. Stored
        // (4, 0) gives the original (0, 3), in the blue half.
        int ox = sy, oy = 3 - sx;
        if (ox == 0 && oy == 0) return kYellow;
        return oy < 2 ? kGreen : kBlue;
    }
    return kClear;
}

// Puts the sheet's picture into the texture cache under the name the tests look up, so its pixels
// come from sheetPixel and not from an image file. Graphics are not switched off here, because
// some tests read back drawn pixels.
class Sheet : public ::testing::Test {
  protected:
    Sheet() : h({.assets = false}) {
        // Lets the tests name the fixture lists without a folder.
        eng::FileUtils::getInstance().addSearchPath(std::string(CAPECREW_TEST_FIXTURES) +
                                                    "/render");
        eng::Director::getInstance()
            ->getTextureCache()
            ->addImage(makeImage(8, 8, sheetPixel), "sheet_picture.png")
            ->setAliasTexParameters(); // exact pixels: the frames touch without padding
    }
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    Harness h;
};

TEST_F(Sheet, FramesCarryRectRotationOffsetAndSourceSize) {
    // Has to exist before the load, since that is when the bad frames are reported.
    LogCapture log;
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));
    EXPECT_EQ(frames.frameCount(), 3u);
    struct Expected {
        const char* name;
        eng::Rect rect;
        bool rotated;
        eng::Vec2 offset;
        eng::Size original;
    };
    // The rotated frame's rectangle keeps the upright size of 2 x 4, although its pixels cover 4 x
    // 2 in the picture. The trimmed one is a 4 x 4 picture inside an 8 x 8 original, moved one
    // right and one down from the centre.
    const Expected expected[] = {
        {"plain.png", {0, 0, 4, 4}, false, {0, 0}, {4, 4}},
        {"rotated.png", {4, 0, 2, 4}, true, {0, 0}, {2, 4}},
        {"trimmed.png", {0, 4, 4, 4}, false, {1, -1}, {8, 8}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        eng::SpriteFrame* frame = frames.getSpriteFrameByName(e.name);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->getRect(), e.rect);
        EXPECT_EQ(frame->isRotated(), e.rotated);
        EXPECT_EQ(frame->getOffset(), e.offset);
        EXPECT_EQ(frame->getOriginalSize(), e.original);
        EXPECT_EQ(
            frame->getTexture(),
            eng::Director::getInstance()->getTextureCache()->getTextureForKey("sheet_picture.png"));
    }
    // Frames that cannot be shown are left out, each named in the log.
    EXPECT_EQ(frames.getSpriteFrameByName("outside.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("badrect.png"), nullptr);
    // Counted after the lookups above, so asking for a missing frame must not add a second line
    // with its name.
    EXPECT_EQ(log.count("outside.png"), 1);
    EXPECT_EQ(log.count("badrect.png"), 1);
}

TEST_F(Sheet, RotatedFrameShowsUpright) {
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("rotated.png");
    ASSERT_TRUE(sprite);
    // The size is that of the upright frame, so code that lays out sprites need not know about the
    // rotation.
    EXPECT_EQ(sprite->getContentSize(), (eng::Size{2, 4}));
    sprite->setPosition(200, 200);
    sprite->setScale(20); // covers (180, 160)-(220, 240); a picture pixel is 20 points
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(sprite);
    h.run(scene);
    struct Probe {
        eng::Vec2 at;
        eng::Color4B expected;
    };
    // Here y points up, so the top picture row lies between 220 and 240. The point (185, 205) is
    // 35 below the top edge, which puts it in the second row, still green. The point (225, 200) is
    // just past the right edge at 220; a frame drawn lying down would reach x 240 and cover it.
    for (Probe p :
         {Probe{{185, 235}, kYellow}, Probe{{215, 235}, kGreen}, Probe{{185, 205}, kGreen},
          Probe{{215, 170}, kBlue}, Probe{{185, 170}, kBlue}, Probe{{225, 200}, kBlack}})
        EXPECT_TRUE(nearRgb(h.pixel(p.at), p.expected))
            << "at " << p.at.x << "," << p.at.y << ": " << h.pixel(p.at);
}

TEST_F(Sheet, TrimmedFrameSitsAtItsOffsetInsideTheUntrimmedSize) {
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), (eng::Size{8, 8}));
    sprite->setPosition(200, 200);
    // The offset (1, -1) times 20 moves the picture's centre from (200, 200) to (220, 180), and
    // the 4 x 4 picture reaches 40 points each way from there.
    sprite->setScale(20); // content (120, 120)-(280, 280); picture (180, 140)-(260, 220)
    // The box follows the untrimmed size, 8 times 20 on each side, and not the smaller visible
    // picture.
    EXPECT_EQ(sprite->getBoundingBox(), (eng::Rect{120, 120, 160, 160}));
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(sprite);
    h.run(scene);
    // The first two probes lie 5 points inside opposite corners of the picture. The next two lie 5
    // points beyond its left and top edges but still inside the content size, where the background
    // must show through.
    EXPECT_TRUE(nearRgb(h.pixel({185, 145}), kWhite)) << h.pixel({185, 145});
    EXPECT_TRUE(nearRgb(h.pixel({255, 215}), kWhite)) << h.pixel({255, 215});
    EXPECT_TRUE(nearRgb(h.pixel({175, 200}), kBlack)) << h.pixel({175, 200});
    EXPECT_TRUE(nearRgb(h.pixel({200, 225}), kBlack)) << h.pixel({200, 225});
}

TEST_F(Sheet, SheetRegistersItsAnimationsLeavingOutMissingFrames) {
    LogCapture log;
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));
    eng::Animation* blink = AnimationCache::getInstance().getAnimation("blink");
    ASSERT_TRUE(blink);
    ASSERT_EQ(blink->getFrameCount(), 2u);
    // The animation refers to the very frame objects in the cache, not to copies of them.
    EXPECT_EQ(blink->getFrames()[0].get(), frames.getSpriteFrameByName("plain.png"));
    EXPECT_EQ(blink->getFrames()[1].get(), frames.getSpriteFrameByName("trimmed.png"));
    EXPECT_FLOAT_EQ(blink->getDelayPerUnit(), 0.25f);
    // Two frames of 0.25 make 0.5; the three loops are not counted in the duration.
    EXPECT_FLOAT_EQ(blink->getDuration(), 0.5f);
    EXPECT_EQ(blink->getLoops(), 3u);
    // An animation is not registered when none of its frames can be found.
    EXPECT_EQ(AnimationCache::getInstance().getAnimation("nothing_left"), nullptr);
    EXPECT_EQ(log.count("gone.png"), 2);
}

TEST_F(Sheet, AnimationListLoadsItsSheetsAndUnloadsOnlyItsOwn) {
    AnimationCache& animations = AnimationCache::getInstance();
    ASSERT_TRUE(animations.addAnimationsWithFile("wave.plist"));
    // The test never loads the sheet itself, so the animation list must have brought it in.
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("sheet.plist"));
    eng::Animation* wave = animations.getAnimation("wave");
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->getFrameCount(), 2u);
    EXPECT_EQ(wave->getLoops(), 1u); // the default
    EXPECT_TRUE(animations.getAnimation("blink"));

    animations.removeAnimationsFromFile("wave.plist");
    EXPECT_EQ(animations.getAnimation("wave"), nullptr);
    // The sheet registered blink, so removing the list that pulled the sheet in must leave it
    // alone.
    EXPECT_TRUE(animations.getAnimation("blink"));
    // The sheet's frames need their own removal. Afterwards the cache is empty and the sheet no
    // longer counts as loaded.
    frames.removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(frames.frameCount(), 0u);
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("sheet.plist"));
}

TEST_F(Sheet, WithoutATextureNameThePictureIsThePlistNameWithPng) {
    // Registered under the name the loader has to work out by itself: unnamed.plist with its
    // ending changed to png.
    eng::Director::getInstance()->getTextureCache()->addImage(
        makeImage(2, 2, [](int, int) { return kBlue; }), "unnamed.png");
    ASSERT_TRUE(frames.addSpriteFramesWithFile("unnamed.plist"));
    eng::SpriteFrame* solo = frames.getSpriteFrameByName("solo.png");
    ASSERT_TRUE(solo);
    EXPECT_EQ(solo->getTexture(),
              eng::Director::getInstance()->getTextureCache()->getTextureForKey("unnamed.png"));
    EXPECT_EQ(solo->getOriginalSize(), (eng::Size{2, 2}));
}

TEST_F(Sheet, PictureNamesThatLeaveTheAssetFoldersAreRefused) {
    LogCapture log;
    // The whole sheet is refused, not just the picture, so no frame is left without a texture.
    EXPECT_FALSE(frames.addSpriteFramesWithFile("escaping.plist"));
    EXPECT_EQ(frames.frameCount(), 0u);
    // At least one line must quote the refused name; the exact number is left open.
    EXPECT_GE(log.count("../secret.png"), 1);
}

TEST_F(Sheet, CorruptFilesAreRefusedWithOneLineAndAddNothing) {
    // Three good frames are in place first, so the count checked after each bad file shows both
    // that nothing was added and that nothing was lost.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));
    struct Case {
        const char* name;
        const char* text;
    };
    // In the bad number case the frames dictionary is valid and the fault sits under an unrelated
    // key, yet the file is still refused as a whole.
    const Case cases[] = {
        {"truncated", "<plist version=\"1.0\"><dict><key>frames</key><dict><key>a.png"},
        {"not a plist", "<html><body>hello</body></html>"},
        {"key without value", "<plist><dict><key>frames</key></dict></plist>"},
        {"frames not a dict", "<plist><dict><key>frames</key><string>x</string></dict></plist>"},
        {"bad number", "<plist><dict><key>frames</key><dict/><key>n</key><integer>1x</integer>"
                       "</dict></plist>"},
        {"empty", ""},
        {"binary", "\x01\x02\xff\xfe\x00garbage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = h.dataDir() + "corrupt.plist";
        // Replaces the text of the previous case, and closes the stream at once so that the
        // loaders see every byte.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        // A new capture for each case, so the count of two starts from zero every time.
        LogCapture log;
        EXPECT_FALSE(frames.addSpriteFramesWithFile(path));
        EXPECT_FALSE(AnimationCache::getInstance().addAnimationsWithFile(path));
        EXPECT_EQ(log.count("corrupt.plist"), 2); // one line for each attempt
        // A failed file must not be remembered as loaded.
        EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded(path));
        EXPECT_EQ(frames.frameCount(), 3u);
    }
    // A file that does not exist is treated like a corrupt one: refused, with one line that names
    // it.
    LogCapture log;
    EXPECT_FALSE(frames.addSpriteFramesWithFile("no_such_sheet.plist"));
    EXPECT_EQ(log.count("no_such_sheet.plist"), 1);
}

TEST(SheetText, RectPointAndSizeStrings) {
    struct Case {
        const char* text;
        bool ok;
        eng::Rect rect;
    };
    // Spaces between the parts are allowed. What fails is a wrong number of values, a value that
    // is not a number, missing inner braces or an empty string.
    const Case rects[] = {
        {"{{2,2},{64,80}}", true, {2, 2, 64, 80}},
        {"{ {1.5, -2}, {3, 4} }", true, {1.5f, -2, 3, 4}},
        {"{{1,2},{3}}", false, {}},
        {"{{1,2},{3,4,5}}", false, {}},
        {"{{1,2},{3,x}}", false, {}},
        {"{1,2,3,4}", false, {}},
        {"", false, {}},
    };
    for (const Case& c : rects) {
        SCOPED_TRACE(c.text);
        eng::Rect rect;
        EXPECT_EQ(eng::PropertyList::parseRect(c.text, rect), c.ok);
        // After a failed parse the contents of the rectangle are not checked, so callers should go
        // by the returned flag.
        if (c.ok) {
            EXPECT_EQ(rect, c.rect);
        }
    }
    eng::Vec2 point;
    EXPECT_TRUE(eng::PropertyList::parsePoint("{-3,0.5}", point));
    EXPECT_EQ(point, (eng::Vec2{-3, 0.5f}));
    // The nesting must match the type: a point takes exactly one pair of braces, and a size
    // without braces is refused below.
    EXPECT_FALSE(eng::PropertyList::parsePoint("{{1,2}}", point));
    eng::Size size;
    EXPECT_TRUE(eng::PropertyList::parseSize("{64,80}", size));
    EXPECT_EQ(size, (eng::Size{64, 80}));
    EXPECT_FALSE(eng::PropertyList::parseSize("64,80", size));
}

} // namespace
} // namespace capecrew::test
