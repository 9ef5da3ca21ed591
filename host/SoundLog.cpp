/*
 * Formats the audio engine's play records as tab-separated text and writes them to a file.
 * saveSoundLog takes the text at the moment of the call, so sounds started later are not in it.
 */
#include "host/SoundLog.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>

namespace capecrew {

std::string soundLogText() {
    std::string text = "file\tid\tloop\tvolume\tstart\tstop\tfinish\n";
    char line[512];
    for (const eng::AudioPlayRecord& record : eng::AudioEngine::getInstance()->getLog()) {
        // Begins with the tab after the file name. The name is joined outside the buffer, so a
        // long one cannot cut off the numbers.
        std::snprintf(line, sizeof line, "\t%d\t%d\t%.3f\t%.3f\t%.3f\t%.3f\n", record.id,
                      record.loop ? 1 : 0, record.volume, record.start, record.stop, record.finish);
        text += record.file + line;
    }
    return text;
}

bool saveSoundLog(const std::string& path) {
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // The error is dropped here because a folder that cannot be made shows up as a failed write
    // below.
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    if (!eng::FileUtils::writeStringAtomically(path, soundLogText())) {
        ENG_LOGE("could not write the sound log %s", path.c_str());
        return false;
    }
    ENG_LOGI("sound log: %s", path.c_str());
    return true;
}

} // namespace capecrew
