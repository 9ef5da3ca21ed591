#pragma once
// Shared pieces of the toolkit tests: a stage to put widgets on, pictures
// made in memory, and what the audio log says was played.

#include "NUVRO/NUVRO_AudioEngine.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace capecrew::test {

/// Start times (director clock) of every play of file, oldest first.
inline std::vector<double> playTimes(const std::string& file) {
    std::vector<double> times;
    for (const auto& record : eng::AudioEngine::getInstance()->getLog())
        if (record.file == file) times.push_back(record.start);
    return times;
}

inline std::size_t playCount(const std::string& file) {
    return playTimes(file).size();
}

/// The files played since the log was cleared, in order.
inline std::vector<std::string> playedFiles() {
    std::vector<std::string> files;
    for (const auto& record : eng::AudioEngine::getInstance()->getLog())
        files.push_back(record.file);
    return files;
}

/// Registers a picture of width x height points under name in the texture cache; colourAt
/// gets (x, y) with y from the top row.
inline void addPicture(const std::string& name, int width, int height,
                       const std::function<eng::Color4B(int, int)>& colourAt) {
    eng::Director::getInstance()->getTextureCache()->addImage(makeImage(width, height, colourAt),
                                                              name);
}

inline void addSolidPicture(const std::string& name, int width, int height,
                            eng::Color4B colour = kWhite) {
    addPicture(name, width, height, [colour](int, int) { return colour; });
}

/// A running, empty scene on a headless harness: widgets added to it enter the stage at once.
struct StageTest : ::testing::Test {
    explicit StageTest(BootDef def = {.graphics = false}) : harness(def) {}
    Harness harness;
    eng::Scene* stage = nullptr;
    void SetUp() override {
        NUVRO_AudioEngine::sharedInstance()->reset();
        stage = eng::Scene::create();
        harness.run(stage);
        eng::AudioEngine::getInstance()->clearLog();
    }
    double now() { return eng::Director::getInstance()->getClock().now(); }
};

} // namespace capecrew::test
