#pragma once
// The one door to the platform the game runs on: app version, usage
// tracking, file checks, the photo library and the system settings. The host
// installs its own bridge at start; until then (tests, tools) a bridge with
// no platform services answers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class NUVRO_Bridge {
  public:
    virtual ~NUVRO_Bridge() = default;

    /// The installed bridge (a platform-less one until the host installs its own).
    static NUVRO_Bridge* sharedBridge();
    /// Installs the host's bridge (replacing the previous one).
    static void setSharedBridge(std::unique_ptr<NUVRO_Bridge> bridge);

    /// The app version; "1.0" when the platform cannot tell.
    virtual std::string getAppVersion() { return "1.0"; }
    /// The platform's API level, or -1 when it cannot tell.
    virtual int getSdkLevel() { return -1; }
    /// A value of the platform's own protected settings (read once, at the
    /// first launch), or defaultValue when the platform keeps none.
    virtual std::string getHostStoredString(const std::string& key,
                                            const std::string& defaultValue) {
        return defaultValue;
    }
    /// Usage tracking, forwarded only while "UDEF_USER_ENABLE_TRACK" is on.
    void trackScreen(const std::string& name);
    void trackEvent(const std::string& category, const std::string& action,
                    const std::string& label, int value);
    /// True when a non-empty name opens for reading in the writable directory.
    bool existFile(const std::string& name);
    /// True when the asset's data can be read.
    bool existBundleFile(const std::string& name);
    /// False while the player has not answered the photo-library question;
    /// with ask, the platform asks and answers later through setResponse.
    virtual bool isPhotoLibraryPermissionStatusDetermined(bool ask) { return true; }
    virtual bool hasPhotoLibraryPermission() { return false; }
    /// Opens the app's page of the system settings.
    virtual void openSettings() {}
    /// Stores a picture (RGBA, 4 bytes a pixel, top row first) in the photo
    /// library; false when it could not be stored.
    virtual bool takeScreenshot(const uint8_t* pixels, std::size_t length, int width, int height) {
        return false;
    }

    /// The usage events sent so far (newest last): what tests and the
    /// scripted runs can check, since the desktop sends them nowhere.
    struct TrackedEvent {
        std::string category, action, label;
        int value = 0;
    };
    const std::vector<TrackedEvent>& trackedEvents() const { return _tracked; }
    void clearTrackedEvents() { _tracked.clear(); }

  protected:
    /// Where a platform forwards usage events (the tracking switch is already checked).
    virtual void sendTracking(const TrackedEvent& event) {}

  private:
    std::vector<TrackedEvent> _tracked;
};

/// A platform's answer to an earlier question, posted as the object of
/// "NOTIFY_ResponseMessage".
enum enNotifyResponse {
    NOTIFY_RESPONSE_PHOTO_GRANTED = 4000,
    NOTIFY_RESPONSE_PHOTO_DENIED = 4001,
    NOTIFY_RESPONSE_PHOTO_RESTRICTED = 4002,
    NOTIFY_RESPONSE_PHOTO_NOT_DETERMINED = 4003,
};

/// Called by the platform with an answer: posts it to the pages.
void setResponse(int type, int code);
