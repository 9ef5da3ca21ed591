#include "host/AssetRoots.h"

#include "engine/core/FileUtils.h"

#include <SDL.h>

#include <filesystem>

namespace capecrew {

namespace {
// The groups the content pipeline writes; names are unique across them.
const char* const kGroups[] = {"images", "sheets",    "sounds",    "fonts", "texts",
                               "data",   "skeletons", "particles", "scenes"};
} // namespace

std::string findAssetRoot(const std::string& overrideDir) {
    std::error_code ignored;
    // An installed game keeps its assets in ../share/capecrew/assets beside
    // bin/, wherever the installation was put.
    std::string besideBinary;
    if (char* base = SDL_GetBasePath()) {
        besideBinary = std::string(base) + "../share/capecrew/assets";
        SDL_free(base);
    }
    for (std::string candidate : {overrideDir, besideBinary, std::string(CAPECREW_BUILD_ASSETS),
                                  std::string(CAPECREW_INSTALL_ASSETS)}) {
        if (!candidate.empty() && std::filesystem::is_directory(candidate, ignored))
            return candidate;
    }
    return "";
}

void useAssetRoot(const std::string& root) {
    auto& files = eng::FileUtils::getInstance();
    files.clearSearchPaths();
    std::string base = root.empty() || root.back() == '/' ? root : root + "/";
    for (const char* group : kGroups)
        files.addSearchPath(base + group + "/");
    files.addSearchPath(base);
}

} // namespace capecrew
