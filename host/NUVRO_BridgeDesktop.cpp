/*
 * Provides the game's platform services from local files, the environment and the settings store.
 * Pictures become numbered PNG files in one folder, tracked events become lines of a tab-separated
 * log, and host settings come from an XML file that is read once and kept. The photo permission is
 * a plain setting: asking about an undecided one schedules an answer, which stores the decision
 * and then reports it through setResponse().
 */
#include "host/NUVRO_BridgeDesktop.h"

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SettingsStore.h"
#include "engine/render/Image.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace capecrew {

namespace {

// Names the scheduled answer, so that the destructor can cancel exactly that one.
constexpr const char* kPhotoAnswerKey = "desktop-photo-answer";
/// The platform's codes for the photo-library question (type 6).
constexpr int kResponsePhotoLibrary = 6;
constexpr int kPhotoGranted = 600;
constexpr int kPhotoDenied = 601;

std::string photoSwitch() {
    // Read from the store on each call, so a changed setting takes effect at once; an unset switch
    // counts as granted.
    return eng::SettingsStore::getInstance().getString(NUVRO_BridgeDesktop::kPhotoSwitchKey,
                                                       "granted");
}

std::string localStamp(const char* format) {
    // Takes the time from the director's clock rather than the system's, so stamps follow whatever
    // that clock says.
    const std::time_t seconds =
        static_cast<std::time_t>(eng::Director::getInstance()->getClock().secondsSince1970());
    std::tm local{};
    localtime_r(&seconds, &local);
    // Both formats in use give 19 characters, well within the buffer; a much longer format would
    // not fit.
    char stamp[48];
    std::strftime(stamp, sizeof stamp, format, &local);
    return stamp;
}

/// Tabs and line ends inside a field would break the log's columns.
std::string oneLine(std::string text) {
    // The text was passed by value, so the caller's event stays unchanged.
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

std::string homeFolder() {
    // An unset or empty HOME falls back to the current directory.
    const char* home = std::getenv("HOME");
    return home && *home ? home : ".";
}

/// XDG_PICTURES_DIR from the user's user-dirs.dirs ("" when it names none).
std::string picturesFromUserDirs() {
    // XDG_CONFIG_HOME replaces the whole ~/.config part; the file name is the same either way.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string file =
        (config && *config ? std::string(config) : homeFolder() + "/.config") + "/user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        // Only a line that starts with the key counts, so commented lines are passed over. The
        // first match is the answer, even when its value is empty.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // The file may write paths relative to the home folder: "$HOME/Pictures" loses its first 5
        // characters and becomes the home folder plus "/Pictures".
        if (value.rfind("$HOME", 0) == 0) value = homeFolder() + value.substr(5);
        return value;
    }
    return "";
}

// Gives an empty map when the file is absent or unreadable, so a lookup falls back to the caller's
// default; only the unreadable case is logged.
std::map<std::string, std::string> readHostStore() {
    std::map<std::string, std::string> values;
    const std::string path =
        eng::FileUtils::getInstance().getWritablePath() + NUVRO_BridgeDesktop::kHostStoreName;
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return values; // the usual case
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed || !document.child("settings")) {
        ENG_LOGE("host settings %s cannot be read (%s): using none", path.c_str(),
                 parsed ? "no <settings> element" : parsed.description());
        return values;
    }
    // Entries without a key are skipped, a repeated key keeps its last value, and a missing value
    // reads as "".
    for (pugi::xml_node entry : document.child("settings").children("entry"))
        if (pugi::xml_attribute key = entry.attribute("key"))
            values[key.value()] = entry.attribute("value").value();
    return values;
}

} // namespace

NUVRO_BridgeDesktop::NUVRO_BridgeDesktop(std::string photoFolder)
    : _photoFolder(photoFolder.empty() ? defaultPhotoFolder() : std::move(photoFolder)) {}

NUVRO_BridgeDesktop::~NUVRO_BridgeDesktop() {
    // Drops an answer that is still waiting, as it was scheduled with this object as its target.
    eng::Director::getInstance()->getScheduler()->unschedule(kPhotoAnswerKey, this);
}

std::string NUVRO_BridgeDesktop::defaultPhotoFolder() {
    std::string base;
    // The environment variable comes first, then user-dirs.dirs, then Pictures in the home folder.
    // An empty result at one step moves on to the next.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures)
        base = pictures;
    if (base.empty()) base = picturesFromUserDirs();
    if (base.empty()) base = homeFolder() + "/Pictures";
    return base + "/Cape Crew";
}

std::string NUVRO_BridgeDesktop::getAppVersion() {
    return CAPECREW_VERSION;
}

