// What every test program runs with, whichever way it is started (ctest,
// by hand, under a debugger): SDL's offscreen video and silent audio, and
// Mesa's software renderer drawing on the test's own thread — its worker
// threads made the leak checker's exit-time scan crash now and then.

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        // A value set by the caller wins (a developer may want real sound).
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("LP_NUM_THREADS", "0", 0);
    }
};

const TestEnvironment kEnvironment;

} // namespace

// Mesa's software GL driver keeps a few blocks of its own (shader variants of
// stencil and blend states) where the leak checker cannot see them; they are
// the driver's, never ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n";
}

// The leak check runs when the last test has finished, while every thread
// of the engine (SDL's audio thread among them) is still up, rather than at
// exit, where it raced with those threads shutting down and its own tracer
// crashed now and then.
extern "C" void __lsan_do_leak_check() __attribute__((weak));

namespace {

class LeakCheckAfterTheTests : public ::testing::Environment {
  public:
    void TearDown() override {
        if (__lsan_do_leak_check) __lsan_do_leak_check();
    }
};

const auto* kLeakCheck = ::testing::AddGlobalTestEnvironment(new LeakCheckAfterTheTests);

} // namespace
