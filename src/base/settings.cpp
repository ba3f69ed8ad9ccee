#include "base/settings.h"

#include <algorithm>

#include "base/bytes.h"

namespace hotaru {
namespace {

// An offset computed from a script's value must not read past the file: it reads as zero.
bool FieldFits(int offset, int size) {
  return offset >= 0 && offset + size <= kConfigFileSize;
}

constexpr ScreenSize kPresetSizes[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}};

}  // namespace

std::optional<ScreenSize> PresetScreenSize(int preset, int width, int height) {
  if (preset >= 0 && preset < 4) return kPresetSizes[preset];
  if (width < 64 || height < 64 || width > 8192 || height > 8192) return std::nullopt;
  return ScreenSize{width, height};
}

int EngineSettings::W(int offset) const {
  return FieldFits(offset, 2) ? ReadLE16s(config.data() + offset) : 0;
}
int EngineSettings::Wu(int offset) const {
  return FieldFits(offset, 2) ? ReadLE16(config.data() + offset) : 0;
}
int EngineSettings::B(int offset) const {
  return FieldFits(offset, 1) ? config[static_cast<size_t>(offset)] : 0;
}
int EngineSettings::Bs(int offset) const {
  return FieldFits(offset, 1) ? static_cast<int8_t>(config[static_cast<size_t>(offset)]) : 0;
}
uint32_t EngineSettings::D(int offset) const {
  return FieldFits(offset, 4) ? ReadLE32(config.data() + offset) : 0;
}
std::string EngineSettings::S(int offset, int size) const {
  if (!FieldFits(offset, 1)) return {};
  size_t n = static_cast<size_t>(std::min(size, kConfigFileSize - offset));
  return ReadFixedString(config.data() + offset, n);
}

}  // namespace hotaru