// The desktop draws fades as well as any recent phone does.
int NUVRO_BridgeDesktop::getSdkLevel() {
    return 30;
}

std::string NUVRO_BridgeDesktop::getHostStoredString(const std::string& key,
                                                     const std::string& defaultValue) {
    // An empty map also counts as read, so the file is opened at most once per bridge and later
    // edits to it are not seen.
    if (!_hostStore) _hostStore = readHostStore();
    auto found = _hostStore->find(key);
    return found == _hostStore->end() ? defaultValue : found->second;
}

bool NUVRO_BridgeDesktop::isPhotoLibraryPermissionStatusDetermined(bool ask) {
    const std::string current = photoSwitch();
    const bool undecided = current == "undecided" || current == "undecided-refuse";
    // The returned value is still false on the call that asks; the decision arrives later through
    // setResponse(). "undecided" leads to a grant, "undecided-refuse" to a refusal.
    if (undecided && ask) answerPhotoQuestionNextFrame(current == "undecided");
    return !undecided;
}

bool NUVRO_BridgeDesktop::hasPhotoLibraryPermission() {
    // An undecided switch counts as no permission yet.
    return photoSwitch() == "granted";
}

void NUVRO_BridgeDesktop::answerPhotoQuestionNextFrame(bool granted) {
    // A phone shows its question and answers later; the desktop answers on
    // the next frame, remembering the answer as a phone does.
    eng::Director::getInstance()->getScheduler()->schedule(
        [granted](float) {
            // The answer is stored before it is reported, so code reacting to the response already
            // gets it from hasPhotoLibraryPermission().
            eng::SettingsStore& settings = eng::SettingsStore::getInstance();
            settings.setString(kPhotoSwitchKey, granted ? "granted" : "refused");
            settings.flush();
            setResponse(kResponsePhotoLibrary, granted ? kPhotoGranted : kPhotoDenied);
        },
        this, 0, 0, 0, false, kPhotoAnswerKey);
}

void NUVRO_BridgeDesktop::openSettings() {
    ENG_LOGI("system settings are not available on the desktop (photo switch: settings key %s)",
             kPhotoSwitchKey);
}

bool NUVRO_BridgeDesktop::takeScreenshot(const uint8_t* pixels, std::size_t length, int width,
                                         int height) {
    // Four bytes per pixel are required: a 100x50 picture needs at least 20000. The casts come
    // before the multiplication so that large sizes do not overflow int.
    if (!pixels || width <= 0 || height <= 0 ||
        length < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        ENG_LOGE("picture to save has no pixels (%dx%d, %zu bytes)", width, height, length);
        return false;
    }
    // Named by the clock's date and time, numbered when a name is taken.
    const std::string stamp = localStamp("%Y-%m-%d %H.%M.%S");
    std::error_code error;
    std::filesystem::create_directories(_photoFolder, error);
    std::string path = _photoFolder + "/Hero " + stamp + ".png";
    // Two pictures within the same second share a stamp: the first is "Hero STAMP.png", the next
    // "Hero STAMP (2).png", so the earlier one is not overwritten.
    for (int number = 2; std::filesystem::exists(path); ++number)
        path = _photoFolder + "/Hero " + stamp + " (" + std::to_string(number) + ").png";

    eng::RefPtr<eng::Image> image = eng::Image::createWithRawData(pixels, width, height);
    if (!image || !image->saveToFile(path)) {
        ENG_LOGE("picture cannot be saved to %s", path.c_str());
        return false;
    }
    // Set only after a successful save, so a failure leaves the path of the previous picture.
    _lastPhotoPath = path;
    ENG_LOGI("picture saved to %s", path.c_str());
    return true;
}

void NUVRO_BridgeDesktop::sendTracking(const TrackedEvent& event) {
    const std::string path = eng::FileUtils::getInstance().getWritablePath() + kUsageLogName;
    // Opened in append mode and closed again for each event. When it cannot be opened, the event
    // is dropped with a warning and the game goes on.
    std::FILE* log = std::fopen(path.c_str(), "a");
    if (!log) {
        ENG_LOGW("usage log %s cannot be opened", path.c_str());
        return;
    }
    // Five columns: local time, category, action, label, value. The three texts go through
    // oneLine() so that one event stays one line.
    std::fprintf(log, "%s\t%s\t%s\t%s\t%d\n", localStamp("%Y-%m-%d %H:%M:%S").c_str(),
                 oneLine(event.category).c_str(), oneLine(event.action).c_str(),
                 oneLine(event.label).c_str(), event.value);
    std::fclose(log);
}

} // namespace capecrew
