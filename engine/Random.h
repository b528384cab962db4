// The game draws random numbers from the C library's rand(); the program seeds it once.
#pragma once

#include <cstdlib>
#include <ctime>

namespace engine {

// Seeds the process-wide generator (tests use a fixed seed).
inline void seedRandom(unsigned seed) { std::srand(seed); }
// Seeds it with the current time in seconds.
inline void seedRandomWithTime() { std::srand(static_cast<unsigned>(std::time(nullptr))); }

}  // namespace engine
