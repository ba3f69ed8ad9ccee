#include "base/random.h"

#include "base/engine.h"

namespace hotaru {

void SeedRandom(Engine &e, uint32_t seed) {
  e.core.randomState = seed;
}

int NextRandom(Engine &e) {
  e.core.randomState = e.core.randomState * 22695477u + 1u;
  return static_cast<int>((e.core.randomState >> 16) & 0x7FFF);
}

}  // namespace hotaru
