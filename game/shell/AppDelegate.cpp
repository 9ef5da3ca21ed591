/*
 * Carries the game from process start to its first scene and through later trips to the
 * background. The launch writes the stored settings first, then loads the costume catalogue
 * through GameManager and checks it, and only a catalogue that passes lets the splash run. A
 * failed check or splash leaves its text in _launchError and ends the launch with false. The
 * background and foreground calls mirror each other: frames, then sound, then a notification.
 */
#include "game/shell/AppDelegate.h"

#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_Notifications.h"
#include "NUVRO/NUVRO_Splash.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingsStore.h"
#include "game/shell/GameManager.h"

namespace capecrew {

namespace {

/// The non-null object the background and foreground notifications carry.
class PlatformEventMarker : public eng::Ref {};

// The marker is made on the first call and reused afterwards, so repeated trips to the background
// allocate no further markers.
void postWithMarker(const char* name) {
    static PlatformEventMarker* marker = new PlatformEventMarker(); // kept for the process
    eng::NotificationCenter::getInstance().postNotification(name, marker);
}

/// The family members every page of the game relies on: boy, girl, mother, father.
constexpr int kFamilyMembers[] = {1, 2, 3, 4};

/// The tracking campaign answer that means "none".
constexpr const char* kNoCampaign = "-1";

} // namespace

AppDelegate::~AppDelegate() {
    eng::AudioEngine::getInstance()->uncacheAll();
}

int AppDelegate::currentMinute() {
    return static_cast<int>(eng::Director::getInstance()->getClock().secondsSince1970() / 60);
}

void AppDelegate::updateStoredSettings(const std::string& appVersion, int nowMinutes) {
    eng::SettingsStore& settings = eng::SettingsStore::getInstance();
    // With nothing stored yet, this reads true and the version below reads "0.0", so a new install
    // normally passes through both blocks.
    const bool firstRun = settings.getBool("UDEF_FIRSTRUN", true);
    if (settings.getString("LAST_VERSION_INSTALLED", "0.0") != appVersion) {
        settings.setString("LAST_VERSION_INSTALLED", appVersion);
        settings.setInt("TIME_LAST_POPUP", 0);
        settings.setInt("ID_NEXT_POPUP", 0);
        // Due times are absolute minutes: 1440 is one day, 4320 three days and 2880, further down,
        // two days. With nowMinutes at 1000 this key becomes 2440. A changed version restarts all
        // three.
        settings.setInt("MINUTES_NEXT_POPUP_VOTE", nowMinutes + 1440);
        settings.setInt("MINUTES_NEXT_POPUP_PROMO", nowMinutes + 4320);
        settings.setInt("ACTIONS_GAME_LEFT_SESSION", 2);
        settings.setInt("ACTIONS_GAME_LEFT_TOTAL", 8);
        settings.setBool("ISVOTED", false);
        settings.setInt("TIME_SHOW_POPUP_PERSONAGGI", nowMinutes + 2880);
        settings.flush();
    }
    if (firstRun) {
        settings.setBool("UDEF_FIRSTRUN", false);
        // The platform's protected settings are read once, on the first launch.
        const std::string campaign =
            NUVRO_Bridge::sharedBridge()->getHostStoredString("UDEF_CAMPAIGN_ID", "");
        if (campaign == kNoCampaign) settings.setString("UDEF_CAMPAIGN_ID", "");
        settings.flush();
    }
}

std::string AppDelegate::checkCatalogue() {
    const modelPackConfig* config = GameManager::sharedInstance()->getCurrentConfig();
    const std::string path =
        eng::FileUtils::getInstance().fullPathForFilename(modelPackConfig::kFileName);
    // The file is looked up before the loaded data is judged, so a missing file gets its own
    // message instead of the broken-or-empty one. The last search path is named when there is one.
    if (path.empty()) {
        const auto& roots = eng::FileUtils::getInstance().getSearchPaths();
        return std::string("the costume catalogue ") + modelPackConfig::kFileName +
               " is not among the game's files" + (roots.empty() ? "" : " in " + roots.back());
    }
    if (!config || config->getCharacters().empty())
        return "the costume catalogue " + path + " is broken or empty";
    // Collects each absent id before failing, so one launch reports them together: without 2 and 4
    // the message ends in "2, 4".
    std::string missing;
    for (int member : kFamilyMembers)
        if (!config->findModelCharacterConfig(member))
            missing += (missing.empty() ? "" : ", ") + std::to_string(member);
    if (!missing.empty())
        return "the costume catalogue " + path + " lacks the family member(s) " + missing;
    return "";
}

bool AppDelegate::applicationDidFinishLaunching() {
    _launchError.clear();
    eng::Director* director = eng::Director::getInstance();
    director->setAnimationInterval(1.0 / 60.0);
    updateStoredSettings(NUVRO_Bridge::sharedBridge()->getAppVersion(), currentMinute());
    // Has to come before checkCatalogue, which judges the config held by GameManager.
    GameManager::sharedInstance()->initDressUpModelPackConfig();
    // Without the catalogue every page would fail later on a missing character.
    _launchError = checkCatalogue();
    if (!_launchError.empty()) {
        ENG_LOGE("%s", _launchError.c_str());
        return false;
    }
    eng::Scene* splash = NUVRO_Splash::scene();
    if (!splash) {
        _launchError = "the splash screen could not be made";
        ENG_LOGE("%s", _launchError.c_str());
        return false;
    }
    director->runWithScene(splash);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    eng::AudioEngine::getInstance()->pauseAll();
    postWithMarker(kNotifyEnterBackground);
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    eng::AudioEngine::getInstance()->resumeAll();
    eng::SettingsStore& settings = eng::SettingsStore::getInstance();
    // The session count goes back to 2 and is flushed before the notification is posted, so a
    // listener that reads it finds the new value.
    settings.setInt("ACTIONS_GAME_LEFT_SESSION", 2);
    settings.flush();
    postWithMarker(kNotifyEnterForeground);
}

} // namespace capecrew
