#pragma once
// The game's application: at launch it sets the frame rate, brings the
// stored settings up to date for a first run or a new version, loads the
// costume catalogue and runs the splash; it pauses and resumes everything
// when the window goes to the background and comes back.

#include "engine/core/Application.h"

#include <string>

namespace capecrew {

class AppDelegate : public eng::Application {
  public:
    ~AppDelegate() override;
    /// The launch steps in order; false (with launchError()) when the
    /// costume catalogue cannot be used or the splash cannot be made.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// Why the last launch failed, naming the file at fault ("" after a good launch).
    const std::string& launchError() const { return _launchError; }

    /// The stored-settings part of the launch: first-run and new-version
    /// writes for the version the platform reports, at minute nowMinutes.
    static void updateStoredSettings(const std::string& appVersion, int nowMinutes);
    /// The current time in whole minutes since 1970 (the director's clock).
    static int currentMinute();
    /// "" when the loaded catalogue has all four family members, else what is wrong.
    static std::string checkCatalogue();

  private:
    std::string _launchError;
};

} // namespace capecrew
