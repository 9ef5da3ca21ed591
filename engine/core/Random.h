#pragma once
// The one seedable source of randomness. Everything random in the engine and
// the game draws from it, so a seed replays a play-through exactly.

#include <cstdint>

namespace eng {

class Random {
  public:
    /// Reseeds the generator and the C library's rand() from it.
    static void seed(uint32_t seed);
    /// The next unsigned 32-bit number.
    static uint32_t next();
    /// A number in [0, n) (0 when n is 0): next() mod n.
    static uint32_t below(uint32_t n);
    /// A float in [0, 1).
    static float unit();
    /// A float in [-1, 1).
    static float minusOneToOne();
    static uint32_t currentSeed();
};

} // namespace eng
