#pragma once
// The game's one door to sound: one background music at a time and any
// number of short effects, respecting the player's effects switch.

#include <string>
#include <vector>

class NUVRO_AudioEngine {
  public:
    static NUVRO_AudioEngine* sharedInstance();

    /// Stops the current music and starts file; returns its id.
    int playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    int playEffect(const std::string& file) { return playEffect(file, false); }
    /// Starts an effect unless effects are switched off ("SFX_DISABLED"): -1 then.
    int playEffect(const std::string& file, bool loop);
    void setEffectsVolume(float volume);
    void stopEffect(int id);
    /// Stops every effect; the music goes on.
    void stopAllEffects();
    void unloadEffect(const std::string& file);

    int getMusicId() const { return _musicId; }
    float getMusicVolume() const { return _musicVolume; }
    float getEffectsVolume() const { return _effectsVolume; }
    const std::vector<int>& getPlayingEffects() const { return _playingEffects; }
    /// Forgets the music and the effects list and restores the volumes (tests).
    void reset();

  private:
    NUVRO_AudioEngine() = default;
    int _musicId = -1;
    float _effectsVolume = 1.0f;
    float _musicVolume = 0.15f;
    std::vector<int> _playingEffects;
};
