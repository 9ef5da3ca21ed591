// The audio engine in virtual time: sounds end on the frame their decoded
// length runs out, loops never end, stop/pause/resume act on ids, and files
// that cannot be played give the invalid id without harm.

#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using capecrew::test::Harness;
using eng::AudioEngine;

namespace {

// Tests play short tones and step the frame clock, then compare finish callbacks with the start,
// stop and finish times in the engine's records. The engine is reached through getInstance, so
// sounds, log entries and the log sink are cleared around each test to keep one from affecting the
// next.
class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The macro must expand to a string literal, since it is joined to "/audio" at compile
        // time. With this path in place the tests can name their sounds by file name alone.
        eng::FileUtils::getInstance().addSearchPath(CAPECREW_TEST_FIXTURES "/audio");
        audio->stopAll();
        audio->clearLog();
    }
    void TearDown() override {
        audio->stopAll();
        // A test may install a sink that writes to one of its local vectors. This also runs when
        // an ASSERT has left the test early, so the sink is not carried into the next one.
        eng::setLogSink(nullptr);
    }

    // The same clock the records are stamped with, which is why tests can compare the two as equal
    // doubles.
    double clock() { return eng::Director::getInstance()->getClock().now(); }

    // Frames stepped until id's finish callback ran (maxFrames + 1 when it never did).
    int framesUntilFinish(int id, int maxFrames) {
        int calls = 0;
        audio->setFinishCallback(id, [&](int finished, const std::string&) {
            EXPECT_EQ(finished, id);
            ++calls;
        });
        for (int frame = 1; frame <= maxFrames; ++frame) {
            harness.step();
            if (calls > 0) {
                // Half a second more shows that the callback does not repeat. By the time a caller
                // gets its answer, the clock is therefore 30 frames past the returned one.
                harness.step(30); // and never again
                EXPECT_EQ(calls, 1);
                return frame;
            }
        }
        return maxFrames + 1;
    }

    // Declared before the engine pointer, so the harness is up before getInstance is called.
    Harness harness{{.graphics = false, .assets = false}};
    AudioEngine* audio = AudioEngine::getInstance();
};

// The tolerance is in seconds and applies to the decoded length compared with the nominal one.
struct ToneCase {
    const char* file;
    double seconds;
    double tolerance; // MP3 encoders pad the start and end a little
};

TEST_F(AudioEngineTest, SoundFinishesOnTheFrameItsLengthRunsOut) {
    const ToneCase cases[] = {
        {"tone_500ms.wav", 0.5, 1e-4},
        {"tone_250ms.wav", 0.25, 1e-4},
        {"tone_1s_22k_stereo.wav", 1.0, 1e-3}, // converted to the device's format first
        {"tone_500ms.mp3", 0.5, 0.08},
    };
    for (const ToneCase& tone : cases) {
        SCOPED_TRACE(tone.file);
        int id = audio->play(tone.file);
        ASSERT_NE(id, eng::kInvalidAudioId);
        double duration = audio->getDuration(id);
        EXPECT_NEAR(duration, tone.seconds, tone.tolerance);
        double start = clock();
        // A sound that ends inside a frame is reported at that frame's end, hence the rounding up.
        // Taking off 1e-3 keeps a length of 0.25 s, should it come out as 15.0000001 frames, from
        // counting as 16. The decoded length is used, so the padding of an MP3 is included.
        int expected = static_cast<int>(std::ceil(duration * 60 - 1e-3));
        EXPECT_EQ(framesUntilFinish(id, 200), expected);
        EXPECT_FALSE(audio->isPlaying(id));
        const eng::AudioPlayRecord* record = audio->findRecord(id);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->file, tone.file);
        EXPECT_DOUBLE_EQ(record->start, start);
        // The finish is stamped on a frame, so it may differ from the exact length by up to one
        // frame.
        EXPECT_NEAR(record->finish - record->start, duration, Harness::kFrame);
        // A negative time marks an event that has not happened; this sound ran out and was not
        // stopped.
        EXPECT_LT(record->stop, 0);
    }
}

