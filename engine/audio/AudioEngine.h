#pragma once
// The engine's one audio engine: plays MP3, OGG and WAV files through
// SDL2_mixer, each playing sound under its own id. Background music is an
// ordinary id like any other.
//
// What plays, stops and finishes follows the director's clock, not the
// mixer's thread: every sound is decoded whole, so its real length is known,
// and the engine ends it on the first frame whose clock time reaches that
// length. Headless runs (SDL's dummy audio driver, virtual time) therefore see
// finish callbacks on exactly the frame a player would hear the end. Finish
// callbacks run on the main thread, from the director's frame.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace eng {

/// The id of a sound that could not be played.
constexpr int kInvalidAudioId = -1;

/// One entry of the play log. Times are the director's clock (seconds);
/// stop and finish stay negative until they happen.
struct AudioPlayRecord {
    std::string file;
    int id = kInvalidAudioId; // kInvalidAudioId: the file could not be played
    bool loop = false;        // the latest looping switch of the sound
    float volume = 1;         // the latest volume of the sound (0..1)
    double start = 0;
    double stop = -1;   // stopped by a call (stop, stopAll, uncache)
    double finish = -1; // reached its end without looping
};

class AudioEngine {
  public:
    using FinishCallback = std::function<void(int id, const std::string& file)>;

    /// The process-wide engine, created on first use (opens the audio device then).
    static AudioEngine* getInstance();

    // --- Playing ------------------------------------------------------------
    /// Starts file (an asset name) at volume 0..1; returns its id, or
    /// kInvalidAudioId when the file cannot be read or decoded (logged once per file).
    int play(const std::string& file, bool loop = false, float volume = 1.0f);
    /// Stops one sound; its finish callback is not called. Unknown ids are ignored.
    void stop(int id);
    /// Stops every sound, music included; no finish callbacks.
    void stopAll();
    /// Pauses one sound / every playing sound, keeping their positions.
    void pause(int id);
    void pauseAll();
    /// Resumes one paused sound / every paused sound where it was.
    void resume(int id);
    void resumeAll();

    // --- Per-sound settings --------------------------------------------------
    /// Volume of a playing sound, 0..1 (clamped).
    void setVolume(int id, float volume);
    float getVolume(int id) const;
    /// Looping of a playing sound; a sound switched off looping ends at the end of its current
    /// pass.
    void setLoop(int id, bool loop);
    bool isLoop(int id) const;
    /// Called once when the sound reaches its end without looping (not when stopped).
    void setFinishCallback(int id, FinishCallback callback);
    /// True while the sound is playing or paused.
    bool isPlaying(int id) const;
    bool isPaused(int id) const;
    /// Position in the current pass, in seconds (0 for unknown ids).
    double getCurrentTime(int id) const;
    /// Length of the sound's file in seconds (0 for unknown ids).
    double getDuration(int id) const;
    /// Number of sounds playing or paused.
    std::size_t playingCount() const { return _sounds.size(); }

    // --- Cache ------------------------------------------------------------
    /// Decodes file into the cache ahead of its first play; false when it cannot be played.
    bool preload(const std::string& file);
    /// Stops the sounds of file and drops its decoded data.
    void uncache(const std::string& file);
    /// Stops everything, drops every decoded file and forgets which files failed.
    void uncacheAll();
    bool isCached(const std::string& file) const { return _cache.count(file) != 0; }

    // --- Log ------------------------------------------------------------
    /// Every play asked for, oldest first (the most recent kMaxLogEntries).
    const std::vector<AudioPlayRecord>& getLog() const { return _log; }
    /// The log entry of id, or nullptr.
    const AudioPlayRecord* findRecord(int id) const;
    void clearLog() { _log.clear(); }
    static constexpr std::size_t kMaxLogEntries = 4096;

    /// True when sound reaches a device (false: sounds are timed but silent).
    bool hasOutput() const { return _deviceOpen; }

    /// Advances every sound to the director's clock and delivers finish
    /// callbacks; the director calls it once per frame.
    void update();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

  private:
    AudioEngine();
    ~AudioEngine() = default;

    struct Clip; // one decoded file
    struct Sound {
        int id = kInvalidAudioId;
        std::string file;
        std::shared_ptr<Clip> clip;
        int channel = -1; // mixer channel, -1 without output
        bool loop = false;
        bool mixerLoops = false; // what the mixer channel was told
        float volume = 1;
        bool paused = false;
        double played = 0;   // seconds played since the start (all passes)
        double endAt = 0;    // played time at which a non-looping sound ends
        double lastTick = 0; // clock time up to which played is counted
        FinishCallback onFinish;
    };

    bool openDevice();
    std::shared_ptr<Clip> loadClip(const std::string& file);
    int acquireChannel();
    void startChannel(Sound& sound);
    void settle(Sound& sound, double time) const;
    void endSound(int id, bool finished);
    Sound* findSound(int id);
    const Sound* findSound(int id) const;
    AudioPlayRecord* record(int id);
    double now() const;

    bool _deviceOpen = false;
    int _channelCount = 0;
    std::vector<bool> _channelBusy;
    int _nextId = 0;
    std::map<std::string, std::shared_ptr<Clip>> _cache;
    std::set<std::string> _failed; // files reported unplayable, not retried until uncached
    std::map<int, Sound> _sounds;
    std::vector<AudioPlayRecord> _log;
};

} // namespace eng
