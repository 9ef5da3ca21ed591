#pragma once
// The desktop's platform services: the game's version, a photo library that
// is a folder of PNG files, usage events written to a local log file only
// (nothing is sent anywhere), and a read-only file standing in for the
// phone's protected settings.

#include "NUVRO/NUVRO_Bridge.h"

#include <map>
#include <optional>
#include <string>

namespace capecrew {

class NUVRO_BridgeDesktop : public NUVRO_Bridge {
  public:
    /// photoFolder: where saved pictures go ("" picks the user's pictures folder).
    explicit NUVRO_BridgeDesktop(std::string photoFolder = "");
    ~NUVRO_BridgeDesktop() override;

    std::string getAppVersion() override;
    int getSdkLevel() override;
    std::string getHostStoredString(const std::string& key,
                                    const std::string& defaultValue) override;
    bool isPhotoLibraryPermissionStatusDetermined(bool ask) override;
    bool hasPhotoLibraryPermission() override;
    void openSettings() override;
    bool takeScreenshot(const uint8_t* pixels, std::size_t length, int width, int height) override;

    /// The folder pictures are saved in.
    const std::string& photoFolder() const { return _photoFolder; }
    /// The file the last saved picture went to ("" before any).
    const std::string& lastPhotoPath() const { return _lastPhotoPath; }

    /// The user's pictures folder (XDG) with a "Cape Crew" folder inside.
    static std::string defaultPhotoFolder();

    /// The settings key of the desktop's photo-library switch. Values:
    /// "granted" (the default), "refused", "undecided" (asking grants) and
    /// "undecided-refuse" (asking refuses), so that every road of saving a
    /// photo can be played on the desktop.
    static constexpr const char* kPhotoSwitchKey = "DESKTOP_PHOTO_LIBRARY";
    /// The usage log in the writable directory.
    static constexpr const char* kUsageLogName = "usage.log";
    /// The read-only file of the host's protected settings in the writable
    /// directory (absent by default; same format as the settings store).
    static constexpr const char* kHostStoreName = "host_store.xml";

  protected:
    void sendTracking(const TrackedEvent& event) override;

  private:
    void answerPhotoQuestionNextFrame(bool granted);

    std::string _photoFolder;
    std::string _lastPhotoPath;
    std::optional<std::map<std::string, std::string>> _hostStore; // read on first use
};

} // namespace capecrew