TEST_F(AudioEngineTest, LoopingSoundNeverFinishesUntilLoopingIsSwitchedOff) {
    int id = audio->play("tone_500ms.wav", true);
    bool finished = false;
    audio->setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    harness.advance(2.6); // in its sixth pass, 0.1 s in
    EXPECT_TRUE(audio->isPlaying(id));
    EXPECT_FALSE(finished);
    // The position is counted within the current pass, not from the start: 2.6 s less five passes
    // of 0.5 s leaves 0.1 s.
    EXPECT_NEAR(audio->getCurrentTime(id), 0.1, 2 * Harness::kFrame);

    // Switched off, it plays its current pass to the end, 0.4 s later.
    audio->setLoop(id, false);
    // At 2.95 s the sixth pass is still running; the next 0.1 s takes the clock past its end at
    // 3.0 s.
    harness.advance(0.35);
    EXPECT_FALSE(finished);
    harness.advance(0.1);
    EXPECT_TRUE(finished);
    EXPECT_NEAR(audio->findRecord(id)->finish - audio->findRecord(id)->start, 3.0, Harness::kFrame);
}

TEST_F(AudioEngineTest, LoopingSetRightAfterPlayKeepsTheSoundGoing) {
    // Background music is started once and then switched to looping.
    int id = audio->play("tone_250ms.wav", false);
    audio->setLoop(id, true);
    audio->setVolume(id, 0.15f);
    // Long enough for eight passes of 0.25 s, so a sound that had kept its original setting would
    // be over.
    harness.advance(2.0);
    EXPECT_TRUE(audio->isPlaying(id));
    const eng::AudioPlayRecord* record = audio->findRecord(id);
    // The sound was started without looping, so the record follows later changes instead of
    // keeping what play was given.
    EXPECT_TRUE(record->loop);
    EXPECT_FLOAT_EQ(record->volume, 0.15f);
    EXPECT_FLOAT_EQ(audio->getVolume(id), 0.15f);
    // Volumes above the range are held at 1.
    audio->setVolume(id, 7.0f);
    EXPECT_FLOAT_EQ(audio->getVolume(id), 1.0f);
}

TEST_F(AudioEngineTest, StopByIdAndStopAllEndSoundsWithoutFinishCallbacks) {
    int music = audio->play("tone_1s_22k_stereo.wav", true, 0.15f);
    int first = audio->play("tone_500ms.wav");
    int second = audio->play("tone_250ms.wav");
    int callbacks = 0;
    for (int id : {music, first, second})
        audio->setFinishCallback(id, [&](int, const std::string&) { ++callbacks; });
    // Three frames are 0.05 s, shorter than the shortest tone, so each sound is still under way
    // when the stops come.
    harness.step(3);

    audio->stop(first);
    EXPECT_FALSE(audio->isPlaying(first));
    EXPECT_TRUE(audio->isPlaying(second));
    EXPECT_TRUE(audio->isPlaying(music));
    EXPECT_DOUBLE_EQ(audio->findRecord(first)->stop, clock());

    audio->stopAll();
    EXPECT_EQ(audio->playingCount(), 0u);
    // Longer than any of the three tones, so a finish callback still pending would show up here.
    harness.advance(2.0);
    EXPECT_EQ(callbacks, 0);
    for (int id : {music, first, second}) {
        // A stopped sound has a stop time and no finish time, the reverse of one that ran out.
        EXPECT_GE(audio->findRecord(id)->stop, 0);
        EXPECT_LT(audio->findRecord(id)->finish, 0);
    }
    audio->stop(first); // stopping twice is harmless
}

TEST_F(AudioEngineTest, PauseAllAndResumeAllKeepPositions) {
    int id = audio->play("tone_1s_22k_stereo.wav");
    int looping = audio->play("tone_250ms.wav", true);
    harness.advance(0.25);
    audio->pauseAll();
    double atPause = audio->getCurrentTime(id);
    EXPECT_NEAR(atPause, 0.25, Harness::kFrame);
    // Five times the length of the one-second tone: if its position still moved, it would have
    // ended.
    harness.advance(5.0);
    // A paused sound still counts as playing; only isPaused tells the two states apart.
    EXPECT_TRUE(audio->isPlaying(id));
    EXPECT_TRUE(audio->isPaused(id));
    EXPECT_DOUBLE_EQ(audio->getCurrentTime(id), atPause);
    EXPECT_TRUE(audio->isPaused(looping));

    audio->resumeAll();
    EXPECT_FALSE(audio->isPaused(id));
    // The resumed sound owes only the part it had not played, about 0.75 s or 45 frames.
    double remaining = audio->getDuration(id) - atPause;
    int frames = framesUntilFinish(id, 200);
    EXPECT_EQ(frames, static_cast<int>(std::ceil(remaining * 60 - 1e-3)));
    EXPECT_TRUE(audio->isPlaying(looping));
}

