/*
 * Opens font faces through SDL_ttf, measures text with them and renders lines to alpha coverage.
 * Faces sit in one process-wide cache keyed by path and pixel size, which owns them, so callers
 * hold plain pointers and never delete them. The system font path is either an override or the
 * first candidate file that exists.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>

namespace eng {
namespace {

// Debian's places for a face that shows Chinese, Japanese and Korean, then
// plain Latin fallbacks.
const char* const kSystemFontCandidates[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

std::string g_systemFontOverride;

// stat follows symbolic links, so a link to a regular file counts, while a directory or a missing
// path does not.
bool fileExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

struct FaceCache {
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> faces;
    // Paths whose failure to open has been logged. Opening is still tried again on each request,
    // but without repeating the message.
    std::set<std::string> reported;
};

FaceCache& cache() {
    static FaceCache instance;
    return instance;
}

} // namespace

Font* Font::get(const std::string& fullPath, int size) {
    if (fullPath.empty() || size <= 0) return nullptr;
    FaceCache& faces = cache();
    auto key = std::make_pair(fullPath, size);
    if (auto it = faces.faces.find(key); it != faces.faces.end()) return it->second.get();
    // The library is started on the first face that is not cached, so nothing has to set it up
    // beforehand.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        ENG_LOGE("font: cannot start the font renderer: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* face = TTF_OpenFont(fullPath.c_str(), size);
    if (!face) {
        if (faces.reported.insert(fullPath).second)
            ENG_LOGE("font: cannot open %s: %s", fullPath.c_str(), TTF_GetError());
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique; the cache entry takes
    // ownership on the next line.
    auto* font = new Font(face);
    faces.faces[key].reset(font);
    return font;
}

Font::~Font() {
    TTF_CloseFont(_face);
}

std::string Font::systemFontPath() {
    // The override is returned without checking that the file exists, so a wrong path shows up
    // only when get tries to open it.
    if (!g_systemFontOverride.empty()) return g_systemFontOverride;
    for (const char* candidate : kSystemFontCandidates)
        if (fileExists(candidate)) return candidate;
    return "";
}

void Font::setSystemFontPath(const std::string& fullPath) {
    g_systemFontOverride = fullPath;
}

float Font::measure(const std::string& text) const {
    if (text.empty()) return 0;
    int width = 0, height = 0;
    // A failed measurement counts as zero width, the same as empty text.
    if (TTF_SizeUTF8(_face, text.c_str(), &width, &height) != 0) return 0;
    return static_cast<float>(width);
}

float Font::lineHeight() const {
    return static_cast<float>(TTF_FontLineSkip(_face));
}

int Font::lineBoxHeight() const {
    return TTF_FontHeight(_face);
}

CoverageBitmap Font::render(const std::string& text) const {
    CoverageBitmap bitmap;
    if (text.empty()) return bitmap;
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(_face, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return bitmap;
    // A fixed 32-bit format puts alpha in the top byte of each pixel, which is what the shift by
    // 24 below relies on.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return bitmap;
    bitmap.width = argb->w;
    bitmap.height = argb->h;
    bitmap.alpha.resize(static_cast<std::size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width
        // times 4.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            bitmap.alpha[static_cast<std::size_t>(y) * argb->w + x] =
                static_cast<uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return bitmap;
}

} // namespace eng
