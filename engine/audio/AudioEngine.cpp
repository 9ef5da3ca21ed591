/*
 * Plays sound files through SDL_mixer but keeps its own account of how far each one has got.
 * play() loads or reuses a decoded clip, takes a mixer channel and adds a sound under a new id,
 * and the director's service update then advances the sounds by the director's clock. That clock,
 * not the mixer, decides when a sound is over, so timing and finish callbacks also work when the
 * device is silent. Each play is also written to a log, which later calls update through the id.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Clock comparisons allow for the float frame steps adding up.
constexpr double kTimeEpsilon = 1e-6;

// Maps 0..1 to the mixer's integer range, so 0.5 becomes 64 of 128. Callers clamp the volume
// first.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

// Owns the decoded samples. The cache and every sound using the clip share it, so the chunk is
// freed only when the last of them lets go.
struct AudioEngine::Clip {
    Mix_Chunk* chunk = nullptr;
    double seconds = 0;
    ~Clip() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine* engine = new AudioEngine(); // lives for the whole process
    return engine;
}

AudioEngine::AudioEngine() {
    _deviceOpen = openDevice();
    // Registered once and never removed, which fits an engine that is never destroyed.
    Director::getInstance()->addServiceUpdate([this](float) { update(); });
}

bool AudioEngine::openDevice() {
    auto tryOpen = [] {
        if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    };
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (tryOpen()) return true;
    // No sound card: keep timing sounds through SDL's silent driver.
    ENG_LOGW("audio: no audio device (%s); sounds are silent", SDL_GetError());
    // The audio driver is chosen when the subsystem starts, so it has to be shut down before the
    // hint can take effect.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (tryOpen()) return true;
    ENG_LOGE("audio: cannot open even the silent audio driver (%s); no sound will play",
             SDL_GetError());
    return false;
}

double AudioEngine::now() const {
    return Director::getInstance()->getClock().now();
}

// Returns the cached clip or decodes the file in full. Every failure goes through fail(), which
// logs once and remembers the name, so repeated plays of a missing file neither search the assets
// again nor flood the log.
std::shared_ptr<AudioEngine::Clip> AudioEngine::loadClip(const std::string& file) {
    auto cached = _cache.find(file);
    if (cached != _cache.end()) return cached->second;
    // A file that failed stays failed (and quiet) until it is uncached.
    if (_failed.count(file)) return nullptr;
    auto fail = [&](const std::string& why) {
        _failed.insert(file);
        ENG_LOGE("audio: cannot play %s: %s", file.c_str(), why.c_str());
        return std::shared_ptr<Clip>();
    };
    if (!_deviceOpen) return fail("audio is off");
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) return fail("no such file among the assets");
    std::vector<uint8_t> data = FileUtils::readWholeFile(path);
    if (data.empty()) return fail("the file is empty or unreadable");
    SDL_RWops* stream = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The 1 makes the mixer close the stream. The samples are decoded into the chunk's own memory,
    // so data may go away when this function returns.
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk) return fail(Mix_GetError());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    auto clip = std::make_shared<Clip>();
    clip->chunk = chunk;
    // The chunk has been converted to the device's format, so its length follows from the device's
    // figures: at 44100 Hz, 2 channels and 16 bits, a second is 176400 bytes and a chunk of 352800
    // bytes lasts 2 s.
    double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    clip->seconds = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0;
    _cache[file] = clip;
    return clip;
}

bool AudioEngine::preload(const std::string& file) {
    return loadClip(file) != nullptr;
}

int AudioEngine::acquireChannel() {
    auto free = std::find(_channelBusy.begin(), _channelBusy.end(), false);
    if (free != _channelBusy.end()) {
        *free = true;
        return static_cast<int>(free - _channelBusy.begin());
    }
    // Grow on demand: as many channels as sounds are playing.
    int channel = _channelCount;
    // With 8 channels all busy the count becomes 16 and channel 8, the first new one, is handed
    // out. _channelBusy must stay as long as the mixer's channel list.
    _channelCount = std::max(8, _channelCount * 2);
    Mix_AllocateChannels(_channelCount);
    _channelBusy.resize(_channelCount, false);
    _channelBusy[channel] = true;
    return channel;
}

// Starts the clip from its beginning on the sound's channel, also when that channel is already
// playing. It leaves played and endAt alone, so callers keep the timing right. If the mixer
// refuses, the sound still runs its course by the clock.
void AudioEngine::startChannel(Sound& sound) {
    sound.mixerLoops = sound.loop;
    if (sound.channel < 0) return;
    Mix_Volume(sound.channel, mixerVolume(sound.volume));
    if (Mix_PlayChannel(sound.channel, sound.clip->chunk, sound.loop ? -1 : 0) < 0)
        ENG_LOGW("audio: mixer refused %s (%s); timed silently", sound.file.c_str(),
                 Mix_GetError());
    // Starting a channel sets it playing, so a paused sound has to be paused again afterwards.
    if (sound.paused) Mix_Pause(sound.channel);
}

int AudioEngine::play(const std::string& file, bool loop, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    double time = now();
    // Drops the older half in one go, so the cost of shifting entries is not paid on every play.
    // Records of sounds still playing can be lost here, so record() may return null for a live id.
    if (_log.size() >= kMaxLogEntries) _log.erase(_log.begin(), _log.begin() + kMaxLogEntries / 2);
    std::shared_ptr<Clip> clip = loadClip(file);
    if (!clip) {
        // Failed plays are logged too, but without an id to look them up by.
        _log.push_back({.file = file, .loop = loop, .volume = volume, .start = time});
        return kInvalidAudioId;
    }
    int id = _nextId++;
    Sound& sound = _sounds[id];
    sound.id = id;
    sound.file = file;
    sound.clip = clip;
    sound.loop = loop;
    sound.volume = volume;
    sound.endAt = clip->seconds;
    sound.lastTick = time;
    sound.channel = acquireChannel();
    startChannel(sound);
    _log.push_back({.file = file, .id = id, .loop = loop, .volume = volume, .start = time});
    return id;
}

// Adds the time since the last tick to the play time, unless paused, and moves the tick on. With
// played 1.0 and a last tick at 10, a call at 10.5 gives 1.5, or leaves 1.0 when paused. Call it
// before changing the paused flag, or the time before the change is counted under the wrong state.
void AudioEngine::settle(Sound& sound, double time) const {
    if (!sound.paused) sound.played += time - sound.lastTick;
    sound.lastTick = time;
}

void AudioEngine::endSound(int id, bool finished) {
    auto found = _sounds.find(id);
    if (found == _sounds.end()) return;
    Sound& sound = found->second;
    if (sound.channel >= 0) {
        Mix_HaltChannel(sound.channel);
        _channelBusy[sound.channel] = false;
    }
    // The two times tell a sound that ran out from one that was stopped.
    if (AudioPlayRecord* entry = record(id)) (finished ? entry->finish : entry->stop) = now();
    // Erasing comes last, since sound refers into this entry.
    _sounds.erase(found);
}

void AudioEngine::stop(int id) {
    endSound(id, false);
}

void AudioEngine::stopAll() {
    // endSound() erases entries, so the loop takes the first one again each time instead of
    // iterating.
    while (!_sounds.empty())
        endSound(_sounds.begin()->first, false);
}

void AudioEngine::pause(int id) {
    Sound* sound = findSound(id);
    if (!sound || sound->paused) return;
    settle(*sound, now());
    sound->paused = true;
    if (sound->channel >= 0) Mix_Pause(sound->channel);
}

void AudioEngine::resume(int id) {
    Sound* sound = findSound(id);
    if (!sound || !sound->paused) return;
    settle(*sound, now());
    sound->paused = false;
    if (sound->channel >= 0) Mix_Resume(sound->channel);
}

void AudioEngine::pauseAll() {
    for (auto& [id, sound] : _sounds)
        pause(id);
}

void AudioEngine::resumeAll() {
    for (auto& [id, sound] : _sounds)
        resume(id);
}

void AudioEngine::setVolume(int id, float volume) {
    Sound* sound = findSound(id);
    if (!sound) return;
    sound->volume = std::clamp(volume, 0.0f, 1.0f);
    if (sound->channel >= 0) Mix_Volume(sound->channel, mixerVolume(sound->volume));
    if (AudioPlayRecord* entry = record(id)) entry->volume = sound->volume;
}

float AudioEngine::getVolume(int id) const {
    const Sound* sound = findSound(id);
    return sound ? sound->volume : 0.0f;
}

void AudioEngine::setLoop(int id, bool loop) {
    Sound* sound = findSound(id);
    if (!sound || sound->loop == loop) return;
    settle(*sound, now());
    sound->loop = loop;
    if (AudioPlayRecord* entry = record(id)) entry->loop = loop;
    double length = sound->clip->seconds;
    if (!loop) {
        // End at the end of the pass being played.
        double passes = length > 0 ? std::floor(sound->played / length + kTimeEpsilon) : 0;
        // With a 2 s clip and 5 s played, two passes are complete, so the sound ends at 6. The end
        // is counted from the very start, just as played is.
        sound->endAt = (passes + 1) * length;
        if (sound->played <= kTimeEpsilon) sound->endAt = length;
    }
    // Nothing heard yet: restart the channel with the new looping at once.
    // Otherwise a mixer channel told to play once is restarted looping when
    // that pass ends (update), and a looping one is halted when the sound ends.
    if (sound->played <= kTimeEpsilon) startChannel(*sound);
}

bool AudioEngine::isLoop(int id) const {
    const Sound* sound = findSound(id);
    return sound && sound->loop;
}

void AudioEngine::setFinishCallback(int id, FinishCallback callback) {
    if (Sound* sound = findSound(id)) sound->onFinish = std::move(callback);
}

bool AudioEngine::isPlaying(int id) const {
    return findSound(id) != nullptr;
}

bool AudioEngine::isPaused(int id) const {
    const Sound* sound = findSound(id);
    return sound && sound->paused;
}

double AudioEngine::getCurrentTime(int id) const {
    const Sound* sound = findSound(id);
    if (!sound) return 0;
    // Adds the time since the last tick without storing it, so the answer is current between
    // updates. A 2 s loop that has played 5 s reports 1.
    double played = sound->played + (sound->paused ? 0 : now() - sound->lastTick);
    double length = sound->clip->seconds;
    if (length <= 0) return 0;
    // A sound past its end but not yet removed by update() reports its full length, where fmod
    // would give 0 at the exact end.
    if (!sound->loop && played >= sound->endAt) return length;
    return std::fmod(played, length);
}

double AudioEngine::getDuration(int id) const {
    const Sound* sound = findSound(id);
    return sound ? sound->clip->seconds : 0;
}

void AudioEngine::uncache(const std::string& file) {
    // Ids are gathered first because endSound() erases from the map being walked.
    std::vector<int> ids;
    for (auto& [id, sound] : _sounds)
        if (sound.file == file) ids.push_back(id);
    for (int id : ids)
        endSound(id, false);
    _cache.erase(file);
    _failed.erase(file);
}

void AudioEngine::uncacheAll() {
    stopAll();
    _cache.clear();
    _failed.clear();
}

// Works in two passes: the first advances every sound and notes those that are over, the second
// ends them and runs their callbacks. Callbacks may start or stop sounds, which would disturb the
// map during the first pass.
void AudioEngine::update() {
    double time = now();
    std::vector<std::pair<int, FinishCallback>> finished;
    for (auto& [id, sound] : _sounds) {
        settle(sound, time);
        // Many small frame steps can add up to slightly less than the clip's length, and without
        // the tolerance the sound would last one more frame.
        bool passOver = sound.played >= sound.endAt - kTimeEpsilon;
        if (!sound.loop && passOver) {
            finished.emplace_back(id, std::move(sound.onFinish));
        } else if (sound.loop && !sound.mixerLoops && passOver) {
            startChannel(sound); // looping was switched on after the mixer's single pass began
        }
    }
    for (auto& [id, callback] : finished) {
        const Sound* sound = findSound(id);
        if (!sound) continue; // stopped by an earlier callback of this frame
        std::string file = sound->file;
        // The sound is removed before its callback runs, so isPlaying() is already false there.
        // The file name was copied because the entry no longer exists.
        endSound(id, true);
        if (callback) callback(id, file);
    }
}

AudioEngine::Sound* AudioEngine::findSound(int id) {
    auto found = _sounds.find(id);
    return found == _sounds.end() ? nullptr : &found->second;
}

const AudioEngine::Sound* AudioEngine::findSound(int id) const {
    auto found = _sounds.find(id);
    return found == _sounds.end() ? nullptr : &found->second;
}

AudioPlayRecord* AudioEngine::record(int id) {
    if (id == kInvalidAudioId) return nullptr;
    // Searches from the newest entry, as the sounds still being changed tend to be recent ones.
    for (auto entry = _log.rbegin(); entry != _log.rend(); ++entry)
        if (entry->id == id) return &*entry;
    return nullptr;
}

const AudioPlayRecord* AudioEngine::findRecord(int id) const {
    // The pointer leads into the log, so do not keep it across a later play(), which may move or
    // drop entries.
    return const_cast<AudioEngine*>(this)->record(id);
}

} // namespace eng
