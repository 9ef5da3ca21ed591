// Sprite sheets: a sheet that loads adds only frames that lie inside its
// picture; a refused one adds nothing and logs a line naming the file.

#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kSheetPixels = 64;

// The picture every fuzzed sheet is cut from, under the name a sheet called
// "fuzz.plist" uses when it names none.
void addSheetPicture() {
    eng::TextureCache& textures = *eng::Director::getInstance()->getTextureCache();
    if (textures.getTextureForKey("fuzz.png")) return;
    std::vector<uint8_t> pixels(kSheetPixels * kSheetPixels * 4, 0xff);
    textures.addImage(eng::Image::createWithRawData(pixels.data(), kSheetPixels, kSheetPixels),
                      "fuzz.png");
}

bool insideSheet(const eng::Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && r.origin.x >= 0 &&
           r.origin.y >= 0 && r.size.width > 0 && r.size.height > 0 &&
           r.origin.x + r.size.width <= kSheetPixels && r.origin.y + r.size.height <= kSheetPixels;
}

} // namespace

CAPECREW_FUZZ_TARGET(sheet) {
    using namespace capecrew::fuzz;
    setUp();
    addSheetPicture();
    resetLog();
    writeScratch("fuzz.plist", data, size);
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    bool loaded = frames.addSpriteFramesWithFile("fuzz.plist");
    if (!loaded) {
        check(frames.frameCount() == 0, "a refused sheet added frames");
        check(errorLinesNaming("fuzz.plist") >= 1, "a refused sheet logged no line naming it");
    } else {
        check(frames.isSpriteFramesWithFileLoaded("fuzz.plist"), "a loaded sheet is not known");
        std::string error;
        auto root =
            eng::PropertyList::parse(std::string(reinterpret_cast<const char*>(data), size), error);
        check(root.has_value(), "a sheet loaded from a document that does not parse");
        for (const auto& [name, entry] : (*root)["frames"].asDict()) {
            eng::SpriteFrame* frame = frames.getSpriteFrameByName(name);
            if (!frame) continue; // left out with a log line
            eng::Rect pixels = frame->getRectInPixels();
            // A rotated frame's rectangle gives the unrotated size.
            if (frame->isRotated()) std::swap(pixels.size.width, pixels.size.height);
            check(insideSheet(pixels), "a frame lies outside the sheet's picture");
            eng::Vec2 offset = frame->getOffset();
            eng::Size original = frame->getOriginalSize();
            check(std::isfinite(offset.x) && std::isfinite(offset.y) &&
                      std::isfinite(original.width) && std::isfinite(original.height),
                  "a frame's offset or untrimmed size is not finite");
        }
        frames.removeSpriteFramesFromFile("fuzz.plist");
        check(!frames.isSpriteFramesWithFileLoaded("fuzz.plist"), "a removed sheet is still known");
    }
    endRun();
    return 0;
}
