#include "host/NUVRO_BridgeDesktop.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Image.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace capecrew {

NUVRO_BridgeDesktop::NUVRO_BridgeDesktop(std::string photoFolder)
    : _photoFolder(photoFolder.empty() ? defaultPhotoFolder() : std::move(photoFolder)) {}

std::string NUVRO_BridgeDesktop::defaultPhotoFolder() {
    std::string base;
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) {
        base = pictures;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/Pictures";
    } else {
        base = ".";
    }
    return base + "/Cape Crew";
}

std::string NUVRO_BridgeDesktop::getAppVersion() {
    return CAPECREW_VERSION;
}

// The desktop draws fades as well as any recent phone does.
int NUVRO_BridgeDesktop::getSdkLevel() {
    return 30;
}

void NUVRO_BridgeDesktop::openSettings() {
    ENG_LOGI("system settings are not available on the desktop");
}

bool NUVRO_BridgeDesktop::takeScreenshot(const uint8_t* pixels, std::size_t length, int width,
                                         int height) {
    if (!pixels || width <= 0 || height <= 0 ||
        length < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        ENG_LOGE("picture to save has no pixels (%dx%d, %zu bytes)", width, height, length);
        return false;
    }
    // Named by the clock's date and time, numbered when a name is taken.
    const std::time_t seconds =
        static_cast<std::time_t>(eng::Director::getInstance()->getClock().secondsSince1970());
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
    std::error_code error;
    std::filesystem::create_directories(_photoFolder, error);
    std::string path = _photoFolder + "/Hero " + stamp + ".png";
    for (int number = 2; std::filesystem::exists(path); ++number)
        path = _photoFolder + "/Hero " + stamp + " (" + std::to_string(number) + ").png";

    eng::RefPtr<eng::Image> image = eng::Image::createWithRawData(pixels, width, height);
    if (!image || !image->saveToFile(path)) return false;
    _lastPhotoPath = path;
    ENG_LOGI("picture saved to %s", path.c_str());
    return true;
}

void NUVRO_BridgeDesktop::sendTracking(const TrackedEvent& event) {
    ENG_LOGD("usage event %s / %s / %s / %d", event.category.c_str(), event.action.c_str(),
             event.label.c_str(), event.value);
}

} // namespace capecrew
