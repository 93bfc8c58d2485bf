#pragma once

#include <cstdint>

namespace engine {

// The one seedable random source (xoshiro256**, seeded through splitmix64), so a run with a
// given seed repeats exactly on every machine.
class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }

    void setSeed(uint64_t seed);
    uint64_t nextBits();
    // A source of its own, seeded from this one's state and the salt, leaving this one as it is:
    // for draws that must not shift the numbers everything else draws after them.
    Random fork(uint64_t salt) const;

    // A float in [0, 1].
    float value();
    // An int in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive);
    // A float in [min, max].
    float range(float min, float max);

private:
    uint64_t state_[4] = {};
};

}  // namespace engine
