/*
 * Holds the process-wide bridge object, records usage events before passing them to the platform's
 * sendTracking, and checks for files. Answers travel the other way: setResponse wraps a code in an
 * object and posts it through the notification center.
 */
#include "NUVRO/NUVRO_Bridge.h"

#include "NUVRO/NUVRO_Notifications.h"
#include "NUVRO/NUVRO_NotifyResponse.h"
#include "engine/core/FileUtils.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/RefPtr.h"
#include "engine/core/SettingsStore.h"

#include <cstdio>

namespace {
// The static is built on first use, so a bridge can be installed or requested at any point of
// start-up.
std::unique_ptr<NUVRO_Bridge>& installedBridge() {
    static std::unique_ptr<NUVRO_Bridge> bridge;
    return bridge;
}

bool trackingEnabled() {
    return eng::SettingsStore::getInstance().getBool("UDEF_USER_ENABLE_TRACK", true);
}

/// The photo-library answer codes of the platform become the game's codes.
constexpr int kResponsePhotoLibrary = 6;
} // namespace

NUVRO_Bridge* NUVRO_Bridge::sharedBridge() {
    std::unique_ptr<NUVRO_Bridge>& bridge = installedBridge();
    if (!bridge) bridge = std::make_unique<NUVRO_Bridge>();
    return bridge.get();
}

// The previous bridge is destroyed here, so pointers obtained earlier from sharedBridge must not
// be used afterwards.
void NUVRO_Bridge::setSharedBridge(std::unique_ptr<NUVRO_Bridge> bridge) {
    installedBridge() = std::move(bridge);
}

void NUVRO_Bridge::trackScreen(const std::string& name) {
    trackEvent("Screen", name, "", 0);
}

void NUVRO_Bridge::trackEvent(const std::string& category, const std::string& action,
                              const std::string& label, int value) {
    if (!trackingEnabled()) return;
    TrackedEvent event{category, action, label, value};
    _tracked.push_back(event);
    // Keeps the newest 1000 events: the 1001st pushes out the oldest, at the front.
    if (_tracked.size() > 1000) _tracked.erase(_tracked.begin());
    sendTracking(event);
}

bool NUVRO_Bridge::existFile(const std::string& name) {
    if (name.empty() || !eng::FileUtils::isSafeRelativeName(name)) return false;
    const std::string path = eng::FileUtils::getInstance().getWritablePath() + name;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

bool NUVRO_Bridge::existBundleFile(const std::string& name) {
    return !eng::FileUtils::getInstance().fullPathForFilename(name).empty();
}

void setResponse(int type, int code) {
    int response = code;
    // For type 6, code 601 becomes 601 - 600 + 4000 = 4001, NOTIFY_RESPONSE_PHOTO_DENIED. Other
    // types, and codes outside 600 to 603, pass through unchanged.
    if (type == kResponsePhotoLibrary && code >= 600 && code <= 603) response = code - 600 + 4000;
    auto object = eng::RefPtr<NUVRO_NotifyResponse>::adopt(new NUVRO_NotifyResponse(response));
    eng::NotificationCenter::getInstance().postNotification(kNotifyResponseMessage, object);
}
