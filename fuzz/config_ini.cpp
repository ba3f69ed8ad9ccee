// The configuration INI of "hotaru-tool config": arbitrary text read into the file's bytes,
// and arbitrary bytes printed as INI. Text read without a problem prints as the canonical
// INI, which reads back to the same bytes; the INI printed from any bytes reads back to them.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "authoring/config_ini.h"

using namespace hotaru;

namespace {

void RoundTrip(const ConfigBytes &bytes) {
  const std::string canonical = ConfigToIni(bytes);
  const ConfigIni again = ConfigFromIni(canonical);
  if (!again.problems.empty() || again.bytes != bytes) std::abort();
  if (ConfigToIni(again.bytes) != canonical) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  const ConfigIni read = ConfigFromIni(text);
  int lastLine = 0;
  for (const IniProblem &p : read.problems) {
    if (p.line < lastLine || p.message.empty()) std::abort();
    lastLine = p.line;
  }
  if (read.problems.empty()) RoundTrip(read.bytes);

  ConfigBytes bytes{};
  std::copy_n(data, std::min(size, bytes.size()), bytes.begin());
  RoundTrip(bytes);
  return 0;
}
