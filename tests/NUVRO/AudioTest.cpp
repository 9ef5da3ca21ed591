// The game's sound door: one music, many effects, the effects switch.

#include "NUVRO/NUVRO_AudioEngine.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace {

using capecrew::test::BootDef;
using capecrew::test::Harness;

// Sounds written by the audio fixtures tool.
const std::string kShort = "tone_500ms.wav";
const std::string kLong = "tone_1s_22k_stereo.wav";

// Members are built in the order they are declared, so the harness is up before the two engines
// are fetched. It boots without assets, and SetUp adds the folder of test sounds itself.
struct GameAudio : ::testing::Test {
    Harness harness{BootDef{.graphics = false, .assets = false}};
    NUVRO_AudioEngine& audio = *NUVRO_AudioEngine::sharedInstance();
    eng::AudioEngine& engine = *eng::AudioEngine::getInstance();
    void SetUp() override {
        eng::FileUtils::getInstance().addSearchPath(CAPECREW_TEST_FIXTURES "/audio");
        // Sounds, engine state and settings can outlast a test, so leftovers such as a set
        // SFX_DISABLED are cleared before the next one.
        engine.stopAll();
        audio.reset();
        eng::SettingsStore::getInstance().clear();
    }
    void TearDown() override { engine.stopAll(); }
};

// The refused effect returns -1 and starts nothing, so the final count of 1 is the music alone.
TEST_F(GameAudio, SwitchedOffEffectsDoNotPlayButMusicDoes) {
    eng::SettingsStore::getInstance().setBool("SFX_DISABLED", true);
    EXPECT_EQ(audio.playEffect(kShort), -1);
    const int music = audio.playBackgroundMusic(kLong, true);
    EXPECT_TRUE(engine.isPlaying(music));
    // The music's volume when no test code has set one.
    EXPECT_FLOAT_EQ(engine.getVolume(music), 0.15f);
    EXPECT_EQ(engine.playingCount(), 1u);
}

// The two calls differ in their loop flag, so the last check shows that the second call's own
// value counts.
TEST_F(GameAudio, ASecondMusicReplacesTheFirst) {
    const int first = audio.playBackgroundMusic(kLong, true);
    const int second = audio.playBackgroundMusic(kLong, false);
    EXPECT_FALSE(engine.isPlaying(first));
    EXPECT_TRUE(engine.isPlaying(second));
    EXPECT_FALSE(engine.isLoop(second));
}

TEST_F(GameAudio, EffectsLeaveTheListWhenTheyEndOrStopAndMusicGoesOn) {
    const int music = audio.playBackgroundMusic(kLong, true);
    audio.setEffectsVolume(0.5f);
    const int effect = audio.playEffect(kShort);
    const int looping = audio.playEffect(kShort, true);
    EXPECT_FLOAT_EQ(engine.getVolume(effect), 0.5f);
    EXPECT_EQ(audio.getPlayingEffects().size(), 2u);
    // 0.6 s is past the end of the 0.5 s sound. The music and the other effect loop, so both are
    // still playing when stopAllEffects has to tell them apart.
    harness.advance(0.6);
    EXPECT_EQ(audio.getPlayingEffects(), std::vector<int>{looping}); // the short one ended
    audio.stopAllEffects();
    EXPECT_TRUE(audio.getPlayingEffects().empty());
    EXPECT_FALSE(engine.isPlaying(looping));
    EXPECT_TRUE(engine.isPlaying(music));
}

// The id is the same -1 that a switched-off effect gives, so a caller cannot tell the two cases
// apart by it.
TEST_F(GameAudio, AMissingFileGivesTheInvalidIdAndLeavesNoEntry) {
    EXPECT_EQ(audio.playEffect("no_such_sound.mp3"), -1);
    EXPECT_TRUE(audio.getPlayingEffects().empty());
}

} // namespace
