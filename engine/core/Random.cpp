#include "engine/core/Random.h"

#include <cstdlib>

namespace eng {
namespace {

// xorshift32: small, fast and the same on every platform, so a seed replays.
uint32_t g_state = 0x9E3779B9u;
uint32_t g_seed = 0x9E3779B9u;

} // namespace

void Random::seed(uint32_t seed) {
    g_seed = seed;
    g_state = seed ? seed : 0x9E3779B9u;
    std::srand(next());
}

uint32_t Random::next() {
    uint32_t x = g_state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    g_state = x;
    return x;
}

uint32_t Random::below(uint32_t n) {
    return n == 0 ? 0 : next() % n;
}

float Random::unit() {
    return static_cast<float>(next() >> 8) / 16777216.0f;
}

float Random::minusOneToOne() {
    return unit() * 2.0f - 1.0f;
}

uint32_t Random::currentSeed() {
    return g_seed;
}

} // namespace eng
