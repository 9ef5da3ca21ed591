// Pictures by name: loading twice gives one texture, missing files are
// reported once, unused textures can be dropped; PNG and JPEG files decode
// to the pixels that were written.

#include "engine/render/TextureCache.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/harness/Harness.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

namespace capecrew::test {
namespace {

// The cache is looked up on each call instead of being kept in a variable, because each test boots
// its own harness.
eng::TextureCache& cache() {
    return *eng::Director::getInstance()->getTextureCache();
}

// Writes a small PNG with a transparent corner into the test's data folder.
std::string writePicture(const Harness& h, const std::string& name) {
    // The transparent corner has a colour other than black on purpose. If alpha were multiplied in
    // on the way to the file or back, 10, 20, 30 would become 0, 0, 0, and the PNG test would
    // notice.
    eng::Image* image = makeImage(3, 2, [](int x, int y) {
        return x == 0 && y == 0 ? eng::Color4B{10, 20, 30, 0} : eng::Color4B{200, 100, 50, 128};
    });
    std::string path = h.dataDir() + name;
    // EXPECT and not ASSERT: the fatal macros return without a value, which does not compile in a
    // function that returns a string.
    EXPECT_TRUE(image->saveToFile(path));
    return path;
}

TEST(TextureCache, SameNameGivesTheSameTexture) {
    Harness h({.assets = false});
    std::string path = writePicture(h, "picture.png");
    eng::Texture2D* first = cache().addImage(path);
    ASSERT_TRUE(first);
    // Compares pointers, so a second texture with the same pixels would fail.
    EXPECT_EQ(cache().addImage(path), first);
    EXPECT_EQ(cache().getTextureForKey(path), first);
    EXPECT_EQ(first->getPixelsWide(), 3);
    EXPECT_EQ(first->getPixelsHigh(), 2);
    EXPECT_EQ(first->getContentSize(), (eng::Size{3, 2}));
    EXPECT_EQ(cache().textureCount(), 1u);
}

TEST(TextureCache, MissingOrUndecodableFileIsNullAndLoggedOnce) {
    Harness h({.assets = false});
    std::string garbage = h.dataDir() + "garbage.png";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the cache reads it.
    std::ofstream(garbage, std::ios::binary) << "this is not a picture";
    for (const std::string& name : {std::string("missing.png"), garbage}) {
        SCOPED_TRACE(name);
        // A new capture for each name, so the counts below cover this name's three attempts alone.
        LogCapture log;
        EXPECT_EQ(cache().addImage(name), nullptr);
        EXPECT_EQ(cache().addImage(name), nullptr);
        EXPECT_EQ(eng::Sprite::create(name), nullptr);
        // Three failed loads, the last one by way of Sprite::create, leave one line in total. The
        // next check makes sure that this line names the file.
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.count(name), 1);
    }
    EXPECT_EQ(cache().textureCount(), 0u);
}

TEST(TextureCache, RemovingUnusedKeepsTexturesInUse) {
    Harness h({.assets = false});
    cache().addImage(makeImage(1, 1, [](int, int) { return kRed; }), "kept");
    cache().addImage(makeImage(1, 1, [](int, int) { return kBlue; }), "dropped");
    // The sprite is in no scene, so this RefPtr is what keeps it alive over the step below, and
    // with it the texture it uses.
    eng::RefPtr<eng::Sprite> user =
        eng::Sprite::createWithTexture(cache().getTextureForKey("kept"));
    // Without this frame the pool's references would still count as uses, and "dropped" would
    // survive the call below.
    h.step(); // the autorelease pool lets go of the new textures
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().getTextureForKey("kept"), user->getTexture());
    EXPECT_EQ(cache().getTextureForKey("dropped"), nullptr);

    // An image under a key replaces the texture kept there.
    eng::Texture2D* replaced =
        cache().addImage(makeImage(2, 2, [](int, int) { return kGreen; }), "kept");
    // The sprite goes on holding the old texture, so the key and the sprite now lead to two
    // different objects.
    EXPECT_NE(replaced, user->getTexture());
    EXPECT_EQ(cache().getTextureForKey("kept"), replaced);
    cache().removeTextureForKey("kept");
    EXPECT_EQ(cache().getTextureForKey("kept"), nullptr);
    // The width tells them apart: 1 is the first picture, while the replacement was 2 wide.
    EXPECT_EQ(user->getTexture()->getPixelsWide(), 1); // still alive for its sprite
}

