#pragma once
// The configuration file "_CONFIG.KTD" as an INI text that a game maker reads and writes:
// a [section] per screen or subsystem and "key = value" per field of core/config_fields.h,
// with the bytes that no field covers under [raw] as "OFFSET = hex bytes". Texts are UTF-8
// in the INI and Shift-JIS in the file.
//
// The INI that ConfigToIni prints is canonical: ConfigFromIni turns it back into the same
// bytes, and printing those bytes gives the same text again.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/settings.h"
#include "script/compiler/source_encoding.h"

namespace hotaru {

using ConfigBytes = std::array<uint8_t, kConfigFileSize>;

inline constexpr std::string_view kConfigRawSection = "raw";
// The scripts' encoding ("encoding = utf-8"), for the tools that compile them; not a part of
// the file.
inline constexpr std::string_view kConfigSourcesSection = "sources";

struct IniProblem {
  int line = 0;  // 1-based
  std::string message;
};

struct ConfigIni {
  ConfigBytes bytes{};
  std::vector<IniProblem> problems;  // in line order; the bytes are usable only without any
  std::optional<SourceEncoding> sourceEncoding;  // [sources] encoding, when given
};

// The file's bytes from INI text. Sections and keys are matched without regard to case; a
// key left out leaves its bytes zero. Every line at fault gives one problem.
ConfigIni ConfigFromIni(std::string_view text);

// The canonical INI of the file's bytes: every section and key in table order, each key
// under a comment saying what it does, then [raw] when an uncovered byte is not zero.
std::string ConfigToIni(const ConfigBytes &bytes);

}  // namespace hotaru
