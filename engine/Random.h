// The game draws random numbers from the C library's rand(); the program seeds it once.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>

namespace engine {

// A seed that replaces the time seed (the program's --seed; deterministic runs).
inline std::optional<unsigned>& fixedRandomSeed() {
    static std::optional<unsigned> seed;
    return seed;
}

// Seeds the process-wide generator (tests use a fixed seed).
inline void seedRandom(unsigned seed) { std::srand(seed); }
// Seeds it with the current time in seconds, or with the fixed seed when one is set.
inline void seedRandomWithTime() {
    std::srand(fixedRandomSeed() ? *fixedRandomSeed() : static_cast<unsigned>(std::time(nullptr)));
}

}  // namespace engine