TEST(TextureCache, APageThatLeavesTakesItsPicturesWithIt) {
    Harness h({.graphics = false, .assets = false});
    const std::string shared = writePicture(h, "shared.png");
    // One picture for each situation: shown by both pages, by the leaving page alone, and by the
    // arriving page alone.
    const std::string oldOnly = writePicture(h, "old.png");
    const std::string newOnly = writePicture(h, "new.png");
    eng::Scene* old = eng::Scene::create();
    old->addChild(eng::Sprite::create(shared));
    old->addChild(eng::Sprite::create(oldOnly));
    h.run(old);
    // Several frames go by so that the pool's references are gone and only the running page still
    // uses the pictures.
    h.step(3);
    ASSERT_NE(cache().getTextureForKey(oldOnly), nullptr) << "kept while its page runs";

    eng::Scene* next = eng::Scene::create();
    // The sprite for the new page is made while the old page still runs, so the shared picture has
    // a user throughout the switch.
    next->addChild(eng::Sprite::create(shared));
    next->addChild(eng::Sprite::create(newOnly));
    eng::Director::getInstance()->replaceScene(next);
    // A single frame has to do both the switch and the dropping of pictures.
    h.step();
    EXPECT_EQ(cache().getTextureForKey(oldOnly), nullptr) << "the page that left drops its own";
    EXPECT_NE(cache().getTextureForKey(shared), nullptr) << "a picture both pages show stays";
    EXPECT_NE(cache().getTextureForKey(newOnly), nullptr);
    // The cache's own hold is not a use: with no page change, nothing is dropped.
    ASSERT_NE(cache().addImage(oldOnly), nullptr);
    // No sprite uses the reloaded picture and the pool has been emptied, so it would be lost here
    // if unused textures were dropped on ordinary frames.
    h.step(3);
    EXPECT_NE(cache().getTextureForKey(oldOnly), nullptr) << "loaded ahead of use, kept";
}

TEST(TextureCache, PngKeepsStraightAlphaAndJpegDecodes) {
    Harness h({.assets = false});
    // The RefPtr keeps the autoreleased image for the rest of the test, which changes it in place
    // step by step.
    eng::RefPtr<eng::Image> png = eng::Image::createWithFile(writePicture(h, "alpha.png"));
    ASSERT_TRUE(png);
    EXPECT_FALSE(png->hasPremultipliedAlpha());
    EXPECT_EQ(png->getPixel(0, 0), (eng::Color4B{10, 20, 30, 0}));
    EXPECT_EQ(png->getPixel(2, 1), (eng::Color4B{200, 100, 50, 128}));
    png->premultiplyAlpha();
    // 200 x 128 / 255 is 100, 100 gives 50 and 50 gives 25; alpha itself stays at 128.
    EXPECT_EQ(png->getPixel(2, 1), (eng::Color4B{100, 50, 25, 128}));
    png->flipVertically();
    // The picture has two rows, so the flip moves the corner from (0, 0) to (0, 1). Its alpha of 0
    // has already turned its colour to 0.
    EXPECT_EQ(png->getPixel(0, 1), (eng::Color4B{0, 0, 0, 0}));

    // A JPEG written by SDL_image: a flat colour survives within JPEG's error.
    eng::Image* flat = makeImage(16, 16, [](int, int) { return eng::Color4B{40, 160, 220, 255}; });
    // SDL does not copy the pixels: the surface points into the image's own data, so the image
    // must outlive it, and SDL_FreeSurface leaves that data alone. The pitch is 16 pixels x 4
    // bytes = 64 bytes a row.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(flat->getData(), 16, 16, 32, 16 * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    std::string jpeg = h.dataDir() + "flat.jpg";
    ASSERT_EQ(IMG_SaveJPG(surface, jpeg.c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    eng::RefPtr<eng::Image> decoded = eng::Image::createWithFile(jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->getWidth(), 16);
    EXPECT_TRUE(near(decoded->getPixel(8, 8), {40, 160, 220, 255}, 4)) << decoded->getPixel(8, 8);
}

} // namespace
} // namespace capecrew::test

namespace capecrew::test {
namespace {

TEST(TextureCache, WithoutAGlContextTexturesKeepTheirSizeForLayout) {
    Harness h({.graphics = false, .assets = false});
    // Tests of logic alone may run with no context current: simulate that.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    // Window and context are both remembered, as SDL needs the pair to make the context current
    // again.
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    SDL_GL_MakeCurrent(window, nullptr);
    eng::Texture2D* texture = cache().addImage(makeImage(6, 4, [](int, int) { return kRed; }), "k");
    eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
    // Restored before the first ASSERT, since a failing one returns from the test and would leave
    // the harness to shut down with no context. If none was current to begin with, there is
    // nothing to restore.
    if (window && context) SDL_GL_MakeCurrent(window, context);
    ASSERT_TRUE(texture);
    // 0 is the name GL never gives to a texture object, so nothing was uploaded, yet the size is
    // still known.
    EXPECT_EQ(texture->getName(), 0u);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), (eng::Size{6, 4}));
}

} // namespace
} // namespace capecrew::test
