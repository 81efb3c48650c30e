#pragma once
// The run's one source of random numbers.

#include <cstdint>
#include <random>

namespace bq {

// A seeded random source: every draw the game makes goes through it, so a run with a given
// seed is reproducible. The draws are computed here from the raw generator output rather than
// with the standard distributions, whose results differ between standard libraries.
class Random {
  public:
    static constexpr uint32_t kDefaultSeed = 5489u;

    explicit Random(uint32_t seed = kDefaultSeed) : engine_(seed) {}

    void Seed(uint32_t seed) { engine_.seed(seed); }

    // Uniform float in [a, b], both ends included (either order).
    float Range(float a, float b);
    // Uniform int in [a, b): b is excluded; a when b <= a.
    int Range(int a, int b);
    // Uniform float in [0, 1], both ends included.
    float value();

  private:
    std::mt19937 engine_;
};

}  // namespace bq
