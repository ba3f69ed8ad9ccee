#include "base/config_fields.h"

#include <array>
#include <iterator>
#include <optional>

#include "base/config_table.h"

namespace hotaru {
namespace {

constexpr bool IsSnakeCase(std::string_view s) {
  if (s.empty() || s.front() == '_' || s.back() == '_') return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Which field covers each byte of the file (-1: none), or nothing when two fields share a
// byte or a field runs past the end.
constexpr std::optional<std::array<int16_t, kConfigFileSize>> BuildOwners() {
  std::array<int16_t, kConfigFileSize> owners{};
  owners.fill(-1);
  for (size_t i = 0; i < std::size(kConfigFields); ++i) {
    const ConfigField &f = kConfigFields[i];
    if (f.length == 0 || f.offset + ConfigFieldBytes(f) > kConfigFileSize) return std::nullopt;
    for (int b = f.offset; b < f.offset + ConfigFieldBytes(f); ++b) {
      if (owners[static_cast<size_t>(b)] != -1) return std::nullopt;
      owners[static_cast<size_t>(b)] = static_cast<int16_t>(i);
    }
  }
  return owners;
}

// A dump prints each comment as one line and each name as it is written in the INI text.
constexpr bool IsOneLine(std::string_view s) {
  return !s.empty() && s.find('\n') == std::string_view::npos;
}

// Sections follow the order of kConfigSections, each one's fields together, keys unique within it.
constexpr bool NamesAreWellFormed() {
  size_t s = 0;
  for (size_t i = 0; i < std::size(kConfigFields); ++i) {
    const ConfigField &f = kConfigFields[i];
    while (s < std::size(kConfigSections) && f.section != kConfigSections[s].name) ++s;
    if (s == std::size(kConfigSections) || !IsSnakeCase(f.key) || !IsOneLine(f.comment))
      return false;
    for (size_t j = 0; j < i; ++j)
      if (kConfigFields[j].section == f.section && kConfigFields[j].key == f.key) return false;
  }
  for (const ConfigSection &section : kConfigSections)
    if (!IsSnakeCase(section.name) || !IsOneLine(section.comment)) return false;
  return true;
}

static_assert(BuildOwners().has_value(), "a field overlaps another or runs past the file");
static_assert(NamesAreWellFormed(), "a field out of section order, a key twice, or a bad name");

constexpr std::array<int16_t, kConfigFileSize> kOwners = *BuildOwners();

}  // namespace

std::span<const ConfigSection> ConfigSections() {
  return kConfigSections;
}
std::span<const ConfigField> ConfigFields() {
  return kConfigFields;
}

const ConfigField *ConfigFieldAt(int offset) {
  if (offset < 0 || offset >= kConfigFileSize) return nullptr;
  int16_t owner = kOwners[static_cast<size_t>(offset)];
  return owner < 0 ? nullptr : &kConfigFields[owner];
}

std::string_view ConfigValueName(const ConfigField &f, int64_t v) {
  std::string_view names = f.valueNames;
  for (int64_t i = 0; !names.empty(); ++i) {
    const size_t blank = names.find(' ');
    if (i == v) return names.substr(0, blank);
    names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
  }
  return {};
}

std::optional<int64_t> ConfigValueOfName(const ConfigField &f, std::string_view name) {
  for (int64_t i = 0; !ConfigValueName(f, i).empty(); ++i)
    if (ConfigValueName(f, i) == name) return i;
  return std::nullopt;
}

}  // namespace hotaru
