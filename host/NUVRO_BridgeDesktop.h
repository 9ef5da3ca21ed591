#pragma once
// The desktop's platform services: the game's version, a photo library that
// is a folder of PNG files, and usage events kept in the log only (nothing
// is sent anywhere).

#include "NUVRO/NUVRO_Bridge.h"

#include <string>

namespace capecrew {

class NUVRO_BridgeDesktop : public NUVRO_Bridge {
  public:
    /// photoFolder: where saved pictures go ("" picks the user's pictures folder).
    explicit NUVRO_BridgeDesktop(std::string photoFolder = "");

    std::string getAppVersion() override;
    int getSdkLevel() override;
    bool isPhotoLibraryPermissionStatusDetermined(bool ask) override { return true; }
    bool hasPhotoLibraryPermission() override { return true; }
    void openSettings() override;
    bool takeScreenshot(const uint8_t* pixels, std::size_t length, int width, int height) override;

    /// The folder pictures are saved in.
    const std::string& photoFolder() const { return _photoFolder; }
    /// The file the last saved picture went to ("" before any).
    const std::string& lastPhotoPath() const { return _lastPhotoPath; }

    /// $XDG_PICTURES_DIR or ~/Pictures, with a "Cape Crew" folder inside.
    static std::string defaultPhotoFolder();

  protected:
    void sendTracking(const TrackedEvent& event) override;

  private:
    std::string _photoFolder;
    std::string _lastPhotoPath;
};

} // namespace capecrew
