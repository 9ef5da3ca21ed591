// The scripted run's sound log: what played, when it stopped or finished.

#include "host/SoundLog.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "tests/harness/Harness.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using capecrew::test::BootDef;
using capecrew::test::Harness;

TEST(SoundLog, ListsEveryPlayWithItsStopAndFinishTimes) {
    Harness harness(BootDef{.graphics = false, .assets = false});
    eng::FileUtils::getInstance().addSearchPath(CAPECREW_TEST_FIXTURES "/audio");
    eng::AudioEngine& audio = *eng::AudioEngine::getInstance();
    audio.play("tone_500ms.wav");
    const int looping = audio.play("tone_250ms.wav", true, 0.5f);
    harness.advance(1.0);
    audio.stop(looping);

    const std::string path = harness.dataDir() + "logs/sounds.tsv";
    ASSERT_TRUE(capecrew::saveSoundLog(path));
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    std::string header, first, second;
    std::getline(text, header);
    std::getline(text, first);
    std::getline(text, second);
    EXPECT_EQ(header, "file\tid\tloop\tvolume\tstart\tstop\tfinish");
    // The short sound finished after its half second and was never stopped.
    EXPECT_EQ(first.rfind("tone_500ms.wav\t", 0), 0u) << first;
    EXPECT_NE(first.find("\t0\t1.000\t"), std::string::npos) << first;
    EXPECT_NE(first.find("\t-1.000\t"), std::string::npos) << first;                 // no stop
    EXPECT_EQ(first.find("\t-1.000", first.size() - 7), std::string::npos) << first; // finished
    // The looping one was stopped and never finished.
    EXPECT_EQ(second.rfind("tone_250ms.wav\t", 0), 0u) << second;
    EXPECT_NE(second.find("\t1\t0.500\t"), std::string::npos) << second;
    EXPECT_EQ(second.substr(second.size() - 7), "\t-1.000") << second;
}

} // namespace
