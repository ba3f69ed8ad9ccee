#pragma once
// Every field of the configuration file "_CONFIG.KTD" by name: the section and key that
// the authoring tools write it under, where it lies, how it is typed and what it does.
// The loader (core/settings.cpp) reads the same offsets; a byte that no field covers is
// not read by the engine.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "base/settings.h"

namespace hotaru {

enum class ConfigType : uint8_t {
  kText,    // Shift-JIS, NUL-terminated unless it fills its field
  kInt16,   // signed 16-bit
  kUint16,  // unsigned 16-bit
  kUint8,
  kInt8,
  kColour,  // 32-bit 0xAARRGGBB
};

struct ConfigField {
  std::string_view section;
  std::string_view key;  // unique within its section
  uint16_t offset;
  ConfigType type;
  uint16_t length;  // values in the list; for a text, the bytes of its field
  std::string_view comment;
  // Names of a one-value field's values 0, 1, ... separated by blanks ("glyphs proportional"),
  // which the INI may write instead of the numbers; empty when it has none.
  std::string_view valueNames = {};
};

// The name of value v of the field, empty when it has none.
std::string_view ConfigValueName(const ConfigField &f, int64_t v);
// The value a name stands for.
std::optional<int64_t> ConfigValueOfName(const ConfigField &f, std::string_view name);

struct ConfigSection {
  std::string_view name;
  std::string_view comment;
};

// The sections in the order a dump prints them; the fields of each follow in the same
// order, section by section.
std::span<const ConfigSection> ConfigSections();
std::span<const ConfigField> ConfigFields();

// Bytes of one value of a numeric type (a text's whole field for kText).
constexpr int ConfigValueBytes(ConfigType type) {
  switch (type) {
    case ConfigType::kText:
    case ConfigType::kUint8:
    case ConfigType::kInt8:
      return 1;
    case ConfigType::kInt16:
    case ConfigType::kUint16:
      return 2;
    case ConfigType::kColour:
      return 4;
  }
  return 0;
}

constexpr int ConfigFieldBytes(const ConfigField &f) {
  return f.length * ConfigValueBytes(f.type);
}

// The inclusive range of a numeric type's values.
struct ConfigRange {
  int64_t min, max;
};
constexpr ConfigRange ConfigTypeRange(ConfigType type) {
  switch (type) {
    case ConfigType::kInt16:
      return {-32768, 32767};
    case ConfigType::kUint16:
      return {0, 65535};
    case ConfigType::kUint8:
      return {0, 255};
    case ConfigType::kInt8:
      return {-128, 127};
    case ConfigType::kColour:
      return {0, 0xFFFFFFFF};
    case ConfigType::kText:
      break;
  }
  return {0, 0};
}

// The field that covers byte `offset` of the file, or nullptr when none does.
const ConfigField *ConfigFieldAt(int offset);

}  // namespace hotaru
