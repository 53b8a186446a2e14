#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The program's one source of random draws; seeding it makes a run repeatable.
class Random {
public:
    void Seed(std::uint32_t seed) { generator.seed(seed); }
    /// A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator);
    }
    /// A uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(generator);
    }
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 generator{12345u};
};

}  // namespace engine