TEST_F(AudioEngineTest, UnplayableFilesGiveTheInvalidIdAndOneLogLineEach) {
    std::vector<std::string> lines;
    eng::setLogSink([&](eng::LogLevel, const std::string& line) { lines.push_back(line); });
    // The last path would lead from the audio folder back to a tone that other tests play, yet it
    // is refused like the missing file.
    for (const char* file : {"no_such_sound.mp3", "not_a_sound.wav", "../audio/tone_500ms.wav"}) {
        SCOPED_TRACE(file);
        lines.clear();
        EXPECT_EQ(audio->play(file), eng::kInvalidAudioId);
        // Without this check the loop below would pass on an empty list.
        ASSERT_FALSE(lines.empty());
        for (const std::string& line : lines)
            EXPECT_NE(line.find(file), std::string::npos) << line;
        // Asking again stays quiet: one report per file.
        std::size_t reported = lines.size();
        // Neither a second play, even a looping one, nor a preload may report the same file again.
        EXPECT_EQ(audio->play(file, true), eng::kInvalidAudioId);
        EXPECT_FALSE(audio->preload(file));
        EXPECT_EQ(lines.size(), reported);
    }
    // Calls with the invalid id do nothing.
    audio->stop(eng::kInvalidAudioId);
    audio->setVolume(eng::kInvalidAudioId, 0.5f);
    audio->setLoop(eng::kInvalidAudioId, true);
    audio->setFinishCallback(eng::kInvalidAudioId, [](int, const std::string&) { FAIL(); });
    harness.step(5);
    EXPECT_EQ(audio->playingCount(), 0u);
    // A refused play leaves a log entry too, carrying the invalid id.
    EXPECT_EQ(audio->getLog().back().id, eng::kInvalidAudioId);
}

TEST_F(AudioEngineTest, ManySoundsAtOncePlayTogether) {
    std::vector<int> ids;
    for (int i = 0; i < 40; ++i)
        ids.push_back(audio->play(i % 2 ? "tone_500ms.wav" : "tone_250ms.wav"));
    // Ids grow strictly, so none of the 40 sounds shares one with another.
    for (std::size_t i = 1; i < ids.size(); ++i)
        EXPECT_GT(ids[i], ids[i - 1]);
    EXPECT_EQ(audio->playingCount(), 40u);
    // Half of the 40 last 0.25 s and half 0.5 s, so 20 are left at 0.3 s and none at 0.55 s.
    harness.advance(0.3); // the short ones are over, the long ones still play
    EXPECT_EQ(audio->playingCount(), 20u);
    harness.advance(0.25);
    EXPECT_EQ(audio->playingCount(), 0u);
}

TEST_F(AudioEngineTest, FinishCallbackMayStartTheNextSound) {
    int second = eng::kInvalidAudioId;
    int first = audio->play("tone_250ms.wav");
    // Starting a sound from inside the callback adds one while the engine is still dealing with
    // the one that ended, and that must work.
    audio->setFinishCallback(
        first, [&](int, const std::string&) { second = audio->play("tone_250ms.wav"); });
    harness.advance(0.26);
    ASSERT_NE(second, eng::kInvalidAudioId);
    EXPECT_TRUE(audio->isPlaying(second));
    EXPECT_NEAR(audio->findRecord(second)->start - audio->findRecord(first)->start, 0.25,
                Harness::kFrame);
}

TEST_F(AudioEngineTest, UncacheStopsTheFileAndItCanBeLoadedAgain) {
    ASSERT_TRUE(audio->preload("tone_500ms.wav"));
    EXPECT_TRUE(audio->isCached("tone_500ms.wav"));
    int id = audio->play("tone_500ms.wav");
    int other = audio->play("tone_250ms.wav");
    // Uncaching has to end the sounds that play this file, but leave those of other files alone.
    audio->uncache("tone_500ms.wav");
    EXPECT_FALSE(audio->isCached("tone_500ms.wav"));
    EXPECT_FALSE(audio->isPlaying(id));
    EXPECT_TRUE(audio->isPlaying(other));
    int again = audio->play("tone_500ms.wav");
    EXPECT_NE(again, eng::kInvalidAudioId);
    // A correct length shows that the file was really loaded again after it had been dropped.
    EXPECT_NEAR(audio->getDuration(again), 0.5, 1e-4);
}

} // namespace
