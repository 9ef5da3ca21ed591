/*
 * Plays sounds through the engine's audio player, keeping one music id and a list of running
 * effect ids. Music and effects have separate volumes, applied both to what is playing and to what
 * starts later. An effect id joins the list on play and leaves it when the sound finishes, is
 * stopped or could not start.
 */
#include "NUVRO/NUVRO_AudioEngine.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/SettingsStore.h"

#include <algorithm>

namespace {
eng::AudioEngine& engine() {
    return *eng::AudioEngine::getInstance();
}
} // namespace

NUVRO_AudioEngine* NUVRO_AudioEngine::sharedInstance() {
    static NUVRO_AudioEngine* instance = new NUVRO_AudioEngine();
    return instance;
}

int NUVRO_AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    stopBackgroundMusic();
    _musicId = engine().play(file, false, 1.0f);
    engine().setLoop(_musicId, loop);
    // The stored volume goes to each new id, so a volume chosen while no music was playing still
    // counts.
    engine().setVolume(_musicId, _musicVolume);
    return _musicId;
}

void NUVRO_AudioEngine::stopBackgroundMusic() {
    engine().stop(_musicId);
}

void NUVRO_AudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = volume;
    engine().setVolume(_musicId, volume);
}

int NUVRO_AudioEngine::playEffect(const std::string& file, bool loop) {
    if (eng::SettingsStore::getInstance().getBool("SFX_DISABLED", false)) return -1;
    const int id = engine().play(file, false, 1.0f);
    _playingEffects.push_back(id);
    for (int playing : _playingEffects)
        engine().setVolume(playing, _effectsVolume);
    engine().setLoop(id, loop);
    // The callback keeps this, which stays valid because sharedInstance never deletes its object.
    engine().setFinishCallback(
        id, [this](int finished, const std::string&) { std::erase(_playingEffects, finished); });
    // A file that cannot be played never reports an end: do not keep its id.
    if (id == eng::kInvalidAudioId) std::erase(_playingEffects, id);
    return id;
}

void NUVRO_AudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = volume;
    for (int playing : _playingEffects)
        engine().setVolume(playing, volume);
}

void NUVRO_AudioEngine::stopEffect(int id) {
    engine().stop(id);
    std::erase(_playingEffects, id);
}

void NUVRO_AudioEngine::stopAllEffects() {
    for (int playing : _playingEffects)
        engine().stop(playing);
    _playingEffects.clear();
}

void NUVRO_AudioEngine::unloadEffect(const std::string& file) {
    engine().uncache(file);
}

// Assigns over the same object, so pointers from sharedInstance stay valid. Sounds already playing
// are not stopped.
void NUVRO_AudioEngine::reset() {
    *this = NUVRO_AudioEngine();
}
