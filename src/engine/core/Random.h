#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Seedable random numbers for game logic. One generator for the whole game so a seeded run
// (headless, scenarios) is reproducible.
class Random {
public:
    static void seed(std::uint32_t s) { gen().seed(s); }
    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen());
    }
    // Float in [min, max].
    static float range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(gen());
    }
    static float value() { return range(0.0f, 1.0f); }

private:
    static std::mt19937& gen() {
        static std::mt19937 g(12345u);
        return g;
    }
};

}  // namespace engine
