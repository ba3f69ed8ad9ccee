#pragma once
// The program's random numbers: one linear congruential generator (state x 22695477 + 1)
// whose state the engine keeps, so that a seeded run repeats exactly.

#include <cstdint>

namespace hotaru {

struct Engine;

void SeedRandom(Engine &e, uint32_t seed);
// The next 15-bit value.
int NextRandom(Engine &e);

}  // namespace hotaru
