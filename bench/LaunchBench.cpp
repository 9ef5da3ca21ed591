// How long the game takes from its entry point to the first drawn frame of
// the splash, and how much memory it holds once the splash runs.
//
// BM_LaunchToFirstFrame: in one process with the window already open, the
// entry point, the launch (stored settings, the costume catalogue, the
// splash's pictures and logo) and the first frame, up to glFinish.
// BM_ProcessToFirstFrame: the whole capecrew program run headless for one
// frame, from spawn to exit (window, GL context, audio device included).
// BM_ProcessSplashMemory: the program run through 5 s of the splash (logo,
// jingle, picture, main theme); its peak resident memory.
// Figures are in README.md.

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "host/GameEntry.h"
#include "tests/harness/Harness.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using capecrew::test::BootDef;
using capecrew::test::Harness;

void BM_LaunchToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            Harness harness{BootDef{.window = {540, 960}}};
            eng::AudioEngine::getInstance()->uncacheAll(); // nothing decoded ahead
            state.ResumeTiming();
            auto game = capecrew::createGameApplication(capecrew::Options{});
            if (!game->applicationDidFinishLaunching()) {
                state.SkipWithError("the game did not launch");
                break;
            }
            eng::Director::getInstance()->mainLoop(Harness::kFrame, true);
            glFinish();
            state.PauseTiming();
            game.reset();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

/// The capecrew program of this build folder (bench/ is one level down).
std::string gameProgram() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
            "capecrew")
        .string();
}

/// Runs the game headless for frames frames; its peak resident memory in
/// MiB, or -1 when it did not run to a good end.
double runGame(int frames) {
    const std::string program = gameProgram();
    const std::string data =
        (std::filesystem::temp_directory_path() / "capecrew-bench-data").string();
    const std::string frameText = std::to_string(frames);
    std::vector<const char*> argv{program.c_str(),   "--headless", "--frames",
                                  frameText.c_str(), "--seed",     "1",
                                  "--data",          data.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, const_cast<char**>(argv.data()),
                    environ) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss / 1024.0; // kilobytes
}

void BM_ProcessToFirstFrame(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        peak = runGame(1);
        if (peak < 0) {
            state.SkipWithError("capecrew did not run (build it in this folder first)");
            break;
        }
    }
    state.counters["peak_rss_MiB"] = peak;
}
BENCHMARK(BM_ProcessToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_ProcessSplashMemory(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        peak = runGame(300);
        if (peak < 0) {
            state.SkipWithError("capecrew did not run (build it in this folder first)");
            break;
        }
    }
    state.counters["peak_rss_MiB"] = peak;
}
BENCHMARK(BM_ProcessSplashMemory)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
