#include "NUVRO/NUVRO_LabelTTF.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"

namespace {

/// The shadow every label of the game casts when asked: black, faint, down-left.
constexpr eng::Color4B kShadowColor{0, 0, 0, 100};
constexpr eng::Size kShadowOffset{-2, -2};

/// The system font's file, or the description's alternative face when the
/// machine has no font for these scripts ("" when neither exists).
std::string systemFontFor(const _csFont& font) {
    std::string path = eng::Font::systemFontPath();
    if (path.empty()) {
        path = eng::FileUtils::getInstance().fullPathForFilename(font.altFile);
        ENG_LOGW("label: no system font installed, using %s", font.altFile.c_str());
    }
    return path;
}

} // namespace

NUVRO_LabelTTF* NUVRO_LabelTTF::create(const std::string& text, const _csFont& font, float size,
                                       bool shadow) {
    return create(text, font, size, shadow, {}, eng::TextHAlignment::Center,
                  eng::TextVAlignment::Top);
}

NUVRO_LabelTTF* NUVRO_LabelTTF::create(const std::string& text, const _csFont& font, float size,
                                       bool shadow, eng::Size dimensions,
                                       eng::TextHAlignment hAlign) {
    return create(text, font, size, shadow, dimensions, hAlign, eng::TextVAlignment::Top);
}

NUVRO_LabelTTF* NUVRO_LabelTTF::create(const std::string& text, const _csFont& font, float size,
                                       bool shadow, eng::Size dimensions,
                                       eng::TextHAlignment hAlign, eng::TextVAlignment vAlign) {
    const bool system = isOriental(eng::currentLanguageType());
    const std::string path = system
                                 ? systemFontFor(font)
                                 : eng::FileUtils::getInstance().fullPathForFilename(font.mainFile);
    if (path.empty()) {
        ENG_LOGE("label: font file %s not found", (system ? font.altFile : font.mainFile).c_str());
        return nullptr;
    }
    auto* label = new NUVRO_LabelTTF();
    if (!label->initWithFont(text, path, size, dimensions, hAlign, vAlign)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    label->_vOffset = system ? 0.0f : font.mainVOffset * size;
    if (shadow) label->enableShadow(kShadowColor, kShadowOffset, 0);
    return label;
}
