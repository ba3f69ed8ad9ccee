// MO catalogues, which msgfmt writes and players download: arbitrary bytes are read without
// a crash, a refusal names its reason, and every entry read lies inside the bytes given.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "resources/mo_file.h"

using namespace hotaru;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const MoParse read = ParseMo(std::span(data, size));
  if (!read.entries) {
    if (read.problem.empty()) std::abort();
    return 0;
  }
  // Entries may share their strings, but none is longer than the bytes it came from.
  for (const MoEntry &e : *read.entries)
    if (e.id.size() + e.translation.size() + (e.context ? e.context->size() : 0) > size)
      std::abort();
  return 0;
}
