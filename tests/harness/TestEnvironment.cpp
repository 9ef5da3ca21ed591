// What every test program runs with, whichever way it is started (ctest,
// by hand, under a debugger): SDL's offscreen video and silent audio, and
// Mesa's software renderer drawing on the test's own thread — its worker
// threads made the leak checker's exit-time scan crash now and then.

#include <cstdlib>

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
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }
