#include "NUVRO/NUVRO_LabelTTF.h"

#include "NUVRO/NUVRO_ReportOnce.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"

#include <vector>

namespace {

/// The shadow every label of the game casts when asked: black, faint, down-left.
constexpr eng::Color4B kShadowColor{0, 0, 0, 100};
constexpr eng::Size kShadowOffset{-2, -2};

/// One face a label may be drawn in: a file of the game's assets ("" for the
/// device's system font) and the vertical factor that sets it on the common line.
struct Face {
    std::string file;
    float vFactor = 0;

    /// Its full path, "" when it is not there. Looked up only when the face is
    /// tried: a label in the game's own face pays for no fallback.
    std::string path() const {
        return file.empty() ? eng::Font::systemFontPath()
                            : eng::FileUtils::getInstance().fullPathForFilename(file);
    }
    std::string name() const { return file.empty() ? "the system font" : file; }
};

/// The faces to try, best first. The game's own face for the scripts it shows, else
/// the device's font; then the second face the game ships; then whatever face the
/// machine has, so that a damaged or missing font file never leaves a text undrawn.
std::vector<Face> facesFor(const _csFont& font, bool system) {
    std::vector<Face> faces;
    faces.push_back(system ? Face{"", 0} : Face{font.mainFile, font.mainVOffset});
    if (!font.altFile.empty()) faces.push_back({font.altFile, font.altVOffset});
    if (!system) faces.push_back({"", 0});
    return faces;
}

/// Says once which face (drawn from usedPath) stands in for the wanted one, or that none opens.
void reportFallback(const Face& wanted, const Face* used, const std::string& usedPath) {
    if (!firstReportOf(wanted.name())) return;
    if (used)
        ENG_LOGW("label: %s is missing or damaged; texts are drawn in %s (%s) instead",
                 wanted.name().c_str(), used->name().c_str(), usedPath.c_str());
    else
        ENG_LOGE("label: %s is missing or damaged and no other font opens; texts are not drawn",
                 wanted.name().c_str());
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
    const std::vector<Face> faces = facesFor(font, isOriental(eng::currentLanguageType()));
    auto* label = new NUVRO_LabelTTF();
    const Face* used = nullptr;
    std::string path;
    for (const Face& face : faces) {
        path = face.path();
        if (!path.empty() && label->initWithFont(text, path, size, dimensions, hAlign, vAlign)) {
            used = &face;
            break;
        }
    }
    if (used != &faces.front()) reportFallback(faces.front(), used, path);
    if (!used) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    label->_vOffset = used->vFactor * size;
    if (shadow) label->enableShadow(kShadowColor, kShadowOffset, 0);
    return label;
}
